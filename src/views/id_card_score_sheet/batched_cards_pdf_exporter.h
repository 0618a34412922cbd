#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "models/student.h"

namespace tavirel {

class HtmlToPdf;

// The students of one class as cards on A4 portrait pages, four to a page
// and twelve to a file: file k (from 1) is the base name, "_", k and ".pdf"
// beside the base. `finished` always comes, from the event loop, with every
// file written in batch order, or empty when any batch failed.
class BatchedCardsPdfExporter : public QObject {
    Q_OBJECT
public:
    static constexpr int batch_size = 12;
    static constexpr int cards_per_page = 4;

    ~BatchedCardsPdfExporter() override;

    void start();

    // One batch's document: the style sheet, then pages of four cards.
    QString _build_html(const std::vector<Student>& students_batch) const;
    // The file of batch k, counted from 1.
    QString batch_file(int k) const;

    std::vector<Student> students;
    QString base_output_path;
    std::vector<std::vector<Student>> batched_students;
    QStringList generated_files;

signals:
    void finished(const QStringList& paths);

protected:
    // `default_base` is the base name in the Downloads folder (cleaned
    // here); an `output_path` puts its own name, without extension, in its
    // own folder instead.
    BatchedCardsPdfExporter(std::vector<Student> students, const QString& default_base,
                            const QString& output_path, QObject* parent);

    virtual QString style() const = 0;
    virtual QString card(const Student& student) const = 0;

private:
    void on_rendered(const QStringList& paths);

    HtmlToPdf* pdf_;
};

}  // namespace tavirel
