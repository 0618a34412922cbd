#include "utils/spreadsheet/html_table.h"

#include <gumbo.h>

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "utils/spreadsheet/markup_scan.h"
#include "utils/unicode_text.h"

namespace tavirel::spreadsheet {

namespace {

struct GumboDeleter {
    void operator()(GumboOutput* out) const { gumbo_destroy_output(&kGumboDefaultOptions, out); }
};

bool is_element(const GumboNode* node) {
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

// The walks below keep their own stack: a page may nest far deeper than
// the call stack goes.

const GumboVector* element_children(const GumboNode* node) {
    if (node->type == GUMBO_NODE_DOCUMENT) return &node->v.document.children;
    if (is_element(node)) return &node->v.element.children;
    return nullptr;
}

// Calls `f` on the node and everything below it in document order; where `f`
// returns false the nodes below that one are left out.
template <typename F>
void walk(const GumboNode* root, F&& f) {
    std::vector<std::pair<const GumboNode*, unsigned int>> stack;
    if (!f(root)) return;
    stack.emplace_back(root, 0u);
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        const GumboVector* kids = element_children(node);
        if (!kids || next >= kids->length) {
            stack.pop_back();
            continue;
        }
        const auto* child = static_cast<const GumboNode*>(kids->data[next++]);
        if (f(child)) stack.emplace_back(child, 0u);
    }
}

template <typename F>
void each_element(const GumboNode* node, GumboTag tag, F&& f) {
    walk(node, [&](const GumboNode* n) {
        if (n->type != GUMBO_NODE_DOCUMENT && !is_element(n)) return false;
        if (is_element(n) && n->v.element.tag == tag) f(n);
        return true;
    });
}

void collect_text(const GumboNode* node, std::string& out) {
    walk(node, [&](const GumboNode* n) {
        switch (n->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_CDATA:
            case GUMBO_NODE_WHITESPACE:
                out += text::strip(std::string_view(n->v.text.text));
                return false;
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE:
                return true;
            default:
                return false;  // comments and the document node's doctype
        }
    });
}

const GumboNode* first_element(const GumboNode* node, GumboTag tag) {
    const GumboNode* found = nullptr;
    walk(node, [&](const GumboNode* n) {
        if (found) return false;
        if (n->type != GUMBO_NODE_DOCUMENT && !is_element(n)) return false;
        if (is_element(n) && n->v.element.tag == tag) found = n;
        return !found;
    });
    return found;
}

// Every <td> and <th> below the node, in document order.
template <typename F>
void each_cell(const GumboNode* node, F&& f) {
    walk(node, [&](const GumboNode* n) {
        if (!is_element(n)) return false;
        const GumboTag tag = n->v.element.tag;
        if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) f(n);
        return true;
    });
}

void page_text(const GumboNode* node, std::string& out) {
    bool first = true;
    walk(node, [&](const GumboNode* n) {
        switch (n->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_CDATA:
            case GUMBO_NODE_WHITESPACE:
                if (!first) out += '\n';
                out += n->v.text.text;
                first = false;
                return false;
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE: {
                const GumboTag tag = n->v.element.tag;
                return tag != GUMBO_TAG_SCRIPT && tag != GUMBO_TAG_STYLE;
            }
            case GUMBO_NODE_DOCUMENT:
                return true;
            default:
                return false;
        }
    });
}

// How deep the tree of a page can grow, read from its tags alone in one pass,
// so that a page nested past any exported table is refused before the parser
// (whose scope checks grow with the depth) is given it. It follows the
// parser's rules that keep ordinary pages shallow (cells, rows, list items
// and paragraphs closed by the next one, void and raw-text elements) and
// counts every formatting element left open as one the parser may reopen
// later. Where it cannot tell cheaply, it errs on the deep side.
class NestingScan {
public:
    explicit NestingScan(std::string_view html) : s_(html) {}

    enum class Verdict { fits, too_deep, too_many_attributes };

    // Too deep as soon as the depth passes `limit`. The parser walks its open
    // elements at many tags, and compares each attribute of a tag with the
    // ones before it: the depths met at each tag and the attribute work of
    // every tag (markup::attribute_work) may add up to `work`, and the
    // verdict names the larger share past it.
    Verdict check(std::size_t limit, std::size_t work) {
        limit_ = limit;
        std::size_t spent = 0;
        std::size_t i = 0;
        while (i < s_.size()) {
            const std::size_t lt = s_.find('<', i);
            if (lt == std::string_view::npos) break;
            i = tag(lt);
            if (too_deep()) return Verdict::too_deep;
            spent += stack_.size();
            if (spent + attribute_work_ > work)
                return attribute_work_ > spent ? Verdict::too_many_attributes : Verdict::too_deep;
        }
        return Verdict::fits;
    }

private:
    enum Kind : unsigned {
        void_element = 1u << 0,
        raw_text = 1u << 1,
        formatting = 1u << 2,
        marker = 1u << 3,  // a cell, caption or object: formatting stops at it
        special = 1u << 4,
        closes_p = 1u << 5,
        button_bound = 1u << 6,
        scope_bound = 1u << 7,
        table_bound = 1u << 8,
        table_part = 1u << 9,
        single = 1u << 10,  // html, head, body: the parser keeps one of each
        foreign = 1u << 11,
        heading = 1u << 12,
        breakout = 1u << 13,  // an HTML element that ends a drawing or a formula
    };

    static unsigned kinds_of(const std::string& name) {
        static const std::unordered_map<std::string, unsigned> kinds = [] {
            std::unordered_map<std::string, unsigned> k;
            auto add = [&](std::initializer_list<const char*> names, unsigned kind) {
                for (const char* n : names) k[n] |= kind;
            };
            add({"area",  "base",  "basefont", "bgsound", "br",    "col",     "embed",
                 "frame", "hr",    "image",    "img",     "input", "keygen",  "link",
                 "meta",  "param", "source",   "track",   "wbr",   "menuitem"},
                void_element);
            // Not noscript: the parser reads markup inside it.
            add({"script", "style", "title", "textarea", "xmp", "iframe", "noembed", "noframes"}, raw_text);
            add({"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt",
                 "u"},
                formatting);
            add({"td", "th", "caption", "applet", "object", "marquee", "template"}, marker);
            add({"address",  "applet", "article",  "aside",      "blockquote", "body",    "button",
                 "caption",  "center", "colgroup", "dd",         "details",    "dir",     "div",
                 "dl",       "dt",     "fieldset", "figcaption", "figure",     "footer",  "form",
                 "frameset", "h1",     "h2",       "h3",         "h4",         "h5",      "h6",
                 "head",     "header", "hgroup",   "html",       "li",         "listing", "main",
                 "marquee",  "menu",   "nav",      "object",     "ol",         "p",       "pre",
                 "section",  "select", "summary",  "table",      "tbody",      "td",      "template",
                 "tfoot",    "th",     "thead",    "tr",         "ul"},
                special);
            add({"address", "article", "aside",    "blockquote", "center", "details", "dialog", "dir",
                 "div",     "dl",      "fieldset", "figcaption", "figure", "footer",  "form",   "h1",
                 "h2",      "h3",      "h4",       "h5",         "h6",     "header",  "hgroup", "hr",
                 "li",      "dd",      "dt",       "listing",    "main",   "menu",    "nav",    "ol",
                 "p",       "pre",     "section",  "summary",    "table",  "ul"},
                closes_p);
            add({"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template"},
                scope_bound | button_bound);
            add({"button"}, button_bound);
            add({"table", "html"}, table_bound);
            add({"table", "tbody", "thead", "tfoot", "tr", "td", "th", "caption"}, table_part);
            add({"html", "head", "body", "frameset"}, single);
            add({"svg", "math"}, foreign);
            add({"h1", "h2", "h3", "h4", "h5", "h6"}, heading);
            add({"b",      "big",  "blockquote", "body",  "br",   "center", "code",    "dd",   "div",
                 "dl",     "dt",   "em",         "embed", "h1",   "h2",     "h3",      "h4",   "h5",
                 "h6",     "head", "hr",         "i",     "img",  "li",     "listing", "menu", "meta",
                 "nobr",   "ol",   "p",          "pre",   "ruby", "s",      "small",   "span", "strong",
                 "strike", "sub",  "sup",        "table", "tt",   "u",      "ul",      "var",  "font"},
                breakout);
            return k;
        }();
        const auto it = kinds.find(name);
        return it == kinds.end() ? 0u : it->second;
    }

    struct Open {
        std::string name;
        unsigned kinds = 0;
        bool is(unsigned k) const { return (kinds & k) != 0; }
    };

    // The most elements a search for an open one walks; a longer walk is
    // given up, leaving the page counted deeper.
    static constexpr std::size_t max_walk = 256;

    bool too_deep() const { return stack_.size() - formatting_on_stack_ + active_ > limit_; }

    void pop() {
        const Open& top = stack_.back();
        if (top.is(formatting)) --formatting_on_stack_;
        if (top.is(foreign)) --foreign_open_;
        --open_count_[top.name];
        if (top.is(marker)) {
            // Formatting opened inside a cell ends with it.
            while (!active_list_.empty()) {
                const bool is_marker = active_list_.back().empty();
                if (!is_marker) {
                    --active_;
                    --active_count_[active_list_.back()];
                }
                active_list_.pop_back();
                if (is_marker) break;
            }
        }
        stack_.pop_back();
    }

    void pop_through(std::size_t index) {
        while (stack_.size() > index) pop();
    }

    bool any_open(std::initializer_list<const char*> names) const {
        for (const char* n : names)
            if (const auto it = open_count_.find(n); it != open_count_.end() && it->second > 0) return true;
        return false;
    }

    // The index of the nearest open element named one of `names`, searched
    // from the current node down and stopping at an element `stop` accepts.
    template <typename Stop>
    std::optional<std::size_t> nearest(std::initializer_list<const char*> names, Stop stop) const {
        if (!any_open(names)) return std::nullopt;
        for (std::size_t k = stack_.size(), walked = 0; k-- > 0 && walked < max_walk; ++walked) {
            for (const char* n : names)
                if (stack_[k].name == n) return k;
            if (stop(stack_[k])) return std::nullopt;
        }
        return std::nullopt;
    }

    void push(std::string name, unsigned kinds) {
        Open open{std::move(name), kinds};
        if (open.is(formatting)) {
            ++formatting_on_stack_;
            ++active_;
            ++active_count_[open.name];
            active_list_.push_back(open.name);
        }
        if (open.is(marker)) active_list_.emplace_back();
        if (open.is(foreign)) ++foreign_open_;
        ++open_count_[open.name];
        stack_.push_back(std::move(open));
    }
    void push(const char* name) { push(name, kinds_of(name)); }

    bool top_is(const char* name) const { return !stack_.empty() && stack_.back().name == name; }

    void start_tag(std::string name, bool self_closing) {
        const unsigned kinds = kinds_of(name);
        if (kinds & (void_element | single)) return;
        const auto table_stop = [](const Open& o) { return o.is(table_bound); };
        if (kinds & closes_p) {
            if (const auto p = nearest({"p"}, [](const Open& o) { return o.is(button_bound); }))
                pop_through(*p);
        }
        if (name == "td" || name == "th") {
            if (const auto k = nearest({"td", "th"}, table_stop)) pop_through(*k);
            if (top_is("table")) push("tbody");
            if (top_is("tbody") || top_is("thead") || top_is("tfoot")) push("tr");
        } else if (name == "tr") {
            if (const auto k = nearest({"tr"}, table_stop)) pop_through(*k);
            if (top_is("table")) push("tbody");
        } else if (name == "tbody" || name == "thead" || name == "tfoot") {
            if (const auto k = nearest({"tbody", "thead", "tfoot"}, table_stop)) pop_through(*k);
        } else if (name == "li") {
            const auto stop = [](const Open& o) {
                return o.is(special) && o.name != "address" && o.name != "div" && o.name != "p";
            };
            if (const auto k = nearest({"li"}, stop)) pop_through(*k);
        } else if (name == "dd" || name == "dt") {
            const auto stop = [](const Open& o) {
                return o.is(special) && o.name != "address" && o.name != "div" && o.name != "p";
            };
            if (const auto k = nearest({"dd", "dt"}, stop)) pop_through(*k);
        } else if (name == "option" || name == "optgroup") {
            if (top_is("option")) pop();
            if (name == "optgroup" && top_is("optgroup")) pop();
        } else if (name == "a" || name == "nobr" || name == "button") {
            if (top_is(name.c_str())) end_tag(name);
        } else if (kinds & heading) {
            if (!stack_.empty() && stack_.back().is(heading)) pop();
        }
        // Only inside drawings and formulas does "/>" close the element, and
        // not an HTML element that ends them.
        if (self_closing && (foreign_open_ > 0 || (kinds & foreign)) && !(kinds & breakout)) return;
        push(std::move(name), kinds);
    }

    void end_tag(const std::string& name) {
        const unsigned kinds = kinds_of(name);
        if (kinds & (void_element | single)) return;
        const auto open = open_count_.find(name);
        const bool is_open = open != open_count_.end() && open->second > 0;
        const auto boundary = [&](const Open& o) {
            if (kinds & table_part) return name == "table" ? o.name == "html" : o.is(table_bound);
            if (kinds & (special | formatting)) return o.is(scope_bound);
            return o.is(special);
        };
        std::optional<std::size_t> at;
        bool special_above = false;
        bool given_up = false;
        if (is_open) {
            std::size_t walked = 0;
            for (std::size_t k = stack_.size(); k-- > 0; ++walked) {
                if (walked == max_walk) {
                    given_up = true;
                    break;
                }
                if (stack_[k].name == name) {
                    at = k;
                    break;
                }
                if (boundary(stack_[k])) break;
                if (stack_[k].is(special)) special_above = true;
            }
        }
        if (given_up) return;
        if (!(kinds & formatting)) {
            if (at) pop_through(*at);
            return;
        }
        if (!at) {
            // Closed by an outer end tag before: the parser forgets it.
            forget_active(name);
        } else if (!special_above) {
            pop_through(*at);
            forget_active(name);
        }
        // Else the parser moves the blocks above under a copy of it: as deep.
    }

    void forget_active(const std::string& name) {
        const auto count = active_count_.find(name);
        if (count == active_count_.end() || count->second == 0) return;
        for (std::size_t k = active_list_.size(), walked = 0; k-- > 0 && walked < max_walk; ++walked) {
            if (active_list_[k].empty()) return;
            if (active_list_[k] == name) {
                active_list_.erase(active_list_.begin() + static_cast<std::ptrdiff_t>(k));
                --active_;
                --count->second;
                return;
            }
        }
    }

    std::string read_name(std::size_t& i) const {
        std::string name;
        while (i < s_.size() && !std::isspace(static_cast<unsigned char>(s_[i])) && s_[i] != '/' &&
               s_[i] != '>') {
            char c = s_[i++];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            name += c;
        }
        return name;
    }

    // Past the end tag of a raw-text element whose content starts at `i`.
    std::size_t raw_text_end(std::size_t i, const std::string& name) const {
        while (true) {
            const std::size_t lt = s_.find("</", i);
            if (lt == std::string_view::npos) return s_.size();
            std::size_t k = lt + 2;
            if (read_name(k) == name) return markup::tag_end(s_, k).next;
            i = lt + 2;
        }
    }

    // Reads the markup at `lt` (a "<") and gives where the scan goes on.
    std::size_t tag(std::size_t lt) {
        std::size_t i = lt + 1;
        if (s_.substr(lt, 4) == "<!--") {
            const std::size_t end = s_.find("-->", lt + 4);
            return end == std::string_view::npos ? s_.size() : end + 3;
        }
        if (i < s_.size() && (s_[i] == '!' || s_[i] == '?')) {
            const std::size_t end = s_.find('>', i);
            return end == std::string_view::npos ? s_.size() : end + 1;
        }
        const bool closing = i < s_.size() && s_[i] == '/';
        if (closing) ++i;
        const auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        if (i >= s_.size() || !alpha(s_[i])) return lt + 1;  // a "<" in the text
        const std::string name = read_name(i);
        const markup::TagEnd end = markup::tag_end(s_, i);
        const std::size_t next = end.next;
        const bool self_closing = end.self_closing;
        attribute_work_ += markup::attribute_work(end.attributes);
        if (closing) {
            end_tag(name);
            return next;
        }
        if (name == "plaintext") return s_.size();
        if (kinds_of(name) & raw_text) return raw_text_end(next, name);
        start_tag(name, self_closing);
        return next;
    }

    std::string_view s_;
    std::size_t limit_ = 0;
    std::size_t attribute_work_ = 0;
    std::vector<Open> stack_;
    std::size_t formatting_on_stack_ = 0;
    std::size_t foreign_open_ = 0;
    // Open formatting elements by name, an empty name where a cell began.
    std::vector<std::string> active_list_;
    std::size_t active_ = 0;
    std::unordered_map<std::string, std::size_t> active_count_;
    std::unordered_map<std::string, std::size_t> open_count_;
};

// Deeper than any exported table nests; the parser's tree of a page past it
// is refused before it is built.
constexpr std::size_t max_nesting = 1000;

// The length of a character reference to U+0000 at `at` ("&#0;", "&#x00"),
// 0 when none starts there.
std::size_t nul_reference_at(std::string_view s, std::size_t at) {
    if (s.compare(at, 2, "&#") != 0) return 0;
    std::size_t i = at + 2;
    const bool hex = i < s.size() && (s[i] == 'x' || s[i] == 'X');
    if (hex) ++i;
    const std::size_t digits = i;
    while (i < s.size() && s[i] == '0') ++i;
    if (i == digits) return 0;
    if (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (hex ? std::isxdigit(c) : std::isdigit(c)) return 0;  // another character
        if (c == ';') ++i;
    }
    return i - at;
}

// A NUL is no character anyone meant, whether the page holds it as itself or
// as a reference: it goes before the parser, which would put a replacement
// mark in its place in some parts of a page, and the text around it stays.
// Absent when the page holds none.
std::optional<std::string> without_nuls(const std::string& html) {
    std::optional<std::string> out;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] != '\0' && html[i] != '&') continue;
        const std::size_t length = html[i] == '\0' ? 1 : nul_reference_at(html, i);
        if (length == 0) continue;
        if (!out) out.emplace().reserve(html.size());
        out->append(html, kept, i - kept);
        kept = i + length;
        i = kept - 1;
    }
    if (out) out->append(html, kept, std::string::npos);
    return out;
}

// The tree keeps pointers into `html`, which must outlive it.
std::unique_ptr<GumboOutput, GumboDeleter> parse(const std::string& html) {
    // About a second of the parser's time; an exported list of thousands of
    // rows, nested a few levels, needs a small part of it.
    switch (NestingScan(html).check(max_nesting, markup::work_budget)) {
        case NestingScan::Verdict::fits:
            break;
        case NestingScan::Verdict::too_deep:
            throw SpreadsheetError(
                "ساختار این صفحه بیش از اندازه تودرتو است و صفحه‌ای از جدول‌های خروجی نیست");
        case NestingScan::Verdict::too_many_attributes:
            throw SpreadsheetError(
                "برچسب‌های این صفحه ویژگی‌های بیش از اندازه دارند و صفحه‌ای از جدول‌های خروجی نیست");
    }
    std::unique_ptr<GumboOutput, GumboDeleter> out(
        gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size()));
    if (!out) throw SpreadsheetError("ساختار HTML خوانا نیست");
    return out;
}

}  // namespace

std::string read_utf8_file(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.exists()) throw SpreadsheetError("فایل پیدا نشد: " + path);
    // Qt's own words go to the log.
    const auto unread = [&] {
        qWarning("%s: %s", path.c_str(), qPrintable(file.errorString()));
        return SpreadsheetError("فایل خوانده نشد");
    };
    if (!file.open(QIODevice::ReadOnly)) throw unread();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw unread();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError()) throw SpreadsheetError("متن فایل با کدگذاری UTF-8 نیست");
    return bytes.toStdString();
}

std::vector<std::vector<std::string>> read_html_table_rows(const std::string& html) {
    const auto cleaned = without_nuls(html);
    const auto out = parse(cleaned ? *cleaned : html);
    std::vector<std::vector<std::string>> rows;
    each_element(out->document, GUMBO_TAG_TR, [&](const GumboNode* tr) {
        std::vector<std::string> cells;
        each_element(tr, GUMBO_TAG_TD, [&](const GumboNode* td) {
            std::string text;
            collect_text(td, text);
            cells.push_back(std::move(text));
        });
        rows.push_back(std::move(cells));
    });
    return rows;
}

HtmlPage read_html_page(const std::string& html) {
    const auto cleaned = without_nuls(html);
    const auto out = parse(cleaned ? *cleaned : html);
    HtmlPage page;
    page_text(out->document, page.text);
    const GumboNode* table = first_element(out->document, GUMBO_TAG_TABLE);
    if (!table) return page;
    page.has_table = true;
    each_element(table, GUMBO_TAG_TR, [&](const GumboNode* tr) {
        std::vector<std::string> row;
        each_cell(tr, [&](const GumboNode* cell) {
            std::string text;
            collect_text(cell, text);
            row.push_back(std::move(text));
        });
        page.rows.push_back(std::move(row));
    });
    return page;
}

}  // namespace tavirel::spreadsheet
