#include "utils/spreadsheet/html_table.h"

#include <gumbo.h>

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <memory>

#include "utils/unicode_text.h"

namespace tavirel::spreadsheet {

namespace {

struct GumboDeleter {
    void operator()(GumboOutput* out) const { gumbo_destroy_output(&kGumboDefaultOptions, out); }
};

bool is_element(const GumboNode* node) {
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

const GumboVector& children_of(const GumboNode* node) {
    return node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
}

template <typename F>
void each_element(const GumboNode* node, GumboTag tag, F&& f) {
    if (node->type != GUMBO_NODE_DOCUMENT && !is_element(node)) return;
    if (is_element(node) && node->v.element.tag == tag) f(node);
    const GumboVector& kids = children_of(node);
    for (unsigned int i = 0; i < kids.length; ++i)
        each_element(static_cast<const GumboNode*>(kids.data[i]), tag, f);
}

void collect_text(const GumboNode* node, std::string& out) {
    switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            out += text::strip(std::string_view(node->v.text.text));
            return;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboVector& kids = node->v.element.children;
            for (unsigned int i = 0; i < kids.length; ++i)
                collect_text(static_cast<const GumboNode*>(kids.data[i]), out);
            return;
        }
        default:
            return;  // comments and the document node's doctype
    }
}

const GumboNode* first_element(const GumboNode* node, GumboTag tag) {
    if (node->type != GUMBO_NODE_DOCUMENT && !is_element(node)) return nullptr;
    if (is_element(node) && node->v.element.tag == tag) return node;
    const GumboVector& kids = children_of(node);
    for (unsigned int i = 0; i < kids.length; ++i)
        if (const auto* found = first_element(static_cast<const GumboNode*>(kids.data[i]), tag)) return found;
    return nullptr;
}

// Every <td> and <th> below the node, in document order.
template <typename F>
void each_cell(const GumboNode* node, F&& f) {
    if (!is_element(node)) return;
    const GumboTag tag = node->v.element.tag;
    if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) f(node);
    const GumboVector& kids = node->v.element.children;
    for (unsigned int i = 0; i < kids.length; ++i) each_cell(static_cast<const GumboNode*>(kids.data[i]), f);
}

void page_text(const GumboNode* node, std::string& out, bool& first) {
    switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            if (!first) out += '\n';
            out += node->v.text.text;
            first = false;
            return;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboTag tag = node->v.element.tag;
            if (tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE) return;
            [[fallthrough]];
        }
        case GUMBO_NODE_DOCUMENT: {
            const GumboVector& kids = children_of(node);
            for (unsigned int i = 0; i < kids.length; ++i)
                page_text(static_cast<const GumboNode*>(kids.data[i]), out, first);
            return;
        }
        default:
            return;
    }
}

}  // namespace

std::string read_utf8_file(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.exists()) throw SpreadsheetError("فایل پیدا نشد: " + path);
    if (!file.open(QIODevice::ReadOnly))
        throw SpreadsheetError("فایل خوانده نشد: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw SpreadsheetError("فایل خوانده نشد: " + file.errorString().toStdString());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError()) throw SpreadsheetError("متن فایل با کدگذاری UTF-8 نیست");
    return bytes.toStdString();
}

std::vector<std::vector<std::string>> read_html_table_rows(const std::string& html) {
    std::unique_ptr<GumboOutput, GumboDeleter> out(
        gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size()));
    if (!out) throw SpreadsheetError("ساختار HTML خوانا نیست");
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
    std::unique_ptr<GumboOutput, GumboDeleter> out(
        gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size()));
    if (!out) throw SpreadsheetError("ساختار HTML خوانا نیست");
    HtmlPage page;
    bool first = true;
    page_text(out->document, page.text, first);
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
