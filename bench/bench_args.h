#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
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

// The text of an option written "--name=value"; empty when not given.
inline std::string text_option(int argc, char** argv, const std::string& name) {
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind(prefix, 0) == 0) return a.substr(prefix.size());
    }
    return {};
}

// The largest resident size the process has had, in KiB.
inline long peak_kib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// What a child process handed back: the text it wrote and its own peak
// resident size, so that one run's memory is not mixed with another's.
struct ChildRun {
    bool ok = false;  // the child exited normally with 0
    std::string text;
    long peak_kib = 0;
};

// Runs `body` in a forked child and collects what it returns.
inline ChildRun run_in_child(const std::function<std::string()>& body) {
    ChildRun run;
    int fd[2];
    if (pipe(fd) != 0) return run;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fd[0]);
        close(fd[1]);
        return run;
    }
    if (pid == 0) {
        close(fd[0]);
        const std::string text = body();
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = write(fd[1], text.data() + done, text.size() - done);
            if (n <= 0) _exit(1);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fd[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(fd[0], buffer, sizeof buffer)) > 0;)
        run.text.append(buffer, static_cast<std::size_t>(n));
    close(fd[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peak_kib = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The middle value (the mean of the two middle ones for an even count); 0
// when there is none.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t m = values.size() / 2;
    return values.size() % 2 == 1 ? values[m] : (values[m - 1] + values[m]) / 2;
}

}  // namespace tavirel::bench
