#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/student.h"

class QVBoxLayout;

namespace tavirel {

class ClassroomFromStudentsViewModel;
class ScoreViewModel;
class StudentViewModel;
class SubjectViewModel;

// The home page's box of the scores most recently recorded in the school,
// newest first: student, class, subject, score, month and the date it was
// recorded, with the student's report card and an SMS to the parents on
// every row and the batch entry of one class and subject in its header.
class RecentScoresBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int default_limit = 300;

    // What the SMS send dialog is given for one row.
    struct SmsRequest {
        std::vector<std::optional<std::string>> preselected_recipients;
        std::string recipient_name;
        bool auto_generate_body = true;
        std::string reception_type = "student";
        std::string message;
        std::string pattern_tag;
        std::vector<std::pair<std::string, std::string>> initial_variables;
        std::optional<std::string> student_code;
    };
    // Replaces the SMS send dialog (tests); when empty the dialog itself runs.
    using SmsDialogOpener = std::function<void(const SmsRequest& request, QWidget* parent)>;
    static SmsDialogOpener& sms_dialog_opener();

    explicit RecentScoresBox(int limit = default_limit, QWidget* parent = nullptr);
    ~RecentScoresBox() override;

    void build_header();
    void build_table(int limit);
    void open_batch_score_submit();
    void open_send_sms_dialog(const std::optional<Student>& student, const QString& subject_name,
                              const QString& score);
    // Builds the box afresh; a failed reading says so.
    void reload_scores();
    void print_student_scores(const Student& student_item);

    // The text sent to the parents for a score in a subject.
    static QString sms_text(const Student& student, const QString& subject_name, const QString& score);

    std::shared_ptr<ScoreViewModel> score_vm;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    std::shared_ptr<StudentViewModel> student_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    // The report card of the latest print, kept while it is written; made by
    // the students pages' report-card seam.
    std::unique_ptr<QObject> exporter;

private:
    void rebuild();
    QVBoxLayout* layout_;
};

}  // namespace tavirel
