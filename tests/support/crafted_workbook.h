/*
 * Builds small workbooks for tests without a spreadsheet library, so a test decides closely what a
 * reader meets. The xlsx writer sets the sheet markup it is given into the fixed parts of a
 * package and has libzip compress them; inline_row makes rows for it. The xls writer strings
 * together binary records made by the helpers in `detail`, then wraps them in a compound file
 * whose sector numbers must agree with the order in which the parts are written. Both writers
 * report failure by returning false.
 */
#pragma once

#include <zip.h>

#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavirel::testing {

// A workbook of one sheet made member by member, as a test crafts one: the
// inside of its <sheetData>, and of its shared texts' <sst> when given.
// Members are deflated, so a text of many megabytes makes a small file.
inline bool write_crafted_xlsx(const QString& path, const std::string& sheet_data,
                               const std::optional<std::string>& shared_strings = std::nullopt,
                               const std::string& before_sheet = {}) {
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const std::string main_ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const std::string rels_ns = "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"";
    const std::string rel_type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    std::string workbook_rels = xml + "<Relationships " + rels_ns + "><Relationship Id=\"rId1\" Type=\"" +
                                rel_type + "worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    // The id rId2 is listed only along with its part, so the package never points to a member it
    // lacks.
    if (shared_strings)
        workbook_rels +=
            "<Relationship Id=\"rId2\" Type=\"" + rel_type + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
    workbook_rels += "</Relationships>";
    // The strings passed in go into the markup unescaped, and `before_sheet` lands between the XML
    // declaration and the root element, where a document type would stand.
    std::vector<std::pair<std::string, std::string>> members = {
        {"_rels/.rels", xml + "<Relationships " + rels_ns + "><Relationship Id=\"rId1\" Type=\"" + rel_type +
                            "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         xml + "<workbook " + main_ns +
             " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
             "name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", workbook_rels},
        {"xl/worksheets/sheet1.xml", xml + before_sheet + "<worksheet " + main_ns + "><sheetData>" +
                                         sheet_data + "</sheetData></worksheet>"},
    };
    // Must come before any text is handed to libzip: a growing vector may move its strings.
    if (shared_strings)
        members.emplace_back("xl/sharedStrings.xml",
                             xml + "<sst " + main_ns + ">" + *shared_strings + "</sst>");
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return false;
    for (const auto& [name, text] : members) {
        // The last 0 leaves the memory with `members`; libzip does not free it.
        zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // libzip takes over a source only when adding it succeeds, so a refused one is freed
            // here; the discard then drops the archive unwritten.
            if (source) zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    // The texts are read and compressed here, while `members` still holds them.
    return zip_close(zip) == 0;
}

// One row of inline texts, the cells from column A on.
inline std::string inline_row(int row, const std::vector<std::string>& cells) {
    std::string out = "<row r=\"" + std::to_string(row) + "\">";
    // The cells carry no reference, so their order alone gives the column.
    for (const auto& cell : cells) out += "<c t=\"inlineStr\"><is><t>" + cell + "</t></is></c>";
    return out + "</row>";
}

namespace detail {

// Low byte first: 0x0809 is written as 09 08.
inline void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}
inline void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}
// Type, length of the data, then the data. The length has 16 bits, so the caller must keep the
// data within the format's limit.
inline std::string record(std::uint16_t type, const std::string& data) {
    std::string out;
    put16(out, type);
    put16(out, static_cast<std::uint16_t>(data.size()));
    return out + data;
}
// Opens a part of the stream: 0x05 for the workbook's globals, 0x10 for the sheet.
inline std::string bof(std::uint16_t kind) {
    std::string d;
    put16(d, 0x0600);
    put16(d, kind);
    put16(d, 0x0DBB);
    put16(d, 0x07CC);
    put32(d, 0);
    put32(d, 6);
    return record(0x0809, d);
}

}  // namespace detail

// An .xls workbook (BIFF8 in a compound file) whose first sheet has `cells`
// rows in column A, each showing the one shared text of `text_length`
// letters (at most 8,000, so that it fits two records).
inline bool write_crafted_xls(const QString& path, std::uint16_t text_length, std::uint32_t cells) {
    using detail::put16;
    using detail::put32;
    using detail::record;
    std::string sheet = detail::bof(0x10);
    // First row and one past the last, then the same for columns: 3 cells give rows 0 to 3 and
    // columns 0 to 1.
    std::string dimension;
    put32(dimension, 0);
    put32(dimension, cells);
    put16(dimension, 0);
    put16(dimension, 1);
    put16(dimension, 0);
    sheet += record(0x0200, dimension);
    for (std::uint32_t r = 0; r < cells; ++r) {
        std::string label;
        // The row number has 16 bits, so rows stay distinct up to 65,536 cells.
        put16(label, static_cast<std::uint16_t>(r));
        put16(label, 0);
        put16(label, 15);
        // Index of the shared text; there is just one, so each cell points to 0.
        put32(label, 0);
        sheet += record(0x00FD, label);
    }
    sheet += record(0x000A, {});
    // The shared texts: totals, then the text split at the largest record.
    std::string first, rest;
    put32(first, cells);
    put32(first, 1);
    put16(first, text_length);
    first += '\0';
    const std::string text(text_length, 'x');
    // The 11 bytes already in the record leave room for 8224 - 11 = 8213 letters. Of 9,000
    // letters, the other 787 would go into a second record, which starts with a flag byte of its
    // own.
    const std::size_t in_first = std::min<std::size_t>(text.size(), 8224 - first.size());
    first += text.substr(0, in_first);
    if (in_first < text.size()) rest = record(0x003C, std::string(1, '\0') + text.substr(in_first));
    const std::string shared = record(0x00FC, first) + rest;
    const auto globals = [&](std::uint32_t sheet_at) {
        std::string bound;
        put32(bound, sheet_at);
        put16(bound, 0);
        bound += static_cast<char>(6);
        bound += '\0';
        bound += "Sheet1";
        return detail::bof(0x05) + record(0x0085, bound) + shared + record(0x000A, {});
    };
    // The globals hold the sheet's offset, which equals their own length. The offset always takes
    // four bytes, so a first pass with 0 measures that length correctly.
    std::string stream = globals(0);
    stream = globals(static_cast<std::uint32_t>(stream.size())) + sheet;

    // The compound file: the stream in whole sectors, one directory sector,
    // then the sector table.
    constexpr std::size_t sector = 512;
    // The header gives 4096 as the size below which a stream belongs in the small-sector area;
    // this file has none, so a short stream is padded.
    if (stream.size() < 4096) stream.resize(4096, '\0');
    // Rounds up: 5,000 bytes take 10 sectors, or 5,120 bytes.
    const std::size_t stream_sectors = (stream.size() + sector - 1) / sector;
    stream.resize(stream_sectors * sector, '\0');
    // The table has a four-byte entry for each sector, its own included, so 128 fit in one sector.
    // With 126 stream sectors one table sector is enough; with 127 it takes two.
    std::size_t fat_sectors = 1;
    while ((stream_sectors + 1 + fat_sectors) * 4 > fat_sectors * sector) ++fat_sectors;
    // The header has places for 109 table sectors.
    if (fat_sectors > 109) return false;
    std::string fat;
    // Each entry names the next sector of the stream; the last one ends the chain.
    for (std::size_t i = 0; i < stream_sectors; ++i)
        put32(fat, i + 1 < stream_sectors ? static_cast<std::uint32_t>(i + 1) : 0xFFFFFFFE);
    put32(fat, 0xFFFFFFFE);
    for (std::size_t i = 0; i < fat_sectors; ++i) put32(fat, 0xFFFFFFFD);
    while (fat.size() < fat_sectors * sector) put32(fat, 0xFFFFFFFF);
    std::string header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(16, '\0');
    for (std::uint16_t v : {0x3E, 3, 0xFFFE, 9, 6}) put16(header, v);
    header.append(6, '\0');
    for (std::uint32_t v :
         {0u, static_cast<std::uint32_t>(fat_sectors), static_cast<std::uint32_t>(stream_sectors), 0u, 4096u,
          0xFFFFFFFEu, 0u, 0xFFFFFFFEu, 0u})
        put32(header, v);
    // The table's sectors come right after the directory sector. These places fill the header up
    // to 512 bytes.
    for (std::size_t i = 0; i < 109; ++i)
        put32(header, i < fat_sectors ? static_cast<std::uint32_t>(stream_sectors + 1 + i) : 0xFFFFFFFF);
    // Makes a directory entry of 128 bytes. The name's length counts its closing zero: "Workbook"
    // gives 18.
    const auto entry = [](const std::u16string& name, char type, std::uint32_t start, std::uint32_t size,
                          std::uint32_t child) {
        std::string e;
        for (char16_t c : name) put16(e, c);
        put16(e, 0);
        const auto name_bytes = static_cast<std::uint16_t>(e.size());
        e.resize(64, '\0');
        put16(e, name_bytes);
        e += type;
        e += '\1';
        put32(e, 0xFFFFFFFF);
        put32(e, 0xFFFFFFFF);
        put32(e, child);
        e.append(36, '\0');
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        return e;
    };
    // The root's child, 1, is the index of the Workbook entry, whose stream starts at sector 0.
    std::string directory = entry(u"Root Entry", 5, 0xFFFFFFFE, 0, 1) +
                            entry(u"Workbook", 2, 0, static_cast<std::uint32_t>(stream.size()), 0xFFFFFFFF);
    directory.resize(sector, '\0');
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // This order must match the sector numbers above: stream from 0, then directory, then table.
    const std::string file = header + stream + directory + fat;
    return f.write(file.data(), static_cast<qint64>(file.size())) == static_cast<qint64>(file.size());
}

}  // namespace tavirel::testing
