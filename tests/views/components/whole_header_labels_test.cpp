#include "views/components/whole_header_labels.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "views/components/style/table_styles.h"

namespace tavirel {
namespace {

const QStringList kStudentLabels = {
    "📷",
    "👤 نام",
    "👤 نام خانوادگی",
    "🆔 کد ملی",
    "🎂 تاریخ تولد",
    "🎂سن",
    "👨‍👦 پدر",
    "📞 شماره پدر",
    "📱 دانش‌آموز",
    "👩‍👦 شماره مادر",
    "🚪 کلاس",
    "⚙ منوی امکانات",
};
const QStringList kArchiveLabels = {"📅 تاریخ", "📤 خط ارسال", "✉️ پیام", "📡 وضعیت",
                                    "جزئیات و گزارش تحویل"};

// Whether each shown label has at least the width it asks for.
bool labels_whole(QTableWidget& table) {
    QHeaderView* h = table.horizontalHeader();
    for (int i = 0; i < h->count(); ++i)
        if (h->sectionSize(i) < h->sectionSizeHint(i)) return false;
    return true;
}

// Equal shares while the width holds every label whole; a narrower table
// keeps the labels whole and scrolls sideways; widened again, it shares
// again.
TEST(WholeHeaderLabels, EqualSharesWhileTheyFitElseEachLabelWhole) {
    const struct {
        const char* table;
        QStringList labels;
        int narrow;
    } cases[] = {{"students box", kStudentLabels, 860}, {"SMS archive", kArchiveLabels, 580}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        QTableWidget table(3, static_cast<int>(c.labels.size()));
        table.setStyleSheet(get_table_style());
        table.setHorizontalHeaderLabels(c.labels);
        keep_header_labels_whole(&table);
        table.resize(c.narrow, 300);
        table.show();
        QTest::qWait(20);
        QHeaderView* h = table.horizontalHeader();
        EXPECT_TRUE(labels_whole(table));
        EXPECT_GE(h->length(), table.viewport()->width());

        table.resize(3000, 300);
        QTest::qWait(20);
        EXPECT_TRUE(labels_whole(table));
        EXPECT_EQ(h->sectionResizeMode(0), QHeaderView::Stretch);
        for (int i = 1; i < h->count(); ++i) EXPECT_NEAR(h->sectionSize(i), h->sectionSize(0), 1) << i;
        EXPECT_EQ(table.horizontalScrollBar()->maximum(), 0);
    }
}

}  // namespace
}  // namespace tavirel
