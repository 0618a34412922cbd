#pragma once

#include <QFrame>
#include <QMetaObject>
#include <QPixmap>
#include <QString>
#include <vector>

#include "models/student.h"

class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace tavirel {

// A small card that shows one student at a time with his photo from the
// photo folder, steps on every four seconds (wrapping at both ends), and
// opens an SMS to the shown student's father.
class StudentSlideShow : public QFrame {
    Q_OBJECT
public:
    static constexpr int interval_ms = 4000;

    explicit StudentSlideShow(std::vector<Student> students, const QString& title = QString(),
                              QWidget* parent = nullptr);

    void set_title(const QString& title);
    void show_student(const Student& student);
    void show_next();
    void show_previous();
    static QPixmap _rounded_pixmap(const QPixmap& pixmap, int radius);
    void open_send_sms_dialog(const Student& student);

    std::vector<Student> students;
    QString image_dir;
    int current_index = 0;
    QMetaObject::Connection _connected_slot;
    QVBoxLayout* layout;
    QLabel* title_label;
    QLabel* image_label;
    QLabel* name_label;
    QPushButton* prev_btn;
    QPushButton* next_btn;
    QPushButton* sms_btn;
    QTimer* auto_timer;
};

}  // namespace tavirel
