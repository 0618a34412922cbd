#pragma once

namespace tavirel {

class HeaderBar;

// The one header bar of the process, registered by the main window before
// it builds any page, so that pages can set their title on it.
class HeaderBarManager {
public:
    HeaderBarManager() = delete;

    static void set_header(HeaderBar* header);
    // Null before a header is registered.
    static HeaderBar* get_header();

private:
    static HeaderBar* _header;
};

}  // namespace tavirel
