#pragma once

#include <QFont>
#include <QString>

#include "views/components/asset_path.h"

namespace tavirel {

// Registers the shipped font and returns it at 10 points; Tahoma at 10
// points when the file cannot be registered.
QFont load_vazirmatn_font_from_file(const QString& relative_path = QString::fromLatin1(kVazirFontPath));

}  // namespace tavirel
