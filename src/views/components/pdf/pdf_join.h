#pragma once

#include <QString>
#include <QStringList>

namespace tavirel {

// Joins PDF files, as the web engine writes them (one cross-reference
// table, a catalog and a tree of pages each), into one file with every
// page in order; the pages keep their own resources and look as before. A
// file may be named more than once: its pages then come again, as copies.
// True when `out` was written whole; on false (a file unreadable or of
// another shape, or `out` not writable) `error` says why and no `out` is
// left behind.
bool join_pdf_files(const QStringList& files, const QString& out, QString* error = nullptr);

}  // namespace tavirel
