#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "models/grade.h"
#include "models/major.h"
#include "models/student.h"
#include "models/support/json_writer.h"
#include "repositories/grade/grade_repository_interface.h"
#include "repositories/major/major_repository_interface.h"
#include "repositories/student/student_repository_interface.h"

namespace tavirel {

class ClassroomFromStudentsViewModel;

// What one import of a student list found and stored.
struct StudentImportResult {
    // Every class name of a student row, incomplete rows included.
    std::set<std::string> classrooms;
    // Rows stored, new and updated alike.
    int count = 0;
    std::optional<Grade> grade;
    std::optional<Major> major;
    // Set when the file could not be read; nothing was stored then.
    std::optional<std::string> error;
    // Set when a stop ended the import before the last row; the rows
    // counted were stored and stay.
    bool stopped = false;
    // Student rows left out, and why the first few of them were.
    int skipped = 0;
    std::vector<std::string> skip_reasons;
    static constexpr std::size_t reasons_kept = 3;
};

// The one door of the pages to the student records: lists, lookups,
// entry, search, deletion, birthdays and the two list imports.
class StudentViewModel {
public:
    // The grouping key of students without a class.
    static constexpr const char* no_class_group = "بدون کلاس";

    // Percentage 0..100 of the rows read so far.
    using Progress = std::function<void(int)>;
    // Asked before each row of an import; true ends it there.
    using StopCheck = std::function<bool()>;
    // Splits a full name into (given name, family name).
    using NameSplitter = std::function<std::pair<std::string, std::string>(const std::string&)>;

    StudentViewModel(std::shared_ptr<MajorRepositoryInterface> major_repo,
                     std::shared_ptr<StudentRepositoryInterface> student_repo,
                     std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm,
                     std::shared_ptr<GradeRepositoryInterface> grade_repo, NameSplitter split_name = {});

    // A student built from a data mapping (an object of the 13 text fields,
    // name to important_notes, and `sort`): texts stripped, a missing text
    // empty, a missing sort absent; the code in Latin digits, so that a code
    // typed or exported in another script is the same code. Other keys are
    // ignored.
    static Student student_from_data(const json::Json& data);

    // In Persian order of last name; with the flags, each student also gets
    // the grade of its class, its class and that class's major, and the
    // list is ordered by grade name, class name and last name (by code
    // point, stably).
    std::vector<Student> get_all_students(bool detect_grade = false, bool sort = false,
                                          bool detect_classroom_object = false);
    int get_student_count();
    // The stripped names of the derived classes, once each, by code point.
    std::vector<std::string> get_unique_classrooms();
    std::optional<Grade> get_student_grade_by_student_classroom_name(
        const std::optional<std::string>& classroom_name);
    std::vector<Student> get_student_list_by_classroom_name(const std::string& classroom_name,
                                                            bool sort_by_farsi = true);
    std::optional<Student> get_student_by_id(int student_id);
    // The stored student with its new id; the absent value when the code is
    // taken (nothing is written then).
    std::optional<Student> create_student(const json::Json& data);
    // Replaces every field of the student, the code included.
    bool update_student(int student_id, const json::Json& data);
    // The student's scores, discipline steps and payments go with it.
    bool delete_student(int student_id);
    bool delete_students_by_classroom(const std::string& classroom_name);
    // Students with the text in one of their searched fields; digits of the
    // text also match in Latin form, as codes and mobiles are stored.
    std::vector<Student> search_students(const std::string& query_text);
    // Class name (stripped) to its students in list order; groups in order
    // of first appearance. Students without a class are under no_class_group.
    std::vector<std::pair<std::string, std::vector<Student>>> get_students_grouped_by_class();

    // Students born on the month and day of `target_date` ("YYYYMMDD" or
    // "YYYY/MM/DD"), or of today's Jalali date by the local clock.
    std::vector<Student> get_birthdays_by_date(const std::optional<std::string>& target_date = std::nullopt);

    // Import rules shared by both list formats.
    // An Iranian number as "0..." (mobile "09" and nine digits, or an
    // eleven-digit number beginning with 0), or "" when it is none.
    static std::string normalize_mobile(const std::string& number);
    // The text without `keyword` at its start or end, stripped.
    static std::string clean_field(const std::string& text, const std::string& keyword);
    // Stores the student of that code anew, or adds it. Fields the mapping
    // lacks keep what is stored (an import does not carry them).
    Student update_or_create_student(const json::Json& data);

    // The statistics page of the school-information system: students of its
    // first table; grade and major from the page's header. An import's rows
    // are stored in one transaction, committed at its end, at a stop, or at
    // an error while storing, which then reaches the caller: the rows stored
    // before it stay.
    StudentImportResult import_from_html(const std::string& file_path, const Progress& progress_bar = {},
                                         const StopCheck& stop = {});
    // A workbook (XLSX, or XLS by its name) holding a copy of that table
    // anywhere on its sheet; grade and major from the cells above it.
    StudentImportResult import_from_excel(const std::string& file_path, const Progress& progress_bar = {},
                                          const StopCheck& stop = {});

    const std::shared_ptr<MajorRepositoryInterface> major_repo;
    const std::shared_ptr<StudentRepositoryInterface> student_repo;
    const std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    const std::shared_ptr<GradeRepositoryInterface> grade_repo;

private:
    std::pair<std::string, std::string> split(const std::string& full_name) const;
    // Rewrites a stored student whose code is this one in other digits.
    void adopt_latin_code(const std::optional<std::string>& code, std::map<std::string, int>& others);
    // Stores one row's mapping when its name and code are complete.
    bool store_row(json::Json data, StudentImportResult& result, std::map<std::string, int>& others,
                   std::size_t row_number);
    Student store_student(const json::Json& data, std::map<std::string, int>& others);
    // Latin form of each stored code written in other digits -> student id.
    std::map<std::string, int> codes_in_other_digits();
    void look_up_header(const std::string& grade_text, const std::string& major_text, bool grade_first,
                        StudentImportResult& result);

    NameSplitter split_name_;
};

}  // namespace tavirel
