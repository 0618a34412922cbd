#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "models/student.h"
#include "models/support/json_writer.h"
#include "viewmodels/score_view_model.h"
#include "views/components/chart/student_charts.h"

namespace tavirel {

// One student's scores as a written Persian analysis (one HTML fragment):
// a sentence on each subject's level and trend, then the overall average
// and level, the rank in the class, the strongest and weakest subject, the
// clearest rise and fall, the subjects without scores, the absences and
// discipline steps, and a row of charts. Levels, trends and layout follow
// from the scores; the wording is drawn at random from fixed lists. One
// analyzer serves one analyze().
class StudentScoreAnalyzer {
public:
    using ScoreMap = std::vector<ScoreViewModel::SubjectScores>;

    StudentScoreAnalyzer(Student student, ScoreMap scores_by_subject_and_month,
                         json::Json absence_counts_for_student, json::Json discipline_step_summary,
                         std::shared_ptr<ScoreViewModel> score_view_model = nullptr, bool detailed = true);

    QString analyze();

    void _collect_and_classify_scores();
    // One subject's numbers, month by month and slot by slot; several
    // entries of one name count as one subject.
    std::vector<double> _extract_scores(const std::string& subject) const;
    static QString _detect_trend(const std::vector<double>& scores);
    static QString _classify_score_level(double avg);
    void _compose_subject_reports();
    void _compose_layout_with_separate_charts_row();
    QStringList _compose_comparative_analysis() const;

    // The wording of the subject sentences: "{subject}" stands for the name.
    static const QStringList& intro_templates();
    static const QStringList& level_phrases(const QString& level);
    static const QStringList& trend_phrases(const QString& trend);
    static const QStringList& extra_phrases();

    ScoreMap scores;
    std::vector<std::string> months;
    Student student;
    QString student_name;
    QStringList report_lines;
    std::vector<std::string> active_subjects;
    std::vector<std::string> inactive_subjects;
    std::vector<std::pair<std::string, std::vector<double>>> subject_scores;
    std::vector<std::pair<std::string, double>> subject_avg;
    std::vector<std::pair<std::string, QString>> subject_trends;
    std::shared_ptr<ScoreViewModel> score_view_model;
    bool detailed;
    json::Json absence_counts_for_student;
    json::Json discipline_step_summary;
    StudentChartGenerator chart_generator;
};

}  // namespace tavirel
