#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/teacher.h"
#include "repositories/teacher/teacher_repository_interface.h"

namespace tavirel {

// What a staff-list import stored: one record per imported row, in file
// order (their ids stay unset), and how many there are.
struct TeacherImportResult {
    std::vector<Teacher> teachers;
    int count = 0;
    // Staff rows left out, and why the first few of them were.
    int skipped = 0;
    std::vector<std::string> skip_reasons;
    static constexpr std::size_t reasons_kept = 3;
};

// The operations on teachers that forms, lists, pickers, the timetable and
// the weekly arrangement share. Plain class, no cache: every call reads the
// store afresh and lets its errors through.
class TeacherViewModel {
public:
    // Splits one full name into (given-name part, family-name part).
    using NameSplitter =
        std::function<std::pair<std::string, std::string>(const std::optional<std::string>&)>;
    // Told with a value from 0 to 100 as an import goes through its rows.
    using Progress = std::function<void(int)>;

    // Stored in available_days for a teacher who comes on no day. Unlike the
    // empty text (never arranged: present every day) it names a day that no
    // school has, so every presence test, strict id readers included, finds
    // no day; get_teacher_days gives no day for it.
    static constexpr const char* no_presence_day = "0";

    // Without a splitter the import uses a NameSplitterHeuristic of its own.
    explicit TeacherViewModel(std::shared_ptr<TeacherRepositoryInterface> repo, NameSplitter split_name = {});

    std::shared_ptr<TeacherRepositoryInterface> repo;

    // In Persian order of last name.
    std::vector<Teacher> get_all_teachers();
    std::optional<Teacher> get_teacher_by_id(int teacher_id);
    std::optional<Teacher> get_teacher(int teacher_id);
    // The stored record with its new id.
    Teacher add_teacher(std::optional<std::string> gender, std::optional<std::string> first_name,
                        std::optional<std::string> last_name, std::optional<std::string> study_major_id,
                        std::optional<std::string> available_days, std::optional<int> available_hours,
                        std::optional<std::string> main_subject_ids,
                        std::optional<std::string> forbidden_grade_ids,
                        std::optional<std::string> mobile_number,
                        std::optional<std::string> limited_to_classrooms = std::nullopt);
    // Overwrites all ten columns; an omitted limited_to_classrooms clears it.
    Teacher update_teacher(int teacher_id, std::optional<std::string> gender,
                           std::optional<std::string> first_name, std::optional<std::string> last_name,
                           std::optional<std::string> study_major_id,
                           std::optional<std::string> available_days, std::optional<int> available_hours,
                           std::optional<std::string> main_subject_ids,
                           std::optional<std::string> forbidden_grade_ids,
                           std::optional<std::string> mobile_number,
                           std::optional<std::string> limited_to_classrooms = std::nullopt);
    std::vector<Teacher> search_teachers(const std::string& query_text);
    void delete_teacher(int teacher_id);
    // "first last", or " gender last" when full_name is false; "" for an
    // unknown id.
    std::string get_teacher_name(int teacher_id, bool full_name = true);
    // A teacher without presence days (empty text) is present every day.
    bool is_teacher_present_on_day(const Teacher& teacher, int day_id);

    // Staff-list import. A staff row (at least two cells that are dates)
    // becomes a teacher unless its group is the service staff or its hours
    // are a full-time post; a name already stored is counted but not stored
    // again. Persian and Arabic-Indic digits read as ASCII digits.
    std::string update_or_create_by_name(const Teacher& teacher);
    // 1 humanities, 2 mathematics, 3 natural sciences, from keywords.
    int guess_study_major_id(const std::optional<std::string>& teaching_field);
    // Rows of every HTML table of the file. Throws SpreadsheetError, with
    // the reason for the user, when the file can't be read as UTF-8 text;
    // a database error reaches the caller at the row where it happened.
    TeacherImportResult import_teachers_from_html(const std::string& file_path,
                                                  const Progress& progress_bar = {});
    // Rows below the header row (the first row holding four of the column
    // titles) of the active sheet of an .xlsx or the first sheet of an .xls.
    // Throws SpreadsheetError when the workbook can't be read or has no
    // header row.
    TeacherImportResult import_teachers_from_excel(const std::string& file_path,
                                                   const Progress& progress_bar = {});

    std::vector<int> get_teacher_days(int teacher_id);
    // Stores the days sorted ascending; no day at all is stored as
    // no_presence_day. Nothing happens for an unknown id.
    std::optional<Teacher> update_teacher_days(int teacher_id, std::vector<int> days);
    // Every teacher's days as update_teacher_days stores them, all in one
    // transaction: a failure leaves storage as it was.
    void update_all_teacher_days(const std::vector<std::pair<int, std::vector<int>>>& days_by_teacher);
    std::optional<Teacher> update_teacher_hours(int teacher_id, int available_hours);
    // Every teacher's official hours in one transaction.
    void update_all_teacher_hours(const std::vector<std::pair<int, int>>& hours_by_teacher);

private:
    struct StaffRow;
    // `line` is the row's place in the file, for the reason it is left out.
    void store_staff_row(const StaffRow& row, std::size_t line, TeacherImportResult& result);

    NameSplitter split_name_;
};

}  // namespace tavirel
