#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QFont;

namespace tavirel {

class NoWheelSpinBox;

// One subject group of the teacher form: its name and the weekly hours the
// teacher takes of it, in a rounded, shadowed box that turns green once the
// hours are above zero.
class SubjectHoursWidget : public QWidget {
    Q_OBJECT
public:
    SubjectHoursWidget(const QString& subject_name, const QString& subject_ids, const QFont& input_font,
                       QWidget* parent = nullptr);

    // Colours of the box: "active" above zero hours, "normal" otherwise.
    void update_style();

    // The style sheet of one mode ("normal" or "active").
    static QString style_for(const QString& mode);

    QString subject_ids;
    QWidget* container;
    QLabel* name_label;
    NoWheelSpinBox* hours_input;
};

}  // namespace tavirel
