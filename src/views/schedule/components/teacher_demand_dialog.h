#pragma once

#include <QDialog>
#include <optional>

#include "models/school.h"
#include "models/support/json_writer.h"
#include "views/components/dialog/modal_answers.h"

namespace tavirel {

// The warning a timetable run gives when some working day has fewer teachers
// than classes: each day's need, supply and status, the analyzer's
// suggestions and three ways out. Accepted means stop the run; rejected
// (also Escape and the close button) means go on.
class TeacherDemandDialog : public QDialog {
    Q_OBJECT
public:
    TeacherDemandDialog(const json::Json& payload, std::optional<School> school, QWidget* parent = nullptr);

    // The report as the dialog shows it (rich text, record texts escaped).
    static QString report_text(const json::Json& payload);

    // The buttons, for the test seam.
    enum class Choice { allocation_page, quick_arrange, go_on };
    // Test seam: the next exec() takes a queued choice instead of waiting.
    static ModalAnswers<Choice>& answers();

    int exec() override;

    std::optional<School> school;

public slots:
    // Accepts, then runs the weekly arrangement modally and returns when it
    // has closed.
    void display_arrange_dialog();

private:
    QString report_;
};

// True: go on generating; false: the run stops.
bool show_teacher_demand_dialog(const json::Json& payload, std::optional<School> school = std::nullopt,
                                QWidget* parent = nullptr);

}  // namespace tavirel
