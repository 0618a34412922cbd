#include "models/support/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavirel::numfmt {

std::string real(double x) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
    if (x == 0) return std::signbit(x) ? "-0.0" : "0.0";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    std::string sci(buf, end);  // d.ddddde[+-]XX, shortest digits
    bool neg = sci[0] == '-';
    std::size_t start = neg ? 1 : 0;
    std::size_t epos = sci.find('e');
    std::string digits;
    for (std::size_t i = start; i < epos; ++i)
        if (sci[i] != '.') digits += sci[i];
    int exp = std::atoi(sci.c_str() + epos + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = neg ? "-" : "";
    int n = static_cast<int>(digits.size());
    if (exp >= -4 && exp < 16) {
        if (exp >= 0) {
            if (n <= exp + 1) {
                out += digits + std::string(static_cast<std::size_t>(exp + 1 - n), '0') + ".0";
            } else {
                out += digits.substr(0, static_cast<std::size_t>(exp + 1)) + "." +
                       digits.substr(static_cast<std::size_t>(exp + 1));
            }
        } else {
            out += "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (n > 1) out += "." + digits.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        out += e;
    }
    return out;
}

std::string fixed(double x, int decimals) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    return buf;
}

std::string fixed1(double x) { return fixed(x, 1); }

std::int64_t round_half_even(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

double round_to(double x, int ndigits) {
    if (!std::isfinite(x)) return x;
    // Go through the exact decimal expansion so halves are judged on the
    // true binary value, then read the rounded text back.
    char buf[512];
    if (ndigits >= 0) {
        std::snprintf(buf, sizeof buf, "%.*f", ndigits, x);
        return std::strtod(buf, nullptr);
    }
    double p = std::pow(10.0, -ndigits);
    return std::nearbyint(x / p) * p;
}

std::int64_t trunc_int(double x) { return static_cast<std::int64_t>(std::trunc(x)); }

std::string integer(std::int64_t x) { return std::to_string(x); }

std::string grouped(std::int64_t x) {
    const std::string digits = std::to_string(x);
    const std::size_t sign = x < 0 ? 1 : 0;
    std::string out = digits.substr(0, sign);
    const std::size_t n = digits.size() - sign;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[sign + i];
    }
    return out;
}

}  // namespace tavirel::numfmt
