/*
 * Turns a FET input file into a benchmark school in two steps that share nothing but a FetSchool.
 * read_fet_school loads the XML into a tree of Node, maps the file's hours to periods, then
 * gathers classes, lessons and closed periods, counting what it leaves out. build_fet_school
 * stores that result through the repositories and view models. It looks up grades, subjects and
 * closed periods by name with at(), so it relies on the reader having made an entry for every
 * listed class and teacher. Days and periods count from 0 in FetSchool, while stored days count
 * from 1.
 */
#include "fet_school.h"

#include <QFile>
#include <QXmlStreamReader>
#include <sstream>
#include <stdexcept>

#include "models/grade.h"
#include "models/subject.h"
#include "models/support/reference_names.h"
#include "repositories/grade/grade_repository.h"
#include "repositories/major/major_repository.h"
#include "repositories/subject/subject_repository.h"
#include "repositories/teacher_available_slot/teacher_available_slot_repository.h"
#include "repositories/teacher_subjects/teacher_subjects_repository.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_available_slot_viewmodel.h"
#include "viewmodels/teacher_subjects_viewmodel.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::bench {

namespace {

// The file as a tree: FET's elements hold either text or other elements.
struct Node {
    std::string name, text;
    std::vector<Node> children;

    std::vector<const Node*> all(const std::string& child) const {
        std::vector<const Node*> out;
        for (const auto& c : children)
            if (c.name == child) out.push_back(&c);
        return out;
    }
    // Points into this node's own children, so the tree must outlive the result; null when no
    // child has that name.
    const Node* first(const std::string& child) const {
        for (const auto& c : children)
            if (c.name == child) return &c;
        return nullptr;
    }
    // A missing child reads as empty text, the same as an empty element, so callers need no null
    // check.
    std::string value(const std::string& child) const {
        const Node* c = first(child);
        return c ? c->text : std::string();
    }
};

// Expects the reader to stand on a start element and leaves it on the matching end element, so the
// caller's loop goes on with the next sibling. The name is taken first because readNext moves the
// reader off it.
Node read_node(QXmlStreamReader& in) {
    Node node;
    node.name = in.name().toString().toStdString();
    QString text;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement()) {
            node.children.push_back(read_node(in));
        } else if (in.isCharacters()) {
            // Text is appended because the reader may deliver it in several pieces, with child
            // elements in between; the indentation around children is trimmed off at the end.
            text += in.text();
        } else if (in.isEndElement()) {
            break;
        }
    }
    node.text = text.trimmed().toStdString();
    return node;
}

Node read_file(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot open " + path);
    QXmlStreamReader in(&file);
    while (!in.atEnd() && !in.isStartElement()) in.readNext();
    Node root = read_node(in);
    // Checked before the root's name, so that malformed XML is reported with the parser's message
    // and not as a file of another kind.
    if (in.hasError()) throw std::runtime_error(path + ": " + in.errorString().toStdString());
    if (root.name != "fet") throw std::runtime_error(path + " is not a FET file");
    return root;
}

// A constraint that binds: active and of weight 100.
bool binding(const Node& constraint) {
    // A constraint without an Active element counts as active. The weight is compared as text, so
    // "100" binds while "95" or a missing weight does not.
    return constraint.value("Active") != "false" && constraint.value("Weight_Percentage") == "100";
}

std::vector<std::string> names_of(const Node* list, const std::string& item) {
    std::vector<std::string> out;
    if (list)
        for (const Node* n : list->all(item)) out.push_back(n->value("Name"));
    return out;
}

// Exact, case-sensitive match; the first of equal names wins, and -1 means not found.
int index_of(const std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string joined(const std::vector<int>& ids) {
    std::string out;
    for (int id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

}  // namespace

FetSchool read_fet_school(const std::string& path) {
    const Node root = read_file(path);
    FetSchool fet;
    const auto days = names_of(root.first("Days_List"), "Day");
    const auto hours = names_of(root.first("Hours_List"), "Hour");
    fet.days = static_cast<int>(days.size());
    if (fet.days != 5 && fet.days != 6)
        throw std::runtime_error(path + ": " + std::to_string(fet.days) +
                                 " days, where a school week has 5 or 6");

    // Break times: an hour that is one on every day is no teaching time.
    const Node* time_constraints = root.first("Time_Constraints_List");
    std::set<std::pair<int, int>> breaks;
    std::map<std::string, std::set<std::pair<int, int>>> not_available;
    if (time_constraints)
        for (const auto& c : time_constraints->children) {
            const bool breaks_list = c.name == "ConstraintBreakTimes";
            const bool teacher_list = c.name == "ConstraintTeacherNotAvailableTimes";
            // Constraints of other kinds, and inactive or weaker ones of these two kinds, count as
            // left out. The basic compulsory one is not counted.
            if ((!breaks_list && !teacher_list) || !binding(c)) {
                if (c.name != "ConstraintBasicCompulsoryTime") ++fet.dropped_constraints;
                continue;
            }
            for (const auto& t : c.children) {
                // The list's other children, such as the teacher's name or the weight, are passed
                // over here.
                if (t.name != "Break_Time" && t.name != "Not_Available_Time") continue;
                const int d = index_of(days, t.value("Day")), h = index_of(hours, t.value("Hour"));
                // A time naming a day or hour the file does not list is skipped without being
                // counted.
                if (d < 0 || h < 0) continue;
                if (breaks_list) {
                    breaks.emplace(d, h);
                } else {
                    not_available[c.value("Teacher")].emplace(d, h);
                }
            }
        }
    if (const Node* space = root.first("Space_Constraints_List"))
        for (const auto& c : space->children)
            if (c.name != "ConstraintBasicCompulsorySpace") ++fet.dropped_constraints;
    // Maps each hour of the file to its period, with -1 for an hour that is a break on every day.
    std::vector<int> period_of(hours.size(), -1);
    int teaching_hours = 0;
    for (std::size_t h = 0; h < hours.size(); ++h) {
        bool every_day = true;
        for (int d = 0; d < fet.days; ++d) every_day = every_day && breaks.count({d, static_cast<int>(h)});
        // Hours are paired by their rank among teaching hours, so a pair may span a break: of 7
        // hours with the fourth a daily break, the periods are 0, 0, 1, -1, 1, 2, 2.
        if (!every_day) period_of[h] = teaching_hours++ / 2;
    }
    // Rounded up so that an odd last hour gets its period: 7 teaching hours make 4 periods.
    fet.periods = (teaching_hours + 1) / 2;
    if (fet.periods == 0) throw std::runtime_error(path + ": no teaching hours");

    // Classes: years without groups, and the groups of the others.
    if (const Node* students = root.first("Students_List"))
        for (const Node* year : students->all("Year")) {
            const auto groups = year->all("Group");
            if (groups.empty()) fet.classes.push_back(year->value("Name"));
            // A group listed under several years becomes one class.
            for (const Node* g : groups)
                if (index_of(fet.classes, g->value("Name")) < 0) fet.classes.push_back(g->value("Name"));
        }

    std::set<std::string> with_lessons;
    if (const Node* activities = root.first("Activities_List"))
        for (const Node* a : activities->all("Activity")) {
            if (a->value("Active") == "false") continue;
            // The leading zero makes a missing duration read as 0, where stoi would throw on empty
            // text; "2" becomes "02", still 2.
            const int duration = std::stoi("0" + a->value("Duration"));
            // Counted before the checks below, so the dropped figures are always part of these
            // totals.
            ++fet.activities;
            fet.hours += duration;
            const auto teachers = a->all("Teacher");
            const auto students = a->all("Students");
            // A subgroup, or a year that has groups, is not among the classes and fails the last
            // test. The size checks come first, which keeps students[0] valid.
            if (teachers.size() != 1 || students.size() != 1 || a->value("Subject").empty() ||
                index_of(fet.classes, students[0]->text) < 0) {
                ++fet.dropped_activities;
                fet.dropped_hours += duration;
                continue;
            }
            // Activities of the same class, subject and teacher add up: one of 2 hours and one of
            // 1 give 3 halves.
            fet.lessons[{students[0]->text, a->value("Subject"), teachers[0]->text}] += duration;
            with_lessons.insert(teachers[0]->text);
        }
    for (const auto& name : names_of(root.first("Teachers_List"), "Teacher"))
        if (with_lessons.count(name)) fet.teachers.push_back(name);

    // A break on some days only is left out: our days all have the same
    // periods, and only the last of a day may stay empty.
    for (const auto& [d, h] : breaks)
        if (period_of[static_cast<std::size_t>(h)] >= 0) ++fet.dropped_breaks;
    // A period is closed when the teacher cannot teach any of its hours:
    // closing it for one of two would leave some teachers fewer halves than
    // their lessons fill.
    std::vector<int> hours_in(static_cast<std::size_t>(fet.periods), 0);
    // Two hours for each period, except a last one made of a single odd hour.
    for (int p : period_of)
        if (p >= 0) ++hours_in[static_cast<std::size_t>(p)];
    for (const auto& teacher : fet.teachers) {
        std::map<std::pair<int, int>, int> shut;
        // Hours that are breaks every day have no period and are skipped. The times are a set, so
        // one listed twice counts once.
        for (const auto& [d, h] : not_available[teacher])
            if (const int p = period_of[static_cast<std::size_t>(h)]; p >= 0) ++shut[{d, p}];
        // Makes an entry even for a teacher with nothing closed, which build_fet_school needs for
        // its at().
        auto& closed = fet.closed[teacher];
        // One blocked hour of two leaves the period open; in a period of a single hour, one is
        // enough to close it.
        for (const auto& [key, n] : shut)
            if (n >= hours_in[static_cast<std::size_t>(key.second)]) closed.insert(key);
    }
    return fet;
}

std::string describe(const FetSchool& fet) {
    int halves = 0;
    // Equals the active hours less the dropped ones, since both are summed from the same
    // durations.
    for (const auto& [key, n] : fet.lessons) halves += n;
    std::ostringstream out;
    out << fet.classes.size() << " classes, " << fet.teachers.size() << " teachers, " << fet.days
        << " days of " << fet.periods << " periods, " << halves << " halves in " << fet.lessons.size()
        << " class subjects; left out " << fet.dropped_activities << " of " << fet.activities
        << " activities (" << fet.dropped_hours << " of " << fet.hours << " hours) and "
        << fet.dropped_constraints << " constraints and " << fet.dropped_breaks
        << " break times of some days only";
    return out.str();
}

BenchSchool build_fet_school(const std::string& data_folder, const FetSchool& fet) {
    // Comes first because it is the step that receives the data folder, and the repositories below
    // are to work on the school stored there.
    BenchSchool s = open_bench_school(data_folder, fet.periods, fet.days == 6);
    TeacherSubjectsViewModel groups(std::make_shared<TeacherSubjectsRepository>());
    TeacherAvailableSlotViewModel marked(std::make_shared<TeacherAvailableSlotRepository>());
    GradeRepository grades;
    SubjectRepository subjects;
    const int major_id = MajorRepository().get_by_name(names::major_lower_secondary).value().id.value();

    std::map<std::string, int> grade_of;
    for (const auto& name : fet.classes) {
        // Each class gets a grade of its own, so a subject tied to that grade below applies to one
        // class alone.
        const int grade = grades.create(Grade{std::nullopt, names::stage_id_lower_secondary, name});
        grade_of[name] = grade;
        s.classroom_vm->add_classroom(grade, major_id, name);
    }
    // One subject per lesson of a class, held only by its teacher.
    std::map<std::string, std::vector<int>> subjects_of;
    std::map<std::string, int> hours_of;
    for (const auto& [key, halves] : fet.lessons) {
        const auto& [classroom, subject, teacher] = key;
        Subject row;
        row.stage_id = names::stage_id_lower_secondary;
        row.major_id = major_id;
        // The teacher is not part of the name: two teachers sharing a subject in one class give
        // two rows of the same name, told apart by id.
        row.name = subject + " " + classroom;
        row.hours = halves;
        row.is_specialized = true;
        row.applicable_grades = std::to_string(grade_of.at(classroom));
        // The new ids are collected per teacher, since teachers are stored afterwards with the
        // list of their subjects.
        subjects_of[teacher].push_back(subjects.create(row));
        hours_of[teacher] += halves;
    }
    for (const auto& name : fet.teachers) {
        const auto& closed = fet.closed.at(name);
        std::vector<int> days;
        for (int d = 0; d < fet.days; ++d) {
            int open = 0;
            for (int p = 0; p < fet.periods; ++p) open += closed.count({d, p}) ? 0 : 1;
            // Stored days count from 1: a teacher closed for the whole of day 0 in a 5-day week
            // gets 2,3,4,5.
            if (open > 0) days.push_back(d + 1);
        }
        // With no open day at all he keeps every day, each closed below.
        if (days.empty())
            for (int d = 0; d < fet.days; ++d) days.push_back(d + 1);
        // Cannot miss, as fet.teachers holds only names that have lessons.
        const std::string ids = joined(subjects_of.at(name));
        const Teacher t = s.teacher_vm->add_teacher("", "", name, "1", joined(days), hours_of.at(name), ids,
                                                    std::nullopt, "09120000000");
        groups.add_teacher_subject(*t.id, ids, hours_of.at(name));
        for (int d = 0; d < fet.days; ++d) {
            std::string flags;
            bool any = false;
            for (int p = 0; p < fet.periods; ++p) {
                const bool shut = closed.count({d, p}) > 0;
                any = any || shut;
                // One flag per period, 1 for open and 0 for closed: with 4 periods and the second
                // closed, "1,0,1,1".
                flags += std::string(p ? "," : "") + (shut ? "0" : "1");
            }
            // Days without a closed period get no row. A day closed whole gets one of zeros, even
            // when it was left out of the teacher's days.
            if (any) marked.create_slot(*t.id, d + 1, flags);
        }
        ++s.teachers;
    }
    s.classes = static_cast<int>(fet.classes.size());
    // Summed once the classes, subjects and teachers are stored, and before a generator places
    // lessons, so what remains is the full need.
    for (const auto& c : s.classroom_vm->get_all_classrooms())
        s.needed += s.schedule_vm->get_remaining_hours_total_for_classroom(*c.id);
    s.school = s.school_vm->get_single_school().value();
    return s;
}

}  // namespace tavirel::bench
