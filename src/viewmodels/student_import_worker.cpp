#include "viewmodels/student_import_worker.h"

#include <exception>
#include <iostream>

#include "database/db.h"
#include "utils/error_text.h"

namespace tavirel {

StudentImportWorker::StudentImportWorker(std::shared_ptr<StudentViewModel> students, QString path, bool sheet,
                                         QObject* parent)
    : QThread(parent), file_path(std::move(path)), from_sheet(sheet), students_(std::move(students)) {}

StudentImportWorker::~StudentImportWorker() {
    // A running thread is never destroyed.
    request_stop();
    wait();
}

void StudentImportWorker::run() {
    int shown = -1;
    const auto progress = [this, &shown](int percent) {
        if (percent == shown) return;
        shown = percent;
        emit progress_changed(percent);
    };
    const auto stop = [this] { return stop_requested_.load(); };
    try {
        const std::string path = file_path.toStdString();
        result = from_sheet ? students_->import_from_excel(path, progress, stop)
                            : students_->import_from_html(path, progress, stop);
    } catch (const std::exception& e) {
        // The rows stored before the error stay; the error is what is said.
        result = StudentImportResult{};
        result.error = std::string("خطا در ذخیره دانش\u200cآموزان: ") + error_text(e).toStdString();
        std::cout << "[ERROR] " << *result.error << std::endl;
    } catch (...) {
        result = StudentImportResult{};
        result.error = "خطا در ذخیره دانش\u200cآموزان.";
    }
    // This thread's handles on the school files go with it.
    db::close_all_connections();
}

}  // namespace tavirel
