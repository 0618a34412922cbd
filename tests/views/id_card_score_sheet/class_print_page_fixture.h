#pragma once

#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

#include "views/id_card_score_sheet/id_card_fixture.h"
#include "views/students/student_window_openers.h"

namespace tavirel::testing {

// The ID-card fixture with the class editor counted instead of opened, and
// the class list of a per-class print page read back.
class ClassPrintPageFixture : public IdCardFixture {
protected:
    void SetUp() override {
        IdCardFixture::SetUp();
        classroom_editor_opener() = [this](QWidget*, bool) { ++editors; };
    }
    void TearDown() override {
        classroom_editor_opener() = program_editor_;
        IdCardFixture::TearDown();
    }

    static QStringList class_names(const QTableWidget* t) {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r) out << t->item(r, 0)->text();
        return out;
    }
    static QPushButton* row_button(QTableWidget* t, int row) {
        return qobject_cast<QPushButton*>(t->cellWidget(row, 1));
    }

    int editors = 0;

private:
    // The editor the program opens, put back for the cases that follow.
    ClassroomEditorOpener program_editor_ = classroom_editor_opener();
};

}  // namespace tavirel::testing
