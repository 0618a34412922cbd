/*
 * Loads the referrer code in one pass: check, read, decode, unify line ends, strip. A missing file
 * gives no value silently, while a directory, a failed open or invalid UTF-8 is thrown and caught
 * inside the function, printed to stdout, and ends in the same empty result.
 */
#include "utils/referrer_code_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstdio>
#include <stdexcept>

#include "utils/unicode_text.h"

namespace tavirel {

std::optional<std::string> read_referrer_code() {
    QFileInfo info(REFERRER_CODE_FILE);
    if (!info.exists()) return std::nullopt;
    try {
        if (info.isDir())
            throw std::runtime_error(std::string("Is a directory: '") + REFERRER_CODE_FILE + "'");
        QFile f(REFERRER_CODE_FILE);
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(f.errorString().toStdString());
        QByteArray bytes = f.readAll();
        QStringDecoder decode(QStringDecoder::Utf8);
        QString text = decode(bytes);
        if (decode.hasError()) throw std::runtime_error("'utf-8' codec can't decode the file");
        // Line ends as a text reader sees them: CR LF and a lone CR are LF.
        text.replace("\r\n", "\n").replace('\r', '\n');
        // A file without any text still gives a value here, so an empty code differs from no code.
        return text::strip(text.toStdString());
    } catch (const std::exception& e) {
        std::string line = std::string("خطا در خواندن referrer_code.txt: ") + e.what() + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
        return std::nullopt;
    }
}

}  // namespace tavirel
