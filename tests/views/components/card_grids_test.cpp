/*
 * Renders classroom and teacher lists into a host layout and reads the result back from the
 * widgets. The host holds a header label at index 0 and, if there are records, a grid at index 1,
 * from which the fixture's helpers find cards by row and column. Each render replaces what the
 * host held before, so the tests fetch the grid and its cards again after it. Besides the placing
 * of cards, the tests cover the texts for ids that match no record and the buttons that follow
 * from the given callbacks.
 */
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "viewmodels/grade_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/study_major_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/action_buttons.h"
#include "views/components/classroom/classroom_list_renderer.h"
#include "views/components/teacher/teacher_list_renderer.h"
#include "views/schedule/schedule_views_fixture.h"

namespace tavirel {
namespace {

class CardGridsTest : public testing::ScheduleViewsTest {
protected:
    // findChildren() walks the object tree in child order, so the indexes used into this list
    // depend on the order in which a card creates its labels.
    static QStringList texts(const QWidget* card) {
        QStringList out;
        for (auto* label : card->findChildren<QLabel*>()) out << label->text();
        return out;
    }
    static QLabel* header(QBoxLayout& host) { return qobject_cast<QLabel*>(host.itemAt(0)->widget()); }
    // An empty list leaves only the header in the host, hence the count check before itemAt(1).
    // Null means that there is no grid.
    static QGridLayout* grid(QBoxLayout& host) {
        return host.count() > 1 ? qobject_cast<QGridLayout*>(host.itemAt(1)->layout()) : nullptr;
    }
    // Null for an empty cell and also for a spacer, whose layout item has no widget.
    static QWidget* card_at(QGridLayout* g, int row, int column) {
        auto* item = g->itemAtPosition(row, column);
        return item ? item->widget() : nullptr;
    }
    QWidget host_widget;
    // The layout belongs to host_widget, its parent, and needs no delete. host_widget must stay
    // declared first, because members are initialised in that order.
    QVBoxLayout* host = new QVBoxLayout(&host_widget);
};

TEST_F(CardGridsTest, ClassroomGridFillsRowsOfFourUnderItsCount) {
    std::vector<Classroom> classes;
    // The values are id, grade, major and name: ids 100 to 104, all in grade 10 and major 1 until
    // the next lines change three of them.
    for (int i = 0; i < 5; ++i) classes.push_back({100 + i, 10, 1, "کلاس " + std::to_string(i)});
    classes[4].grade_id = 99;            // no such grade
    classes[3].major_id = std::nullopt;  // no major
    classes[2].name = "<b>ب</b>";
    render_classroom_list(host, classes, *get_grade_viewmodel(), *get_major_viewmodel());
    EXPECT_EQ(header(*host)->text(), "تعداد کلاس‌ها: 5");
    QGridLayout* g = grid(*host);
    ASSERT_TRUE(g);
    EXPECT_EQ(texts(card_at(g, 0, 0)), (QStringList{"🚪  کلاس 0", "پایه: پایه 10", "رشته: ریاضی"}));
    EXPECT_EQ(texts(card_at(g, 0, 2)).value(0), "🚪  <b>ب</b>");
    // QLabel's default text format would detect the tags and show the name in bold; PlainText
    // keeps it as typed.
    EXPECT_EQ(card_at(g, 0, 2)->findChild<QLabel*>()->textFormat(), Qt::PlainText);
    EXPECT_EQ(texts(card_at(g, 0, 3)).value(2), "رشته: نامشخص");
    // The card at index 4 lands in row 4 / 4 = 1, column 4 % 4 = 0. Its grade 99 matches no
    // record, so the placeholder text appears.
    EXPECT_EQ(texts(card_at(g, 1, 0)).value(1), "پایه: نامشخص");
    EXPECT_FALSE(card_at(g, 1, 1));
    // The spacer row: one past the rows of cards.
    EXPECT_TRUE(g->itemAtPosition(2, 0) && g->itemAtPosition(2, 0)->spacerItem());

    classes.pop_back();
    render_classroom_list(host, classes, *get_grade_viewmodel(), *get_major_viewmodel());
    g = grid(*host);
    EXPECT_EQ(host->count(), 2);  // only the new header and grid
    EXPECT_FALSE(g->itemAtPosition(1, 0));
    // The spacer stays in row 2 although four cards fill row 0 alone. Both sizes fit count / 4 + 1
    // in whole numbers: 5 / 4 + 1 = 2 and 4 / 4 + 1 = 2.
    EXPECT_TRUE(g->itemAtPosition(2, 0)->spacerItem());

    render_classroom_list(host, {}, *get_grade_viewmodel(), *get_major_viewmodel());
    ASSERT_EQ(host->count(), 1);
    EXPECT_EQ(header(*host)->text(), "⚠️ کلاسی ثبت نشده است.");
    EXPECT_EQ(header(*host)->alignment(), Qt::AlignCenter);
}

TEST_F(CardGridsTest, CardButtonsHandTheRecordIdToTheirCallbacks) {
    std::vector<int> edited, deleted, selected, details;
    // Makes a callback that appends each id it receives to the given vector, so a check sees both
    // the id and the number of calls.
    const auto into = [](std::vector<int>& v) { return [&v](int id) { v.push_back(id); }; };
    const std::vector<Classroom> classes = {{7, 10, 1, "الف"}};
    // With the selection flag set, the card has a single button for choosing, even though edit and
    // delete callbacks are given as well.
    render_classroom_list(host, classes, *get_grade_viewmodel(), *get_major_viewmodel(), into(edited),
                          into(deleted), true, into(selected));
    QWidget* card = card_at(grid(*host), 0, 0);
    ASSERT_EQ(card->findChildren<QPushButton*>().size(), 1);
    card->findChild<QPushButton*>()->click();
    EXPECT_EQ(selected, std::vector<int>{7});

    render_classroom_list(host, classes, *get_grade_viewmodel(), *get_major_viewmodel(), into(edited));
    auto* actions = card_at(grid(*host), 0, 0)->findChild<ActionButtons*>();
    ASSERT_TRUE(actions);
    EXPECT_TRUE(actions->edit_btn && !actions->delete_btn && !actions->details_btn);
    actions->edit_btn->click();
    EXPECT_EQ(edited, std::vector<int>{7});

    const int t = add_teacher("علی", "احمدی");
    const auto teachers = get_teacher_viewmodel()->get_all_teachers();
    render_teacher_list(host, teachers, *get_study_major_viewmodel(), *get_subject_viewmodel(), {},
                        into(deleted), into(details));
    actions = card_at(grid(*host), 0, 0)->findChild<ActionButtons*>();
    EXPECT_TRUE(!actions->edit_btn && actions->delete_btn && actions->details_btn);
    actions->delete_btn->click();
    actions->details_btn->click();
    EXPECT_EQ(deleted, std::vector<int>{t});
    EXPECT_EQ(details, std::vector<int>{t});

    // The card is built directly here, without the list renderer. In selection mode the edit
    // callback again produces no ActionButtons row.
    TeacherCard chooser(teachers[0], "ریاضی", "", true, into(selected), into(edited));
    EXPECT_FALSE(chooser.findChild<ActionButtons*>());
    chooser.findChild<QPushButton*>()->click();
    // The 7 is still there from the classroom card above; this click adds only t.
    EXPECT_EQ(selected, (std::vector<int>{7, t}));
}

TEST_F(CardGridsTest, TeacherGridShowsStudyMajorDaysAndSubjects) {
    const int math = add_subject("ریاضی", 4);
    const int physics = add_subject("فیزیک", 4);
    std::vector<Teacher> teachers;
    // Id and last name both come from the list's size before the push: the first teacher has id 1
    // and last name 0.
    const auto teacher = [&](const std::string& study_major, const std::string& days,
                             const std::string& subjects) {
        Teacher t;
        t.id = static_cast<int>(teachers.size()) + 1;
        t.first_name = "معلم";
        t.last_name = std::to_string(teachers.size());
        t.study_major_id = study_major;
        t.available_days = days;
        t.main_subject_ids = subjects;
        teachers.push_back(t);
    };
    // The space in " 2" is ignored when the study major is looked up. Days keep the order of the
    // field, so 3,1 gives Monday, Saturday, but subjects do not: physics is written first here and
    // mathematics is shown first.
    teacher(" 2", "3,1", std::to_string(physics) + "," + std::to_string(math));
    // Nothing here can be resolved: study major and days fall back to the placeholder, while
    // unknown subjects are left out, so nothing follows their label.
    teacher("9", "", "x,999");
    // Day entries are trimmed and none is dropped: 7 is Friday, 8 and the empty entry give the
    // placeholder, and the repeated 1 gives Saturday twice.
    teacher("", " 7 ,8,,1,1", "");
    // Two plain entries bring the list to five, so a second row has to begin.
    teacher("1", "1", "");
    teacher("1", "1", "");
    render_teacher_list(host, teachers, *get_study_major_viewmodel(), *get_subject_viewmodel(), {}, {}, {});
    EXPECT_EQ(header(*host)->text(), "تعداد معلمان: 5");
    QGridLayout* g = grid(*host);
    ASSERT_TRUE(g);
    EXPECT_EQ(texts(card_at(g, 0, 0)), (QStringList{"👨\u200d🏫 معلم 0 | رشته: ریاضی",
                                                    "روزهای حضور: دوشنبه, شنبه", "دروس اصلی: ریاضی،فیزیک"}));
    EXPECT_EQ(texts(card_at(g, 0, 1)),
              (QStringList{"👨\u200d🏫 معلم 1 | رشته: نامشخص", "روزهای حضور: نامشخص", "دروس اصلی: "}));
    EXPECT_EQ(texts(card_at(g, 0, 2)).value(1), "روزهای حضور: جمعه, نامشخص, نامشخص, شنبه, شنبه");
    EXPECT_TRUE(card_at(g, 1, 0));
    EXPECT_FALSE(card_at(g, 1, 1));
    EXPECT_EQ(TeacherCard::get_day_name_by_indexs({"4", "6", "2"}),
              (QStringList{"سه\u200cشنبه", "پنج\u200cشنبه", "یک\u200cشنبه"}));

    render_teacher_list(host, {}, *get_study_major_viewmodel(), *get_subject_viewmodel(), {}, {}, {});
    ASSERT_EQ(host->count(), 1);
    EXPECT_EQ(header(*host)->text(), "⚠️ معلمی ثبت نشده است.");
}

}  // namespace
}  // namespace tavirel
