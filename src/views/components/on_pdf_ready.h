#pragma once

#include <QString>

namespace tavirel {

// Announces a saved PDF in the shared toast and opens it with the system's
// viewer (a failure to open it is not reported).
void on_pdf_ready(const QString& path);

}  // namespace tavirel
