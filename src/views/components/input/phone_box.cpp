#include "views/components/input/phone_box.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace tavirel {

namespace {

constexpr char16_t mark = 0x200E;  // left-to-right mark

bool arabic_number(QChar c) { return c.direction() == QChar::DirAN; }

bool right_to_left(QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; }

bool has_arabic_number(const QString& text) { return std::any_of(text.begin(), text.end(), arabic_number); }

QString without_marks(QString text) { return text.remove(QChar(mark)); }

// The property of a kept box that holds its text as typed.
const char* const typed_property = "tavirel_typed_phone";

// The box's text as typed, and what keeps it shown so. A phone field holds
// no mark at all, whatever its digits (one typed, pasted, dropped or given
// by an input method is dropped), so that each mark shown is the box's and
// stands for nothing.
// Each change is read as a change of the text shown before it; since a
// mark the box sets again costs nothing, a key that met one is first led
// over it. The box's own history dies with each text it is given, so
// undo and redo run on the typed fields here.
class Keeper : public QObject {
public:
    explicit Keeper(QLineEdit* box) : QObject(box), box_(box) {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { changed(text); });
        connect(box, &QLineEdit::cursorPositionChanged, this, [this](int from, int to) { moved(from, to); });
        connect(box, &QLineEdit::selectionChanged, this, [this] { noted(); });
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection())
            connect(clipboard, &QClipboard::selectionChanged, this, [this] { own_selection(); });
        box->installEventFilter(this);
        set(box->text());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                alone_ = false;
                keyed_ = true;
                return key(static_cast<QKeyEvent*>(event));
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::DragMove:
                keyed_ = false;
                return false;
            case QEvent::ContextMenu:
                if (box_->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
                menu(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            case QEvent::Drop:
                alone_ = true;  // a drop is a step of its own, as a paste
                keyed_ = false;
                return false;
            default:
                return false;
        }
    }

private:
    // A field, and where its cursor and the other end of its selection
    // stand, counted in typed letters.
    struct State {
        QString typed;
        qsizetype cursor = 0, anchor = 0;
        bool selected() const { return cursor != anchor; }
    };
    // Steps of one kind that follow each other unmoved are undone at once.
    enum class Kind { other, typing, backspace, forward_delete };
    struct Step {
        State before, after;
        Kind kind;
    };

    bool own(qsizetype at) const { return marked_ && shown_[at] == QChar(mark); }
    qsizetype typed_before(qsizetype at) const {
        qsizetype n = 0;
        for (qsizetype i = 0; i < at; ++i) n += own(i) ? 0 : 1;
        return n;
    }
    // After so many typed letters, and after the marks that follow them.
    qsizetype shown_after(qsizetype typed) const {
        qsizetype at = 0;
        for (qsizetype n = 0; at < shown_.size() && (n < typed || own(at)); ++at) n += own(at) ? 0 : 1;
        return at;
    }
    State where() const {
        const int cursor = box_->cursorPosition();
        int anchor = cursor;
        if (box_->hasSelectedText())
            anchor = box_->selectionStart() == cursor ? box_->selectionEnd() : box_->selectionStart();
        return {typed_, typed_before(cursor), typed_before(anchor)};
    }
    QString typed_selection() const {
        const QString shown = box_->selectedText();
        return marked_ ? without_marks(shown) : shown;
    }

    // Shows a field, the cursor after its first so many letters.
    void show(const State& state, bool edited) {
        typed_ = state.typed;
        marked_ = has_arabic_number(typed_);
        shown_ = shown_phone(typed_);
        box_->setProperty(typed_property, typed_);
        busy_ = true;
        if (box_->text() != shown_) {
            box_->setText(shown_);
            if (edited) box_->setModified(true);
        }
        const auto cursor = static_cast<int>(shown_after(state.cursor));
        const auto anchor = static_cast<int>(shown_after(state.anchor));
        if (anchor == cursor)
            box_->setCursorPosition(cursor);
        else
            box_->setSelection(anchor, cursor - anchor);
        busy_ = false;
        last_ = where();
        last_start_ = std::min(cursor, anchor);
    }
    // A text the program gave: a new field, with no history.
    void set(const QString& text) {
        history_.clear();
        done_ = 0;
        const qsizetype cursor = box_->cursorPosition();
        const qsizetype marks = text.left(cursor).count(QChar(mark));
        show({typed_phone(text), cursor - marks, cursor - marks}, false);
    }
    void changed(const QString& text) {
        if (busy_) return;
        // An edit is in the box's history; a text set by the program
        // wiped it.
        if (!box_->isUndoAvailable()) {
            set(text);
            return;
        }
        const State before = last_;
        const bool alone = std::exchange(alone_, false);
        // What was taken out of the text shown, and what came in: not
        // before where the cursor or selection began, nor after where the
        // cursor ends, so that a letter taken beside its like is the one
        // the key took.
        const qsizetype cursor = box_->cursorPosition();
        const qsizetype most = std::min(text.size(), shown_.size());
        qsizetype head = 0;
        while (head < std::min({most, last_start_, cursor}) && text[head] == shown_[head]) ++head;
        qsizetype tail = 0;
        while (tail < std::min(most - head, text.size() - cursor) &&
               text[text.size() - 1 - tail] == shown_[shown_.size() - 1 - tail])
            ++tail;
        const qsizetype in_end = text.size() - tail;
        // Every letter is typed but a mark: one kept from the old text was
        // the box's, and one that came in goes, since a phone field holds
        // none; the box shows its own where the field needs them.
        const auto dropped = [&](qsizetype i) { return text[i] == QChar(mark); };
        QString typed;
        qsizetype typed_cursor = 0, put = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (dropped(i)) continue;
            typed += text[i];
            typed_cursor += i < cursor ? 1 : 0;
            put += i >= head && i < in_end ? 1 : 0;
        }
        const State after{typed, typed_cursor, typed_cursor};
        if (typed != typed_)
            record(before, after,
                   kind(before, typed_before(head), typed_before(shown_.size() - tail), put, alone));
        show(after, true);
    }
    // The kind of a change that took typed letters from..to and put in
    // `put` letters.
    static Kind kind(const State& before, qsizetype from, qsizetype to, qsizetype put, bool alone) {
        if (alone) return Kind::other;
        if (put > 0) return from == to || before.selected() ? Kind::typing : Kind::other;
        if (before.selected()) return Kind::other;
        if (to == before.cursor) return Kind::backspace;
        if (from == before.cursor) return Kind::forward_delete;
        return Kind::other;
    }
    void record(const State& before, const State& after, Kind kind) {
        history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(done_), history_.end());
        if (kind != Kind::other && !separate_ && !history_.empty() && history_.back().kind == kind)
            history_.back().after = after;
        else
            history_.push_back({before, after, kind});
        done_ = history_.size();
        separate_ = false;
    }
    void undo() {
        if (done_ == 0) return;
        show(history_[--done_].before, true);
        separate_ = true;
    }
    void redo() {
        if (done_ == history_.size()) return;
        show(history_[done_++].after, true);
        separate_ = true;
    }
    // The cursor goes on over a mark, where it shows in the same place; a
    // selection goes on too. A key's step back that only passed a mark
    // passes a letter too.
    void moved(int from, int to) {
        if (busy_ || box_->text() != shown_) return;
        if (to < shown_.size() && own(to)) {
            busy_ = true;
            const bool select = box_->hasSelectedText();
            if (keyed_ && to == from - 1 && to > 0)
                box_->cursorBackward(select, 1);
            else
                box_->cursorForward(select, 1);
            busy_ = false;
        }
        noted();
    }
    // A selection made, as a move, parts the steps before and after it.
    void noted() {
        if (busy_ || box_->text() != shown_) return;
        separate_ = true;
        last_ = where();
        last_start_ = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
    }

    bool key(QKeyEvent* event) {
        const bool writable = !box_->isReadOnly();
        const bool undoing = event->matches(QKeySequence::Undo);
        if (undoing || event->matches(QKeySequence::Redo)) {
            if (writable) undoing ? undo() : redo();
        } else if (event->matches(QKeySequence::Copy)) {
            copy();
        } else if (event->matches(QKeySequence::Cut)) {
            cut();
        } else if (event->matches(QKeySequence::Paste)) {
            const bool selection = QGuiApplication::platformName() == QLatin1String("xcb") &&
                                   event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                   event->key() == Qt::Key_Insert;
            paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
        } else {
            const bool back =
                event->key() == Qt::Key_Backspace && !(event->modifiers() & Qt::ControlModifier);
            if (!writable || box_->hasSelectedText() || !(back || event->matches(QKeySequence::Delete)))
                return false;
            return pass_marks(back);
        }
        event->accept();
        return true;
    }
    // Leads a Backspace or Delete over the marks beside the cursor to the
    // letter it takes; with no letter there, the key does nothing.
    bool pass_marks(bool back) {
        const qsizetype cursor = box_->cursorPosition();
        qsizetype to = cursor;
        if (back)
            while (to > 0 && own(to - 1)) --to;
        else
            while (to < shown_.size() && own(to)) ++to;
        if (to == cursor) return false;
        if (to == 0 || to == shown_.size()) return true;
        busy_ = true;
        box_->setCursorPosition(static_cast<int>(to));
        busy_ = false;
        return false;
    }
    void copy() {
        if (box_->hasSelectedText() && box_->echoMode() == QLineEdit::Normal)
            QGuiApplication::clipboard()->setText(typed_selection());
    }
    void cut() {
        if (box_->isReadOnly() || !box_->hasSelectedText() || box_->echoMode() != QLineEdit::Normal) return;
        copy();
        alone_ = true;
        box_->del();
        alone_ = false;
    }
    void paste(QClipboard::Mode mode) {
        if (box_->isReadOnly()) return;
        const QString text = QGuiApplication::clipboard()->text(mode);
        if (text.isEmpty() && !box_->hasSelectedText()) return;
        separate_ = true;
        alone_ = true;
        box_->insert(text);
        alone_ = false;
    }
    // The box's own menu, its undo, redo, cut, copy and paste done here.
    void menu(const QPoint& at) {
        QMenu* menu = box_->createStandardContextMenu();
        const auto is = [](const QAction* action, const char* name, const char* text) {
            return action->objectName() == QLatin1String(name) ||
                   action->text().section(u'\t', 0, 0) == QLineEdit::tr(text);
        };
        for (QAction* action : menu->actions()) {
            std::function<void()> done;
            if (is(action, "edit-undo", "&Undo")) {
                action->setEnabled(done_ > 0);
                done = [this] { undo(); };
            } else if (is(action, "edit-redo", "&Redo")) {
                action->setEnabled(done_ < history_.size());
                done = [this] { redo(); };
            } else if (is(action, "edit-cut", "Cu&t")) {
                done = [this] { cut(); };
            } else if (is(action, "edit-copy", "&Copy")) {
                done = [this] { copy(); };
            } else if (is(action, "edit-paste", "&Paste")) {
                done = [this] { paste(QClipboard::Clipboard); };
            } else {
                continue;
            }
            disconnect(action, &QAction::triggered, box_, nullptr);
            connect(action, &QAction::triggered, this, done);
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    }
    // A selection the box offers the window system (X11) is offered as
    // typed.
    void own_selection() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!marked_ || !clipboard->ownsSelection() || !box_->hasFocus() || !box_->hasSelectedText()) return;
        const QString shown = box_->selectedText();
        if (shown.contains(QChar(mark)) && clipboard->text(QClipboard::Selection) == shown)
            clipboard->setText(typed_selection(), QClipboard::Selection);
    }

    QLineEdit* box_;
    QString typed_, shown_;
    bool marked_ = false;       // the field has Arabic numbers, and so the marks
    State last_;                // where the cursor stood before a change
    qsizetype last_start_ = 0;  // and where its selection began, as shown
    std::vector<Step> history_;
    std::size_t done_ = 0;   // steps of the history done
    bool separate_ = false;  // the cursor moved: the next step stands apart
    bool alone_ = false;     // the next change is a paste, cut or drop
    bool keyed_ = false;     // the cursor goes by keys, not by the mouse
    bool busy_ = false;
};

}  // namespace

QString shown_phone(const QString& typed) {
    const QString field = without_marks(typed);
    if (!has_arabic_number(field)) return field;
    // A mark first, one after each Arabic number, and one before a number
    // that follows right-to-left letters, which would otherwise take the
    // number (and the blank before it) into their run.
    QString out{QChar(mark)};
    bool after_rtl = false;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        const bool starts = arabic_number(c) && (i == 0 || !arabic_number(field[i - 1]));
        if (starts && after_rtl) out += QChar(mark);
        out += c;
        after_rtl = after_rtl || right_to_left(c);
        if (arabic_number(c) && (i + 1 == field.size() || !arabic_number(field[i + 1]))) {
            out += QChar(mark);
            after_rtl = false;
        }
    }
    return out;
}

QString typed_phone(const QString& shown) { return without_marks(shown); }

void keep_left_to_right(QLineEdit* box) {
    if (!box->property(typed_property).isValid()) new Keeper(box);
}

QString typed_text(const QLineEdit* box) {
    const QVariant typed = box->property(typed_property);
    return typed.isValid() ? typed.toString() : box->text();
}

}  // namespace tavirel
