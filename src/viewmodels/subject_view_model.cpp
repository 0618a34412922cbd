#include "viewmodels/subject_view_model.h"

#include <set>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "viewmodels/support/subject_applicability.h"

namespace tavirel {

SubjectViewModel::SubjectViewModel(std::shared_ptr<SubjectRepositoryInterface> repo,
                                   std::shared_ptr<ScheduleRepositoryInterface> schedule_repo,
                                   std::shared_ptr<ScoreRepositoryInterface> score_repo,
                                   InitialSubjects initial_subjects)
    : repo(std::move(repo)),
      schedule_repo_(std::move(schedule_repo)),
      score_repo_(std::move(score_repo)),
      initial_subjects_(std::move(initial_subjects)) {}

std::vector<Subject> SubjectViewModel::create(const Subject& subject) {
    repo->create(subject);
    return repo->get_all();
}

std::vector<Subject> SubjectViewModel::get_all_subjects() { return repo->get_all(); }

std::vector<Subject> SubjectViewModel::get_by_major_id(std::optional<int> major_id) {
    return repo->get_by_major_id(major_id);
}

std::vector<Subject> SubjectViewModel::get_subjects_major(std::optional<int> major_id,
                                                          bool remove_duplicated_names) {
    auto subjects = repo->get_by_major_id(major_id);
    if (!remove_duplicated_names) return subjects;
    std::vector<Subject> unique;
    std::set<std::optional<std::string>> seen;
    for (auto& s : subjects)
        if (seen.insert(s.name).second) unique.push_back(std::move(s));
    return unique;
}

std::vector<Subject> SubjectViewModel::get_by_stage_id(std::optional<int> stage_id) {
    return repo->get_by_stage_id(stage_id);
}

RestoreLosses SubjectViewModel::count_restore_losses(int major_id) {
    if (!schedule_repo_ || !score_repo_) throw std::logic_error("subject view-model without its stores");
    std::unordered_set<int> ids;
    for (const auto& s : repo->get_by_major_id(major_id))
        if (s.id) ids.insert(*s.id);
    RestoreLosses losses;
    if (ids.empty()) return losses;
    auto named = [&](const std::optional<int>& id) { return id && ids.count(*id) > 0; };
    for (const auto& cell : schedule_repo_->get_all())
        if (named(cell.subject_id_1) || named(cell.subject_id_2)) ++losses.timetable_cells;
    for (int id : ids) losses.scores += static_cast<int>(score_repo_->search({{"subject_id", id}}).size());
    return losses;
}

bool SubjectViewModel::restore_initial_subjects(const Major& major, const ConfirmRestore& confirm) {
    if (!major.id) return false;
    if (!initial_subjects_) throw std::logic_error("subject view-model without its initial curriculum");
    // Read everything that can fail before the first deletion.
    const auto initial = initial_subjects_(major);
    const auto losses = count_restore_losses(*major.id);
    if (!confirm || !confirm(losses)) return false;
    for (const auto& s : repo->get_by_major_id(major.id))
        if (s.id) repo->delete_(*s.id);
    for (const auto& s : initial) repo->create(s);
    return true;
}

std::vector<std::string> SubjectViewModel::get_subject_names_for_school(
    const std::vector<Classroom>& classroom_list) {
    std::vector<std::string> names;
    for (const auto& s : get_subjects_for_school(classroom_list))
        if (s.name && !s.name->empty()) names.push_back(*s.name);
    return names;
}

std::vector<Subject> SubjectViewModel::get_subjects_for_school(const std::vector<Classroom>& classroom_list) {
    if (classroom_list.empty()) return {};
    std::set<int> grades;
    std::set<int> majors;
    for (const auto& c : classroom_list) {
        if (c.grade_id) grades.insert(*c.grade_id);
        if (c.major_id) majors.insert(*c.major_id);
    }
    // Grades and majors are tested apart: some class has the grade and some
    // class, not necessarily the same, has the major.
    std::vector<Subject> taken;
    for (auto& s : get_all_subjects()) {
        if (!applicability::has_major(s) || majors.count(*s.major_id) == 0) continue;
        for (int g : applicability::grade_ids(s.applicable_grades)) {
            if (grades.count(g)) {
                taken.push_back(std::move(s));
                break;
            }
        }
    }
    return taken;
}

std::vector<Subject> SubjectViewModel::get_classroom_subjects(const std::optional<Classroom>& classroom) {
    if (!classroom) return {};
    std::vector<Subject> taken;
    for (auto& s : get_all_subjects())
        if (applicability::applies(s, *classroom)) taken.push_back(std::move(s));
    return taken;
}

std::optional<Subject> SubjectViewModel::get_subject_by_id(int subject_id) {
    return repo->get_by_id(subject_id);
}

std::optional<Subject> SubjectViewModel::get_subject(int subject_id) { return get_subject_by_id(subject_id); }

std::vector<Subject> SubjectViewModel::get_by_multi_ids(const std::optional<std::string>& entity_ids) {
    return repo->get_by_multi_ids(entity_ids);
}

std::optional<Subject> SubjectViewModel::get_by_name(const std::string& subject_name) {
    return repo->get_by_name(subject_name);
}

std::string SubjectViewModel::get_subject_name(std::optional<int> subject_id) {
    if (!subject_id || *subject_id == 0) return "";
    const auto s = repo->get_by_id(*subject_id);
    if (!s) return "?";
    return s->name.value_or("");
}

void SubjectViewModel::add_subject(std::optional<int> stage_id, std::optional<int> major_id,
                                   const std::string& name, std::optional<int> hours, bool is_specialized,
                                   std::optional<int> difficulty_level,
                                   std::optional<std::string> study_major_priorities,
                                   std::optional<std::string> applicable_grades) {
    repo->create(Subject{std::nullopt, stage_id, major_id, name, hours, is_specialized, difficulty_level,
                         std::move(study_major_priorities), std::move(applicable_grades)});
}

void SubjectViewModel::update_subject(int subject_id, std::optional<int> stage_id,
                                      std::optional<int> major_id, const std::string& name,
                                      std::optional<int> hours, bool is_specialized,
                                      std::optional<int> difficulty_level,
                                      std::optional<std::string> study_major_priorities,
                                      std::optional<std::string> applicable_grades) {
    repo->update(subject_id,
                 Subject{subject_id, stage_id, major_id, name, hours, is_specialized, difficulty_level,
                         std::move(study_major_priorities), std::move(applicable_grades)});
}

void SubjectViewModel::delete_subject(int subject_id) { repo->delete_(subject_id); }

}  // namespace tavirel
