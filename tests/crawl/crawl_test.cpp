// Every page, tab, button, menu entry and row action of the main window,
// pressed once over a school with records of every kind, each dialog that
// opens answered by its cancel or close. It passes when the window is still
// there at the end, no failure reached the application's last net and no
// window said that its part comes in a later version. What it pressed is
// printed as it goes, so that a failure names its path.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bench_school.h"
#include "database/db.h"
#include "logic/scheduler/v1/core/schedule_generator.h"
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
#include "views/main_window.h"
#include "views/schedule/components/teacher_demand_dialog.h"
#include "views/shell_fixture.h"
#include "views/tavirel_application.h"
#include "views/window_openers.h"

namespace tavirel {
namespace {

const QString later_version = QStringLiteral("نسخه\u200cهای بعدی");

// Closes whatever modal dialog or popup menu is open, from inside its own
// loop. A dialog that refuses its close is ended after a few more turns.
class ModalCloser : public QObject {
public:
    explicit ModalCloser(std::function<void(const QString&)> log) : log_(std::move(log)) {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start();
    }
    int closed = 0;

private:
    void tick() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            refusals_ = 0;
            return;
        }
        if (modal != last_) {
            last_ = modal;
            refusals_ = 0;
            ++closed;
            log_(QStringLiteral("    closed \"") + modal->windowTitle() + QStringLiteral("\" (") +
                 QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(')'));
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (refusals_++ < 3) {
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
    std::function<void(const QString&)> log_;
    QTimer timer_;
    QPointer<QWidget> last_;
    int refusals_ = 0;
};

// A label for what the user sees of a button.
QString caption(const QAbstractButton* b) {
    QString text = b->text().simplified();
    if (text.isEmpty()) text = b->toolTip().simplified();
    if (text.isEmpty()) text = b->objectName();
    if (text.isEmpty()) text = QString::fromLatin1(b->metaObject()->className());
    return text;
}

class CrawlTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        seed_school();
        message_box::answers().set_default(QMessageBox::Cancel);
        AlertDialog::answers().clear();
        AlertDialog::answers().set_default(true);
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
    }
    void TearDown() override {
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

    void log(const QString& line) {
        std::cout << line.toStdString() << std::endl;
        pressed_ << line;
    }
    // Runs `step` as an event, as a click would come, so that a failure of
    // its slot meets the application's net as in the program.
    void deliver(const std::function<void()>& step) {
        QMetaObject::invokeMethod(qApp, step, Qt::QueuedConnection);
        QApplication::processEvents();
        QApplication::processEvents();
        QTest::qWait(10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // After each press: windows it left open are closed, and what the net
    // caught or a later-version notice is kept with its path.
    void check(const QString& path) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main_ && w->isVisible() && !qobject_cast<QMenu*>(w) && w->isWindow() &&
                !before_.contains(w)) {
                log(QStringLiteral("    closed window \"") + w->windowTitle() + QStringLiteral("\" (") +
                    QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(')'));
                w->close();
            }
        for (const QString& line : TavirelApplication::caught())
            faults_ << path + QStringLiteral(": ") + line;
        TavirelApplication::caught().clear();
        for (QStringList* shown : {&AlertDialog::answers().shown, &message_box::answers().shown,
                                   &ConfirmDialog::answers().shown}) {
            for (const QString& text : *shown)
                if (text.contains(later_version))
                    faults_ << path + QStringLiteral(": notice \"") + text + '"';
            shown->clear();
        }
        if (main_)
            for (QLabel* label : main_->findChildren<QLabel*>())
                if (label->isVisible() && label->text().contains(later_version))
                    faults_ << path + QStringLiteral(": page says \"") + label->text() + '"';
    }

    QWidget* open_page(const QString& id) {
        deliver([this, id] {
            if (main_) main_->sidebar->activate_button(main_->sidebar->button_map.at(id), nullptr, id);
        });
        settle(150);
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
            if (t->currentIndex() != index) {
                deliver([t, index] {
                    if (t) t->setCurrentIndex(index);
                });
                settle(100);
            }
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

    // The next button of the area not pressed yet, of the rows' buttons
    // the first two of each kind.
    QAbstractButton* next_button(QWidget* root, const QString& path, QString* route) {
        std::map<QString, int> seen;
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || !directly_in(b, root)) continue;
            const QString r = route_to_press(seen, path + QStringLiteral(" › ") + caption(b), b->isEnabled());
            if (r.isEmpty()) continue;
            *route = r;
            return b;
        }
        return nullptr;
    }

    // The route of the next control of a key, empty when two of that key
    // were seen already, it was pressed, or it is disabled (noted then).
    QString route_to_press(std::map<QString, int>& seen, const QString& key, bool enabled) {
        const int n = ++seen[key];
        if (n > 2) return {};
        const QString r = key + (n > 1 ? QStringLiteral(" #2") : QString());
        if (done_.contains(r)) return {};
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
                const QString r = route_to_press(
                    seen, path + QStringLiteral(" › ") + owner + QStringLiteral(" ▸ ") + a->text(),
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

    void crawl_area(const Area& area) {
        for (int guard = 0; guard < 400; ++guard) {
            QWidget* root = show_area(area);
            if (!root) return;
            QString route;
            QPointer<QAbstractButton> b = next_button(root, area.path, &route);
            if (!b) {
                // Rows come in later turns of the event loop: one more look.
                settle(300);
                root = show_area(area);
                if (root) b = next_button(root, area.path, &route);
            }
            if (!b) break;
            done_ << route;
            ++buttons_;
            log(route);
            deliver([b] {
                if (b) QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            });
            check(route);
        }
        for (int guard = 0; guard < 400; ++guard) {
            QWidget* root = show_area(area);
            if (!root) return;
            auto entries = menu_entries(root, area.path);
            if (entries.empty()) {
                settle(300);
                root = show_area(area);
                if (root) entries = menu_entries(root, area.path);
            }
            if (entries.empty()) break;
            auto& [r, a] = entries.front();
            done_ << r;
            ++actions_;
            log(r);
            deliver([a = a] {
                if (a) a->trigger();
            });
            check(r);
        }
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
                if (!show_area(tab)) continue;
                check(tab.path);
                crawl_area(tab);
            }
    }

    void crawl(bool annex = false) {
        MainWindow window;
        main_ = &window;
        window.resize(1400, 900);
        window.show();
        settle(100);
        if (annex) {
            log(QStringLiteral("school switcher › مدرسه ضمیمه"));
            deliver([this] { main_->sidebar->school_switcher->setCurrentIndex(1); });
            settle(150);
        }
        before_.clear();
        for (QWidget* w : QApplication::topLevelWidgets()) before_ << w;
        ModalCloser closer([this](const QString& line) { log(line); });
        // CRAWL_ONLY=<page id> keeps a run to one page, for a closer look.
        const QString only = qEnvironmentVariable("CRAWL_ONLY");
        for (const PageEntry& p : MainWindow::page_table()) {
            if (!only.isEmpty() && p.id != only) continue;
            ++pages_;
            log(QStringLiteral("page ") + p.id);
            QWidget* page = open_page(p.id);
            if (!page || main_->stack()->currentWidget() != page) {
                // Without a school the gate sends the user to define it.
                log(QStringLiteral("    not opened"));
                if (!annex || MainWindow::exempt_pages().contains(p.id))
                    faults_ << QStringLiteral("page ") + p.id + QStringLiteral(" did not open");
                continue;
            }
            check(p.id);
            crawl_area(Area{p.id, {}, p.id});
        }
        // The header's buttons, on the home page.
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
            log(route);
            deliver([b] {
                if (b) QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            });
            check(route);
        }
        ASSERT_TRUE(main_) << "the main window is gone";
        EXPECT_TRUE(window.isVisible());
        settle(100);
        check(QStringLiteral("end"));
        std::cout << "crawl: " << pages_ << " pages, " << tabs_ << " tabs, " << buttons_ << " buttons, "
                  << actions_ << " menu entries, " << closer.closed << " dialogs closed" << std::endl;
        std::cout << "crawl: " << disabled_.size() << " disabled, not pressed:" << std::endl;
        for (const QString& r : disabled_) std::cout << "    " << r.toStdString() << std::endl;
        main_ = nullptr;
    }

    QPointer<MainWindow> main_;
    QSet<QWidget*> before_;
    QSet<QString> done_;
    QStringList disabled_;
    QStringList pressed_;
    QStringList faults_;
    int pages_ = 0, tabs_ = 0, buttons_ = 0, actions_ = 0;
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
    // As a full disk or a file made read-only would: every change refused,
    // everything stored still readable.
    auto c = db::get_connection();
    std::vector<std::string> tables;
    for (const auto& row : c->query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                    "'sqlite_%'"))
        tables.push_back(row.text_at(0).value());
    for (const auto& table : tables)
        for (const char* change : {"INSERT", "UPDATE", "DELETE"})
            c->execute(std::string("CREATE TRIGGER refuse_") + change + "_" + table + " BEFORE " + change +
                       " ON " + table + " BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    c->commit();
    c.reset();
    crawl();
    EXPECT_TRUE(faults_.isEmpty()) << faults_.join('\n').toStdString();
}

}  // namespace
}  // namespace tavirel
