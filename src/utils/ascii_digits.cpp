/*
 * Scans UTF-8 text byte by byte and shrinks each matching two-byte digit to one ASCII byte. Other
 * bytes are copied unchanged, so the result is never longer than the input and the single reserve
 * is enough.
 */
#include "utils/ascii_digits.h"

namespace tavirel::text {

std::string to_ascii_digits(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        // Both digit ranges are two-byte sequences: U+0660-0669 is D9 A0-A9,
        // U+06F0-06F9 is DB B0-B9.
        if (i + 1 < utf8.size() && (b0 == 0xD9 || b0 == 0xDB)) {
            const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
            if (b0 == 0xD9 && b1 >= 0xA0 && b1 <= 0xA9) {
                out.push_back(static_cast<char>('0' + (b1 - 0xA0)));
                ++i;
                continue;
            }
            if (b0 == 0xDB && b1 >= 0xB0 && b1 <= 0xB9) {
                // For DB B5 this is 0xB5 - 0xB0 = 5, giving '5'; the extra ++i then skips the
                // second byte.
                out.push_back(static_cast<char>('0' + (b1 - 0xB0)));
                ++i;
                continue;
            }
        }
        out.push_back(utf8[i]);
    }
    return out;
}

}  // namespace tavirel::text
