#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/teacher.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace tavirel {

class TeacherViewModel;

// The home page's teacher list: every teacher of the school with his mobile
// number, narrowed by a search box, each row with a button that opens an
// SMS to that teacher.
class TeacherList : public QWidget {
    Q_OBJECT
public:
    TeacherList();

    // What the SMS send dialog is given for one teacher.
    struct SmsRequest {
        std::vector<std::optional<std::string>> preselected_recipients;
        std::string recipient_name;
        bool auto_generate_body = true;
        std::string reception_type = "teacher";
    };
    // Test seam: when set, runs instead of the SMS send dialog.
    using SmsDialogOpener = std::function<void(const SmsRequest& request, QWidget* parent)>;
    static SmsDialogOpener& sms_dialog_opener();

    QVBoxLayout* layout;
    std::shared_ptr<TeacherViewModel> teacher_vm;
    QLineEdit* search_input;
    QPushButton* search_button;
    QLabel* status_label;
    QTableWidget* table;
    bool searching = false;
    std::vector<Teacher> all_teachers;

public slots:
    void display_teachers();
    void open_send_sms_dialog(const Teacher& teacher);

private slots:
    void _on_search_text_changed();
};

}  // namespace tavirel
