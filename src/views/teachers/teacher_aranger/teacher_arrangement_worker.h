#pragma once

#include <QMetaType>
#include <QString>
#include <QThread>
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "logic/scheduler/arrangement/presence_model.h"
#include "models/classroom.h"
#include "models/teacher.h"

namespace tavirel {

// Solves the weekly presence model on a thread of its own and reports by
// signal; it touches no widget and stores nothing. One worker serves one
// run. The texts are a member so that the elementary dialog words its run
// its own way over the same model.
class TeacherArrangementWorker : public QThread {
    Q_OBJECT
public:
    struct Texts {
        QString preparing = QStringLiteral("در حال آماده\u200cسازی مدل...");
        QString solving = QStringLiteral(
            "تاویرل در حال تحلیل عمیق برای یافتن بهترین چینش معلمان است. این فرآیند ممکن است کمی طول "
            "بکشد، لطفاً شکیبا باشید...");
        QString ready = QStringLiteral("تخصیص\u200cها آماده شدند.");
        QString no_solution = QStringLiteral("هیچ راه\u200cحلی پیدا نشد. وضعیت: ");
        QString error = QStringLiteral("خطا در تولید برنامه: ");
    };

    TeacherArrangementWorker(std::vector<Teacher> teachers, std::map<int, std::string> days,
                             std::vector<Classroom> classrooms, int hours_per_day, int num_model_cols);

    Texts texts;
    double time_limit_seconds = 30;
    int search_workers = 8;

    // The run ends at its next check and emits nothing more.
    void request_stop() { stop_requested_ = true; }
    bool stop_requested() const { return stop_requested_; }

    const std::vector<Teacher> teachers;
    const std::map<int, std::string> days;
    const std::vector<Classroom> classrooms;
    const int hours_per_day;
    const int num_model_cols;

signals:
    void progress_updated(int percent, const QString& message);
    void arrangement_completed(const tavirel::scheduler::arrangement::DayAssignments& assignments,
                               bool success, const QString& message);
    void error_occurred(const QString& message);

protected:
    void run() override;

private:
    void solve();
    std::atomic<bool> stop_requested_{false};
};

// "[1, 2, 3]", as the log lines write id lists.
std::string id_list_text(const std::vector<int>& ids);

}  // namespace tavirel
