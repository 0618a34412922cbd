/*
 * Walks markup once from front to back, building no tree, to count what a parser would have to
 * work through. scan_xml looks for each "<", skips comments, CDATA sections, instructions and
 * declarations by their closing marks, and hands any other tag to tag_end from the end of its
 * name; the index tag_end gives back is where the scan goes on. Nothing is kept between calls, and
 * a construct that is cut off ends the scan at the end of the text.
 */
#include "utils/spreadsheet/markup_scan.h"

namespace tavirel::spreadsheet::markup {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

TagEnd tag_end(std::string_view s, std::size_t i) {
    // An attribute is counted at the first character of its name, so "a=1 b" counts two: one at
    // "a", one at "b".
    enum { before_name, name, after_name, before_value, quoted, unquoted } state = before_name;
    char quote = 0;
    TagEnd out;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (state == quoted) {
            // The next name may follow the closing quote without a space: a="1"b="2" counts two.
            if (c == quote) state = before_name;
            continue;
        }
        // A ">" within quotes was passed over above, so <a t="x>y"> ends at its second ">".
        if (c == '>') {
            out.self_closing = i > 0 && s[i - 1] == '/';
            out.next = i + 1;
            return out;
        }
        switch (state) {
            case before_value:
                if (is_space(c)) break;
                if (c == '"' || c == '\'') {
                    quote = c;
                    state = quoted;
                } else {
                    state = unquoted;
                }
                break;
            case unquoted:
                if (is_space(c)) state = before_name;
                break;
            case name:
                if (is_space(c))
                    state = after_name;
                else if (c == '=')
                    state = before_value;
                else if (c == '/')
                    state = before_name;
                break;
            case after_name:
                if (is_space(c)) break;
                // White space before "=" still belongs to the same attribute: "a = 1" counts one,
                // "a b" two.
                if (c == '=') {
                    state = before_value;
                } else if (c == '/') {
                    state = before_name;
                } else {
                    ++out.attributes;
                    state = name;
                }
                break;
            case before_name:
                if (is_space(c) || c == '/') break;
                ++out.attributes;
                state = name;
                break;
            case quoted:
                break;
        }
    }
    out.next = s.size();
    return out;
}

XmlCost scan_xml(std::string_view xml, std::size_t stop) {
    XmlCost cost;
    std::size_t i = 0;
    // A missing end mark gives the size of the text, which ends the loop below.
    const auto skip_past = [&](std::size_t from, std::string_view end) {
        const std::size_t at = xml.find(end, from);
        return at == std::string_view::npos ? xml.size() : at + end.size();
    };
    while (i < xml.size()) {
        const std::size_t lt = xml.find('<', i);
        if (lt == std::string_view::npos) {
            cost.text_bytes += xml.size() - i;
            break;
        }
        cost.text_bytes += lt - i;
        const std::string_view rest = xml.substr(lt);
        if (rest.starts_with("<!--")) {
            i = skip_past(lt + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            const std::size_t end = skip_past(lt + 9, "]]>");
            // The marks are counted along with the text: "<![CDATA[ab]]>" adds 14 bytes.
            cost.text_bytes += end - lt;
            i = end;
        } else if (rest.starts_with("<?")) {
            i = skip_past(lt + 2, "?>");
        } else if (rest.starts_with("<!")) {
            cost.has_doctype = true;
            i = skip_past(lt + 2, ">");
        } else {
            std::size_t k = lt + 1;
            if (k < xml.size() && xml[k] == '/') ++k;
            while (k < xml.size() && !is_space(xml[k]) && xml[k] != '/' && xml[k] != '>') ++k;
            const TagEnd end = tag_end(xml, k);
            // The sum may pass `stop` by one tag's work, which lets a caller tell by ">" that the
            // limit was broken. A tag of 1,000 attributes adds 499,500. The scan itself goes on,
            // since text and document types still count.
            if (cost.attribute_work <= stop) cost.attribute_work += attribute_work(end.attributes);
            i = end.next;
        }
    }
    return cost;
}

}  // namespace tavirel::spreadsheet::markup
