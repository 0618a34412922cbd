/*
 * Compares the weekly hours the classrooms need per subject name with the hours the teachers can
 * give, one table row per name. A worker thread reads classrooms, subjects and teachers and hands
 * them over by signal; on_data_loaded stores them and fills the table. The fill after a load uses
 * the saved presence days, the live one temporary assignments, but both go through build_rows,
 * which computes and sorts, and write_rows, which paints. The live fill does nothing until a first
 * load has stored the classrooms.
 */
#include "views/teachers/teacher_aranger/subject_analysis_widget.h"

#include <QColor>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMovie>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "models/support/number_format.h"
#include "utils/logging/safe_logger_wrapper.h"
#include "utils/persian_date_utils.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_subjects_viewmodel.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/asset_path.h"

namespace tavirel {

namespace {

const QString kNoTeacherTip =
    QStringLiteral("بدون معلم مرتبط، از تخصیص درس به معلم اطمینان کنید، برای معلم روز کاری تعیین کنید.");

// Items of a comma-separated text that are digits of any script.
std::vector<int> digit_items(const std::optional<std::string>& csv) {
    // An item that is not purely digits is dropped whole without failing the rest: "12, 3,x,-5"
    // gives 12 and 3. Order and repeats are kept.
    std::vector<int> out;
    if (!csv || csv->empty()) return out;
    for (const QString& raw : QString::fromStdString(*csv).split(QLatin1Char(','))) {
        const QString item = raw.trimmed();
        // Nine digits at most keep the value within int: the largest result is 999,999,999, while
        // ten digits could overflow.
        if (item.isEmpty() || item.size() > 9) continue;
        int value = 0;
        bool digits = true;
        for (QChar c : item) {
            if (!c.isDigit()) {
                digits = false;
                break;
            }
            value = value * 10 + c.digitValue();
        }
        if (digits) out.push_back(value);
    }
    return out;
}

QTableWidgetItem* centred(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

}  // namespace

QLabel* add_loading_spinner(QVBoxLayout* layout, QWidget* owner, QMovie*& movie) {
    auto* spinner = new QLabel(owner);
    spinner->setAlignment(Qt::AlignCenter);
    movie = new QMovie(asset_path(QStringLiteral("views/assets/images/loader.gif")), QByteArray(), owner);
    movie->setScaledSize(QSize(48, 48));
    spinner->setMovie(movie);
    layout->addWidget(spinner);
    return spinner;
}

QTableWidget* add_analysis_table(QVBoxLayout* layout, QWidget* owner, const QStringList& headers) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), owner);
    table->setHorizontalHeaderLabels(headers);
    // This is what makes the table read-only, as the items from centred keep their default
    // editable flag.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setAlternatingRowColors(true);
    table->hide();
    layout->addWidget(table);
    return table;
}

void release_running_thread(QThread* thread, QObject* receiver) {
    if (thread == nullptr) return;
    QObject::disconnect(thread, nullptr, receiver, nullptr);
    // A parent would delete the thread along with itself, and destroying a QThread that still runs
    // aborts the program.
    thread->setParent(nullptr);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Also when it finished before the connection was made; a second
    // deleteLater is harmless.
    if (thread->isFinished() || !thread->isRunning()) thread->deleteLater();
    // At quit a thread still at work is waited for, so that it does not run on while the
    // application is torn down. The QPointer covers a thread already deleted by then.
    if (auto* app = QCoreApplication::instance()) {
        QPointer<QThread> guarded(thread);
        QObject::connect(app, &QCoreApplication::aboutToQuit, thread, [guarded] {
            if (guarded) guarded->wait();
        });
    }
}

void DataLoaderThread::run() {
    // An exception leaving run would end the whole program, so the handlers below stop everything
    // here and only log.
    try {
        auto classrooms = get_classroom_viewmodel()->get_all_classrooms();
        auto subjects = get_subject_viewmodel()->get_subjects_for_school(classrooms);
        auto teachers = get_teacher_viewmodel()->get_all_teachers();
        emit data_loaded(classrooms, subjects, teachers);
    } catch (const std::exception& e) {
        get_scheduler_logger()->error("خواندن داده\u200cهای تحلیل دروس ممکن نشد: " + std::string(e.what()));
    } catch (...) {
        get_scheduler_logger()->error("خواندن داده\u200cهای تحلیل دروس ممکن نشد");
    }
}

SubjectAnalysisWidget::SubjectAnalysisWidget(QWidget* parent, int hours_per_day_)
    : QWidget(parent), hours_per_day(hours_per_day_) {
    // A signal crossing threads is queued with copies of its arguments, and Qt can copy these
    // vectors only once their types are registered.
    qRegisterMetaType<std::vector<Classroom>>();
    qRegisterMetaType<std::vector<Subject>>();
    qRegisterMetaType<std::vector<Teacher>>();
    // A failed read becomes nullopt, which build_rows treats like a teacher without groups,
    // falling back to the main subjects. One unreadable teacher thus does not stop the fill.
    group_reader = [](int teacher_id) -> std::optional<std::vector<TeacherSubject>> {
        try {
            return get_teacher_subjects_viewmodel()->get_teacher_subjects_by_teacher(teacher_id);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral(
        "این ابزار کمکی است، برای دیدن جزئیات روی هر معلم کلیک کنید. نتایج محاسبات معلمانی که به چند درس "
        "تخصیص دارند ممکن است دقیق نباشد "));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: bold; color: #0d47a1; padding: 8px;"));
    layout->addWidget(title);

    spinner = add_loading_spinner(layout, this, movie);

    table = add_analysis_table(
        layout, this,
        {QStringLiteral("نام درس"), QStringLiteral("ساعات موردنیاز"), QStringLiteral("معلم ثبت شده"),
         QStringLiteral("روزهای حضور"), QStringLiteral("کسری / مازاد"), QStringLiteral("توضیحات")});

    // Comes last because it starts the movie, and the load it begins ends in writing to the table.
    start_loader();
}

SubjectAnalysisWidget::~SubjectAnalysisWidget() {
    // A load is a few quick reads: it is waited for rather than left behind.
    if (loader_thread) {
        // The pointer is null once a finished loader has deleted itself. Otherwise the wait has to
        // come before the delete, as a QThread must not be destroyed while it runs.
        disconnect(loader_thread, nullptr, this, nullptr);
        loader_thread->wait();
        delete loader_thread.data();
    }
}

void SubjectAnalysisWidget::start_loader() {
    // Only the newest load is shown; an older one still running finishes on
    // its own.
    release_running_thread(loader_thread, this);
    movie->start();
    // The loader has no parent and deletes itself after finishing, at which point loader_thread, a
    // QPointer, turns null. The signals are connected before start so that a quick load cannot
    // finish unnoticed.
    auto* loader = new DataLoaderThread();
    loader_thread = loader;
    connect(loader, &DataLoaderThread::data_loaded, this, &SubjectAnalysisWidget::on_data_loaded);
    connect(loader, &QThread::finished, loader, &QObject::deleteLater);
    loader->start();
}

void SubjectAnalysisWidget::reload_data() {
    spinner->show();
    table->hide();
    start_loader();
}

void SubjectAnalysisWidget::on_data_loaded(const std::vector<Classroom>& classrooms_,
                                           const std::vector<Subject>& subjects_,
                                           const std::vector<Teacher>& teachers_) {
    // Stored before populate_table, since the computation reads classrooms and subjects from the
    // members. A reload also replaces live rows from update_subject_allocation with rows from the
    // saved days.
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

// A set, so that a repeated id counts once: "3,3,5" gives {3, 5}. build_rows divides a group's
// hours by this size, and repeats would distort the shares.
std::set<int> SubjectAnalysisWidget::_parse_ids(const std::optional<std::string>& csv) {
    const auto items = digit_items(csv);
    return {items.begin(), items.end()};
}

std::vector<int> SubjectAnalysisWidget::_parse_days(const std::optional<std::string>& csv) {
    // The stored form of "no day at all" is not a day.
    if (csv && *csv == TeacherViewModel::no_presence_day) return {};
    return digit_items(csv);
}

// Shows 7.0 as "7" and leaves 2.5 to two-decimal formatting. The 1e-9 tolerance lets a sum of
// fractions that lands a hair off a whole number still read as whole. Nan and infinity are
// answered first because casting them to long long is undefined.
std::string SubjectAnalysisWidget::_round_display(double x) {
    if (std::isnan(x) || std::isinf(x)) return std::isnan(x) ? "nan" : (x > 0 ? "inf" : "-inf");
    const double whole = std::round(x);
    if (std::abs(x - whole) < 1e-9) return std::to_string(static_cast<long long>(whole));
    return numfmt::fixed(x, 2);
}

// A subject needs its weekly hours times the classrooms that have its major and one of its grades,
// and subjects sharing a name add up. With 4 hours and three such classrooms a subject gives 12; a
// namesake with 2 hours and one classroom raises the entry to 14.
std::vector<std::pair<std::string, int>> SubjectAnalysisWidget::_compute_needed_hours_by_name() const {
    std::vector<std::pair<std::string, int>> needed;
    if (!subjects || !classrooms) return needed;
    for (const Subject& s : *subjects) {
        const std::set<int> grades = _parse_ids(s.applicable_grades);
        // A subject without grades or without a major adds nothing and creates no entry. A
        // complete one that matches no classroom still gets its entry, with 0 hours, and so a row.
        if (grades.empty() || s.major_id.value_or(0) == 0) continue;
        int count = 0;
        for (const Classroom& c : *classrooms)
            if (c.major_id == s.major_id && c.grade_id && grades.count(*c.grade_id)) ++count;
        const std::string name = s.name.value_or("");
        auto it = std::find_if(needed.begin(), needed.end(), [&](const auto& e) { return e.first == name; });
        if (it == needed.end()) it = needed.insert(needed.end(), {name, 0});
        it->second += _safe_int(s.hours, 0) * count;
    }
    return needed;
}

// One name can cover several subjects, for instance one per major, so a teacher's ids are matched
// against the whole set. Subjects skipped in the needed hours are still included here; those
// without an id are not.
std::map<std::string, std::set<int>> SubjectAnalysisWidget::_subject_ids_by_name() const {
    std::map<std::string, std::set<int>> ids;
    if (!subjects) return ids;
    for (const Subject& s : *subjects)
        if (s.id) ids[s.name.value_or("")].insert(*s.id);
    return ids;
}

// For each needed name, sums what the teachers can give and subtracts the need. Each row looks at
// a teacher on its own: hours from main subjects count in full for every name they cover, so
// supplies of different rows must not be added together.
std::vector<SubjectAnalysisWidget::RowRecord> SubjectAnalysisWidget::build_rows(
    const std::vector<Teacher>& teachers_, const DaysOf& days_of, const GroupReader& groups,
    bool from_table) const {
    const auto needed_by_name = _compute_needed_hours_by_name();
    const auto ids_by_name = _subject_ids_by_name();
    // Groups are read once per fill: they do not change within one.
    std::map<int, std::optional<std::vector<TeacherSubject>>> groups_of;
    std::vector<RowRecord> rows;
    for (const auto& [name, needed] : needed_by_name) {
        RowRecord row;
        row.needed = needed;
        auto ids_it = ids_by_name.find(name);
        const std::set<int> empty;
        const std::set<int>& subj_ids = ids_it == ids_by_name.end() ? empty : ids_it->second;
        double supply = 0;
        for (const Teacher& t : teachers_) {
            const std::vector<int> days = days_of(t);
            // No presence day means no supply, whatever hours the teacher has.
            if (days.empty()) continue;
            const int id = t.id.value_or(0);
            if (!groups_of.count(id)) groups_of[id] = groups ? groups(id) : std::nullopt;
            const auto& teacher_groups = groups_of[id];
            double alloc = 0;
            // Groups decide whenever there are any. Only a teacher with none, or whose groups
            // could not be read, is judged by main subjects and total available hours.
            if (teacher_groups && !teacher_groups->empty()) {
                for (const TeacherSubject& g : *teacher_groups) {
                    const std::set<int> group_ids = _parse_ids(g.subject_ids);
                    if (group_ids.empty()) continue;
                    int matched = 0;
                    for (int x : group_ids) matched += static_cast<int>(subj_ids.count(x));
                    if (matched == 0) continue;
                    // A group's hours are split evenly over its subjects. For 12 hours on ids {3,
                    // 5, 8} and a name that owns 3 and 5, matched is 2 and the share 12 * 2 / 3 =
                    // 8. The cast to double keeps fractions.
                    alloc += static_cast<double>(g.allocated_hours) * matched /
                             std::max<std::size_t>(1, group_ids.size());
                }
            } else {
                const std::set<int> mains = _parse_ids(t.main_subject_ids);
                if (std::any_of(mains.begin(), mains.end(), [&](int x) { return subj_ids.count(x) > 0; }))
                    alloc += _safe_int(t.available_hours, 0);
            }
            if (alloc <= 0) continue;
            // The contribution is capped by presence: 8 hours on a single day of 6 hours count as
            // 6, while alloc_for_name keeps the 8 for the tooltip.
            CapableEntry entry{t, alloc, std::min(alloc, static_cast<double>(days.size()) * hours_per_day),
                               days};
            supply += entry.contribution;
            row.days_count += static_cast<int>(days.size());
            row.capable_entries.push_back(std::move(entry));
        }
        row.teacher_count = static_cast<int>(row.capable_entries.size());
        // Negative means shortage: a supply of 8 against 12 needed gives -4. An exact 0 leaves the
        // explanation empty, and write_rows shows its own word for balance instead.
        row.diff = supply - static_cast<double>(needed);
        if (from_table) {
            row.name = name;
            if (row.diff < 0) {
                row.explanation = "❌ کمبود " + _round_display(std::abs(row.diff)) + " ساعت";
            } else if (row.diff > 0) {
                row.explanation = "⚠️ مازاد به فرض تخصیص فقط این درس " +
                                  _round_display(row.diff) + " ساعت";
            }
        } else {
            row.name = name.empty() ? "-" : name;
            if (row.diff < 0) {
                row.explanation = "❌ کمبود معلم";
            } else if (row.diff > 0) {
                row.explanation = "⚠️ ساعات مازاد";
            }
        }
        rows.push_back(std::move(row));
    }
    // The worst shortage comes first and the largest surplus last; equal differences go by name.
    std::stable_sort(rows.begin(), rows.end(), [](const RowRecord& a, const RowRecord& b) {
        if (a.diff != b.diff) return a.diff < b.diff;
        return a.name < b.name;
    });
    return rows;
}

QString SubjectAnalysisWidget::tooltip(const RowRecord& row) {
    if (row.capable_entries.empty()) return kNoTeacherTip;
    QStringList lines;
    // The hours listed are the shares before the cap by days, so they can add up to more than the
    // supply behind the row's difference.
    for (const CapableEntry& e : row.capable_entries) {
        QStringList day_names;
        for (int d : e.days) day_names << QString::fromStdString(get_day_name_by_id(d));
        const QString days = day_names.isEmpty() ? QStringLiteral("-") : day_names.join(QStringLiteral("، "));
        lines << QStringLiteral("👤 ") + QString::fromStdString(e.teacher.first_name.value_or("")) + " " +
                     QString::fromStdString(e.teacher.last_name.value_or("")) + QStringLiteral(" | روزها: ") +
                     days + QStringLiteral(" | ابلاغ=") +
                     QString::fromStdString(_round_display(e.alloc_for_name));
    }
    return lines.join(QLatin1Char('\n'));
}

void SubjectAnalysisWidget::write_rows(const std::vector<RowRecord>& rows) {
    // Rows left over from a longer earlier fill go here, and setItem replaces the remaining items,
    // so a refill needs no clearing.
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const RowRecord& row = rows[r];
        auto* name = new QTableWidgetItem(QString::fromStdString(row.name));
        // Only the name item carries the tip; on_cell_clicked fetches it from there.
        name->setToolTip(tooltip(row));
        table->setItem(r, 0, name);
        table->setItem(r, 1, centred(QString::number(row.needed)));
        table->setItem(r, 2, centred(QString::number(row.teacher_count)));
        table->setItem(r, 3, centred(QString::number(row.days_count)));
        const QString amount = QString::fromStdString(_round_display(std::abs(row.diff)));
        QTableWidgetItem* gap = nullptr;
        if (row.diff < 0) {
            gap = centred(amount + QStringLiteral(" کسری"));
            gap->setBackground(QColor(QStringLiteral("#ffcdd2")));
        } else if (row.diff > 0) {
            gap = centred(amount + QStringLiteral(" مازاد"));
            gap->setBackground(QColor(QStringLiteral("#fff9c4")));
        } else {
            gap = centred(QStringLiteral("۰"));
            gap->setBackground(QColor(QStringLiteral("#c8e6c9")));
        }
        table->setItem(r, 4, gap);
        table->setItem(
            r, 5, centred(row.diff == 0 ? QStringLiteral("تراز") : QString::fromStdString(row.explanation)));
    }
}

void SubjectAnalysisWidget::populate_table() {
    if (!teachers) return;
    write_rows(build_rows(
        *teachers, [](const Teacher& t) { return _parse_days(t.available_days); }, group_reader, false));
    // This runs after every load, and a second connection would handle each click twice.
    if (!cell_click_connected_) {
        connect(table, &QTableWidget::cellClicked, this, &SubjectAnalysisWidget::on_cell_clicked);
        cell_click_connected_ = true;
    }
}

void SubjectAnalysisWidget::update_subject_allocation(
    const std::vector<Teacher>& teachers_, const std::map<int, int>& /*allocation_counter*/,
    const std::optional<std::map<int, std::vector<int>>>& temp_assignments) {
    if (!classrooms) return;
    // A missing or empty map means there is no live assignment, so everyone counts with the saved
    // days.
    const bool use_table = temp_assignments && !temp_assignments->empty();
    auto days_of = [&](const Teacher& t) {
        if (use_table) {
            // A teacher found in the map counts with exactly those days, and an empty list takes
            // them out of the supply. One not found keeps the saved days.
            auto it = temp_assignments->find(t.id.value_or(0));
            if (it != temp_assignments->end()) return it->second;
        }
        return _parse_days(t.available_days);
    };
    write_rows(build_rows(teachers_, days_of, group_reader, true));
}

void SubjectAnalysisWidget::on_cell_clicked(int row, int /*col*/) {
    // Whichever column was clicked, the tip comes from the name cell and appears over it.
    QTableWidgetItem* item = table->item(row, 0);
    if (item == nullptr || item->toolTip().isEmpty()) return;
    const QRect rect = table->visualItemRect(item);
    // visualItemRect answers in viewport coordinates, so the viewport has to do the mapping; the
    // table itself would be off by the header.
    QToolTip::showText(table->viewport()->mapToGlobal(rect.center()), item->toolTip(), table);
}

}  // namespace tavirel
