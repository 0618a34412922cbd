#pragma once

#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

#include "viewmodels/student_view_model.h"

namespace tavirel {

// Imports one student list (a spreadsheet or the statistics page) on a
// thread of its own, through the view-model and so in one transaction, and
// reports by signal: progress while the rows are read, then `finished` once
// `result` holds what was found and stored. A stop ends the import before
// its next row; the rows stored before it stay.
class StudentImportWorker : public QThread {
    Q_OBJECT
public:
    StudentImportWorker(std::shared_ptr<StudentViewModel> students, QString file_path, bool from_sheet,
                        QObject* parent = nullptr);
    ~StudentImportWorker() override;

    void request_stop() { stop_requested_ = true; }
    bool stop_requested() const { return stop_requested_; }

    const QString file_path;
    const bool from_sheet;
    // What the import found and stored; read it once the thread finished.
    // An error that ended it is in `error`; the rows stored before it stay.
    StudentImportResult result;

signals:
    // Percentage 0..100 of the rows read, each value once.
    void progress_changed(int percent);

protected:
    void run() override;

private:
    std::shared_ptr<StudentViewModel> students_;
    std::atomic<bool> stop_requested_{false};
};

}  // namespace tavirel
