#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "models/classroom.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QSlider;

namespace tavirel {

class ClassroomFromStudentsViewModel;

// What a printed class list holds; made by StudentListConfigDialog and read
// by the class-list document.
struct StudentListConfig {
    QString title;
    // The ten optional student fields (code, birthday, father_name,
    // father_mobile, mother_mobile, student_mobile, home_phone, address,
    // health_status, important_notes), true when the list shows it.
    std::map<QString, bool> fields;
    QStringList custom_columns;
    int font_size = 12;
    int max_rows = 40;
    std::vector<Classroom> selected_classes;
    bool sort_by_farsi = true;

    bool shows(const QString& field) const {
        const auto it = fields.find(field);
        return it != fields.end() && it->second;
    }
};

// The settings of a class list: classes, optional fields, extra empty
// columns, order, font size, rows per page and title. Its one product is
// `config`, present after a confirmed close.
class StudentListConfigDialog : public QDialog {
    Q_OBJECT
public:
    struct Options {
        std::vector<Classroom> classrooms;  // checked at the start
        int current_font_size = 13;
        int current_max_rows = 30;
        int min_font_size = 10;
        int max_font_size = 18;
        int min_max_rows = 20;
        int max_max_rows = 40;
    };
    explicit StudentListConfigDialog(const Options& options, QWidget* parent = nullptr);
    StudentListConfigDialog() : StudentListConfigDialog(Options{}) {}

    static constexpr const char* default_title = "لیست دانش\u200cآموزان انتخابی";
    static constexpr const char* no_class_message = "لطفاً حداقل یک کلاس انتخاب کنید.";

    int default_font_size, default_max_rows, min_font_size, max_font_size, min_max_rows, max_max_rows;
    std::shared_ptr<ClassroomFromStudentsViewModel> classroom_vm;
    std::vector<Classroom> all_classes;
    QList<QCheckBox*> class_checkboxes;
    QGridLayout* class_grid = nullptr;
    QLineEdit* title_input = nullptr;
    std::map<QString, QCheckBox*> field_checkboxes;
    QButtonGroup* sort_group = nullptr;
    QRadioButton* sort_farsi_rb = nullptr;
    QRadioButton* sort_sida_rb = nullptr;
    QList<QLineEdit*> columns;
    QWidget* columns_widget = nullptr;
    QGridLayout* columns_layout = nullptr;
    QSlider* slider_font = nullptr;
    QSpinBox* spin_font = nullptr;
    QSlider* slider_rows = nullptr;
    QSpinBox* spin_rows = nullptr;
    QLabel* preview_box = nullptr;
    std::optional<StudentListConfig> config;

public slots:
    void _add_column();
    void _remove_column(QFrame* container);
    void _update_preview();
    void _confirm();

private:
    QGroupBox* _create_font_and_rows_section();
    void _place_columns();
    QList<QFrame*> column_frames_;
};

}  // namespace tavirel
