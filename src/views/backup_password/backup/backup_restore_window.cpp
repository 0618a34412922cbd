/*
 * Shows a card with two buttons and turns a click into a file choice, one call of backup_folder or
 * restore_backup on the app data folder, and a line of status text. Both handlers share
 * app_data_path() as the folder and _show_status() as the way to report. Failures arrive as
 * exceptions and end in the handlers, so the status line tells the user how a run ended.
 */
#include "views/backup_password/backup/backup_restore_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <iostream>

#include "config/config.h"
#include "utils/error_text.h"
#include "views/backup_password/backup/backup_restore_utils.h"
#include "views/components/dialog/file_dialog.h"
#include "views/components/dialog/message_box.h"
#include "views/components/style/button_style.h"

namespace tavirel {

// Backup reads this folder and restore replaces it; taking both paths from here keeps the two in
// step.
QString app_data_path() { return QString::fromStdString(config::app_data_dir()); }

BackupRestoreWindow::BackupRestoreWindow(QWidget* parent) : QWidget(parent) {
    setMinimumSize(500, 250);
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(_build_ui());
}

// Returns the card without a parent; the constructor's addWidget hands it to the window. The
// buttons and status_label are null until this has run, so it must come before any handler or
// _show_status().
QFrame* BackupRestoreWindow::_build_ui() {
    auto* card = new QFrame();
    card->setMaximumWidth(420);
    card->setStyleSheet(QStringLiteral("QFrame { background: #fefefe; border-radius: 10px; }"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);

    auto* title = new QLabel(QStringLiteral("🛡️ پشتیبان‌گیری و بازیابی"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: #222;"));
    layout->addWidget(title, 0, Qt::AlignHCenter);

    auto* desc = new QLabel(QStringLiteral(
        "فایل‌های برنامه را فشرده کرده و ذخیره کنید یا نسخه‌ای را بازیابی "
        "نمایید."));
    desc->setWordWrap(true);
    desc->setStyleSheet(QStringLiteral("font-size: 13px; color: #555; margin-bottom: 8px;"));
    layout->addWidget(desc);

    auto* row = new QFrame();
    // QLabel and this row are QFrames as well, so the card's QFrame rule reaches them too; the row
    // needs its own sheet to look different from the card.
    row->setStyleSheet(
        QStringLiteral("QFrame { background: #f5f7fa; border: 1px solid #dbe1e7; border-radius: 10px; }"));
    auto* row_layout = new QHBoxLayout(row);
    row_layout->setContentsMargins(15, 15, 15, 15);
    row_layout->setSpacing(20);

    backup_button = new QPushButton(QStringLiteral("📤 پشتیبان‌گیری"));
    backup_button->setFixedHeight(32);
    backup_button->setStyleSheet(button_style({.background_color = QStringLiteral("#3c8dbc")}));
    connect(backup_button, &QPushButton::clicked, this, &BackupRestoreWindow::_handle_backup);

    restore_button = new QPushButton(QStringLiteral("📥 بازیابی"));
    restore_button->setFixedHeight(32);
    restore_button->setStyleSheet(button_style({.background_color = QStringLiteral("#dd4b39")}));
    connect(restore_button, &QPushButton::clicked, this, &BackupRestoreWindow::_handle_restore);

    row_layout->addWidget(backup_button);
    row_layout->addWidget(restore_button);
    layout->addWidget(row);

    status_label = new QLabel();
    status_label->setStyleSheet(QStringLiteral("font-size: 12px; color: #888; margin-top: 10px;"));
    status_label->setAlignment(Qt::AlignCenter);
    status_label->setWordWrap(true);
    layout->addWidget(status_label);
    return card;
}

// The suggested name comes from get_backup_filename(), but the user may change it in the dialog.
void BackupRestoreWindow::_handle_backup() {
    const QString name = _get_backup_filename();
    const QString path = file_dialog::save_file_name(this, QStringLiteral("ذخیره فایل پشتیبان"), name,
                                                     file_dialog::zip_filter());
    // An empty path means the dialog was cancelled; the status line keeps its earlier text.
    if (path.isEmpty()) return;
    try {
        _backup_folder(app_data_path(), path);
        // Reached only when _backup_folder() returned, since it reports failure by throwing.
        _show_status(QStringLiteral("✅ فایل پشتیبان با موفقیت ذخیره شد."));
    } catch (const std::exception& e) {
        _show_status(QStringLiteral("❌ خطا در پشتیبان‌گیری: ") + error_text(e), true);
    }
}

// Up to two questions precede the swap: the one here, asked for any archive, and the one set in
// _restore_backup(), asked only when encrypted values of the archive do not open on this computer.
// RestoreDeclined has its own handler ahead of the general one, so a No to the second question is
// not reported as an error of the restore.
void BackupRestoreWindow::_handle_restore() {
    const QString path = file_dialog::open_file_name(this, QStringLiteral("انتخاب فایل پشتیبان"), QString(),
                                                     file_dialog::zip_filter());
    if (path.isEmpty()) return;
    const auto answer = message_box::question(
        this, QStringLiteral("بازیابی اطلاعات"),
        QStringLiteral(
            "⚠️ اطلاعات فعلی حذف و نسخه پشتیبان جایگزین خواهد شد.\nآیا "
            "ادامه می‌دهید؟"),
        QMessageBox::Yes | QMessageBox::No);
    // Closing the box without an answer is not Yes either, so it also stops here, before the
    // archive is opened.
    if (answer != QMessageBox::Yes) return;
    try {
        _restore_backup(path, app_data_path());
        _show_status(QStringLiteral(
            "♻️ بازیابی با موفقیت انجام شد. لطفاً برنامه را مجدد اجرا "
            "کنید."));
    } catch (const RestoreDeclined&) {
        _show_status(QStringLiteral("بازیابی انجام نشد؛ اطلاعات فعلی دست نخورد."), true);
    } catch (const std::exception& e) {
        // The plain exception text goes to the console, while the label shows what error_text()
        // makes of it.
        std::cout << "e=> " << e.what() << std::endl;
        _show_status(QStringLiteral("❌ خطا در بازیابی: ") + error_text(e), true);
    }
}

QString BackupRestoreWindow::_get_backup_filename() const { return get_backup_filename(); }

void BackupRestoreWindow::_backup_folder(const QString& source_folder, const QString& output_zip_path) {
    backup_folder(source_folder, output_zip_path);
}

// Only confirm is set: the size limit keeps its default of 2 << 30 bytes (2 GiB) and on_step stays
// empty.
void BackupRestoreWindow::_restore_backup(const QString& zip_path, const QString& target_folder) {
    RestoreOptions options;
    options.confirm = [this](const QString& warning) {
        // False makes restore_backup() throw RestoreDeclined, which _handle_restore() catches.
        return message_box::question(this, QStringLiteral("بازیابی اطلاعات"),
                                     warning + QStringLiteral("\nآیا ادامه می\u200cدهید؟"),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    restore_backup(zip_path, target_folder, options);
}

void BackupRestoreWindow::_show_status(const QString& message, bool error) {
    // The colour is part of the style sheet, so the whole sheet is set again with each message;
    // font size and margin must be repeated or they would be lost.
    const QString color = error ? QStringLiteral("#c0392b") : QStringLiteral("#28a745");
    status_label->setStyleSheet(QStringLiteral("font-size: 12px; color: ") + color +
                                QStringLiteral("; margin-top: 10px;"));
    status_label->setText(message);
}

// Lowers each colour channel by percent, for a colour of six hex digits with or without "#". With
// "#3c8dbc" and 10, the channels 60, 141 and 188 become 54, 126 and 169, giving "#367ea9".
QString BackupRestoreWindow::_darken_color(const QString& hex_color, int percent) {
    QString hex = hex_color;
    while (hex.startsWith(QLatin1Char('#'))) hex.remove(0, 1);
    QString out = QStringLiteral("#");
    for (int i = 0; i < 3; ++i) {
        // Round i reads the digits at i * 2 and i * 2 + 1; a pair that is not hex counts as 0,
        // because toInt returns 0 on failure.
        const int channel = hex.mid(i * 2, 2).toInt(nullptr, 16);
        // Truncated toward zero, then floored at 0.
        const int value = std::max(0, channel * (100 - percent) / 100);
        // Padded to two digits, so 10 gives "0a" and the result keeps its six digits.
        out += QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return out;
}

}  // namespace tavirel
