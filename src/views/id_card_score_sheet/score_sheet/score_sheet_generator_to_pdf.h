#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "models/classroom.h"
#include "models/school.h"
#include "models/student.h"
#include "views/components/pdf/pdf_exporter.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_cover.h"

namespace tavirel {

// One class's score book as one A4 PDF in Downloads, "دفتر نمره کلاس " +
// class name + ".pdf": the binding guide, the activity sheet, the cover
// with QR codes of one contact number per student, then for every subject
// of the class one to four tables of the students with sixteen empty
// columns, max_rows rows to a page. The constructor reads everything and
// starts the rendering; `finished` follows from the event loop.
class ScoreSheetGeneratorToPDF : public PdfExporter {
    Q_OBJECT
public:
    // Database errors and a QR picture that cannot be written leave the
    // constructor as exceptions; nothing is rendered then.
    ScoreSheetGeneratorToPDF(School school, Classroom classroom, QString note_text = {},
                             const QString& output_path = {}, int row_height = 23, int font_size = 12,
                             int max_rows = 40, bool sort_by_farsi = true, QObject* parent = nullptr);

    // The number of tables a subject of so many weekly hours gets.
    static int collect_page_need_for_subject(int hours);
    // One line per student, "first name: number", the father's number
    // first, then the mother's, then the student's own.
    QString qr_text(const std::vector<Student>& students) const;
    // Writes the cover's QR pictures of the students to the temporary folder
    // (qr_codes: one while the lines fit one code, else as many as it takes,
    // each holding whole lines) and returns the first as a data address.
    QString _generate_qr_code_base64_for_students(const std::vector<Student>& students);
    using PdfExporter::_build_html;
    QString _build_html() const override { return html; }
    QString _build_html(const std::vector<Student>& students) const;
    // The same pages as parts, each page printed once: a table that comes
    // more than once is a part of its own, named again in _part_order; the
    // other pages go in parts of about equal length, enough to print as many
    // at a time as the machine prints. None when the pages are printed one at
    // a time and none repeats.
    QStringList _build_parts() const override;
    QList<qsizetype> _part_order() const override;
    // Each printed page's fragment, in order, of the pages of _build_html.
    QStringList _build_sheets(const std::vector<Student>& students) const;
    QString _style() const;
    // One table of the students: a page of max_rows numbered rows, and for a
    // longer class further pages of the same table, numbered on.
    QString _build_table(const QString& classroom_name, const QString& subject_name,
                         const QString& teacher_name, const std::vector<Student>& students) const;

    static constexpr int note_limit = 150;
    static constexpr int largest_max_rows = 40;
    // The cover holds this many QR pictures side by side.
    static constexpr int most_cover_codes = 3;

    School school;
    Classroom classroom;
    QString note_text;
    QString file_name;
    int row_height;
    int font_size;
    int max_rows;
    bool sort_by_farsi;
    QString year;
    int number_of_scores_col = 16;
    // Every student of the class, in the chosen order.
    std::vector<Student> students;
    QString qr_file;
    QString qr_base64;
    std::vector<ScoreSheetCoverGenerator::Code> qr_codes;
    // How many students, from the first, the cover's codes hold, and what the
    // user is told when that is not all of them (empty when it is).
    int qr_students = 0;
    QString cover_notice;
    QString html;
    QStringList sheets;

protected:
    QPageLayout page_layout() const override;
    QString load_error() const override;

private:
    struct Parts {
        QStringList parts;
        QList<qsizetype> order;
    };
    Parts split_sheets() const;
};

}  // namespace tavirel
