#include "viewmodels/support/id_list.h"

#include "utils/unicode_text.h"

namespace tavirel::id_list {

std::vector<int> parse(const std::optional<std::string>& text) {
    std::vector<int> ids;
    if (!text) return ids;
    const std::u32string all = tavirel::text::to_u32(*text);
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(U',', start);
        if (end == std::u32string::npos) end = all.size();
        const std::u32string item = tavirel::text::strip(std::u32string_view(all).substr(start, end - start));
        if (tavirel::text::is_all_decimal(item) && item.size() <= 9)
            ids.push_back(static_cast<int>(tavirel::text::decimal_number(item)));
        start = end + 1;
    }
    return ids;
}

bool is_blank(const std::optional<std::string>& text) { return !text || text->empty(); }

std::string join(const std::vector<int>& ids) {
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) out += ",";
        out += std::to_string(ids[i]);
    }
    return out;
}

}  // namespace tavirel::id_list
