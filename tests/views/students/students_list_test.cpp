/*
 * Checks the student list from its empty start through batch loading, filtering, photos and the
 * actions of a row. Most cases insert students, build a list without showing it and call load_all,
 * which stands in for the timers that append rows in a shown list; the cases about timers,
 * scrolling and drawing let the event loop run instead. Actions are started from a row's menu or
 * buttons, and their windows are met by an exec hook, a replaced opener or a polling timer. A
 * reload empties the table until the next batch, so a row count of 0 after an action is the sign
 * that the list reloaded.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextOption>
#include <QTimer>

#include "views/components/rounded_hover_image.h"
#include "views/components/toast.h"
#include "views/sms/send/send_dialog.h"
#include "views/students/add_students/add_student_form.h"
#include "views/students/enrollment_certificate/enrollment_certificate_dialog.h"
#include "views/students/students_fixture.h"

namespace tavirel {
namespace {

// Reads the table by column number: in the twelve-column view the photo is in column 0, the code
// in 3 and the menu button in 11.
class StudentsListTest : public testing::StudentsFixture {
protected:
    // A cell without an item reads as an empty string, so a missing item fails the comparison
    // instead of crashing the run.
    static QString cell(QTableWidget* t, int row, int column) {
        return t->item(row, column) ? t->item(row, column)->text() : QString();
    }
    static QStringList column(QTableWidget* t, int c) {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r) out << cell(t, r, c);
        return out;
    }
    // Loads without showing and builds every batch at once.
    static void load_all(StudentsList& list) {
        // Leaves the table without rows and loaded_count behind all_students. The loop ends
        // because each batch moves loaded_count on; when nothing matches it does not run at all.
        list.load_students();
        while (list.loaded_count < static_cast<int>(list.all_students.size())) list._append_students_batch();
    }
    static RoundedHoverImage* photo(StudentsList& list, int row) {
        QWidget* cell = list.table->cellWidget(row, 0);
        return cell ? cell->findChild<RoundedHoverImage*>() : nullptr;
    }
    // Gives null when the row has no button in column 11, as in the six-column view, which has no
    // such column.
    static QMenu* menu_of(StudentsList& list, int row) {
        auto* button = qobject_cast<QPushButton*>(list.table->cellWidget(row, 11));
        return button ? button->findChild<QMenu*>() : nullptr;
    }
    // Finding rows by code keeps the cases independent of the order in which the list sorts its
    // students.
    static int row_of(StudentsList& list, const QString& code) {
        for (int r = 0; r < list.table->rowCount(); ++r)
            if (cell(list.table, r, 3) == code) return r;
        return -1;
    }
    // The entry counts from 0 in the order of the menu, so 0 edits and 9 deletes. A failed ASSERT
    // leaves just this helper, and the calling case goes on.
    static void trigger(StudentsList& list, int row, int entry) {
        QMenu* menu = menu_of(list, row);
        ASSERT_NE(menu, nullptr);
        menu->actions().at(entry)->trigger();
    }
    // Even numbers go to class 102 and odd ones to 101. Starting the last names at 100 and the
    // codes at 1000000 keeps their digits equal in length, so text order is number order.
    static void add_many(int n) {
        for (int i = 0; i < n; ++i)
            add_student("نام" + std::to_string(i), "خانواده" + std::to_string(100 + i),
                        std::to_string(1000000 + i), i % 2 ? "101" : "102");
    }
};

TEST_F(StudentsListTest, NothingIsReadBeforeTheFirstShow) {
    // The students are there before the list is built, so the empty table shows that the
    // constructor did not read them.
    add_many(3);
    StudentsList list(nullptr);
    EXPECT_EQ(list.table->columnCount(), 0);
    EXPECT_EQ(list.table->rowCount(), 0);
    EXPECT_EQ(list.classroom_combo->count(), 0);
    EXPECT_EQ(list.classroom_combo->placeholderText(), "انتخاب کلاس...");
    EXPECT_TRUE(list.status_label->text().isEmpty());
}

TEST_F(StudentsListTest, RowsComeInBatchesOfFifteen) {
    add_many(40);
    StudentsList list(nullptr);
    list.load_students();
    EXPECT_EQ(list.table->rowCount(), 0);  // never inside the load itself
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        list._append_students_batch();
        counts.push_back(list.table->rowCount());
    }
    // With 40 students the batches end at 15, 30 and 40; the fourth call finds nothing left and
    // must change nothing.
    EXPECT_EQ(counts, (std::vector<int>{15, 30, 40, 40}));
    EXPECT_EQ(list.loaded_count, 40);
    EXPECT_EQ(list.status_label->text(), "📄 تعداد کل دانش\u200Cآموزان: 40");
}

TEST_F(StudentsListTest, AShownTableWithoutScrollBarLoadsEveryStudent) {
    add_many(40);
    add_derived_class("102");
    // Stored second and with blanks around its name, this class must still be listed trimmed and
    // ahead of 102.
    add_derived_class(" 101 ");
    StudentsList list(nullptr);
    // Tall enough for 40 rows, so there is nothing to scroll and the later batches must come
    // without any scrolling.
    list.resize(1200, 6000);
    list.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.table->rowCount() == 40; }, 20000));
    // No class is chosen on the first show, not even the entry for all classes.
    EXPECT_EQ(list.classroom_combo->currentIndex(), -1);
    QStringList entries;
    for (int i = 0; i < list.classroom_combo->count(); ++i) entries << list.classroom_combo->itemText(i);
    EXPECT_EQ(entries, (QStringList{"همه کلاس\u200cها", "101", "102"}));
}

TEST_F(StudentsListTest, ScrollingNearTheEndAsksForTheNextBatch) {
    add_many(200);
    StudentsList list(nullptr);
    // So low that the first batch already overflows and the scroll bar gets a range to move in.
    list.resize(900, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.table->rowCount() >= 15; }, 20000));
    QTest::qWait(700);  // whatever the first checks still add
    const int before = list.table->rowCount();
    ASSERT_LT(before, 200);
    QScrollBar* bar = list.table->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.table->rowCount() > before; }, 20000));
    // Whole batches keep the count a multiple of 15. As 200 is not one (13 batches make 195), this
    // also shows that one jump to the end did not load everybody.
    EXPECT_EQ(list.table->rowCount() % 15, 0);
}

// As beside the motivation panel of the home page: every header label is
// whole, the table scrolls sideways instead.
TEST_F(StudentsListTest, ANarrowBoxKeepsEveryHeaderLabelWhole) {
    add_many(3);
    StudentsList list(nullptr);
    list.resize(860, 400);
    list.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.table->rowCount() == 3; }, 5000));
    QHeaderView* header = list.table->horizontalHeader();
    ASSERT_EQ(header->count(), 12);
    // The size hint is the width the header wants for its label; a section may be wider than that
    // but not narrower.
    for (int i = 0; i < header->count(); ++i)
        EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i))
            << list.table->horizontalHeaderItem(i)->text().toStdString();
}

TEST_F(StudentsListTest, CellsShowTheStoredTextOrADash) {
    // The first four fields go into the database, the last four are the cells they must give.
    struct Case {
        std::string name, code;
        std::optional<std::string> birthday, fathers_mobile;
        QString birthday_cell, age_cell, name_cell, mobile_cell;
    };
    // Ages are whole years on the fixed day, 1404/05/10. A birthday of 1390/05/10 gives 1404 -
    // 1390 = 14, while 1390/05/11 has not come round yet and gives 13. A date without slashes is
    // still counted, but 1390/2/3 has just six digits, so its age is a dash although its text is
    // shown.
    const Case cases[] = {
        {"علی", "1", "1390/02/03", "0912", "1390/02/03", "14", "علی", "0912"},
        {"", "2", "13900203", "0912", "13900203", "14", "—", "0912"},
        {"رضا", "3", std::nullopt, std::nullopt, "—", "—", "رضا", "—"},
        {"حسن", "4", "1390/2/3", "", "1390/2/3", "—", "حسن", "—"},            // fewer than eight digits
        {"زهرا", "7", "1390/02/03", "   ", "1390/02/03", "14", "زهرا", "—"},  // a number of blanks
        {"مریم", "8", "1390/02/03", "+98 912 040 9001", "1390/02/03", "14", "مریم", "+98 912 040 9001"},
        {"مهدی", "5", "1390/05/10", "0912", "1390/05/10", "14", "مهدی", "0912"},  // birthday today
        {"امیر", "6", "1390/05/11", "0912", "1390/05/11", "13", "امیر", "0912"},  // birthday tomorrow
    };
    for (const auto& c : cases)
        add_student(c.name, "x" + c.code, c.code, "101", c.birthday, c.fathers_mobile);
    StudentsList list(nullptr);
    load_all(list);
    ASSERT_EQ(list.table->columnCount(), 12);
    EXPECT_EQ(list.table->horizontalHeaderItem(5)->text(), "🎂سن");
    for (const auto& c : cases) {
        const int row = row_of(list, QString::fromStdString(c.code));
        ASSERT_GE(row, 0) << c.code;
        EXPECT_EQ(cell(list.table, row, 1), c.name_cell) << c.code;
        EXPECT_EQ(cell(list.table, row, 4), c.birthday_cell) << c.code;
        EXPECT_EQ(cell(list.table, row, 5), c.age_cell) << c.code;
        EXPECT_EQ(cell(list.table, row, 7), c.mobile_cell) << c.code;
        EXPECT_EQ(cell(list.table, row, 10), "101");
    }
}

// The ink of a picture of text: for each band of inked pixel rows (a line
// of text), from the top, how many pixels of each pixel column are inked,
// from its first inked column to its last.
std::vector<std::vector<int>> inked_lines(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_Grayscale8);
    // Counts the darker half of the grey scale as ink, so the text must be dark on a light ground.
    // The faint edges of smoothed letters fall away.
    const auto inked = [&](int x, int y) { return image.constScanLine(y)[x] < 128; };
    const auto row_inked = [&](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (inked(x, y)) return true;
        return false;
    };
    std::vector<std::vector<int>> lines;
    for (int y = 0; y < image.height(); ++y) {
        if (!row_inked(y)) continue;
        std::vector<int> columns(static_cast<std::size_t>(image.width()), 0);
        // Moves the y of the outer loop on through the whole band. The row that ends the band is
        // blank, so the outer step may pass over it.
        for (; y < image.height() && row_inked(y); ++y)
            for (int x = 0; x < image.width(); ++x) columns[static_cast<std::size_t>(x)] += inked(x, y);
        // A band has at least one inked pixel, so both searches find a column and the range is
        // never empty.
        const auto first = std::find_if(columns.begin(), columns.end(), [](int n) { return n > 0; });
        // The base of a reverse iterator lies one past the element it found, which makes it the
        // right end for a range that keeps the last inked column.
        const auto last = std::find_if(columns.rbegin(), columns.rend(), [](int n) { return n > 0; }).base();
        lines.emplace_back(first, last);
    }
    return lines;
}

// How far one line's ink is from another's: the pixels inked in one and
// not the other, over all the ink of the second, counted in spans of five
// pixel columns, as the same text may be set a part of a pixel aside.
double ink_distance(const std::vector<int>& drawn, const std::vector<int>& expected) {
    // Sums the columns from x - 2 to x + 2. The index runs two ahead because it is unsigned: x - 2
    // would wrap round at the left edge, whereas i >= 2 drops those columns. Columns outside the
    // line count as 0.
    const auto at = [](const std::vector<int>& line, std::size_t x) {
        int sum = 0;
        for (std::size_t i = x; i < x + 5; ++i) sum += i >= 2 && i - 2 < line.size() ? line[i - 2] : 0;
        return sum;
    };
    double apart = 0, all = 0;
    // Runs to the end of the longer line, so that ink beyond the shorter one counts as well. A
    // shift of one column costs little: {0, 4} against {4, 0} gives sums of 4 and 4 at both
    // places, a distance of 0. Half the ink, {2} against {4}, gives 2 / 4 = 0.5.
    for (std::size_t x = 0; x < std::max(drawn.size(), expected.size()); ++x) {
        apart += std::abs(at(drawn, x) - at(expected, x));
        all += at(expected, x);
    }
    // An expected line without ink counts as far off, which also avoids a division by zero.
    return all > 0 ? apart / all : 1;
}

// A phone field is drawn as it was typed in the right-to-left list: each
// number's groups in the typed order and a «+» before the country's code,
// the numbers of a field in reading order, from the right; on one line,
// neither broken nor cut, also where the columns share a width that holds
// their labels but not the numbers. The cell is read as drawn against what
// it should show drawn left to right in the same font.
TEST_F(StudentsListTest, PhoneFieldsAreDrawnAsTyped) {
    struct Case {
        const char* field;
        const char* drawn;  // as it should look, left to right
    };
    // The list reads from the right, so the first number of a field stands rightmost and two
    // numbers change places in the expected text. U+202D forces the characters after it to run
    // left to right, and U+202C ends that.
    const Case cases[] = {
        {"0912 040 1284", "0912 040 1284"},
        {"+98 913 050 9001", "+98 913 050 9001"},
        {"031 3432152", "031 3432152"},
        {"09121234567", "09121234567"},
        {"0935 111 2233 / 0917 555 6677", "0917 555 6677 / 0935 111 2233"},
        {"88776655 09121234567", "09121234567 88776655"},
        {"+98 912 100 20 51", "+98 912 100 20 51"},
        {"0098 9121144126", "0098 9121144126"},
        {"(+98) 912-123-4567", "(+98) 912-123-4567"},
        {"۰۰۹۸ ۹۱۲ ۱۰۷ ۴۱۱۳", "۰۰۹۸ ۹۱۲ ۱۰۷ ۴۱۱۳"},
        // Arabic-Indic digits as typed (held in the typed order to be drawn).
        {"٠٩١٢ ١٢٣ ٤٥٦٧", "\u202D٠٩١٢ ١٢٣ ٤٥٦٧\u202C"},
        {"+٩٨ ٩١٢ ١٢٣ ٤٥ ٦٧", "\u202D+٩٨ ٩١٢ ١٢٣ ٤٥ ٦٧\u202C"},
        {"٠٩١٢-١٢٣-٤٥٦٧", "\u202D٠٩١٢-١٢٣-٤٥٦٧\u202C"},
        {"(٠٢١) ٨٨٧٧ ٦٦٥٥", "\u202D(٠٢١) ٨٨٧٧ ٦٦٥٥\u202C"},
        // Groups in which no number is found for certain: one run, as typed.
        {"8877 6655 0912 123 4567", "8877 6655 0912 123 4567"},
        {"912 123 4567 935 123 4567", "912 123 4567 935 123 4567"},
        // A mark between numbers stands between them.
        {"0912 010 8038، 0935 004 9994", "0935 004 9994 ،0912 010 8038"},
        {"0912-123-4567/0935-123-4567", "0935-123-4567/0912-123-4567"},
    };
    // The code carries the index of the case, which links a row of the table to what it should
    // show.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        add_student("علی", "کریمی", std::to_string(100 + i), "101", "1390/02/03", cases[i].field);
    StudentsList list(nullptr);
    list.setLayoutDirection(Qt::RightToLeft);  // as the program's window has it
    // The equal shares of this width hold every label but not «+98 913 050 9001».
    list.resize(1380, 1200);  // tall enough to load every row
    list.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.table->rowCount() == std::ssize(cases); }, 5000));
    // Lets waiting layout and paint events run before the cells are measured and grabbed.
    QTest::qWait(50);
    const QFont font = list.table->font();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Takes the index from the position of c in the array, so the loop must go over
        // references; a copy would have an unrelated address.
        const int row = row_of(list, QString::number(100 + (&c - cases)));
        ASSERT_GE(row, 0);
        EXPECT_EQ(cell(list.table, row, 7), c.field);  // the item keeps the stored text
        // The grab below reads the viewport, so the cell must be scrolled into view, and its
        // rectangle taken after that.
        list.table->scrollToItem(list.table->item(row, 7));
        // A pixel less on each side keeps whatever is drawn along the edge of the cell from being
        // taken for ink.
        const QRect rect = list.table->visualItemRect(list.table->item(row, 7)).adjusted(1, 1, -1, -1);
        const auto drawn = inked_lines(list.table->viewport()->grab(rect).toImage());
        // A number broken over two lines would give two bands, and an empty cell none.
        ASSERT_EQ(drawn.size(), 1u);
        // The nearest of the text drawn a quarter pixel aside at a time.
        double nearest = 1;
        // Letters set at a part of a pixel are smoothed differently, so the closest of four
        // offsets is used. Whole pixels do not matter, as inked_lines cuts the blank columns off
        // both ends.
        for (const double aside : {0.0, 0.25, 0.5, 0.75}) {
            QImage expected(rect.size(), QImage::Format_RGB32);
            expected.fill(Qt::white);
            QPainter painter(&expected);
            painter.setFont(font);
            painter.setPen(Qt::black);
            QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
            option.setTextDirection(Qt::LeftToRight);
            painter.drawText(QRectF(4 + aside, 0, rect.width() - 8, rect.height()), c.drawn, option);
            painter.end();
            const auto line = inked_lines(expected);
            ASSERT_EQ(line.size(), 1u);
            nearest = std::min(nearest, ink_distance(drawn[0], line[0]));
        }
        // Up to a fifth of the expected ink may differ, which leaves room for smoothing but not
        // for groups in another order.
        EXPECT_LT(nearest, 0.2) << "not drawn as «" << c.drawn << "»";
    }
}

TEST_F(StudentsListTest, SearchClassFilterAndStatusLine) {
    add_student("علی", "احمدی", "111", "101");
    add_student("رضا", "بهرامی", "222", "101");
    add_student("علیرضا", "کریمی", "333", "102");
    add_derived_class("101");
    add_derived_class("102");
    StudentsList list(nullptr);
    list.populate_classrooms();

    struct Case {
        QString query, classroom;
        QString status;
        QStringList codes;
    };
    // The third case finds a student of class 102 while 101 is chosen, as the query is applied
    // without the class. The last one matches nobody and still has to leave a table with its
    // columns.
    const Case cases[] = {
        {"", "", "📄 تعداد کل دانش\u200Cآموزان: 3", {"111", "222", "333"}},
        {"", "101", "📄 دانش\u200Cآموزان کلاس «101»: 2 نفر", {"111", "222"}},
        {"علی", "101", "🔎 جستجو برای «علی»: 2 نتیجه یافت شد.", {"111", "333"}},  // the query wins
        {"   ", "102", "📄 دانش\u200Cآموزان کلاس «102»: 1 نفر", {"333"}},         // blanks are no query
        {"ژ", "", "🔎 جستجو برای «ژ» - هیچ نتیجه\u200Cای یافت نشد.", {}},
    };
    for (const auto& c : cases) {
        // Signals are held back because typing would reset the class filter and start a search of
        // its own. That way a query and a class can stand together when load_all reads them.
        list.search_input->blockSignals(true);
        list.search_input->setText(c.query);
        list.search_input->blockSignals(false);
        list.classroom_combo->blockSignals(true);
        // Entry 0 stands for all classes, so an empty class name in a case means no filter.
        list.classroom_combo->setCurrentIndex(
            c.classroom.isEmpty() ? 0 : list.classroom_combo->findText(c.classroom));
        list.classroom_combo->blockSignals(false);
        load_all(list);
        EXPECT_EQ(list.status_label->text(), c.status) << c.query.toStdString();
        QStringList codes = column(list.table, 3);
        codes.sort();
        EXPECT_EQ(codes, c.codes) << c.query.toStdString();
        EXPECT_EQ(list.table->columnCount(), 12);
    }
}

TEST_F(StudentsListTest, TypingSwitchesTheClassFilterToAllClasses) {
    add_student("علی", "احمدی", "111", "101");
    add_student("علیرضا", "کریمی", "333", "102");
    add_derived_class("101");
    add_derived_class("102");
    StudentsList list(nullptr);
    list.populate_classrooms();
    // Choosing a class loads at once, so the next line can check the result without waiting.
    list.classroom_combo->setCurrentText("102");
    ASSERT_EQ(list.all_students.size(), 1u);
    list.search_input->setText("علی");
    EXPECT_EQ(list.classroom_combo->currentText(), "همه کلاس\u200cها");
    // The class filter switches while the text is being set, but the search itself waits for a
    // timer, so the event loop has to run first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.status_label->text().startsWith("🔎"); }, 5000));
    EXPECT_EQ(list.all_students.size(), 2u);
}

TEST_F(StudentsListTest, EveryShowStartsFromTheFullList) {
    add_student("علی", "احمدی", "111", "101");
    add_student("رضا", "کریمی", "222", "102");
    add_derived_class("101");
    StudentsList list(nullptr);
    list.show();
    list.search_input->setText("کریمی");
    // Called directly to apply the query now instead of waiting for the search timer.
    list.load_students();
    ASSERT_EQ(list.all_students.size(), 1u);
    list.hide();
    // Added while the list is hidden, so it can appear only if the next show fills the class box
    // again.
    add_derived_class("103");
    list.show();
    EXPECT_TRUE(list.search_input->text().isEmpty());
    EXPECT_EQ(list.all_students.size(), 2u);
    // The entry for all classes, 101 and 103. Class 102 is named by a student but has no record of
    // its own, so it is not offered.
    EXPECT_EQ(list.classroom_combo->count(), 3);  // refilled on the show
}

TEST_F(StudentsListTest, PhotoResultsReachOnlyTheirOwnLiveRow) {
    add_student("علی", "احمدی", "111");
    add_student("رضا", "کریمی", "222");
    StudentsList list(nullptr);
    load_all(list);
    // A real picture, encoded in memory as PNG, as the list receives bytes and decodes them
    // itself.
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    RoundedHoverImage* first = photo(list, row_of(list, "111"));
    RoundedHoverImage* second = photo(list, row_of(list, "222"));
    ASSERT_TRUE(first && second);
    // Both photos start from the waiting sign, so that a later change must come from the result
    // sent to that row.
    first->setText("⏳");
    second->setText("⏳");
    list.on_image_fetched("111", png);
    list.on_image_fetched("222", "not a picture");
    list.on_image_fetched("999", png);  // a code this list never showed
    EXPECT_FALSE(first->_original_pixmap.isNull());
    EXPECT_EQ(second->text(), "❌");

    // Replaces the photo widgets, so first and second must not be used from here on. The failure
    // has to reach the new widget, which is looked up afresh.
    load_all(list);  // the old rows are gone
    list.on_image_failed("111", "HTTP 404");
    EXPECT_EQ(photo(list, row_of(list, "111"))->text(), "❌");
}

TEST_F(StudentsListTest, TimersDieWithTheList) {
    add_many(3);
    // On the heap, so that it can be deleted while its timers are still waiting.
    auto* list = new StudentsList(nullptr);
    list->load_students();
    list->_on_search_text_changed();
    delete list;
    QTest::qWait(700);  // the 150, 300 and 500 ms timers would have fired here
    SUCCEED();
}

TEST_F(StudentsListTest, TheMenuHoldsTheTenActionsInOrder) {
    add_student("علی", "احمدی", "111");
    StudentsList list(nullptr);
    load_all(list);
    QMenu* menu = menu_of(list, 0);
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text();
    // The positions in this list are the entry numbers that the other cases pass to trigger, so a
    // new or moved action means changing those numbers too.
    EXPECT_EQ(captions, (QStringList{"✏️ ویرایش", "📱 ارسال پیامک", "🎓 گواهی اشتغال به تحصیل",
                                     "⚖️ موارد انضباطی", "🏅 ثبت نمره",
                                     "📄 چاپ کارنامه", "💳 ثبت پرداخت", "📊 گزارش پرداخت\u200Cها",
                                     "📋 حضور و غیاب", "🗑️ حذف دانش\u200Cآموز"}));
}

TEST_F(StudentsListTest, EditingSavesClosesAndReloads) {
    add_student("علی", "احمدی", "111");
    add_derived_class("101");
    StudentsList list(nullptr);
    load_all(list);
    int results = -1;
    // The hook is called in place of running the dialog, and its return value counts as the
    // dialog's result. It can therefore fill in and submit the form without an event loop.
    StudentsList::exec_hook() = [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "✏️ ویرایش دانش\u200Cآموز");
        auto* form = dialog.findChild<AddStudentForm*>();
        // EXPECT with a return of its own, as ASSERT returns without a value and would not compile
        // in a lambda that returns int.
        EXPECT_NE(form, nullptr);
        if (!form) return 0;
        EXPECT_EQ(form->name_input->text(), "علی");
        form->name_input->setText("علی‌اکبر");
        form->submit_student();
        results = dialog.result();
        return dialog.result();
    };
    trigger(list, 0, 0);
    EXPECT_EQ(results, QDialog::Accepted);
    EXPECT_EQ(list.table->rowCount(), 0);  // reloaded: rows come again from the timer
    EXPECT_EQ(text("SELECT name FROM Students"), "علی‌اکبر");

    // Closed without saving: nothing reloads.
    load_all(list);
    // Rejected must leave the one loaded row standing; a reload would have brought the count to 0.
    StudentsList::exec_hook() = [](QDialog&) { return int(QDialog::Rejected); };
    trigger(list, 0, 0);
    EXPECT_EQ(list.table->rowCount(), 1);
}

TEST_F(StudentsListTest, DeletingAsksFirstAndTakesTheAttendanceAlong) {
    const int id = add_student("علی", "احمدی", "111");
    add_student("رضا", "کریمی", "222");
    insert("INSERT INTO Attendances (student_id, month, day, is_absent) VALUES (?, '1', 1, 1)", {id});
    StudentsList list(nullptr);
    load_all(list);
    // Sets a hook that clicks the button with this caption in the next dialog and passes its
    // result on. The caption is captured by value because the hook is used after press has
    // returned.
    auto press = [](const QString& caption) {
        StudentsList::exec_hook() = [caption](QDialog& dialog) {
            for (auto* b : dialog.findChildren<QPushButton*>())
                if (b->text() == caption) b->click();
            return dialog.result();
        };
    };
    press("❌ لغو");
    // Cancelling comes first and must not reload, since the second deletion looks for the same row
    // in the same table.
    trigger(list, row_of(list, "111"), 9);
    EXPECT_EQ(count("Students"), 2);
    press("🗑️ حذف");
    trigger(list, row_of(list, "111"), 9);
    EXPECT_EQ(count("Students"), 1);
    // The attendance was entered for the deleted student, so it must go with them and leave no row
    // behind.
    EXPECT_EQ(count("Attendances"), 0);
    load_all(list);
    EXPECT_EQ(column(list.table, 3), QStringList{"222"});
}

TEST_F(StudentsListTest, TheCertificateNeedsTheClassGradeAndMajor) {
    add_student("علی", "احمدی", "111", "101");
    // This student has no class and the next one's class has no major. Both must end in the same
    // alert, while the third gets the dialog.
    add_student("رضا", "کریمی", "222", "");
    add_student("حسن", "نوری", "333", "102");
    add_derived_class("101", 10, 3);
    add_derived_class("102", 10, std::nullopt);
    StudentsList list(nullptr);
    load_all(list);
    std::vector<std::pair<QString, QString>> opened_for;
    StudentsList::exec_hook() = [&](QDialog& dialog) {
        // Notes just the certificate dialogs, so that another kind of dialog would not be counted
        // as one.
        if (auto* c = qobject_cast<EnrollmentCertificateDialog*>(&dialog))
            opened_for.emplace_back(QString::fromStdString(c->grade_name.value_or("")),
                                    QString::fromStdString(c->major_name.value_or("")));
        return int(QDialog::Rejected);
    };
    for (const char* code : {"222", "333", "111"}) trigger(list, row_of(list, code), 2);
    EXPECT_EQ(AlertDialog::answers().shown.count(
                  "خطا لطفا ابتدا کلاس دانش\u200Cآموز و سپس در تنظیمات کلاس پایه آن را مشخص کنید."),
              2);
    ASSERT_EQ(opened_for.size(), 1u);
    // The class stores the ids 10 and 3; the dialog must receive the names that belong to them.
    EXPECT_EQ(opened_for[0], std::make_pair(QString("دهم"), QString("ریاضی")));
}

TEST_F(StudentsListTest, ScoresWaitForReadyClasses) {
    add_student("علی", "احمدی", "111", "101");
    std::vector<std::string> scored;
    student_score_opener() = [&](const Student& s, QWidget*) { scored.push_back(*s.code); };
    // The same check is reached from menu entry 4 in the default view and from the button in
    // column 4 in the compact one.
    for (const QString view : {"default", "compact"}) {
        StudentsList list(nullptr, view);
        load_all(list);
        editors.clear();
        message_box::answers().shown.clear();
        add_derived_class("101", 10, std::nullopt);
        sql("UPDATE StudentsClassrooms SET major_id = NULL");
        if (view == "default")
            trigger(list, 0, 4);
        else
            qobject_cast<QPushButton*>(list.table->cellWidget(0, 4))->click();
        ASSERT_EQ(message_box::answers().shown.size(), 1);
        EXPECT_TRUE(message_box::answers().shown[0].startsWith("کلاس '101' پایه یا رشته ندارد"));
        // The editor is opened once for the class that is not ready, and as one that can be
        // dismissed.
        EXPECT_EQ(editors, std::vector<bool>{true});
        EXPECT_TRUE(scored.empty());  // not in the same click

        // The recorder in place of the editor saves nothing, so the major is filled in here before
        // the second try.
        sql("UPDATE StudentsClassrooms SET major_id = 3");
        if (view == "default")
            trigger(list, 0, 4);
        else
            qobject_cast<QPushButton*>(list.table->cellWidget(0, 4))->click();
        EXPECT_EQ(scored, std::vector<std::string>{"111"});
        scored.clear();
        // Removes the class so that the second view starts without one, as the first did.
        sql("DELETE FROM StudentsClassrooms");
    }
}

TEST_F(StudentsListTest, TheCompactViewHasSixColumnsAndTwoButtons) {
    add_many(20);
    // A view name other than default gives the compact layout, also when the name is unknown.
    for (const QString view : {"compact", "anything"}) {
        StudentsList list(nullptr, view);
        load_all(list);
        ASSERT_EQ(list.table->columnCount(), 6);
        EXPECT_EQ(list.table->horizontalHeaderItem(5)->text(), "🖨️ چاپ کارنامه");
        // Row 17 belongs to the second batch (rows 15 to 19), so this shows that later batches get
        // their buttons too.
        EXPECT_EQ(qobject_cast<QPushButton*>(list.table->cellWidget(17, 5))->text(), "🖨️ چاپ");
        EXPECT_EQ(menu_of(list, 0), nullptr);
    }
}

TEST_F(StudentsListTest, ActionsHandTheRowsStudentToTheirWindows) {
    // The father's number is empty on purpose: the request must still carry it as a recipient
    // instead of an empty list.
    const int id = add_student("علی", "احمدی", "111", "101", "1390/02/03", "");
    StudentsList list(nullptr);
    load_all(list);

    std::optional<StudentSmsRequest> sms;
    student_sms_opener() = [&](const StudentSmsRequest& r, QWidget*) { sms = r; };
    trigger(list, 0, 1);
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->preselected_recipients, (std::vector<std::optional<std::string>>{""}));  // even when empty
    EXPECT_EQ(sms->recipient_name, "علی احمدی");
    EXPECT_TRUE(sms->auto_generate_body);
    EXPECT_EQ(sms->student_code, "111");

    std::vector<int> attendance;
    student_attendance_opener() = [&](const Student& s, QWidget*) { attendance.push_back(*s.id); };
    trigger(list, 0, 8);
    EXPECT_EQ(attendance, std::vector<int>{id});
    EXPECT_EQ(list.table->rowCount(), 0);  // reloaded whenever it closes

    // The attendance action has emptied the table, so the rows must be built again before the next
    // menu can be used.
    load_all(list);
    bool paid = true;
    // Reads paid by reference, so changing the variable below changes the answer of the next
    // payment window.
    student_payment_opener() = [&](const Student&, QWidget*) { return paid; };
    trigger(list, 0, 6);
    EXPECT_EQ(get_toast_message_card()->label->text(), "✅ پرداخت جدید ثبت شد.");
    // Clears the message of the first payment, which would otherwise still be there when the
    // refused one is checked.
    get_toast_message_card()->label->clear();
    paid = false;
    trigger(list, 0, 6);
    EXPECT_TRUE(get_toast_message_card()->label->text().isEmpty());
    EXPECT_EQ(list.table->rowCount(), 1);  // neither reloads

    // Windows not in this version say so.
    AlertDialog::answers().shown.clear();
    trigger(list, 0, 3);
    trigger(list, 0, 5);
    EXPECT_EQ(AlertDialog::answers().shown.size(), 2);
}

TEST_F(StudentsListTest, RowActionsOpenTheProgramsWindows) {
    add_student("علی", "احمدی", "111", "101");
    // Has a grade and a major by default, so the score entry opens its own window and not the
    // class editor.
    add_derived_class("101");
    StudentsList list(nullptr, "default", true);
    load_all(list);
    QStringList opened_windows;
    // A modal dialog holds up the call that opened it. This timer keeps firing in the dialog's own
    // event loop, notes its class and rejects it, which lets trigger return.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened_windows << d->metaObject()->className();
            d->reject();
        }
    });
    poll.start(20);
    for (int entry : {1, 4, 8}) {
        // Loads again after each action, as some of them reload the list and leave no row for the
        // next.
        trigger(list, 0, entry);
        load_all(list);
    }
    list.delete_button->click();
    EXPECT_EQ(opened_windows, (QStringList{"tavirel::SendSmsDialog", "tavirel::SubmitScoreDialog",
                                           "tavirel::AttendanceByStudentDialog",
                                           "tavirel::DeleteStudentsByClassroomNameDialog"}));
}

TEST_F(StudentsListTest, EachChosenClassGetsItsOwnListPdf) {
    add_student("علی", "احمدی", "111", "101");
    add_student("رضا", "کریمی", "222", "102");
    const int a = add_derived_class("101");
    const int b = add_derived_class("102");
    StudentsList list(nullptr, "default", true);
    std::optional<StudentListConfigDialog::Options> asked;
    bool confirm = false;
    class_list_config_opener() = [&](const StudentListConfigDialog::Options& o,
                                     QWidget*) -> std::optional<StudentListConfig> {
        asked = o;
        // Without a configuration no file may be written; the second click returns one that names
        // both classes.
        if (!confirm) return std::nullopt;
        StudentListConfig c;
        c.title = "لیست";
        c.selected_classes = {{a, 10, 3, "101"}, {b, 10, 3, "102"}};
        return c;
    };
    list.make_student_list_pdf_button->click();
    ASSERT_TRUE(asked);
    // The limits the list offers to the configuration window, recorded on the first click.
    EXPECT_EQ(asked->current_font_size, 14);
    EXPECT_EQ(asked->current_max_rows, 32);
    EXPECT_EQ(asked->min_max_rows, 24);
    EXPECT_TRUE(QDir(download("")).entryList({"*.pdf"}).isEmpty());

    confirm = true;
    list.make_student_list_pdf_button->click();
    // One file for each of the two chosen classes, not a single file for both.
    EXPECT_EQ(QDir(download("")).entryList({"*.pdf"}).size(), 2);
}

TEST_F(StudentsListTest, GroupDeleteReloadsOnlyWhenAccepted) {
    add_student("علی", "احمدی", "111");
    StudentsList list(nullptr, "default", true);
    load_all(list);
    bool accepted = false;
    // Answers in place of the group deletion window. A refusal must keep the loaded row, and a yes
    // must reload, which empties the table.
    group_delete_opener() = [&](QWidget*) { return accepted; };
    list.delete_button->click();
    EXPECT_EQ(list.table->rowCount(), 1);
    accepted = true;
    list.delete_button->click();
    EXPECT_EQ(list.table->rowCount(), 0);
    list.group_assign_button->click();
    // The button for group assignment goes through the same opener as the class editor, so the
    // fixture's recorder catches it.
    EXPECT_EQ(editors, std::vector<bool>{true});
}

}  // namespace
}  // namespace tavirel
