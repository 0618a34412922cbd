#pragma once

#include <algorithm>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace tavirel::testing {

// What a run's log tells out of turn, for batches that are all solved: each
// batch writes, under its own heading and before the next, what one batch
// solved alone writes (its set-up, variables, solve, end and success, once
// each), and nothing of a class outside it; no look at the classes to come
// writes a line. Empty when all is in turn.
inline std::vector<std::string> out_of_turn(const std::vector<std::string>& lines,
                                            const std::vector<std::vector<int>>& batches) {
    const std::string n = std::to_string(batches.size());
    // The lines looked for: whole where they name no time or count of
    // variables, else by their beginning.
    const std::vector<std::pair<std::string, bool>> kinds = {
        {"شروع برنامه\u200cریز برای ", true},        {"متغیرها: ", false},
        {"شروع برنامه\u200cریزی...", true},          {"برنامه\u200cریزی پایان یافت: ", false},
        {"حل با موفقیت انجام شد. زمان کل: ", false}, {"دسته ", true}};
    static const std::regex heading("در حال پردازش دسته (\\d+)/(\\d+) با \\d+ کلاس");
    static const std::regex of_class("کلاس (\\d+)");
    std::vector<std::string> problems;
    std::vector<std::vector<std::string>> seen(batches.size() + 1);
    std::size_t k = 0;  // the batch whose heading came last
    for (const auto& line : lines) {
        std::smatch m;
        if (line.rfind("پیش\u200cنگری", 0) == 0) problems.push_back("a look's line: " + line);
        if (std::regex_match(line, m, heading)) {
            if (m[1] != std::to_string(k + 1) || m[2] != n) problems.push_back("out of order: " + line);
            k = std::min(k + 1, batches.size());
            continue;
        }
        for (const auto& [start, whole] : kinds)
            if (line.rfind(start, 0) == 0) seen[k].push_back(whole ? line : start);
        for (auto it = std::sregex_iterator(line.begin(), line.end(), of_class); it != std::sregex_iterator();
             ++it) {
            const int id = std::stoi((*it)[1]);
            if (k == 0 || std::find(batches[k - 1].begin(), batches[k - 1].end(), id) == batches[k - 1].end())
                problems.push_back("under batch " + std::to_string(k) + ": " + line);
        }
    }
    if (!seen[0].empty()) problems.push_back("before the first batch: " + seen[0].front());
    for (std::size_t b = 1; b <= batches.size(); ++b) {
        const std::vector<std::string> expected = {
            kinds[0].first + std::to_string(batches[b - 1].size()) + " کلاس",
            kinds[1].first,
            kinds[2].first,
            kinds[3].first,
            kinds[4].first,
            "دسته " + std::to_string(b) + " با موفقیت حل شد"};
        if (seen[b] != expected) {
            std::string got;
            for (const auto& l : seen[b]) got += "\n  " + l;
            problems.push_back("batch " + std::to_string(b) + " wrote:" + got);
        }
    }
    return problems;
}

}  // namespace tavirel::testing
