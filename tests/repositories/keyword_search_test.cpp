#include <gtest/gtest.h>

#include <functional>

#include "repositories/classroom/classroom_repository.h"
#include "repositories/classroom_from_students/classroom_from_students_repository.h"
#include "repositories/day/day_repository.h"
#include "repositories/grade/grade_repository.h"
#include "repositories/major/major_repository.h"
#include "repositories/repository_fixture.h"
#include "repositories/schedule/schedule_repository.h"
#include "repositories/school/school_repository.h"
#include "repositories/stage/stage_repository.h"
#include "repositories/study_major/study_major_repository.h"
#include "repositories/subject/subject_repository.h"
#include "repositories/teacher/teacher_repository.h"

namespace tavirel {
namespace {

class KeywordSearchTest : public testing::RepositoryTest {};

// A caller's column name reaches the statement only when the table has it.
TEST_F(KeywordSearchTest, EveryRepositoryRefusesUnknownColumns) {
    arrange_basics();
    const std::pair<const char*, std::function<std::size_t(const SearchArgs&)>> searches[] = {
        {"School", [](const SearchArgs& a) { return SchoolRepository().search(a).size(); }},
        {"Stages", [](const SearchArgs& a) { return StageRepository().search(a).size(); }},
        {"Days", [](const SearchArgs& a) { return DayRepository().search(a).size(); }},
        {"Classrooms", [](const SearchArgs& a) { return ClassroomRepository().search(a).size(); }},
        {"Grades", [](const SearchArgs& a) { return GradeRepository().search(a).size(); }},
        {"Majors", [](const SearchArgs& a) { return MajorRepository().search(a).size(); }},
        {"StudyMajors", [](const SearchArgs& a) { return StudyMajorRepository().search(a).size(); }},
        {"StudentsClassrooms",
         [](const SearchArgs& a) { return ClassroomFromStudentsRepository().search(a).size(); }},
        {"Subjects", [](const SearchArgs& a) { return SubjectRepository().search(a).size(); }},
        {"Teachers", [](const SearchArgs& a) { return TeacherRepository().search(a).size(); }},
        {"Schedules", [](const SearchArgs& a) { return ScheduleRepository().search(a).size(); }},
    };
    for (const auto& [table, search] : searches) {
        EXPECT_EQ(search({{"id", 1}}), static_cast<std::size_t>(count(table) > 0)) << table;
        EXPECT_THROW(search({{"id = id OR 1", 1}}), std::invalid_argument) << table;
        EXPECT_THROW(search({{"id", 1}, {"no_such_column", 1}}), std::invalid_argument) << table;
    }
}

}  // namespace
}  // namespace tavirel
