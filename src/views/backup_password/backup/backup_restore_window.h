#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace tavirel {

// The data folder that a backup saves and a restore replaces.
QString app_data_path();

// Saves the whole data folder as a ZIP file and puts one back.
class BackupRestoreWindow : public QWidget {
    Q_OBJECT
public:
    explicit BackupRestoreWindow(QWidget* parent = nullptr);

    QFrame* _build_ui();
    void _handle_backup();
    void _handle_restore();
    QString _get_backup_filename() const;
    void _backup_folder(const QString& source_folder, const QString& output_zip_path);
    void _restore_backup(const QString& zip_path, const QString& target_folder);
    void _show_status(const QString& message, bool error = false);
    static QString _darken_color(const QString& hex_color, int percent);

    QLabel* status_label = nullptr;
    QPushButton* backup_button = nullptr;
    QPushButton* restore_button = nullptr;
};

}  // namespace tavirel
