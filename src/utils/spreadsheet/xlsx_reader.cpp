/*
 * Reads worksheets out of the zip package of an XLSX workbook. read_xlsx_sheets follows the
 * relationships from the package to the workbook part, takes the list of sheets from it, loads the
 * shared strings and date styles, and passes these as a Context to read_rows for each wanted
 * sheet. read_rows finds the place and raw text of a cell, cell_value gives it a type, and
 * SheetBuilder lays out the grid. Parts come in through read_member, which bounds their size and
 * checks their markup before an XML reader gets them. Failures leave as SpreadsheetError, with the
 * libraries' own messages going to the log.
 */
#include "utils/spreadsheet/xlsx_reader.h"

#include <zip.h>

#include <QByteArray>
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "utils/spreadsheet/markup_scan.h"

namespace tavirel::spreadsheet {

namespace {

constexpr const char* not_a_workbook = "فایل یک کارپوشه اکسل (xlsx) خوانا نیست";

// zip_discard closes the archive without writing anything back, which fits a package that is just
// read.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

[[noreturn]] void fail(const std::string& why) { throw SpreadsheetError(why); }

// A part of the package named inside a Persian sentence.
std::string part_name(const QString& member) { return "بخش «\u2066" + member.toStdString() + "\u2069»"; }

// Every part of a workbook is XML without a document type, whose tags carry
// a few attributes each: one that is not is refused before it is parsed.
void check_markup(const QByteArray& data, const QString& member) {
    const markup::XmlCost cost = markup::scan_xml(std::string_view(data.constData(), data.size()));
    if (cost.has_doctype)
        fail(std::string(not_a_workbook) + ": " + part_name(member) +
             " تعریف نوع سند (DOCTYPE) دارد که در کارپوشه\u200cی اکسل نمی\u200cآید");
    // scan_xml stops adding once past the same budget, so the sum is a sign that the limit was
    // broken, not the full work.
    if (cost.attribute_work > markup::work_budget)
        fail(std::string(not_a_workbook) + ": برچسب\u200cهای " + part_name(member) +
             " ویژگی\u200cهای بیش از اندازه دارند");
    if (cost.text_bytes > max_sheet_text_bytes) throw SpreadsheetError(sheet_text_too_large);
}

// One member of the package; absent when the package has no such member.
std::optional<QByteArray> read_member(zip_t* zip, const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    // Letter case is ignored, so a part is found even when a relationship spells its name with
    // other capitals.
    zip_int64_t index = zip_name_locate(zip, utf8.constData(), ZIP_FL_NOCASE);
    // Absence is the one outcome reported by an empty result, as some parts are optional; the
    // failures below throw.
    if (index < 0) return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &st) != 0) fail(not_a_workbook);
    zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (!f) {
        qWarning("xlsx %s: %s", utf8.constData(), zip_strerror(zip));
        fail(std::string(not_a_workbook) + ": " + part_name(name) + " خوانده نشد");
    }
    QByteArray data;
    char buf[65536];
    zip_int64_t n;
    // A member that inflates beyond any sheet we could read is not read on.
    constexpr qsizetype max_member_bytes = 256 * 1024 * 1024;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) {
        // Measured on the bytes really unpacked and before they are appended, so the limit does
        // not depend on the size the package states. `f` has no owner that closes it, so each way
        // out from here must call zip_fclose first.
        if (data.size() + n > max_member_bytes) {
            zip_fclose(f);
            throw SpreadsheetError(sheet_too_large);
        }
        data.append(buf, static_cast<qsizetype>(n));
    }
    const bool broken = n < 0;
    // The message belongs to `f` and has to be read before the file is closed.
    if (broken) qWarning("xlsx %s: %s", utf8.constData(), zip_file_strerror(f));
    zip_fclose(f);
    if (broken) fail(std::string(not_a_workbook) + ": " + part_name(name) + " آسیب دیده است");
    check_markup(data, name);
    return data;
}

QByteArray require_member(zip_t* zip, const QString& name) {
    auto data = read_member(zip, name);
    if (!data) fail(std::string(not_a_workbook) + ": " + part_name(name) + " در آن نیست");
    return *data;
}

// The reader's own words go to the log.
void check(const QXmlStreamReader& xml, const QString& member) {
    if (!xml.hasError()) return;
    qWarning("xlsx %s: %s", qPrintable(member), qPrintable(xml.errorString()));
    fail(std::string(not_a_workbook) + ": " + part_name(member) + " ناقص یا نادرست است");
}

// A relationship target, relative to the folder of the part that names it.
QString resolve(const QString& base_dir, const QString& target) {
    // A leading slash means the root of the package, so base_dir plays no part.
    if (target.startsWith('/')) return target.mid(1);
    QString path = base_dir.isEmpty() ? target : base_dir + "/" + target;
    QStringList out;
    for (const QString& part : path.split('/')) {
        // With base "xl", "../a/b.xml" gives "a/b.xml" and "worksheets/sheet1.xml" gives
        // "xl/worksheets/sheet1.xml". A ".." at the root is ignored.
        if (part == "..") {
            if (!out.isEmpty()) out.removeLast();
        } else if (!part.isEmpty() && part != ".") {
            out.append(part);
        }
    }
    return out.join('/');
}

QString folder_of(const QString& member) {
    const qsizetype slash = member.lastIndexOf('/');
    return slash < 0 ? QString() : member.left(slash);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a part at the root, "workbook.xml", gives
// "_rels/workbook.xml.rels".
QString rels_of(const QString& member) {
    const QString dir = folder_of(member);
    const QString file = member.mid(dir.isEmpty() ? 0 : dir.size() + 1);
    return (dir.isEmpty() ? QString() : dir + "/") + "_rels/" + file + ".rels";
}

struct Relationship {
    QString type;
    QString target;
};

// Id -> relationship of one .rels member (an absent member has none).
std::map<QString, Relationship> read_rels(zip_t* zip, const QString& member) {
    std::map<QString, Relationship> rels;
    auto data = read_member(zip, member);
    if (!data) return rels;
    QXmlStreamReader xml(*data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship") {
            const auto a = xml.attributes();
            // An external target lies outside the package, so no member could be read for it.
            if (a.value("TargetMode") == u"External") continue;
            // When an Id comes twice, the later entry replaces the earlier one.
            rels[a.value("Id").toString()] = {a.value("Type").toString(), a.value("Target").toString()};
        }
    }
    check(xml, member);
    return rels;
}

// Compares the end of the type alone, because the strict and transitional forms of the format put
// different prefixes before the same last word. Among several matches the first in the order of
// their Ids wins, not the first in the file.
std::optional<QString> target_of_type(const std::map<QString, Relationship>& rels, const QString& base_dir,
                                      const QString& type_suffix) {
    for (const auto& [id, rel] : rels)
        if (rel.type.endsWith(type_suffix)) return resolve(base_dir, rel.target);
    return std::nullopt;
}

// Texts may carry characters escaped as _xHHHH_.
QString unescape(const QString& s) {
    if (!s.contains("_x")) return s;
    static const QRegularExpression re("_x([0-9A-Fa-f]{4})_");
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(s);
    // One pass from left to right, so an escaped underscore protects what follows it:
    // "_x005F_x0041_" becomes "_x0041_" and not "A". Two escapes that form a surrogate pair join
    // into one character, since QString holds UTF-16.
    while (it.hasNext()) {
        auto m = it.next();
        out += s.mid(last, m.capturedStart() - last);
        out += QChar(static_cast<char16_t>(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += s.mid(last);
    return out;
}

// The text of an <si> or <is> element, runs joined, phonetic runs left out;
// the reader stands on its start tag and ends on its end tag.
QString read_string_item(QXmlStreamReader& xml) {
    QString text;
    int depth = 1;
    int phonetic_depth = 0;
    // A parse error also makes atEnd() true, so the loop ends on damaged XML; the callers find out
    // through check(). Runs such as <r><t>A</t></r><r><t>B</t></r> give "AB".
    while (depth > 0 && !xml.atEnd()) {
        auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (xml.name() == u"rPh" || xml.name() == u"phoneticPr")
                ++phonetic_depth;
            else if (xml.name() == u"t" && phonetic_depth == 0) {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // readElementText has already taken the end tag of <t>, so the level added for its
                // start tag is given back here.
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if ((xml.name() == u"rPh" || xml.name() == u"phoneticPr") && phonetic_depth > 0) --phonetic_depth;
        }
    }
    return unescape(text);
}

// The position in the list is the index that cells refer to, so an empty <si> must keep its place
// as an empty text. Without the part the list is empty, and cell_value then refuses any cell that
// points into it.
std::vector<std::string> read_shared_strings(zip_t* zip, const std::optional<QString>& member) {
    std::vector<std::string> strings;
    if (!member) return strings;
    auto data = read_member(zip, *member);
    if (!data) return strings;
    QXmlStreamReader xml(*data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings.push_back(read_string_item(xml).toStdString());
    }
    check(xml, *member);
    return strings;
}

// Strips what is not a format letter, then looks for one of d, m, y, h or s. The text "Sold" in
// quotes would otherwise pass for a date by its "S" and "d". Brackets such as [Red] go, but [h],
// [mm] or [ss] stay, as they show elapsed time. So "yyyy/mm/dd" is a date and "[Red]0.00" is not.
bool is_date_format_code(QString code) {
    static const QRegularExpression quoted("\"[^\"]*\"");
    static const QRegularExpression escaped("\\\\.");
    static const QRegularExpression bracket("\\[(?!(hh?|mm?|ss?)\\])[^\\]]*\\]",
                                            QRegularExpression::CaseInsensitiveOption);
    // A code may hold several sections divided by semicolons; the first alone decides.
    code = code.section(';', 0, 0);
    code.remove(quoted);
    code.remove(escaped);
    code.remove(bracket);
    if (code.compare("General", Qt::CaseInsensitive) == 0) return false;
    static const QRegularExpression date_chars("[dmyhs]", QRegularExpression::CaseInsensitiveOption);
    return code.contains(date_chars);
}

// Per cell style index: whether its number format shows a date or time.
std::vector<bool> read_date_styles(zip_t* zip, const std::optional<QString>& member) {
    std::vector<bool> date_styles;
    if (!member) return date_styles;
    auto data = read_member(zip, *member);
    if (!data) return date_styles;
    // These ids have a meaning without a <numFmt> entry in the file. An entry that does define one
    // of them takes precedence below.
    static const std::set<int> builtin_dates = {14, 15, 16, 17, 18, 19, 20, 21, 22,
                                                27, 30, 36, 45, 46, 47, 50, 57};
    std::map<int, bool> custom;
    QXmlStreamReader xml(*data);
    // <xf> also occurs under <cellStyleXfs>, but a cell's style index counts those in <cellXfs>.
    // Taking in the others would shift each index and give cells the wrong format.
    bool in_cell_xfs = false;
    while (!xml.atEnd()) {
        auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"numFmt") {
                const auto a = xml.attributes();
                custom[a.value("numFmtId").toInt()] = is_date_format_code(a.value("formatCode").toString());
            } else if (xml.name() == u"cellXfs") {
                in_cell_xfs = true;
            } else if (xml.name() == u"xf" && in_cell_xfs) {
                const int id = xml.attributes().value("numFmtId").toInt();
                auto it = custom.find(id);
                // <numFmts> stands before <cellXfs> in a styles part, so `custom` is filled by the
                // time it is asked here.
                date_styles.push_back(it != custom.end() ? it->second : builtin_dates.count(id) > 0);
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") {
            in_cell_xfs = false;
        }
    }
    check(xml, *member);
    return date_styles;
}

// The whole part of a serial counts days and the fraction is the share of a day: 2.5 in the 1900
// system is 1900-01-02 12:00:00.
DateTime from_serial(double serial, bool date1904) {
    double days = std::floor(serial);
    long long seconds = std::llround((serial - days) * 86400.0);
    // Rounding can reach a full day: 1.999999 leaves 86,399.91 seconds, which round to 86,400.
    // Without the carry the time would read 24:00:00 instead of midnight on the next day.
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    QDate date;
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(static_cast<qint64>(days));
    } else if (days < 60) {
        // The 1900 system counts a 29 February 1900 that never was.
        date = QDate(1899, 12, 31).addDays(static_cast<qint64>(days));
    } else {
        // Starting one day earlier takes up the extra day: 59 above gives 28 February 1900 and 61
        // here gives 1 March. Serial 60, the day that never was, also lands on 28 February.
        date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    }
    return {date.year(),
            date.month(),
            date.day(),
            static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

// The time and its seconds are optional, and a group that did not match reads as 0:
// "2024-03-20T08:30" gives 08:30:00. The pattern is not tied to the end of the text, so a fraction
// or zone after the time is ignored. A time without a date does not match.
std::optional<DateTime> parse_iso(const QString& text) {
    static const QRegularExpression re("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2}))?)?");
    auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return DateTime{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                    m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()};
}

// "BC12" -> column 55 (1-based); 0 when there are no letters, -1 past the
// format's last column (XFD, three letters).
int column_of(const QString& ref) {
    int col = 0;
    int letters = 0;
    for (QChar c : ref) {
        int digit = 0;
        if (c >= 'A' && c <= 'Z')
            digit = c.unicode() - 'A' + 1;
        else if (c >= 'a' && c <= 'z')
            digit = c.unicode() - 'a' + 1;
        else
            break;
        // Three letters reach at most 18,278 ("ZZZ"), so `col` cannot overflow before it is
        // compared with the last column, 16,384 ("XFD").
        if (++letters > 3) return -1;
        col = col * 26 + digit;
    }
    return col > 16384 ? -1 : col;
}

// "BC12" -> row 12; 0 when there are no digits, -1 when they overflow.
int row_of(const QString& ref) {
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) ++i;
    const QString digits = ref.mid(i);
    if (digits.isEmpty()) return 0;
    bool ok = false;
    // All that follows the letters must be one number: "B12C" gives -1 as well.
    const int row = digits.toInt(&ok);
    return ok ? row : -1;
}

// Holds references, so both lists must outlive it; they are locals of read_xlsx_sheets, declared
// before it.
struct Context {
    const std::vector<std::string>& shared;
    const std::vector<bool>& date_styles;
    bool date1904;
};

Cell cell_value(const QString& type, const QString& raw, int style, const Context& ctx) {
    if (type == u"s") {
        bool ok = false;
        const int i = raw.trimmed().toInt(&ok);
        // A text the sheet points to but the file lacks: the package is
        // damaged, and reading on would hand out blanks as values.
        if (!ok || i < 0 || static_cast<std::size_t>(i) >= ctx.shared.size())
            fail(std::string(not_a_workbook) +
                 ": متن‌های مشترک برگه در فایل نیستند");
        return ctx.shared[static_cast<std::size_t>(i)];
    }
    if (type == u"inlineStr" || type == u"str" || type == u"e") return unescape(raw).toStdString();
    if (type == u"b")
        return raw.trimmed() == u"1" || raw.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
    if (type == u"d") {
        // A date that parse_iso cannot read is kept as its text rather than lost.
        if (auto t = parse_iso(raw.trimmed())) return *t;
        return raw.toStdString();
    }
    // A styled cell without a value must come out as no value. As an empty text it would count in
    // SheetBuilder and stretch the sheet.
    if (raw.trimmed().isEmpty()) return std::monostate{};
    bool ok = false;
    const double number = raw.trimmed().toDouble(&ok);
    if (!ok) return raw.toStdString();
    // A style of -1 or past the list means no date format, and a number outside this range stays a
    // plain number even with one.
    if (style >= 0 && static_cast<std::size_t>(style) < ctx.date_styles.size() &&
        ctx.date_styles[static_cast<std::size_t>(style)] && number >= 0 && number < 2958466) {
        // In a date style, 0.354166667 comes to 30,600 seconds and so to 08:30:00, with the date
        // cleared below.
        DateTime t = from_serial(number, ctx.date1904);
        // A serial below one day is a time of day: its "date" is the day
        // before the calendar starts.
        if (number < 1) t.year = t.month = t.day = 0;
        return t;
    }
    return number;
}

std::vector<Row> read_rows(const QByteArray& data, const QString& member, const Context& ctx) {
    SheetBuilder cells;
    QXmlStreamReader xml(data);
    int current_row = 0;
    int next_col = 1;
    while (!xml.atEnd()) {
        auto token = xml.readNext();
        if (token != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"row") {
            const auto r = xml.attributes().value("r");
            // A row without a number follows the one before it; a stated number may leave rows
            // out, which become empty rows in the grid.
            current_row = r.isEmpty() ? current_row + 1 : r.toInt();
            next_col = 1;
        } else if (xml.name() == u"c") {
            const auto a = xml.attributes();
            const QString ref = a.value("r").toString();
            int col = ref.isEmpty() ? next_col : column_of(ref);
            int row = ref.isEmpty() ? current_row : row_of(ref);
            if (col == 0) col = next_col;
            if (row == 0) row = current_row;
            // A cell without a reference goes to the right of the one before: after C5 in row 5
            // comes D5.
            next_col = col + 1;
            const QString type = a.value("t").toString();
            const int style = a.hasAttribute("s") ? a.value("s").toInt() : -1;
            QString raw;
            bool inline_text = false;
            int depth = 1;
            // Reads up to the end tag of the cell, even for one that is dropped below, so that the
            // outer loop does not meet its children. readElementText and read_string_item take
            // their own end tags, hence `depth` counts the other children alone, such as <f>. A
            // formula's text is thereby passed over, and the result saved in <v> is used.
            while (depth > 0 && !xml.atEnd()) {
                auto t = xml.readNext();
                if (t == QXmlStreamReader::StartElement) {
                    if (xml.name() == u"v") {
                        raw = xml.readElementText();
                    } else if (xml.name() == u"is") {
                        raw = read_string_item(xml);
                        inline_text = true;
                    } else {
                        ++depth;
                    }
                } else if (t == QXmlStreamReader::EndElement) {
                    --depth;
                }
            }
            // A reference past the format's last row or column names no
            // cell: the value is dropped rather than put somewhere else.
            if (col < 0 || row <= 0 || row > 1048576) continue;
            // The format counts from 1 and SheetBuilder from 0: C5 becomes row 4, column 2. An
            // <is> element makes the value a text whatever the cell's type says.
            cells.add(static_cast<std::size_t>(row - 1), static_cast<std::size_t>(col - 1),
                      cell_value(inline_text ? QStringLiteral("inlineStr") : type, raw, style, ctx));
        }
    }
    // A part that is cut off ends the loop just like a complete one; without this check its first
    // rows would pass for the whole list.
    check(xml, member);
    return std::move(cells).rows();
}

// The active sheet, or with `all` every sheet in workbook order.
std::vector<Sheet> read_xlsx_sheets(const std::string& path, bool all) {
    // Asked first so that a missing file gets its own message, apart from one that is no workbook.
    if (!QFileInfo::exists(QString::fromStdString(path))) fail("فایل پیدا نشد: " + path);
    int error = 0;
    ZipPtr zip(zip_open(path.c_str(), ZIP_RDONLY, &error));
    if (!zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        qWarning("xlsx %s: %s", path.c_str(), zip_error_strerror(&ze));
        zip_error_fini(&ze);
        fail(error == ZIP_ER_NOZIP ? std::string(not_a_workbook) + ": این فایل بایگانی zip نیست"
                                   : std::string(not_a_workbook));
    }

    auto package_rels = read_rels(zip.get(), "_rels/.rels");
    // A package that does not name its workbook part is tried at the usual place; if nothing is
    // there either, require_member throws.
    QString workbook = target_of_type(package_rels, QString(), "/officeDocument").value_or("xl/workbook.xml");
    const QByteArray workbook_xml = require_member(zip.get(), workbook);
    const QString workbook_dir = folder_of(workbook);
    auto workbook_rels = read_rels(zip.get(), rels_of(workbook));

    struct SheetRef {
        QString name;
        QString rel_id;
    };
    std::vector<SheetRef> sheets;
    int active_tab = 0;
    bool date1904 = false;
    {
        QXmlStreamReader xml(workbook_xml);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            const auto a = xml.attributes();
            if (xml.name() == u"workbookPr") {
                const auto v = a.value("date1904");
                date1904 = v == u"1" || v == u"true";
            } else if (xml.name() == u"workbookView" && a.hasAttribute("activeTab")) {
                // Without this attribute the first sheet counts as active.
                active_tab = a.value("activeTab").toInt();
            } else if (xml.name() == u"sheet") {
                QString rid;
                // The relationship id is looked up by its local name, because the namespace prefix
                // before "id" is for the file to choose. "sheetId" is another name and does not
                // match.
                for (const auto& attr : a)
                    if (attr.name() == u"id") rid = attr.value().toString();
                sheets.push_back({a.value("name").toString(), rid});
            }
        }
        check(xml, workbook);
    }
    if (sheets.empty()) fail(std::string(not_a_workbook) + ": کارپوشه برگه\u200cای ندارد");
    // An index that fits no sheet falls back to the first. Together with the check above this
    // makes sure that the loop below finds the active sheet.
    if (active_tab < 0 || static_cast<std::size_t>(active_tab) >= sheets.size()) active_tab = 0;

    const auto shared =
        read_shared_strings(zip.get(), target_of_type(workbook_rels, workbook_dir, "/sharedStrings"));
    const auto date_styles =
        read_date_styles(zip.get(), target_of_type(workbook_rels, workbook_dir, "/styles"));
    const Context ctx{shared, date_styles, date1904};

    std::vector<Sheet> out;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Skipped before its relationship is looked up, so a broken entry for another sheet does
        // not stop the import of the active one.
        if (!all && i != static_cast<std::size_t>(active_tab)) continue;
        const SheetRef& chosen = sheets[i];
        auto rel = workbook_rels.find(chosen.rel_id);
        if (rel == workbook_rels.end())
            fail(std::string(not_a_workbook) + ": برگه " + chosen.name.toStdString());
        const QString sheet_member = resolve(workbook_dir, rel->second.target);
        Sheet sheet;
        sheet.name = chosen.name.toStdString();
        // Each sheet gets a builder of its own in read_rows, so the limits on cells and text hold
        // per sheet, not for the workbook.
        sheet.rows = read_rows(require_member(zip.get(), sheet_member), sheet_member, ctx);
        out.push_back(std::move(sheet));
    }
    return out;
}

}  // namespace

Sheet read_xlsx_active_sheet(const std::string& path) {
    // front() is valid here: the call throws or gives back exactly one sheet.
    return std::move(read_xlsx_sheets(path, false).front());
}

// One sheet that cannot be read fails the whole call; no partial list comes back.
std::vector<Sheet> read_xlsx_all_sheets(const std::string& path) { return read_xlsx_sheets(path, true); }

}  // namespace tavirel::spreadsheet
