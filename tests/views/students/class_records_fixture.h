/*
 * Puts rows straight into the tables with SQL and reads absences back as short strings, so a test
 * can prepare data, drive a page through its widgets and compare what the database holds
 * afterwards. The ids returned by the inserting helpers link the rows: a student's id goes on to
 * absence and stored. A modal dialog blocks its caller, so when_shown has to be called before the
 * code that opens the dialog.
 */
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "utils/platform.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel::testing {

// The teachers' reference school plus quick students, absences and derived
// classes, and ways to reach the buttons and check boxes of a page; the
// Downloads folder is one of its own and nothing is opened.
class ClassRecordsFixture : public TeachersFixture {
protected:
    QTemporaryDir downloads;
    // Must stay below downloads: members are initialised in declaration order and this one takes
    // its path from that directory.
    ScopedEnv downloads_env{"TAVIREL_DOWNLOADS_DIR", downloads.filePath("Downloads").toStdString()};
    platform::UrlOpenRecorder opened;

    QString download(const QString& name) const {
        return QDir(downloads.filePath("Downloads")).filePath(name);
    }

    // Runs `act` on the modal dialog of that kind once it is shown.
    template <typename Dialog>
    static void when_shown(std::function<void(Dialog*)> act) {
        // The zero timer fires once an event loop runs, normally the dialog's own; pumping events
        // before the dialog opens would fire it too early and fail the test.
        QTimer::singleShot(0, [act] {
            if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
                act(d);
            else
                ADD_FAILURE() << "the awaited dialog was not shown";
        });
    }
    // Without a code the student gets 1000 plus the current row count, so the first is "1000" and
    // the fourth "1003".
    static int add_student(const std::string& name, const std::string& last, const std::string& classroom,
                           std::optional<std::string> code = std::nullopt) {
        return insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, classroom_name) "
            "VALUES (?, ?, ?, 'حسن', '09121111111', ?)",
            {name, last, code.value_or(std::to_string(1000 + count("Students"))), classroom});
    }
    static int add_derived_class(const std::string& name, std::optional<int> grade = std::nullopt,
                                 std::optional<int> major = std::nullopt) {
        return insert("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
                      {grade, major, name});
    }
    static int absence(int student, const std::string& month, int day, bool justified = false,
                       std::optional<std::string> note = std::nullopt) {
        return insert(
            "INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) VALUES (?, ?, ?, 1, "
            "?, ?)",
            {student, month, day, justified, note});
    }
    // "month/day", " j" when justified, then the note.
    static std::vector<std::string> stored(int student) {
        std::vector<std::string> out;
        // The month is text, so without the cast "10" would sort before "2". A justified absence
        // on day 2 of month 1 with note x reads "1/2 j x".
        for (const auto& r :
             sql("SELECT month, day, is_justified, note FROM Attendances WHERE student_id = ? ORDER BY "
                 "CAST(month AS INTEGER), day",
                 {student})
                 .rows)
            out.push_back(r.text_at(0).value_or("") + "/" + std::to_string(r.int64_at(1).value_or(0)) +
                          (r.int64_at(2).value_or(0) ? " j" : "") +
                          (r.text_at(3) ? " " + *r.text_at(3) : ""));
        return out;
    }
    // Finds the check box whether it fills the cell or sits inside a container widget; null when
    // the cell has neither.
    static QCheckBox* box(QTableWidget* t, int row, int col) {
        QWidget* w = t->cellWidget(row, col);
        if (auto* b = qobject_cast<QCheckBox*>(w)) return b;
        return w ? w->findChild<QCheckBox*>() : nullptr;
    }
    // The caption must match exactly, emoji included. A miss fails the test but still returns
    // null, so callers check the pointer.
    static QPushButton* button(QWidget& w, const QString& caption) {
        for (auto* b : w.findChildren<QPushButton*>())
            if (b->text() == caption) return b;
        ADD_FAILURE() << "no button " << caption.toStdString();
        return nullptr;
    }
    static void click(QWidget& w, const QString& caption) {
        if (auto* b = button(w, caption)) b->click();
    }
};

}  // namespace tavirel::testing
