#pragma once

#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "models/student.h"
#include "viewmodels/score_view_model.h"

namespace tavirel {

// The charts of one student's written score analysis, each an inline SVG
// drawing in a div, as HTML text: the mean of every subject as bars, the
// scores of every subject as coloured lines, and the student's mean on the
// range of the class's means. The scores are read once, when it is built.
class StudentChartGenerator {
public:
    using ScoreMap = std::vector<ScoreViewModel::SubjectScores>;
    using ClassAverages = std::vector<std::pair<Student, double>>;

    // Without a score view-model there is no class chart.
    StudentChartGenerator(Student student, ScoreMap scores_by_subject_and_month,
                          std::shared_ptr<ScoreViewModel> score_view_model = nullptr);

    // Bars and lines when the student has a score, then the class chart when
    // the student has a class with students; asks for the class's means on
    // every call.
    std::vector<QString> generate_charts() const;
    QString _generate_bar_svg() const;
    QString _generate_line_svg() const;
    // Empty when the list is empty or does not hold the student.
    QString _generate_student_rank_svg(const ClassAverages& averages) const;

    Student student;
    ScoreMap scores;
    std::shared_ptr<ScoreViewModel> score_view_model;
    std::vector<std::string> months;
    // Subjects with at least one score in the nine months, in the map's
    // order; subjects of one name count as one.
    std::vector<std::pair<std::string, std::vector<double>>> subject_scores;
    std::vector<std::pair<std::string, double>> subject_avg;
    std::vector<std::string> active_subjects;

private:
    void _collect_scores();
};

}  // namespace tavirel
