// Class documents benchmark: the ID cards and the photo album of one class of
// N students, each with a stored photo, written as PDF files the way the
// ID-card tab writes them. Prints the time of each export, the files and the
// peak memory of the process. Not part of the test suite.
//
//   id_card_bench [--students=12,40] [--keep=DIR]
//
// --keep writes the PDF files to DIR and leaves them there (to look at them
// or compare them with another build's).

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_args.h"
#include "bench_photo.h"
#include "config/config.h"
#include "database/db.h"
#include "utils/student_image_fetcher_thread.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/id_card_score_sheet/student_album_pdf_exporter.h"
#include "views/id_card_score_sheet/student_id_card_pdf_exporter.h"

namespace {

using namespace tavirel;

std::vector<Student> class_of(int n) {
    QDir().mkpath(QString::fromStdString(StudentImageFetcherThread::photo_dir()));
    std::vector<Student> list;
    for (int i = 1; i <= n; ++i) {
        Student s;
        s.code = "40" + std::to_string(1000 + i);
        s.name = "دانش‌آموز";
        s.last_name = "شماره " + std::to_string(i);
        s.fathers_name = "حسن";
        s.classroom_name = "هفتم ۱";
        s.birthday = "1391/02/03";
        s.fathers_mobile_number = "09121234567";
        s.mothers_mobile_number = "09351234567";
        QFile f(QString::fromStdString(*StudentImageFetcherThread::photo_path(*s.code)));
        if (f.open(QIODevice::WriteOnly)) f.write(bench::sample_photo(i));
        list.push_back(s);
    }
    return list;
}

template <class Exporter>
void measure(const char* what, Exporter& exporter) {
    QSignalSpy done(&exporter, &Exporter::finished);
    QElapsedTimer t;
    t.start();
    exporter.start();
    if (done.isEmpty()) done.wait(600000);
    const double seconds = t.elapsed() / 1000.0;
    const QStringList files = done.isEmpty() ? QStringList() : done[0][0].toStringList();
    qint64 bytes = 0;
    for (const auto& f : files) bytes += QFileInfo(f).size();
    std::printf("%-9s %4zu students  %6.2f s  %2lld files  %7.0f KiB\n", what, exporter.students.size(),
                seconds, static_cast<long long>(files.size()), bytes / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> sizes = bench::int_list_option(argc, argv, "students", {12, 40});
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    const std::string keep = bench::text_option(argc, argv, "keep");
    qputenv("TAVIREL_DOWNLOADS_DIR",
            keep.empty() ? dir.filePath("Downloads").toUtf8() : QByteArray::fromStdString(keep));
    prepare_web_engine_environment();
    QApplication app(argc, argv);
    config::reload();
    config::ensure_app_data_dir();
    db::switch_db(false);
    db::init_db();
    School school;
    school.name = "شهید بهشتی";
    school.type = "دبیرستان";
    school.academic_year = "1404-1405";
    for (int n : sizes) {
        const auto students = class_of(n);
        StudentIDCardPDFExporter cards("هفتم ۱", students, school, "1405/06/31", "خیابان آزادی، کوچه ۱۲",
                                       "دانایی توانایی است!");
        measure("ID cards", cards);
        StudentAlbumPDFExporter album("هفتم ۱", students, "شهید بهشتی", "1405-1404");
        measure("album", album);
    }
    std::printf("peak memory %ld KiB\n", bench::peak_kib());
    return 0;
}
