/*
 * Imports students from HTML pages and workbooks, stores them, and answers searches, groupings and
 * birthday queries. Both imports turn a file into rows, find the cell holding the student's code,
 * read the other fields at fixed distances from it and pass a mapping to one routine that checks
 * the row and stores it or leaves it out. Codes are compared in Latin digits, so an import first
 * maps the codes still held in other digits and uses that map up as rows claim them. The rows of
 * an import share one write batch.
 */
#include "viewmodels/student_view_model.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <unordered_set>

#include "config/clock.h"
#include "database/db.h"
#include "models/support/field_limits.h"
#include "models/support/persian_sorter.h"
#include "models/support/user_error.h"
#include "utils/error_text.h"
#include "utils/jalali_date.h"
#include "utils/name_splitter_heuristic.h"
#include "utils/spreadsheet/html_table.h"
#include "utils/spreadsheet/workbook_reader.h"
#include "utils/unicode_text.h"
#include "viewmodels/classroom_from_students_view_model.h"

namespace tavirel {

namespace {

// An error that ends an import does not take back the rows stored before
// it: leaving with an exception commits them, and the error goes on.
class KeepStoredRows {
public:
    // The count of exceptions in flight is taken at the start, so that the destructor can tell an
    // exit by a new exception from a normal one, even when the object is made during another
    // unwinding.
    explicit KeepStoredRows(db::WriteBatch& batch) : batch_(batch), uncaught_(std::uncaught_exceptions()) {}
    ~KeepStoredRows() {
        // On a normal exit nothing is done here: the imports commit the batch themselves after
        // their loop.
        if (std::uncaught_exceptions() <= uncaught_) return;
        // The destructor runs while an exception is under way, and a second one leaving it would
        // end the program. A failed commit is therefore dropped and the first error goes on.
        try {
            batch_.commit();
        } catch (...) {
        }
    }
    KeepStoredRows(const KeepStoredRows&) = delete;
    KeepStoredRows& operator=(const KeepStoredRows&) = delete;

private:
    // Held by reference, so the batch must outlive this object: declare the batch first, and it is
    // destroyed last.
    db::WriteBatch& batch_;
    const int uncaught_;
};

// The order is shared with the list in field_of: position k must mean the same field in both. A
// key added here needs its field there at the same place, or texts land in the wrong field or past
// the end of the list.
constexpr const char* text_keys[] = {"name",
                                     "last_name",
                                     "code",
                                     "fathers_name",
                                     "fathers_mobile_number",
                                     "mothers_mobile_number",
                                     "student_mobile_number",
                                     "birthday",
                                     "classroom_name",
                                     "home_phone",
                                     "health_status",
                                     "address",
                                     "important_notes"};

// The pointer leads into the given student and is good only as long as that object; the key must
// be a position in text_keys.
std::optional<std::string>* field_of(Student& s, std::size_t key) {
    std::optional<std::string>* fields[] = {&s.name,
                                            &s.last_name,
                                            &s.code,
                                            &s.fathers_name,
                                            &s.fathers_mobile_number,
                                            &s.mothers_mobile_number,
                                            &s.student_mobile_number,
                                            &s.birthday,
                                            &s.classroom_name,
                                            &s.home_phone,
                                            &s.health_status,
                                            &s.address,
                                            &s.important_notes};
    return fields[key];
}

// Values that are not texts are written out as JSON, so the number 42 gives "42"; a null counts as
// an empty text.
std::string text_value(const json::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

// Only a JSON integer counts. A null, a text such as "5" or a fraction gives no sort number and no
// error.
std::optional<int> sort_value(const json::Json& data) {
    if (!data.contains("sort")) return std::nullopt;
    const auto& v = data.at("sort");
    if (v.is_number_integer()) return v.get<int>();
    return std::nullopt;
}

// The students' data as the mapping says, with `missing_as_empty` deciding
// whether a key the mapping lacks is an empty text or no value at all.
Student build_student(const json::Json& data, bool missing_as_empty) {
    Student s;
    // A key that is present with a null gives an empty text in both modes; the flag matters only
    // for keys that are absent.
    for (std::size_t k = 0; k < std::size(text_keys); ++k) {
        if (data.is_object() && data.contains(text_keys[k]))
            *field_of(s, k) = text::strip(text_value(data.at(text_keys[k])));
        else if (missing_as_empty)
            *field_of(s, k) = std::string();
    }
    // Done for each student built from a mapping, so that later comparisons by code deal with one
    // form of the digits.
    if (s.code) s.code = text::to_latin_digits(*s.code);
    s.sort = data.is_object() ? sort_value(data) : std::nullopt;
    return s;
}

// The option makes \d, \w and \s follow Unicode, without which Persian letters and digits would
// not match.
QRegularExpression unicode_pattern(const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
}

// A whole decimal number, white space around it and a sign allowed, digits
// of any script; no value for anything else.
std::optional<long long> read_number(const std::string& text) {
    std::u32string t = text::strip(text::to_u32(text));
    bool negative = false;
    if (!t.empty() && (t[0] == U'+' || t[0] == U'-')) {
        negative = t[0] == U'-';
        t.erase(0, 1);
    }
    // Eighteen digits are the most that fit a long long whatever they are; nineteen could
    // overflow. The sign is already off and does not count. A second sign is no digit, so "--5"
    // gives no value.
    if (!text::is_all_decimal(t) || t.size() > 18) return std::nullopt;
    const long long v = text::decimal_number(t);
    return negative ? -v : v;
}

// Characters 1-4 the year, 5-6 the month, 7 on the day.
std::optional<JalaliDate> read_eight_character_date(const std::u32string& c, std::string& error) {
    // For example "14020315" gives year 1402, month 3 and day 15. The text needs at least six
    // characters, as substr throws when it starts past the end; both callers pass eight or more.
    const auto year = read_number(text::to_utf8(c.substr(0, 4)));
    const auto month = read_number(text::to_utf8(c.substr(4, 2)));
    const auto day = read_number(text::to_utf8(c.substr(6)));
    if (!year || !month || !day) {
        error = "عدد نامعتبر در تاریخ " + text::to_utf8(c);
        return std::nullopt;
    }
    // Three good numbers may still name no day, such as a month 13. The error text is set on
    // failure only, so callers read it just when no date comes back.
    auto date = JalaliDate::make(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day));
    if (!date) error = "چنین تاریخی وجود ندارد: " + text::to_utf8(c);
    return date;
}

std::u32string without_slashes(const std::u32string& s) {
    std::u32string out;
    for (char32_t c : s)
        if (c != U'/') out += c;
    return out;
}

// Fills up but never cuts: 5 at width 2 gives "05" and 123 stays "123". The sign stands before the
// zeros and outside the width, so -5 gives "-05".
std::string padded(long long v, int width) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

// A stored birthday as eight characters: as it stands without slashes, or
// rebuilt from the parts between them.
std::optional<std::u32string> birthday_characters(const std::u32string& stripped) {
    // "1402/03/15" comes to eight characters and is returned at once, its digits still unchecked.
    // "1402/3/5" comes to six and goes on to be rebuilt.
    std::u32string c = without_slashes(stripped);
    if (c.size() == 8) return c;
    // Starts with one empty part, which takes the characters before the first slash.
    std::vector<std::u32string> parts(1);
    for (char32_t ch : stripped) {
        if (ch == U'/')
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    // Without two slashes there is no telling where month and day begin. Parts after the third are
    // ignored.
    if (parts.size() < 3) return std::nullopt;
    const auto y = read_number(text::to_utf8(parts[0]));
    const auto m = read_number(text::to_utf8(parts[1]));
    const auto d = read_number(text::to_utf8(parts[2]));
    if (!y || !m || !d) return std::nullopt;
    // The parts 1402, 3 and 5 become "14020305". A part longer than its width makes the result
    // longer than eight, and the surplus then falls to the day when the date is read.
    return text::to_u32(padded(*y, 4) + padded(*m, 2) + padded(*d, 2));
}

// The first cell, from the left, of nine or ten digits of any script.
std::optional<std::size_t> code_index(const std::vector<std::string>& cells) {
    // The anchors demand that the whole cell is the code, so white space around it prevents a
    // match, and an eleven-digit phone number is not taken for one. Built once and kept, as it is
    // used for row after row.
    static const QRegularExpression code = unicode_pattern(QStringLiteral("\\A\\d{9,10}\\z"));
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (code.match(QString::fromStdString(cells[i])).hasMatch()) return i;
    return std::nullopt;
}

// The index is signed because callers subtract from the code's column: with the code in column 1,
// the name at c - 2 is -1 and reads as empty. Columns past the end of a short row read as empty in
// the same way.
std::string safe(const std::vector<std::string>& cells, long long idx) {
    if (idx < 0 || idx >= static_cast<long long>(cells.size())) return "";
    return text::strip(cells[static_cast<std::size_t>(idx)]);
}

// The value after a label in the page's text: up to the next line break or
// colon, possibly on the next line.
std::string extract_field(const QString& page_text, const std::string& label) {
    // The label is escaped, so its characters stand for themselves. The white space allowed after
    // it includes line breaks, which is how a value on the next line is reached.
    const auto pattern = unicode_pattern(QRegularExpression::escape(QString::fromStdString(label)) +
                                         QStringLiteral("\\s*[:：]?\\s*([^\\n\\r:：]+)"));
    const auto m = pattern.match(page_text);
    return m.hasMatch() ? text::strip(m.captured(1).toStdString()) : "";
}

// The value after a label in the same cell, up to the cell's end or the
// next "label:" in it.
std::string extract_field_from_rows(const std::vector<spreadsheet::Row>& rows, const std::string& label) {
    // The value grows word by word and stops as soon as the end or another label follows: from
    // "رشته: علوم تجربی پایه: دهم" the label "رشته" gets "علوم تجربی". Taking as many words as
    // possible instead would run on into the next label.
    const auto pattern = unicode_pattern(
        QRegularExpression::escape(QString::fromStdString(label)) +
        QStringLiteral(
            "\\s*[:：]?\\s*([^\\s:：،,\\n\\r]+(?:\\s+[^\\s:：،,\\n\\r]+)*?)(?=\\s+\\w+\\s*[:：]|$)"));
    for (const auto& row : rows)
        for (const auto& cell : row) {
            const auto* text = std::get_if<std::string>(&cell);
            // The plain search spares most cells the costlier pattern. A cell that holds the label
            // and no value does not match either, and the search goes on; the first match from the
            // top wins.
            if (!text || text->empty() || text->find(label) == std::string::npos) continue;
            const auto m = pattern.match(QString::fromStdString(*text));
            if (m.hasMatch()) return text::strip(m.captured(1).toStdString());
        }
    return "";
}

void report_progress(const StudentViewModel::Progress& progress, std::size_t i, std::size_t total) {
    if (!progress) return;
    // Counts the current row as done and cuts the fraction: three rows give 33, 66 and 100. The
    // total is never zero here, as the callers are inside a loop over the rows.
    progress(static_cast<int>(std::trunc(static_cast<double>(i + 1) / static_cast<double>(total) * 100.0)));
}

// The skip line's view of a mapping: each key with its value.
std::string mapping_text(const json::Json& data) {
    std::string out = "{";
    bool first = true;
    // Texts stand in single quotes and other values as JSON, as in {'name': 'x', 'sort': 3}.
    // Quotes inside a text are not escaped: the result is for the log and not for reading back.
    for (const auto& [k, v] : data.items()) {
        out +=
            (first ? "'" : ", '") + k + "': " + (v.is_string() ? "'" + v.get<std::string>() + "'" : v.dump());
        first = false;
    }
    return out + "}";
}

}  // namespace

// The name splitter may be an empty function; the built-in heuristic then takes its place at the
// first split.
StudentViewModel::StudentViewModel(std::shared_ptr<MajorRepositoryInterface> major_repo,
                                   std::shared_ptr<StudentRepositoryInterface> student_repo,
                                   std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm,
                                   std::shared_ptr<GradeRepositoryInterface> grade_repo,
                                   NameSplitter split_name)
    : major_repo(std::move(major_repo)),
      student_repo(std::move(student_repo)),
      classroom_from_student_vm(std::move(classroom_from_student_vm)),
      grade_repo(std::move(grade_repo)),
      split_name_(std::move(split_name)) {}

// A key left out becomes an empty text here, so creating or updating from a partial mapping blanks
// the fields it does not name. The imports build their students without this filling.
Student StudentViewModel::student_from_data(const json::Json& data) { return build_student(data, true); }

std::vector<Student> StudentViewModel::get_all_students(bool detect_grade, bool sort,
                                                        bool detect_classroom_object) {
    auto students = student_repo->get_all();
    if (detect_grade)
        for (auto& s : students) s.grade = get_student_grade_by_student_classroom_name(s.classroom_name);
    // Both fields are set for each student, so one whose class is not given or not found ends with
    // no classroom and no major id, whatever the repository returned.
    if (detect_classroom_object)
        for (auto& s : students) {
            s.classroom = s.classroom_name
                              ? classroom_from_student_vm->get_classroom_by_name(*s.classroom_name)
                              : std::nullopt;
            s.major_id = s.classroom ? s.classroom->major_id : std::nullopt;
        }
    // The order is by grade name, class name and last name, with missing ones as empty texts and
    // therefore first. Texts compare by bytes, which is not the Persian alphabet's order; equal
    // students keep the repository's order.
    if (sort) {
        auto key = [](const Student& s) {
            return std::tuple(s.grade ? s.grade->name.value_or("") : std::string(),
                              s.classroom_name.value_or(""), s.last_name.value_or(""));
        };
        std::stable_sort(students.begin(), students.end(),
                         [&](const Student& a, const Student& b) { return key(a) < key(b); });
    }
    return students;
}

int StudentViewModel::get_student_count() { return student_repo->get_student_count(); }

std::vector<std::string> StudentViewModel::get_unique_classrooms() {
    // The set drops repeats and sorts. Names are stripped on the way in, so two that differ only
    // in the white space around them count as one.
    std::set<std::string> names;
    for (const auto& c : classroom_from_student_vm->get_all_classrooms())
        if (c.name && !c.name->empty()) names.insert(text::strip(*c.name));
    return {names.begin(), names.end()};
}

std::optional<Grade> StudentViewModel::get_student_grade_by_student_classroom_name(
    const std::optional<std::string>& classroom_name) {
    if (!classroom_name) return std::nullopt;
    const auto classroom = classroom_from_student_vm->get_classroom_by_name(*classroom_name);
    if (!classroom) return std::nullopt;
    return classroom_from_student_vm->get_grade_by_classroom(classroom);
}

std::vector<Student> StudentViewModel::get_student_list_by_classroom_name(const std::string& classroom_name,
                                                                          bool sort_by_farsi) {
    return student_repo->get_by_classroom_name(classroom_name, sort_by_farsi);
}

std::optional<Student> StudentViewModel::get_student_by_id(int student_id) {
    return student_repo->get_by_id(student_id);
}

// Maps the Latin form of a code to the id of the student who holds it in other digits; students
// already in Latin form are not in it. If two students share a Latin form, the first one read is
// kept. It goes through all students, so an import builds it once and passes it down row by row.
std::map<std::string, int> StudentViewModel::codes_in_other_digits() {
    std::map<std::string, int> found;
    for (const auto& s : student_repo->get_all())
        if (s.id && s.code)
            if (auto latin = text::to_latin_digits(*s.code); latin != *s.code)
                found.emplace(std::move(latin), *s.id);
    return found;
}

void StudentViewModel::adopt_latin_code(const std::optional<std::string>& code,
                                        std::map<std::string, int>& others) {
    // Files written before codes were kept in Latin digits may hold the same
    // code in Persian or Arabic-Indic digits; such a student takes the Latin
    // form, so that it is found and not added twice.
    if (!code) return;
    const auto it = others.find(*code);
    if (it == others.end()) return;
    const int id = it->second;
    // Taken out whatever follows, so a later row with the same code does not go through this
    // again.
    others.erase(it);
    // If a student is already found under the Latin form, the other one keeps its old digits, so
    // that this step does not give two students one code.
    if (!student_repo->search({{"code", *code}}).empty()) return;
    // The stored student is read in full and written back with only the code changed, since the
    // update is given a whole record.
    if (auto s = student_repo->get_by_id(id)) {
        s->code = code;
        student_repo->update(id, *s);
    }
}

namespace {

// A value far longer than its field can be is never stored.
void refuse_too_long(const Student& s) {
    // The callers run this before their first repository call, so a refusal leaves the stored data
    // as it was.
    if (auto why = field_limits::first_too_long(s))
        throw UserError<std::invalid_argument>(*why + "؛ اطلاعات ذخیره نشد.");
}

}  // namespace

std::optional<Student> StudentViewModel::create_student(const json::Json& data) {
    Student s = student_from_data(data);
    refuse_too_long(s);
    auto others = codes_in_other_digits();
    // Comes before the new row is written, so that an older student with this code in other digits
    // is already in Latin form by then.
    adopt_latin_code(s.code, others);
    const int id = student_repo->create(s);
    // An id of zero is taken to mean that no student was created, and the caller gets no value.
    if (id == 0) return std::nullopt;
    s.id = id;
    return s;
}

// Returns true whenever the repository call comes back, as the two deletions below do; a caller
// learns of a failure only through an exception.
bool StudentViewModel::update_student(int student_id, const json::Json& data) {
    const Student s = student_from_data(data);
    refuse_too_long(s);
    student_repo->update(student_id, s);
    return true;
}

bool StudentViewModel::delete_student(int student_id) {
    student_repo->delete_(student_id);
    return true;
}

bool StudentViewModel::delete_students_by_classroom(const std::string& classroom_name) {
    student_repo->delete_students_by_classroom(classroom_name);
    return true;
}

std::vector<Student> StudentViewModel::search_students(const std::string& query_text) {
    auto found = student_repo->search(query_text);
    const std::string latin = text::to_latin_digits(query_text);
    // Without digits to convert, a second search would repeat the first, and the repository's own
    // order stands.
    if (latin == query_text) return found;
    std::unordered_set<int> seen;
    for (const auto& s : found)
        if (s.id) seen.insert(*s.id);
    // A student found both ways is added once, told by the id; one without an id cannot be
    // compared and is added regardless.
    for (auto& s : student_repo->search(latin))
        if (!s.id || seen.insert(*s.id).second) found.push_back(std::move(s));
    // Two lists were joined end to end, so neither order holds any longer and the whole is sorted
    // again by last name.
    return PersianSorter::sort(found, &Student::last_name);
}

std::vector<std::pair<std::string, std::vector<Student>>> StudentViewModel::get_students_grouped_by_class() {
    std::vector<std::pair<std::string, std::vector<Student>>> groups;
    std::map<std::string, std::size_t> index;
    for (auto& s : get_all_students()) {
        // Stripping puts "A" and "A " into one group; students without a class share a group of
        // their own.
        const std::string key =
            s.classroom_name && !s.classroom_name->empty() ? text::strip(*s.classroom_name) : no_class_group;
        // Groups stand in the order in which their first student appears. The index keeps
        // positions, which stay right while the list grows.
        auto [it, added] = index.try_emplace(key, groups.size());
        if (added) groups.emplace_back(key, std::vector<Student>{});
        groups[it->second].second.push_back(std::move(s));
    }
    return groups;
}

std::vector<Student> StudentViewModel::get_birthdays_by_date(const std::optional<std::string>& target_date) {
    const auto students = get_all_students();
    JalaliDate day;
    if (!target_date || target_date->empty()) {
        day = JalaliDate::from_gregorian(clock::now_local().date()).value_or(JalaliDate{});
    } else {
        // Only the slashes are taken out, and nothing is padded: "1402/03/05" is accepted, while
        // "1402/3/5" leaves six characters and is refused. Stored birthdays are treated more
        // freely below.
        const std::u32string target = without_slashes(text::to_u32(*target_date));
        if (target.size() != 8) {
            std::cout << "[WARN] فرمت تاریخ وارد شده نامعتبر است." << std::endl;
            return {};
        }
        std::string error;
        const auto parsed = read_eight_character_date(target, error);
        if (!parsed) {
            std::cout << "[ERROR] خطا در تبدیل تاریخ ورودی: " << error << std::endl;
            return {};
        }
        day = *parsed;
    }
    std::vector<Student> born;
    for (const auto& s : students) {
        const std::u32string stored = text::strip(text::to_u32(s.birthday.value_or("")));
        if (stored.empty()) continue;
        const auto c = birthday_characters(stored);
        // A birthday that cannot be brought to characters is passed over silently, like an empty
        // one; a warning is printed only for one that then fails as a date.
        if (!c) continue;
        std::string error;
        const auto date = read_eight_character_date(*c, error);
        if (!date) {
            std::cout << "[WARN] تولد نامعتبر برای دانش‌آموز " << s.name.value_or("")
                      << " " << s.last_name.value_or("") << ": " << error << std::endl;
            continue;
        }
        // The year plays no part: a birthday of 1390/05/12 matches a target of 1402/05/12.
        if (date->month == day.month && date->day == day.day) born.push_back(s);
    }
    return born;
}

std::string StudentViewModel::normalize_mobile(const std::string& number) {
    std::u32string t = text::strip(text::to_u32(number));
    std::u32string kept;
    // Spaces, dashes and other marks fall away and Persian digits become Latin ones, so that the
    // prefixes below can be compared.
    for (char32_t c : t) {
        if (c >= 0x06F0 && c <= 0x06F9) c = U'0' + (c - 0x06F0);
        if (c == U'+' || text::is_decimal(c)) kept += c;
    }
    // The country prefix, as +98 or 0098, gives way to a zero: "+98 912" and seven more digits
    // become "0912" and those seven. The length is not checked for these two forms.
    if (kept.starts_with(U"+98")) return "0" + text::to_utf8(kept.substr(3));
    if (kept.starts_with(U"0098")) return "0" + text::to_utf8(kept.substr(4));
    // Ten digits from a 9 on are a number that lacks its leading zero, which is put back.
    if (kept.starts_with(U"9") && kept.size() == 10) return "0" + text::to_utf8(kept);
    if (kept.starts_with(U"0") && kept.size() == 11) return text::to_utf8(kept);
    // Whatever fits none of the forms becomes empty, so an unreadable number does not stop its row
    // from being stored.
    return "";
}

std::string StudentViewModel::clean_field(const std::string& text, const std::string& keyword) {
    // The keyword is a plain label, never a pattern of its own.
    const QString k = QRegularExpression::escape(QString::fromStdString(keyword));
    // Matches the keyword at the start or the end only, and both are removed in one call: "پایه
    // دهم" becomes "دهم", while a keyword in the middle stays.
    const auto pattern =
        unicode_pattern(QStringLiteral("^(?:") + k + QStringLiteral(")|(?:") + k + QStringLiteral(")$"));
    return text::strip(QString::fromStdString(text).remove(pattern).toStdString());
}

// Builds the map of codes for this one student; for many students, an import shares a single map
// through store_student.
Student StudentViewModel::update_or_create_student(const json::Json& data) {
    auto others = codes_in_other_digits();
    return store_student(data, others);
}

Student StudentViewModel::store_student(const json::Json& data, std::map<std::string, int>& others) {
    // Keys the mapping lacks stay without a value, so the repository can tell a field the file
    // does not have from one that is empty.
    Student s = build_student(data, false);
    refuse_too_long(s);
    // Must come before the next call, which could otherwise miss a student stored under other
    // digits.
    adopt_latin_code(s.code, others);
    return student_repo->update_or_create(s);
}

// The byte count comes first because it is cheap and never below the number of characters, so
// ordinary names skip the count of characters. An overlong name comes back whole as the first
// name, and the length check in store_row then leaves the row out.
std::pair<std::string, std::string> StudentViewModel::split(const std::string& full_name) const {
    // Far past any real name: not split, and refused for its row as a name.
    if (full_name.size() > 2 * field_limits::name && text::length(full_name) > 2 * field_limits::name)
        return {full_name, ""};
    if (split_name_) return split_name_(full_name);
    static const NameSplitterHeuristic splitter;
    return splitter.split_name(full_name);
}

// Each row handed in raises exactly one of the two counters, unless an exception ends the import.
// The mapping must hold the name, last name, father's name, code and class name as texts, as both
// imports set them; a missing one throws.
bool StudentViewModel::store_row(json::Json data, StudentImportResult& result,
                                 std::map<std::string, int>& others, std::size_t row_number) {
    const auto leave_out = [&](const std::string& why) {
        ++result.skipped;
        // The counter goes on past the limit on kept reasons, so it can exceed the length of the
        // list.
        if (result.skip_reasons.size() < StudentImportResult::reasons_kept)
            result.skip_reasons.push_back("ردیف " + std::to_string(row_number) + ": " + why);
        return false;
    };
    // Checked first: a class name of such a row names no class.
    if (auto why = field_limits::first_too_long(build_student(data, false))) return leave_out(*why);
    // Noted before the checks on name and code, so the set can hold a class whose rows were all
    // left out.
    result.classrooms.insert(data.at("classroom_name").get<std::string>());
    const auto text = [&](const char* key) {
        return QString::fromStdString(data.at(key).get<std::string>());
    };
    // A control character, or the mark a page's reader leaves in place of one.
    const auto has_control = [](const QString& t) {
        return std::any_of(t.begin(), t.end(), [](QChar c) {
            return c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter;
        });
    };
    // Only the first reason that applies is reported.
    QString why;
    if (text("name").isEmpty())
        why = QStringLiteral("نام خالی است");
    else if (text("last_name").isEmpty())
        why = QStringLiteral("نام خانوادگی خالی است");
    else if (text("code").isEmpty())
        why = QStringLiteral("کد ملی خالی است");
    else if (has_control(text("name")) || has_control(text("last_name")) ||
             has_control(text("fathers_name")) || has_control(text("code")))
        why = QStringLiteral("نام یا کد ملی نویسه\u200cای نامعتبر (نویسه کنترلی) دارد");
    if (!why.isEmpty()) return leave_out(why.toStdString());
    store_student(data, others);
    // Counted after storing, so a row whose storing throws is not in the count.
    ++result.count;
    return true;
}

void StudentViewModel::look_up_header(const std::string& grade_text, const std::string& major_text,
                                      bool grade_first, StudentImportResult& result) {
    // An empty text is not looked up and leaves the result without a grade; the major below is
    // treated alike.
    auto grade = [&] {
        if (!grade_text.empty()) result.grade = grade_repo->search_fuzzy_grade(grade_text);
    };
    auto major = [&] {
        if (!major_text.empty()) result.major = major_repo->search_fuzzy_major(major_text);
    };
    if (grade_first) {
        grade();
        major();
    } else {
        major();
        grade();
    }
}

StudentImportResult StudentViewModel::import_from_html(const std::string& file_path,
                                                       const Progress& progress_bar, const StopCheck& stop) {
    StudentImportResult result;
    spreadsheet::HtmlPage page;
    // Header lookups are inside the try as well, so their failure ends the import before a single
    // row is stored.
    try {
        page = spreadsheet::read_html_page(spreadsheet::read_utf8_file(file_path));
        // A page without a table is no error: the result is empty and carries no message.
        if (!page.has_table) return result;
        const QString page_text = QString::fromStdString(page.text);
        const auto major_text = clean_field(extract_field(page_text, "مقطع"), "مقطع");
        const auto grade_text = clean_field(extract_field(page_text, "پایه"), "پایه");
        look_up_header(grade_text, major_text, true, result);
        if (result.grade) std::cout << "grade_object: " << result.grade->name.value_or("") << std::endl;
        if (result.major) std::cout << "major_object: " << result.major->name.value_or("") << std::endl;
    } catch (const std::exception& e) {
        const std::string message = "خطا در خواندن HTML: " + error_text(e).toStdString();
        std::cout << "[ERROR] " << message << std::endl;
        // A fresh result is returned, so a grade found before the failure is not reported.
        return StudentImportResult{{}, 0, std::nullopt, std::nullopt, message};
    }

    db::WriteBatch batch;
    const KeepStoredRows kept(batch);
    auto others = codes_in_other_digits();
    const std::size_t total = page.rows.size();
    for (std::size_t i = 0; i < total; ++i) {
        // Asked before each row. The loop is left and not the function, so the rows stored so far
        // are committed below.
        if (stop && stop()) {
            result.stopped = true;
            break;
        }
        const auto& cells = page.rows[i];
        // Sort number, full name, father's name and code take four cells side by side; a shorter
        // row cannot hold them.
        if (cells.size() < 4) continue;
        const auto found = code_index(cells);
        if (!found) continue;
        const long long c = static_cast<long long>(*found);
        // All columns are counted from the code. With the code in column 3, the sort number is in
        // 0, the full name in 1, the father's name in 2, the birthday in 7, the class in 10, the
        // address in 11, the mobile in 13 and the home phone in 14.
        const std::string sort_cell = safe(cells, c - 3);
        std::optional<long long> sort;
        if (!sort_cell.empty()) sort = read_number(sort_cell);
        const auto [name, last_name] = split(safe(cells, c - 2));
        json::Json data = json::Json::object();
        data["name"] = name;
        data["last_name"] = last_name;
        data["fathers_name"] = safe(cells, c - 1);
        data["code"] = safe(cells, c);
        data["fathers_mobile_number"] = normalize_mobile(safe(cells, c + 10));
        data["birthday"] = safe(cells, c + 4);
        data["classroom_name"] = safe(cells, c + 7);
        data["home_phone"] = safe(cells, c + 11);
        data["address"] = safe(cells, c + 8);
        // A sort number beyond int is no sort number.
        data["sort"] = nullptr;
        if (sort && *sort >= INT32_MIN && *sort <= INT32_MAX) data["sort"] = static_cast<int>(*sort);
        // The row number counts from one and includes rows passed over without a code, so it
        // matches the place in the table.
        if (!store_row(data, result, others, i + 1))
            std::cout << "[SKIP] ردیف ناقص یا نامعتبر رد شد: " << mapping_text(data) << std::endl;
        // Rows passed over above do not report, so the last figure can stay below 100.
        report_progress(progress_bar, i, total);
    }
    batch.commit();
    return result;
}

StudentImportResult StudentViewModel::import_from_excel(const std::string& file_path,
                                                        const Progress& progress_bar, const StopCheck& stop) {
    std::cout << "[LOG] شروع وارد کردن فایل اکسل بدون نیاز به هدر: " << file_path << std::endl;
    StudentImportResult result;
    spreadsheet::Sheet sheet;
    // Only the reading of the file is covered here. The header is looked up inside the loop, and
    // an error there leaves the function as an exception, after the rows stored so far are
    // committed.
    try {
        sheet = spreadsheet::read_workbook_sheet(file_path);
    } catch (const std::exception& e) {
        const std::string message = "خطا در خواندن فایل اکسل: " + error_text(e).toStdString();
        std::cout << "[ERROR] " << message << std::endl;
        return StudentImportResult{{}, 0, std::nullopt, std::nullopt, message};
    }

    db::WriteBatch batch;
    const KeepStoredRows kept(batch);
    auto others = codes_in_other_digits();
    const std::size_t total = sheet.rows.size();
    bool header_read = false;
    for (std::size_t i = 0; i < total; ++i) {
        if (stop && stop()) {
            result.stopped = true;
            break;
        }
        std::vector<std::string> cells;
        cells.reserve(sheet.rows[i].size());
        // Cells can be of other types than text; they are turned into stripped texts first,
        // because the search for the code must match a whole cell.
        for (const auto& cell : sheet.rows[i]) cells.push_back(text::strip(spreadsheet::to_text(cell)));
        const auto found = code_index(cells);
        if (!found) continue;
        // The first row with a code marks the end of the heading. The flag is set before the
        // lookup, so a heading without grade or major is not searched again at later rows.
        if (!header_read) {
            header_read = true;
            // At most the twenty rows above are searched: row 35 looks at 15 to 34, row 5 at 0 to
            // 4. If the very first row has a code, there is nothing above and no lookup is made.
            const std::size_t from = i > 20 ? i - 20 : 0;
            const std::vector<spreadsheet::Row> above(sheet.rows.begin() + static_cast<std::ptrdiff_t>(from),
                                                      sheet.rows.begin() + static_cast<std::ptrdiff_t>(i));
            const auto major_text = clean_field(extract_field_from_rows(above, "رشته"), "رشته");
            const auto grade_text = clean_field(extract_field_from_rows(above, "پایه"), "پایه");
            std::cout << "[INFO] رشته پیدا شده: " << major_text << ", پایه پیدا شده: " << grade_text
                      << std::endl;
            look_up_header(grade_text, major_text, false, result);
        }
        // The distances from the code are those of the HTML import, with the health status at c +
        // 12 in addition.
        const long long c = static_cast<long long>(*found);
        const auto [name, last_name] = split(safe(cells, c - 2));
        json::Json data = json::Json::object();
        data["name"] = name;
        data["last_name"] = last_name;
        data["fathers_name"] = safe(cells, c - 1);
        data["code"] = safe(cells, c);
        data["fathers_mobile_number"] = normalize_mobile(safe(cells, c + 10));
        data["birthday"] = safe(cells, c + 4);
        data["classroom_name"] = safe(cells, c + 7);
        data["home_phone"] = safe(cells, c + 11);
        data["health_status"] = safe(cells, c + 12);
        data["address"] = safe(cells, c + 8);
        data["sort"] = static_cast<int>(c);
        if (!store_row(data, result, others, i + 1))
            std::cout << "[SKIP] ردیف ناقص یا نامعتبر رد شد: " << mapping_text(data) << std::endl;
        report_progress(progress_bar, i, total);
    }
    // Reached after the last row and after a stop alike.
    batch.commit();
    std::cout << "[LOG] پایان واردسازی. تعداد ثبت موفق: " << result.count << std::endl;
    return result;
}

}  // namespace tavirel
