#pragma once

#include <string>
#include <vector>

#include "utils/spreadsheet/sheet.h"

namespace tavirel::spreadsheet {

// The whole file as UTF-8 text. Throws SpreadsheetError when it is missing,
// unreadable or not valid UTF-8.
std::string read_utf8_file(const std::string& path);

// Every <tr> of an HTML document, at any depth and in document order, as
// the texts of the <td> cells inside it (at any depth; <th> cells are not
// taken). A cell's text is its text pieces, comments left out, each trimmed
// of white space and joined with nothing between them. Malformed markup is
// accepted; character references are decoded. A NUL, as itself or as a
// reference, is dropped.
std::vector<std::vector<std::string>> read_html_table_rows(const std::string& html);

// A page whose first table holds a list.
struct HtmlPage {
    bool has_table = false;
    // Every <tr> inside the first <table> (nested tables included), as the
    // texts of its <td> and <th> cells, each made as above.
    std::vector<std::vector<std::string>> rows;
    // Every text piece of the document in order, scripts, styles and
    // comments left out, joined by line breaks.
    std::string text;
};
HtmlPage read_html_page(const std::string& html);

}  // namespace tavirel::spreadsheet
