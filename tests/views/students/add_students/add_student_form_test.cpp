/*
 * Drives the form that adds or edits a student through its own widgets, then reads the outcome
 * from the Students table, the photo folder and the recorded dialogs. The usual path is to make
 * class 101 ready, fill the boxes, call submit_student and compare the stored row.
 * AlertDialog::answers() collects the messages and file_dialog::answers() hands out queued paths
 * in place of a chooser. The messages outlive a single form, so loops clear them before each case.
 * The phone tests send key events, since the shown text there can hold marks that must not reach
 * the database.
 */
#include "views/students/add_students/add_student_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "views/components/input/box_keys.h"
#include "views/components/input/phone_box.h"
#include "views/pasted_text.h"
#include "views/students/students_fixture.h"

namespace tavirel {
namespace {

// The database, the list of opened class editors and the photo helpers come from the shared base;
// this class adds what is needed to fill one form and to make pictures.
class AddStudentFormTest : public testing::StudentsFixture {
protected:
    // Sets the four boxes that may not be blank. setText replaces what was there, so a test can
    // call this on a form that was already used or loaded from a row.
    static void fill(AddStudentForm& form, const QString& name, const QString& last, const QString& code,
                     const QString& classroom) {
        form.name_input->setText(name);
        form.last_name_input->setText(last);
        form.code_input->setText(code);
        form.class_name_input->setText(classroom);
    }
    // A picture file outside the photo folder, chosen in the file dialog.
    QString picture(const QString& name, QColor colour) {
        const QString path = pictures.filePath(name);
        QImage image(30, 40, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so it is filled before it is saved.
        image.fill(colour);
        // The image format follows from the suffix of the name. EXPECT is used because the fatal
        // ASSERT form needs a function that returns void.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // A file that cannot be opened reads as empty, so two absent files would compare equal.
    // Callers therefore compare against content known to exist, such as a picture just saved or
    // the literal OLD.
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Removed with its content when the fixture goes, and gtest builds a new fixture for each
    // test, so names need to differ only within a test.
    QTemporaryDir pictures;
};

TEST_F(AddStudentFormTest, RequiredFieldsMayNotBeBlank) {
    AddStudentForm form;
    // Each row spoils one box and leaves the other three valid, in the order name, last name,
    // code, class. The last row holds a single NUL character: its length is 1, so a plain test for
    // an empty string would let it through.
    const QString blanks[][4] = {
        {"", "احمدی", "111", "101"},
        {"علی", "   ", "111", "101"},
        {"علی", "احمدی", " ", "101"},
        {"علی", "احمدی", "111", ""},
        {QString(QChar(u'\0')), "احمدی", "111", "101"},
    };
    for (const auto& b : blanks) {
        AlertDialog::answers().shown.clear();
        fill(form, b[0], b[1], b[2], b[3]);
        form.submit_student();
        EXPECT_EQ(AlertDialog::answers().shown, QStringList{"✅ لطفاً فیلد\u200cهای ضروری را پر کنید."});
    }
    // Counted once after the loop: a row stored by any of the cases would still be there.
    EXPECT_EQ(count("Students"), 0);
    EXPECT_TRUE(editors.empty());  // no readiness check either
}

TEST_F(AddStudentFormTest, ANulPastedIntoABoxIsLeftOutAndTheRestStored) {
    using testing::with_nul;
    // Class 101 has to be ready. Otherwise a second dialog about the class would follow the
    // success message and the exact list comparison below would fail.
    add_derived_class("101");
    struct Case {
        // A pointer to member names the box before a form exists, because each case builds its own
        // form.
        QLineEdit* AddStudentForm::*box;
        const char* column;
        QString pasted;
        std::string stored;
    };
    // The stored text is the pasted one without the NUL and without blanks at its ends: the
    // father's name is pasted with a trailing blank and comes back without it, while the blank
    // inside the address stays. The code keeps its leading zeros, 0012, so it is handled as text
    // and not as a number.
    const Case cases[] = {
        {&AddStudentForm::name_input, "name", with_nul("عل", "ی"), "علی"},
        {&AddStudentForm::last_name_input, "last_name", with_nul("", with_nul("احمدی")), "احمدی"},
        {&AddStudentForm::code_input, "code", with_nul("00", "12"), "0012"},
        {&AddStudentForm::father_name_input, "fathers_name", with_nul("حسن "), "حسن"},
        {&AddStudentForm::class_name_input, "classroom_name", with_nul("10", "1"), "101"},
        {&AddStudentForm::father_mobile_input, "fathers_mobile_number", with_nul("0912", "1234567"),
         "09121234567"},
        {&AddStudentForm::mother_mobile_input, "mothers_mobile_number", with_nul("0912", "7654321"),
         "09127654321"},
        {&AddStudentForm::student_mobile_input, "student_mobile_number", with_nul("0935", "1112233"),
         "09351112233"},
        {&AddStudentForm::birthday_input, "birthday", with_nul("1390/02", "/03"), "1390/02/03"},
        {&AddStudentForm::home_phone_input, "home_phone", with_nul("021", "44556677"), "02144556677"},
        {&AddStudentForm::health_status_input, "health_status", with_nul("سا", "لم"), "سالم"},
        {&AddStudentForm::address_input, "address", with_nul("تهران،", " آزادی"), "تهران، آزادی"},
        {&AddStudentForm::important_notes_input, "important_notes", with_nul("حساسیت", " دارویی"),
         "حساسیت دارویی"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Frees code 0012 for the next case, since a taken code is refused, and leaves one row for
        // the SELECT that has no WHERE.
        sql("DELETE FROM Students");
        AlertDialog::answers().shown.clear();
        AddStudentForm form;
        fill(form, "علی", "احمدی", "0012", "101");
        // Comes after fill, so that for the required boxes the pasted text is what gets submitted
        // and not the default.
        testing::paste_into(form.*c.box, c.pasted);
        // Makes sure the NUL really arrived in the box. If the paste had already dropped it, the
        // check of the stored value would prove nothing about submitting.
        ASSERT_EQ((form.*c.box)->text(), c.pasted);
        form.submit_student();
        EXPECT_EQ(AlertDialog::answers().shown, QStringList{"✅ دانش\u200Cآموز ثبت شد."});
        // A column name cannot be bound as an SQL parameter, so it is joined into the statement;
        // it comes from the table of cases above.
        EXPECT_EQ(text(std::string("SELECT ") + c.column + " FROM Students"), c.stored);
    }
}

TEST_F(AddStudentFormTest, AnAddStoresTheRecordAndThePhotoUnderTheSavedCode) {
    add_derived_class("101");
    int saves = 0;
    // No student means the form adds; the callback counts the saves that succeeded.
    AddStudentForm form(std::nullopt, [&] { ++saves; });
    // The answer must be queued before _select_image asks for it.
    file_dialog::answers().queue(picture("a.png", Qt::red));
    form._select_image();
    // The code is typed after the picture was chosen, in Persian digits.
    fill(form, "  علی ", "احمدی", "۰۰۱۲", "101");
    form.birthday_input->setText("1390/2/3");
    form.sort_input->setText("");
    form.submit_student();

    EXPECT_EQ(AlertDialog::answers().shown, QStringList{"✅ دانش\u200Cآموز ثبت شد."});
    EXPECT_EQ(saves, 1);
    const auto row = sql("SELECT name, code, birthday, sort FROM Students").rows.at(0);
    EXPECT_EQ(row.text_at(0), "علی");
    // The code was typed in Persian digits and is stored as 0012. The photo check below uses that
    // same form, so the file name comes from the saved code and not from the typed one.
    EXPECT_EQ(row.text_at(1), "0012");
    EXPECT_EQ(row.text_at(2), "1390/2/3");  // as typed
    EXPECT_FALSE(row.int_at(3));
    // Equal bytes mean the picture is copied as it is, not decoded and encoded again.
    EXPECT_EQ(bytes(photo_file("0012")), bytes(pictures.filePath("a.png")));
    EXPECT_TRUE(form.name_input->text().isEmpty());
    EXPECT_TRUE(editors.empty());  // the class was ready

    // The picture went with the first student; the next one gets none.
    EXPECT_FALSE(form.selected_image_path);
    EXPECT_TRUE(form.image_label->pixmap().isNull());
    fill(form, "رضا", "کریمی", "0013", "101");
    form.submit_student();
    // The second add succeeds on the form the first one cleared, so the missing photo below is not
    // just the result of a refused save.
    EXPECT_EQ(count("Students"), 2);
    EXPECT_FALSE(QFile::exists(photo_file("0013")));
}

TEST_F(AddStudentFormTest, OnlyADigitCodeNamesAPhotoFile) {
    add_derived_class("101");
    // The list holds C strings, so each pass makes its own QString. Neither code consists of
    // digits alone, and the second also contains path separators.
    for (const QString code : {"ab12", "12/../x"}) {
        AddStudentForm form;
        file_dialog::answers().queue(picture("b.png", Qt::blue));
        form._select_image();
        fill(form, "علی", "احمدی", code, "101");
        form.submit_student();
    }
    // Both students are stored all the same: the code decides about the photo file, not about the
    // record.
    EXPECT_EQ(count("Students"), 2);
    const QDir folder(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty());
    // The listing above covers the folder itself; this looks one level up, where a name with ".."
    // in it could lead.
    EXPECT_FALSE(QFile::exists(folder.filePath("../x.jpg")));
}

TEST_F(AddStudentFormTest, ATakenCodeStoresNothingAndKeepsTheOtherPhoto) {
    add_student("رضا", "کریمی", "111");
    // Three bytes that no saved PNG could equal, so a copy over the photo of the other student
    // would show.
    store_photo("111", QByteArray("OLD"));
    add_derived_class("101");
    int saves = 0;
    AddStudentForm form(std::nullopt, [&] { ++saves; });
    file_dialog::answers().queue(picture("c.png", Qt::green));
    form._select_image();
    fill(form, "علی", "احمدی", "111", "101");
    form.submit_student();
    // One message in all: neither a success nor a notice about the class follows the refusal.
    ASSERT_EQ(AlertDialog::answers().shown.size(), 1);
    EXPECT_EQ(
        AlertDialog::answers().shown[0],
        "❌ کد دانش‌آموزی «111» برای دانش‌آموز دیگری ثبت شده است.");
    EXPECT_EQ(saves, 0);
    // A refused save leaves the form filled, so the user can correct the code and submit again.
    EXPECT_EQ(form.name_input->text(), "علی");
    EXPECT_EQ(bytes(photo_file("111")), "OLD");
    EXPECT_EQ(count("Students"), 1);
}

TEST_F(AddStudentFormTest, AFailedSaveIsToldAndCopiesNoPhoto) {
    add_derived_class("101");
    // SQLite's words stay in the log, also when they quote a Persian value
    // of the file's own definitions; the user reads that nothing was stored.
    struct Case {
        // Holds its own quotes, because it is spliced into the RAISE call as it stands.
        const char* refusal;  // as an SQL literal
        const char* hidden;
    };
    // A doubled quote inside an SQL literal stands for one quote. The second refusal therefore
    // reads name = 'علی' once SQLite has parsed it, and the hidden part is looked for with a
    // single closing quote.
    const Case cases[] = {
        {"'disk is full'", "disk is full"},
        {"'CHECK constraint failed: id <= 3 OR name = ''علی'''", "علی'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        AlertDialog::answers().shown.clear();
        // The trigger of the previous case has the same name and must go first; IF EXISTS covers
        // the first pass.
        sql("DROP TRIGGER IF EXISTS refuse");
        // RAISE(ABORT) in a BEFORE INSERT trigger makes the insert fail inside SQLite, after the
        // form's own checks on the boxes have let the values pass.
        sql(std::string("CREATE TRIGGER refuse BEFORE INSERT ON Students BEGIN SELECT RAISE(ABORT, ") +
            c.refusal + "); END");
        int saves = 0;
        AddStudentForm form(std::nullopt, [&] { ++saves; });
        file_dialog::answers().queue(picture("d.png", Qt::green));
        // A picture is chosen so that the order of steps can be seen: if the photo were copied
        // before the insert, a file for code 222 would be left behind.
        form._select_image();
        fill(form, "علی", "احمدی", "222", "101");
        form.submit_student();
        ASSERT_FALSE(AlertDialog::answers().shown.isEmpty());
        EXPECT_EQ(AlertDialog::answers().shown[0],
                  "❌ این اطلاعات با اطلاعات ثبت\u200cشده\u200cی دیگری نمی\u200cخواند و ذخیره نشد.");
        EXPECT_FALSE(AlertDialog::answers().shown[0].contains(QString::fromUtf8(c.hidden)));
        EXPECT_EQ(saves, 0);
        EXPECT_EQ(form.name_input->text(), "علی");
        EXPECT_FALSE(QFile::exists(photo_file("222")));
    }
}

TEST_F(AddStudentFormTest, AValueFarLongerThanItsFieldIsRefusedAndNothingIsStored) {
    add_derived_class("101");
    add_student("علی", "احمدی", "111", "101");
    struct Case {
        const char* name;
        // Takes the form, so that a case can fill the required boxes and then overfill one.
        std::function<void(AddStudentForm&)> fill_in;
        const char* says;
    };
    // The limits show in the messages: 300 letters against 200 for the family name, 100 digits
    // against 50 for the mobile. The limit counts characters; the letter U+0628 takes two bytes in
    // UTF-8.
    const Case cases[] = {
        {"a family name of 300 letters",
         [](AddStudentForm& f) { fill(f, "رضا", QString(300, QChar(0x0628)), "222", "101"); },
         "❌ «نام خانوادگی» بیش از 200 نویسه است؛ اطلاعات ذخیره نشد."},
        {"a mobile of 100 digits",
         [](AddStudentForm& f) {
             // The required boxes get valid values, so the refusal can come from the long mobile
             // alone.
             fill(f, "رضا", "رضایی", "222", "101");
             f.father_mobile_input->setText(QString(100, '9'));
         },
         "❌ «موبایل پدر» بیش از 50 نویسه است؛ اطلاعات ذخیره نشد."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same value has to be refused on both paths, the insert of a new student and the
        // update of the stored one.
        for (const bool edit : {false, true}) {
            AlertDialog::answers().shown.clear();
            const Student stored = Student::from_row(sql("SELECT * FROM Students").rows.at(0));
            AddStudentForm form(edit ? std::optional<Student>(stored) : std::nullopt);
            c.fill_in(form);
            form.submit_student();
            ASSERT_FALSE(AlertDialog::answers().shown.isEmpty());
            EXPECT_EQ(AlertDialog::answers().shown[0], QString::fromUtf8(c.says));
            // The one row is the student added at the start. The count shows that the add inserted
            // nothing, the family name below that the edit changed nothing.
            EXPECT_EQ(count("Students"), 1);
            EXPECT_EQ(sql("SELECT id, last_name FROM Students").rows.at(0).text_at(1), "احمدی");
        }
    }
}

TEST_F(AddStudentFormTest, AnEditUpdatesTheSameRowAndKeepsTheFields) {
    const int id = add_student("علی", "احمدی", "111", "101");
    store_photo("111");
    add_derived_class("101");
    sql("UPDATE Students SET address = 'تهران', sort = 4 WHERE id = ?", {id});
    const Student stored = Student::from_row(sql("SELECT * FROM Students").rows.at(0));
    int saves = 0;
    // A student passed in makes the form edit that row; compare std::nullopt for an add.
    AddStudentForm form(stored, [&] { ++saves; });
    EXPECT_EQ(form.address_input->text(), "تهران");
    EXPECT_EQ(form.sort_input->text(), "4");
    // The form is never shown, so isVisible would be false whatever the section's state.
    // isVisibleTo tells whether it would appear together with the form.
    EXPECT_FALSE(form.additional_content->isVisibleTo(&form));  // closed even with values
    EXPECT_FALSE(form.image_label->pixmap().isNull());          // the stored photo

    form.code_input->setText("112");
    form.sort_input->setText("0");
    // Submitted twice because an edit keeps its fields. On the second save code 112 is already in
    // the table, but on this same student, so it must not count as taken.
    form.submit_student();
    form.submit_student();
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(AlertDialog::answers().shown.count("✅ اطلاعات دانش\u200Cآموز بروزرسانی شد."), 2);
    EXPECT_EQ(form.code_input->text(), "112");
    const auto row = sql("SELECT id, code, sort FROM Students").rows;
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].int_at(0), id);
    EXPECT_EQ(row[0].text_at(1), "112");
    // An order of 0 is a value of its own and is stored, unlike the empty order box in the add
    // test.
    EXPECT_EQ(row[0].int_at(2), 0);
    EXPECT_TRUE(QFile::exists(photo_file("111")));  // nothing renames the old photo
}

// A phone box reads left to right, its groups in the typed order: set as
// the window's right-to-left text, Arabic digits between blanks would run
// from the right («+٩٨ ٩١٢ ١٢٣ ٤٥ ٦٧» read as «+٦٧ ٤٥ ١٢٣ ٩١٢ ٩٨»). What is
// typed is stored as typed, byte for byte, and again after an edit of the
// reloaded form; each key does what it shows.
TEST_F(AddStudentFormTest, APhoneBoxReadsLeftToRightAndKeepsTheFieldAsTyped) {
    add_derived_class("101");
    // Sends one key press straight to the box. sendEvent returns after the event is handled, so
    // the event can live on the stack.
    const auto key = [](QLineEdit* box, int code, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
    };
    const auto type = [&](QLineEdit* box, const QString& text) {
        // The key code says nothing here; the box inserts the text that the event carries, one
        // character for each press.
        for (QChar c : text) key(box, Qt::Key_unknown, c);
    };
    // Where each group begins, from the left, in the order typed.
    const auto misread = [](QLineEdit* box) {
        const QString shown = box->text();
        std::vector<int> lefts;
        const auto apart = [](QChar c) {
            // U+200E, the left-to-right mark, is not a space to isSpace, so it is listed. A mark
            // in the shown text then counts as a gap and not as the start of a group.
            return c.isSpace() || c == u'-' || c == u'/' || c == QChar(0x200E);
        };
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // Goes on only at the first character of a group: one that is no separator and has a
            // separator or nothing before it.
            if (apart(shown[i]) || (i > 0 && !apart(shown[i - 1]))) continue;
            box->setCursorPosition(static_cast<int>(i));
            // The cursor rectangle is asked for through the input method query, which is public,
            // while QLineEdit::cursorRect is protected.
            lefts.push_back(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left());
        }
        // Reading left to right, each group must begin further right than the one before. Left
        // edges 10, 40, 70 give false; 10, 40, 40 or 70, 40, 10 hold a pair that does not grow and
        // give true.
        return std::adjacent_find(lefts.begin(), lefts.end(), std::greater_equal<int>()) != lefts.end();
    };
    const auto stored = [&] {
        return sql("SELECT fathers_mobile_number FROM Students").rows.at(0).text_at(0).value_or("");
    };
    for (const char* typed : {"+٩٨ ٩١٢ ١٢٣ ٤٥ ٦٧", "٠٩١٢-١٢٣-٤٥٦٧/٠٩٣٥-١٢٣-٤٥٦٧",
                              "٠٩١٢ ١٢٣ ٤٥٦٧ / 0935 123 4567", "0912 123 4567 / 0935 123 4567"}) {
        SCOPED_TRACE(typed);
        const QString field = QString::fromUtf8(typed);
        sql("DELETE FROM Students");
        {
            // This form ends with the block, so the next one can know the number from the database
            // alone.
            AddStudentForm form;
            form.show();
            fill(form, "علی", "احمدی", "0012", "101");
            type(form.father_mobile_input, field);
            EXPECT_FALSE(misread(form.father_mobile_input));
            form.submit_student();
            EXPECT_EQ(stored(), typed);
        }
        const Student student = Student::from_row(sql("SELECT * FROM Students").rows.at(0));
        AddStudentForm form(student, [] {});
        form.show();
        QLineEdit* box = form.father_mobile_input;
        EXPECT_FALSE(misread(box));
        // A field without Arabic digits is shown as it is.
        if (field.front() == u'0') {
            EXPECT_EQ(box->text(), field);
        }
        // Saving the reloaded form untouched must not add anything that the box put in for
        // display.
        form.submit_student();
        EXPECT_EQ(stored(), typed);

        // Back over the last group, its blank and the group before, then
        // from the start over the first; each key takes a letter.
        box->setCursorPosition(static_cast<int>(box->text().size()));
        // Ten presses for the first sample take « ١٢٣ ٤٥ ٦٧», its last three groups with their
        // blanks. Typing field.right(10) puts the same ten characters back.
        for (int i = 0; i < 10; ++i) key(box, Qt::Key_Backspace);
        type(box, field.right(10));
        key(box, Qt::Key_Home);
        // Steps over the first character, so that Backspace removes it and the next line types it
        // again at the front.
        key(box, Qt::Key_Right);
        key(box, Qt::Key_Backspace);
        type(box, field.left(1));
        EXPECT_FALSE(misread(box));
        form.submit_student();
        EXPECT_EQ(stored(), typed);
        key(box, Qt::Key_End);
        // The first sample loses two digits and the blank before them, the others three digits,
        // which is what chopped(3) gives.
        for (int i = 0; i < 3; ++i) key(box, Qt::Key_Backspace);
        form.submit_student();
        EXPECT_EQ(QString::fromStdString(stored()), field.chopped(3));
    }
}

// Edits of a phone box with the keys a keyboard sends: each of the four
// boxes saves the letters it shows, no mark and no letter fewer, copies out
// the field as typed, and undoes as the form's other boxes do.
TEST_F(AddStudentFormTest, EachPhoneBoxSavesTheLettersItShowsAfterAnEdit) {
    add_derived_class("101");
    using testing::press;
    using testing::type;
    // The text is typed, then the edit runs. saved is what the box holds without marks, stored
    // what the column holds after submitting.
    struct Edit {
        const char* name;
        const char* typed;
        std::function<void(QLineEdit*)> edit;
        const char* saved;
        const char* stored;
    };
    const Edit edits[] = {
        {"select all, paste the same", "٠٩١٢ ١٢٣",
         [](QLineEdit* box) {
             press(box, QKeySequence::SelectAll);
             testing::paste(box, "٠٩١٢ ١٢٣");
         },
         "٠٩١٢ ١٢٣", "٠٩١٢ ١٢٣"},
        {"select to the start, delete, type anew", "٠٩١٢",
         [](QLineEdit* box) {
             // After typing, the cursor stands at the end, so the selection to the start covers
             // the whole number.
             press(box, QKeySequence::SelectStartOfLine);
             press(box, Qt::Key_Delete);
             type(box, "09121234567");
         },
         "09121234567", "09121234567"},
        {"Home, Delete on a digit", "١",
         [](QLineEdit* box) {
             press(box, Qt::Key_Home);
             press(box, Qt::Key_Delete);
         },
         "", ""},
        {"Home, Delete on two groups", "٩ ٨",
         [](QLineEdit* box) {
             // Deleting the first group leaves its blank in front. The box still holds « ٨», but
             // the stored value is trimmed to «٨», hence two different expectations.
             press(box, Qt::Key_Home);
             press(box, Qt::Key_Delete);
         },
         " ٨", "٨"},
        {"select all, type the same digit", "١",
         [](QLineEdit* box) {
             press(box, QKeySequence::SelectAll);
             type(box, "١");
         },
         "١", "١"},
        {"select all, copy", "٠٩١٢ ١٢٣ ٤٥٦٧",
         [](QLineEdit* box) {
             press(box, QKeySequence::SelectAll);
             press(box, QKeySequence::Copy);
         },
         "٠٩١٢ ١٢٣ ٤٥٦٧", "٠٩١٢ ١٢٣ ٤٥٦٧"},
        {"typed, then undone", "٠٩١٢ ٣٤٥", [](QLineEdit* box) { press(box, QKeySequence::Undo); }, "", ""},
    };
    struct Phone {
        QLineEdit* AddStudentForm::*box;
        const char* column;
    };
    const Phone phones[] = {{&AddStudentForm::father_mobile_input, "fathers_mobile_number"},
                            {&AddStudentForm::mother_mobile_input, "mothers_mobile_number"},
                            {&AddStudentForm::student_mobile_input, "student_mobile_number"},
                            {&AddStudentForm::home_phone_input, "home_phone"}};
    // Reads a NULL as an empty string, so cases that leave the box empty pass whether the column
    // holds NULL or "".
    const auto stored = [&](const char* column) {
        return sql(std::string("SELECT ") + column + " FROM Students").rows.at(0).text_at(0).value_or("");
    };
    for (const Phone& phone : phones) {
        for (const Edit& e : edits) {
            SCOPED_TRACE(std::string(phone.column) + ": " + e.name);
            sql("DELETE FROM Students");
            // In a right-to-left window, as the program opens the form.
            QWidget window;
            window.setLayoutDirection(Qt::RightToLeft);
            // The layout hands the form to the window as a child, and the window deletes it at the
            // end of the pass.
            auto* form = new AddStudentForm();
            (new QVBoxLayout(&window))->addWidget(form);
            window.show();
            fill(*form, "علی", "احمدی", "0012", "101");
            form->additional_content->show();
            QLineEdit* box = form->*phone.box;
            EXPECT_FALSE(box->dragEnabled());  // a drag would carry the marks out
            // The same keys in the address box, which keeps no marks.
            QLineEdit* plain = form->address_input;
            // Index 0 is the phone box, index 1 the address box.
            QString copied[2];
            for (QLineEdit* each : {box, plain}) {
                // Cleared for each box, so that text copied from the phone box cannot pass for a
                // copy from the address box.
                QGuiApplication::clipboard()->clear();
                type(each, QString::fromUtf8(e.typed));
                e.edit(each);
                copied[each == plain] = QGuiApplication::clipboard()->text();
            }
            EXPECT_EQ(typed_text(box).toStdString(), e.saved);
            // The address box is the yardstick: after the same keys the phone box must hold the
            // same letters, copy the same text and store the same value.
            EXPECT_EQ(typed_text(box), plain->text());
            EXPECT_EQ(copied[0], copied[1]);
            form->submit_student();
            EXPECT_EQ(stored(phone.column), e.stored);
            EXPECT_EQ(stored("address"), e.stored);
        }
    }
}

TEST_F(AddStudentFormTest, ANewClassSendsTheUserToTheClassEditor) {
    AddStudentForm form;
    fill(form, "علی", "احمدی", "111", "کلاس نو");
    form.submit_student();
    ASSERT_EQ(AlertDialog::answers().shown.size(), 2);
    // The order matters: the student is stored and reported first, and a class without grade or
    // major is raised after that, so it does not block the add.
    EXPECT_EQ(AlertDialog::answers().shown[0], "✅ دانش\u200Cآموز ثبت شد.");
    EXPECT_TRUE(AlertDialog::answers().shown[1].startsWith("کلاس 'کلاس نو' پایه یا رشته ندارد"));
    EXPECT_EQ(editors, std::vector<bool>{true});
}

TEST_F(AddStudentFormTest, TheOrderFieldTakesWholeNumbersUpTo999999) {
    AddStudentForm form;
    const QValidator* v = form.sort_input->validator();
    ASSERT_NE(v, nullptr);
    struct Case {
        QString text;
        QValidator::State state;
    };
    // Invalid, unlike Intermediate, means the text cannot be typed at all: a seventh digit that
    // makes 1000000 is refused at the key.
    const Case cases[] = {{"0", QValidator::Acceptable},
                          {"999999", QValidator::Acceptable},
                          {"1000000", QValidator::Invalid},
                          {"-1", QValidator::Invalid},
                          {"ab", QValidator::Invalid}};
    for (const auto& c : cases) {
        // validate takes its text and position by non-const reference, so it gets a copy.
        QString t = c.text;
        int pos = 0;
        EXPECT_EQ(v->validate(t, pos), c.state) << c.text.toStdString();
    }
    form.sort_input->setText("+");
    EXPECT_TRUE(form.form_data()["sort"].is_null());  // a lone sign is no order
}

TEST_F(AddStudentFormTest, TheOptionalSectionOpensAndCloses) {
    AddStudentForm form;
    EXPECT_EQ(form.toggle_btn->text(), "▼ نمایش اطلاعات تکمیلی اختیاری");
    form.toggle_btn->click();
    EXPECT_TRUE(form.additional_content->isVisibleTo(&form));
    EXPECT_EQ(form.toggle_btn->text(), "▲ پنهان کردن اطلاعات تکمیلی");
    form.toggle_btn->click();
    EXPECT_FALSE(form.additional_content->isVisibleTo(&form));
    // After closing, the label lacks the last word it had at the start, so the two closed states
    // differ in text.
    EXPECT_EQ(form.toggle_btn->text(), "▼ نمایش اطلاعات تکمیلی");
}

TEST_F(AddStudentFormTest, CancellingThePictureChooserKeepsAnEarlierChoice) {
    AddStudentForm form;
    const QString path = picture("e.png", Qt::yellow);
    file_dialog::answers().queue(path);
    form._select_image();
    // An empty path is what the chooser gives when the user cancels.
    file_dialog::answers().queue(QString());
    form._select_image();
    EXPECT_EQ(form.selected_image_path, path);
}

}  // namespace
}  // namespace tavirel
