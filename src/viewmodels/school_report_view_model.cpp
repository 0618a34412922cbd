/*
 * Builds a whole-school report for a period of Jalali dates: absences, student activity, score
 * coverage, discipline cases and a summary of their totals. generate_report turns the two date
 * texts into month names and days, picks the students with a class, then fills the sections in
 * turn. Scores and discipline steps are read once into a Records value that three sections share,
 * and the activity section also needs the absences found before it. The public generate_ methods
 * for those three sections read their own Records and hand over to the same private methods. Month
 * names tie the parts together: days, score searches and attendance keys are looked up by them.
 */
#include "viewmodels/school_report_view_model.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <iostream>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "models/support/number_format.h"
#include "utils/attendance_constants.h"
#include "utils/jalali_date.h"
#include "viewmodels/support/subject_applicability.h"

namespace tavirel {

namespace {

// The name returned here is the key of the days map and the value the score search gets for
// "month", so a different spelling would leave both without matches.
std::string calendar_month_name(int month) { return JalaliDate::month_name(month); }

JalaliDate read_date(const std::string& text) {
    // Compiled once and reused. The \A and \z anchors admit nothing before or after the date, not
    // even a final newline, and [0-9] refuses Persian digits. Month and day may have one digit, so
    // "1403/7/5" passes.
    static const QRegularExpression pattern(QStringLiteral("\\A([0-9]{4})/([0-9]{1,2})/([0-9]{1,2})\\z"));
    const auto m = pattern.match(QString::fromStdString(text));
    if (!m.hasMatch()) throw ReportDateError();
    const auto date = JalaliDate::make(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks the shape alone. Text such as "1403/13/01" matches it, and the missing
    // result of make turns it into the same error as malformed text.
    if (!date) throw ReportDateError();
    return *date;
}

// The school-year number under which attendance keeps a month name.
std::string attendance_key(const std::string& month_name) {
    // Keys are one-based positions in MONTHS_ORDER written without padding: the first name gives
    // "1", the tenth "10".
    for (std::size_t i = 0; i < MONTHS_ORDER.size(); ++i)
        if (month_name == MONTHS_ORDER[i]) return std::to_string(i + 1);
    return "";
}

json::Json percent(long long count, long long expected) {
    // Avoids dividing by zero and yields the JSON integer 0, which rounded and number_text tell
    // apart from a computed double. With 37 of 40 the result is the double 92.5; with 0 of 40 it
    // is the double 0.0.
    if (expected == 0) return 0;
    return static_cast<double>(count) / static_cast<double>(expected) * 100.0;
}

json::Json rounded(const json::Json& value) {
    // Keeps the integer 0 of percent an integer; going through double would change its JSON type.
    if (value.is_number_integer()) return value;
    return numfmt::round_to(value.get<double>(), 2);
}

std::string number_text(const json::Json& value) {
    // An integer is printed without a decimal part, so a report that expected no scores shows 0.
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    return numfmt::real(value.get<double>());
}

}  // namespace

// Inside the parentheses each name means the parameter, not the member it shadows. The first five
// repositories are used without a null check and must be set; classroom_repo may be null, which
// scores tests for.
SchoolReportViewModel::SchoolReportViewModel(
    std::shared_ptr<StudentRepositoryInterface> student_repo,
    std::shared_ptr<ScoreRepositoryInterface> score_repo,
    std::shared_ptr<AttendanceRepositoryInterface> attendance_repo,
    std::shared_ptr<DisciplineStepRepositoryInterface> discipline_repo,
    std::shared_ptr<SubjectRepositoryInterface> subject_repo,
    std::shared_ptr<ClassroomFromStudentsRepositoryInterface> classroom_repo)
    : student_repo(std::move(student_repo)),
      score_repo(std::move(score_repo)),
      attendance_repo(std::move(attendance_repo)),
      discipline_repo(std::move(discipline_repo)),
      subject_repo(std::move(subject_repo)),
      classroom_repo(std::move(classroom_repo)) {}

// Walks the period one day at a time, both bounds included, and files each day under its month
// name. From 1403/01/30 to 1403/02/02 the first month gets 30 and 31, the second 1 and 2. When
// from_date lies after to_date the loop never runs and both results are empty, with no error.
SchoolReportViewModel::Period SchoolReportViewModel::parse_date_range(const std::string& from_date,
                                                                      const std::string& to_date) {
    const JalaliDate from = read_date(from_date);
    const JalaliDate to = read_date(to_date);
    std::set<std::string> months;
    std::map<std::string, std::vector<int>> days;
    // Stepping happens on Gregorian dates, so QDate handles month lengths and leap years; each day
    // is converted back to learn its Jalali month.
    QDate day = from.to_gregorian();
    const QDate last = to.to_gregorian();
    for (; day <= last; day = day.addDays(1)) {
        const auto j = JalaliDate::from_gregorian(day);
        if (!j) throw ReportDateError();
        const std::string name = calendar_month_name(j->month);
        months.insert(name);
        days[name].push_back(j->day);
    }
    return {{months.begin(), months.end()}, std::move(days)};
}

// The period plays no part here: the filter is a class name that is present and not empty.
// Students keep the repository's order, which the lists built from them follow.
std::vector<Student> SchoolReportViewModel::get_students_in_range() {
    std::vector<Student> in;
    for (auto& s : student_repo->get_all())
        if (s.classroom_name && !s.classroom_name->empty()) in.push_back(std::move(s));
    return in;
}

SchoolReport SchoolReportViewModel::generate_report(const std::string& from_date,
                                                    const std::string& to_date) {
    // Both dates are parsed before any repository is read, so a bad date throws without wasted
    // work.
    const auto [months, days_per_month] = parse_date_range(from_date, to_date);
    const auto students = get_students_in_range();
    SchoolReport report;
    report.date_range = {from_date, to_date, months};
    report.summary.total_students = static_cast<int>(students.size());

    // Must come before the activity section, which takes absences.all as one of its signs of
    // activity.
    report.absences = generate_absences_report(months, days_per_month, students);
    report.summary.total_absences = report.absences.total;
    report.summary.recurrent_absentees = static_cast<int>(report.absences.recurrent.size());

    // One read serves activity, scores and discipline, so the three work from the same scores and
    // the same set of students with steps.
    const auto records = read_records(months);
    report.activity = activity(months, students, report.absences.all, records);
    report.summary.active_students = static_cast<int>(report.activity.active.size());
    report.summary.inactive_students = static_cast<int>(report.activity.inactive.size());

    report.scores = scores(months, students, records);

    report.discipline = discipline(from_date, to_date, students, records);
    report.summary.discipline_cases = static_cast<int>(report.discipline.cases.size());

    // The summary gets the rounded figure while report.scores keeps the full one.
    report.summary.score_coverage_percent = rounded(report.scores.overall_coverage);
    return report;
}

// Asks the attendance repository for each pair of month and class, then keeps the absences that
// fall on a day of the period and belong to a given student. The result follows the order of
// months, then of classes. Justified absences count like the others.
SchoolReport::Absences SchoolReportViewModel::generate_absences_report(
    const std::vector<std::string>& months, const std::map<std::string, std::vector<int>>& days_per_month,
    const std::vector<Student>& students) {
    SchoolReport::Absences out;
    std::vector<std::string> classes;  // in order of first appearance
    std::set<std::string> seen_classes;
    // Holds pointers into students, which must stay unchanged while this runs; the students are
    // copied into the result, so nothing there points back. If an id occurs twice, the first
    // student keeps it.
    std::unordered_map<int, const Student*> by_id;
    for (const auto& s : students) {
        if (s.id) by_id.try_emplace(*s.id, &s);
        const std::string name = s.classroom_name.value_or("");
        if (seen_classes.insert(name).second) classes.push_back(name);
    }
    std::vector<int> counted;  // ids in order of their first absence
    std::unordered_map<int, int> counts;
    for (const auto& month : months) {
        const auto key = attendance_key(month);
        const auto days_it = days_per_month.find(month);
        if (days_it == days_per_month.end() || days_it->second.empty()) continue;
        // The repository answers for a whole month, so this set cuts the answer down to the
        // period's days.
        const std::set<int> days(days_it->second.begin(), days_it->second.end());
        for (const auto& classroom : classes)
            for (const auto& a : attendance_repo->get_monthly_absences(classroom, key)) {
                if (!a.day || !days.contains(*a.day) || !a.student_id) continue;
                const auto student = by_id.find(*a.student_id);
                // An absence of somebody outside the given students is dropped, which keeps the
                // totals consistent with the student list.
                if (student == by_id.end()) continue;
                out.all.push_back({*student->second, month, a.day, student->second->classroom_name, a.note,
                                   a.is_justified});
                // The old count is compared, so an id joins counted at its first absence and not
                // again. This fixes the order of the recurrent list, which the unordered map could
                // not give.
                if (counts[*a.student_id]++ == 0) counted.push_back(*a.student_id);
            }
    }
    // With the default threshold of 5, a student with five absences is listed and one with four is
    // not.
    for (int id : counted)
        if (is_recurrent_absence(counts[id]))
            out.recurrent.push_back({*by_id.at(id), counts[id], by_id.at(id)->classroom_name});
    out.total = static_cast<int>(out.all.size());
    return out;
}

// Groups scores by student id, leaving out those without one. An empty months list runs no score
// search but still collects the ids of students with discipline steps.
SchoolReportViewModel::Records SchoolReportViewModel::read_records(const std::vector<std::string>& months) {
    // Only the period's scores matter to any section.
    Records r;
    for (const auto& month : months)
        for (auto& sc : score_repo->search({{"month", month}}))
            if (sc.student_id) r.scores[*sc.student_id].push_back(std::move(sc));
    for (const auto& s : discipline_repo->get_all_students_with_discipline_steps())
        if (s.id) r.with_steps.insert(*s.id);
    return r;
}

SchoolReport::Activity SchoolReportViewModel::generate_activity_report(
    const std::vector<std::string>& months, const std::vector<Student>& students,
    const std::vector<SchoolReport::Absence>& absences) {
    return activity(months, students, absences, read_records(months));
}

// A student is active through an absence in the list, a place in with_steps, or a score whose
// month is in the period. The cheap set lookups come first, so scores are scanned just for
// students still undecided. with_steps holds no dates, so it counts whatever the period.
SchoolReport::Activity SchoolReportViewModel::activity(const std::vector<std::string>& months,
                                                       const std::vector<Student>& students,
                                                       const std::vector<SchoolReport::Absence>& absences,
                                                       const Records& records) {
    std::unordered_set<int> active;
    for (const auto& a : absences)
        if (a.student.id) active.insert(*a.student.id);
    const std::set<std::string> period(months.begin(), months.end());
    for (const auto& s : students) {
        if (!s.id || active.contains(*s.id)) continue;
        if (records.with_steps.contains(*s.id)) {
            active.insert(*s.id);
            continue;
        }
        const auto it = records.scores.find(*s.id);
        if (it != records.scores.end() &&
            std::any_of(it->second.begin(), it->second.end(),
                        [&](const Score& sc) { return sc.month && period.contains(*sc.month); }))
            active.insert(*s.id);
    }
    SchoolReport::Activity out;
    // The conditional picks the target list, so each student lands in exactly one and the two
    // sizes add up to the number of students. A student without an id goes to inactive.
    for (const auto& s : students) (s.id && active.contains(*s.id) ? out.active : out.inactive).push_back(s);
    return out;
}

SchoolReport::Scores SchoolReportViewModel::generate_scores_report(const std::vector<std::string>& months,
                                                                   const std::vector<Student>& students) {
    return scores(months, students, read_records(months));
}

// Coverage is the number of scores with a value divided by the number expected. Each student owes
// scores_per_month scores per month for each subject expected of them.
SchoolReport::Scores SchoolReportViewModel::scores(const std::vector<std::string>& months,
                                                   const std::vector<Student>& students,
                                                   const Records& records) {
    // Read afresh each time: subjects change while the program runs.
    const auto subjects = subject_repo->get_all();
    std::map<std::string, Classroom> classes;
    if (classroom_repo)
        for (auto& c : classroom_repo->get_all())
            if (c.name) classes.try_emplace(*c.name, std::move(c));

    const std::set<std::string> period(months.begin(), months.end());
    // Two months give 2 * 5 = 10 expected scores per student and subject; no months give 0, and
    // percent then returns the integer 0.
    const long long per_student = static_cast<long long>(months.size()) * scores_per_month;
    // Valued scores of the period, per student and subject.
    std::vector<std::unordered_map<int, long long>> valued(students.size());
    if (!months.empty() && !subjects.empty())
        for (std::size_t i = 0; i < students.size(); ++i) {
            // A student without an id has no scores to match but is still counted in the expected
            // number below.
            if (!students[i].id) continue;
            const auto it = records.scores.find(*students[i].id);
            if (it == records.scores.end()) continue;
            for (const auto& sc : it->second)
                if (sc.subject_id && sc.month && period.contains(*sc.month) && sc.score_value)
                    ++valued[i][*sc.subject_id];
        }
    // A student is expected the subjects of the class's grade and major;
    // one whose class is not set up is expected every subject.
    auto expects = [&](const Student& s, const Subject& subject) {
        if (!classroom_repo) return true;
        const auto c = classes.find(s.classroom_name.value_or(""));
        // A class lacking either its grade or its major cannot be matched against a subject, so it
        // is treated like an unknown class.
        if (c == classes.end() || !c->second.grade_id || !c->second.major_id) return true;
        return applicability::applies(subject, c->second);
    };

    SchoolReport::Scores out;
    long long total = 0, expected_overall = 0;
    for (const auto& subject : subjects) {
        if (!subject.id) continue;
        long long count = 0, expected = 0;
        for (std::size_t i = 0; i < students.size(); ++i) {
            // Skipping here leaves out the student's scores as well as the expectation, so both
            // sides of the ratio cover the same students.
            if (!expects(students[i], subject)) continue;
            expected += per_student;
            if (auto it = valued[i].find(*subject.id); it != valued[i].end()) count += it->second;
        }
        out.subjects_coverage.push_back(
            {*subject.id, subject.name.value_or(""), rounded(percent(count, expected))});
        total += count;
        expected_overall += expected;
    }
    // Computed from the sums, not as the mean of the subject percentages: 10 of 10 in one subject
    // and 0 of 30 in another give 25, not 50.
    out.overall_coverage = percent(total, expected_overall);
    return out;
}

SchoolReport::Discipline SchoolReportViewModel::generate_discipline_report(
    const std::string& from_date, const std::string& to_date, const std::vector<Student>& students) {
    // The empty month list spares the score search, since the discipline section reads nothing but
    // with_steps.
    return discipline(from_date, to_date, students, read_records({}));
}

SchoolReport::Discipline SchoolReportViewModel::discipline(const std::string& from_date,
                                                           const std::string& to_date,
                                                           const std::vector<Student>& students,
                                                           const Records& records) {
    SchoolReport::Discipline out;
    for (const auto& s : students) {
        // Checking with_steps first avoids a repository call for each student who has no steps.
        if (!s.id || !records.with_steps.contains(*s.id)) continue;
        bool involved = false;
        for (const auto& step : discipline_repo->get_all_by_student(*s.id)) {
            // A step without a completion date is not yet a case for the report.
            if (!step.completed_at || step.completed_at->empty()) continue;
            if (*step.completed_at < from_date || *step.completed_at > to_date) continue;
            out.cases.push_back({s, step.title, step.description, step.step, step.completed_at});
            involved = true;
        }
        // Added after the loop, so a student with three cases appears three times in cases but
        // once here.
        if (involved) out.students_involved.push_back(s);
    }
    return out;
}

// Reads the date range and the summary, so those must be filled in beforehand; the section lists
// are not printed.
void SchoolReportViewModel::log_report(const SchoolReport& report) {
    const auto& s = report.summary;
    std::cout << "=== گزارش مدرسه از " << report.date_range.from << " تا " << report.date_range.to << " ===\n"
              << "تعداد دانش‌آموزان: " << s.total_students << "\n"
              << "غیاب کل: " << s.total_absences << " (مکرر: " << s.recurrent_absentees << ")\n"
              << "فعال: " << s.active_students << ", غیرفعال: " << s.inactive_students << "\n"
              << "پوشش نمرات: " << number_text(s.score_coverage_percent) << "%\n"
              << "موارد انضباطی: " << s.discipline_cases << "\n"
              << "--- جزئیات ---\n"
              << "گزارش کامل لاگ شد." << std::endl;
}

}  // namespace tavirel
