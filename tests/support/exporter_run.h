#pragma once

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>

#include "support/pdf_tools.h"

namespace tavirel::testing {

// Starts an exporter and waits for its one `finished`, which must not come
// before its caller can listen; returns the reported files.
template <typename Exporter>
QStringList run_export(Exporter& e) {
    QSignalSpy spy(&e, &Exporter::finished);
    e.start();
    EXPECT_EQ(spy.count(), 0);  // never before its caller can listen
    if (spy.isEmpty()) spy.wait(120000);
    EXPECT_EQ(spy.count(), 1);
    return spy.isEmpty() ? QStringList() : spy[0][0].toStringList();
}

// The number of pages of a PDF file as pdfinfo reads it; 0 when unreadable.
inline int pdf_page_count(const QString& path) {
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(program_output("pdfinfo", {path}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace tavirel::testing
