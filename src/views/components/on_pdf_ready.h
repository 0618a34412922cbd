#pragma once

#include <QString>

namespace tavirel {

// Announces a saved PDF in the shared toast, then opens it with the
// system's viewer.
void on_pdf_ready(const QString& path);

}  // namespace tavirel
