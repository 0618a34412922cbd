/*
 * Copies student and teacher records into two in-memory contact lists, searches those lists, and
 * turns free text into Iranian mobile numbers. The two load methods fill the lists and the
 * searches read only them, so a search before the first load finds nothing. Grouping by class
 * bypasses the lists and asks the student repository itself, and the workbook reader sends each
 * candidate number through the same normalisation that callers can use directly. Either repository
 * pointer may be null, which gives empty results.
 */
#include "viewmodels/contacts_view_model.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <iostream>
#include <map>

#include "utils/spreadsheet/xlsx_reader.h"
#include "utils/unicode_text.h"

namespace tavirel {

namespace {

constexpr const char* no_class = "بدون کلاس";

// Digits of any script compare as Latin ones: a number typed on a Persian
// keyboard finds one stored in Latin digits, and the other way round.
QString digits_latin(const std::string& text) { return QString::fromStdString(text::to_latin_digits(text)); }

QString folded(const std::string& text) { return digits_latin(text).toLower(); }

// Whether the field holds the (already folded) query; an empty field never
// does.
bool holds(const std::optional<std::string>& field, const QString& query, bool fold) {
    if (!field || field->empty()) return false;
    // The query arrives folded in either case; fold only decides whether the field is lowercased
    // too, which digits do not need.
    const QString text = fold ? folded(*field) : digits_latin(*field);
    return text.contains(query);
}

template <typename Test>
std::vector<Contact> filtered(const std::vector<Contact>& contacts, const std::string& query, Test test) {
    // Folding once here gives every test the same ready query: " ۰۹۱۲ " becomes "0912".
    const QString q = folded(query).trimmed();
    if (q.isEmpty()) return contacts;
    std::vector<Contact> out;
    for (const auto& c : contacts)
        if (test(c, q)) out.push_back(c);
    return out;
}

}  // namespace

ContactsViewModel::ContactsViewModel(std::shared_ptr<StudentRepositoryInterface> student_repo,
                                     std::shared_ptr<TeacherRepositoryInterface> teacher_repo)
    : student_repo(std::move(student_repo)), teacher_repo(std::move(teacher_repo)) {}

std::string ContactsViewModel::normalize_iranian_mobile(const std::string& number) const {
    static const QRegularExpression prefix(QStringLiteral("^(\\+98|0098|98)"));
    static const QRegularExpression bare(QStringLiteral("^9[0-9]{9}$"));
    static const QRegularExpression mobile(QStringLiteral("^09[0-9]{9}$"));
    // Numbers typed or kept in Persian or Arabic-Indic digits are the same
    // numbers; the service takes Latin digits only.
    QString text = QString::fromStdString(text::to_latin_digits(number)).trimmed();
    // Separators go before the prefix is looked for, since one may stand inside it: "00-98 912 345
    // 6789" becomes "00989123456789", then "09123456789".
    text.remove(QChar(u' '));
    text.remove(QChar(u'-'));
    text.replace(prefix, QStringLiteral("0"));
    // A number without any prefix, such as "9123456789", gets its 0 here; the last line then
    // rejects whatever is not 09 and nine digits, such as "02112345678".
    if (bare.match(text).hasMatch()) text.prepend(u'0');
    return mobile.match(text).hasMatch() ? text.toStdString() : std::string();
}

void ContactsViewModel::load_students_contacts() {
    // Built aside and moved in at the end, so an exception from the repository leaves the previous
    // list as it was; without a repository the list becomes empty.
    std::vector<Contact> loaded;
    if (student_repo)
        for (const auto& s : student_repo->get_all()) {
            Contact c;
            c.full_name = s.name.value_or("") + " " + s.last_name.value_or("");
            c.father_name = s.fathers_name;
            c.father_phone = s.fathers_mobile_number;
            c.mother_phone = s.mothers_mobile_number;
            c.student_phone = s.student_mobile_number;
            c.class_name = s.classroom_name;
            // Search looks at the description and not at father_name, so this text is what makes a
            // student findable by the father's name.
            if (s.fathers_name && !s.fathers_name->empty()) c.description = "فرزند " + *s.fathers_name;
            c.student_code = s.code;
            loaded.push_back(std::move(c));
        }
    students_contacts_ = std::move(loaded);
}

void ContactsViewModel::load_teachers_contacts() {
    std::vector<Contact> loaded;
    if (teacher_repo)
        for (const auto& t : teacher_repo->get_all()) {
            Contact c;
            c.full_name = t.first_name.value_or("") + " " + t.last_name.value_or("");
            c.phone = t.mobile_number;
            // The same fixed word for each teacher, so searching for it returns the whole list.
            c.description = "معلم";
            loaded.push_back(std::move(c));
        }
    teachers_contacts_ = std::move(loaded);
}

std::vector<Contact> ContactsViewModel::search_students_contacts(const std::string& query) const {
    return filtered(students_contacts_, query, [](const Contact& c, const QString& q) {
        return holds(c.full_name, q, true) || holds(c.father_phone, q, false) ||
               holds(c.mother_phone, q, false) || holds(c.student_phone, q, false) ||
               holds(c.description, q, true) || holds(c.class_name, q, true);
    });
}

std::vector<Contact> ContactsViewModel::search_teachers_contacts(const std::string& query) const {
    return filtered(teachers_contacts_, query, [](const Contact& c, const QString& q) {
        return holds(c.full_name, q, true) || holds(c.phone, q, false) || holds(c.description, q, true);
    });
}

std::vector<std::pair<std::string, std::vector<ContactsViewModel::PhoneEntry>>>
ContactsViewModel::get_student_numbers_grouped_by_class() {
    std::vector<std::pair<std::string, std::vector<PhoneEntry>>> groups;
    if (!student_repo) return groups;
    // Maps a class name to its position in groups, which stays valid while the vector grows.
    // Students of classes A, B, A give A position 0 with two entries and B position 1 with one, in
    // order of first appearance.
    std::map<std::string, std::size_t> index;
    for (const auto& s : student_repo->get_all()) {
        const std::string key = s.classroom_name && !s.classroom_name->empty() ? *s.classroom_name : no_class;
        auto [it, added] = index.try_emplace(key, groups.size());
        if (added) groups.emplace_back(key, std::vector<PhoneEntry>{});
        groups[it->second].second.push_back(
            {s.fathers_mobile_number, s.mothers_mobile_number, s.student_mobile_number});
    }
    return groups;
}

std::vector<std::string> ContactsViewModel::read_numbers_from_excel(const std::string& file_path) const {
    static const QRegularExpression number(QStringLiteral("(?:\\+98|0098|98|0)?9[0-9]{9}|\\b9[0-9]{9}\\b"));
    std::vector<std::string> found;
    try {
        for (const auto& sheet : spreadsheet::read_xlsx_all_sheets(file_path))
            for (const auto& row : sheet.rows)
                for (const auto& cell : row) {
                    if (spreadsheet::is_falsy(cell)) continue;
                    // The pattern knows only the digits 0-9, so others are converted before
                    // matching.
                    const QString text =
                        QString::fromStdString(text::to_latin_digits(spreadsheet::to_text(cell))).trimmed();
                    for (auto it = number.globalMatch(text); it.hasNext();) {
                        const auto mobile = normalize_iranian_mobile(it.next().captured(0).toStdString());
                        // Comparing normalised forms makes "+989123456789" and "09123456789" one
                        // entry; the linear search keeps the order of appearance.
                        if (!mobile.empty() && std::find(found.begin(), found.end(), mobile) == found.end())
                            found.push_back(mobile);
                    }
                }
    } catch (const std::exception& e) {
        std::cout << "[Excel Error] " << e.what() << std::endl;
        // Numbers collected before the failure are dropped too, so a caller gets no partial list.
        return {};
    }
    return found;
}

}  // namespace tavirel
