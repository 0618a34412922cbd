#pragma once

#include <QFont>
#include <QString>
#include <optional>

#include "views/components/asset_path.h"

namespace tavirel {

// The family of the font file at `relative_path`, registered with the
// font database on the first call for it; nothing when it cannot be.
std::optional<QString> registered_font_family(
    const QString& relative_path = QString::fromLatin1(kVazirFontPath));

// Registers the shipped font and returns it at 10 points; Tahoma at 10
// points when the file cannot be registered.
QFont load_vazirmatn_font_from_file(const QString& relative_path = QString::fromLatin1(kVazirFontPath));

}  // namespace tavirel
