#pragma once

namespace tavirel::testing {

// No test may reach the web service, a time server or the photo service
// outside this machine: all point at a closed port of 127.0.0.1 unless a
// test starts its own fake there.
void keep_tests_off_the_network();

}  // namespace tavirel::testing
