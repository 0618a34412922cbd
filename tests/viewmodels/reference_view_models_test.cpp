/*
 * Checks the thin view models over stages, days, majors and study majors against real
 * repositories: name lookups with their fallbacks, the filter of majors by school, and plain
 * writes. The fixture writes the reference rows before each test, and the ids in the assertions
 * rely on them.
 */
#include <gtest/gtest.h>

#include "repositories/day/day_repository.h"
#include "repositories/major/major_repository.h"
#include "repositories/stage/stage_repository.h"
#include "repositories/study_major/study_major_repository.h"
#include "viewmodels/day_view_model.h"
#include "viewmodels/major_view_model.h"
#include "viewmodels/stage_view_model.h"
#include "viewmodels/structure_file_fixture.h"
#include "viewmodels/study_major_view_model.h"

namespace tavirel {
namespace {

class ReferenceViewModelsTest : public testing::StructureFileFixture {
protected:
    void SetUp() override {
        // The base goes first so that its setup is complete before the reference rows are written.
        // The view models below are members and are constructed earlier still, before SetUp()
        // runs.
        StructureFileFixture::SetUp();
        arrange_reference();
    }
    StageViewModel stages{std::make_shared<StageRepository>()};
    DayViewModel days{std::make_shared<DayRepository>()};
    MajorViewModel majors{std::make_shared<MajorRepository>()};
    StudyMajorViewModel study_majors{std::make_shared<StudyMajorRepository>()};
};

// An unknown id gives a dash for majors but an empty text for study majors, so callers cannot
// treat the two lookups alike.
TEST_F(ReferenceViewModelsTest, NameLookupsFallBackPerKind) {
    sql("INSERT INTO StudyMajors (name) VALUES ('ریاضی')");
    EXPECT_EQ(majors.get_major_name_by_id(2), "ریاضی");
    EXPECT_EQ(majors.get_major_name_by_id(99), "\u2014");
    EXPECT_EQ(study_majors.get_study_major_name_by_id(1), "ریاضی");
    EXPECT_EQ(study_majors.get_study_major_name_by_id(99), "");
    // A stored empty name is the name, not the fallback.
    sql("UPDATE Majors SET name = '' WHERE id = 3");
    EXPECT_EQ(majors.get_major_name_by_id(3), "");
}

// Of the three majors stored, 2 and 3 belong to stage 3. The full list is checked as well, to show
// that the filter belongs to the school query alone.
TEST_F(ReferenceViewModelsTest, SchoolMajorsAreThoseOfTheSchoolsStage) {
    School school;
    school.stage_id = 3;
    std::vector<int> ids;
    for (const auto& m : majors.get_school_majors(school)) ids.push_back(m.id.value());
    EXPECT_EQ(ids, (std::vector<int>{2, 3}));
    EXPECT_EQ(majors.get_all_majors().size(), 3u);
}

TEST_F(ReferenceViewModelsTest, WritesGoThroughWithDatabaseIds) {
    stages.add_stage("هنرستان");
    // Callers pass only a name and the database assigns the id. Here 4 follows the reference
    // stages, so the later calls depend on that arrangement.
    EXPECT_EQ(stages.get_all_stages().back(), (Stage{4, "هنرستان"}));
    stages.update_stage(4, "فنی");
    EXPECT_EQ(stages.get_stage(4), (Stage{4, "فنی"}));
    stages.delete_stage(4);
    EXPECT_FALSE(stages.get_stage(4));

    majors.update_major(3, 2, "تجربی");
    EXPECT_EQ(majors.get_major(3), (Major{3, 2, "تجربی"}));

    study_majors.add_study_major("ادبیات");
    // The table holds no rows before this insert, so the first id is 1.
    EXPECT_EQ(study_majors.get_all_study_majors(), (std::vector<StudyMajor>{{1, "ادبیات"}}));

    // Every weekday row, Thursday included.
    EXPECT_EQ(days.get_all_days().size(), 6u);
    days.update_day(2, "یک‌شنبه");
    EXPECT_EQ(days.get_day(2)->name, "یک‌شنبه");
}

}  // namespace
}  // namespace tavirel
