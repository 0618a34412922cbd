#pragma once

#include <sys/resource.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace tavirel::bench {

// The numbers of an option written "--name=1,2,3"; the defaults when the
// option is not given.
inline std::vector<int> int_list_option(int argc, char** argv, const std::string& name,
                                        std::vector<int> defaults) {
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind(prefix, 0) != 0) continue;
        std::vector<int> values;
        const std::string list = a.substr(prefix.size());
        for (std::size_t pos = 0; pos <= list.size();) {
            const auto comma = list.find(',', pos);
            values.push_back(std::atoi(list.substr(pos, comma - pos).c_str()));
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
        defaults = values;
    }
    return defaults;
}

// The items of a list written "1,2,3", empty items left out, as numbers or
// as texts.
template <class T = int>
std::vector<T> list_items(const std::string& text) {
    std::vector<T> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        if (item.empty()) continue;
        if constexpr (std::is_same_v<T, int>) {
            out.push_back(std::stoi(item));
        } else {
            out.push_back(item);
        }
    }
    return out;
}

// The largest resident size the process has had, in KiB.
inline long peak_kib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace tavirel::bench
