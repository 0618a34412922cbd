#include "views/components/input/phone_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "support/latin_digits.h"
#include "views/components/input/box_keys.h"

namespace tavirel {
namespace {

constexpr QChar mark(0x200E);

bool marked(const QLineEdit* box) { return typed_text(box) != box->text(); }

// Where a box's cursor stands, and what it has selected, in typed letters.
qsizetype typed_cursor(const QLineEdit* box) {
    const QString before = box->text().left(box->cursorPosition());
    return before.size() - (marked(box) ? before.count(mark) : 0);
}
QString typed_selection(const QLineEdit* box) {
    QString selected = box->selectedText();
    return marked(box) ? selected.remove(mark) : selected;
}

// A deed done alike to the phone box and to a plain box, which is given
// the same keys over Latin digits: a plain box is what a phone box does.
// A plain box's redo leaves its cursor where its history last noted one,
// which the phone box need not copy.
struct Deed {
    template <typename Act>
    Deed(Act act, bool cursor_alike = true) : act(std::move(act)), cursor_alike(cursor_alike) {}
    void operator()(QLineEdit* box, bool plain) const { act(box, plain); }
    std::function<void(QLineEdit*, bool)> act;
    bool cursor_alike;
};

Deed type(const QString& text) {
    return [text](QLineEdit* box, bool plain) {
        testing::type(box, plain ? testing::latin_digits(text) : text);
    };
}
Deed key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [=](QLineEdit* box, bool) { testing::press(box, key, modifiers); };
}
Deed key(QKeySequence::StandardKey action) {
    const auto act = [=](QLineEdit* box, bool) { testing::press(box, action); };
    return {act, action != QKeySequence::Redo};
}
// Arrows back or on over so many letters, selecting with Shift.
Deed back(int letters, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [=](QLineEdit* box, bool) {
        for (int i = 0; i < letters; ++i) testing::arrow(box, true, modifiers);
    };
}
Deed on(int letters, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [=](QLineEdit* box, bool) {
        for (int i = 0; i < letters; ++i) testing::arrow(box, false, modifiers);
    };
}
Deed times(int n, const Deed& deed) {
    return [=](QLineEdit* box, bool plain) {
        for (int i = 0; i < n; ++i) deed(box, plain);
    };
}
Deed paste(const QString& text) {
    return [text](QLineEdit* box, bool plain) {
        testing::paste(box, plain ? testing::latin_digits(text) : text);
    };
}
Deed choose(const char* entry) {
    const auto act = [entry](QLineEdit* box, bool) { testing::choose(box, entry); };
    return {act, std::string_view(entry) != "&Redo"};
}
// What an input method hands over.
Deed commit(const QString& text) {
    return [text](QLineEdit* box, bool plain) {
        QInputMethodEvent composing(plain ? testing::latin_digits(text) : text, {});
        QApplication::sendEvent(box, &composing);
        QInputMethodEvent done;
        done.setCommitString(plain ? testing::latin_digits(text) : text);
        QApplication::sendEvent(box, &done);
    };
}

constexpr auto shift = Qt::ShiftModifier;
constexpr auto control = Qt::ControlModifier;

// Fields with Arabic-Indic, Persian and Latin digits, with the signs a
// phone number is written with, and a Persian word first and last.
const char* const fields[] = {
    "٠٩١٢ ١٢٣ ٤٥٦٧",  "+٩٨ (٢١) ٤٤٥٥-٦٦٧٧", "٠٩١٢/٣٤٥، ٠٩٣٥-٦",
    "منزل ٢٢٣٣ ٤٤",   "٢٢ (پدر)",           "۰۹۱۲ ۱۲۳ ۴۵۶۷",
    "0912 123 / ٤٥٦", "0912-123 (منزل)",    "١",
};

// A box in a right-to-left window, as the program's, beside a plain one.
class PhoneBoxTest : public ::testing::Test {
protected:
    struct Boxes {
        Boxes() {
            window.setLayoutDirection(Qt::RightToLeft);
            auto* layout = new QVBoxLayout(&window);
            for (QLineEdit* box : {phone, plain}) layout->addWidget(box);
            keep_left_to_right(phone);
            window.resize(400, 100);
            window.show();
        }
        QWidget window;
        QLineEdit* phone = new QLineEdit();
        QLineEdit* plain = new QLineEdit();
    };

    // Types the field into both boxes key by key and does the deeds, each
    // box with a clipboard of its own; after each deed the phone box holds
    // what the plain box holds, shows it with its marks only, and has its
    // cursor where the plain one has.
    static void same_as_plain(const QString& field, const std::vector<Deed>& deeds) {
        Boxes boxes;
        QString clipboards[2];
        const auto act = [&](const Deed& deed) {
            for (const bool plain : {false, true}) {
                QGuiApplication::clipboard()->setText(clipboards[plain]);
                deed(plain ? boxes.plain : boxes.phone, plain);
                clipboards[plain] = QGuiApplication::clipboard()->text();
            }
        };
        act(type(field));
        bool cursor_alike = true;
        for (std::size_t i = 0; i <= deeds.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "after deed " << i);
            if (i > 0) {
                act(deeds[i - 1]);
                cursor_alike = deeds[i - 1].cursor_alike;
            }
            const QLineEdit* phone = boxes.phone;
            ASSERT_EQ(testing::latin_digits(typed_text(phone)).toStdString(),
                      boxes.plain->text().toStdString());
            ASSERT_EQ(phone->text().toStdString(), shown_phone(typed_text(phone)).toStdString());
            if (cursor_alike) {
                ASSERT_EQ(typed_cursor(phone), boxes.plain->cursorPosition());
            }
            ASSERT_EQ(testing::latin_digits(typed_selection(phone)).toStdString(),
                      boxes.plain->selectedText().toStdString());
            ASSERT_EQ(testing::latin_digits(clipboards[0]).toStdString(), clipboards[1].toStdString());
            const int at = phone->cursorPosition();
            ASSERT_FALSE(marked(phone) && at < phone->text().size() && phone->text()[at] == mark)
                << "the cursor rests before a mark";
        }
    }
};

TEST_F(PhoneBoxTest, DeleteAndBackspaceAtEveryPlaceTakeTheLetterAPlainBoxTakes) {
    for (const char* typed : fields) {
        const QString field = QString::fromUtf8(typed);
        for (int at = 0; at <= field.size(); ++at) {
            SCOPED_TRACE(::testing::Message() << typed << ", place " << at);
            const std::vector<Deed> cases[] = {
                {key(Qt::Key_Home), on(at), key(Qt::Key_Backspace)},
                {key(Qt::Key_Home), on(at), key(Qt::Key_Delete)},
                {back(at), key(Qt::Key_Backspace), key(Qt::Key_Backspace)},
                {back(at), key(Qt::Key_Delete), key(Qt::Key_Delete)},
                {key(Qt::Key_Home), on(at), on(2, shift), key(Qt::Key_Delete)},
                {back(at), back(3, shift), key(Qt::Key_Backspace)},
                {back(at), back(1, shift), on(2, shift), type("٧")},
            };
            for (const auto& deeds : cases) same_as_plain(field, deeds);
        }
    }
}

TEST_F(PhoneBoxTest, SelectingPastingCuttingAndUndoingWorkAsInAPlainBox) {
    struct Case {
        const char* name;
        std::vector<Deed> deeds;
    };
    for (const char* typed : fields) {
        const QString field = QString::fromUtf8(typed);
        const int group = std::max<int>(1, static_cast<int>(field.indexOf(u' ')));
        const Case cases[] = {
            {"select all, paste the field", {key(QKeySequence::SelectAll), paste(field)}},
            {"select all, type a digit", {key(QKeySequence::SelectAll), type("١")}},
            {"select to the start, delete, type a number",
             {key(QKeySequence::SelectStartOfLine), key(Qt::Key_Delete), type("09121234567")}},
            {"select the first group and retype it",
             {key(Qt::Key_Home), on(group, shift), type(field.left(group))}},
            {"Home and Delete to the end", {key(Qt::Key_Home), times(field.size(), key(Qt::Key_Delete))}},
            {"paste inside", {key(Qt::Key_Home), on(2), paste("٥٥ ٦"), on(1), paste("7")}},
            {"cut and paste at the end",
             {key(Qt::Key_Home), on(1), on(4, shift), key(QKeySequence::Cut), key(Qt::Key_End),
              key(QKeySequence::Paste)}},
            {"copy all", {key(QKeySequence::SelectAll), key(QKeySequence::Copy), key(Qt::Key_End)}},
            {"copy backwards", {back(1), back(5, shift), key(QKeySequence::Copy), key(QKeySequence::Paste)}},
            {"undo the typing, redo it",
             {key(QKeySequence::Undo), key(QKeySequence::Redo), key(QKeySequence::Undo)}},
            {"type, undo", {back(2), type("٣٤٥"), key(QKeySequence::Undo)}},
            {"Backspace thrice, undo, redo",
             {key(Qt::Key_Backspace), key(Qt::Key_Backspace), key(Qt::Key_Backspace), key(QKeySequence::Undo),
              key(QKeySequence::Redo)}},
            {"Delete twice at the start, undo",
             {key(Qt::Key_Home), key(Qt::Key_Delete), key(Qt::Key_Delete), key(QKeySequence::Undo)}},
            {"edits apart undone one by one",
             {key(Qt::Key_Backspace), back(2), type("٧٨"), key(Qt::Key_Home), key(Qt::Key_Delete),
              key(QKeySequence::Undo), key(QKeySequence::Undo), key(QKeySequence::Undo),
              key(QKeySequence::Undo), key(QKeySequence::Redo), key(QKeySequence::Redo)}},
            {"paste, undo, type after the undo",
             {back(3), paste("٥٥"), key(QKeySequence::Undo), type("٦"), key(QKeySequence::Redo)}},
            {"select all, retype, undo", {key(QKeySequence::SelectAll), type("٩٩"), key(QKeySequence::Undo)}},
            {"the menu's undo and redo",
             {choose("&Undo"), choose("&Redo"), key(Qt::Key_Backspace), choose("&Undo")}},
            {"the menu's cut, paste and copy",
             {key(Qt::Key_Home), on(3, shift), choose("Cu&t"), key(Qt::Key_End), choose("&Paste"),
              key(QKeySequence::SelectAll), choose("&Copy"), choose("&Undo")}},
            {"words deleted",
             {key(Qt::Key_Backspace, control), key(Qt::Key_Home), key(Qt::Key_Delete, control)}},
            {"an input method's letter", {key(Qt::Key_Home), on(2), commit("٣"), key(QKeySequence::Undo)}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << typed << ": " << c.name);
            same_as_plain(field, c.deeds);
        }
    }
}

// The groups of a box's text (apart at blanks, signs and marks) in the
// order typed, each with the leftmost and rightmost place its cursor takes.
std::vector<std::pair<int, int>> group_spans(QLineEdit* box) {
    const QString shown = box->text();
    const auto apart = [](QChar c) { return c.isSpace() || QString("-/()،").contains(c) || c == mark; };
    std::vector<std::pair<int, int>> spans;
    for (qsizetype i = 0; i < shown.size();) {
        if (apart(shown[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < shown.size() && !apart(shown[end])) ++end;
        std::pair<int, int> span{INT_MAX, INT_MIN};
        for (qsizetype at = i; at <= end; ++at) {
            box->setCursorPosition(static_cast<int>(at));
            const int x = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
            span = {std::min(span.first, x), std::max(span.second, x)};
        }
        spans.push_back(span);
        i = end;
    }
    return spans;
}

bool has(const QString& text, std::initializer_list<QChar::Direction> classes) {
    return std::any_of(text.begin(), text.end(), [&](QChar c) {
        return std::find(classes.begin(), classes.end(), c.direction()) != classes.end();
    });
}

// A field with Arabic numbers reads left to right in the order typed: set
// as the window's text, Arabic numbers between blanks would run from the
// right («٠٩١٢ ١٢٣» read as «١٢٣ ٠٩١٢»), and after a Persian word join its
// run. Each arrow back moves the cursor where one can see it.
TEST_F(PhoneBoxTest, AFieldWithArabicNumbersReadsLeftToRightInTheOrderTyped) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        for (const char* typed : fields) {
            const QString field = QString::fromUtf8(typed);
            if (!has(field, {QChar::DirAN})) continue;
            SCOPED_TRACE(::testing::Message() << typed << (direction == Qt::RightToLeft ? ", RTL" : ""));
            Boxes boxes;
            boxes.window.setLayoutDirection(direction);
            QLineEdit* box = boxes.phone;
            testing::type(box, field);
            const auto spans = group_spans(box);
            for (std::size_t g = 1; g < spans.size(); ++g)
                EXPECT_GE(spans[g].first, spans[g - 1].second)
                    << "group " << g << " stands left of the one before";
            EXPECT_EQ(typed_text(box), field);

            if (has(field, {QChar::DirR, QChar::DirAL})) continue;
            const auto x = [box] { return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(); };
            box->end(false);
            for (qsizetype left = field.size(); left > 0; --left) {
                const int was = x();
                testing::arrow(box, true);
                EXPECT_LT(x(), was) << "at letter " << left;
                EXPECT_EQ(typed_cursor(box), left - 1);
            }
        }
    }
}

// Drops `text` at the end of the box, as a drag from another program does.
void drop(QLineEdit* box, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint end(box->text().isRightToLeft() ? 3 : box->width() - 3, box->height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QDropEvent event(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &event);
}

// Text pasted or dropped in may carry marks (from a box of another
// program): a phone field keeps none, whatever its digits; the marks shown
// are the box's own.
TEST_F(PhoneBoxTest, MarksBroughtInAreDroppedWhereTheBoxShowsItsOwn) {
    const QString m(mark);
    struct Case {
        QString field, brought, kept;
    };
    const Case cases[] = {
        {"٠٩١٢", m + "٣٤" + m, "٠٩١٢٣٤"},
        {"0912", m + "٣٤" + m, "0912٣٤"},
        {"0912" + m, "٣", "0912٣"},
        {"0912", m + "34", "091234"},
        {"منزل ", m + "٢٢" + m + " ٣", "منزل ٢٢ ٣"},
    };
    for (const Case& c : cases) {
        for (const bool dropped : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << c.field.toStdString() << (dropped ? ", dropped" : ", pasted"));
            Boxes boxes;
            QLineEdit* box = boxes.phone;
            testing::type(box, c.field);
            const QString field = QString(c.field).remove(mark);
            EXPECT_EQ(typed_text(box).toStdString(), field.toStdString());
            dropped ? drop(box, c.brought) : testing::paste(box, c.brought);
            EXPECT_EQ(typed_text(box).toStdString(), c.kept.toStdString());
            EXPECT_EQ(box->text(), shown_phone(c.kept));
            testing::type(box, "٥");
            testing::press(box, QKeySequence::Undo);
            EXPECT_EQ(typed_text(box).toStdString(), c.kept.toStdString());
            testing::press(box, QKeySequence::Undo);
            EXPECT_EQ(typed_text(box).toStdString(), field.toStdString());
        }
    }
}

// A box whose field has no Arabic-Indic digits (empty, Latin or Persian)
// shows no mark of its own, and keeps none that a paste, a drop, a key or
// an input method brings: it holds and shows the number without them, its
// cursor after it, and one undo takes back what a paste or drop brought.
TEST_F(PhoneBoxTest, AMarkBroughtIntoAFieldWithoutArabicNumbersIsDroppedToo) {
    const QString m(mark);
    struct Case {
        const char* name;
        QString field, brought, kept;
    };
    const Case cases[] = {
        {"empty, a Latin number after a mark", "", m + "0912 123 4567", "0912 123 4567"},
        {"empty, a Persian number between marks", "", m + "۰۹۱۲" + m + " ۱۲۳" + m, "۰۹۱۲ ۱۲۳"},
        {"empty, a mark alone", "", m, ""},
        {"Latin, more Latin digits", "0912", m + " 123" + m, "0912 123"},
        {"Latin, Persian digits", "0912 ", "۱۲" + m + "۳", "0912 ۱۲۳"},
        {"Persian, more Persian digits", "۰۹۱۲", m + "۱۲۳", "۰۹۱۲۱۲۳"},
        {"Persian after a word, Latin digits", "منزل ۲۲", " " + m + "33" + m, "منزل ۲۲ 33"},
    };
    using Bring = std::function<void(QLineEdit*, const QString&)>;
    const std::pair<const char*, Bring> ways[] = {
        {"pasted", [](QLineEdit* box, const QString& text) { testing::paste(box, text); }},
        {"dropped", [](QLineEdit* box, const QString& text) { drop(box, text); }},
        {"committed by an input method",
         [](QLineEdit* box, const QString& text) {
             QInputMethodEvent composing(text, {});
             QApplication::sendEvent(box, &composing);
             QInputMethodEvent done;
             done.setCommitString(text);
             QApplication::sendEvent(box, &done);
         }},
        {"typed", [](QLineEdit* box, const QString& text) { testing::type(box, text); }},
    };
    for (const Case& c : cases) {
        for (const auto& [way, bring] : ways) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << way);
            Boxes boxes;
            QLineEdit* box = boxes.phone;
            testing::type(box, c.field);
            box->end(false);
            bring(box, c.brought);
            EXPECT_EQ(typed_text(box).toStdString(), c.kept.toStdString());
            EXPECT_EQ(box->text().toStdString(), c.kept.toStdString());
            EXPECT_EQ(box->text().toStdString(), shown_phone(c.kept).toStdString());
            EXPECT_FALSE(box->text().contains(mark));
            EXPECT_EQ(box->cursorPosition(), c.kept.size());
            // Keys and an input method's letters join the typing before
            // them in one step, as in a plain box.
            const bool alone = std::string_view(way) == "pasted" || std::string_view(way) == "dropped";
            if (alone && c.kept != c.field) {
                testing::press(box, QKeySequence::Undo);
                EXPECT_EQ(typed_text(box).toStdString(), c.field.toStdString());
            }
        }
    }
}

// A text the program gives the box (a field read back) shows and holds no
// mark either.
TEST_F(PhoneBoxTest, AFieldGivenWithMarksIsShownAndKeptWithoutThem) {
    const QString m(mark);
    for (const QString& given : {m + "0912 123" + m, "۰۹۱۲" + m + " ۳۴", m + "٠٩١٢ ١٢٣"}) {
        SCOPED_TRACE(given.toStdString());
        Boxes boxes;
        QLineEdit* box = boxes.phone;
        box->setText(given);
        const QString typed = QString(given).remove(mark);
        EXPECT_EQ(typed_text(box).toStdString(), typed.toStdString());
        EXPECT_EQ(box->text().toStdString(), shown_phone(typed).toStdString());
        EXPECT_EQ(typed_phone(given).toStdString(), typed.toStdString());
        EXPECT_EQ(shown_phone(given).toStdString(), shown_phone(typed).toStdString());
    }
}

// A click before or after a mark shows the cursor in the same place; it
// stays after the letters before the click, also when it came from the
// right.
TEST_F(PhoneBoxTest, AClickLeavesTheCursorAfterTheLettersBeforeIt) {
    for (const char* typed : {"٠٩١٢ ١٢٣ ٤٥٦٧", "منزل ٢٢٣٣ ٤٤"}) {
        SCOPED_TRACE(typed);
        Boxes boxes;
        QLineEdit* box = boxes.phone;
        testing::type(box, QString::fromUtf8(typed));
        for (int x = 0; x < box->width(); x += 2) {
            box->end(false);
            const QPoint at(x, box->height() / 2);
            const QString before = box->text().left(box->cursorPositionAt(at));
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
            EXPECT_EQ(typed_cursor(box), before.size() - before.count(mark)) << "at x " << x;
        }
    }
}

}  // namespace
}  // namespace tavirel
