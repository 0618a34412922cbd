#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "models/major.h"
#include "models/school.h"
#include "models/subject.h"
#include "views/components/message_card.h"

class QComboBox;
class QLabel;
class QPushButton;
class QShowEvent;
class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class MajorViewModel;
class SchoolViewModel;
class SubjectViewModel;

// The third tab of the organization page: the curriculum, one major of the
// school's stage at a time. The whole content is built again every time
// the tab is shown.
class DefineSubjectTab : public QWidget, public MessageHost {
    Q_OBJECT
public:
    DefineSubjectTab();

    QVBoxLayout* layout;
    std::shared_ptr<SubjectViewModel> subject_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    std::shared_ptr<MajorViewModel> major_vm;
    std::optional<School> school;
    QComboBox* major_combo = nullptr;
    // Major id -> name, for the majors in the selector.
    std::map<int, std::string> major_map;
    QLabel* total_label = nullptr;
    QTableWidget* table = nullptr;
    QPushButton* restore_button = nullptr;
    QPushButton* add_button = nullptr;

    void show_no_school_view();
    void init_ui();
    void init_buttons();
    void load_majors();
    void refresh_tab();

public slots:
    void display_subjects();
    void add_subject();
    void edit_subject(const tavirel::Subject& subject);
    void delete_subject(int subject_id);
    void restore_initial_subjects();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::map<int, Major> majors_;
};

}  // namespace tavirel
