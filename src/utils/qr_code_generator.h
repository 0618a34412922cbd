#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <variant>

namespace tavirel {

// A text as a QR code picture (dark modules black on white), written as a
// PNG file. The symbol takes the smallest version that holds the text at the
// chosen error-correction level; the text is encoded as UTF-8.
class QRCodeGenerator {
public:
    enum class Level { L, M, Q, H };

    // `error_correction` is "L", "M", "Q" or "H" in any case; any other name
    // selects M.
    explicit QRCodeGenerator(int box_size = 10, int border = 4, const std::string& error_correction = "M");

    // With a non-empty file name writes the PNG there (replacing any file of
    // that name) and returns the name; else returns the picture. A text too
    // long for any symbol, or a file that cannot be written, throws
    // std::runtime_error.
    std::variant<std::string, QImage> generate_qr(
        const std::string& data, const std::optional<std::string>& filename = std::nullopt) const;

    // The longest text, in UTF-8 bytes, that one symbol holds at this level
    // whatever its characters: the largest version's byte-mode capacity.
    int capacity() const;

    int box_size;
    int border;
    Level error_correction;
};

}  // namespace tavirel
