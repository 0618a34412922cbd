#include "views/components/input/phone_box.h"

#include <QLineEdit>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace tavirel {

namespace {

constexpr char16_t mark = 0x200E;  // left-to-right mark

bool arabic_number(QChar c) { return c.direction() == QChar::DirAN; }

bool has_arabic_number(const QString& text) { return std::any_of(text.begin(), text.end(), arabic_number); }

// Which letters of a shown text are the box's own marks: the first, and
// one after each Arabic number. A text without Arabic numbers has none.
std::vector<bool> own_marks(const QString& shown) {
    std::vector<bool> own(shown.size(), false);
    if (!has_arabic_number(shown)) return own;
    if (!shown.isEmpty() && shown[0] == QChar(mark)) own[0] = true;
    for (qsizetype i = 1; i < shown.size(); ++i)
        if (shown[i] == QChar(mark) && arabic_number(shown[i - 1])) own[i] = true;
    return own;
}

// The property of a kept box that holds its text as typed.
const char* const typed_property = "tavirel_typed_phone";

// The box's text as typed, and what keeps it shown so.
class Keeper : public QObject {
public:
    explicit Keeper(QLineEdit* box) : QObject(box), box_(box), typed_(typed_phone(box->text())) {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { changed(text); });
        connect(box, &QLineEdit::cursorPositionChanged, this, [this](int from, int to) { moved(from, to); });
        changed(box->text());
    }

private:
    // The typed letters before a place of the shown text.
    static qsizetype typed_before(const std::vector<bool>& own, qsizetype at) {
        qsizetype n = 0;
        for (qsizetype i = 0; i < at; ++i) n += own[i] ? 0 : 1;
        return n;
    }
    void changed(const QString& text) {
        if (busy_) return;
        const std::vector<bool> own = own_marks(text);
        qsizetype cursor = typed_before(own, box_->cursorPosition());
        QString typed = typed_phone(text);
        // Only a mark is gone: the key that took it meant the letter
        // before it.
        if (typed == typed_ && text.size() < shown_.size() && cursor > 0) {
            typed.remove(cursor - 1, 1);
            --cursor;
        }
        typed_ = typed;
        box_->setProperty(typed_property, typed_);
        shown_ = shown_phone(typed_);
        busy_ = true;
        if (shown_ != text) box_->setText(shown_);
        // After the typed letters before it, and after their mark.
        const std::vector<bool> marks = own_marks(shown_);
        qsizetype at = 0;
        for (qsizetype n = 0; at < shown_.size() && (n < cursor || marks[at]); ++at) n += marks[at] ? 0 : 1;
        box_->setCursorPosition(static_cast<int>(at));
        busy_ = false;
    }
    void moved(int from, int to) {
        if (busy_ || to >= shown_.size() || !own_marks(shown_)[to]) return;
        busy_ = true;
        // On over it, the way the cursor went; a selection goes on too.
        const bool select = box_->hasSelectedText();
        if (to < from && to > 0)
            box_->cursorBackward(select, 1);
        else
            box_->cursorForward(select, 1);
        busy_ = false;
    }

    QLineEdit* box_;
    QString typed_, shown_;
    bool busy_ = false;
};

}  // namespace

QString shown_phone(const QString& typed) {
    if (!has_arabic_number(typed)) return typed;
    QString out{QChar(mark)};
    for (qsizetype i = 0; i < typed.size(); ++i) {
        out += typed[i];
        if (arabic_number(typed[i]) && (i + 1 == typed.size() || !arabic_number(typed[i + 1])))
            out += QChar(mark);
    }
    return out;
}

QString typed_phone(const QString& shown) {
    const std::vector<bool> own = own_marks(shown);
    QString out;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (!own[i]) out += shown[i];
    return out;
}

void keep_left_to_right(QLineEdit* box) {
    if (!box->property(typed_property).isValid()) new Keeper(box);
}

QString typed_text(const QLineEdit* box) {
    const QVariant typed = box->property(typed_property);
    return typed.isValid() ? typed.toString() : box->text();
}

}  // namespace tavirel
