#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "models/support/json_writer.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QVBoxLayout;

namespace tavirel {

class AttendanceViewModel;

// Marks each recorded absence of one student as justified or not, with a
// short note. Only the justification and the note of existing rows change.
class AttendanceEditDialog : public QDialog {
    Q_OBJECT
public:
    AttendanceEditDialog(int student_id, std::shared_ptr<AttendanceViewModel> viewmodel,
                         QWidget* parent = nullptr);

    void setup_fonts();
    static QString _get_compact_stylesheet();
    QFrame* _create_edit_section();
    void _create_footer(QVBoxLayout* layout);

    int student_id;
    std::shared_ptr<AttendanceViewModel> viewmodel;
    std::map<std::string, std::string> MONTH_NAME_TO_NUMBER;
    std::vector<json::Json> absences;
    // The absences whose row was found again, each with its "id".
    std::vector<json::Json> absence_items;
    std::map<int, QCheckBox*> checkbox_dict;
    std::map<int, QLineEdit*> note_dict;
    std::map<int, QFrame*> item_frames;
    QFont section_font;
    QFont body_font;
    QFont checkbox_font;
    QFont helper_font;

public slots:
    void _update_item_color(int item_id, int state);
    void _save_and_accept();
};

}  // namespace tavirel
