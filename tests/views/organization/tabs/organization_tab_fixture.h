#pragma once

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <optional>
#include <string>

#include "config/clock.h"
#include "database/db.h"
#include "di/di_container.h"
#include "seeders/seeders.h"
#include "support/empty_school_file_test.h"
#include "utils/date_time_service.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/dialog/confirm_dialog.h"

namespace tavirel::testing {

// A seeded school file (days, stages, majors, grades, study majors and the
// curriculum), fresh shared objects, the date fixed at 1404/01/12 and every
// alert answered at once. Confirmations are queued by each case.
class OrganizationTabTest : public EmptySchoolFileTest {
protected:
    void SetUp() override {
        DIContainer::clear();
        db::init_db();
        seedAll();
        AccurateDateTimeService::reset_for_tests();
        AlertDialog::answers().clear();
        AlertDialog::answers().set_default(true);
        ConfirmDialog::answers().clear();
    }
    void TearDown() override {
        AlertDialog::answers().clear();
        ConfirmDialog::answers().clear();
        AccurateDateTimeService::reset_for_tests();
        DIContainer::clear();
    }

    static int id_of(const std::string& table, const std::string& name) {
        return sql("SELECT id FROM " + table + " WHERE name = ?", {name}).rows.at(0).int_at(0).value();
    }
    static int add_school(int stage_id = 3, int periods = 4) {
        return insert(
            "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
            "academic_year, type, is_including_thursday) VALUES (?, 'فرزانگان', '123456', '09121234567', ?, "
            "'مریم احمدی', '1404-1405', 'دبیرستان', 0)",
            {stage_id, periods});
    }
    // The texts of a table's first columns, row by row.
    static std::vector<std::vector<QString>> cells(QTableWidget* table, int columns) {
        std::vector<std::vector<QString>> out;
        for (int r = 0; r < table->rowCount(); ++r) {
            std::vector<QString> row;
            for (int c = 0; c < columns; ++c)
                row.push_back(table->item(r, c) ? table->item(r, c)->text() : "");
            out.push_back(row);
        }
        return out;
    }
    // The button of a row's operations cell with that caption.
    static QPushButton* row_button(QTableWidget* table, int row, const QString& text) {
        for (auto* b : table->cellWidget(row, table->columnCount() - 1)->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    static QStringList alerts() { return AlertDialog::answers().shown; }

    clock::ScopedFixedClock fixed{QDateTime(QDate(2025, 4, 1), QTime(10, 0))};  // 1404/01/12
};

}  // namespace tavirel::testing
