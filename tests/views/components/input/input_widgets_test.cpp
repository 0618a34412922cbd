/*
 * Drives the input widgets with events and reads the outcome from callbacks, signals and shown
 * text. Drops go to the text edit's viewport, wheel turns to the combo box and spin box
 * themselves, and clicks and keys to the line edit inside the spin box. Focus starts and ends an
 * edit in the spin box, so those tests first wait for their window to become active.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include "views/components/input/file_drop_text_edit.h"
#include "views/components/input/no_wheel_combo_box.h"
#include "views/components/input/tooltip_spin_box.h"

namespace tavirel {
namespace {

// Both events are handled before this returns, so the caller may keep the data on its stack. The
// drag enter goes first, as in a real drag.
void drop(QWidget* target, QMimeData* data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent ev(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &ev);
}

// A file that fails to open marks the test as failed but does not stop it; the caller then
// compares against an empty string.
QString read_utf8(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

TEST(FileDropTextEdit, HandsOverTheFirstFileOrAFileOfTheDraggedContent) {
    // Declared before the edit because the callback holds a reference to it.
    QStringList got;
    FileDropTextEdit edit([&got](const QString& p) { got << p; });
    EXPECT_TRUE(edit.acceptDrops());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/لیست دانش آموزان.xlsx"), QUrl::fromLocalFile("/tmp/b.xls")});
    // With URLs and text in the same data, the URLs win, and only the first of them is handed
    // over.
    files.setText("ignored");
    drop(edit.viewport(), &files);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0], "/tmp/لیست دانش آموزان.xlsx");

    QMimeData html;
    html.setHtml("<table><tr><td>علی</td></tr></table>");
    drop(edit.viewport(), &html);
    ASSERT_EQ(got.size(), 2);
    EXPECT_TRUE(got[1].endsWith(".html"));
    EXPECT_EQ(read_utf8(got[1]), "<table><tr><td>علی</td></tr></table>");
    EXPECT_TRUE(edit.toPlainText().isEmpty());

    QMimeData text;
    text.setText("سطر اول");
    drop(edit.viewport(), &text);
    ASSERT_EQ(got.size(), 3);
    EXPECT_TRUE(got[2].endsWith(".txt"));
    EXPECT_EQ(read_utf8(got[2]), "سطر اول");
    // The first path is only a name made up above; the later ones are files written for the
    // dropped content, which are left to the receiver to delete.
    for (const QString& p : got.mid(1)) QFile::remove(p);
}

TEST(FileDropTextEdit, WithoutCallbackShowsWhatWasDropped) {
    FileDropTextEdit edit;
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.xlsx")});
    drop(edit.viewport(), &files);
    // The path reads left to right inside the right-to-left text.
    EXPECT_EQ(edit.toPlainText(), "📄 فایل انتخاب شده:\n\u2066/tmp/a.xlsx\u2069");

    QMimeData html;
    html.setHtml("<b>پررنگ</b>");
    drop(edit.viewport(), &html);
    EXPECT_EQ(edit.toPlainText(), "پررنگ");

    QMimeData text;
    // Tags in plain text must stay visible as typed, unlike the HTML drop before, which is
    // rendered. Each drop replaces what the last one showed.
    text.setText("<b>نه</b>");
    drop(edit.viewport(), &text);
    EXPECT_EQ(edit.toPlainText(), "<b>نه</b>");
}

TEST(NoWheelWidgets, WheelIsLeftToTheParents) {
    NoWheelComboBox combo;
    combo.addItems({"شنبه", "یکشنبه", "دوشنبه"});
    // Both widgets start away from their limits, since at a limit a wheel step in that direction
    // would change nothing and prove nothing.
    combo.setCurrentIndex(1);
    TooltipSpinBox spin("نمره");
    spin.setRange(0, 20);
    spin.setValue(7);
    for (QWidget* w : {static_cast<QWidget*>(&combo), static_cast<QWidget*>(&spin)}) {
        w->show();
        w->setFocus();
        for (int dy : {-120, 120}) {
            QWheelEvent wheel(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, dy),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &wheel);
            // Ignored, so a real wheel turn goes on to the table or page around it.
            EXPECT_FALSE(wheel.isAccepted());
        }
    }
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(spin.value(), 7);
}

// A spin box whose lowest value, 0, shows as "-", above a line edit that serves to take the focus
// away. The layout makes both children of the window, which deletes them.
class TooltipSpinBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 100);
        auto* layout = new QVBoxLayout(&window);
        spin = new TooltipSpinBox("علی - مهر - نمره ۱");
        spin->setRange(0, 20);
        spin->setSpecialValueText("-");
        other = new QLineEdit;
        layout->addWidget(spin);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QLineEdit* edit() { return spin->findChild<QLineEdit*>(); }
    void click_in() {
        QTest::mouseClick(edit(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // Two turns let work queued by the click, and work queued by that in turn, finish before
        // the test looks at the field.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    QWidget window;
    TooltipSpinBox* spin = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(TooltipSpinBoxTest, SettingsAndTab) {
    // Click focus alone means the Tab key passes the box by.
    EXPECT_EQ(spin->focusPolicy(), Qt::ClickFocus);
    EXPECT_FALSE(spin->keyboardTracking());
    EXPECT_EQ(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
}

TEST_F(TooltipSpinBoxTest, ClickOnTheSpecialValueGivesAnEmptyField) {
    QSignalSpy focused(spin, &TooltipSpinBox::focused);
    QSignalSpy lost(spin, &TooltipSpinBox::lost_focus);
    QSignalSpy changed(spin, &QSpinBox::valueChanged);
    EXPECT_EQ(edit()->text(), "-");
    click_in();
    ASSERT_EQ(focused.count(), 1);
    EXPECT_EQ(focused[0][0].toString(), "علی - مهر - نمره ۱");
    EXPECT_TRUE(edit()->text().isEmpty());
    EXPECT_EQ(edit()->cursorPosition(), 0);

    // Leaving the field empty reads as 0. The value was 0 before, so the "-" returns and
    // valueChanged stays silent.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(spin->value(), 0);
    EXPECT_EQ(edit()->text(), "-");
    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(TooltipSpinBoxTest, ClearingAValueCommitsZeroOnce) {
    spin->setValue(15);
    // The spy starts after setValue(15), so it counts only the step from 15 to 0.
    QSignalSpy changed(spin, &QSpinBox::valueChanged);
    click_in();
    edit()->selectAll();
    QTest::keyClick(edit(), Qt::Key_Backspace);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(spin->value(), 0);
    EXPECT_EQ(changed.count(), 1);

    spin->setValue(12);
    click_in();
    edit()->selectAll();
    // Blanks typed over the selection count as an empty field, and Return commits it without the
    // focus moving.
    QTest::keyClicks(edit(), "  ");
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_EQ(spin->value(), 0);
}

TEST_F(TooltipSpinBoxTest, TypedValueIsTakenWhenEditingEnds) {
    QSignalSpy changed(spin, &QSpinBox::valueChanged);
    click_in();
    // The click has emptied the field, so the digits do not land beside the "-". With tracking on,
    // 1 and 18 would each be signalled; here 18 comes once, on leaving.
    QTest::keyClicks(edit(), "18");
    EXPECT_EQ(changed.count(), 0);  // no tracking while typing
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(spin->value(), 18);
    EXPECT_EQ(changed.count(), 1);
}

TEST(TooltipSpinBoxPlain, NoTooltipTextStillSignals) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* spin = new TooltipSpinBox();
    layout->addWidget(spin);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy focused(spin, &TooltipSpinBox::focused);
    // No events are processed between the click and the check, so the signal has to come during
    // the click itself.
    QTest::mouseClick(spin->findChild<QLineEdit*>(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_EQ(focused.count(), 1);
    EXPECT_EQ(focused[0][0].toString(), QString());
}

}  // namespace
}  // namespace tavirel
