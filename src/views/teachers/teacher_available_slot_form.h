#pragma once

#include <QDialog>
#include <QFont>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/school.h"

class QCheckBox;
class QFrame;
class QLabel;

namespace tavirel {

class TeacherViewModel;
class TeacherAvailableSlotViewModel;
class SchoolViewModel;

// In which periods of each school day one stored teacher may be given a
// lesson: one row per day, one check box per period, checked = available.
// A day with every period available keeps no stored row.
class TeacherAvailableSlotForm : public QDialog {
    Q_OBJECT
public:
    explicit TeacherAvailableSlotForm(int teacher_id, QWidget* parent = nullptr);

    void move_to_center();
    void init_ui();
    QFrame* _create_section(const QString& title, QWidget* content_widget);
    QWidget* create_available_slots_section(const QFont& label_font, const QFont& input_font);
    QLabel* _create_label(const QString& text, const QFont& font);

    // The availability string read for `total_slots` periods, period 1 first.
    static std::vector<bool> _parse_available_slots(const std::optional<std::string>& available_string,
                                                    int total_slots);
    // "1" for a checked box, "0" for an unchecked one, joined by ",".
    static std::string _get_available_slots_string(const std::vector<QCheckBox*>& day_checkboxes);
    // The note stored with a row: how many of the day's periods are available.
    static std::string slots_note(int checked, int total);

    int teacher_id;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<TeacherAvailableSlotViewModel> teacher_available_slot_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::optional<School> school;
    int number_of_slots = 3;
    std::map<int, std::vector<QCheckBox*>> slot_checkboxes;

public slots:
    void submit_form();

signals:
    void form_closed();
};

}  // namespace tavirel
