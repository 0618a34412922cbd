#include "utils/qr_code_generator.h"

#include <qrencode.h>

#include <QString>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace tavirel {

namespace {

QRecLevel to_qr_level(QRCodeGenerator::Level level) {
    switch (level) {
        case QRCodeGenerator::Level::L:
            return QR_ECLEVEL_L;
        case QRCodeGenerator::Level::M:
            return QR_ECLEVEL_M;
        case QRCodeGenerator::Level::Q:
            return QR_ECLEVEL_Q;
        case QRCodeGenerator::Level::H:
            return QR_ECLEVEL_H;
    }
    return QR_ECLEVEL_M;
}

}  // namespace

QRCodeGenerator::QRCodeGenerator(int box_size_, int border_, const std::string& error_correction_)
    : box_size(box_size_), border(border_), error_correction(Level::M) {
    QString name = QString::fromStdString(error_correction_).toUpper();
    if (name == "L")
        error_correction = Level::L;
    else if (name == "Q")
        error_correction = Level::Q;
    else if (name == "H")
        error_correction = Level::H;
}

std::variant<std::string, QImage> QRCodeGenerator::generate_qr(
    const std::string& data, const std::optional<std::string>& filename) const {
    // Runs of digits and capitals in their compact modes, everything else
    // (Persian included) as its UTF-8 bytes.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(nullptr, QRcode_free);
    if (data.empty()) {
        // The encoder refuses an empty text; an input without any segment
        // gives the smallest symbol, which reads as the empty text.
        std::unique_ptr<QRinput, void (*)(QRinput*)> input(QRinput_new2(0, to_qr_level(error_correction)),
                                                           QRinput_free);
        if (input) code.reset(QRcode_encodeInput(input.get()));
    } else {
        code.reset(QRcode_encodeString(data.c_str(), 0, to_qr_level(error_correction), QR_MODE_8, 1));
        // The encoder's choice of modes can cost more than plain bytes (short
        // runs of digits in a long text): a text within the byte capacity
        // still gets a symbol.
        if (!code && errno == ERANGE && data.size() <= static_cast<std::size_t>(capacity()))
            code.reset(QRcode_encodeData(static_cast<int>(data.size()),
                                         reinterpret_cast<const unsigned char*>(data.data()), 0,
                                         to_qr_level(error_correction)));
    }
    if (!code) {
        int err = errno;
        throw std::runtime_error(err == ERANGE ? "data too big for a QR code" : std::strerror(err));
    }
    int modules = code->width;
    int side = (modules + 2 * border) * box_size;
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            if (!(code->data[y * modules + x] & 1)) continue;
            for (int dy = 0; dy < box_size; ++dy) {
                auto* line = reinterpret_cast<QRgb*>(img.scanLine((y + border) * box_size + dy));
                for (int dx = 0; dx < box_size; ++dx) line[(x + border) * box_size + dx] = black;
            }
        }
    }
    if (filename && !filename->empty()) {
        if (!img.save(QString::fromStdString(*filename), "PNG"))
            throw std::runtime_error("cannot write " + *filename);
        return *filename;
    }
    return img;
}

int QRCodeGenerator::capacity() const {
    switch (error_correction) {
        case Level::L:
            return 2953;
        case Level::M:
            return 2331;
        case Level::Q:
            return 1663;
        case Level::H:
            return 1273;
    }
    return 2331;
}

}  // namespace tavirel
