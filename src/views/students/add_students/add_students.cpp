/*
 * Builds the right-to-left page for adding students: a heading above two tabs, one for importing a
 * list and one for typing in a single student. It only arranges the two forms and keeps no pointer
 * to either.
 */
#include "views/students/add_students/add_students.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "views/students/add_students/add_student_form.h"
#include "views/students/add_students/import_students_form.h"

namespace tavirel {

AddStudents::AddStudents() : QWidget(nullptr) {
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* title = new QLabel(QStringLiteral("➕ افزودن دانش\u200Cآموز"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: #333;"));
    layout->addWidget(title);
    // Created without a parent; addWidget() below makes the page its owner.
    auto* tabs = new QTabWidget();
    tabs->addTab(new ImportStudentsForm(),
                 QStringLiteral("📂 ورود گروهی از اکسل یا انتخاب و کشیدن از دفتر آمار"));
    tabs->addTab(new AddStudentForm(), QStringLiteral("📝 افزودن دستی تکی"));
    layout->addWidget(tabs);
}

}  // namespace tavirel
