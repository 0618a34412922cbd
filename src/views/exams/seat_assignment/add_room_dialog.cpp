/*
 * Asks for a room name and a capacity and turns them into one shared RoomConfig. The confirm
 * button leads to accept_data, which fills room_config just before accepting; after a cancel the
 * pointer is still null.
 */
#include "views/exams/seat_assignment/add_room_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"

namespace tavirel {

AddRoomDialog::AddRoomDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("افزودن اتاق جدید"));
    setMinimumWidth(300);
    init_ui();
}

void AddRoomDialog::init_ui() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("نام اتاق:")));
    name_input = new QLineEdit();
    name_input->setPlaceholderText(QStringLiteral("نام اتاق"));
    layout->addWidget(name_input);
    layout->addWidget(new QLabel(QStringLiteral("ظرفیت:")));
    capacity_input = new QSpinBox();
    // The spin box holds its value within 1 to 1000, which is why accept_data checks the name
    // alone.
    capacity_input->setRange(1, 1000);
    capacity_input->setValue(20);
    layout->addWidget(capacity_input);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    ok_btn = new QPushButton(QStringLiteral("تأیید"));
    cancel_btn = new QPushButton(QStringLiteral("لغو"));
    buttons->addWidget(ok_btn);
    buttons->addWidget(cancel_btn);
    layout->addLayout(buttons);
    connect(ok_btn, &QPushButton::clicked, this, &AddRoomDialog::accept_data);
    connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel_btn);
}

void AddRoomDialog::accept_data() {
    // Spaces around the name are dropped: " A1 " is kept as "A1", and a name of spaces alone
    // counts as empty.
    const QString name = name_input->text().trimmed();
    if (name.isEmpty()) {
        message_box::warning(this, QStringLiteral("خطا"), QStringLiteral("لطفاً نام اتاق را وارد کنید."));
        return;
    }
    // Set before accept(), because the caller reads it once exec() has returned. Shared ownership
    // lets the room live on after the dialog is gone.
    room_config = std::make_shared<RoomConfig>(RoomConfig{name.toStdString(), capacity_input->value()});
    accept();
}

}  // namespace tavirel
