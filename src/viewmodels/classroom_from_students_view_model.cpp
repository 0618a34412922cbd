#include "viewmodels/classroom_from_students_view_model.h"

#include <set>

#include "utils/unicode_text.h"
#include "viewmodels/support/subject_applicability.h"

namespace tavirel {

const std::string ClassroomFromStudentsViewModel::no_classroom_message =
    "هیچ کلاسی ثبت نشده است، لیست کلاس\u200cهای این قسمت بصورت خودکار از مشخصات دانش\u200cآموزان دریافت می "
    "گردد، ثبت گروهی کل دانش\u200cآموزان از طریق خروجی دفتر آمار در کمتر از 2 دقیقه امکان\u200cپذیر است!  برای "
    "تولید خودکار کلاس\u200cها مراحل را دانبال کنید: ستون سمت راست، دانش\u200cآموزان، سربرگ ثبت دانش\u200cآموزان";

const std::string ClassroomFromStudentsViewModel::no_student_message =
    "لطفا ابتدا لیست دانش\u200cآموزان را تغذیه کنید، تغذیه دانش\u200cآموزان از طریق خروجی دفتر آمار در کمتر از 2 "
    "دقیقه صورت می\u200cگیرد، اگر دانش\u200cآموز را بصورت انفرادی ثبت می\u200cکنید حتما نام کلاسش را وارد نمائید. برای "
    "ثبت دانش\u200cآموزان مراحل را دانبال کنید:: ستون سمت راست، دانش\u200cآموزان، سربرگ ثبت دانش\u200cآموزان";

const std::string ClassroomFromStudentsViewModel::ready_message =
    "اطلاعات کلاس\u200cها و دانش\u200cآموزان آماده است.";

std::string ClassroomFromStudentsViewModel::incomplete_classroom_message(const std::string& name) {
    return "کلاس '" + name +
           "' پایه یا رشته ندارد،با بسته شدن این پنجره تنظیمات ظاهر می\u200cشود لطفا رشته هر کلاس را مشخص کنید.";
}

ClassroomFromStudentsViewModel::ClassroomFromStudentsViewModel(
    std::shared_ptr<ClassroomFromStudentsRepositoryInterface> classroom_from_stu_repo,
    std::shared_ptr<SubjectRepositoryInterface> subject_repo,
    std::shared_ptr<GradeRepositoryInterface> grade_repo,
    std::shared_ptr<StudentRepositoryInterface> student_repo)
    : classroom_from_stu_repo(std::move(classroom_from_stu_repo)),
      subject_repo(std::move(subject_repo)),
      grade_repo(std::move(grade_repo)),
      student_repo(std::move(student_repo)) {}

std::vector<Classroom> ClassroomFromStudentsViewModel::get_all_classrooms() {
    return classroom_from_stu_repo->get_all();
}

std::optional<Classroom> ClassroomFromStudentsViewModel::get_classroom(int classroom_id) {
    return classroom_from_stu_repo->get_by_id(classroom_id);
}

std::string ClassroomFromStudentsViewModel::get_classroom_name(int classroom_id) {
    const auto c = get_classroom(classroom_id);
    if (!c) return unknown_name;
    return c->name.value_or("");
}

std::vector<std::string> ClassroomFromStudentsViewModel::get_all_classroom_names() {
    std::vector<std::string> names;
    for (const auto& c : get_all_classrooms()) names.push_back(c.name.value_or(""));
    return names;
}

std::optional<Classroom> ClassroomFromStudentsViewModel::get_classroom_by_name(
    const std::string& classroom_name) {
    return classroom_from_stu_repo->get_by_name(classroom_name);
}

std::optional<Grade> ClassroomFromStudentsViewModel::get_grade_by_classroom(
    const std::optional<Classroom>& classroom) {
    if (!classroom || !classroom->grade_id) return std::nullopt;
    return grade_repo->get_by_id(*classroom->grade_id);
}

std::optional<int> ClassroomFromStudentsViewModel::create_or_update_by_name(
    const std::optional<Grade>& grade, const std::optional<Major>& major,
    const std::optional<std::string>& name) {
    if (!grade || !major) return std::nullopt;
    return classroom_from_stu_repo->create_or_update_by_name(
        Classroom{std::nullopt, grade->id, major->id, name});
}

int ClassroomFromStudentsViewModel::add_classroom(std::optional<int> grade_id, std::optional<int> major_id,
                                                  std::optional<std::string> name) {
    return classroom_from_stu_repo->create(Classroom{std::nullopt, grade_id, major_id, std::move(name)});
}

void ClassroomFromStudentsViewModel::update_classroom(int classroom_id, std::optional<int> grade_id,
                                                      std::optional<int> major_id,
                                                      std::optional<std::string> name) {
    classroom_from_stu_repo->update(classroom_id,
                                    Classroom{classroom_id, grade_id, major_id, std::move(name)});
}

void ClassroomFromStudentsViewModel::delete_classroom(int classroom_id) {
    classroom_from_stu_repo->delete_(classroom_id);
}

std::vector<Subject> ClassroomFromStudentsViewModel::get_classroom_subjects_by_students_classroom_name(
    const std::string& classroom_name) {
    const auto classroom = get_classroom_by_name(classroom_name);
    if (!classroom) return {};
    std::vector<Subject> taken;
    for (auto& s : subject_repo->get_all())
        if (applicability::applies(s, *classroom)) taken.push_back(std::move(s));
    return taken;
}

std::vector<Classroom> ClassroomFromStudentsViewModel::get_parallel_classes(const Classroom& classroom) {
    std::vector<Classroom> parallel;
    for (auto& c : get_all_classrooms())
        if (c.id != classroom.id && c.grade_id == classroom.grade_id) parallel.push_back(std::move(c));
    return parallel;
}

bool ClassroomFromStudentsViewModel::is_calassroom_can_get_the_subject(const Classroom& classroom,
                                                                       const Subject& subject) {
    return applicability::applies(subject, classroom);
}

void ClassroomFromStudentsViewModel::sync_classrooms_with_students() {
    std::set<std::string> student_names;
    for (const auto& s : student_repo->get_all()) {
        if (!s.classroom_name) continue;
        auto name = text::strip(*s.classroom_name);
        if (!name.empty()) student_names.insert(std::move(name));
    }
    std::set<std::string> existing;
    std::vector<int> stale;
    for (const auto& c : get_all_classrooms()) {
        auto name = text::strip(c.name.value_or(""));
        if (!student_names.count(name) && c.id) stale.push_back(*c.id);
        existing.insert(std::move(name));
    }
    for (int id : stale) delete_classroom(id);
    for (const auto& name : student_names)
        if (!existing.count(name)) add_classroom(std::nullopt, std::nullopt, name);
}

std::pair<bool, std::string> ClassroomFromStudentsViewModel::check_classroom_and_students_ready() {
    sync_classrooms_with_students();
    const auto classrooms = get_all_classrooms();
    if (classrooms.empty()) return {false, no_classroom_message};
    for (const auto& c : classrooms)
        if (!c.grade_id || !c.major_id) return {false, incomplete_classroom_message(c.name.value_or(""))};
    if (student_repo->get_all().empty()) return {false, no_student_message};
    return {true, ready_message};
}

}  // namespace tavirel
