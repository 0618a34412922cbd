#pragma once

namespace tavirel::testing {

// No test may reach the web service, a time server or the photo service
// outside this machine: all point at a closed port of 127.0.0.1 unless a
// test starts its own fake there.
void keep_tests_off_the_network();

// Test programs run side by side and write files of fixed names into the
// temporary folder (a QR picture named after a student's code, say): each
// program gets a folder of its own there, removed when it ends.
void give_the_run_its_own_temp_folder();

}  // namespace tavirel::testing
