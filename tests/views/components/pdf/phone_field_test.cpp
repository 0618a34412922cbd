#include "views/components/pdf/phone_field.h"

#include <gtest/gtest.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <algorithm>
#include <functional>

#include "di/student_record_providers.h"
#include "support/exporter_run.h"
#include "support/latin_digits.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/farsi_text.h"
#include "views/student_payments/export/student_all_payments_report_to_pdf.h"
#include "views/student_payments/fees_fixture.h"
#include "views/students/attendance/exporter/daily_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/monthly_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/one_student_absence_pdf_exporter.h"

namespace tavirel {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;
using json::Json;

// How a field is read and set for a page: its numbers, and its markup,
// where each number that is more than digits is one left-to-right run kept
// on its line, and digit groups in which no number is found for certain
// stay one left-to-right run in the typed order, going on only between the
// numbers they are read as.
TEST(PhoneField, EachNumberIsOneRunInTheTypedOrder) {
    const auto ltr = [](const char* number) {
        return QStringLiteral("<bdi dir=\"ltr\" style=\"white-space: nowrap\">") + QString::fromUtf8(number) +
               QStringLiteral("</bdi>");
    };
    // A mark held on the line of the number before it.
    const auto kept = [](const QString& both) {
        return QStringLiteral("<span style=\"overflow-wrap: normal\">") + both + QStringLiteral("</span>");
    };
    const auto run = [&](std::initializer_list<const char*> numbers, const char* between = " ") {
        QStringList set;
        for (const char* n : numbers) set << ltr(n);
        return "<bdi dir=\"ltr\">" + set.join(QString::fromUtf8(between)) + "</bdi>";
    };
    struct Case {
        const char* field;
        QStringList numbers;
        QString markup;
    };
    const Case cases[] = {
        {"09121234567", {"09121234567"}, "09121234567"},
        {"0912 040 1284", {"0912 040 1284"}, ltr("0912 040 1284")},
        {"+98 912 040 9001", {"+98 912 040 9001"}, ltr("+98 912 040 9001")},
        {"+98 9121234567", {"+98 9121234567"}, ltr("+98 9121234567")},
        {"+989121234567", {"+989121234567"}, ltr("+989121234567")},
        {"0912-123-4567", {"0912-123-4567"}, ltr("0912-123-4567")},
        {"031 3432152", {"031 3432152"}, ltr("031 3432152")},
        // Prefixes and groups of every kind make one number.
        {"+98 912 100 20 51", {"+98 912 100 20 51"}, ltr("+98 912 100 20 51")},
        {"0098 912 107 4113", {"0098 912 107 4113"}, ltr("0098 912 107 4113")},
        {"0098 9121144126", {"0098 9121144126"}, ltr("0098 9121144126")},
        {"(+98) 912-123-4567", {"(+98) 912-123-4567"}, ltr("(+98) 912-123-4567")},
        {"(021) 8877 6655", {"(021) 8877 6655"}, ltr("(021) 8877 6655")},
        {"۰۰۹۸ ۹۱۲ ۱۰۷ ۴۱۱۳", {"۰۰۹۸ ۹۱۲ ۱۰۷ ۴۱۱۳"}, ltr("۰۰۹۸ ۹۱۲ ۱۰۷ ۴۱۱۳")},
        // Arabic-Indic digits, which a page would set right to left group
        // by group, print as Persian ones, alone or mixed with others.
        {"٠٩١٢ ١٢٣ ٤٥٦٧", {"٠٩١٢ ١٢٣ ٤٥٦٧"}, ltr("۰۹۱۲ ۱۲۳ ۴۵۶۷")},
        {"+٩٨ ٩١٢ ١٢٣ ٤٥ ٦٧", {"+٩٨ ٩١٢ ١٢٣ ٤٥ ٦٧"}, ltr("+۹۸ ۹۱۲ ۱۲۳ ۴۵ ۶۷")},
        {"٠٩١٢-١٢٣-٤٥٦٧", {"٠٩١٢-١٢٣-٤٥٦٧"}, ltr("۰۹۱۲-۱۲۳-۴۵۶۷")},
        {"(٠٢١) ٨٨٧٧ ٦٦٥٥", {"(٠٢١) ٨٨٧٧ ٦٦٥٥"}, ltr("(۰۲۱) ۸۸۷۷ ۶۶۵۵")},
        {"٠٩١٢١٢٣٤٥٦٧", {"٠٩١٢١٢٣٤٥٦٧"}, "۰۹۱۲۱۲۳۴۵۶۷"},
        {"0935 ١٢٣ ۴۵۶۷", {"0935 ١٢٣ ۴۵۶۷"}, ltr("0935 ۱۲۳ ۴۵۶۷")},
        // A whole that reads as one possible number is one, a «+», «(» or
        // «)» with it, however its groups would read apart.
        {"0925 879 54 82", {"0925 879 54 82"}, ltr("0925 879 54 82")},
        {"+1 233 555 1764", {"+1 233 555 1764"}, ltr("+1 233 555 1764")},
        {"0098 907 138 5379", {"0098 907 138 5379"}, ltr("0098 907 138 5379")},
        {"(0925) 879 54 82", {"(0925) 879 54 82"}, ltr("(0925) 879 54 82")},
        {"(+1) 233 555 1764", {"(+1) 233 555 1764"}, ltr("(+1) 233 555 1764")},
        // A mark between numbers stands between them, outside both, and
        // ends the first one's line; the field goes on after it also where
        // no blank follows. A comma parts numbers wherever it stands.
        {"0912 123 4567 / 0935 123 4567",
         {"0912 123 4567", "0935 123 4567"},
         kept(ltr("0912 123 4567") + "\u00A0/") + " " + ltr("0935 123 4567")},
        {"٠٩١٢ ١٢٣ ٤٥٦٧ / ٠٩٣٥ ١٢٣ ٤٥٦٧",
         {"٠٩١٢ ١٢٣ ٤٥٦٧", "٠٩٣٥ ١٢٣ ٤٥٦٧"},
         kept(ltr("۰۹۱۲ ۱۲۳ ۴۵۶۷") + "\u00A0/") + " " + ltr("۰۹۳۵ ۱۲۳ ۴۵۶۷")},
        // A mark typed against the number before it stays on its line.
        {"8877 6655،8877 6656",
         {"8877 6655", "8877 6656"},
         kept(ltr("8877 6655") + "،") + "<wbr>" + ltr("8877 6656")},
        {"8877 6655,8877 6656",
         {"8877 6655", "8877 6656"},
         kept(ltr("8877 6655") + ",") + "<wbr>" + ltr("8877 6656")},
        {"0912 010 8038، 0935 004 9994",
         {"0912 010 8038", "0935 004 9994"},
         kept(ltr("0912 010 8038") + "،") + " " + ltr("0935 004 9994")},
        {"0912-123-4567/0935-123-4567/0917-555-6677",
         {"0912-123-4567", "0935-123-4567", "0917-555-6677"},
         kept(ltr("0912-123-4567") + "/") + "<wbr>" + kept(ltr("0935-123-4567") + "/") + "<wbr>" +
             ltr("0917-555-6677")},
        // Numbers of digits alone set themselves left to right, but a mark
        // between two would join them.
        {"09121234567،09351234567",
         {"09121234567", "09351234567"},
         kept(ltr("09121234567") + "،") + "<wbr>" + ltr("09351234567")},
        // Numbers typed together after their code: one run, in the typed
        // order.
        {"+989121234567+989351234567",
         {"+989121234567", "+989351234567"},
         run({"+989121234567", "+989351234567"}, "<wbr>")},
        {"09121234567 - 09351234567",
         {"09121234567", "09351234567"},
         kept("09121234567\u00A0-") + " 09351234567"},
        {"88776655 09121234567", {"88776655", "09121234567"}, "88776655 09121234567"},
        {"0912 123 4567 09351234567",
         {"0912 123 4567", "09351234567"},
         ltr("0912 123 4567") + " 09351234567"},
        // Groups in which the library finds no number for certain: one run,
        // read as the numbers that are valid.
        {"912 123 4567 935 123 4567",
         {"912 123 4567", "935 123 4567"},
         run({"912 123 4567", "935 123 4567"})},
        {"8877 6655 0912 123 4567", {"8877 6655", "0912 123 4567"}, run({"8877 6655", "0912 123 4567"})},
        {"09121234567-09351234567",
         {"09121234567", "09351234567"},
         run({"09121234567", "09351234567"}, "-<wbr>")},
        // Digits alone that are no possible number: the numbers they hold,
        // typed with nothing between them, read as the valid ones but for a
        // landline without its code, in any digits. None goes on at the
        // page's chance for a long word, between two digits of a number.
        {"091212345670935123456709171234567",
         {"09121234567", "09351234567", "09171234567"},
         run({"09121234567", "09351234567", "09171234567"}, "<wbr>")},
        {"۰۹۱۲۱۲۳۴۵۶۷۰۹۳۵۱۲۳۴۵۶۷۰۹۱۷۱۲۳۴۵۶۷",
         {"۰۹۱۲۱۲۳۴۵۶۷", "۰۹۳۵۱۲۳۴۵۶۷", "۰۹۱۷۱۲۳۴۵۶۷"},
         run({"۰۹۱۲۱۲۳۴۵۶۷", "۰۹۳۵۱۲۳۴۵۶۷", "۰۹۱۷۱۲۳۴۵۶۷"}, "<wbr>")},
        {"٠٩١٢١٢٣٤٥٦٧٠٩٣٥١٢٣٤٥٦٧",
         {"٠٩١٢١٢٣٤٥٦٧", "٠٩٣٥١٢٣٤٥٦٧"},
         run({"۰۹۱۲۱۲۳۴۵۶۷", "۰۹۳۵۱۲۳۴۵۶۷"}, "<wbr>")},
        {"8877665509121234567", {"88776655", "09121234567"}, run({"88776655", "09121234567"}, "<wbr>")},
        // Two landlines without their codes, which the library finds
        // possible only where they are dialled, not a possible number of
        // ten digits and a short one.
        {"8877665588776655", {"88776655", "88776655"}, run({"88776655", "88776655"}, "<wbr>")},
        {"۰۹۱۲۱۲۳۴۵۶۷۸۸۷۷۶۶۵۵", {"۰۹۱۲۱۲۳۴۵۶۷", "۸۸۷۷۶۶۵۵"}, run({"۰۹۱۲۱۲۳۴۵۶۷", "۸۸۷۷۶۶۵۵"}, "<wbr>")},
        // A mark after a run holds only the run's last number: the run goes
        // on between its numbers as a run without the mark does.
        {"0912 123 4567 0935 123 4567 / 0917 123 4567",
         {"0912 123 4567", "0935 123 4567", "0917 123 4567"},
         kept(run({"0912 123 4567", "0935 123 4567"}) + "\u00A0/") + " " + ltr("0917 123 4567")},
        {"031 3432152 0912 123 4567",
         {"031 3432152", "0912 123 4567"},
         run({"031 3432152", "0912 123 4567"})},
        {" 09121234567 <پدر> 0935 123",
         {"09121234567", "0935 123"},
         " 09121234567 &lt;پدر&gt; " + ltr("0935 123")},
        {"   ", {}, "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const QString field = QString::fromUtf8(c.field);
        QStringList numbers;
        for (const FieldStretch& s : phone_numbers(field))
            if (s.number) numbers << field.mid(s.from, s.to - s.from);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(mobile_markup(field).toStdString(), c.markup.toStdString());
    }
    // An address in any script read left to right holds no number.
    for (const FieldStretch& s : phone_numbers(QStringLiteral("σχολείο.ελ/09121234567")))
        EXPECT_FALSE(s.number);
    EXPECT_TRUE(blank_field(QStringLiteral(" \t ")));
    EXPECT_TRUE(blank_field(QString()));
    EXPECT_FALSE(blank_field(QStringLiteral(" 0 ")));
}

// A run of digits typed together parts where it holds two numbers or more,
// and only there; a run too short for two is not read at all, which holds
// only while the library reads no number of fewer than four digits.
TEST(PhoneField, ARunOfDigitsPartsOnlyBetweenTheNumbersItHolds) {
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    for (int length = 1; length < 4; ++length) {
        int end = 1;
        for (int k = 0; k < length; ++k) end *= 10;
        for (int value = 0; value < end; ++value) {
            const std::string digits =
                QStringLiteral("%1").arg(value, length, 10, QLatin1Char('0')).toStdString();
            SCOPED_TRACE(digits);
            PhoneNumber number;
            if (util.Parse(digits, "IR", &number) != PhoneNumberUtil::NO_PARSING_ERROR) continue;
            EXPECT_FALSE(util.IsValidNumber(number));
            EXPECT_FALSE(util.IsPossibleNumber(number));
        }
    }
    const struct {
        const char* digits;
        std::vector<qsizetype> at;
    } cases[] = {
        // The shortest that holds two: a service number, then one dialled
        // with its «0».
        {"960109601", {4}},
        {"۹۶۰۱۰۹۶۰۱", {4}},
        {"8877665588776655", {8}},
        {"091212345670935123456709171234567", {11, 22}},
        // One possible number, however short its parts would read.
        {"96019601", {}},
        {"09121234567", {}},
        {"1234567", {}},
        {"12", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(numbers_in_digits(QString::fromUtf8(c.digits)), c.at);
    }
}

// Fields as schools type them, with the groups of each of their numbers
// (in Latin digits, whatever digits they are typed in) and the mark typed
// between them, if any. The numbers of a field read from the right, each on
// its own, unless the field is `one_run`: digit groups in which no number is
// found for certain read from the left in the typed order, going on to a
// further line only between numbers; or only its first `run` numbers are
// such a run, and the rest reads on from the right. An `alone` field is
// printed with no other, so that its column is as narrow as its widest
// number.
struct Typed {
    const char* field;
    std::vector<QStringList> numbers;
    bool one_run = false;
    QString mark = {};
    bool alone = false;
    std::size_t run = 0;
};
const std::vector<Typed>& typed_fields() {
    static const std::vector<Typed> fields = {
        {"0912 040 1284", {{"0912", "040", "1284"}}},
        {"+98 913 050 9001", {{"+98", "913", "050", "9001"}}},
        {"0935 111 2233 / 0917 555 6677", {{"0935", "111", "2233"}, {"0917", "555", "6677"}}, false, "/"},
        {"031 3432152", {{"031", "3432152"}}},
        {"88776655 09121234567", {{"88776655"}, {"09121234567"}}},
        {"912 123 4567 936 765 4321", {{"912", "123", "4567"}, {"936", "765", "4321"}}, true},
        {"+98 912 100 20 51", {{"+98", "912", "100", "20", "51"}}},
        {"0098 912 107 4113", {{"0098", "912", "107", "4113"}}},
        {"0098 9121144126", {{"0098", "9121144126"}}},
        {"(+98) 912-123-4567", {{"(+98)", "912-123-4567"}}},
        {"۰۹۱۳ ۲۴۰ ۵۵۱۸", {{"0913", "240", "5518"}}},
        {"8877 6655 0912 123 4567", {{"8877", "6655"}, {"0912", "123", "4567"}}, true},
        {"0912 010 8038، 0935 004 9994", {{"0912", "010", "8038"}, {"0935", "004", "9994"}}, false, "،"},
        {"0912-123-4567/0935-123-4567/0917-555-6677",
         {{"0912-123-4567"}, {"0935-123-4567"}, {"0917-555-6677"}},
         false,
         "/"},
        // Arabic-Indic digits, also mixed with Latin and Persian ones.
        {"٠٩١٢ ١٢٣ ٤٥٦٧", {{"0912", "123", "4567"}}},
        {"+٩٨ ٩١٦ ٣٢١ ٧٤ ٨٥", {{"+98", "916", "321", "74", "85"}}},
        {"٠٩١٤-٢٢٢-٣٣٤٤", {{"0914-222-3344"}}},
        {"(٠٢١) ٧٧٦٦ ٥٥٤٤", {{"(021)", "7766", "5544"}}},
        {"٠٩٣٩ 808 ۱۷۱۸", {{"0939", "808", "1718"}}},
        // A whole that reads as one possible number, parted nowhere.
        {"0925 879 54 82", {{"0925", "879", "54", "82"}}},
        {"0907 519 22 74", {{"0907", "519", "22", "74"}}},
        {"+1 233 555 1764", {{"+1", "233", "555", "1764"}}},
        {"0098 907 138 5379", {{"0098", "907", "138", "5379"}}},
        {"8871 6651،8872 6652", {{"8871", "6651"}, {"8872", "6652"}}, false, "،"},
        {"8873 6657،8874 6658", {{"8873", "6657"}, {"8874", "6658"}}, false, "،", true},
        // A field that goes on to a further line even in a one-student
        // paper's information row: only between its numbers.
        {"0925 879 54 82 / 0907 519 22 74 / 0926 417 38 29 / 0908 263 85 47",
         {{"0925", "879", "54", "82"},
          {"0907", "519", "22", "74"},
          {"0926", "417", "38", "29"},
          {"0908", "263", "85", "47"}},
         false,
         "/"},
        // A mark between numbers in a column as narrow as they are.
        {"0912 456 7788 / 0935 654 7799",
         {{"0912", "456", "7788"}, {"0935", "654", "7799"}},
         false,
         "/",
         true},
        {"٠٩١١ ٤٤٤ ٥٥٦٦ / ٠٩٣٣ ٣٣٣ ٥٥٧٧",
         {{"0911", "444", "5566"}, {"0933", "333", "5577"}},
         false,
         "/",
         true},
        // A mark after a run of two numbers, which goes on between them.
        {"0914 321 7788 0936 542 6611 / 0918 873 2299",
         {{"0914", "321", "7788"}, {"0936", "542", "6611"}, {"0918", "873", "2299"}},
         false,
         "/",
         false,
         2},
        {"0913 654 9900 0937 765 1122 / 0919 876 3344",
         {{"0913", "654", "9900"}, {"0937", "765", "1122"}, {"0919", "876", "3344"}},
         false,
         "/",
         true,
         2},
    };
    return fields;
}

// The fields in as few lists as hold each group once, so that each is found
// where it is printed.
std::vector<std::vector<Typed>> papers_of(const std::vector<Typed>& fields) {
    std::vector<std::vector<Typed>> papers;
    std::vector<QSet<QString>> groups;
    std::vector<bool> alone;
    for (const Typed& t : fields) {
        QSet<QString> own;
        for (const QStringList& number : t.numbers)
            for (const QString& g : number) own.insert(to_farsi_number(g));
        std::size_t p = 0;
        while (p < papers.size() && (t.alone || alone[p] || groups[p].intersects(own))) ++p;
        if (p == papers.size()) {
            papers.emplace_back();
            groups.emplace_back();
            alone.push_back(t.alone);
        }
        papers[p].push_back(t);
        groups[p].unite(own);
    }
    return papers;
}

// Reads a field's numbers back from a printed file's words, which pdftotext
// gives with their letters from the left: each number's groups, in Persian
// digits, on one line and from the left in the order typed (a «+» on the
// left of its code), and the numbers of the field in reading order: from
// the top, and on a line from the right, or from the left in a field of one
// run. What is wrong, if anything.
// The words with the field's mark parted from what it is printed against:
// each a word of its own, its box the share of its letters.
std::vector<testing::PdfWord> marks_apart(const std::vector<testing::PdfWord>& words, const QString& mark) {
    if (mark.isEmpty()) return words;
    std::vector<testing::PdfWord> out;
    for (const testing::PdfWord& w : words) {
        const double letter = w.box.width() / std::max<qsizetype>(1, w.text.size());
        qsizetype from = 0;
        const auto put = [&](qsizetype to) {
            if (to > from)
                out.push_back({w.page, w.text.mid(from, to - from),
                               QRectF(QPointF(w.box.left() + from * letter, w.box.top()),
                                      QPointF(w.box.left() + to * letter, w.box.bottom()))});
            from = to;
        };
        for (qsizetype at = w.text.indexOf(mark); at >= 0; at = w.text.indexOf(mark, from)) {
            put(at);
            put(at + mark.size());
        }
        put(w.text.size());
    }
    return out;
}

QStringList misread(const std::vector<testing::PdfWord>& printed_words, const Typed& typed) {
    QStringList wrong;
    const std::vector<testing::PdfWord> words = marks_apart(printed_words, typed.mark);
    // Where each number begins and ends as it reads.
    std::vector<std::pair<const testing::PdfWord*, const testing::PdfWord*>> read;
    const testing::PdfWord* last_first = nullptr;
    const testing::PdfWord* last_end = nullptr;
    for (std::size_t n = 0; n < typed.numbers.size(); ++n) {
        const QStringList& number = typed.numbers[n];
        // Read from the left after the number before it.
        const bool in_run = typed.one_run || n < typed.run;
        std::vector<const testing::PdfWord*> groups;
        for (const QString& group : number) {
            const QString printed = to_farsi_number(group);
            std::vector<const testing::PdfWord*> found;
            for (const auto& w : words)
                if (w.text == printed) found.push_back(&w);
            if (found.size() != 1) {
                // The words printed where the number's first digits are.
                QStringList near;
                for (const auto& w : words)
                    for (const QString& g : number)
                        if (w.text.contains(to_farsi_number(g).remove(QRegularExpression("[+()]"))))
                            near << w.text;
                wrong << QStringLiteral("«%1» printed %2 times; the words of «%3»: %4")
                             .arg(printed)
                             .arg(found.size())
                             .arg(number.join(QLatin1Char(' ')), near.join(QLatin1Char(' ')));
                return wrong;
            }
            groups.push_back(found.front());
        }
        const auto on_its_line = [&](const testing::PdfWord* w) {
            return w->page == groups[0]->page && std::abs(w->box.top() - groups[0]->box.top()) <= 1;
        };
        const auto left_to_right = [](const testing::PdfWord* a, const testing::PdfWord* b) {
            return a->box.right() <= b->box.left();
        };
        if (!std::all_of(groups.begin(), groups.end(), on_its_line))
            wrong << "«" + number.join(QLatin1Char(' ')) + "» is broken over two lines";
        else if (std::adjacent_find(groups.begin(), groups.end(), std::not_fn(left_to_right)) != groups.end())
            wrong << "«" + number.join(QLatin1Char(' ')) + "» does not read from the left as typed";
        const testing::PdfWord* first = groups.front();
        if (last_first) {
            const bool below =
                first->page > last_first->page ||
                (first->page == last_first->page && first->box.top() > last_first->box.top() + 1);
            const bool on_the_line =
                first->page == last_first->page && std::abs(first->box.top() - last_first->box.top()) <= 1;
            const bool beside = on_the_line && (in_run ? last_end->box.right() <= first->box.left()
                                                       : groups.back()->box.right() < last_first->box.left());
            if (!below && !beside)
                wrong << "«" + number.join(QLatin1Char(' ')) + "» reads before the number typed first";
        }
        last_first = first;
        last_end = groups.back();
        read.push_back(typed.one_run ? std::pair(groups.front(), groups.back())
                                     : std::pair(groups.back(), groups.front()));
    }
    // A mark stands after a number as it reads, at its line's end if the
    // next one goes on below, or before the next at its line's start.
    const auto same_line = [](const testing::PdfWord* a, const testing::PdfWord* b) {
        return a->page == b->page && std::abs(a->box.top() - b->box.top()) <= 1;
    };
    const auto before = [&](double x, double y) { return typed.one_run ? x < y : x > y; };
    for (std::size_t i = 0; !typed.mark.isEmpty() && wrong.isEmpty() && i + 1 < read.size(); ++i) {
        if (i + 1 < typed.run) continue;  // no mark inside the run
        const auto [a_start, a_end] = read[i];
        const auto [b_start, b_end] = read[i + 1];
        const double a_end_x = typed.one_run ? a_end->box.right() : a_end->box.left();
        const double b_start_x = typed.one_run ? b_start->box.left() : b_start->box.right();
        const bool between = std::any_of(words.begin(), words.end(), [&](const testing::PdfWord& w) {
            if (w.text != typed.mark) return false;
            const double x = w.box.center().x();
            if (same_line(&w, a_end))
                return before(a_end_x, x) && (!same_line(&w, b_start) || before(x, b_start_x));
            return same_line(&w, b_start) && before(x, b_start_x);
        });
        if (!between)
            wrong << "«" + typed.mark + "» does not stand between «" +
                         typed.numbers[i].join(QLatin1Char(' ')) + "» and «" +
                         typed.numbers[i + 1].join(QLatin1Char(' ')) + "»";
    }
    return wrong;
}

class PhoneFieldPapersTest : public testing::FeesFixture {
protected:
    void SetUp() override {
        FeesFixture::SetUp();
        QDir().mkpath(downloads.filePath("Downloads"));
    }
    static Json record(const QString& mobile, int student_id = 0) {
        Json r = Json::object();
        r["student_id"] = student_id;
        r["name"] = "علی";
        r["last_name"] = "کریمی";
        r["fathers_name"] = "حسن";
        r["fathers_mobile_number"] = mobile.toStdString();
        r["classroom_name"] = "101";
        r["is_justified"] = 0;
        // A long note squeezes the other columns to their widest unbroken text.
        r["note"] =
            "تماس با ولی و پیگیری علت غیبت، قرار ملاقات با مشاور مدرسه در هفته آینده و ارسال نامه به خانواده";
        return r;
    }
    static void expect_read_as_typed(const QString& path, const std::vector<Typed>& fields) {
        const auto words = testing::pdf_words(path);
        for (const Typed& t : fields)
            EXPECT_EQ(misread(words, t).join(QLatin1Char('\n')).toStdString(), "") << t.field;
    }
};

// The class reports, a row a field: each number whole on its line and read
// from the left as typed, the numbers of a field in reading order.
TEST_F(PhoneFieldPapersTest, AbsenceReportsPrintEachNumberAsTyped) {
    int n = 0;
    for (const std::vector<Typed>& fields : papers_of(typed_fields())) {
        SCOPED_TRACE(n);
        std::vector<Json> records;
        for (const Typed& t : fields) records.push_back(record(QString::fromUtf8(t.field)));

        DailyAbsencePdfExporter daily(records, QStringLiteral("مهر"), QStringLiteral("5"), School{});
        ASSERT_EQ(testing::wait_finished(daily), QStringList{daily.output_path});
        testing::keep_pdf(daily.output_path, QStringLiteral("phones_daily_%1").arg(n));
        {
            SCOPED_TRACE("daily");
            expect_read_as_typed(daily.output_path, fields);
        }

        MonthlyAbsencePdfExporter monthly(records, QStringLiteral("آبان"), School{});
        ASSERT_EQ(testing::wait_finished(monthly), QStringList{monthly.output_path});
        testing::keep_pdf(monthly.output_path, QStringLiteral("phones_monthly_%1").arg(n));
        {
            SCOPED_TRACE("monthly");
            expect_read_as_typed(monthly.output_path, fields);
        }
        ++n;
    }
}

// The papers of one student print the father's field in their «تلفن», a
// long one going on between its numbers inside the page as wide as a field
// of one number leaves it.
TEST_F(PhoneFieldPapersTest, OneStudentPapersPrintEachNumberAsTyped) {
    const int id = add_student("سارا", "احمدی");
    add_payment(id, add_item("شهریه", 1200000), 500000);
    const Student student = *get_student_viewmodel()->get_student_by_id(id);
    const Json statement = *get_student_payment_viewmodel()->get_all_by_student(id);
    QRectF absences_ink, payments_ink;  // with the first field
    const auto expect_as_wide = [](const QString& path, QRectF& first) {
        const QRectF ink = testing::pdf_ink_box(path);
        if (first.isNull()) first = ink;
        const double pixel = 1 / 413.0;  // of the page's width at 50 dpi
        EXPECT_GE(ink.left(), first.left() - pixel);
        EXPECT_LE(ink.right(), first.right() + pixel);
    };
    int n = 0;
    for (const Typed& t : typed_fields()) {
        SCOPED_TRACE(t.field);
        Student s = student;
        s.fathers_mobile_number = t.field;
        AbsencePdfExporter absences(s, School{},
                                    downloads.filePath(QStringLiteral("absences_%1.pdf").arg(n)));
        ASSERT_EQ(testing::wait_finished(absences), QStringList{absences.output_path});
        testing::keep_pdf(absences.output_path, QStringLiteral("phones_one_student_%1").arg(n));
        expect_read_as_typed(absences.output_path, {t});
        expect_as_wide(absences.output_path, absences_ink);

        Json data = statement;
        data["student"]["fathers_mobile_number"] = t.field;
        StudentAllPaymentsReportToPDF payments(data, School{},
                                               downloads.filePath(QStringLiteral("payments_%1.pdf").arg(n)));
        QSignalSpy spy(&payments, &A4ReportExporter::finished);
        ASSERT_TRUE(spy.wait(90000));
        ASSERT_EQ(spy[0][0].toStringList(), QStringList{payments.output_path});
        testing::keep_pdf(payments.output_path, QStringLiteral("phones_payments_%1").arg(n));
        expect_read_as_typed(payments.output_path, {t});
        expect_as_wide(payments.output_path, payments_ink);
        ++n;
    }
}

// Numbers typed with nothing between them, in any digits, a landline's
// among them: in the class reports each whole on its line, read from the
// left as typed, the field going on only between them (at its chance for a
// long word the page would part three mobiles, 30 digits and 3, and set the
// two parts right to left on a line); in a one-student paper's row, which
// holds them, one run read from the left as typed.
TEST_F(PhoneFieldPapersTest, NumbersTypedTogetherPrintAsTyped) {
    const std::vector<Typed> fields = {
        {"091212345670935123456709171234567", {{"09121234567"}, {"09351234567"}, {"09171234567"}}, true},
        {"۰۹۱۴۱۲۳۴۵۶۷۰۹۳۶۱۲۳۴۵۶۷۰۹۱۸۱۲۳۴۵۶۷", {{"09141234567"}, {"09361234567"}, {"09181234567"}}, true},
        {"٠٩١٣١٢٣٤٥٦٧٠٩٣٧١٢٣٤٥٦٧٠٩١٩١٢٣٤٥٦٧", {{"09131234567"}, {"09371234567"}, {"09191234567"}}, true},
        {"8871665509111234568", {{"88716655"}, {"09111234568"}}, true},
        {"۰۹۱۶۱۲۳۴۵۶۸۸۸۷۵۶۶۵۵", {{"09161234568"}, {"88756655"}}, true},
        {"8873665588776656", {{"88736655"}, {"88776656"}}, true},
        {"+989121112233+989352223344", {{"+989121112233"}, {"+989352223344"}}, true},
    };
    std::vector<Json> records;
    for (const Typed& t : fields) records.push_back(record(QString::fromUtf8(t.field)));
    DailyAbsencePdfExporter daily(records, QStringLiteral("مهر"), QStringLiteral("5"), School{});
    ASSERT_EQ(testing::wait_finished(daily), QStringList{daily.output_path});
    testing::keep_pdf(daily.output_path, QStringLiteral("phones_together_daily"));
    {
        SCOPED_TRACE("daily");
        expect_read_as_typed(daily.output_path, fields);
    }
    MonthlyAbsencePdfExporter monthly(records, QStringLiteral("آبان"), School{});
    ASSERT_EQ(testing::wait_finished(monthly), QStringList{monthly.output_path});
    testing::keep_pdf(monthly.output_path, QStringLiteral("phones_together_monthly"));
    {
        SCOPED_TRACE("monthly");
        expect_read_as_typed(monthly.output_path, fields);
    }

    const Student student = *get_student_viewmodel()->get_student_by_id(add_student("سارا", "احمدی"));
    int n = 0;
    for (const Typed& t : fields) {
        SCOPED_TRACE(t.field);
        Student s = student;
        s.fathers_mobile_number = t.field;
        AbsencePdfExporter e(s, School{}, downloads.filePath(QStringLiteral("together_%1.pdf").arg(n)));
        ASSERT_EQ(testing::wait_finished(e), QStringList{e.output_path});
        testing::keep_pdf(e.output_path, QStringLiteral("phones_together_one_student_%1").arg(n++));
        // The words of its digits, from the top and on a line from the left.
        auto words = testing::pdf_words(e.output_path);
        const QString typed = testing::digits_of(QString::fromUtf8(t.field));
        words.erase(std::remove_if(words.begin(), words.end(),
                                   [&](const testing::PdfWord& w) {
                                       return w.page != 1 || testing::digits_of(w.text).size() < 8 ||
                                              !typed.contains(testing::digits_of(w.text));
                                   }),
                    words.end());
        testing::sort_in_lines(words, false);
        QString read;
        for (const testing::PdfWord& w : words) read += testing::digits_of(w.text);
        EXPECT_EQ(read.toStdString(), typed.toStdString());
    }
}

// The school year in the head of a one-student paper stands whole on its
// label's line, whatever the father's field beside it: parted at its
// hyphen, the line would read the years in reverse. Where the row is
// narrow, the field goes on between its numbers instead.
TEST_F(PhoneFieldPapersTest, TheSchoolYearStandsWholeBesideAnyField) {
    const int id = add_student("سارا", "احمدی");
    add_payment(id, add_item("شهریه", 1200000), 500000);
    const Student student = *get_student_viewmodel()->get_student_by_id(id);
    const Json statement = *get_student_payment_viewmodel()->get_all_by_student(id);
    // Stored as the office types it; the line shows «1405-1406» from the
    // left, its first year at the label.
    School school;
    school.academic_year = "1405-1406";
    const auto year_faults = [&](const QString& path) {
        const auto words = testing::pdf_words(path);
        // pdftotext gives a word's letters from the left.
        const auto label = std::find_if(words.begin(), words.end(), [](const testing::PdfWord& w) {
            return w.text.contains(QStringLiteral("یلیصحت"));
        });
        if (label == words.end()) return std::string("no «سال تحصیلی»");
        std::string faults;
        const testing::PdfWord* whole = nullptr;
        for (const testing::PdfWord& w : words) {
            // The head's words: the footer's print date is this year's too.
            if (w.page != 1 || w.box.top() > label->box.bottom() + 40) continue;
            const QString digits = testing::latin_digits(w.text);
            if (digits == QStringLiteral("1405-1406"))
                whole = &w;
            else if (digits.contains(QStringLiteral("1405")) || digits.contains(QStringLiteral("1406")))
                faults += "«" + w.text.toStdString() + "» ";
        }
        if (!whole)
            faults += "no whole year";
        else if (std::abs(whole->box.top() - label->box.top()) > 1 || whole->box.left() > label->box.left())
            faults += "the year is not beside its label";
        return faults;
    };
    const char* fields[] = {
        "0912 123 4567",
        "0912 123 4567 / 0935 123 4567",
        "0912-123-4567/0935-123-4567/0917-555-6677",
        "0912 123 4567 / 0935 123 4567 / 0917 555 6677",
        "09121234567 - 09351234567 - 09175556677",
        "(021) 8877 6655، 0912 123 4567، 0935 123 4567",
        "٠٩١٢-١٢٣-٤٥٦٧/٠٩٣٥-١٢٣-٤٥٦٧/٠٩١٧-٥٥٥-٦٦٧٧",
        "0912 123 4567، 0935 123 4567، 0917 555 6677، 0919 888 7766",
        "0912 123 4567 - 0935 123 4567 - 0917 555 6677 - 0919 888 7766",
    };
    int n = 0;
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        Student s = student;
        s.fathers_mobile_number = field;
        AbsencePdfExporter absences(s, school,
                                    downloads.filePath(QStringLiteral("year_absences_%1.pdf").arg(n)));
        ASSERT_EQ(testing::wait_finished(absences), QStringList{absences.output_path});
        testing::keep_pdf(absences.output_path, QStringLiteral("year_one_student_%1").arg(n));
        EXPECT_EQ(year_faults(absences.output_path), "") << "one-student report";

        Json data = statement;
        data["student"]["fathers_mobile_number"] = field;
        StudentAllPaymentsReportToPDF payments(
            data, school, downloads.filePath(QStringLiteral("year_payments_%1.pdf").arg(n)));
        QSignalSpy spy(&payments, &A4ReportExporter::finished);
        ASSERT_TRUE(spy.wait(90000));
        ASSERT_EQ(spy[0][0].toStringList(), QStringList{payments.output_path});
        testing::keep_pdf(payments.output_path, QStringLiteral("year_payments_%1").arg(n));
        EXPECT_EQ(year_faults(payments.output_path), "") << "statement";
        ++n;
    }
}

// An address typed in a phone field (a web address that holds a number, an
// e-mail with digits, one beside a number) is no number: it prints as
// typed, read from the left, whole on its line where the line holds it,
// in a table's cell and after a label. With its number taken out, the page
// would set it «/https://t.example.me» above the number, or after it on one
// line.
TEST_F(PhoneFieldPapersTest, AnAddressPrintsAsTyped) {
    struct Field {
        const char *field, *address;
        QStringList numbers;
    };
    const Field fields[] = {
        {"https://t.example.me/+989354448271", "https://t.example.me/+989354448271", {}},
        {"rahimi.zadeh_1362@gmail.com", "rahimi.zadeh_1362@gmail.com", {}},
        {"0912 123 4567 / karimi1403@madreseh.ir", "karimi1403@madreseh.ir", {"0912 123 4567"}},
    };
    for (const Field& f : fields) {
        const QString field = QString::fromUtf8(f.field);
        QStringList numbers;
        for (const FieldStretch& s : phone_numbers(field))
            if (s.number) numbers << field.mid(s.from, s.to - s.from);
        EXPECT_EQ(numbers, f.numbers) << f.field;
    }
    // The address as the page's words read, from the top and on a line from
    // the left: the words that are pieces of it, with a letter in them or
    // more digits than a day's. `one_line`: whether they stand on one line.
    const auto read_back = [](const QString& path, const QString& address, bool& one_line) {
        auto words = testing::pdf_words(path);
        words.erase(std::remove_if(words.begin(), words.end(),
                                   [&](const testing::PdfWord& w) {
                                       const QString text = testing::latin_digits(w.text);
                                       const bool letters = std::any_of(text.begin(), text.end(),
                                                                        [](QChar c) { return c.isLetter(); });
                                       return w.page != 1 || !address.contains(text) ||
                                              (!letters && testing::digits_of(text).size() < 6);
                                   }),
                    words.end());
        const auto lines = testing::in_lines(words, false);
        one_line = lines.size() == 1;
        QString read;
        for (const auto& line : lines)
            for (const testing::PdfWord& w : line) read += testing::latin_digits(w.text);
        return read;
    };
    bool one_line = false;
    std::vector<Json> records;
    for (const Field& f : fields) records.push_back(record(QString::fromUtf8(f.field)));
    DailyAbsencePdfExporter daily(records, QStringLiteral("مهر"), QStringLiteral("5"), School{});
    ASSERT_EQ(testing::wait_finished(daily), QStringList{daily.output_path});
    testing::keep_pdf(daily.output_path, QStringLiteral("addresses_daily"));
    MonthlyAbsencePdfExporter monthly(records, QStringLiteral("آبان"), School{});
    ASSERT_EQ(testing::wait_finished(monthly), QStringList{monthly.output_path});
    testing::keep_pdf(monthly.output_path, QStringLiteral("addresses_monthly"));
    for (const Field& f : fields) {
        const QString address = QString::fromUtf8(f.address);
        EXPECT_EQ(read_back(daily.output_path, address, one_line).toStdString(), f.address) << "daily";
        EXPECT_EQ(read_back(monthly.output_path, address, one_line).toStdString(), f.address) << "monthly";
    }

    const int id = add_student("سارا", "احمدی");
    add_payment(id, add_item("شهریه", 1200000), 500000);
    const Student student = *get_student_viewmodel()->get_student_by_id(id);
    const Json statement = *get_student_payment_viewmodel()->get_all_by_student(id);
    int n = 0;
    for (const Field& f : fields) {
        SCOPED_TRACE(f.field);
        const QString address = QString::fromUtf8(f.address);
        Student s = student;
        s.fathers_mobile_number = f.field;
        AbsencePdfExporter absences(s, School{},
                                    downloads.filePath(QStringLiteral("address_absences_%1.pdf").arg(n)));
        ASSERT_EQ(testing::wait_finished(absences), QStringList{absences.output_path});
        testing::keep_pdf(absences.output_path, QStringLiteral("addresses_one_student_%1").arg(n));
        EXPECT_EQ(read_back(absences.output_path, address, one_line).toStdString(), f.address)
            << "one-student report";
        EXPECT_TRUE(one_line) << "one-student report";

        Json data = statement;
        data["student"]["fathers_mobile_number"] = f.field;
        StudentAllPaymentsReportToPDF payments(
            data, School{}, downloads.filePath(QStringLiteral("address_payments_%1.pdf").arg(n)));
        QSignalSpy spy(&payments, &A4ReportExporter::finished);
        ASSERT_TRUE(spy.wait(90000));
        ASSERT_EQ(spy[0][0].toStringList(), QStringList{payments.output_path});
        testing::keep_pdf(payments.output_path, QStringLiteral("addresses_payments_%1").arg(n));
        EXPECT_EQ(read_back(payments.output_path, address, one_line).toStdString(), f.address) << "statement";
        EXPECT_TRUE(one_line) << "statement";
        ++n;
    }
}

// A field of blanks only prints as an empty one: "-" in the absence
// reports, nothing after «تلفن: » in the statement (where a student without
// a number gets "-").
TEST_F(PhoneFieldPapersTest, AFieldOfBlanksPrintsAsAnEmptyOne) {
    const auto daily = [](const QString& mobile) {
        return DailyAbsencePdfExporter({record(mobile)}, QStringLiteral("مهر"), QStringLiteral("5"), School{})
            ._build_html();
    };
    const auto monthly = [](const QString& mobile) {
        return MonthlyAbsencePdfExporter({record(mobile)}, QStringLiteral("آبان"), School{})._build_html();
    };
    const int id = add_student("سارا", "احمدی");
    const auto one_student = [&](const QString& mobile) {
        Student s = *get_student_viewmodel()->get_student_by_id(id);
        s.fathers_mobile_number = mobile.toStdString();
        return AbsencePdfExporter(s, School{})._build_html();
    };
    Json data = *get_student_payment_viewmodel()->get_all_by_student(id);
    StudentAllPaymentsReportToPDF statement(data, School{});
    QSignalSpy spy(&statement, &A4ReportExporter::finished);
    ASSERT_TRUE(spy.wait(90000));
    const auto payments = [&](const QString& mobile) {
        statement.student["fathers_mobile_number"] = mobile.toStdString();
        return statement._build_html();
    };
    for (const QString& blanks : {QStringLiteral("   "), QStringLiteral(" \t")}) {
        EXPECT_EQ(daily(blanks), daily(QString()));
        EXPECT_EQ(monthly(blanks), monthly(QString()));
        EXPECT_EQ(one_student(blanks), one_student(QString()));
        EXPECT_EQ(payments(blanks), payments(QString()));
    }
    EXPECT_TRUE(daily(QString()).contains("<td>حسن</td><td>-</td>"));
    EXPECT_TRUE(one_student(QString()).contains("<span>تلفن: -</span>"));
    EXPECT_TRUE(payments(QString()).contains("<div class=\"info-item\">تلفن: </div>"));
    statement.student["fathers_mobile_number"] = nullptr;
    EXPECT_TRUE(statement._build_html().contains("<div class=\"info-item\">تلفن: -</div>"));
}

}  // namespace
}  // namespace tavirel
