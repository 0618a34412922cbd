#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "models/classroom.h"
#include "models/subject.h"
#include "models/teacher.h"
#include "views/teachers/teacher_aranger/subject_analysis_widget.h"

class QLabel;
class QMovie;
class QTableWidget;

namespace tavirel::elementary {

using tavirel::DataLoaderThread;

// The subject pane of the elementary arrangement: per subject name, the
// weekly hours the classrooms need against what the teachers holding it as
// a main subject can give on their presence days.
class SubjectAnalysisWidget : public QWidget {
    Q_OBJECT
public:
    explicit SubjectAnalysisWidget(QWidget* parent = nullptr, int hours_per_day = 6);
    ~SubjectAnalysisWidget() override;

    struct RowRecord {
        std::string name;
        int needed = 0;
        int teacher_count = 0;
        int days_count = 0;
        int diff = 0;
        std::string explanation;
        std::vector<Teacher> capable_teachers;
    };

    static int _safe_int(const std::optional<int>& x, int default_value = 0);
    static int _safe_int(double x, int default_value = 0);
    // A whole decimal number with optional sign and blanks, digits of any
    // script; anything else gives the default.
    static int _safe_int(const QString& x, int default_value = 0);
    static std::set<int> _parse_ids(const std::optional<std::string>& csv);
    static std::vector<int> _parse_days(const std::optional<std::string>& csv);

    // name -> needed hours, names in the order they first appear.
    std::vector<std::pair<std::string, int>> _compute_needed_hours_by_name() const;
    std::map<std::string, std::set<int>> _subject_ids_by_name() const;
    std::vector<Teacher> _capable_teachers_for_ids(const std::set<int>& subject_id_set) const;
    int _total_capacity_hours(const std::vector<Teacher>& teachers) const;

    // Rows from the stored presence days, and from the unsaved table.
    std::vector<RowRecord> stored_rows() const;
    std::vector<RowRecord> live_rows(
        const std::vector<Teacher>& teachers,
        const std::optional<std::map<int, std::vector<int>>>& temp_assignments) const;
    static void sort_rows(std::vector<RowRecord>& rows);

    void populate_table();
    void reload_data();
    void update_subject_allocation(
        const std::vector<Teacher>& teachers, const std::map<int, int>& allocation_counter,
        const std::optional<std::map<int, std::vector<int>>>& temp_assignments = std::nullopt);

    int hours_per_day;
    QLabel* spinner = nullptr;
    QMovie* movie = nullptr;
    QTableWidget* table = nullptr;
    QPointer<DataLoaderThread> loader_thread;
    std::optional<std::vector<Classroom>> classrooms;
    std::optional<std::vector<Subject>> subjects;
    std::optional<std::vector<Teacher>> teachers;

public slots:
    void on_data_loaded(const std::vector<tavirel::Classroom>& classrooms,
                        const std::vector<tavirel::Subject>& subjects,
                        const std::vector<tavirel::Teacher>& teachers);
    void on_cell_clicked(int row, int col);

private:
    // `days_override`: the unsaved table's days, used for teachers it holds.
    void write_rows(const std::vector<RowRecord>& rows, const std::map<int, std::vector<int>>* days_override);
    void start_loader();
    bool cell_click_connected_ = false;
};

}  // namespace tavirel::elementary
