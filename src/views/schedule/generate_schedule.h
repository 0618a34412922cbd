#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "logic/scheduler/common/generation_run.h"
#include "models/school.h"
#include "models/support/json_writer.h"
#include "views/components/dialog/scheduler_config_dialog.h"
#include "views/components/message_card.h"

class QGridLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavirel {

class ClassroomViewModel;
class DayViewModel;
class ProgressView;
class ScheduleViewModel;
class SchoolViewModel;
class SubjectViewModel;
class TeacherViewModel;
class ItemCard;

namespace scheduler {
class GeneratorWorkerBase;
namespace v1 {
struct ScheduleStatusResult;
}
}  // namespace scheduler

// The weekly timetable page: the stored timetable's state with the actions
// that suit it, the three generators, the full clear, and the launchers of
// the printable views, the manual editor and the weekly teacher arrangement.
// A run belongs to the program's one GenerationRun, so it goes on when the
// page is rebuilt, and a later page shows it.
class GenerateSchedulePage : public QWidget, public MessageHost {
    Q_OBJECT
public:
    GenerateSchedulePage();
    ~GenerateSchedulePage() override;

    enum class Generator { greedy, smart, pattern_finder };
    struct SmartSettings {
        int batch_size = 0;
        SchedulerConfigDialog::AdvancedSettings settings;
    };
    // Test seam: builds the worker of a run instead of the real generators;
    // empty builds the real ones.
    using WorkerMaker = std::function<scheduler::GeneratorWorkerBase*(Generator, const SmartSettings&)>;
    static WorkerMaker& worker_maker();

    void setup_ui();
    void set_header();
    void build_static_ui();
    void build_button_layout(QVBoxLayout* layout, bool include_edit = true, bool include_delete = true);
    void build_preconditions_ui(QVBoxLayout* layout, const std::vector<std::string>& reasons);
    void build_generating_ui(QVBoxLayout* layout);
    void build_schedule_ready_ui(QVBoxLayout* layout, bool incomplete = false);
    void build_no_schedule_ui(QVBoxLayout* layout);
    scheduler::v1::ScheduleStatusResult get_schedule_status();

    void generate_schedule_handle_v1();
    void generate_schedule_handle_v2();
    void generate_schedule_handle_v3();
    void setup_worker(scheduler::GeneratorWorkerBase* worker);
    void show_generating_message();
    void on_failed_classes_report(const json::Json& failed_classes);
    void on_retry_result(const json::Json& patterns);
    void on_worker_error(const QString& error_msg);
    void on_worker_finished(scheduler::GenerationRun::Outcome outcome);
    void on_teacher_demand_report(const json::Json& payload);
    void on_progress_update(int percent, const QString& message);
    void clear_schedule_handle();
    void refresh_ui();

    ItemCard* create_report_card(const QString& title, const QString& description, const QString& key);
    void build_grid();
    void display_arrange_dialog();
    void edit_schedule_btn_handle();
    void open_report_view(const QString& report_key);
    void open_configuration_page();

    // Columns of the report grid for a page width.
    static int grid_columns(int width);
    // The texts the page shows, for the checks of the page's flows.
    static QString failed_classes_text(const json::Json& failed_classes);
    static QString failed_text();
    static QString finished_text();

    struct ReportEntry {
        QString title;
        QString subtitle;
        QString key;
    };

    QPointer<QWidget> report_window;
    bool is_generating = false;
    QPointer<ProgressView> progress_view;
    std::vector<ReportEntry> reports;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<DayViewModel> day_vm;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::optional<School> school;
    bool can_use_half_assign_strategy = false;
    std::shared_ptr<scheduler::GenerationRun> run;

    QVBoxLayout* main_layout = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* scroll_content = nullptr;
    QVBoxLayout* scroll_layout = nullptr;
    QGridLayout* grid = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Set when the user declined at the shortage report, until the run ends.
    bool declined_shortage_ = false;
    bool refuse_when_busy();
    void start_run(Generator generator, const SmartSettings& settings);
    void set_report_window(QWidget* window);
    // Runs `step`, showing a failure in a critical box instead of letting it
    // leave the slot.
    void guarded(const std::function<void()>& step);
};

}  // namespace tavirel
