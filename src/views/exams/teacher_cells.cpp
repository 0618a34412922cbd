/*
 * Keeps a grid cell's state on the button itself: set() writes the text, the "teacher_id" property
 * and the colours together, and teacher_of() reads the property back.
 */
#include "views/exams/teacher_cells.h"

#include <QLabel>
#include <QPushButton>
#include <QVariant>

namespace tavirel::teacher_cells {

QString placeholder() { return QStringLiteral("انتخاب معلم"); }

QString name_of(const Teacher& t) {
    return QString::fromStdString(t.first_name.value_or("")) + QLatin1Char(' ') +
           QString::fromStdString(t.last_name.value_or(""));
}

std::optional<int> teacher_of(const QPushButton* cell) {
    const QVariant v = cell->property("teacher_id");
    // set() clears the property with an invalid QVariant, so a cleared cell and one never set both
    // give none. Without this test toInt() would turn them into teacher 0.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toInt();
}

QString style(bool selected) {
    if (selected)
        return QStringLiteral(
            "QPushButton { background-color: #d4f4d4; border: 1px solid #88c799; padding: 6px; font-size: 13px; "
            "color: #2a5d2a; } QPushButton:hover { background-color: #c2ebc2; }");
    return QStringLiteral(
        "QPushButton { background-color: #f9eaea; border: 1px solid #d88; padding: 6px; font-size: 13px; "
        "color: #6e2a2a; } QPushButton:hover { background-color: #f5dada; }");
}

void set(QPushButton* cell, const std::optional<int>& teacher_id, const QString& name) {
    // `name` is ignored when there is no teacher.
    cell->setText(teacher_id ? name : placeholder());
    cell->setProperty("teacher_id", teacher_id ? QVariant(*teacher_id) : QVariant());
    cell->setStyleSheet(style(teacher_id.has_value()));
}

QLabel* header_cell(const QString& text) {
    // Made without a parent, so it belongs to the caller until a layout or widget takes it.
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);  // subject, grade and class names as typed
    label->setStyleSheet(QStringLiteral(
        "QLabel { background-color: #e0e0e0; padding: 6px; font-weight: bold; border: 1px solid #bbb; }"));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(30);
    return label;
}

}  // namespace tavirel::teacher_cells
