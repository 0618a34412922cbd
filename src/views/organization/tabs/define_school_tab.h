#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "models/school.h"
#include "views/components/message_card.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavirel {

class ContactsViewModel;
class SchoolViewModel;
class StageViewModel;

// The first tab of the organization page: the one school of the current
// school file (main or annex). In view mode every field is locked; the
// button opens them and, in edit mode, checks and saves.
class DefineSchoolTab : public QWidget, public MessageHost {
    Q_OBJECT
public:
    DefineSchoolTab();

    std::shared_ptr<SchoolViewModel> school_vm;
    std::shared_ptr<StageViewModel> stage_vm;
    std::shared_ptr<ContactsViewModel> contacts_view_model;
    std::optional<School> school;
    bool editing = false;

    QLineEdit* name_input;
    QLineEdit* code_input;
    QComboBox* stage_combo;
    QLineEdit* admin_mobile_input;
    QLineEdit* admin_name_input;
    QComboBox* type_combo;
    QComboBox* slot_combo;
    QComboBox* is_including_thursday_combo;
    QComboBox* year_combo;
    QFrame* card = nullptr;
    QPushButton* edit_btn = nullptr;

    // The previous, current and next two academic years ("1404-1405"),
    // the current one selected.
    void init_academic_years();
    void set_editable(bool editable);
    void load_school_data();
    // The usual periods per day of a stage: 5 elementary, 3 lower
    // secondary, 4 otherwise.
    static int collect_school_slots(int stage_id);
    void save_data();

public slots:
    void toggle_edit_mode();

private:
    void _setup_ui();
    QVBoxLayout* _make_field(const QString& label_text, QWidget* widget);
    QLabel* _section_title(const QString& text);
    QLabel* _section_description(const QString& text);
};

}  // namespace tavirel
