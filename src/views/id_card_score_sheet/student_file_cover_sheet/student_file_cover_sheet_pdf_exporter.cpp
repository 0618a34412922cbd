/*
 * Turns the students of one or more classes into A5 cover pages and supplies them, batch by batch,
 * to BatchedPdfExporter. The public constructors funnel into a private one: prepare makes the
 * folders and file bases first, then the students are cut into batches and each class is given a
 * run of consecutive batch numbers. From then on those numbers tie everything together:
 * _build_batch_html picks the students, batch_file picks the name, and on_batch_ended files the
 * result under its class. A class is reported once the count of ended batches passes its run.
 */
#include "views/id_card_score_sheet/student_file_cover_sheet/student_file_cover_sheet_pdf_exporter.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <iostream>
#include <stdexcept>

#include "config/settings.h"
#include "utils/platform.h"
#include "utils/student_image_fetcher_thread.h"
#include "utils/unicode_text.h"
#include "views/components/asset_path.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/file_names.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/planned_paragraph.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {

namespace {

// Starts the log lines of this exporter, on standard output as well as in Qt's warnings.
constexpr char kLogPrefix[] = "[StudentFileCoverSheetPDFExporter] ";

// The base of the batch files ("..._دسته", numbered by the base class),
// in a folder made here.
QString prepare_output(const QString& classroom_name, const QString& output_path) {
    // The Downloads folder has to exist even when output_path is given, since this check comes
    // before the choice of folder.
    const QDir downloads(QString::fromStdString(platform::downloads_dir()));
    if (!downloads.exists()) throw std::runtime_error("cannot create " + downloads.path().toStdString());
    const QString folder = !output_path.isEmpty()
                               ? output_path
                               : downloads.filePath(clean_file_name(
                                     QStringLiteral("_پوشه_پرونده_دانش_آموزان_کلاس") + classroom_name));
    // mkpath also succeeds when the folder is already there, so printing a class again reuses its
    // folder. The class name is part of the file name too, which keeps the files of several
    // classes apart when they share one output_path.
    if (!QDir().mkpath(folder)) throw std::runtime_error("cannot create " + folder.toStdString());
    return QDir(folder).filePath(
        clean_file_name(QStringLiteral("پوشه_پرونده_کلاس_") + classroom_name + QStringLiteral("_دسته")) +
        QStringLiteral(".pdf"));
}

// Reads one half of an academic year: " 1403 " gives 1403, while "140x" gives nothing. The limit
// of nine digits keeps the value below 1,000,000,000, so counting on from it cannot overflow.
std::optional<long long> whole_number(const std::string& part) {
    const std::u32string digits = text::to_u32(text::to_latin_digits(text::strip(part)));
    if (!text::is_all_decimal(digits) || digits.size() > 9) return std::nullopt;
    return text::decimal_number(digits);
}

// Both arguments go in as markup, so a caller has to escape plain text first.
QString item(const QString& label, const QString& value) {
    return QStringLiteral("<div class='info-item'>") + label + QStringLiteral(" <strong>") + value +
           QStringLiteral("</strong></div>");
}

// The sizes below repeat the style sheet in _build_html_for_batch: 28 px is .student-name, 15 px
// .info-item and 16 px .section-title. Names are measured with these numbers, so a change on one
// side without the other would plan lines for the wrong type size. The widths come to about 347 px
// for the head, 468 px for a section and 229 px for a field.
constexpr double head_width = StudentFileCoverSheetPDFExporter::head_width;
constexpr double section_inside = StudentFileCoverSheetPDFExporter::section_width;
constexpr double field_width = StudentFileCoverSheetPDFExporter::field_width;
constexpr double head_px = 28, field_px = 15, section_title_px = 16;

// A field of a name: its label and the name in bold, set as the page sets
// it in the field's room.
QString name_item(const QString& label, const QString& name, PrintedText& measure) {
    // Label and name are planned as one paragraph because the label uses up part of the first
    // line, leaving the name less than the full field width there.
    PlannedParagraph value(field_width);
    value.text(label + QLatin1Char(' '), field_px)
        .markup(QStringLiteral("<strong>"))
        .name(name, field_px, true, PlannedParagraph::Name::field)
        .markup(QStringLiteral("</strong>"));
    return QStringLiteral("<div class='info-item'>") + value.html(measure) + QStringLiteral("</div>");
}

// extra_class is joined straight onto "section", so it has to begin with a blank, as " free" does;
// without it the two would run into one class name. Title and body are inserted as markup.
QString section(const QString& title, const QString& body, const QString& extra_class = QString()) {
    return QStringLiteral("<div class='section") + extra_class +
           QStringLiteral("'><div class='section-title'>") + title + QStringLiteral("</div>") + body +
           QStringLiteral("</div>");
}

// Gives a section for handwriting its height in pixels. In a " free" section this is no firm
// minimum, since that class lets the section shrink and hides what overflows.
QString blank_block(int min_height) {
    return QStringLiteral("<div style='min-height:%1px;'></div>").arg(min_height);
}

}  // namespace

// Wraps the single class in a list of one, so that one class and several take the same path.
StudentFileCoverSheetPDFExporter::StudentFileCoverSheetPDFExporter(QString classroom_name_,
                                                                   std::vector<Student> students_,
                                                                   std::optional<School> school_,
                                                                   const QString& output_path,
                                                                   QObject* parent)
    : StudentFileCoverSheetPDFExporter(
          std::vector<FileCoverClass>{{std::move(classroom_name_), std::move(students_)}}, std::move(school_),
          output_path, parent) {}

// prepare runs before the base class is constructed, because the base needs the number of students
// and the first file base as arguments. A folder that cannot be made therefore throws before any
// exporter exists.
StudentFileCoverSheetPDFExporter::StudentFileCoverSheetPDFExporter(std::vector<FileCoverClass> classes,
                                                                   std::optional<School> school_,
                                                                   const QString& output_path,
                                                                   QObject* parent)
    : StudentFileCoverSheetPDFExporter(prepare(std::move(classes), output_path), std::move(school_), parent) {
}

StudentFileCoverSheetPDFExporter::Prepared StudentFileCoverSheetPDFExporter::prepare(
    std::vector<FileCoverClass> classes, const QString& output_path) {
    Prepared p;
    // bases[i] belongs to classes[i]. The names are read here, before the list is moved into the
    // result.
    for (const FileCoverClass& c : classes) p.bases.push_back(prepare_output(c.classroom_name, output_path));
    p.classes = std::move(classes);
    return p;
}

namespace {

// Counts over all classes, as the base class is told one total for the whole run.
int student_count(const std::vector<FileCoverClass>& classes) {
    std::size_t n = 0;
    for (const FileCoverClass& c : classes) n += c.students.size();
    return static_cast<int>(n);
}

}  // namespace

// An empty list of classes is allowed and leaves the names and the folder empty. years_ is worked
// out from the member school, not from the moved-from parameter, so school has to stay declared
// before years_ in the class.
StudentFileCoverSheetPDFExporter::StudentFileCoverSheetPDFExporter(Prepared p, std::optional<School> school_,
                                                                   QObject* parent)
    : BatchedPdfExporter(student_count(p.classes), covers_per_file, {},
                         p.bases.empty() ? QString() : p.bases.front(), parent),
      classroom_name(p.classes.empty() ? QString() : p.classes.front().classroom_name),
      school(std::move(school_)),
      output_dir(p.bases.empty() ? QString() : QFileInfo(base_output_path).path()),
      years_(academic_years(school)) {
    for (std::size_t c = 0; c < p.classes.size(); ++c) {
        // A plain reference, not const, because the students are moved out of the list further
        // down.
        std::vector<Student>& list = p.classes[c].students;
        ClassRun run;
        run.name = p.classes[c].classroom_name;
        const QFileInfo base(p.bases[c]);
        // completeBaseName drops just the last suffix, the ".pdf", so dots within a class name
        // survive. batch_file puts the number and the suffix back.
        run.base = QDir(base.path()).filePath(base.completeBaseName());
        run.first_batch = static_cast<int>(batched_students.size());
        // Each class starts a batch of its own, so a file never mixes classes. With ten covers to
        // a file, 23 students give batches of 10, 10 and 3; if a class of 5 follows, its
        // first_batch is 3 and its batches 1. A class without students gets a run of 0 batches.
        // The batches are copies, and have to be taken before the list is moved from below.
        for (std::size_t i = 0; i < list.size(); i += covers_per_file)
            batched_students.emplace_back(
                list.begin() + static_cast<std::ptrdiff_t>(i),
                list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), i + covers_per_file)));
        run.batches = static_cast<int>(batched_students.size()) - run.first_batch;
        students.insert(students.end(), std::make_move_iterator(list.begin()),
                        std::make_move_iterator(list.end()));
        classes_.push_back(std::move(run));
    }
    skip_failed_batches();
    // batch_ended tells of classes as the run goes on. The call on finished passes the full count,
    // which also covers classes that no ended batch could report, such as a run that has no
    // batches at all.
    connect(this, &BatchedPdfExporter::batch_ended, this, &StudentFileCoverSheetPDFExporter::on_batch_ended);
    // Made before any caller's connection, so the classes are told first.
    connect(this, &BatchedPdfExporter::finished, this, [this] { tell_finished_classes(batch_count()); });
}

int StudentFileCoverSheetPDFExporter::batch_count() const {
    return static_cast<int>(batched_students.size());
}

// Takes a batch index from 0 and returns null when no run holds it. A class with 0 batches matches
// nothing. The pointer leads into classes_, which grows in the constructor and keeps its size
// afterwards.
const StudentFileCoverSheetPDFExporter::ClassRun* StudentFileCoverSheetPDFExporter::class_of_batch(
    int batch) const {
    for (const ClassRun& c : classes_)
        if (batch >= c.first_batch && batch < c.first_batch + c.batches) return &c;
    return nullptr;
}

// k counts from 1 over the whole run, while batch indexes count from 0. The number in the name
// starts again for each class: if a class has first_batch 3, then k = 4 is batch 3 and its file
// ends in "_1.pdf". A k outside the runs falls back on the base class's name.
QString StudentFileCoverSheetPDFExporter::batch_file(int k) const {
    const ClassRun* c = class_of_batch(k - 1);
    if (!c) return BatchedPdfExporter::batch_file(k);
    return c->base + QLatin1Char('_') + QString::number(k - c->first_batch) + QStringLiteral(".pdf");
}

// An empty file name adds nothing to the class's list, but the batch still counts as ended.
// class_of_batch hands out a const pointer, so its distance from the start of classes_ serves as
// the index for writing.
void StudentFileCoverSheetPDFExporter::on_batch_ended(int batch, const QString& file) {
    if (!file.isEmpty())
        if (const ClassRun* c = class_of_batch(batch))
            classes_[static_cast<std::size_t>(c - classes_.data())].files << file;
    // Index plus one stands for the number of batches ended, which relies on batch_ended arriving
    // in batch order; a later batch reported early would complete the classes before it.
    tell_finished_classes(batch + 1);
}

// told_classes_ is the index of the next class to report, which keeps the signals in class order.
// With runs of 3 batches and 1 batch, a count of 2 reports nothing, 3 reports the first class and
// 4 the second. The loop can report several classes in one call, as happens with classes that have
// no batches.
void StudentFileCoverSheetPDFExporter::tell_finished_classes(int batches_done) {
    while (told_classes_ < classes_.size()) {
        const ClassRun& c = classes_[told_classes_];
        if (c.first_batch + c.batches > batches_done) return;
        // Moved on before the signal, so a slot that leads back into this method does not get the
        // same class reported twice.
        ++told_classes_;
        emit class_finished(c.name, c.files);
    }
}

QStringList StudentFileCoverSheetPDFExporter::academic_years(const std::optional<School>& school) {
    // Six entries even when the year is unknown, because _build_student_html reads years_[0] to
    // years_[5] without checking the size.
    const QStringList unknown(6, QStringLiteral("----"));
    if (!school) return unknown;
    const std::optional<std::string> year = school->get_reversed_academic_year();
    if (!year) return unknown;
    // Exactly one hyphen is accepted; none, or a second one, makes the year unknown.
    const auto hyphen = year->find('-');
    if (hyphen == std::string::npos || year->find('-', hyphen + 1) != std::string::npos) return unknown;
    // The reversed year is "B-A"; the tables count on from "A-B".
    const auto b = whole_number(year->substr(0, hyphen));
    const auto a = whole_number(year->substr(hyphen + 1));
    if (!a || !b) return unknown;
    QStringList years;
    // "1404-1403" has b = 1404 and a = 1403, so the list runs from "1403-1404" to "1408-1409".
    for (int k = 0; k < 6; ++k) years << QString::number(*a + k) + QLatin1Char('-') + QString::number(*b + k);
    return years;
}

// at() throws for an index outside the batches instead of reading past the end.
QString StudentFileCoverSheetPDFExporter::_build_batch_html(int batch) const {
    return _build_html_for_batch(batched_students.at(static_cast<std::size_t>(batch)));
}

// A5 is 148 by 210 mm, so these margins leave 138 by 200 mm. The .page box of 136 by 199 mm is
// sized to fit in that, and has to be changed along with the margins or the paper.
QPageLayout StudentFileCoverSheetPDFExporter::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A5, QPageLayout::Portrait, QMarginsF(5, 5, 5, 5));
}

// Just logs. A page that failed to load is named by its batch index, a failed PDF by its file.
void StudentFileCoverSheetPDFExporter::on_batch_failed(int batch, const QString& file, bool load_failed) {
    if (load_failed)
        std::cout << kLogPrefix << "loadFinished: failed for batch " << batch << std::endl;
    else
        std::cout << kLogPrefix << "PDF generation failed for " << file.toStdString() << std::endl;
}

// The header and the tables keep to the room beside the photo, whose box
// ends some 3.4 cm from the sheet's left edge (a width of 100% would set the
// tables' margin aside and run them under it). A long name takes two lines
// there; it and a long class name break inside a word only when the word
// alone is too wide. The year headings may take two lines, but a year never
// breaks at its hyphen.
//
// A sheet is a hair below the 200 mm of the paper: one of exactly that height
// spills its bottom edge onto a page of its own. What does not fit the sheet
// (a long name on two lines) comes off the empty space of the sections left
// for handwriting, so the footer is never cut.
QString StudentFileCoverSheetPDFExporter::_build_html_for_batch(const std::vector<Student>& batch) const {
    // The header's width constants restate this style: the 136mm of .page, the 4mm padding and 2px
    // frame of .cover-sheet, the 3.5cm margin of .header, the padding and border of .section and
    // the 10px column gap of .info-grid. Change them together, or names are measured for a room
    // they do not have.
    QString html =
        QStringLiteral("<html><head><style>\n") + embedded_font_face() +
        QStringLiteral(
            "html, body { margin: 0; padding: 0; direction: rtl; font-family: 'IRANSans', Tahoma, "
            "sans-serif; background: #fff; }\n"
            ".page { width: 136mm; height: 199mm; box-sizing: border-box; page-break-after: always; "
            "display: flex; align-items: stretch; justify-content: flex-start; }\n"
            ".cover-sheet { width: 100%; height: 100%; border: 2px solid #000; background: #fff; "
            "display: flex; flex-direction: column; padding: 4mm; box-sizing: border-box; "
            "position: relative; overflow: visible; }\n"
            ".photo-section { position: absolute; top: 10px; left: 10px; z-index: 1; text-align: "
            "center; }\n"
            ".student-photo { width: 3cm; height: 4cm; border: 1px solid #000; overflow: hidden; }\n"
            ".student-photo img { width: 100%; height: 100%; object-fit: cover; }\n"
            ".header { text-align: center; margin-bottom: 5px; margin-left: 3.5cm; }\n"
            ".school-name { font-size: 14px; font-weight: bold; color: #000; }\n"
            ".student-name { font-size: 28px; font-weight: bold; color: #000; overflow-wrap: anywhere; }\n"
            ".tables-container { display: flex; flex-direction: row; justify-content: flex-start; "
            "margin-bottom: 10px; width: calc(100% - 3.5cm); margin-left: 3.5cm; gap: 0; }\n"
            ".table-section { width: auto; }\n"
            "table { width: auto; border-collapse: collapse; font-size: 15px; }\n"
            "th, td { border: 1px solid #000; padding: 4px; text-align: right; min-height: 2cm; }\n"
            "th { background: #eee; font-weight: bold; }\n"
            "td:first-child { white-space: nowrap; }\n"
            "td:nth-child(2) { overflow-wrap: anywhere; }\n"
            ".row-cell { font-size: 20px; }\n"
            ".content { display: flex; flex-direction: column; gap: 5px; flex: 1; overflow: "
            "hidden; }\n"
            ".info-sections { display: flex; flex-direction: column; gap: 5px; width: 100%; min-height: 0; }\n"
            ".section { background: #f8f8f8; border-radius: 6px; padding: 5px; border: 1px solid "
            "#ccc; }\n"
            ".section-title { font-size: 16px; font-weight: bold; color: #000; margin-bottom: 2px; "
            "border-bottom: 1px solid #ccc; padding-bottom: 2px; }\n"
            ".info-grid { display: grid; grid-template-columns: 1fr 1fr; gap: 5px 10px; }\n"
            ".info-item { font-size: 15px; margin-bottom: 2px; color: #000; }\n"
            ".info-item strong { color: #333; }\n"
            ".free { min-height: 0; overflow: hidden; }\n"
            ".footer { flex: none; margin-top: 0; text-align: left; font-size: 10px; color: #8f8f8f; "
            "border-top: 1px solid #ccc; padding-top: 2px; }\n"
            "</style></head><body>");
    // Each student adds one .page box, whose page-break-after puts the next cover on a new page.
    for (const Student& s : batch) html += _build_student_html(s);
    return html + QStringLiteral("</body></html>");
}

// A missing photo or a failing fetch ends in a blank box of the photo's own 3 by 4 cm. The
// exception is caught here so that one student's picture does not cost the whole batch its file.
QString StudentFileCoverSheetPDFExporter::photo_html(const Student& s) const {
    const QString blank = QStringLiteral("<div style='width:3cm;height:4cm;background:#fff;'></div>");
    try {
        // A student without a code is looked up with an empty one; the default picture's path goes
        // along with the request.
        const std::string photo = StudentImageFetcherThread::get_image_base64(
            s.code.value_or(std::string()), asset_path(QString::fromLatin1(kDefaultPhotoPath)).toStdString());
        if (photo.empty()) return blank;
        return QStringLiteral("<img src='data:image/jpeg;base64,") + QString::fromStdString(photo) +
               QStringLiteral("' alt='تصویر'/>");
    } catch (const std::exception& e) {
        qWarning().noquote() << kLogPrefix << "image fetcher error: " << e.what();
        return blank;
    }
}

QString StudentFileCoverSheetPDFExporter::_build_student_html(const Student& s) const {
    // Kept between calls so that the covers of a run share one measurer, and one per thread so
    // that it is not shared across threads.
    thread_local PrintedText measure;
    // In its quotes, in the head and in the notes title.
    const QString quoted_name =
        QStringLiteral("«") + qtext(s.name) + QLatin1Char(' ') + qtext(s.last_name) + QStringLiteral("»");
    const QString head = PlannedParagraph(head_width).name(quoted_name, head_px, true).html(measure);
    // The lead-in and the name form one paragraph, since the lead-in takes up room on the line
    // before the name starts.
    const QString notes_title =
        PlannedParagraph(section_inside)
            .text(QStringLiteral("یادداشت\u200cها و نکات مهم در مورد "), section_title_px, true)
            .name(quoted_name, section_title_px, true)
            .html(measure);
    const QString school_line =
        school ? escape_html(qtext(school->type)) + QLatin1Char(' ') + escape_html(qtext(school->name))
               : QStringLiteral(" ");

    // Builds a table of three years starting at index first: 0 covers years 0 to 2, and 3 covers
    // years 3 to 5. The class goes into the table's first row alone, and the remaining cells stay
    // empty for later years. first_class is inserted as markup, so the caller escapes it.
    const auto year_table = [&](int first, const QString& first_class) {
        QString t = QStringLiteral(
            "<div class='table-section'><table><tr><th>سال تحصیلی</th><th>کلاس</th><th>ردیف</th></tr>");
        for (int k = first; k < first + 3; ++k)
            t += QStringLiteral("<tr><td>") + years_[k] + QStringLiteral("</td><td>") +
                 (k == first ? first_class : QString()) +
                 QStringLiteral("</td><td class='row-cell'></td></tr>");
        return t + QStringLiteral("</table></div>");
    };

    // Names go through name_item, which measures them against the field's width; birthday and code
    // are short values that just need escaping. The last three fields hold nothing but blanks, to
    // be filled in by hand.
    const QString personal = QStringLiteral("<div class='info-grid'>") +
                             name_item(QStringLiteral("نام:"), qtext(s.name), measure) +
                             name_item(QStringLiteral("نام خانوادگی:"), qtext(s.last_name), measure) +
                             name_item(QStringLiteral("نام پدر:"), qtext(s.fathers_name), measure) +
                             item(QStringLiteral("تاریخ تولد:"), escape_html(s.birthday)) +
                             item(QStringLiteral("کد ملی:"), escape_html(s.code)) +
                             item(QStringLiteral("سری و سریال شناسنامه:"), QStringLiteral("   ")) +
                             item(QStringLiteral("آدرس:"), QStringLiteral(" ")) +
                             item(QStringLiteral("کد پستی:"), QStringLiteral(" ")) + QStringLiteral("</div>");
    // The fourth number has a dotted label and no value, leaving room for one more contact to be
    // written in.
    const QString contact =
        QStringLiteral("<div class='info-grid'>") +
        item(QStringLiteral("شماره پدر:"), mobile_markup(qtext(s.fathers_mobile_number))) +
        item(QStringLiteral("شماره مادر:"), mobile_markup(qtext(s.mothers_mobile_number))) +
        item(QStringLiteral("شماره دانش\u200cآموز:"), mobile_markup(qtext(s.student_mobile_number))) +
        item(QStringLiteral("شماره  ..........:"), QString()) + QStringLiteral("</div>");

    const QString site = QString::fromStdString(config::setting(config::setting_keys::product_url));
    // The photo comes first but is positioned absolutely, so it takes no room in the column and
    // the header and tables need their own left margin to clear it. The last three sections carry
    // " free" and give up height when the sheet is full. The five closing tags at the end close
    // the footer, the info sections, the content, the sheet and the page, in that order.
    return QStringLiteral(
               "<div class='page'><div class='cover-sheet'><div class='photo-section'><div "
               "class='student-photo'>") +
           photo_html(s) + QStringLiteral("</div></div><div class='header'><div class='school-name'>") +
           school_line + QStringLiteral("</div><div class='student-name'>") + head +
           QStringLiteral("</div></div><div class='tables-container'>") +
           year_table(0, escape_html(s.classroom_name)) + year_table(3, QString()) +
           QStringLiteral("</div><div class='content'><div class='info-sections'>") +
           section(QStringLiteral("مشخصات فردی"), personal) +
           section(QStringLiteral("اطلاعات تماس"), contact) +
           section(QStringLiteral("استعدادهای ویژه شناسایی شده"), blank_block(24), QStringLiteral(" free")) +
           section(QStringLiteral("وضعیت\u200cها و شرایط مهم سلامتی،زندگی و خانوادگی دانش\u200cآموز "
                                  "*غیرمحرمانه"),
                   blank_block(24), QStringLiteral(" free")) +
           section(notes_title, blank_block(26), QStringLiteral(" free")) +
           QStringLiteral("<div class='footer'>خدمات مدرسه هوشمند ") + escape_html(site) +
           QStringLiteral("</div></div></div></div></div>");
}

}  // namespace tavirel
