#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

namespace tavirel {

// The coloured buttons at the foot of the classroom and teacher cards.
class EditButton : public QPushButton {
    Q_OBJECT
public:
    explicit EditButton(const QString& text = QStringLiteral("ویرایش ✏️"));
};

class DeleteButton : public QPushButton {
    Q_OBJECT
public:
    explicit DeleteButton(const QString& text = QStringLiteral("حذف 🗑️"));
};

class DetailsButton : public QPushButton {
    Q_OBJECT
public:
    explicit DetailsButton(const QString& text = QStringLiteral("جزئیات 📖"));
};

// Edit, delete and details, in that order; a button exists only when its
// callback is given, and a click calls that callback.
class ActionButtons : public QWidget {
    Q_OBJECT
public:
    explicit ActionButtons(std::function<void()> edit_callback = {},
                           std::function<void()> delete_callback = {},
                           std::function<void()> details_callback = {});

    // Nothing for a button that was not made.
    void show_edit_button(bool visible);
    void show_delete_button(bool visible);
    void show_details_button(bool visible);

    EditButton* edit_btn = nullptr;
    DeleteButton* delete_btn = nullptr;
    DetailsButton* details_btn = nullptr;
};

}  // namespace tavirel
