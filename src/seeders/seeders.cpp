/*
 * Fills a school file with its reference rows, then with the subjects of each major. Later steps
 * build on earlier ones: majors find their stage by name, and subjects are made from the majors
 * already stored. Grades and subjects carry fixed stage ids instead, so they rely on the stages
 * having received those ids. initial_subjects only builds records; seed_subjects is what stores
 * them.
 */
#include "seeders/seeders.h"

#include <utility>
#include <vector>

#include "models/support/reference_names.h"
#include "repositories/day/day_repository.h"
#include "repositories/grade/grade_repository.h"
#include "repositories/major/major_repository.h"
#include "repositories/stage/stage_repository.h"
#include "repositories/study_major/study_major_repository.h"
#include "repositories/subject/subject_repository.h"
#include "seeders/curriculum.h"

// The repositories hold no state, so a seeder's own instance works exactly as
// the shared one; the seeders sit below the container because the subject
// restore of the view-models calls them.
namespace tavirel {

void seedAll() {
    // Majors whose stage is missing are passed over silently, so seeding majors before stages in
    // an empty file would leave no majors and, after that, no subjects.
    seed_days();
    seed_stages();
    seed_majors();
    seed_grades();
    seed_study_majors();
    seed_subjects();
}

void seed_days() {
    DayRepository repo;
    for (const char* name : names::day_names)
        if (!repo.get_by_name(name)) repo.create(Day{std::nullopt, name});
}

void seed_stages() {
    StageRepository repo;
    // The order of the names decides the ids in an empty table, and the names::stage_id constants
    // used for the grades have to agree with it.
    for (const char* name : names::stage_names)
        if (!repo.get_by_name(name)) repo.create(Stage{std::nullopt, name});
}

void seed_majors() {
    MajorRepository majors;
    StageRepository stages;
    // Holds 1 + 1 + 5 = 7 majors. complete_seed in setup.cpp compares the ids given with that 7,
    // so both change together.
    const std::vector<std::pair<const char*, std::vector<const char*>>> table = {
        {names::stage_elementary, {names::major_elementary}},
        {names::stage_lower_secondary, {names::major_lower_secondary}},
        {names::stage_upper_secondary,
         {names::major_humanities, names::major_experimental, names::major_mathematics, names::major_islamic,
          names::major_technical}},
    };
    for (const auto& [stage_name, major_names] : table) {
        auto stage = stages.get_by_name(stage_name);
        if (!stage) continue;
        for (const char* name : major_names)
            if (!majors.get_by_name(name)) majors.create(Major{std::nullopt, stage->id, name});
    }
}

void seed_grades() {
    GradeRepository repo;
    for (int number = 1; number <= 12; ++number) {
        // Grade 6 still passes the first test, 7 to 9 fall to the second, and 10 to 12 take the
        // last value. complete_seed in setup.cpp repeats this split and has to stay equal to it.
        int stage = number <= 6   ? names::stage_id_elementary
                    : number <= 9 ? names::stage_id_lower_secondary
                                  : names::stage_id_upper_secondary;
        repo.create(Grade{std::nullopt, stage, names::grade_names[number - 1]});
    }
}

void seed_study_majors() {
    StudyMajorRepository repo;
    for (const char* name : names::study_major_names)
        if (!repo.get_by_name(name)) repo.create(StudyMajor{std::nullopt, name});
}

std::vector<Subject> initial_subjects(const Major& major) {
    std::vector<Subject> out;
    const auto* list = curriculum::for_major(major.name.value_or(""));
    if (!list) return out;
    // List order matters beyond display: complete_seed resumes an interrupted seeding by position,
    // so after 30 ids it goes on at index 30. Another order would make it skip some subjects and
    // repeat others.
    for (const auto& e : *list->subjects) {
        Subject s;
        // The stage comes from the curriculum, not from the stage the major's own row points to.
        s.stage_id = list->stage_id;
        s.major_id = major.id;
        s.name = e.name;
        s.hours = e.hours;
        s.is_specialized = e.is_specialized != 0;
        s.difficulty_level = e.difficulty_level;
        s.study_major_priorities = e.study_major_priorities;
        s.applicable_grades = e.applicable_grades;
        out.push_back(std::move(s));
    }
    return out;
}

void seed_subjects() {
    MajorRepository majors;
    SubjectRepository subjects;
    // Walks majors and subjects in the same order as all_initial_subjects in setup.cpp, which
    // takes the number of ids given as the place to resume.
    for (const auto& major : majors.get_all())
        for (const auto& s : initial_subjects(major)) subjects.create(s);
}

}  // namespace tavirel
