#pragma once

#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The computer's folders, its way of opening files and web addresses, and
// the one program per data folder.
namespace tavirel::platform {

// The data folder (APPDATA/Tavirel, else the per-user data folder).
std::string data_dir();
// The user's Downloads folder, created when missing. The environment
// variable TAVIREL_DOWNLOADS_DIR, when set, names it instead (tests).
std::string downloads_dir();
// The system's temporary folder.
std::string temp_dir();

// Opens a file, a web address or a mail link with the system's default
// application. Only file:, http:, https: and mailto: addresses are opened.
// No value on success, else a description of the failure in Persian.
std::optional<std::string> open_url(const QUrl& url);
std::optional<std::string> open_file(const std::string& path);

// While alive, records every address handed to open_url instead of opening
// it, and answers with `succeed` (tests install one so that nothing is ever
// opened).
class UrlOpenRecorder {
public:
    explicit UrlOpenRecorder(bool succeed = true);
    ~UrlOpenRecorder();
    UrlOpenRecorder(const UrlOpenRecorder&) = delete;
    UrlOpenRecorder& operator=(const UrlOpenRecorder&) = delete;

    std::vector<QUrl> opened() const;
    void set_succeed(bool succeed);

    struct State;

private:
    std::shared_ptr<State> state_;
};

// The lock's file name in the data folder; backups leave it out.
inline constexpr const char* kDataFolderLockName = "tavirel.lock";

// Makes the data folder; a Persian message when it cannot.
using MakeFolder = std::function<std::optional<std::string>()>;

// Holds the data folder for this process until it ends. A restore that was
// cut short while it swapped folders is first put right (the old folder
// back, or the restored one kept), one Persian sentence in `notes` for each
// thing done; then `make_folder`, when given, makes the folder (its message
// is returned as it stands), and the lock is taken. When another live
// process holds the folder, or is swapping it, gives the Persian message to
// show; then nothing has been touched. A lock left by a process that is
// gone is taken over.
std::optional<std::string> lock_data_folder(const MakeFolder& make_folder = {},
                                            std::vector<std::string>* notes = nullptr);
// Lets the folder go again (tests; the process end does it otherwise).
void unlock_data_folder();
bool holds_data_folder_lock();

// A new, unused name beside `folder` for the folder that is to replace it.
std::string replacement_folder_name(const std::string& folder);

// Puts `replacement` (made by replacement_folder_name) in the place of
// `folder`, whose old contents are then deleted. While the two folders are
// renamed no other program can take or start on `folder`: this process's
// own lock is let go just before (it lies in the folder, and an open file
// keeps a folder from being renamed on Windows) and taken again just after
// in the same place. Killed at any point, the next lock_data_folder finds
// the old or the new folder whole. `on_step` hears the name of each step
// as it begins (tests stop the process there). Throws std::runtime_error
// with a Persian message; `folder` is then as it was.
void replace_folder(const std::string& replacement, const std::string& folder,
                    const std::function<void(const char* step)>& on_step = {});

}  // namespace tavirel::platform
