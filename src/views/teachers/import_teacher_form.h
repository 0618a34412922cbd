#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tavirel {

class FileDropTextEdit;
class TeacherViewModel;

// Bulk import of the staff list: the approved staff-assignment page of the
// personnel system, dropped from the browser or saved as HTML, or a workbook
// laid out like it. The dialog checks the file's kind and runs the import;
// its full progress bar is the report of a good one, a message that of a
// file it could not use.
class ImportTeacherForm : public QDialog {
    Q_OBJECT
public:
    ImportTeacherForm();

    // The one entry for a chosen or dropped file.
    void handle_file(const QString& file_path);
    void import_html(const QString& file_path);
    void import_excel(const QString& file_path);

    std::shared_ptr<TeacherViewModel> teacher_view_model;
    std::optional<QString> file_path;
    QVBoxLayout* layout;
    QLabel* info_label;
    FileDropTextEdit* drop_area;
    QPushButton* file_btn;
    QLabel* status_label;
    QProgressBar* progress;
    QPushButton* cancel_btn;
    QPushButton* finish_btn;

    static constexpr const char* wrong_kind = "فقط فایل اکسل یا HTML مجاز است.";
    static constexpr const char* no_rows =
        "⚠️ هیچ ردیف پرسنلی در فایل پیدا نشد.";

public slots:
    void select_excel_file();
    void reset_ui();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    template <typename Import>
    void run_import(Import import);
};

}  // namespace tavirel
