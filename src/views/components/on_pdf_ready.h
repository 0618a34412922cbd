#pragma once

#include <QString>

namespace tavirel {

// Opens a saved PDF with the system's viewer and announces it in the shared
// toast; when no program opens it, the toast says so after the success.
void on_pdf_ready(const QString& path);

// Said after the success when no program on the computer opened a saved PDF.
QString pdf_not_opened_note();

}  // namespace tavirel
