#pragma once

#include <optional>
#include <string>
#include <vector>

// Preparing the school files at start, before any window exists.
namespace tavirel {

// Creates the data folder. On failure gives the Persian message to show
// before the program ends; then nothing at all has been written.
std::optional<std::string> prepare_data_folder();

// Builds a new school file in place of the current one. It is built and
// seeded under a temporary name beside it and renamed into place only when
// complete, so the file is either whole or absent.
void setUpDatabase();

// Rebuilds the current file when it has no Students table. A file that
// holds anything is first renamed aside (its name plus the date and time),
// never deleted.
void check_and_fix_students_table();

// What the start did to the files, one Persian sentence each, for the
// message shown when a later step fails.
using FileChanges = std::vector<std::string>;

// The start-up sequence for both files: the main file is checked (or
// built) and brought up to date, then the annex file likewise. A file made
// by an older version, or left half-built by one, gets its missing tables
// and the reference rows its seeding never reached. The main file is current
// afterwards, also when a step fails; errors reach the caller, and `changes`
// (when given) holds what was done before.
void prepare_school_files(FileChanges* changes = nullptr);

// Notes, as the program ends, the state of both school files, so that the
// next start, finding them as they were left, does not look through their
// texts again: the start brought them to what the program stores and only
// the program wrote to them since. Anything that writes to a file after
// that (an earlier version, another tool) makes the next start look again.
void note_school_files_as_left() noexcept;

// The message shown when the start fails: which file is at fault, what was
// changed before the failure, a full disk or a file of another layout named
// as such. The error's own (English) words are not part of it.
std::string school_file_failure_message(const std::exception& error, const FileChanges& changes);

}  // namespace tavirel
