#pragma once

#include <filesystem>
#include <string>

namespace tavirel::testing {

// A file committed under tests/data/. The folder comes from the build, not
// from __FILE__, which a compiler cache may turn into a relative path.
inline std::string test_data_path(const std::string& relative) {
    return (std::filesystem::path(TAVIREL_TEST_DATA_DIR) / relative).string();
}

}  // namespace tavirel::testing
