#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>
#include <string>
#include <vector>

#include "support/printed_html.h"
#include "support/printed_rooms.h"
#include "views/exams/attendance_list_pdf_exporter.h"
#include "views/exams/exam_views_fixture.h"
#include "views/exams/seat_assignment/seat_card_layout.h"
#include "views/exams/seat_assignment/seat_card_pdf_exporter.h"
#include "views/exams/seat_assignment/student_display_name.h"
#include "views/id_card_score_sheet/id_card_fixture.h"
#include "views/id_card_score_sheet/student_album_pdf_exporter.h"
#include "views/id_card_score_sheet/student_file_cover_sheet/student_file_cover_sheet_pdf_exporter.h"
#include "views/id_card_score_sheet/student_id_card_html_builder.h"
#include "views/id_card_score_sheet/student_id_card_pdf_exporter.h"
#include "views/students/enrollment_certificate/enrollment_certificate_exporter.h"

// Each paper that plans a name's lines plans them in the room its page
// sets them in: the paper printed with its names' boxes marked at their
// sides (printed_rooms.h), each box's width on the sheet against the width
// its lines were planned in, within half a pixel (the marks read a side to
// a hundredth of one, and a room planned a whole pixel short would pass a
// pixel's allowance by that hundredth).

namespace tavirel {
namespace {

// A father's name or a family name of short pieces, to fill each line of a
// box that is only as wide as its text.
const char* const pieces = "ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب ب";

template <class Exporter>
struct Laid : Exporter {
    using Exporter::Exporter;
    using Exporter::page_layout;
};

// The rooms of `marks` printed on `layout`.
std::map<int, testing::PrintedRoom> printed(const testing::RoomMarks& marks, const QPageLayout& layout,
                                            const QString& css = {}) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("marked.pdf"));
    EXPECT_TRUE(testing::print_html(testing::room_marks_page(marks, css), path, layout));
    return testing::printed_rooms(path);
}

// Box `k`'s printed width against `planned`.
void expect_room(const std::map<int, testing::PrintedRoom>& rooms, int k, double planned,
                 const std::string& what) {
    const auto it = rooms.find(k);
    if (it == rooms.end()) {
        ADD_FAILURE() << what << ": not printed";
        return;
    }
    EXPECT_LE(std::abs(it->second.width() - planned), 0.5)
        << what << ": printed " << it->second.width() << " px, planned " << planned;
}

// A desk card's rows, from the right: the dot, the grade's label, then the
// names in what the card leaves them beside the seat number's circle, or
// below it the card's whole width. Cards of one grade to three, of short
// names, names that fill their lines and one no seam parts in its room,
// under no school's line, one line's and three lines'.
TEST(NamesInTheirRooms, DeskCards) {
    // In the order a card lists them, by stage and name.
    const Grade grades[] = {testing::tenth, testing::twelfth, testing::eleventh};
    struct Person {
        const char *name, *last, *father;
    };
    const Person people[] = {
        {"علی", "رضایی", "حسن"},
        {"هستی", "شیخحسینیفلسفیبیهقیطبسیکشفیمطیعیتفتی",
         "حاج‌سید‌عبدالحمید‌شمس‌الدین‌نظام‌الملک"},
        {"سیدمحمدمهدی", pieces, pieces},
        {"امیرعلی", "امام‌جمعه‌زاده‌سیدحسن‌آبادی‌زواره‌ای",
         "سیدعبدالحسین"}};
    for (const char* school_name :
         {"", "شهید بهشتی", "نمونه دولتی شهید بهشتی ناحیه ۲ شهرستان اسلامشهر استان تهران"}) {
        SCOPED_TRACE(school_name);
        std::vector<SeatAssignmentResult> seats;
        std::vector<std::vector<SeatCardLayout::Row>> cards;
        for (int count = 1; count <= 3; ++count)
            for (const Person& p : people) {
                const int seat = static_cast<int>(cards.size()) + 1;
                cards.emplace_back();
                for (int g = 0; g < count; ++g) {
                    SeatAssignmentResult r = testing::seated(1, seat, "کارگاه", p.name, grades[g]);
                    r.student.last_name = p.last;
                    r.student.fathers_name = p.father;
                    cards.back().push_back({QString::fromStdString(*grades[g].name) + QStringLiteral(":"),
                                            student_display_pieces(r.student)});
                    seats.push_back(r);
                }
            }
        School school;
        school.name = school_name;
        school.type = "دبیرستان";
        Laid<SeatCardPDFExporter> exporter(seats, QString(), nullptr, school, true);
        const auto rooms = printed(
            testing::with_room_marks(exporter._build_html(),
                                     QRegularExpression(QStringLiteral("<span class='student-names'>"))),
            exporter.page_layout());
        SeatCardLayout layout(SeatCardLayout::sheet_width(exporter.page_layout()));
        const QString school_line =
            *school.name == "" ? QString() : QString::fromStdString(*school.type + " " + *school.name);
        int k = 0;
        for (std::size_t c = 0; c < cards.size(); ++c) {
            const SeatCardLayout::Card card =
                layout.card(school_line, QStringLiteral("محل: کارگاه"), cards[c]);
            for (std::size_t row = 0; row < cards[c].size(); ++row)
                expect_room(rooms, ++k, card.rooms[row],
                            "desk " + std::to_string(c + 1) + ", row " + std::to_string(row + 1));
        }
    }
}

using NamesInTheirRoomsOfCards = testing::IdCardFixture;

Student filling(const char* last, const char* father, const char* code) {
    Student s;
    s.name = "سیدمحمدمهدی";
    s.last_name = last;
    s.fathers_name = father;
    s.code = code;
    s.classroom_name = "7-1";
    s.birthday = "1390/01/01";
    return s;
}

// The file cover's head beside the photo, its fields of names, a half of
// the section each, and the notes' title across its section.
TEST_F(NamesInTheirRoomsOfCards, FileCovers) {
    const std::vector<Student> students = {
        filling("امام‌جمعه‌زاده‌سیدحسن‌آبادی‌زواره‌ای",
                "حاج‌سید‌عبدالحمید‌شمس‌الدین‌نظام‌الملک", "11"),
        filling("شریعتمداری‌لنگرودی", "سیدعبدالحسین", "12")};
    School school;
    school.name = "شهید بهشتی";
    school.type = "دبیرستان";
    school.academic_year = "1404-1405";
    Laid<StudentFileCoverSheetPDFExporter> exporter("7-1", students, school);
    const auto heads =
        testing::with_room_marks(exporter._build_html_for_batch(students),
                                 QRegularExpression(QStringLiteral("<div class='student-name'>")));
    const auto fields =
        testing::with_room_marks(heads, QRegularExpression(QStringLiteral("<div class='info-item'>")));
    const auto titles =
        testing::with_room_marks(fields, QRegularExpression(QStringLiteral("<div class='section-title'>")));
    const auto rooms = printed(titles, exporter.page_layout());
    // Each cover: its head, twelve fields of which the first three are
    // names, five sections of which the last's title names the student.
    const int covers = static_cast<int>(students.size());
    ASSERT_EQ(titles.marked, covers * (1 + 12 + 5));
    for (int c = 0; c < covers; ++c) {
        const std::string cover = "cover " + std::to_string(c + 1);
        expect_room(rooms, 1 + c, StudentFileCoverSheetPDFExporter::head_width, cover + ": head");
        for (int f = 1; f <= 3; ++f)
            expect_room(rooms, covers + 12 * c + f, StudentFileCoverSheetPDFExporter::field_width,
                        cover + ": field " + std::to_string(f));
        expect_room(rooms, 13 * covers + 5 * c + 5, StudentFileCoverSheetPDFExporter::section_width,
                    cover + ": notes");
    }
}

// The album's and the ID card's column of facts beside the photo, and the
// ID card's note across its back; the certificate's sentence.
TEST_F(NamesInTheirRoomsOfCards, AlbumIdCardsAndCertificate) {
    const std::vector<Student> students = {filling(pieces, pieces, "21")};
    School school;
    school.name = "شهید بهشتی";
    school.type = "دبیرستان";
    school.academic_year = "1404-1405";
    // The column of facts is a flex item of the card: it is marked by
    // boxes it positions.
    const QString positioned = QStringLiteral(".info, .content p { position: relative; }");
    const QRegularExpression info(QStringLiteral("<div class='info'>"));
    {
        Laid<StudentAlbumPDFExporter> album("7-1", students, "مدرسه", "1405-1404");
        const auto rooms = printed(testing::with_room_marks(album._build_html(students), info, true),
                                   album.page_layout(), positioned);
        expect_room(rooms, 1, StudentIDCardHTMLBuilder::info_width, "album");
    }
    {
        Laid<StudentIDCardPDFExporter> cards("7-1", students, school, "1405/06/31", "خیابان", "پیام");
        const auto marks =
            testing::with_room_marks(testing::with_room_marks(cards._build_html(students), info, true),
                                     QRegularExpression(QStringLiteral("<div class='note'>")));
        const auto rooms = printed(marks, cards.page_layout(), positioned);
        expect_room(rooms, 1, StudentIDCardHTMLBuilder::info_width, "ID card");
        expect_room(rooms, 2, StudentIDCardHTMLBuilder::print_side_inside, "ID card's note");
    }
    {
        EnrollmentCertificateExporter certificate(school, {.student = students[0], .grade_name = "هفتم"});
        const auto rooms = printed(testing::with_room_marks(certificate.build_html(),
                                                            QRegularExpression(QStringLiteral("<p>")), true),
                                   EnrollmentCertificateExporter::page_layout(), positioned);
        expect_room(rooms, 1, EnrollmentCertificateExporter::sentence_width(), "certificate");
    }
}

using NamesInTheirRoomsOfLists = testing::ExamViewsFixture;

// The exam attendance list's cells of names and fathers, on one sheet and
// on the first of sheets side by side.
TEST_F(NamesInTheirRoomsOfLists, AttendanceList) {
    add_classroom("101", 10, 1);
    std::vector<SeatAssignmentResult> results;
    for (int i = 1; i <= 4; ++i) {
        SeatAssignmentResult r = testing::seated(1, i, "کارگاه", "سیدمحمدمهدی", testing::tenth);
        r.student.last_name = i % 2 ? pieces : "رضایی";
        r.student.fathers_name = i % 2 ? "علی" : pieces;
        results.push_back(r);
    }
    School school;
    school.name = "شهید بهشتی";
    school.type = "دبیرستان";
    for (const int lessons : {2, 26}) {
        SCOPED_TRACE(lessons);
        sql("DELETE FROM Subjects");
        for (int i = 1; i <= lessons; ++i)
            add_curriculum_subject("درس " + std::to_string(100 + i).substr(1), 1, "10");
        AttendanceListPDFExporter list(results, school);
        const QStringList parts = list._build_parts();
        const QString html = parts.isEmpty() ? list._build_html() : parts.front();
        // Each row's name, then each row's father, the cell after it.
        // A cell that is its name's line box opens with the box's style.
        const auto names =
            testing::with_room_marks(html, QRegularExpression(QStringLiteral("<tr><td[^>]*>")));
        const auto fathers = testing::with_room_marks(
            names, QRegularExpression(QStringLiteral("<tr><td.*?</td><td[^>]*>"),
                                      QRegularExpression::DotMatchesEverythingOption));
        const int rows = static_cast<int>(results.size());
        ASSERT_EQ(fathers.marked, 2 * rows);
        const auto rooms = printed(fathers, list.page_layout());
        const AttendanceListPDFExporter::NameRooms planned = list.name_rooms();
        for (int row = 1; row <= rows; ++row) {
            expect_room(rooms, row, planned.name, "row " + std::to_string(row) + "'s name");
            expect_room(rooms, rows + row, planned.father, "row " + std::to_string(row) + "'s father");
        }
    }
}

}  // namespace
}  // namespace tavirel
