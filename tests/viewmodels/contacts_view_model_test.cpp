/*
 * Covers the contact lists made from students and teachers, and the phone numbers that go with
 * them. Searching works on lists held in the view model, so the load calls have to come first;
 * until then a search finds nothing. Number normalization needs no stored data, and reading
 * numbers from a workbook reports a bad file on stdout and returns an empty list.
 */
#include "viewmodels/contacts_view_model.h"

#include <gtest/gtest.h>

#include "repositories/student/student_repository.h"
#include "repositories/teacher/teacher_repository.h"
#include "support/empty_school_file_test.h"
#include "support/test_data.h"

namespace tavirel {
namespace {

TEST(ContactsViewModel, NormalizesIranianMobileNumbers) {
    // Normalization uses neither repository, so null pointers are enough and no school file is
    // needed.
    ContactsViewModel vm(nullptr, nullptr);
    // Blanks and hyphens are dropped, then +98, 0098, 98 or a missing prefix becomes a single 0.
    // "00989121234567", for example, loses 0098, leaving 9121234567, and becomes "09121234567".
    // The result must have 11 digits and start with 09. Anything else gives an empty string: a
    // digit too few or too many, a start of 08, or a dot or tab between the digits.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"09121234567", "09121234567"},
        {" 0912-123 4567 ", "09121234567"},
        {"+98 912 123 4567", "09121234567"},
        {"00989121234567", "09121234567"},
        {"989121234567", "09121234567"},
        {"9121234567", "09121234567"},
        // Persian and Arabic-Indic digits are read, and leave as Latin ones.
        {"۰۹۱۲۱۲۳۴۵۶۷", "09121234567"},
        {"09۱۲۱۲۳۴۵۶۷", "09121234567"},
        {"+۹۸ ۹۱۲ ۱۲۳ ۴۵۶۷", "09121234567"},
        {"٠٩١٢١٢٣٤٥٦٧", "09121234567"},
        {"0912123456", ""},
        {"091212345678", ""},
        {"08121234567", ""},
        {"0912.123.4567", ""},
        {"0912\t1234567", ""},
        {"", ""},
    };
    for (const auto& [input, want] : cases) EXPECT_EQ(vm.normalize_iranian_mobile(input), want) << input;
}

class ContactsTest : public testing::EmptySchoolFileTest {
protected:
    ContactsViewModel vm{std::make_shared<StudentRepository>(), std::make_shared<TeacherRepository>()};

    // The code is the name and last name joined without a blank, so a case can predict it. That
    // keeps codes apart only as long as no two students share both names. A missing class or
    // mobile number is stored as NULL.
    static void student(const std::string& name, const std::string& last_name, const std::string& father,
                        std::optional<std::string> classroom, std::optional<std::string> mobile) {
        sql("INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
            "classroom_name) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {name, last_name, name + last_name, father, mobile, classroom});
    }
    // The fixed study major '1' counts on a StudyMajors row, so the case inserts one before it
    // adds teachers.
    static void teacher(const std::string& first, const std::string& last,
                        std::optional<std::string> mobile) {
        sql("INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, "
            "available_hours, "
            "main_subject_ids, mobile_number) VALUES ('مرد', ?, ?, '1', '1', 10, '1', ?)",
            {first, last, mobile});
    }
    // Keeps the order of the list, so comparing the names checks the sorting as well as the
    // selection.
    static std::vector<std::string> names(const std::vector<Contact>& list) {
        std::vector<std::string> out;
        for (const auto& c : list) out.push_back(c.full_name);
        return out;
    }
};

TEST_F(ContactsTest, SearchingTheLoadedContacts) {
    student("علی", "احمدی", "حسن", "701", "09121234567");
    student("رضا", "بهرامی", "", "701 ", "+989121234567");
    student("Sara", "Karimi", "Reza", std::nullopt, std::nullopt);
    sql("INSERT INTO StudyMajors (name) VALUES ('ریاضی')");
    teacher("مریم", "تهرانی", "09351112233");
    teacher("زهرا", "ثابتی", std::nullopt);

    EXPECT_TRUE(vm.search_students_contacts("علی").empty());  // nothing loaded yet
    vm.load_students_contacts();
    vm.load_teachers_contacts();
    const auto& all = vm.get_all_students_contacts();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].full_name, "Sara Karimi");  // Latin letters after Persian ones
    EXPECT_EQ(all[0].description, "فرزند حسن");
    // The father's name is an empty string here, not NULL, and that too leaves the description
    // unset.
    EXPECT_FALSE(all[1].description);  // no father's name recorded
    EXPECT_EQ(all[0].student_code, "علیاحمدی");

    struct Case {
        std::string query;
        std::vector<std::string> students;
    };
    // A query is looked for in the name, the description, the class and the number. A blank one
    // lists everybody, Latin letters match in either case, and "%" is an ordinary character that
    // no contact contains. "فرزند" leaves out the student without a description, while "701" also
    // finds "701 " because part of a text is enough.
    const Case cases[] = {
        {"   ", {"علی احمدی", "رضا بهرامی", "Sara Karimi"}},
        {"فرزند", {"علی احمدی", "Sara Karimi"}},
        {"sara", {"Sara Karimi"}},
        {"9121234567", {"علی احمدی", "رضا بهرامی"}},
        {"0912123", {"علی احمدی"}},  // a stored +98 number has no 0 there
        {"۰۹۱۲۱۲۳", {"علی احمدی"}},  // typed on a Persian keyboard
        {"701", {"علی احمدی", "رضا بهرامی"}},
        {"حسن", {"علی احمدی"}},
        {"%", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(names(vm.search_students_contacts(c.query)), c.students) << c.query;
    // Neither teacher has this word in the name, so the match comes from other text the contact
    // carries.
    EXPECT_EQ(names(vm.search_teachers_contacts("معلم")),
              (std::vector<std::string>{"مریم تهرانی", "زهرا ثابتی"}));
    EXPECT_EQ(names(vm.search_teachers_contacts("0935")), (std::vector<std::string>{"مریم تهرانی"}));

    // Groups go by the stored class name, without trimming. Students without a class are collected
    // under a fixed label, which comes last here.
    const auto groups = vm.get_student_numbers_grouped_by_class();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].first, "701");
    EXPECT_EQ(groups[1].first, "701 ");  // trailing blank: a class of its own
    EXPECT_EQ(groups[2].first, "بدون کلاس");
    EXPECT_EQ(groups[0].second[0].father_phone, "09121234567");
}

TEST_F(ContactsTest, MobileNumbersFromEverySheetOfAWorkbook) {
    // The whole list is compared, so the order of the numbers matters too.
    EXPECT_EQ(vm.read_numbers_from_excel(testing::test_data_path("students/phone_numbers.xlsx")),
              (std::vector<std::string>{"09121234567", "09351112233", "09125556677", "09121112233",
                                        "09127654321"}));
    // An old .xls file, a damaged one and one that does not exist end the same way: no exception,
    // an empty list and one error line.
    for (const char* bad :
         {"students/student_list.xls", "students/truncated.xlsx", "students/missing.xlsx"}) {
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(vm.read_numbers_from_excel(testing::test_data_path(bad)).empty()) << bad;
        // The capture has to be ended in each pass, because GoogleTest allows only one stdout
        // capture at a time.
        EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind("[Excel Error] ", 0), 0u) << bad;
    }
}

}  // namespace
}  // namespace tavirel
