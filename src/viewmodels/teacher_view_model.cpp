#include "viewmodels/teacher_view_model.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <array>
#include <iostream>
#include <stdexcept>

#include "models/support/field_limits.h"
#include "models/support/id_list.h"
#include "models/support/user_error.h"
#include "utils/ascii_digits.h"
#include "utils/error_text.h"
#include "utils/name_splitter_heuristic.h"
#include "utils/spreadsheet/html_table.h"
#include "utils/spreadsheet/workbook_reader.h"
#include "utils/unicode_text.h"

namespace tavirel {

namespace {

// Titles of the staff-list columns, in the order of the staff-row fields.
constexpr std::array<const char*, 10> expected_headers = {
    "ردیف", "کد", "نام", "پست", "گروه", "رشته", "تاریخ شروع", "تاریخ پایان", "تدریس", "ساعت"};
enum Field {
    row_number,
    code,
    full_name,
    post,
    group,
    teaching_field,
    start_date,
    end_date,
    teaching_type,
    hours
};

constexpr const char* html_read_error = "خطا در خواندن HTML: ";
constexpr const char* excel_read_error = "خطا در خواندن فایل اکسل: ";

// Rows of the staff list that are not teachers.
constexpr const char* service_group = "خدمات";
constexpr std::array<const char*, 2> full_time_hours = {"36", "40"};

// Keywords of each study major, tried in this order (1 humanities,
// 2 mathematics, 3 natural sciences); no keyword gives 1.
const std::array<std::pair<int, std::vector<std::string>>, 3>& study_major_keywords() {
    static const std::array<std::pair<int, std::vector<std::string>>, 3> table = {{
        {1, {"ادبیات", "تاریخ", "عربی", "فلسفه", "جامعه", "روانشناسی", "دینی", "تفکر", "انشا"}},
        {2, {"ریاضی", "آمار", "هندسه", "جبر"}},
        {3, {"فیزیک", "شیمی", "زیست", "زمین", "گیاه", "حیوان"}},
    }};
    return table;
}

bool is_date(const std::string& text) {
    static const QRegularExpression date_pattern(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"),
                                                 QRegularExpression::UseUnicodePropertiesOption);
    return date_pattern.match(QString::fromStdString(text)).hasMatch();
}

int count_dates(const std::vector<std::string>& cells) {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), is_date));
}

void report_progress(const TeacherViewModel::Progress& progress, std::size_t index, std::size_t total) {
    if (!progress || total == 0) return;
    const double value = (static_cast<double>(index) + 1.0) / static_cast<double>(total) * 100.0;
    progress(static_cast<int>(value));
}

// The hours as stored: a whole number in ASCII digits; anything else is no
// number of hours and is stored as 0 for the user to complete.
int hours_value(const std::string& text) {
    const std::u32string t = text::to_u32(text);
    if (t.empty() || t.size() > 9 ||
        !std::all_of(t.begin(), t.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; }))
        return 0;
    return std::stoi(text);
}

// A value far longer than its field can be is never stored.
void refuse_too_long(const Teacher& t) {
    if (auto why = field_limits::first_too_long(t))
        throw UserError<std::invalid_argument>(*why + "؛ اطلاعات ذخیره نشد.");
}

}  // namespace

struct TeacherViewModel::StaffRow {
    std::array<std::string, 10> fields;
};

TeacherViewModel::TeacherViewModel(std::shared_ptr<TeacherRepositoryInterface> repo, NameSplitter split_name)
    : repo(std::move(repo)), split_name_(std::move(split_name)) {
    if (!split_name_)
        split_name_ = [splitter = std::make_shared<NameSplitterHeuristic>()](
                          const std::optional<std::string>& name) { return splitter->split_name(name); };
}

std::vector<Teacher> TeacherViewModel::get_all_teachers() { return repo->get_all(); }

std::optional<Teacher> TeacherViewModel::get_teacher_by_id(int teacher_id) {
    return repo->get_by_id(teacher_id);
}

std::optional<Teacher> TeacherViewModel::get_teacher(int teacher_id) { return repo->get_by_id(teacher_id); }

Teacher TeacherViewModel::add_teacher(
    std::optional<std::string> gender, std::optional<std::string> first_name,
    std::optional<std::string> last_name, std::optional<std::string> study_major_id,
    std::optional<std::string> available_days, std::optional<int> available_hours,
    std::optional<std::string> main_subject_ids, std::optional<std::string> forbidden_grade_ids,
    std::optional<std::string> mobile_number, std::optional<std::string> limited_to_classrooms) {
    Teacher t{std::nullopt,
              std::move(gender),
              std::move(first_name),
              std::move(last_name),
              std::move(study_major_id),
              std::move(available_days),
              available_hours,
              std::move(main_subject_ids),
              std::move(forbidden_grade_ids),
              std::move(mobile_number),
              std::move(limited_to_classrooms)};
    refuse_too_long(t);
    t.id = repo->create(t);
    return t;
}

Teacher TeacherViewModel::update_teacher(
    int teacher_id, std::optional<std::string> gender, std::optional<std::string> first_name,
    std::optional<std::string> last_name, std::optional<std::string> study_major_id,
    std::optional<std::string> available_days, std::optional<int> available_hours,
    std::optional<std::string> main_subject_ids, std::optional<std::string> forbidden_grade_ids,
    std::optional<std::string> mobile_number, std::optional<std::string> limited_to_classrooms) {
    Teacher t{teacher_id,
              std::move(gender),
              std::move(first_name),
              std::move(last_name),
              std::move(study_major_id),
              std::move(available_days),
              available_hours,
              std::move(main_subject_ids),
              std::move(forbidden_grade_ids),
              std::move(mobile_number),
              std::move(limited_to_classrooms)};
    refuse_too_long(t);
    repo->update(teacher_id, t);
    return t;
}

std::vector<Teacher> TeacherViewModel::search_teachers(const std::string& query_text) {
    return repo->search(query_text);
}

void TeacherViewModel::delete_teacher(int teacher_id) { repo->delete_(teacher_id); }

std::string TeacherViewModel::get_teacher_name(int teacher_id, bool full_name) {
    auto t = repo->get_by_id(teacher_id);
    if (!t) return {};
    if (full_name) return t->first_name.value_or("") + " " + t->last_name.value_or("");
    return " " + t->gender.value_or("") + " " + t->last_name.value_or("");
}

bool TeacherViewModel::is_teacher_present_on_day(const Teacher& teacher, int day_id) {
    return IdList(teacher.available_days).includes(day_id, IdList::Blank::every_id);
}

std::vector<int> TeacherViewModel::get_teacher_days(int teacher_id) {
    auto t = repo->get_by_id(teacher_id);
    if (!t || t->available_days == no_presence_day) return {};
    return IdList(t->available_days).ids();
}

std::optional<Teacher> TeacherViewModel::update_teacher_days(int teacher_id, std::vector<int> days) {
    auto t = repo->get_by_id(teacher_id);
    if (!t) return std::nullopt;
    std::stable_sort(days.begin(), days.end());
    t->available_days = days.empty() ? std::string(no_presence_day) : IdList::of(days).text();
    repo->update(teacher_id, *t);
    t->id = teacher_id;
    return t;
}

void TeacherViewModel::update_all_teacher_days(
    const std::vector<std::pair<int, std::vector<int>>>& days_by_teacher) {
    std::vector<std::pair<int, std::string>> stored;
    for (auto [id, days] : days_by_teacher) {
        std::stable_sort(days.begin(), days.end());
        stored.emplace_back(id, days.empty() ? std::string(no_presence_day) : IdList::of(days).text());
    }
    repo->update_available_days(stored);
}

std::optional<Teacher> TeacherViewModel::update_teacher_hours(int teacher_id, int available_hours) {
    auto t = repo->get_by_id(teacher_id);
    if (!t) return std::nullopt;
    t->available_hours = available_hours;
    repo->update(teacher_id, *t);
    t->id = teacher_id;
    return t;
}

void TeacherViewModel::update_all_teacher_hours(const std::vector<std::pair<int, int>>& hours_by_teacher) {
    repo->update_available_hours(hours_by_teacher);
}

std::string TeacherViewModel::update_or_create_by_name(const Teacher& teacher) {
    return repo->update_or_create_by_name(teacher);
}

int TeacherViewModel::guess_study_major_id(const std::optional<std::string>& teaching_field) {
    if (!teaching_field || teaching_field->empty()) return 1;
    const std::string field = QString::fromStdString(text::strip(*teaching_field)).toLower().toStdString();
    for (const auto& [id, keywords] : study_major_keywords())
        for (const auto& keyword : keywords)
            if (field.find(keyword) != std::string::npos) return id;
    return 1;
}

void TeacherViewModel::store_staff_row(const StaffRow& row, std::size_t line, TeacherImportResult& result) {
    const std::string& group_text = row.fields[group];
    const std::string& hours_text = row.fields[hours];
    if (group_text == service_group) return;
    if (std::find(full_time_hours.begin(), full_time_hours.end(), hours_text) != full_time_hours.end())
        return;

    // The splitter gives the given-name part first, the family-name part
    // second; a text far past any real name is not split and is refused below.
    const std::string& whole_name = row.fields[full_name];
    auto [given_name, family_name] =
        whole_name.size() > 2 * field_limits::name && text::length(whole_name) > 2 * field_limits::name
            ? std::pair<std::string, std::string>{whole_name, ""}
            : split_name_(whole_name);

    Teacher teacher;
    teacher.gender = "";
    teacher.first_name = given_name;
    teacher.last_name = family_name;
    teacher.study_major_id = std::to_string(guess_study_major_id(row.fields[teaching_field]));
    teacher.available_days = std::to_string(QRandomGenerator::global()->bounded(1, 5));
    teacher.available_hours = hours_value(hours_text);
    teacher.main_subject_ids = "1";
    teacher.mobile_number = "09";
    if (auto why = field_limits::first_too_long(teacher)) {
        ++result.skipped;
        if (result.skip_reasons.size() < TeacherImportResult::reasons_kept)
            result.skip_reasons.push_back("ردیف " + std::to_string(line) + ": " + *why);
        return;
    }
    update_or_create_by_name(teacher);
    result.teachers.push_back(std::move(teacher));
    ++result.count;
}

TeacherImportResult TeacherViewModel::import_teachers_from_html(const std::string& file_path,
                                                                const Progress& progress_bar) {
    std::vector<std::vector<std::string>> rows;
    try {
        rows = spreadsheet::read_html_table_rows(spreadsheet::read_utf8_file(file_path));
    } catch (const std::exception& e) {
        std::cout << "[ERROR] " << html_read_error << e.what() << std::endl;
        throw spreadsheet::SpreadsheetError(html_read_error + error_text(e).toStdString());
    }
    TeacherImportResult result;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::string> cells;
        cells.reserve(rows[i].size());
        for (const auto& c : rows[i]) cells.push_back(text::to_ascii_digits(c));
        if (count_dates(cells) >= 2 && cells.size() >= 10) {
            StaffRow row;
            std::copy_n(cells.begin(), 10, row.fields.begin());
            store_staff_row(row, i + 1, result);
        }
        report_progress(progress_bar, i, rows.size());
    }
    return result;
}

TeacherImportResult TeacherViewModel::import_teachers_from_excel(const std::string& file_path,
                                                                 const Progress& progress_bar) {
    spreadsheet::Sheet sheet;
    try {
        sheet = spreadsheet::read_workbook_sheet(file_path);
    } catch (const std::exception& e) {
        std::cout << "[ERROR] " << excel_read_error << e.what() << std::endl;
        throw spreadsheet::SpreadsheetError(excel_read_error + error_text(e).toStdString());
    }
    auto cell_texts = [](const spreadsheet::Row& row) {
        std::vector<std::string> texts;
        texts.reserve(row.size());
        for (const auto& cell : row)
            texts.push_back(spreadsheet::is_falsy(cell)
                                ? std::string()
                                : text::to_ascii_digits(text::strip(spreadsheet::to_text(cell))));
        return texts;
    };

    const std::size_t total = sheet.rows.size();
    std::optional<std::size_t> header_row_index;
    std::array<std::optional<std::size_t>, 10> header_map;
    for (std::size_t i = 0; i < total && !header_row_index; ++i) {
        const auto texts = cell_texts(sheet.rows[i]);
        int found = 0;
        for (const char* title : expected_headers)
            if (std::any_of(texts.begin(), texts.end(),
                            [&](const std::string& t) { return t.find(title) != std::string::npos; }))
                ++found;
        if (found < 4) continue;
        header_row_index = i;
        // A column titled exactly so, else the first whose title holds it:
        // "نام" is the name column, never the father's-name column after it.
        for (std::size_t f = 0; f < expected_headers.size(); ++f) {
            for (std::size_t col = 0; col < texts.size() && !header_map[f]; ++col)
                if (texts[col] == expected_headers[f]) header_map[f] = col;
            for (std::size_t col = 0; col < texts.size() && !header_map[f]; ++col)
                if (texts[col].find(expected_headers[f]) != std::string::npos) header_map[f] = col;
        }
    }
    if (!header_row_index)
        throw spreadsheet::SpreadsheetError(
            std::string(excel_read_error) +
            "سطر عنوان ستون\u200cها (ردیف، نام، گروه، ساعت، ...) در برگه پیدا نشد");

    TeacherImportResult result;
    for (std::size_t i = *header_row_index + 1; i < total; ++i) {
        const auto texts = cell_texts(sheet.rows[i]);
        if (count_dates(texts) >= 2) {
            StaffRow row;
            for (std::size_t f = 0; f < header_map.size(); ++f)
                if (header_map[f] && *header_map[f] < texts.size()) row.fields[f] = texts[*header_map[f]];
            store_staff_row(row, i + 1, result);
        }
        report_progress(progress_bar, i, total);
    }
    return result;
}

}  // namespace tavirel
