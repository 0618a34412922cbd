#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "models/support/user_error.h"

namespace tavirel {

// "tavirel_backup_<local date and time>.zip".
QString get_backup_filename();

// Writes every regular file below source_folder into a Deflate ZIP at
// output_zip_path, named by its relative path with "/". Each SQLite file
// goes in as one committed state, copied through SQLite's online backup
// while other connections may write; its journal files stay out, as do the
// running program's lock and the archive itself when it lies inside the
// folder. Throws std::runtime_error.
void backup_folder(const QString& source_folder, const QString& output_zip_path);

// The most that the members of an archive may unpack to, in all.
inline constexpr std::uint64_t kMaxRestoredBytes = std::uint64_t{2} << 30;

struct RestoreOptions {
    std::uint64_t max_restored_bytes = kMaxRestoredBytes;
    // Asked, with the Persian text of the warning, before anything is
    // swapped when encrypted values of the archive do not open with this
    // installation's pass phrase; false (or no question given) ends the
    // restore with RestoreDeclined.
    std::function<bool(const QString& warning)> confirm;
    // Hears the name of each step of the swap once it is done (tests stop
    // the process there).
    std::function<void(const char* step)> on_step;
};

// A restore that the user declined at the question; nothing changed.
class RestoreDeclined : public UserError<> {
public:
    using UserError::UserError;
};

// Replaces target_folder with the school data, photos and records of the
// archive; the folder's own settings.ini stays (the web-service and other
// addresses and the pass phrase belong to this computer). Refused while a
// timetable run or other work writes into the folder. The archive is
// unpacked beside the folder and checked whole first: bounded in size,
// every .db member a sound database, main_school.db a school file; each
// school file is then built anew in the program's own layout holding the
// archive's rows (db::rebuild_school_file), and a row that layout refuses
// refuses the restore, naming the file and the table; rows that agree only
// once a NUL is dropped leave one standing, as the start leaves them, and
// the log says how many of a table were left out. Only then
// are the connections of every thread closed and the folders swapped (see
// platform::replace_folder), so a bad archive leaves everything as it was.
// Throws std::runtime_error with a Persian message.
void restore_backup(const QString& zip_path, const QString& target_folder,
                    const RestoreOptions& options = {});

}  // namespace tavirel
