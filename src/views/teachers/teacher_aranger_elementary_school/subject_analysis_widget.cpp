/*
 * Compares, for each subject name, the weekly hours the classrooms need with the hours its
 * teachers can give, and shows the gap as a table row. A loader thread delivers classrooms,
 * subjects and teachers to on_data_loaded(), which fills the table from the stored presence days.
 * After that, update_subject_allocation() recomputes the rows from the caller's teachers and
 * unsaved day assignments, and does nothing until the first load has arrived. Both paths share the
 * needed hours, the sorting and write_rows(), but differ in which teachers they count.
 */
#include "views/teachers/teacher_aranger_elementary_school/subject_analysis_widget.h"

#include <QColor>
#include <QHeaderView>
#include <QLabel>
#include <QMovie>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/logging/safe_logger_wrapper.h"
#include "utils/persian_date_utils.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/asset_path.h"

namespace tavirel::elementary {

namespace {

// Digits of any script, at least one, nothing else.
std::optional<long long> digits_value(const QString& text) {
    // Eighteen digits stay below the long long limit of about 9.2e18, so the loop can't overflow.
    if (text.isEmpty() || text.size() > 18) return std::nullopt;
    long long value = 0;
    for (QChar c : text) {
        if (!c.isDigit()) return std::nullopt;
        // digitValue() gives the number behind a digit in any script, so "۱۲" becomes 1 and then 1
        // * 10 + 2 = 12.
        value = value * 10 + c.digitValue();
    }
    return value;
}

// Unreadable items are dropped one by one instead of failing the list: "1, ۲,x,,3" gives 1, 2, 3.
// A signed item is dropped too. Order and repeats are kept.
std::vector<int> digit_items(const std::optional<std::string>& csv) {
    std::vector<int> out;
    if (!csv || csv->empty()) return out;
    for (const QString& raw : QString::fromStdString(*csv).split(QLatin1Char(','))) {
        const auto v = digits_value(raw.trimmed());
        if (v && *v <= std::numeric_limits<int>::max()) out.push_back(static_cast<int>(*v));
    }
    return out;
}

// The caller owns the new item until setItem() hands it to the table.
QTableWidgetItem* centred(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Leaving out Qt::ItemIsEditable blocks editing, while the cell can still be selected and clicked.
QTableWidgetItem* read_only(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// One common id is enough: main subjects "3,7" match the set {7, 9}. A teacher without main
// subjects matches nothing.
bool shares_main_subject(const Teacher& t, const std::set<int>& ids) {
    if (!t.main_subject_ids || t.main_subject_ids->empty()) return false;
    const auto mains = SubjectAnalysisWidget::_parse_ids(t.main_subject_ids);
    return std::any_of(mains.begin(), mains.end(), [&](int x) { return ids.count(x) > 0; });
}

}  // namespace

SubjectAnalysisWidget::SubjectAnalysisWidget(QWidget* parent, int hours_per_day_)
    : QWidget(parent), hours_per_day(hours_per_day_) {
    // data_loaded comes from another thread, and a queued connection can only carry registered
    // types.
    qRegisterMetaType<std::vector<Classroom>>();
    qRegisterMetaType<std::vector<Subject>>();
    qRegisterMetaType<std::vector<Teacher>>();
    auto* layout = new QVBoxLayout(this);
    auto* title =
        new QLabel(QStringLiteral("این جدول برای کل مدرسه است. برای جزئیات روی هر معلم کلیک کنید. دروس مازاد "
                                  "به فرض تدریس کامل فقط آن درس "
                                  "است پس می\u200cتوانید نادیده بگیرید. "));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: bold; color: #0d47a1; padding: 8px;"));
    layout->addWidget(title);

    spinner = add_loading_spinner(layout, this, movie);

    table = add_analysis_table(
        layout, this,
        {QStringLiteral("نام درس"), QStringLiteral("ساعات موردنیاز"), QStringLiteral("تعداد معلم ثبت شده"),
         QStringLiteral("تعداد روزهای حضور"), QStringLiteral("کسری / مازاد"), QStringLiteral("توضیحات")});

    // Started last because start_loader() uses the movie, and the slot that receives the data uses
    // the spinner and the table.
    start_loader();
}

SubjectAnalysisWidget::~SubjectAnalysisWidget() {
    // A load is a few quick reads: it is waited for rather than left behind.
    if (loader_thread) {
        // Cut first, so that a load finishing during the wait no longer calls into a widget being
        // destroyed.
        disconnect(loader_thread, nullptr, this, nullptr);
        // Destroying a QThread that still runs aborts the program, so the wait has to come before
        // the delete.
        loader_thread->wait();
        // The deleteLater tied to finished may already be posted; deleting the object removes its
        // pending events, so it isn't deleted twice.
        delete loader_thread.data();
    }
}

void SubjectAnalysisWidget::start_loader() {
    // Must come before loader_thread is overwritten below, while the earlier loader can still be
    // reached through it.
    release_running_thread(loader_thread, this);
    movie->start();
    auto* loader = new DataLoaderThread();
    loader_thread = loader;
    connect(loader, &DataLoaderThread::data_loaded, this, &SubjectAnalysisWidget::on_data_loaded);
    // The loader has no parent, so in normal running this connection is what frees it.
    connect(loader, &QThread::finished, loader, &QObject::deleteLater);
    loader->start();
}

// The old rows stay hidden until on_data_loaded() shows the table again.
void SubjectAnalysisWidget::reload_data() {
    spinner->show();
    table->hide();
    start_loader();
}

void SubjectAnalysisWidget::on_data_loaded(const std::vector<Classroom>& classrooms_,
                                           const std::vector<Subject>& subjects_,
                                           const std::vector<Teacher>& teachers_) {
    // All three are stored before populate_table(), which computes from these members and not from
    // the arguments.
    classrooms = classrooms_;
    subjects = subjects_;
    teachers = teachers_;
    spinner->hide();
    movie->stop();
    table->show();
    populate_table();
}

int SubjectAnalysisWidget::_safe_int(const std::optional<int>& x, int default_value) {
    return x.value_or(default_value);
}

// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. NaN, infinity and values at or beyond the int
// limit give the default, since casting them would be undefined.
int SubjectAnalysisWidget::_safe_int(double x, int default_value) {
    if (!std::isfinite(x) || std::abs(x) >= static_cast<double>(std::numeric_limits<int>::max()))
        return default_value;
    return static_cast<int>(std::trunc(x));
}

// Takes one leading sign and digits of any script: " -۱۲ " gives -12. "--3", "12.5", an empty text
// and a number too large for int give the default.
int SubjectAnalysisWidget::_safe_int(const QString& x, int default_value) {
    QString t = x.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t = t.mid(1);
    }
    const auto v = digits_value(t);
    if (!v || *v > std::numeric_limits<int>::max()) return default_value;
    return static_cast<int>(negative ? -*v : *v);
}

// The set removes repeats, so an id listed twice counts once.
std::set<int> SubjectAnalysisWidget::_parse_ids(const std::optional<std::string>& csv) {
    const auto items = digit_items(csv);
    return {items.begin(), items.end()};
}

std::vector<int> SubjectAnalysisWidget::_parse_days(const std::optional<std::string>& csv) {
    // The stored form of "no day at all" is not a day.
    if (csv && *csv == TeacherViewModel::no_presence_day) return {};
    return digit_items(csv);
}

// Subjects with the same name are added together across majors and grades, in order of first
// appearance. With 4 hours for 3 matching classrooms and 2 hours for 2 others, the name needs 4 *
// 3 + 2 * 2 = 16. The result is empty until data is loaded.
std::vector<std::pair<std::string, int>> SubjectAnalysisWidget::_compute_needed_hours_by_name() const {
    std::vector<std::pair<std::string, int>> needed;
    if (!subjects || !classrooms) return needed;
    for (const Subject& s : *subjects) {
        const std::set<int> grades = _parse_ids(s.applicable_grades);
        // Without grades or a major no classroom can be matched, so the subject adds no row of its
        // own.
        if (grades.empty() || s.major_id.value_or(0) == 0) continue;
        int count = 0;
        for (const Classroom& c : *classrooms)
            if (c.major_id && c.major_id == s.major_id && c.grade_id && grades.count(*c.grade_id)) ++count;
        const std::string name = s.name.value_or("");
        auto it = std::find_if(needed.begin(), needed.end(), [&](const auto& e) { return e.first == name; });
        // The entry is made even when count is 0, so a subject no classroom takes still gets a row
        // with 0 needed hours.
        if (it == needed.end()) it = needed.insert(needed.end(), {name, 0});
        it->second += _safe_int(s.hours, 0) * count;
    }
    return needed;
}

// Holds every subject with an id, including those _compute_needed_hours_by_name() skips, so a
// teacher of such a subject still counts for the row of the same name.
std::map<std::string, std::set<int>> SubjectAnalysisWidget::_subject_ids_by_name() const {
    std::map<std::string, std::set<int>> ids;
    if (!subjects) return ids;
    for (const Subject& s : *subjects)
        if (s.id) ids[s.name.value_or("")].insert(*s.id);
    return ids;
}

// Teachers without a stored presence day are left out here, whereas live_rows() keeps them with
// zero capacity.
std::vector<Teacher> SubjectAnalysisWidget::_capable_teachers_for_ids(
    const std::set<int>& subject_id_set) const {
    std::vector<Teacher> out;
    if (!teachers) return out;
    for (const Teacher& t : *teachers)
        if (shares_main_subject(t, subject_id_set) && !_parse_days(t.available_days).empty())
            out.push_back(t);
    return out;
}

// Each teacher gives the smaller of his allowed hours and the hours his days hold. With 20 allowed
// hours, 2 days and 6 hours per day that is min(20, 12) = 12. Missing hours count as 0.
int SubjectAnalysisWidget::_total_capacity_hours(const std::vector<Teacher>& list) const {
    int total = 0;
    for (const Teacher& t : list)
        total += std::min(_safe_int(t.available_hours, 0),
                          static_cast<int>(_parse_days(t.available_days).size()) * hours_per_day);
    return total;
}

// The largest shortage comes first: gaps 3, -4, 0 end up as -4, 0, 3. Equal gaps are ordered by
// name.
void SubjectAnalysisWidget::sort_rows(std::vector<RowRecord>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const RowRecord& a, const RowRecord& b) {
        if (a.diff != b.diff) return a.diff < b.diff;
        // Code units, not collation: the order must not follow the locale.
        return QString::fromStdString(a.name) < QString::fromStdString(b.name);
    });
}

// Rows from the loaded teachers and their saved days. A teacher with several main subjects counts
// with his full capacity in each of them, so surpluses can't be added up across rows.
std::vector<SubjectAnalysisWidget::RowRecord> SubjectAnalysisWidget::stored_rows() const {
    std::vector<RowRecord> rows;
    const auto ids_by_name = _subject_ids_by_name();
    for (const auto& [name, needed] : _compute_needed_hours_by_name()) {
        RowRecord row;
        auto it = ids_by_name.find(name);
        // A name without any id gets an empty set, which matches no teacher, so its whole need
        // shows as shortage.
        row.capable_teachers =
            _capable_teachers_for_ids(it == ids_by_name.end() ? std::set<int>{} : it->second);
        row.teacher_count = static_cast<int>(row.capable_teachers.size());
        for (const Teacher& t : row.capable_teachers)
            row.days_count += static_cast<int>(_parse_days(t.available_days).size());
        row.diff = _total_capacity_hours(row.capable_teachers) - needed;
        if (row.diff < 0) row.explanation = "❌ کمبود معلم";
        if (row.diff > 0) row.explanation = "⚠️ ساعات مازاد احتمالی";
        // Only the displayed name is replaced; the id lookup above needs the original one.
        row.name = name.empty() ? "-" : name;
        row.needed = needed;
        rows.push_back(std::move(row));
    }
    sort_rows(rows);
    return rows;
}

// Rows for the unsaved table, computed from the given list and not from the loaded teachers. The
// explanation states the size of the gap: 12 hours of capacity against 16 needed gives -4, shown
// as a shortage of 4.
std::vector<SubjectAnalysisWidget::RowRecord> SubjectAnalysisWidget::live_rows(
    const std::vector<Teacher>& list,
    const std::optional<std::map<int, std::vector<int>>>& temp_assignments) const {
    // An empty map is treated like a missing one, so stored days are used for everybody.
    const bool use_table = temp_assignments && !temp_assignments->empty();
    auto days_of = [&](const Teacher& t) {
        if (use_table) {
            auto it = temp_assignments->find(t.id.value_or(0));
            if (it != temp_assignments->end()) return it->second;
        }
        // Also reached for a teacher the table doesn't mention: he counts with his stored days.
        return _parse_days(t.available_days);
    };
    std::vector<RowRecord> rows;
    const auto ids_by_name = _subject_ids_by_name();
    for (const auto& [name, needed] : _compute_needed_hours_by_name()) {
        RowRecord row;
        auto it = ids_by_name.find(name);
        const std::set<int> ids = it == ids_by_name.end() ? std::set<int>{} : it->second;
        int capacity = 0;
        for (const Teacher& t : list) {
            if (!shares_main_subject(t, ids)) continue;
            const int present = static_cast<int>(days_of(t).size());
            capacity += std::min(_safe_int(t.available_hours, 0), present * hours_per_day);
            row.days_count += present;
            // Added even when present is 0, so teacher_count can include teachers who give no
            // hours.
            row.capable_teachers.push_back(t);
        }
        row.teacher_count = static_cast<int>(row.capable_teachers.size());
        row.diff = capacity - needed;
        if (row.diff < 0) row.explanation = "❌ کمبود " + std::to_string(-row.diff) + " ساعت";
        if (row.diff > 0)
            row.explanation = "⚠️ مازاد به فرض تخصیص فقط این درس " +
                              std::to_string(row.diff) + " ساعت";
        row.name = name;
        row.needed = needed;
        rows.push_back(std::move(row));
    }
    sort_rows(rows);
    return rows;
}

// days_override is only read during the call; null means stored days for all.
void SubjectAnalysisWidget::write_rows(const std::vector<RowRecord>& rows,
                                       const std::map<int, std::vector<int>>* days_override) {
    // Shrinking the count deletes surplus rows, so a shorter result leaves no old rows at the
    // bottom.
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const RowRecord& row = rows[r];
        QStringList lines;
        for (const Teacher& t : row.capable_teachers) {
            std::vector<int> days = _parse_days(t.available_days);
            // Uses the same fallback as live_rows(), so the days in the tooltip agree with the
            // counted ones.
            if (days_override) {
                auto it = days_override->find(t.id.value_or(0));
                if (it != days_override->end()) days = it->second;
            }
            QStringList names;
            for (int d : days) names << QString::fromStdString(get_day_name_by_id(d));
            lines << QStringLiteral("👤 ") + QString::fromStdString(t.first_name.value_or("")) + " " +
                         QString::fromStdString(t.last_name.value_or("")) +
                         QStringLiteral(" | ساعات مجاز: ") +
                         (t.available_hours ? QString::number(*t.available_hours) : QString()) +
                         QStringLiteral(" | روزها: ") +
                         (names.isEmpty() ? QStringLiteral("-") : names.join(QStringLiteral("، ")));
        }
        auto* name = read_only(QString::fromStdString(row.name));
        // on_cell_clicked() reads its text from this tooltip, so it has to stay on column 0.
        name->setToolTip(lines.isEmpty() ? QStringLiteral("بدون معلم مرتبط") : lines.join(QLatin1Char('\n')));
        // setItem() takes ownership and deletes the item it replaces, which lets the table be
        // refilled without clearing it.
        table->setItem(r, 0, name);
        table->setItem(r, 1, centred(QString::number(row.needed)));
        table->setItem(r, 2, centred(QString::number(row.teacher_count)));
        table->setItem(r, 3, centred(QString::number(row.days_count)));
        auto* gap = centred(QString::number(row.diff));
        // Green for an exact match, yellow for surplus, red for shortage.
        gap->setBackground(QColor(row.diff == 0  ? QStringLiteral("#c8e6c9")
                                  : row.diff > 0 ? QStringLiteral("#fff9c4")
                                                 : QStringLiteral("#ffcdd2")));
        table->setItem(r, 4, gap);
        auto* why = read_only(QString::fromStdString(row.explanation));
        why->setTextAlignment(Qt::AlignCenter);
        table->setItem(r, 5, why);
    }
}

void SubjectAnalysisWidget::populate_table() {
    write_rows(stored_rows(), nullptr);
    // This runs again after each reload, and a second connection would call the handler twice per
    // click.
    if (!cell_click_connected_) {
        connect(table, &QTableWidget::cellClicked, this, &SubjectAnalysisWidget::on_cell_clicked);
        cell_click_connected_ = true;
    }
}

// The passed teachers are used for this refresh only and don't replace the loaded ones. Presence
// days come from temp_assignments; the counter isn't read.
void SubjectAnalysisWidget::update_subject_allocation(
    const std::vector<Teacher>& teachers_, const std::map<int, int>& /*allocation_counter*/,
    const std::optional<std::map<int, std::vector<int>>>& temp_assignments) {
    if (!classrooms) return;
    try {
        // Subjects are read anew, while classrooms stay those of the last load. If the call
        // throws, the assignment doesn't happen and the earlier subjects remain.
        subjects = get_subject_viewmodel()->get_subjects_for_school(*classrooms);
    } catch (const std::exception& e) {
        // The pane keeps what it showed; the dialog calls again on the next change.
        get_scheduler_logger()->error("خواندن دروس برای تحلیل ممکن نشد: " + std::string(e.what()));
        return;
    }
    const bool use_table = temp_assignments && !temp_assignments->empty();
    write_rows(live_rows(teachers_, temp_assignments), use_table ? &*temp_assignments : nullptr);
}

// A click in any column shows the teacher details kept on the first cell of that row.
void SubjectAnalysisWidget::on_cell_clicked(int row, int /*col*/) {
    QTableWidgetItem* item = table->item(row, 0);
    if (item == nullptr || item->toolTip().isEmpty()) return;
    // The rectangle is in viewport coordinates, so the viewport and not the table must map it to
    // the screen.
    const QRect rect = table->visualItemRect(item);
    QToolTip::showText(table->viewport()->mapToGlobal(rect.center()), item->toolTip(), table);
}

}  // namespace tavirel::elementary
