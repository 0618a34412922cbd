/*
 * Checks one subject row: its frame follows the value of the spin box, and the spin box leaves the
 * mouse wheel alone. Both tests drive the real widgets, one through setValue and one through a
 * wheel event sent by hand.
 */
#include "views/components/subject_hours_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>

#include "views/components/input/no_wheel_spin_box.h"

namespace tavirel {
namespace {

TEST(SubjectHoursWidget, TurnsGreenAboveZeroHours) {
    SubjectHoursWidget row("ریاضی (4 ساعته)", "12,3", QFont());
    EXPECT_EQ(row.subject_ids, "12,3");
    // The ids are also stored as a property of the spin box, so code that holds just the input can
    // tell which subjects it belongs to.
    EXPECT_EQ(row.hours_input->property("subject_ids").toString(), "12,3");
    EXPECT_EQ(row.hours_input->minimum(), 0);
    EXPECT_EQ(row.hours_input->maximum(), 40);
    EXPECT_EQ(row.hours_input->singleStep(), 1);
    EXPECT_TRUE(row.styleSheet().contains("border: 1px solid #ccc;"));
    EXPECT_TRUE(row.styleSheet().contains("background-color: #fafafa;"));
    row.hours_input->setValue(1);  // from code, as when a teacher is loaded
    EXPECT_TRUE(row.styleSheet().contains("border: 1px solid #28a745;"));
    EXPECT_TRUE(row.styleSheet().contains("background-color: #e6f9e6;"));
    row.hours_input->setValue(0);
    // Going back to zero must restore the normal sheet exactly, with nothing left of the green
    // one.
    EXPECT_EQ(row.styleSheet(), SubjectHoursWidget::style_for("normal"));
}

TEST(SubjectHoursWidget, TheWheelLeavesTheHoursAndPassesOn) {
    SubjectHoursWidget row("فیزیک", "5", QFont());
    row.hours_input->setValue(3);
    const QPointF at(5, 5);
    // An angle of -120 is one notch downwards, which would take a plain spin box from 3 to 2.
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    // Starts out accepted, so the unaccepted state checked below has to come from the handling. An
    // ignored wheel event travels on to the parent widgets, which lets a scroll area around the
    // row scroll.
    wheel.accept();
    QCoreApplication::sendEvent(row.hours_input, &wheel);
    EXPECT_EQ(row.hours_input->value(), 3);
    EXPECT_FALSE(wheel.isAccepted());
}

}  // namespace
}  // namespace tavirel
