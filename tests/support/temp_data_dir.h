#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

namespace tavirel::testing {

// Points APPDATA at a fresh temporary folder for the life of the object and
// makes the main school file current; the previous APPDATA comes back after.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    std::string root() const;      // the folder APPDATA names
    std::string data_dir() const;  // root/Tavirel

private:
    QTemporaryDir dir_;
    QByteArray old_appdata_;
    bool had_appdata_;
};

// A test whose every case runs in its own empty data folder.
class DataDirTest : public ::testing::Test {
protected:
    TempDataDir data_;
};

}  // namespace tavirel::testing
