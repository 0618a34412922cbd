#pragma once

#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The computer's folders and its way of opening files and web addresses.
namespace tavirel::platform {

// The data folder (APPDATA/Tavirel, else the per-user data folder).
std::string data_dir();
// The user's Downloads folder, created when missing. The environment
// variable TAVIREL_DOWNLOADS_DIR, when set, names it instead (tests).
std::string downloads_dir();
// The system's temporary folder.
std::string temp_dir();

// Opens a file or a web address with the system's default application.
// Only file:, http: and https: addresses are opened. No value on success,
// else a description of the failure.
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

}  // namespace tavirel::platform
