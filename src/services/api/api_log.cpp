#include "services/api/api_log.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <string_view>

#include "utils/logging/logger.h"

namespace tavirel {

namespace {

const char* const kSecretNames[] = {"access_token", "refresh_token", "password", "token", "otp"};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The secret name that starts at `pos`, or 0.
std::size_t secret_name_at(const std::string& s, std::size_t pos) {
    for (const char* name : kSecretNames) {
        std::size_t n = std::char_traits<char>::length(name);
        if (pos + n > s.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < n && same; ++i) same = lower(s[pos + i]) == name[i];
        if (same) return n;
    }
    return 0;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool starts_with_nocase(const std::string& s, std::size_t pos, const char* word) {
    for (std::size_t i = 0; word[i]; ++i)
        if (pos + i >= s.size() || lower(s[pos + i]) != word[i]) return false;
    return true;
}

}  // namespace

std::string redact_secrets(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        // "name": "value" or "name": 123
        if (c == '"') {
            std::size_t n = secret_name_at(s, i + 1);
            if (n && i + 1 + n < s.size() && s[i + 1 + n] == '"') {
                std::size_t j = i + 2 + n;
                while (j < s.size() && is_space(s[j])) ++j;
                if (j < s.size() && s[j] == ':') {
                    ++j;
                    while (j < s.size() && is_space(s[j])) ++j;
                    std::size_t v = j;
                    if (v < s.size() && s[v] == '"') {
                        ++v;
                        while (v < s.size() && s[v] != '"') v += (s[v] == '\\') ? 2 : 1;
                        out.append(s, i, j - i);
                        out += "\"***\"";
                        i = std::min(v + 1, s.size());
                        continue;
                    }
                    if (v < s.size() && (s[v] == '-' || (s[v] >= '0' && s[v] <= '9'))) {
                        while (v < s.size() &&
                               (std::string_view("0123456789.eE+-").find(s[v]) != std::string_view::npos))
                            ++v;
                        out.append(s, i, j - i);
                        out += "\"***\"";
                        i = v;
                        continue;
                    }
                }
            }
        }
        // name=value in a query string or a form body
        bool field_start = i == 0 || std::string_view("?&; \t\n\r").find(s[i - 1]) != std::string_view::npos;
        if (field_start) {
            std::size_t n = secret_name_at(s, i);
            if (n && i + n < s.size() && s[i + n] == '=') {
                std::size_t v = i + n + 1;
                while (v < s.size() && std::string_view("& \t\n\r#\"").find(s[v]) == std::string_view::npos)
                    ++v;
                out.append(s, i, n + 1);
                out += "***";
                i = v;
                continue;
            }
        }
        // Bearer <credential>
        if ((i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1]))) &&
            starts_with_nocase(s, i, "bearer") && i + 6 < s.size() && is_space(s[i + 6])) {
            std::size_t v = i + 6;
            while (v < s.size() && is_space(s[v])) ++v;
            std::size_t e = v;
            while (e < s.size() && !is_space(s[e]) && s[e] != '"') ++e;
            out.append(s, i, v - i);
            if (e > v) out += "***";
            i = e;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

void api_log(const std::string& line, int level) noexcept {
    try {
        static std::once_flag configured;
        logging::Logger& logger = logging::get_logger("web");
        std::call_once(configured, [&] {
            if (logger.hasHandlers()) return;
            logger.setLevel(logging::DEBUG);
            auto console = std::make_shared<logging::StderrHandler>();
            console->setLevel(logging::INFO);
            console->setFormatter(std::make_shared<logging::Formatter>(
                "%(asctime)s [%(levelname)s] %(name)s: %(message)s", "%H:%M:%S"));
            logger.addHandler(console);
        });
        logger.log(level, redact_secrets(line));
    } catch (...) {
    }
}

}  // namespace tavirel
