// Every page, tab, button, menu entry and row action of the main window,
// pressed once over a school with records of every kind. Each part of a
// page has its forms filled first, as a user would: the first and then the
// second entry of each combo box picked, a valid value typed into each empty
// field, its save pressed; a dialog that opens gets the same before it is
// answered by its cancel or close. It passes when the window is still there
// at the end, no failure reached the application's last net, no window said
// that its part comes in a later version, and each part yielded every
// control that it showed. With writes refused it also asks that each refused
// write is told in Persian, never as a success, and that what was typed
// stays. What it did is printed as it goes, so that a failure names its
// path, and its reach per page at the end.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench_school.h"
#include "config/config.h"
#include "database/db.h"
#include "di/scheduler_providers.h"
#include "logic/scheduler/common/generation_run.h"
#include "logic/scheduler/v1/core/schedule_generator.h"
#include "services/api/network_worker.h"
#include "support/scoped_env.h"
#include "utils/platform.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"
#include "views/components/dialog/file_dialog.h"
#include "views/components/dialog/login_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/components/dialog/no_school_error_dialog.h"
#include "views/components/dialog/print_dialog.h"
#include "views/components/dialog/scheduler_config_dialog.h"
#include "views/components/header/header_bar.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/toast.h"
#include "views/main_window.h"
#include "views/schedule/components/teacher_demand_dialog.h"
#include "views/shell_fixture.h"
#include "views/tavirel_application.h"
#include "views/window_openers.h"

namespace tavirel {
namespace {

// A text as a reader compares it: without tags, white space or joiners, so
// that a space typed for a non-joiner reads the same.
QString bare(const QString& text) {
    const QString plain =
        Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    QString out;
    out.reserve(plain.size());
    for (const QChar c : plain)
        if (!c.isSpace() && c != QChar(0x200C) && c != QChar(0x200D) && c != QChar(0x200E) &&
            c != QChar(0x200F))
            out += c;
    return out;
}

const QString& later_version() {
    static const QString text = bare(QStringLiteral("نسخه\u200cهای بعدی"));
    return text;
}

bool is_persian(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return true;
    return false;
}

// What a window shows: its title, a message box's texts, and the labels,
// buttons, group titles, tabs and text panes inside it. `messages` takes
// what it says (labels, a box's texts, text panes) without the names of
// its parts (title, buttons, tabs).
QStringList texts_of(QWidget* window, QStringList* messages = nullptr) {
    QStringList says, names{window->windowTitle()};
    if (auto* box = qobject_cast<QMessageBox*>(window))
        says << box->text() << box->informativeText() << box->detailedText();
    const auto seen = [window](QWidget* w) { return w == window || w->isVisibleTo(window); };
    for (QLabel* l : window->findChildren<QLabel*>())
        if (seen(l)) says << l->text();
    for (QTextEdit* e : window->findChildren<QTextEdit*>())
        if (seen(e)) says << e->toPlainText();
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (seen(b)) names << b->text();
    for (QGroupBox* g : window->findChildren<QGroupBox*>())
        if (seen(g)) names << g->title();
    for (QTabWidget* t : window->findChildren<QTabWidget*>())
        if (seen(t))
            for (int i = 0; i < t->count(); ++i) names << t->tabText(i);
    says.removeAll(QString());
    names.removeAll(QString());
    if (messages) *messages = says;
    return says + names;
}

// The labels on screen now, in every window, with their texts.
QHash<QLabel*, QString> labels_on_screen() {
    QHash<QLabel*, QString> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->isVisible()) out.insert(l, l->text());
    return out;
}

// What the labels on screen say that they did not say in `before`: a
// toast, a message card, a status line.
QStringList said_since(const QHash<QLabel*, QString>& before) {
    QStringList out;
    const QHash<QLabel*, QString> now = labels_on_screen();
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!it.value().isEmpty() && (!before.contains(it.key()) || before.value(it.key()) != it.value()))
            out << it.value();
    return out;
}

// Every statement that a refusing trigger ends, counted from SQLite's own
// log, whichever thread or connection ran it.
const char* const kRefusal = "disk is full";
std::atomic<int> refused_writes{0};

// Told of each refusal on the window's thread, as it happens.
std::function<void()>& on_refusal() {
    static std::function<void()> hook;
    return hook;
}

void sqlite_log(void*, int, const char* message) {
    if (!message || !std::strstr(message, kRefusal)) return;
    ++refused_writes;
    if (qApp && QThread::currentThread() == qApp->thread() && on_refusal()) on_refusal()();
}

void listen_to_sqlite() {
    static const bool once = [] {
        if (sqlite3_config(SQLITE_CONFIG_LOG, sqlite_log, nullptr) != SQLITE_OK) {
            sqlite3_shutdown();
            sqlite3_config(SQLITE_CONFIG_LOG, sqlite_log, nullptr);
        }
        sqlite3_initialize();
        return true;
    }();
    (void)once;
}

// Makes every change of the current school file fail as a full disk would;
// everything stored stays readable.
void refuse_writes() {
    auto c = db::get_connection();
    std::vector<std::string> tables;
    for (const auto& row : c->query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                    "'sqlite_%'"))
        tables.push_back(row.text_at(0).value());
    for (const auto& table : tables)
        for (const char* change : {"INSERT", "UPDATE", "DELETE"})
            c->execute(std::string("CREATE TRIGGER refuse_") + change + "_" + table + " BEFORE " + change +
                       " ON " + table + " BEGIN SELECT RAISE(ABORT, '" + kRefusal + "'); END");
    c->commit();
}

// Work the windows have started and that comes due within a second: a
// single-shot timer (a list's first load, its next batch, a navigation
// after a card's press), a queued call (the home page's next row), a
// timetable run, a PDF being printed or a web call whose answer the page
// has not had (a list's failed load shows its retry button).
// Clocks, slide shows and toasts that repeat or wait longer do not count.
constexpr int kDueMs = 1000;

QString work_due() {
    // A timetable run belongs to the program; the page shows it until it ends.
    if (get_generation_run()->is_running()) return QStringLiteral("a timetable run");
    if (HtmlToPdf::runs_in_progress() > 0) return QStringLiteral("a PDF being printed");
    if (NetworkWorker::calls_in_progress() > 0) return QStringLiteral("a web call");
    auto* dispatcher = QAbstractEventDispatcher::instance();
    for (QObject* o : dispatcher->children())
        if (o->inherits("QSingleShotTimer"))
            for (const auto& t : dispatcher->registeredTimers(o))
                if (t.interval <= kDueMs) return QStringLiteral("a single shot of %1 ms").arg(t.interval);
    QList<QTimer*> timers = qApp->findChildren<QTimer*>();
    for (QWidget* w : QApplication::topLevelWidgets()) timers += w->findChildren<QTimer*>();
    for (QTimer* t : timers)
        if (t->isActive() && t->isSingleShot() && t->interval() <= kDueMs)
            return QStringLiteral("a timer of %1 ms in %2")
                .arg(t->interval())
                .arg(QString::fromLatin1(t->parent() ? t->parent()->metaObject()->className() : "?"));
    return {};
}

// Everything queued now, then whatever that queued, until nothing is left.
void drain() {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    for (int i = 0; i < 10000; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!dispatcher->processEvents(QEventLoop::AllEvents)) break;
    }
}

// Typed as keys, one character at a time, so that the field's own
// handlers (validators, masks, text-edited signals) see what a user types.
void type_into(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        const int key = c.unicode() < 0x80 ? int(QChar(c).toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// The text next to a control that says what it is for: its placeholder or
// tip, its form label, or the nearest label before it in its layout.
QLayout* layout_holding(QLayout* layout, QWidget* w, int* index) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            *index = i;
            return layout;
        }
        if (item->layout())
            if (QLayout* inner = layout_holding(item->layout(), w, index)) return inner;
    }
    return nullptr;
}

QString label_before(QLayout* layout, int index) {
    for (int i = index - 1; i >= 0; --i)
        if (auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget())) return label->text();
    return {};
}

QString label_of(QWidget* w) {
    QWidget* parent = w->parentWidget();
    if (!parent || !parent->layout()) return {};
    if (auto* form = qobject_cast<QFormLayout*>(parent->layout()))
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(w))) return label->text();
    for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->buddy() == w) return l->text();
    int index = -1;
    QLayout* layout = layout_holding(parent->layout(), w, &index);
    if (!layout) return {};
    if (auto* form = qobject_cast<QFormLayout*>(layout))
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(w))) return label->text();
    QString text = label_before(layout, index);
    if (text.isEmpty()) {
        // A field in a layout of its own: the label before that layout.
        int outer_index = -1;
        for (QLayout* outer = parent->layout(); outer && text.isEmpty();) {
            QLayout* found = nullptr;
            for (int i = 0; i < outer->count() && !found; ++i)
                if (outer->itemAt(i)->layout() == layout) {
                    found = outer;
                    outer_index = i;
                }
            if (found) {
                text = label_before(found, outer_index);
                break;
            }
            // Look one level deeper for the layout's holder.
            QLayout* next = nullptr;
            for (int i = 0; i < outer->count() && !next; ++i)
                if (QLayout* inner = outer->itemAt(i)->layout()) {
                    int dummy = -1;
                    if (layout_holding(inner, w, &dummy)) next = inner;
                }
            outer = next;
        }
    }
    return text;
}

QString context_of(QWidget* w) {
    QStringList parts;
    if (auto* e = qobject_cast<QLineEdit*>(w)) parts << e->placeholderText();
    if (auto* e = qobject_cast<QTextEdit*>(w)) parts << e->placeholderText();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) parts << e->placeholderText();
    parts << w->toolTip() << w->accessibleName() << label_of(w) << w->objectName();
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" | "));
}

bool is_search(const QString& context) {
    const QString b = bare(context);
    return b.contains(QStringLiteral("جستجو")) || b.contains(QStringLiteral("🔍")) ||
           b.contains(QStringLiteral("search"), Qt::CaseInsensitive);
}

// A valid national code: nine digits and their check digit.
QString national_code(int n) {
    const QString digits = QString::number(100000000 + n % 800000000);
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += digits[i].digitValue() * (10 - i);
    const int r = sum % 11;
    return digits + QString::number(r < 2 ? r : 11 - r);
}

// The example a placeholder gives ("مثلاً: 1403/05/05"), when it has one.
QString example_of(const QString& placeholder) {
    for (const QString& lead : {QStringLiteral("مثلاً"), QStringLiteral("مثلا"), QStringLiteral("مثال")}) {
        const int at = placeholder.indexOf(lead);
        if (at < 0) continue;
        QString rest = placeholder.mid(at + lead.size());
        rest.remove(QChar(0x200C));
        while (!rest.isEmpty() && (rest[0] == ':' || rest[0].isSpace())) rest.remove(0, 1);
        const int close = rest.indexOf(QRegularExpression(QStringLiteral("[)…]|\\.\\.\\.")));
        if (close >= 0) rest.truncate(close);
        rest = rest.trimmed();
        // A number written with separators or Persian digits goes in as
        // plain digits; a list of examples gives its first.
        QString plain;
        bool digits_only = !rest.isEmpty();
        for (const QChar c : rest) {
            if (c.isDigit())
                plain += QChar('0' + c.digitValue());
            else if (c != ',' && c != QChar(0x066C) && c != QChar(0x060C))
                digits_only = false;
        }
        if (digits_only) return plain;
        const int comma = rest.indexOf(QRegularExpression(QStringLiteral("[،,]")));
        return (comma >= 0 ? rest.left(comma) : rest).trimmed();
    }
    return {};
}

// What a person would type into a field of that purpose.
QString value_for(const QString& context, int n) {
    const QString b = bare(context).toLower();
    const auto has = [&b](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (b.contains(bare(QString::fromUtf8(w)).toLower())) return true;
        return false;
    };
    if (has({"کد ملی", "کدملی", "national"})) return national_code(n);
    if (has({"موبایل", "تلفن", "همراه", "mobile", "phone", "تماس"}))
        return QStringLiteral("0912") + QString::number(3000000 + n);
    if (has({"تاریخ", "تولد", "date"})) return QStringLiteral("1404/07/15");
    if (has({"نمره", "score"})) return QStringLiteral("18");
    if (has({"مبلغ", "قیمت", "هزینه", "ریال", "تومان", "amount", "price"})) return QStringLiteral("250000");
    if (has({"ایمیل", "email", "mail"})) return QStringLiteral("info@example.ir");
    if (has({"رمز", "password"})) return QStringLiteral("Tv123456");
    if (has({"کد", "code"})) return QString::number(12345600 + n);
    if (has({"تعداد", "ساعت", "زنگ", "ظرفیت", "count"})) return QStringLiteral("2");
    if (has({"سال", "year"})) return QStringLiteral("1404");
    if (has({"آدرس", "address"})) return QStringLiteral("تهران، خیابان آزادی");
    if (has({"نام خانوادگی", "family", "last"})) return QStringLiteral("رضایی");
    if (has({"عنوان", "title", "نام", "name"})) return QStringLiteral("مریم");
    return QStringLiteral("آزمون");
}

QString value_for_field(QLineEdit* e, const QString& context, int n) {
    QStringList tries;
    const QString example = example_of(e->placeholderText());
    if (!example.isEmpty()) tries << example;
    if (e->echoMode() == QLineEdit::Password) tries << QStringLiteral("Tv123456");
    tries << value_for(context, n) << QStringLiteral("18") << QStringLiteral("1404/07/15")
          << QStringLiteral("09123456789") << national_code(n);
    if (const auto* v = qobject_cast<const QIntValidator*>(e->validator()))
        tries.prepend(QString::number(std::clamp(18, v->bottom(), v->top())));
    const QValidator* v = e->validator();
    for (QString t : tries) {
        if (t.size() > e->maxLength()) t.truncate(e->maxLength());
        int pos = 0;
        if (!v || v->validate(t, pos) == QValidator::Acceptable) return t;
    }
    return tries.front();
}

// How surely a button stores what a form holds: 3 for a save, 2 for a
// confirmation, 1 for an addition, 0 for none.
int save_rank(const QString& caption) {
    const QString b = bare(caption);
    const auto has = [&b](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (b.contains(QString::fromUtf8(w))) return true;
        return false;
    };
    if (has({"ذخیره", "ثبت"})) return 3;
    if (has({"تایید", "تأیید", "اعمال"})) return 2;
    if (has({"افزودن", "اضافه", "ایجاد"})) return 1;
    return 0;
}

bool is_save(const QString& caption) { return save_rank(caption) > 0; }

// A label for what the user sees of a button.
QString caption(const QAbstractButton* b) {
    QString text = b->text().simplified();
    if (text.isEmpty()) text = b->toolTip().simplified();
    if (text.isEmpty()) text = b->objectName();
    if (text.isEmpty()) text = QString::fromLatin1(b->metaObject()->className());
    return text;
}

// A field the user can type into now, and that is empty.
bool empty_field(QWidget* w) {
    if (!w->isVisible() || !w->isEnabled()) return false;
    QWidget* parent = w->parentWidget();
    if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent)) return false;
    if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly() && e->text().isEmpty();
    if (auto* e = qobject_cast<QTextEdit*>(w)) return !e->isReadOnly() && e->toPlainText().isEmpty();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return !e->isReadOnly() && e->toPlainText().isEmpty();
    return false;
}

QString text_of_field(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<QTextEdit*>(w)) return e->toPlainText();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
    return {};
}

// What the crawl reached of one page.
struct Reach {
    int buttons = 0, entries = 0, dialogs = 0, typed = 0, picked = 0, saves = 0, refused = 0;
};

class CrawlTest : public testing::ShellTest {
protected:
    void SetUp() override {
        listen_to_sqlite();
        ShellTest::SetUp();
        seed_school();
        // Message boxes and the program's own alerts and questions open for
        // real, so that the crawl reads them as a user would.
        message_box::answers().clear();
        AlertDialog::answers().clear();
        ConfirmDialog::answers().clear();
        file_dialog::answers().clear();
        file_dialog::answers().set_default(QString());
        print_dialog::answers().clear();
        print_dialog::answers().set_default(PrintAnswer{false, QString()});
        SchedulerConfigDialog::answers().clear();
        SchedulerConfigDialog::answers().set_default(false);
        TeacherDemandDialog::answers().clear();
        TeacherDemandDialog::answers().set_default(TeacherDemandDialog::Choice::go_on);
        install_window_openers();
        TavirelApplication::caught().clear();
        closer_.setInterval(5);
        QObject::connect(&closer_, &QTimer::timeout, [this] { tick(); });
        on_refusal() = [this] {
            if (first_refusal_at_ < 0) first_refusal_at_ = told_.size();
        };
    }
    void TearDown() override {
        on_refusal() = nullptr;
        closer_.stop();
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        settle(50);
        ShellTest::TearDown();
    }

    // The benchmarks' school (three classes, their teachers) with its
    // timetable generated, and students with scores, absences, fees,
    // discipline steps and an exam schedule with supervisors.
    void seed_school() {
        bench::BenchSchool s = bench::build_bench_school(data_.root(), 3, {4, false});
        scheduler::v1::ScheduleGenerator generator(s.classroom_vm, s.schedule_vm, s.teacher_vm, s.day_vm,
                                                   s.subject_vm, s.school);
        generator.generate_all();
        auto c = db::get_connection();
        c->execute(
            "INSERT INTO StudentsClassrooms (grade_id, major_id, name) SELECT grade_id, major_id, name "
            "FROM Classrooms");
        int n = 0;
        for (const char* classroom : {"هفتم 1", "هشتم 1", "نهم 1"})
            for (const char* name : {"سارا", "علی"}) {
                ++n;
                c->execute(
                    "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
                    "mothers_mobile_number, birthday, classroom_name) VALUES (?, ?, ?, 'رضا', '09121234567', "
                    "'09127654321', '1391/02/03', ?)",
                    {std::string(name), "احمدی " + std::to_string(n), std::to_string(1000000000 + n),
                     std::string(classroom)});
            }
        c->execute(
            "INSERT INTO Scores (student_id, subject_id, month, score_index, score_value, recorded_at) "
            "SELECT s.id, sub.id, 'مهر', 1, 17, '2024-10-01 08:30:00' FROM Students s, "
            "(SELECT id FROM Subjects WHERE major_id = (SELECT major_id FROM Classrooms LIMIT 1) LIMIT 2) sub");
        c->execute(
            "INSERT INTO Attendances (student_id, month, day, is_absent, is_justified) "
            "SELECT id, 'مهر', 3, 1, id % 2 FROM Students");
        c->execute(
            "INSERT INTO PaymentItems (title, amount, due_date) VALUES ('شهریه', 5000000, '1404/07/01')");
        c->execute(
            "INSERT INTO StudentPayments (student_id, payment_item_id, paid_amount, paid_at) "
            "SELECT id, 1, 2000000, '1404/06/01' FROM Students WHERE id % 2 = 1");
        c->execute(
            "INSERT INTO DisciplineSteps (student_id, title, step, recorded_at) "
            "SELECT id, 'تذکر شفاهی', 1, '1404/05/01' FROM Students WHERE id <= 2");
        c->execute(
            "INSERT INTO ExamSchedules (title, description, major_id) "
            "SELECT 'امتحانات دی', '', major_id FROM Classrooms LIMIT 1");
        c->execute(
            "INSERT INTO ExamScheduleItems (schedule_id, row_index, day_index, date, subject) "
            "VALUES (1, 0, 0, '1404/10/01', 'ریاضی'), (1, 1, 0, '1404/10/03', 'علوم')");
        c->execute("INSERT INTO ExamSupervisors (schedule_item_id, teacher_id) VALUES (1, 1), (2, 2)");
        c->commit();
    }

    void log(const QString& line) { std::cout << line.toStdString() << std::endl; }

    // Lets what the windows started run until nothing more comes due; a
    // page that keeps starting work is left after a while, and said.
    void settle_down() {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            drain();
            const QString due = work_due();
            if (due.isEmpty()) return;
            if (clock.elapsed() > 60000) {
                log(QStringLiteral("    still busy after a minute: ") + due);
                faults_ << path_ + QStringLiteral(": still busy after a minute: ") + due;
                return;
            }
            QTest::qWait(2);
        }
    }

    // Runs `step` as an event, as a click would come, so that a failure of
    // its slot meets the application's net as in the program; then waits
    // for what it started.
    void deliver(const std::function<void()>& step) {
        QMetaObject::invokeMethod(qApp, step, Qt::QueuedConnection);
        settle_down();
    }

    // What a window, a notice or a page showed: read for a later-version
    // notice; what it said (`messages`) is kept as what the current press
    // told the user.
    void heard(const QString& where, const QStringList& texts, const QStringList& messages) {
        told_ << messages;
        for (const QString& text : texts)
            if (bare(text).contains(later_version()))
                faults_ << path_ + QStringLiteral(": ") + where + QStringLiteral(" says \"") + text + '"';
    }
    void heard_window(const QString& where, QWidget* window) {
        QStringList messages;
        const QStringList texts = texts_of(window, &messages);
        heard(where + QStringLiteral(" \"") + window->windowTitle() + '"', texts, messages);
    }

    // The modal dialogs and popup menus, from inside their own loops: each
    // read, a dialog with a form filled and saved (fill_dialog), then
    // closed. A dialog that refuses its close is ended after a few more
    // turns.
    void tick() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        Modal& m = modals_[modal];
        if (m.widget != modal) {
            // A dialog not met before (or a new one where an old one was).
            m = Modal{modal};
            ++dialogs_;
            ++reach().dialogs;
            log(QStringLiteral("    opened \"") + modal->windowTitle() + QStringLiteral("\" (") +
                QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(')'));
            heard_window(QStringLiteral("dialog"), modal);
        }
        if (m.filling) return;
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog && !qobject_cast<QMessageBox*>(dialog) && m.passes < 3 && has_form(dialog, false)) {
            // Filled and saved from the dialog's own loop, as a click comes.
            const int pass = m.passes++;
            m.filling = true;
            QPointer<QDialog> d = dialog;
            QMetaObject::invokeMethod(
                dialog,
                [this, d, pass] {
                    if (d) fill_dialog(d, pass);
                    if (d) modals_[d.data()].filling = false;
                },
                Qt::QueuedConnection);
            return;
        }
        if (m.refusals++ < 3) {
            if (dialog)
                dialog->reject();
            else
                modal->close();
        } else if (dialog) {
            dialog->done(QDialog::Rejected);
        } else {
            modal->hide();
        }
    }

    // Whether `root` holds a form: a field to type into or a combo box to
    // pick from, beside a button that saves.
    bool has_form(QWidget* root, bool direct) {
        bool fields = false;
        for (QWidget* w : root->findChildren<QWidget*>())
            if ((!direct || directly_in(w, root)) &&
                (empty_field(w) || (qobject_cast<QComboBox*>(w) && w->isVisible() && w->isEnabled() &&
                                    static_cast<QComboBox*>(w)->count() > 0))) {
                fields = true;
                break;
            }
        if (!fields) return false;
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && (!direct || directly_in(b, root)) && is_save(caption(b)))
                return true;
        return false;
    }

    // Picks entry `entry` of each combo box of `root` as a user does.
    void pick_entries(QWidget* root, bool direct, int entry, const QString& path) {
        std::map<QString, int> seen;
        QList<QPointer<QComboBox>> combos;
        for (QComboBox* c : root->findChildren<QComboBox*>())
            if (c->isVisible() && c->isEnabled() && (!direct || directly_in(c, root)) && c->count() > entry)
                combos << c;
        for (const QPointer<QComboBox>& c : combos) {
            if (!c || !c->isVisible() || !c->isEnabled() || c->count() <= entry) continue;
            QString what = label_of(c);
            if (what.isEmpty()) what = c->itemText(0);
            if (++seen[what.simplified()] > 2) continue;
            const QString route = path + QStringLiteral(" › ⌄ ") + what.simplified() + QStringLiteral(" ▸ ") +
                                  c->itemText(entry);
            log(route);
            ++reach().picked;
            const auto pick = [c, entry] {
                if (!c) return;
                c->setCurrentIndex(entry);
                emit c->activated(entry);
                emit c->textActivated(c->itemText(entry));
            };
            if (direct) {
                begin_press();
                deliver(pick);
                end_press(route);
            } else {
                pick();
            }
        }
    }

    // Types a valid value into each empty field of `root`.
    void fill_fields(QWidget* root, bool direct) {
        QList<QPointer<QWidget>> fields;
        for (QWidget* w : root->findChildren<QWidget*>())
            if ((!direct || directly_in(w, root)) && empty_field(w)) fields << w;
        for (const QPointer<QWidget>& w : fields) {
            if (!w || !empty_field(w)) continue;
            const QString context = context_of(w);
            if (is_search(context)) continue;
            ++typed_count_;
            const QString value =
                qobject_cast<QLineEdit*>(w.data())
                    ? value_for_field(static_cast<QLineEdit*>(w.data()), context, typed_count_)
                    : value_for(context, typed_count_);
            type_into(w, value);
            const QString now = text_of_field(w);
            log(QStringLiteral("    typed \"") + now + QStringLiteral("\" into \"") + context.simplified() +
                '"');
            ++reach().typed;
            typed_.push_back({w, now, context.simplified()});
        }
    }

    // One pass over a dialog's form from inside its loop: an entry of each
    // combo box, the empty fields typed, its save pressed.
    // One pass over a dialog's form from inside its loop. Passes 0 and 1
    // pick that entry of each combo box, type into the empty fields and
    // press its save (else its confirmation, else an addition); pass 2
    // presses each other button that stores or adds, the fields filled
    // again first.
    void fill_dialog(QDialog* dialog, int pass) {
        QPointer<QDialog> d = dialog;
        const QString path = path_ + QStringLiteral(" › \"") + dialog->windowTitle() + '"';
        typed_.clear();
        if (pass < 2) pick_entries(dialog, false, pass, path);
        if (!d) return;
        QPointer<QAbstractButton> save;
        std::vector<QPointer<QAbstractButton>> others;
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() &&
                save_rank(caption(b)) > (save ? save_rank(caption(save)) : 0))
                save = b;
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (b != save && b->isVisible() && b->isEnabled() && is_save(caption(b))) others.emplace_back(b);
        if (pass < 2) {
            if (save) press_in_dialog(d, save, path, pass);
            return;
        }
        for (const QPointer<QAbstractButton>& b : others) {
            if (!d || !d->isVisible()) return;
            if (b && b->isVisible() && b->isEnabled()) press_in_dialog(d, b, path, pass);
        }
    }

    void press_in_dialog(QPointer<QDialog> d, QPointer<QAbstractButton> save, const QString& path, int pass) {
        fill_fields(d, false);
        if (!d || !save) return;
        const QString route =
            path + QStringLiteral(" › ✍ ") + caption(save) + QStringLiteral(" (%1)").arg(pass + 1);
        log(route);
        ++reach().saves;
        const int refused_before = refused_writes;
        const qsizetype told_before = told_.size();
        const qsizetype outer_refusal_at = std::exchange(first_refusal_at_, -1);
        // A toast still up from before would hide a new one of the same text.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Toast*>(w)) w->hide();
        const QHash<QLabel*, QString> labels = labels_on_screen();
        QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
        // A message card shows in a later turn.
        drain();
        told_ << said_since(labels);
        const int refused = refused_writes - refused_before;
        refused_in_dialogs_ += refused;
        // Only what was said after the first refusal tells of it.
        const qsizetype told_from = std::max(told_before, first_refusal_at_);
        first_refusal_at_ = outer_refusal_at;
        // The subject form leaves a storage error to the error output and
        // stays open with its input, as it is meant to.
        if (d && d->inherits("tavirel::SubjectForm")) {
            if (refused > 0) {
                ++reach().refused;
                refused_met_ += refused;
            }
        } else {
            told_of_refusal(route, refused, told_from);
        }
        if (refused > 0 && d && d->isVisible()) kept_typing(route);
    }

    // After `refused` refused writes: something said in Persian since
    // told_[from], and none of it a success.
    void told_of_refusal(const QString& route, int refused, qsizetype from) {
        if (refused <= 0) return;
        ++reach().refused;
        refused_met_ += refused;
        QStringList said = told_.mid(from);
        said.removeAll(QString());
        log(QStringLiteral("    %1 refused writes, told \"").arg(refused) +
            said.join(QStringLiteral("\", \"")).simplified().left(300) + '"');
        bool persian = false;
        for (qsizetype i = from; i < told_.size(); ++i) {
            const QString& text = told_[i];
            const QString b = bare(text);
            persian = persian || is_persian(text);
            if (b.contains(QStringLiteral("✅")) || b.contains(QStringLiteral("باموفقیت")))
                faults_ << route + QStringLiteral(": a refused write told as a success: \"") + text + '"';
        }
        if (!persian)
            faults_ << route + (said.isEmpty() ? QStringLiteral(": a refused write and nothing said")
                                               : QStringLiteral(": a refused write told only as \"") +
                                                     said.join(QStringLiteral("\", \"")) + '"');
    }

    // After a refused write: every field the crawl typed into and still on
    // screen holds what was typed.
    void kept_typing(const QString& route) {
        for (const auto& t : typed_)
            if (t.field && t.field->isVisible() && text_of_field(t.field) != t.value)
                faults_ << route + QStringLiteral(": a refused write lost \"") + t.value +
                               QStringLiteral("\" typed into \"") + t.context + QStringLiteral("\" (now \"") +
                               text_of_field(t.field) + QStringLiteral("\")");
    }

    // Around each press: what the page showed before it, and after it the
    // windows it left open read and closed, what the net caught and what
    // the user was told.
    void begin_press() {
        told_.clear();
        first_refusal_at_ = -1;
        refused_before_ = refused_writes;
        refused_in_dialogs_ = 0;
        labels_before_ = labels_on_screen();
    }
    void end_press(const QString& route) {
        const QStringList page = said_since(labels_before_);
        heard(QStringLiteral("page"), page, page);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main_ && w->isVisible() && !qobject_cast<QMenu*>(w) && w->isWindow() &&
                !before_.contains(w)) {
                log(QStringLiteral("    closed window \"") + w->windowTitle() + QStringLiteral("\" (") +
                    QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(')'));
                heard_window(QStringLiteral("window"), w);
                w->close();
            }
        // What closing them started (a page built anew, a notice) is on
        // screen before the next press.
        settle_down();
        const QStringList late = said_since(labels_before_);
        heard(QStringLiteral("page"), late, late);
        for (const QString& line : TavirelApplication::caught())
            faults_ << route + QStringLiteral(": ") + line;
        TavirelApplication::caught().clear();
        for (QStringList* shown :
             {&AlertDialog::answers().shown, &message_box::answers().shown, &ConfirmDialog::answers().shown,
              &NoSchoolErrorDialog::answers().shown, &LoginDialog::answers().shown,
              &file_dialog::answers().shown, &print_dialog::answers().shown,
              &SchedulerConfigDialog::answers().shown, &TeacherDemandDialog::answers().shown}) {
            // Read for a later-version notice only: what opened for real
            // was read, in its turn, when it opened.
            heard(QStringLiteral("notice"), *shown, {});
            shown->clear();
        }
        // Writes refused inside a dialog's save were judged there.
        const int refused = refused_writes - refused_before_ - refused_in_dialogs_;
        told_of_refusal(route, refused, std::max<qsizetype>(first_refusal_at_, 0));
        if (refused > 0) kept_typing(route);
    }

    Reach& reach() { return reach_[page_]; }

    QWidget* open_page(const QString& id) {
        deliver([this, id] {
            if (main_) main_->sidebar->activate_button(main_->sidebar->button_map.at(id), nullptr, id);
        });
        return page_widget(id);
    }
    QWidget* page_widget(const QString& id) const {
        return main_ && main_->entry(id) ? main_->entry(id)->widget.data() : nullptr;
    }

    // A part of a page: the page itself, or a tab of it reached through the
    // tabs above it, each named by its place among the page's tab widgets.
    struct Area {
        QString page_id;
        std::vector<std::pair<int, int>> tabs;
        QString path;
    };

    // The area on screen, the page opened again and its tabs chosen when a
    // press has left it; null when it is no longer there.
    QWidget* show_area(const Area& a) {
        QWidget* page = page_widget(a.page_id);
        if (!page || main_->stack()->currentWidget() != page) {
            log(QStringLiteral("    back to ") + a.path);
            page = open_page(a.page_id);
            if (page && main_->stack()->currentWidget() != page) return nullptr;
        }
        QWidget* root = page;
        for (const auto& [ordinal, index] : a.tabs) {
            if (!page) return nullptr;
            const QList<QTabWidget*> all = page->findChildren<QTabWidget*>();
            if (ordinal >= all.size()) return nullptr;
            QPointer<QTabWidget> t = all[ordinal];
            if (index >= t->count()) return nullptr;
            if (t->currentIndex() != index)
                deliver([t, index] {
                    if (t) t->setCurrentIndex(index);
                });
            page = page_widget(a.page_id);
            if (!t || !page) return nullptr;
            root = t->widget(index);
        }
        return root;
    }

    // True when `w` lies in `root` itself, not in a tab widget inside it.
    static bool directly_in(const QWidget* w, const QWidget* root) {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (p == root) return true;
            if (qobject_cast<const QTabWidget*>(p)) return false;
        }
        return false;
    }

    // The buttons of the area, of the rows' buttons the first two of each
    // kind, each with its route; disabled ones are noted.
    std::vector<std::pair<QString, QPointer<QAbstractButton>>> buttons(QWidget* root, const QString& path) {
        std::map<QString, int> seen;
        std::vector<std::pair<QString, QPointer<QAbstractButton>>> out;
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || !directly_in(b, root)) continue;
            const QString r = route_of(seen, path + QStringLiteral(" › ") + caption(b), b->isEnabled());
            if (!r.isEmpty()) out.emplace_back(r, b);
        }
        return out;
    }

    // The route of the next control of a key, empty when two of that key
    // were seen already or it is disabled (noted then).
    QString route_of(std::map<QString, int>& seen, const QString& key, bool enabled) {
        const int n = ++seen[key];
        if (n > 2) return {};
        const QString r = key + (n > 1 ? QStringLiteral(" #2") : QString());
        if (!enabled) {
            if (!disabled_.contains(r)) disabled_ << r;
            return {};
        }
        return r;
    }

    // The menu entries of the area: the rows' menus and the buttons' own.
    std::vector<std::pair<QString, QPointer<QAction>>> menu_entries(QWidget* root, const QString& path) {
        std::map<QString, int> seen;
        std::vector<std::pair<QString, QPointer<QAction>>> out;
        const auto add = [&](QMenu* menu, const QString& owner) {
            for (QAction* a : menu->actions()) {
                if (a->isSeparator() || !a->isVisible() || a->menu()) continue;
                const QString r =
                    route_of(seen, path + QStringLiteral(" › ") + owner + QStringLiteral(" ▸ ") + a->text(),
                             a->isEnabled());
                if (!r.isEmpty()) out.emplace_back(r, a);
            }
        };
        for (QMenu* menu : root->findChildren<QMenu*>()) {
            auto* owner = qobject_cast<QAbstractButton*>(menu->parentWidget());
            if (owner && (!owner->isVisible() || !directly_in(owner, root))) continue;
            if (!owner && !directly_in(menu, root)) continue;
            add(menu, owner ? caption(owner) : QString());
        }
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
            QMenu* menu = nullptr;
            if (auto* push = qobject_cast<QPushButton*>(b)) menu = push->menu();
            if (auto* tool = qobject_cast<QToolButton*>(b)) menu = tool->menu();
            if (menu && b->isVisible() && directly_in(b, root) && menu->parentWidget() != b)
                add(menu, caption(b));
        }
        return out;
    }

    // Presses `b`, the area's empty fields filled first when it saves.
    void press(const Area& area, QPointer<QAbstractButton> b, const QString& route) {
        if (b && is_save(caption(b))) {
            if (QWidget* root = show_area(area)) fill_fields(root, true);
            if (!b) return;
        }
        log(route);
        begin_press();
        deliver([b] {
            if (b) QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        });
        end_press(route);
    }

    // The area's forms: the first entry of each combo box, then the
    // second, each time the empty fields typed and each save pressed.
    void fill_forms(const Area& area) {
        QWidget* root = show_area(area);
        if (!root || !has_form(root, true)) return;
        typed_.clear();
        for (int entry = 0; entry < 2; ++entry) {
            root = show_area(area);
            if (!root) return;
            pick_entries(root, true, entry, area.path);
            root = show_area(area);
            if (!root) return;
            std::map<QString, int> seen;
            std::vector<std::pair<QString, QPointer<QAbstractButton>>> saves;
            for (auto& [r, b] : buttons(root, area.path))
                if (is_save(caption(b)))
                    saves.emplace_back(area.path + QStringLiteral(" › ✍ ") + caption(b) +
                                           QStringLiteral(" (%1)").arg(entry + 1),
                                       b);
            for (auto& [r, b] : saves) {
                ++reach().saves;
                press(area, b, r);
                if (!show_area(area)) return;
            }
        }
    }

    void crawl_area(const Area& area) {
        path_ = area.path;
        fill_forms(area);
        QWidget* first = show_area(area);
        if (!first) return;
        // What the area shows once built: each must be pressed in the end.
        QStringList shown_buttons, shows;
        for (auto& [r, b] : buttons(first, area.path)) shown_buttons << r;
        shows = shown_buttons;
        for (auto& [r, a] : menu_entries(first, area.path)) shows << r;
        // A caption that counts ("➕ افزودن اتاق (2)") is the same control
        // under its next count.
        const auto shape = [](QString r) { return r.remove(QRegularExpression(QStringLiteral("\\d+"))); };
        const auto unpressed = [&](const QStringList& shows) {
            QSet<QString> pressed;
            for (const QString& r : std::as_const(done_)) pressed << shape(r);
            for (const QString& r : std::as_const(disabled_)) pressed << shape(r);
            QStringList missed;
            for (const QString& r : shows)
                if (!pressed.contains(shape(r))) missed << r;
            return missed;
        };
        for (int guard = 0; guard < 400; ++guard) {
            const QPointer<QWidget> root = show_area(area);
            if (!root) break;
            QPointer<QAbstractButton> next;
            QString route;
            const auto find_next = [&] {
                for (auto& [r, b] : buttons(root, area.path))
                    if (!done_.contains(r)) {
                        next = b;
                        route = r;
                        return;
                    }
            };
            find_next();
            // A control the area showed may be hidden while a request it
            // started is still out (a retry while the list loads again);
            // it comes back once the request ends.
            QElapsedTimer waited;
            waited.start();
            while (!next && root && !unpressed(shown_buttons).isEmpty() && waited.elapsed() < 15000) {
                QTest::qWait(20);
                if (root) find_next();
            }
            if (!next) break;
            done_ << route;
            ++buttons_;
            ++reach().buttons;
            path_ = route;
            press(area, next, route);
        }
        for (int guard = 0; guard < 400; ++guard) {
            QWidget* root = show_area(area);
            if (!root) break;
            QPointer<QAction> next;
            QString route;
            for (auto& [r, a] : menu_entries(root, area.path))
                if (!done_.contains(r)) {
                    next = a;
                    route = r;
                    break;
                }
            if (!next) break;
            done_ << route;
            ++actions_;
            ++reach().entries;
            path_ = route;
            log(route);
            begin_press();
            deliver([next] {
                if (next) next->trigger();
            });
            end_press(route);
        }
        path_ = area.path;
        if (const QStringList missed = unpressed(shows); !missed.isEmpty())
            faults_ << area.path +
                           QStringLiteral(" showed %1 controls, %2 of them never pressed:\n    ")
                               .arg(shows.size())
                               .arg(missed.size()) +
                           missed.join(QStringLiteral("\n    "));
        if (area.tabs.size() > 3) return;
        QWidget* root = show_area(area);
        if (!root) return;
        QWidget* page = page_widget(area.page_id);
        const QList<QTabWidget*> all = page->findChildren<QTabWidget*>();
        std::vector<std::pair<int, QStringList>> tab_widgets;
        for (int ordinal = 0; ordinal < all.size(); ++ordinal) {
            QTabWidget* t = all[ordinal];
            if (!t->isVisible() || !(t == root || directly_in(t, root))) continue;
            QStringList texts;
            for (int i = 0; i < t->count(); ++i)
                texts << (t->isTabEnabled(i) ? t->tabText(i).simplified() : QString());
            tab_widgets.emplace_back(ordinal, texts);
        }
        for (const auto& [ordinal, texts] : tab_widgets)
            for (int i = 0; i < texts.size(); ++i) {
                if (texts[i].isEmpty()) continue;
                Area tab{area.page_id, area.tabs, area.path + QStringLiteral(" › [") + texts[i] + ']'};
                tab.tabs.emplace_back(ordinal, i);
                ++tabs_;
                log(tab.path);
                path_ = tab.path;
                begin_press();
                if (!show_area(tab)) continue;
                end_press(tab.path);
                crawl_area(tab);
            }
    }

    void crawl(bool annex = false) {
        MainWindow window;
        main_ = &window;
        window.resize(1400, 900);
        window.show();
        settle_down();
        before_.clear();
        for (QWidget* w : QApplication::topLevelWidgets()) before_ << w;
        closer_.start();
        if (annex) {
            log(QStringLiteral("school switcher › مدرسه ضمیمه"));
            begin_press();
            deliver([this] { main_->sidebar->school_switcher->setCurrentIndex(1); });
            end_press(QStringLiteral("school switcher"));
        }
        // CRAWL_ONLY=<page id> keeps a run to one page, for a closer look.
        const QString only = qEnvironmentVariable("CRAWL_ONLY");
        QElapsedTimer clock;
        clock.start();
        for (const PageEntry& p : MainWindow::page_table()) {
            if (!only.isEmpty() && p.id != only) continue;
            ++pages_;
            page_ = p.id;
            path_ = p.id;
            log(QStringLiteral("page ") + p.id);
            begin_press();
            QWidget* page = open_page(p.id);
            end_press(p.id);
            if (!page || main_->stack()->currentWidget() != page) {
                // Without a school the gate sends the user to define it.
                log(QStringLiteral("    not opened"));
                if (!annex || MainWindow::exempt_pages().contains(p.id))
                    faults_ << QStringLiteral("page ") + p.id + QStringLiteral(" did not open");
                continue;
            }
            crawl_area(Area{p.id, {}, p.id});
        }
        // The header's buttons, on the home page.
        page_ = QStringLiteral("header");
        path_ = page_;
        open_page(QStringLiteral("home"));
        // Its way out, pressed, would end the program.
        QSet<QString> header_done{QStringLiteral("header › خروج")};
        for (int guard = 0; main_ && guard < 50; ++guard) {
            QPointer<QAbstractButton> b;
            QString route;
            for (QAbstractButton* candidate : main_->header->findChildren<QAbstractButton*>()) {
                const QString r = QStringLiteral("header › ") + caption(candidate);
                if (candidate->isVisible() && candidate->isEnabled() && !header_done.contains(r)) {
                    b = candidate;
                    route = r;
                    break;
                }
            }
            if (!b) break;
            header_done << route;
            ++buttons_;
            ++reach().buttons;
            path_ = route;
            log(route);
            begin_press();
            deliver([b] {
                if (b) QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            });
            end_press(route);
        }
        ASSERT_TRUE(main_) << "the main window is gone";
        EXPECT_TRUE(window.isVisible());
        path_ = QStringLiteral("end");
        begin_press();
        settle_down();
        end_press(path_);
        closer_.stop();
        std::cout << "crawl reach, per page: buttons, menu entries, dialogs, fields typed, entries picked, "
                     "saves, presses that met a refused write"
                  << std::endl;
        for (const auto& [id, r] : reach_)
            std::cout << "    " << id.toStdString() << ": " << r.buttons << ", " << r.entries << ", "
                      << r.dialogs << ", " << r.typed << ", " << r.picked << ", " << r.saves << ", "
                      << r.refused << std::endl;
        std::cout << "crawl: " << pages_ << " pages, " << tabs_ << " tabs, " << buttons_ << " buttons, "
                  << actions_ << " menu entries, " << dialogs_ << " dialogs, " << typed_count_
                  << " fields typed, " << refused_met_ << " refused writes, " << clock.elapsed() / 1000
                  << " s" << std::endl;
        std::cout << "crawl: " << disabled_.size() << " disabled, not pressed:" << std::endl;
        for (const QString& r : disabled_) std::cout << "    " << r.toStdString() << std::endl;
        main_ = nullptr;
    }

    // The controls each page shows when it opens, counted without pressing
    // anything.
    std::map<QString, int> survey() {
        std::map<QString, int> out;
        MainWindow window;
        main_ = &window;
        window.resize(1400, 900);
        window.show();
        settle_down();
        closer_.start();
        for (const PageEntry& p : MainWindow::page_table()) {
            QWidget* page = open_page(p.id);
            int n = 0;
            if (page && main_->stack()->currentWidget() == page)
                for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
                    if (b->isVisible()) ++n;
            out[p.id] = n;
        }
        closer_.stop();
        window.close();
        main_ = nullptr;
        settle_down();
        return out;
    }

    struct Typed {
        QPointer<QWidget> field;
        QString value;
        QString context;
    };

    QPointer<MainWindow> main_;
    QTimer closer_;
    // The state of each modal dialog met, by address.
    struct Modal {
        QPointer<QWidget> widget;
        int passes = 0;
        bool filling = false;
        int refusals = 0;
    };
    QHash<QWidget*, Modal> modals_;
    QSet<QWidget*> before_;
    QSet<QString> done_;
    QStringList disabled_;
    QStringList faults_;
    QStringList told_;
    QHash<QLabel*, QString> labels_before_;
    int refused_before_ = 0;
    // Where told_ stood at the current press's first refusal, or -1.
    qsizetype first_refusal_at_ = -1;
    int refused_in_dialogs_ = 0;
    std::vector<Typed> typed_;
    QString page_, path_;
    std::map<QString, Reach> reach_;
    int pages_ = 0, tabs_ = 0, buttons_ = 0, actions_ = 0, dialogs_ = 0, typed_count_ = 0, refused_met_ = 0;
    platform::UrlOpenRecorder opened_;
    QTemporaryDir downloads_;
    testing::ScopedEnv downloads_env_{"TAVIREL_DOWNLOADS_DIR",
                                      downloads_.filePath("Downloads").toStdString()};
};

TEST_F(CrawlTest, EveryButtonOfEveryPage) {
    crawl();
    EXPECT_TRUE(faults_.isEmpty()) << faults_.join('\n').toStdString();
}

TEST_F(CrawlTest, EveryButtonOfTheAnnexSchoolBeforeItIsDefined) {
    // As at a first start: a school file with its reference rows only, each
    // page but three sending the user to define the school.
    crawl(true);
    EXPECT_TRUE(faults_.isEmpty()) << faults_.join('\n').toStdString();
}

TEST_F(CrawlTest, EveryButtonOfEveryPageWhenTheSchoolFileRefusesWrites) {
    // As a full disk or a file made read-only would.
    refuse_writes();
    db::close_connections_of_every_thread();
    crawl();
    EXPECT_GT(refused_met_, 0);
    EXPECT_TRUE(faults_.isEmpty()) << faults_.join('\n').toStdString();
}

TEST_F(CrawlTest, EveryButtonOfTheAnnexSchoolWhenItsFileRefusesWrites) {
    // The annex holds the same school and records; only its file refuses.
    db::close_connections_of_every_thread();
    QFile::remove(QString::fromStdString(config::db_path_aux()));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(config::db_path_main()),
                            QString::fromStdString(config::db_path_aux())));
    db::switch_db(true);
    refuse_writes();
    db::switch_db(false);
    db::close_connections_of_every_thread();
    crawl(true);
    EXPECT_GT(refused_met_, 0);
    EXPECT_TRUE(faults_.isEmpty()) << faults_.join('\n').toStdString();
}

TEST_F(CrawlTest, EveryButtonOfEveryPageWhenSettingsAndCachesCannotBeWritten) {
    const std::map<QString, int> writable = survey();
    // A folder where each file of settings and caches would go, a file
    // where each of their folders would: every write of them fails, as on
    // a full or damaged disk, even for a user who may write anywhere.
    const QDir data(QString::fromStdString(config::app_data_dir()));
    QDir(data.filePath(QStringLiteral("settings.ini"))).removeRecursively();
    QFile::remove(data.filePath(QStringLiteral("settings.ini")));
    QDir().mkpath(data.filePath(QStringLiteral("settings.ini")));
    for (const char* folder : {".cache", "file_cache", "student_images"}) {
        QDir(data.filePath(QString::fromLatin1(folder))).removeRecursively();
        QFile f(data.filePath(QString::fromLatin1(folder)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Each page still offers all that it offered.
    for (const auto& [id, n] : survey())
        EXPECT_GE(n, writable.at(id)) << id.toStdString() << " shows fewer controls";
    crawl();
    EXPECT_TRUE(faults_.isEmpty()) << faults_.join('\n').toStdString();
}

}  // namespace
}  // namespace tavirel
