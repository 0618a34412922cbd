/*
 * Feeds small files from a temporary folder to the teacher import form and checks what is stored,
 * what the user is told and which widgets are left showing. handle_file does the whole import
 * before it returns, so results are read straight after the call. An accepted file ends in the
 * finished view with progress at 100, whether or not it gave a teacher, and the finish button
 * brings the form back to idle. A refused kind of file never leaves the starting view. Message
 * boxes are recorded, which lets a test require exactly one or none.
 */
#include "views/teachers/import_teacher_form.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "views/components/input/file_drop_text_edit.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel {
namespace {

class ImportFormTest : public testing::TeachersFixture {
protected:
    QTemporaryDir dir;

    // The QFile closes as the function returns, so the content is fully written before the form
    // opens the path.
    QString write(const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    // Builds a staff row of ten cells in which the name, the group and the weekly hours vary; the
    // rest is the same for everyone.
    static QByteArray staff_row(const char* name, const char* group, const char* hours) {
        return QByteArray("<tr><td>1</td><td>123</td><td>") + name + "</td><td>دبیر</td><td>" + group +
               "</td><td>ریاضی</td><td>1403/07/01</td><td>1404/06/31</td><td>رسمی</td><td>" + hours +
               "</td></tr>";
    }
    // The heading is row 1 of the table, so the first staff row passed in is row 2.
    static QByteArray page(const QByteArray& rows) {
        return "<html><body><table><tr><th>ردیف</th><th>نام</th></tr>" + rows + "</table></body></html>";
    }
    // The two marks isolate the path, so that its Latin letters and slashes keep their order
    // inside right-to-left text.
    static QString reading(const QString& path) { return "در حال خواندن فایل:\n\u2066" + path + "\u2069"; }
    // The form is not shown in these tests, so isVisible would be false for all its children.
    // isVisibleTo tells whether a child would show together with the form.
    static bool idle(ImportTeacherForm& f) {
        return f.drop_area->isVisibleTo(&f) && f.file_btn->isVisibleTo(&f) && !f.progress->isVisibleTo(&f) &&
               !f.cancel_btn->isVisibleTo(&f) && !f.finish_btn->isVisibleTo(&f) && f.progress->value() == 0 &&
               f.status_label->text().isEmpty();
    }
};

TEST_F(ImportFormTest, RowsLeftOutAreCountedWithTheirReasons) {
    ImportTeacherForm f;
    // 300 characters are over the limit of 200. The good row is row 2 and this one row 3, the
    // number the message gives; the good row is stored all the same.
    const QByteArray long_name(300, 'x');
    const QString path = write("staff.html", page(staff_row("علی احمدی", "آموزشی", "24") +
                                                  staff_row(long_name.constData(), "آموزشی", "12")));
    f.handle_file(path);
    EXPECT_EQ(count("Teachers"), 1);
    EXPECT_EQ(
        last_box(),
        "⚠️ تعداد ۱ ردیف وارد نشد:\n• ردیف 3: «نام» بیش از 200 نویسه است");
    EXPECT_EQ(f.status_label->text(), reading(path));
}

TEST_F(ImportFormTest, AGoodImportIsReportedByTheFinishedViewAlone) {
    ImportTeacherForm f;
    EXPECT_EQ(f.windowTitle(), "وارد کردن گروهی مشخصات معلمان");
    EXPECT_TRUE(idle(f));
    // The upper-case extension has to be accepted like .htm. Four rows give two teachers: the
    // third differs in its group and the fourth in its 36 hours, and neither is reported, unlike a
    // name that is too long.
    const QString path = write(
        "STAFF.HTM", page(staff_row("علی احمدی", "آموزشی", "24") + staff_row("مریم رضایی", "آموزشی", "12") +
                          staff_row("حسن کاظمی", "خدمات", "24") + staff_row("رضا توکلی", "آموزشی", "36")));
    f.handle_file(path);
    EXPECT_EQ(f.file_path, path);
    EXPECT_EQ(count("Teachers"), 2);
    EXPECT_FALSE(f.drop_area->isVisibleTo(&f));
    EXPECT_EQ(f.progress->value(), 100);
    EXPECT_TRUE(f.finish_btn->isVisibleTo(&f));
    // No count and no message: the status line still names the file.
    EXPECT_EQ(f.status_label->text(), reading(path));
    EXPECT_TRUE(message_box::answers().shown.isEmpty());

    // The same form has to be usable again, so the button clears the status, the progress and the
    // drop area.
    f.finish_btn->click();
    EXPECT_TRUE(idle(f));
    EXPECT_TRUE(f.drop_area->toPlainText().isEmpty());
    f.handle_file(path);  // a second import stores nobody twice
    EXPECT_EQ(count("Teachers"), 2);
    EXPECT_TRUE(message_box::answers().shown.isEmpty());
}

TEST_F(ImportFormTest, AFileThatGaveNoTeacherIsNeverReportedAsSuccess) {
    struct Case {
        QString name;
        QByteArray content;
        QString box;
    };
    const std::vector<Case> cases = {
        {"list.xlsx", "not a workbook", "خطا در خواندن فایل اکسل: "},
        {"empty.xls", "", "خطا در خواندن فایل اکسل: "},
        {"page.html", page("<tr><td>بدون ردیف پرسنلی</td></tr>"),
         "⚠️ هیچ ردیف پرسنلی در فایل پیدا نشد."},
    };
    for (const auto& c : cases) {
        // The recorded boxes outlive a form, so they are cleared for each case; otherwise the
        // count of one below would fail from the second case on.
        message_box::answers().shown.clear();
        ImportTeacherForm f;
        const QString path = write(c.name, c.content);
        f.handle_file(path);
        // In Persian: a reader's own English words stay in the log.
        EXPECT_TRUE(last_box().startsWith(c.box)) << last_box().toStdString();
        QString latin = last_box();
        // File extensions may appear in the message, any other Latin letter may not. xlsx stands
        // before xls in the pattern because the first match wins, and the shorter one would leave
        // an x behind.
        latin.remove(QRegularExpression("xlsx|xls|zip"));
        EXPECT_FALSE(latin.contains(QRegularExpression("[A-Za-z]"))) << last_box().toStdString();
        EXPECT_EQ(message_box::answers().shown.size(), 1) << c.name.toStdString();
        // Then the finished view, as after any import.
        EXPECT_EQ(f.status_label->text(), reading(path));
        EXPECT_EQ(f.progress->value(), 100);
        EXPECT_TRUE(f.finish_btn->isVisibleTo(&f));
    }

    // A storage error part way: the box, then the finished view.
    message_box::answers().shown.clear();
    // Here the file is good and storing fails, so the box must speak of saving and keep the
    // storage's own text out.
    break_writes("Teachers", "disk I/O error");
    ImportTeacherForm f;
    const QString path = write("staff.htm", page(staff_row("علی احمدی", "آموزشی", "24")));
    f.handle_file(path);
    EXPECT_EQ(message_box::answers().shown.size(), 1);
    EXPECT_TRUE(last_box().contains("ذخیره نشد") && !last_box().contains("disk I/O error"))
        << last_box().toStdString();
    EXPECT_EQ(f.status_label->text(), reading(path));
    EXPECT_EQ(f.progress->value(), 100);
}

TEST_F(ImportFormTest, OtherKindsOfFileAreRefused) {
    ImportTeacherForm f;
    for (const char* name : {"list.pdf", "list.csv", "drop.txt"}) {
        const QString path = write(name, "x");
        f.handle_file(path);
        EXPECT_EQ(last_box(), "فقط فایل اکسل یا HTML مجاز است.");
        // The refused file is still named in the drop area, but file_path stays empty and the file
        // button stays visible, so another file can be chosen at once.
        EXPECT_EQ(f.drop_area->toPlainText(), "📄 فایل انتخاب شده:\n\u2066" + path + "\u2069");
        EXPECT_TRUE(f.file_btn->isVisibleTo(&f));
        EXPECT_TRUE(f.drop_area->isVisibleTo(&f));
        EXPECT_FALSE(f.file_path.has_value());
    }
}

TEST_F(ImportFormTest, LooksLikeTheProgramsDialog) {
    ImportTeacherForm f;
    f.resize(1000, 640);
    testing::grab_to(f, "import_teacher_form.png");
    // The second picture is taken without pressing finish, so it shows the finished view.
    f.handle_file(write("staff.htm", page(staff_row("علی احمدی", "آموزشی", "24"))));
    testing::grab_to(f, "import_teacher_form_done.png");
}

}  // namespace
}  // namespace tavirel
