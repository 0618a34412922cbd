#pragma once

#include <QApplication>
#include <QFontDatabase>
#include <QPointF>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <optional>
#include <string>
#include <vector>

#include "database/db.h"
#include "di/di_container.h"
#include "di/viewmodel_providers.h"
#include "models/support/reference_names.h"
#include "support/empty_school_file_test.h"
#include "viewmodels/schedule_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/components/dialog/print_dialog.h"
#include "views/components/style/load_embedded_vazirmatn_font.h"

namespace tavirel::testing {

// A school file with the reference rows (stages, grades 1-12 with id =
// number, major 1 of stage 3, the six weekdays) and fresh shared objects;
// message boxes answer at once, print dialogs wait for a queued answer.
class ScheduleViewsTest : public EmptySchoolFileTest {
protected:
    void SetUp() override {
        DIContainer::clear();
        db::init_db();
        sql("INSERT INTO Stages (name) VALUES ('دوره ابتدائی'), ('متوسطه اول'), ('متوسطه دوم')");
        for (int g = 1; g <= 12; ++g)
            sql("INSERT INTO Grades (id, stage_id, name) VALUES (?, ?, ?)", {g,
                                                                             g <= 6   ? 1
                                                                             : g <= 9 ? 2
                                                                                      : 3,
                                                                             "پایه " + std::to_string(g)});
        sql("INSERT INTO Majors (id, stage_id, name) VALUES (1, 3, 'ریاضی')");
        sql("INSERT INTO StudyMajors (name) VALUES ('انسانی'), ('ریاضی'), ('تجربی')");
        for (const char* day : names::day_names)
            sql("INSERT INTO Days (name) VALUES (?)", {std::string(day)});
        message_box::answers().clear();
        message_box::answers().set_default(QMessageBox::Ok);
        print_dialog::answers().clear();
        print_dialog::seen_layouts().clear();
    }
    void TearDown() override {
        message_box::answers().clear();
        print_dialog::answers().clear();
        DIContainer::clear();
    }

    static void add_school(int stage_id, int periods, bool thursday = false,
                           const std::string& name = "فرزانگان") {
        insert(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
            "academic_year, type, is_including_thursday) VALUES (?, ?, '123456', '09121234567', ?, 'مدیر', "
            "'1404-1405', 'دبیرستان', ?)",
            {stage_id, name, periods, thursday});
    }
    // A class without any cell.
    static int add_class(const std::string& name, int grade = 10) {
        return insert("INSERT INTO Classrooms (grade_id, major_id, name) VALUES (?, 1, ?)", {grade, name});
    }
    static int add_subject(const std::string& name, int hours, const std::string& grades = "10") {
        return insert(
            "INSERT INTO Subjects (stage_id, major_id, name, hours, is_specialized, difficulty_level, "
            "study_major_priorities, applicable_grades) VALUES (3, 1, ?, ?, 0, 2, '', ?)",
            {name, hours, grades});
    }
    static int add_teacher(const std::string& first, const std::string& last, std::optional<int> hours = 20,
                           const std::string& days = "1,2,3,4,5") {
        return insert(
            "INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, main_subject_ids, mobile_number) VALUES ('آقای', ?, ?, 1, ?, ?, '', '')",
            {first, last, days, hours});
    }
    static int add_cell(int klass, int day, int slot, std::optional<int> s1, std::optional<int> s2,
                        std::optional<int> t1 = std::nullopt, std::optional<int> t2 = std::nullopt,
                        bool f1 = false, bool f2 = false) {
        return insert(
            "INSERT INTO Schedules (slot, day_id, classrooms_id, subject_id_1, subject_id_2, teacher_id_1, "
            "teacher_id_2, is_forbidden_slot_1, is_forbidden_slot_2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {slot, day, klass, s1, s2, t1, t2, f1, f2});
    }
    // A long school name, its last word `letters` letters longer: as it
    // grows, the lines of a title that holds it end at each place of what
    // follows it.
    static QString long_school_name(int letters) {
        return QStringLiteral(
                   "نمونه دولتی شهید دکتر محمدحسین بهشتی و شهدای گمنام دفاع مقدس ناحیه دو شهرستان ") +
               QString(letters, QChar(0x0628));
    }
    static Schedule cell(int id) { return get_schedule_viewmodel()->get_schedule(id).value(); }
    static QStringList messages() { return message_box::answers().shown; }
    // Where the word stands in a text view (the caret after each of its
    // places, in the view's coordinates); in document order.
    static std::vector<QPointF> places_in(QTextEdit* view, const QString& word) {
        std::vector<QPointF> out;
        QTextDocument* doc = view->document();
        for (QTextCursor c = doc->find(word); !c.isNull(); c = doc->find(word, c))
            out.push_back(view->cursorRect(c).center());
        return out;
    }
    // Runs the event loop until the condition holds (the views defer by a timer).
    template <class F>
    static bool wait_for(F condition) {
        return QTest::qWaitFor(condition, 5000);
    }
};

// While it lives, the system's fallback for what the program's font lacks
// is the colour emoji font, as on a machine where no other font has the
// issue mark. Adding a font empties Qt's cache of fonts, so the change
// holds at once.
struct ColourEmojiFallback {
    const QString family = load_vazirmatn_font_from_file().family();
    ColourEmojiFallback() {
        QFont::insertSubstitution(family, "Noto Color Emoji");
        empty_font_cache();
    }
    ~ColourEmojiFallback() {
        QFont::removeSubstitutions(family);
        empty_font_cache();
    }
    static void empty_font_cache() {
        QFontDatabase::addApplicationFont(asset_path(QString::fromLatin1(kVazirFontPath)));
    }
};

// Where a line of the document breaks inside a word: the text on either
// side of each break that does not follow a blank. Headers ("زنگ 6") count
// as one word.
inline QStringList broken_words(const QTextDocument& doc) {
    QStringList out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        const bool header = text.startsWith(QStringLiteral("زنگ "));
        for (int i = 1; i < layout->lineCount(); ++i) {
            const int at = layout->lineAt(i).textStart();
            if (header || !text.at(at - 1).isSpace()) out << text.left(at) + "/" + text.mid(at);
        }
    }
    return out;
}

}  // namespace tavirel::testing
