/*
 * Builds the dashboard page over a stored school and checks its rows, header, cards, certificate
 * flow and failure handling. The fixture stands between the page and the outside: navigation ends
 * in a recording host, dialogs end in answer(), and a fixed clock and a fake time server agree on
 * the time. Cases read the page through column() and cards(), which walk its content layout and
 * reduce it to class names and card indexes. Both follow from the order of rows in kTitles and
 * kRows, so moving a row means changing those tables and the card numbers in the cases.
 */
#include "views/dashboard/dashboard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "config/config.h"
#include "di/di_container.h"
#include "repositories/grade/grade_repository_interface.h"
#include "repositories/score/score_repository.h"
#include "support/fake_ntp_server.h"
#include "support/scoped_time_zone.h"
#include "utils/ascii_digits.h"
#include "utils/date_time_service.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/dialog/student_selection_dialog.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/message_card.h"
#include "views/components/navigation_manager.h"
#include "views/dashboard/components/box_item_card.h"
#include "views/dashboard/components/motivation_box/box_motivation.h"
#include "views/id_card_score_sheet/student_card_slideshow.h"
#include "views/students/enrollment_certificate/enrollment_certificate_dialog.h"
#include "views/students/scores/recent_scores_box.h"
#include "views/students/student_slide_show.h"
#include "views/students/students_fixture.h"

namespace tavirel {
namespace {

// Records where navigation went.
class RecordingHost : public NavigationHost {
public:
    QWidget* get_page(const QString& id, bool) override {
        pages << id;
        return &page;
    }
    QStackedLayout* stack() override { return nullptr; }
    QWidget* sidebar_button(const QString&) override { return nullptr; }
    void activate_button(QWidget*, std::function<void()>, const QString&) override {}
    QStringList pages;
    QWidget page;
};

// A grade table that has lost its rows.
class NoGrades : public GradeRepositoryInterface {
public:
    int create(const Grade&) override { return 0; }
    void update(int, const Grade&) override {}
    void delete_(int) override {}
    std::optional<Grade> get_by_id(int) override { return std::nullopt; }
    std::optional<Grade> get_by_name(const std::string&) override { return std::nullopt; }
    std::vector<Grade> get_all() override { return {}; }
    std::vector<Grade> search(const SearchArgs&) override { return {}; }
    std::vector<Grade> get_all_by_stage(int) override { return {}; }
    std::optional<Grade> search_fuzzy_grade(const std::string&) override { return std::nullopt; }
};

// One item of the page's column: a row title, or a row.
struct ColumnItem {
    QString title;    // set for a title
    QStringList row;  // class names of the row's widgets, in the order added
};

// Collects widgets depth first, in layout order. The descent stops at a widget, so what sits
// inside a card or a box is not listed, and a spacer, being neither widget nor layout, leaves no
// trace.
void flatten(QLayoutItem* item, QList<QWidget*>& out) {
    if (QWidget* w = item->widget()) {
        out << w;
    } else if (QLayout* l = item->layout()) {
        for (int i = 0; i < l->count(); ++i) flatten(l->itemAt(i), out);
    }
}

// Qt reports the nearest class that has Q_OBJECT, so a subclass without the macro would show up
// here under its base's name.
QString short_name(QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()).remove("tavirel::");
}

class DashboardTest : public testing::StudentsFixture {
protected:
    DashboardTest() { AccurateDateTimeService::reset_for_tests(); }
    void SetUp() override {
        StudentsFixture::SetUp();
        DIContainer::clear();
        ntp_.set_time(clock::now_seconds());
        header = std::make_unique<HeaderBar>();
        HeaderBarManager::set_header(header.get());
        NavigationManager::set_main_window(&host);
        Dashboard::exec_hook() = [this](QDialog& d) { return answer(d); };
    }
    // The hook captures this case and the managers were given raw pointers, so these are cleared
    // before the header and the case are destroyed.
    void TearDown() override {
        Dashboard::exec_hook() = {};
        NavigationManager::set_main_window(nullptr);
        HeaderBarManager::set_header(nullptr);
        header.reset();
        StudentsFixture::TearDown();
        AccurateDateTimeService::reset_for_tests();
        DIContainer::clear();
    }

    // Plays the user in place of a modal loop. The picker is filled from `pick` and accepted, or
    // rejected when `pick` is unset; a certificate is written down and closed; other dialogs are
    // refused. The picker is counted before the choice, so a cancelled one counts too.
    int answer(QDialog& d) {
        if (auto* picker = qobject_cast<StudentSelectionDialog*>(&d)) {
            ++pickers;
            if (!pick) return QDialog::Rejected;
            picker->selected_students = *pick;
            return QDialog::Accepted;
        }
        if (auto* certificate = qobject_cast<EnrollmentCertificateDialog*>(&d)) {
            certificates.push_back({certificate->student.code.value_or(""),
                                    certificate->grade_name.value_or(""),
                                    certificate->major_name.value_or(""),
                                    certificate->school.name.value_or(""), certificate->parent() == nullptr});
            return QDialog::Rejected;
        }
        return QDialog::Rejected;
    }

    // A page shown as the program shows it, with every row built.
    std::unique_ptr<Dashboard> shown_page() {
        auto page = std::make_unique<Dashboard>();
        page->resize(1200, 800);
        page->show();
        // Showing builds two of the eleven rows; the other nine are completed here, so a case need
        // not wait for the event loop.
        page->finish_build();
        return page;
    }

    static std::vector<ColumnItem> column(Dashboard& page) {
        std::vector<ColumnItem> items;
        QLayout* l = page.content->layout();
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* item = l->itemAt(i);
            auto* label = qobject_cast<QLabel*>(item->widget());
            if (label) {
                items.push_back({label->text(), {}});
                continue;
            }
            QList<QWidget*> widgets;
            // A row comes in two shapes. When it is a widget with its own layout, that widget's
            // name goes first and its contents follow, as in ArtisticPaintSplash and its four
            // cards; a plain layout, or a widget without one, gives just what flatten() finds.
            if (item->widget() && item->widget()->layout())
                flatten(item->widget()->layout(), widgets), widgets.prepend(item->widget());
            else
                flatten(item, widgets);
            QStringList names;
            for (QWidget* w : widgets) names << short_name(w);
            items.push_back({QString(), names});
        }
        return items;
    }
    // Every feature card of the page, in the order of the rows.
    static QList<ItemCard*> cards(Dashboard& page) {
        QList<QWidget*> widgets;
        QLayout* l = page.content->layout();
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* item = l->itemAt(i);
            // Unlike in column(), the wrapping widget is left out, and since flatten() does not
            // enter widgets, a card buried inside a box of the row is not counted.
            if (item->widget() && item->widget()->layout())
                flatten(item->widget()->layout(), widgets);
            else
                flatten(item, widgets);
        }
        QList<ItemCard*> found;
        for (QWidget* w : widgets)
            if (auto* c = qobject_cast<ItemCard*>(w)) found << c;
        return found;
    }
    static QPushButton* button_of(ItemCard* card) { return card->findChild<QPushButton*>(); }

    struct Certificate {
        std::string code, grade, major, school;
        bool parentless;
    };
    // Three states: unset cancels the picker, an empty list accepts it without a choice, and a
    // filled list is what the user picked.
    std::optional<std::vector<Student>> pick;
    int pickers = 0;
    std::vector<Certificate> certificates;
    RecordingHost host;
    std::unique_ptr<HeaderBar> header;
    testing::FakeNtpServer ntp_;
};

// Index i here belongs to row i of kRows. An empty text marks a row without a title, as rows 0 and
// 3 are.
const QString kTitles[] = {
    "",
    "امکانات پرطرفدار",
    "دانش\u200Cآموزان",
    "",
    "حضور و غیاب\u200Cهای اخیر",
    "تولدهای امروز",
    "پیامک\u200Cهای اخیر و شماره تماس\u200Cها",
    "مدیریت هوشمندانه پرداخت\u200Cها",
    "کارت شناسایی دانش\u200Cآموز",
    "لیست دبیران",
    "دانش\u200Cآموزان در حال پیگیری انضباطی",
};

// Names as column() yields them, a wrapping widget first. Counting the ItemCards downwards gives
// the indexes used with cards(): row 1 holds 0 to 3, rows 3 to 7 hold 4 to 8, row 8 holds 9 and
// 10, row 9 holds 11 and 12, row 10 holds 13.
const QStringList kRows[] = {
    {"MotivationalPanel", "DailyScheduleBox"},
    {"ArtisticPaintSplash", "ItemCard", "ItemCard", "ItemCard", "ItemCard"},
    {"MotivationalPanel", "StudentsList"},
    {"RecentScoresBox", "ItemCard"},
    {"ItemCard", "StudentsWithAbsent"},
    {"ItemCard", "MotivationalPanel", "TodayBirthdaysBox"},
    {"StudentSlideShow", "ItemCard", "SmsArchiveTab"},
    {"StudentPaymentView", "ItemCard"},
    {"ItemCard", "ItemCard", "StudentCardSlideshow"},
    {"ItemCard", "ItemCard", "TeacherList"},
    {"StudentsWithDisciplinaryStepsView", "ItemCard"},
};

// The column as a list: each row's title (if any) directly above it.
std::vector<ColumnItem> expected_column(int rows = 11) {
    std::vector<ColumnItem> items;
    // Titles are items of their own: two rows give three items (row 0, title 1, row 1), and the
    // eleven give twenty, since two have no title.
    for (int i = 0; i < rows; ++i) {
        if (!kTitles[i].isEmpty()) items.push_back({kTitles[i], {}});
        items.push_back({QString(), kRows[i]});
    }
    return items;
}

void expect_column(const std::vector<ColumnItem>& actual, const std::vector<ColumnItem>& expected) {
    // A fatal check leaves just this function, before the loop could index past the shorter list;
    // the calling case goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].title, expected[i].title) << "item " << i;
        EXPECT_EQ(actual[i].row, expected[i].row) << "item " << i;
    }
}

// Construction reads the school but builds no content. The picker is made at the first picker()
// call, with the page as its parent, so the null check has to come before that call.
TEST_F(DashboardTest, AnUnshownPageHasNoContentButHasReadItsSchool) {
    add_student("علی", "احمدی", "1");
    Dashboard page;
    EXPECT_EQ(page.layout(), nullptr);
    EXPECT_EQ(page.content, nullptr);
    EXPECT_EQ(page.rows_pending(), 0);
    ASSERT_TRUE(page.school);
    EXPECT_EQ(page.school->name, "شهید بهشتی");
    EXPECT_EQ(page.student_selection_dialog, nullptr);
    EXPECT_EQ(page.picker()->parent(), &page);
    EXPECT_EQ(page.picker(), page.student_selection_dialog);
    EXPECT_EQ(page.student_selection_dialog->all_students.size(), 1u);
}

TEST_F(DashboardTest, AShowBuildsTheElevenRowsInOrderAndSetsTheHeader) {
    header->set_title("صفحه دیگر");
    header->show_wallet_view();
    auto page = std::make_unique<Dashboard>();
    page->resize(1200, 800);
    page->show();
    // The first screen at once, the rest in later turns of the event loop.
    EXPECT_EQ(page->rows_pending(), 9);
    EXPECT_EQ(page->student_selection_dialog, nullptr);
    expect_column(column(*page), expected_column(2));
    EXPECT_EQ(header->title_label->text(), "🌞 تاویرل ");
    EXPECT_EQ(header->school_name_label->text(), "دبیرستان شهید بهشتی");
    EXPECT_FALSE(header->wallet_container && header->wallet_container->isVisible());

    QTRY_COMPARE(page->rows_pending(), 0);
    expect_column(column(*page), expected_column());
    // The certificate card's picker follows the last row.
    QTRY_VERIFY(page->student_selection_dialog != nullptr);
}

TEST_F(DashboardTest, EveryShowRebuildsOneSetOfRowsAndDropsTheEarlierBuild) {
    auto page = std::make_unique<Dashboard>();
    page->resize(1200, 800);
    page->show();
    QPointer<QWidget> first = page->content;
    // A second show while the first build is still adding rows.
    page->hide();
    page->show();
    QTRY_COMPARE(page->rows_pending(), 0);
    // deleteLater() takes effect when this event is delivered; sending it here settles the matter
    // before the check on `first`.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    expect_column(column(*page), expected_column());

    // Minimised and restored: once more, from scratch.
    page->hide();
    page->show();
    page->finish_build();
    expect_column(column(*page), expected_column());
    // Searched through the whole page, so a build left hanging under it would bring the count to
    // two.
    EXPECT_EQ(page->findChildren<StudentCardSlideshow*>().size(), 1);
}

TEST_F(DashboardTest, ASchoolWithoutTypeGivesANameThatBeginsWithTheSpace) {
    // Changed before the page is made, since the constructor reads the school. The label is type,
    // space, name, so an empty type leaves the space in front.
    sql("UPDATE School SET type = ''");
    auto page = shown_page();
    EXPECT_EQ(header->school_name_label->text(), " شهید بهشتی");
}

TEST_F(DashboardTest, CardsOpenTheirPagesAMomentLaterEvenWhenThePageIsGone) {
    auto page = shown_page();
    const QList<ItemCard*> all = cards(*page);
    ASSERT_EQ(all.size(), 14);
    // Card 2 starts the certificate.
    const std::map<int, QString> page_of = {
        {0, "sms"},    {2, "students"}, {3, "exams"},     {4, "students"}, {5, "students"},
        {6, "exams"},  {7, "sms"},      {8, "tuition"},   {9, "students"}, {10, "students"},
        {11, "exams"}, {12, "exams"},   {13, "students"},
    };
    QStringList expected;
    // A std::map runs in key order, so the clicks and the expected ids line up whatever order the
    // table is written in. Index 1 is absent: that card opens a dialog, not a page.
    for (const auto& [index, id] : page_of) {
        ASSERT_NE(button_of(all[index]), nullptr) << index;
        button_of(all[index])->click();
        expected << id;
    }
    // No navigation happens inside the click itself. The page is then destroyed with all thirteen
    // requests outstanding, so none of them may depend on it.
    EXPECT_TRUE(host.pages.isEmpty());
    page.reset();
    QTRY_COMPARE(host.pages, expected);

    Dashboard::go_page("students", QVariant::fromValue(QStringLiteral("tab")));
    QTRY_COMPARE(host.pages.size(), expected.size() + 1);
    EXPECT_EQ(host.pages.last(), "students");
}

TEST_F(DashboardTest, OnlyTheReportCardIsWhiteAndTheLongTextsWrap) {
    auto page = shown_page();
    const QList<ItemCard*> all = cards(*page);
    ASSERT_EQ(all.size(), 14);
    for (int i = 0; i < all.size(); ++i) {
        const bool white = all[i]->styleSheet().contains("background-color: #ffffff");
        EXPECT_EQ(white, i == 4) << i;
        const QList<QLabel*> labels = all[i]->findChildren<QLabel*>();
        ASSERT_GE(labels.size(), 2);
        EXPECT_EQ(labels[1]->wordWrap(), i >= 4) << i;
    }
    EXPECT_EQ(all[4]->maximumHeight(), 200);
    EXPECT_EQ(all[5]->maximumHeight(), 270);
    EXPECT_EQ(all[7]->maximumHeight(), 250);
    // Qt's default maximum, meaning that no limit is in force on this card.
    EXPECT_EQ(all[8]->maximumHeight(), QWIDGETSIZE_MAX);
}

// The sample is min(students, 5): 0, 3 and 5 for the three sizes. The album takes the whole
// school.
TEST_F(DashboardTest, TheSlideshowsTakeEveryStudentOnceAndAtMostFiveSampleCards) {
    const struct {
        int students;
        std::size_t sample;
    } cases[] = {{0, 0}, {3, 3}, {12, 5}};
    for (const auto& c : cases) {
        sql("DELETE FROM Students");
        std::set<std::string> codes;
        for (int i = 0; i < c.students; ++i) {
            codes.insert(std::to_string(100 + i));
            add_student("دانش\u200Cآموز", "شماره " + std::to_string(i), std::to_string(100 + i));
        }
        auto page = shown_page();
        auto* sample = page->findChild<StudentCardSlideshow*>();
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->students.size(), c.sample) << c.students;
        std::set<std::string> drawn;
        for (const auto& s : sample->students) drawn.insert(s.code.value_or(""));
        // A set drops repeats, so a size equal to the sample's proves that no student was drawn
        // twice. std::includes then needs both ranges sorted, which std::set provides.
        EXPECT_EQ(drawn.size(), c.sample) << c.students;
        EXPECT_TRUE(std::includes(codes.begin(), codes.end(), drawn.begin(), drawn.end()));

        auto* album = page->findChild<StudentSlideShow*>();
        ASSERT_NE(album, nullptr);
        std::multiset<std::string> all;
        for (const auto& s : album->students) all.insert(s.code.value_or(""));
        // Equality of the sets says nobody is missing or foreign, and the multiset's size says
        // nobody appears twice; order is left open.
        EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), codes);
        EXPECT_EQ(all.size(), codes.size());
    }
}

TEST_F(DashboardTest, TheCertificateCardChecksTheClassBeforeItOpensTheCertificate) {
    const QString step4 = "خطا لطفا ابتدا کلاس دانش\u200Cآموز و سپس در تنظیمات کلاس پایه آن را مشخص کنید.";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool accept;
        std::optional<std::string> picked;  // code of the picked student
        QString alert;                      // the start of the one alert, empty for none
        std::size_t editors;
        bool certificate;
    };
    // Student 1 sits in class 101 and student 2 in none. The columns after the alert are the
    // number of editors opened and whether a certificate follows.
    const std::vector<Case> cases = {
        {"picker cancelled", [] { add_derived_class("101"); }, false, "1", "", 0, false},
        {"accepted without a choice", [] { add_derived_class("101"); }, true, std::nullopt, "", 0, false},
        {"class without major", [] { add_derived_class("101", 10, std::nullopt); }, true, "1",
         "کلاس '101' پایه یا رشته ندارد", 1, false},
        {"student without a class", [] { add_derived_class("101"); }, true, "2", step4, 0, false},
        {"grade record missing", [] { add_derived_class("101"); }, true, "1", step4, 0, false},
        {"ready", [] { add_derived_class("101"); }, true, "1", "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM Students");
        sql("DELETE FROM StudentsClassrooms");
        add_student("علی", "احمدی", "1", "101");
        add_student("سارا", "کریمی", "2", std::nullopt);
        c.arrange();
        AlertDialog::answers().shown.clear();
        editors.clear();
        certificates.clear();
        pickers = 0;
        pick.reset();
        auto page = shown_page();
        // A grade id whose row is gone: the class counts as ready, the
        // lookup finds nothing.
        if (std::string(c.name) == "grade record missing")
            page->grade_vm = std::make_shared<GradeViewModel>(std::make_shared<NoGrades>(), page->school_vm);
        // `pick` was reset above, so a case that does not accept leaves it unset. With no `picked`
        // code the loop adds nobody and the list stays engaged but empty, which answer() accepts
        // without a choice.
        if (c.accept) {
            pick.emplace();
            for (const Student& s : page->student_vm->get_all_students())
                if (c.picked && s.code == *c.picked) pick->push_back(s);
        }
        const QList<ItemCard*> all = cards(*page);
        // Index 1 is the certificate card. Its click runs the whole flow before returning, so the
        // results are read at once, without the event loop.
        button_of(all[1])->click();
        EXPECT_EQ(pickers, 1);
        if (c.alert.isEmpty()) {
            EXPECT_TRUE(AlertDialog::answers().shown.isEmpty())
                << AlertDialog::answers().shown.join("|").toStdString();
        } else {
            ASSERT_EQ(AlertDialog::answers().shown.size(), 1);
            EXPECT_TRUE(AlertDialog::answers().shown[0].startsWith(c.alert))
                << AlertDialog::answers().shown[0].toStdString();
        }
        EXPECT_EQ(editors.size(), c.editors);
        ASSERT_EQ(certificates.size(), c.certificate ? 1u : 0u);
        if (c.certificate) {
            EXPECT_EQ(certificates[0].code, "1");
            EXPECT_EQ(certificates[0].grade, "دهم");
            EXPECT_EQ(certificates[0].major, "ریاضی");
            EXPECT_EQ(certificates[0].school, "شهید بهشتی");
            EXPECT_TRUE(certificates[0].parentless);
            EXPECT_NE(page->dialog_enrollment, nullptr);
        }
    }
}

// At 21:05 UTC the day has already turned in Tehran but not in London: the
// date at the top of the page is the computer's, while a score saved at that
// moment is shown in Tehran time whatever zone the computer is set to.
TEST_F(DashboardTest, TheDateBoxIsTheComputersDayAndAScoreStampTehranTime) {
    // 21:05 UTC plus 3:30 is 00:35 on the 28th in Tehran, a Monday and 1405/10/07; London is at
    // UTC in December and still has Sunday the 27th, 1405/10/06.
    fixed.set(QDateTime(QDate(2026, 12, 27), QTime(21, 5), QTimeZone::utc()));
    // SetUp gave the server the earlier time, so it has to follow the clock before the page is
    // built.
    ntp_.set_time(clock::now_seconds());
    Score score;
    score.student_id = add_student("علی", "احمدی", "1");
    score.subject_id = insert("INSERT INTO Subjects (name) VALUES ('ریاضی')");
    score.month = "مهر";
    score.score_index = 1;
    score.score_value = 18;
    ScoreRepository().create(score);

    const struct {
        const char* zone;
        const char* date;
    } cases[] = {
        {"Asia/Tehran", "دوشنبه - ۱۴۰۵/۱۰/۰۷"},
        {"Europe/London", "یک\u200cشنبه - ۱۴۰۵/۱۰/۰۶"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // Declared before the page, so the zone is in force while the page is built and ends after
        // the page is gone.
        testing::ScopedTimeZone zone(c.zone);
        auto page = shown_page();
        QLabel* date = nullptr;
        for (auto* panel : page->content->findChildren<MotivationalPanel*>())
            if (panel->date_label) date = panel->date_label;
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->text(), QString::fromUtf8(c.date));
        auto* scores = page->content->findChild<RecentScoresBox*>();
        ASSERT_NE(scores, nullptr);
        QStringList stamps;
        // A colon marks the cells that hold a time. item() is null for a cell that was not filled,
        // and digits are brought to ASCII so that one spelling can be compared.
        for (auto* table : scores->findChildren<QTableWidget*>())
            for (int r = 0; r < table->rowCount(); ++r)
                for (int col = 0; col < table->columnCount(); ++col)
                    if (auto* item = table->item(r, col); item && item->text().contains(QLatin1Char(':')))
                        stamps << QString::fromStdString(text::to_ascii_digits(item->text().toStdString()));
        EXPECT_EQ(stamps, QStringList{"1405/10/07 00:35"});
    }
}

TEST_F(DashboardTest, ARowThatFailsEndsTheBuildWithANoticeAndKeepsTheRowsAbove) {
    auto page = std::make_unique<Dashboard>();
    // The student table goes away after the page was made.
    sql("ALTER TABLE Students RENAME TO StudentsGone");
    page->resize(1200, 800);
    page->show();
    page->finish_build();
    EXPECT_EQ(page->rows_pending(), 0);
    std::vector<ColumnItem> items = column(*page);
    // column() also lists what is inside the notice, because the card has a layout; its inner
    // widgets are cut so that the name alone is compared.
    for (auto& item : items)
        if (!item.row.isEmpty() && item.row[0] == "MessageCard") item.row = QStringList{"MessageCard"};
    // The birthdays box reads the students while it is made.
    std::vector<ColumnItem> expected = expected_column(5);
    // The title of row 5 is in place before the row itself fails, so it stays, with the notice
    // where the row would be.
    expected.push_back({kTitles[5], {}});
    expected.push_back({QString(), {"MessageCard"}});
    expect_column(items, expected);
    auto* notice = page->content->findChild<MessageCard*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->findChild<QLabel*>()->text().contains("ساختار فایل مدرسه"));
    EXPECT_FALSE(notice->findChild<QLabel*>()->text().contains("no such table"));
    EXPECT_EQ(page->findChild<StudentCardSlideshow*>(), nullptr);

    // The certificate card cannot make its picker either, and says so.
    button_of(cards(*page)[1])->click();
    EXPECT_EQ(pickers, 0);
    ASSERT_EQ(AlertDialog::answers().shown.size(), 1);
    EXPECT_TRUE(AlertDialog::answers().shown[0].contains("ساختار فایل مدرسه"));
    EXPECT_FALSE(AlertDialog::answers().shown[0].contains("no such table"));
}

// The motivation panels keep their picks in a cache folder; when it cannot
// be made (a file in its place, a full disk) the panels go without, and the
// page around them is built whole.
TEST_F(DashboardTest, ACacheFolderThatCannotBeMadeLeavesEveryRowBuilt) {
    // The program's date was fixed at start, before the disk filled.
    AccurateDateTimeService::instance(true);
    const QString folder = QDir(QString::fromStdString(config::app_data_dir())).filePath("file_cache");
    // An empty file takes the folder's name, so a folder cannot be created there. The old one has
    // to go first, or the file could not be opened.
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto page = std::make_unique<Dashboard>();
    page->resize(1200, 800);
    page->show();
    page->finish_build();
    expect_column(column(*page), expected_column());
    // A row that fails leaves a MessageCard, so its absence shows that the cache error stayed
    // inside the panels.
    EXPECT_EQ(page->content->findChild<MessageCard*>(), nullptr);
    EXPECT_EQ(page->findChildren<MotivationalPanel*>().size(), 3);
}

}  // namespace
}  // namespace tavirel
