#pragma once

#include <QDialog>
#include <memory>

#include "models/exam/seat_assignment/room_config.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tavirel {

// Asks for one exam room's name and number of seats.
class AddRoomDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddRoomDialog(QWidget* parent = nullptr);

    void init_ui();
    // The room made on acceptance; none before.
    std::shared_ptr<RoomConfig> get_room_config() const { return room_config; }

    QLineEdit* name_input = nullptr;
    QSpinBox* capacity_input = nullptr;
    QPushButton* ok_btn = nullptr;
    QPushButton* cancel_btn = nullptr;
    std::shared_ptr<RoomConfig> room_config;

public slots:
    // Refuses a blank name; otherwise makes the room and accepts.
    void accept_data();
};

}  // namespace tavirel
