#pragma once

#include <QMetaType>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "models/classroom.h"
#include "models/subject.h"
#include "models/teacher.h"
#include "models/teacher_subject.h"

class QLabel;
class QMovie;
class QTableWidget;
class QVBoxLayout;

namespace tavirel {

// Reads what the subject pane shows, off the GUI thread; a failed read ends
// the thread without data_loaded.
class DataLoaderThread : public QThread {
    Q_OBJECT
signals:
    void data_loaded(const std::vector<tavirel::Classroom>& classrooms,
                     const std::vector<tavirel::Subject>& subjects,
                     const std::vector<tavirel::Teacher>& teachers);

protected:
    void run() override;
};

// The subject pane of the arrangement dialog: per subject name, the weekly
// hours the classrooms need against what the teachers' groups give it on
// their presence days.
class SubjectAnalysisWidget : public QWidget {
    Q_OBJECT
public:
    explicit SubjectAnalysisWidget(QWidget* parent = nullptr, int hours_per_day = 6);
    ~SubjectAnalysisWidget() override;

    struct CapableEntry {
        Teacher teacher;
        double alloc_for_name = 0;
        double contribution = 0;
        std::vector<int> days;
    };
    struct RowRecord {
        std::string name;
        int needed = 0;
        int teacher_count = 0;
        int days_count = 0;
        double diff = 0;
        std::string explanation;
        std::vector<CapableEntry> capable_entries;
    };
    // A teacher's subject groups; nullopt when they could not be read.
    using GroupReader = std::function<std::optional<std::vector<TeacherSubject>>(int teacher_id)>;
    // A teacher's presence days for the fill.
    using DaysOf = std::function<std::vector<int>(const Teacher&)>;

    static int _safe_int(const std::optional<int>& x, int default_value = 0);
    static std::set<int> _parse_ids(const std::optional<std::string>& csv);
    static std::vector<int> _parse_days(const std::optional<std::string>& csv);
    static std::string _round_display(double x);

    // name -> needed hours, names in the order they first appear.
    std::vector<std::pair<std::string, int>> _compute_needed_hours_by_name() const;
    std::map<std::string, std::set<int>> _subject_ids_by_name() const;

    // The sorted rows; `from_table` words shortages and surpluses as the
    // live analysis does and keeps an empty name empty.
    std::vector<RowRecord> build_rows(const std::vector<Teacher>& teachers, const DaysOf& days_of,
                                      const GroupReader& groups, bool from_table) const;
    static QString tooltip(const RowRecord& row);
    void write_rows(const std::vector<RowRecord>& rows);

    void populate_table();
    void reload_data();
    void update_subject_allocation(
        const std::vector<Teacher>& teachers, const std::map<int, int>& allocation_counter,
        const std::optional<std::map<int, std::vector<int>>>& temp_assignments = std::nullopt);

    double hours_per_day;
    QLabel* spinner = nullptr;
    QMovie* movie = nullptr;
    QTableWidget* table = nullptr;
    std::optional<std::vector<Classroom>> classrooms;
    std::optional<std::vector<Subject>> subjects;
    std::optional<std::vector<Teacher>> teachers;
    QPointer<DataLoaderThread> loader_thread;
    // Where group reads come from; tests may replace it.
    GroupReader group_reader;

public slots:
    void on_data_loaded(const std::vector<tavirel::Classroom>& classrooms,
                        const std::vector<tavirel::Subject>& subjects,
                        const std::vector<tavirel::Teacher>& teachers);
    void on_cell_clicked(int row, int col);

private:
    void start_loader();
    bool cell_click_connected_ = false;
};

// Lets a thread that may still run outlive its owner: its signals stop
// reaching `receiver`, and it deletes itself once it has finished.
void release_running_thread(QThread* thread, QObject* receiver);

// The subject panes' loading animation (its movie into `movie`) and their
// read-only table, hidden until the first load, both added to `layout`.
QLabel* add_loading_spinner(QVBoxLayout* layout, QWidget* owner, QMovie*& movie);
QTableWidget* add_analysis_table(QVBoxLayout* layout, QWidget* owner, const QStringList& headers);

}  // namespace tavirel
