#pragma once

#include <optional>
#include <string>

// Preparing the school files at start, before any window exists.
namespace tavirel {

// Creates the data folder. On failure gives the Persian message to show
// before the program ends; then nothing at all has been written.
std::optional<std::string> prepare_data_folder();

// Builds a new school file in place of the current one: the old file goes,
// then the tables are created and seeded.
void setUpDatabase();

// Rebuilds the current file when it has no Students table. A file that
// holds anything is first renamed aside (its name plus the date and time),
// never deleted.
void check_and_fix_students_table();

// The start-up sequence for both files: the main file is checked (or
// built) and migrated, then the annex file likewise (a new annex file is
// built and not migrated). The main file is current afterwards, also when a
// step fails; errors reach the caller.
void prepare_school_files();

}  // namespace tavirel
