#pragma once

#include <cstddef>
#include <string_view>

// A cheap look at markup before a parser is given it: the parsers compare
// every attribute of a tag with the ones before it, so one tag of very many
// attributes keeps them busy for minutes.
namespace tavirel::spreadsheet::markup {

// About a second of a parser's work, in the units below; a school list of
// thousands of rows needs a small part of it.
inline constexpr std::size_t work_budget = 30'000'000;

// The work a parser spends on the attributes of one tag.
constexpr std::size_t attribute_work(std::size_t attributes) {
    return attributes < 2 ? 0 : attributes * (attributes - 1) / 2;
}

// A tag whose name ends at `i`: where the text goes on after its ">" (the
// end of the text when it has none), quoted values skipped; how many
// attributes it names, counted as an HTML tokenizer does; and whether it
// ends in "/>".
struct TagEnd {
    std::size_t next = 0;
    std::size_t attributes = 0;
    bool self_closing = false;
};
TagEnd tag_end(std::string_view s, std::size_t i);

// What one XML part holds, read in one pass: the attribute work of all its
// tags (the pass stops adding once it passes `stop`), the bytes of text
// between its tags, and whether it declares a document type (whose
// entities could expand a few bytes into any amount of text).
struct XmlCost {
    std::size_t attribute_work = 0;
    std::size_t text_bytes = 0;
    bool has_doctype = false;
};
XmlCost scan_xml(std::string_view xml, std::size_t stop = work_budget);

}  // namespace tavirel::spreadsheet::markup
