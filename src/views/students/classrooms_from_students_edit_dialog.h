#pragma once

#include <QDialog>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "models/classroom.h"
#include "models/grade.h"
#include "models/major.h"
#include "views/components/message_card.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tavirel {

class ClassroomFromStudentsViewModel;
class GradeViewModel;
class MajorViewModel;
class SchoolViewModel;

// Every class named by the students, each with a grade box and a major box;
// rows that have both start locked. Each showing first brings the classes
// in line with the students' class names. Each row also prints class lists.
class ClassroomFromStudentsEditDialog : public QDialog, public MessageHost {
    Q_OBJECT
public:
    explicit ClassroomFromStudentsEditDialog(bool dismissable = true, QWidget* parent = nullptr);

    struct RowEntry {
        Classroom classroom;
        QComboBox* grade_cb;
        QComboBox* major_cb;
        QPushButton* button;
    };

    static constexpr const char* grade_placeholder = "انتخاب پایه";
    static constexpr const char* major_placeholder = "انتخاب رشته";

    bool dismissable;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_from_student_vm;
    std::shared_ptr<GradeViewModel> grade_vm;
    std::shared_ptr<MajorViewModel> major_vm;
    std::shared_ptr<SchoolViewModel> school_vm;
    QLabel* empty_label = nullptr;
    QTableWidget* table = nullptr;
    std::vector<Classroom> all_classes;
    std::vector<Grade> grades;
    std::vector<Major> majors;
    std::map<int, QString> grade_map, major_map;
    std::map<QString, int> grade_name_to_id, major_name_to_id;
    std::vector<RowEntry> editable_rows;

public slots:
    void _refresh();
    void _toggle_edit(QComboBox* grade_cb, QComboBox* major_cb, QPushButton* btn);
    void _save_changes();
    void _open_list_config_dialog(const Classroom& classroom);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _load_data();
    void _refresh_table();
    void _add_class_to_table(const Classroom& cls);
    QComboBox* _create_combo_box(const QString& placeholder, const QStringList& items,
                                 const std::optional<QString>& current = std::nullopt);
    QLabel* _build_notice();
};

}  // namespace tavirel
