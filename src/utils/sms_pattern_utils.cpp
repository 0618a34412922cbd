#include "utils/sms_pattern_utils.h"

#include <vector>

#include "models/support/number_format.h"
#include "utils/unicode_text.h"

namespace tavirel {

namespace {

struct Placeholder {
    std::size_t begin;  // the first "%"
    std::size_t end;    // one past the closing "%"
    std::u32string key;
};

// %key% matches, left to right and never overlapping; a key is one or more
// letters or digits of any script or "_".
std::vector<Placeholder> placeholders(const std::u32string& t) {
    std::vector<Placeholder> out;
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] != U'%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < t.size() && text::is_word(t[j])) ++j;
        if (j > i + 1 && j < t.size() && t[j] == U'%') {
            out.push_back({i, j + 1, t.substr(i + 1, j - i - 1)});
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

std::string label_of(const std::string& key) {
    auto it = PLACEHOLDER_MAP().find(key);
    return it == PLACEHOLDER_MAP().end() ? key : it->second;
}

std::string value_text(const json::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_float()) return numfmt::real(v.get<double>());
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    if (v.is_null()) return "None";
    return json::dump(v);
}

template <typename F>
std::string substitute(const std::string& pattern_text, F&& replacement) {
    std::u32string t = text::to_u32(pattern_text);
    std::string out;
    std::size_t last = 0;
    for (const auto& p : placeholders(t)) {
        out += text::to_utf8(std::u32string_view(t).substr(last, p.begin - last));
        out += replacement(text::to_utf8(p.key));
        last = p.end;
    }
    out += text::to_utf8(std::u32string_view(t).substr(last));
    return out;
}

struct Coloured {
    const char* label;
    const char* colour;
};

const std::map<std::string, Coloured>& status_codes() {
    static const std::map<std::string, Coloured> m = {
        {"pending_approval", {"ارسال به اپراتور", "#0288D1"}},
        {"pending", {"معلق", "#FFA000"}},
        {"rejected", {"برگشت داده شده", "#D32F2F"}},
        {"failed", {"ناموفق", "#E53935"}},
        {"sending", {"در حال ارسال", "#1976D2"}},
        {"send_to_operator", {"ارسال شده به اپراتور", "#0288D1"}},
        {"finished", {"موفق", "#388E3C"}},
    };
    return m;
}

const std::map<std::string, const char*>& delivery_colours() {
    static const std::map<std::string, const char*> m = {
        {"در صف ارسال", "#FFA000"},
        {"برگشت توسط پنل", "#D32F2F"},
        {"ارسال به اپراتور", "#0288D1"},
        {"ارسال به مخابرات", "#0288D1"},
        {"نرسیده به گوشی", "#E53935"},
        {"بلک لیست", "#D32F2F"},
        {"رسیده به گوشی", "#388E3C"},
        {"عملیات با موفقیت انجام شده", "#388E3C"},
        {"شناسه ارسال وارد نشده است", "#D32F2F"},
        {"شناسه ارسال وارد شده معتبر نیست", "#D32F2F"},
    };
    return m;
}

}  // namespace

const std::map<std::string, std::string>& PLACEHOLDER_MAP() {
    static const std::map<std::string, std::string> m = {
        {"name", "نام"},   {"score", "نمره"}, {"subject", "درس"},  {"school", "مدرسه"},
        {"class", "کلاس"}, {"date", "تاریخ"}, {"teacher", "معلم"}, {"time", "زمان"},
    };
    return m;
}

std::string humanize_pattern_placeholders(const std::string& pattern_text) {
    return substitute(pattern_text, [](const std::string& key) { return "{" + label_of(key) + "}"; });
}

std::string render_pattern(const std::string& pattern_text, const json::Json& variables) {
    std::string filled = substitute(pattern_text, [&](const std::string& key) {
        if (variables.is_object() && variables.contains(key))
            return " " + value_text(variables.at(key)) + " ";
        return " {" + label_of(key) + "} ";
    });
    std::u32string t = text::to_u32(filled);
    std::u32string folded;
    for (std::size_t i = 0; i < t.size();) {
        if (!text::is_space(t[i])) {
            folded += t[i++];
            continue;
        }
        std::size_t j = i;
        while (j < t.size() && text::is_space(t[j])) ++j;
        if (j - i >= 2)
            folded += U' ';
        else
            folded += t[i];
        i = j;
    }
    return text::to_utf8(text::strip(folded));
}

std::string _get_status_label(const std::string& status) {
    auto it = status_codes().find(status);
    return it == status_codes().end() ? status : it->second.label;
}

QColor _get_status_color(const std::string& status) {
    if (auto it = status_codes().find(status); it != status_codes().end()) return QColor(it->second.colour);
    if (auto it = delivery_colours().find(status); it != delivery_colours().end()) return QColor(it->second);
    return QColor("#000000");
}

}  // namespace tavirel
