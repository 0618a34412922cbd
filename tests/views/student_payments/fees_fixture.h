/*
 * Gives fee and payment tests a seeded database, a private downloads folder and a record of toast
 * messages. SetUp builds on the teachers fixture and starts collecting toasts; TearDown undoes the
 * hooks that reach outside the fixture object. Tests insert rows directly through the static
 * helpers, then read tables, cards and dialogs back through the others.
 */
#pragma once

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "di/helper_providers.h"
#include "support/scoped_env.h"
#include "utils/platform.h"
#include "views/components/message_card.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/toast.h"
#include "views/student_payments/student_payment_dialog.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel::testing {

// A school with grades, majors, and quick inserts of students, fee items
// and payments; Downloads in a folder of its own, nothing opened, and the
// student picker answered by the case.
class FeesFixture : public TeachersFixture {
protected:
    QTemporaryDir downloads;
    // Must stay declared after downloads, because its initializer reads that directory's path.
    // Members are destroyed in reverse order, so env also goes before the folder is removed.
    ScopedEnv env{"TAVIREL_DOWNLOADS_DIR", downloads.filePath("Downloads").toStdString()};
    platform::UrlOpenRecorder opened;
    QStringList toasts;
    QMetaObject::Connection toast_connection;

    void SetUp() override {
        TeachersFixture::SetUp();
        add_school();
        toast_connection =
            QObject::connect(get_pdf_progress_dialog(), &PDFProgressDialog::toast_requested,
                             [this](const QString& m, const QString&, int, QWidget*) { toasts << m; });
    }
    void TearDown() override {
        // The lambda captures this and was connected without a context object, so Qt would not
        // drop it when the fixture is destroyed.
        QObject::disconnect(toast_connection);
        // The picker is reached through a reference that outlives the test, so a case's
        // replacement would otherwise leak into the next one.
        StudentPaymentDialog::student_picker() = &StudentPaymentDialog::choose_student;
        TeachersFixture::TearDown();
    }

    QString downloads_file(const QString& name) const {
        return QDir(downloads.filePath("Downloads")).filePath(name);
    }

    // The default code is the same on every call, so pass distinct codes when a case tells
    // students apart by it.
    static int add_student(const std::string& name, const std::string& last_name,
                           const std::string& classroom = "101", const std::string& code = "0012345678") {
        return insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, fathers_mobile_number, "
            "classroom_name) "
            "VALUES (?, ?, ?, 'رضا', '09121234567', ?)",
            {name, last_name, code, classroom});
    }
    static int add_item(const std::string& title, long long amount, const std::string& due = "1403/07/01",
                        bool optional = false, std::optional<std::string> description = std::nullopt) {
        return insert(
            "INSERT INTO PaymentItems (title, amount, due_date, is_optional, description) VALUES (?, ?, ?, "
            "?, ?)",
            {title, amount, due, optional, description});
    }
    static int add_payment(int student, int item, long long amount, const std::string& at = "1403/07/10",
                           std::optional<std::string> note = std::nullopt) {
        return insert(
            "INSERT INTO StudentPayments (student_id, payment_item_id, paid_amount, paid_at, note) VALUES "
            "(?, ?, ?, "
            "?, ?)",
            {student, item, amount, at, note});
    }

    // A cell without an item yields an empty string, so the list keeps one entry per column and
    // positions still match.
    static QStringList row_texts(QTableWidget* t, int row, int columns) {
        QStringList out;
        for (int c = 0; c < columns; ++c) out << (t->item(row, c) ? t->item(row, c)->text() : QString());
        return out;
    }
    // Looks only in the last column, among the descendants of its cell widget, and needs the exact
    // caption; otherwise returns nullptr.
    static QPushButton* row_button(QTableWidget* t, int row, const QString& caption) {
        if (QWidget* cell = t->cellWidget(row, t->columnCount() - 1))
            for (auto* b : cell->findChildren<QPushButton*>())
                if (b->text() == caption) return b;
        return nullptr;
    }
    static QString card_text(const MessageHost& host) {
        return host.message_card ? host.message_card->label->text() : QString();
    }
    // The next modal dialog of the given type, once it runs.
    template <typename Dialog>
    static void when_shown(std::function<void(Dialog*)> act) {
        // Call this before the dialog's blocking exec(): the zero timer then fires inside its
        // event loop. It fires once, and act is skipped silently if the active modal widget is
        // missing or of another type.
        QTimer::singleShot(0, [act] {
            if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) act(d);
        });
    }
};

}  // namespace tavirel::testing
