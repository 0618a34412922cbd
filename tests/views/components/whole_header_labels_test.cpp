#include "views/components/whole_header_labels.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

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

// Lets the adjustment that each resize defers run: a few turns of the event
// loop, however long each takes on a loaded machine.
void settle() {
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
}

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
        settle();
        QHeaderView* h = table.horizontalHeader();
        EXPECT_TRUE(labels_whole(table));
        EXPECT_GE(h->length(), table.viewport()->width());

        table.resize(3000, 300);
        settle();
        EXPECT_TRUE(labels_whole(table));
        EXPECT_EQ(h->sectionResizeMode(0), QHeaderView::Stretch);
        for (int i = 1; i < h->count(); ++i) EXPECT_NEAR(h->sectionSize(i), h->sectionSize(0), 1) << i;
        EXPECT_EQ(table.horizontalScrollBar()->maximum(), 0);
    }
}

// A column named whole holds its cells on one line too (a phone field,
// whose numbers do not break): where an equal share would not, each column
// takes its label's and its cells' width; wide enough, they share again.
TEST(WholeHeaderLabels, AColumnNamedWholeHoldsItsCellsOnOneLine) {
    QTableWidget table(1, static_cast<int>(kStudentLabels.size()));
    table.setStyleSheet(get_table_style());
    table.setHorizontalHeaderLabels(kStudentLabels);
    table.setItem(0, 7, new QTableWidgetItem("+98 912 040 9001 / 0935 111 2233"));
    keep_header_labels_whole(&table, {7});
    table.resize(1500, 300);
    table.show();
    settle();
    QHeaderView* h = table.horizontalHeader();
    EXPECT_TRUE(labels_whole(table));
    EXPECT_GE(h->sectionSize(7), static_cast<QAbstractItemView&>(table).sizeHintForColumn(7));

    table.resize(4000, 300);
    settle();
    EXPECT_EQ(h->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_NEAR(h->sectionSize(7), h->sectionSize(0), 1);
}

}  // namespace
}  // namespace tavirel
