/*
 * Reads a PDF file by hand, with zlib for its compressed streams, and gives each page's glyphs in
 * lines with their place, size and text. Bytes become tokens, tokens become nested values, and one
 * pass over the file stores its numbered objects. The page tree is then walked, and each page's
 * drawing operators are run in order against a graphics state, since a glyph's place depends on
 * the operators before it. Values are handed about as pointers into the stored objects, and fonts
 * are cached by such addresses, so the stored objects must stay unchanged and outlive the pages
 * run from them.
 */
#include "support/pdf_glyphs.h"

#include <zlib.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace tavirel::testing {
namespace {

// A value of the file or of a content stream, as far as the glyphs need it.
// true, false, null and operators come as keywords.
struct Obj {
    // A default-built value is an empty keyword. It marks the end of the data and also stands for
    // an absent value, whose zero number and empty lists let lookups be chained without tests.
    enum Kind { Keyword, Number, Name, String, Array, Dict, Ref } kind = Keyword;
    double number = 0;  // also a reference's object number
    QByteArray bytes;   // a keyword, a name without its slash, a string's bytes
    std::vector<Obj> items;
    std::vector<std::pair<QByteArray, Obj>> entries;

    // The kind is compared as well as the bytes, so the string (R) is not taken for the keyword R.
    bool is(Kind k, const char* text) const { return kind == k && bytes == text; }
    // What the lexer gives past the last byte.
    bool end() const { return kind == Keyword && bytes.isEmpty(); }
    // Gives the entry as written: a reference is not followed, which Document::get does. Of a key
    // written twice the first counts. The pointer holds as long as this dictionary is unchanged.
    const Obj* get(const char* key) const {
        for (const auto& [k, v] : entries)
            if (k == key) return &v;
        return nullptr;
    }
};

class Lexer {
public:
    // Keeps a reference to the bytes, not a copy: they must outlive the lexer.
    explicit Lexer(const QByteArray& data) : d_(data) {}
    qsizetype at() const { return at_; }
    // The position is the lexer's whole state, so going back to an earlier at() undoes any tokens
    // read since; the lookahead in value() and Document rests on this.
    void seek(qsizetype at) { at_ = at; }

    // Each call that finds a token moves on by at least a byte, so loops that read until end()
    // finish.
    Obj next() {
        skip_blanks();
        Obj t;
        if (at_ >= d_.size()) return t;
        const char c = d_[at_];
        if (c == '/') {
            ++at_;
            t.kind = Obj::Name;
            t.bytes = regular();
        } else if (c == '(') {
            t.kind = Obj::String;
            t.bytes = literal();
        } else if (c == '<' && peek(1) != '<') {
            t.kind = Obj::String;
            t.bytes = hex();
        } else if ((c == '<' || c == '>') && peek(1) == c) {
            // «<<» and «>>» come as one keyword each, told from a hex string by the second
            // bracket.
            t.bytes = d_.mid(at_, 2);
            at_ += 2;
        } else if (delimiter(c)) {
            t.bytes = QByteArray(1, c);
            ++at_;
        } else {
            t.bytes = regular();
            bool number = false;
            t.number = t.bytes.toDouble(&number);
            if (number) t.kind = Obj::Number;
        }
        return t;
    }

private:
    static bool blank(char c) {
        return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
    }
    static bool delimiter(char c) { return QByteArrayView("()<>[]{}/%").contains(c); }
    // Past the last byte this gives '\0', which matches none of the characters callers look for.
    char peek(qsizetype ahead) const { return at_ + ahead < d_.size() ? d_[at_ + ahead] : '\0'; }

    void skip_blanks() {
        while (at_ < d_.size()) {
            if (d_[at_] == '%')
                while (at_ < d_.size() && d_[at_] != '\n' && d_[at_] != '\r') ++at_;
            else if (blank(d_[at_]))
                ++at_;
            else
                break;
        }
    }
    QByteArray regular() {
        const qsizetype from = at_;
        while (at_ < d_.size() && !blank(d_[at_]) && !delimiter(d_[at_])) ++at_;
        return d_.mid(from, at_ - from);
    }
    QByteArray hex() {
        QByteArray digits;
        for (++at_; at_ < d_.size() && d_[at_] != '>'; ++at_)
            if (!blank(d_[at_])) digits += d_[at_];
        // Steps over the closing bracket. In an unclosed string this goes one past the end, which
        // next() allows for by testing with >=.
        ++at_;
        // An odd last digit counts as if a 0 followed: <4A5> gives the bytes 4A and 50.
        if (digits.size() % 2) digits += '0';
        return QByteArray::fromHex(digits);
    }
    QByteArray literal() {
        QByteArray out;
        int depth = 0;
        for (++at_; at_ < d_.size(); ++at_) {
            char c = d_[at_];
            // Only a bracket outside inner pairs closes the string: (a(b)c) gives a(b)c. An
            // escaped bracket is read further down, after these tests, so it changes no depth.
            if (c == ')' && depth == 0) break;
            if (c == '(') ++depth;
            if (c == ')') --depth;
            if (c == '\\' && at_ + 1 < d_.size()) {
                c = d_[++at_];
                // Up to three octal digits make one byte: \101 is 1*64 + 0*8 + 1 = 65, an A.
                if (c >= '0' && c <= '7') {
                    int code = 0;
                    for (int n = 0; n < 3 && at_ < d_.size() && d_[at_] >= '0' && d_[at_] <= '7'; ++n, ++at_)
                        code = code * 8 + (d_[at_] - '0');
                    // The digit loop stops one past the last digit; stepping back lets the outer
                    // loop's own step land there.
                    --at_;
                    c = static_cast<char>(code);
                } else if (c == '\r' || c == '\n') {
                    // A backslash before a line end joins the two lines: neither goes into the
                    // string, and a CR LF pair counts as one line end.
                    if (c == '\r' && peek(1) == '\n') ++at_;
                    continue;
                } else {
                    const char* from = "nrtbf";
                    const char* to = "\n\r\t\b\f";
                    // strchr also finds the closing zero of its list, so a zero byte is ruled out
                    // by `c`. A character not in the list, such as a bracket or a backslash,
                    // stands for itself.
                    if (const char* e = std::strchr(from, c); e && c) c = to[e - from];
                }
            }
            out += c;
        }
        ++at_;
        return out;
    }

    const QByteArray& d_;
    qsizetype at_ = 0;
};

// The value that begins with `t`, with its arrays and dictionaries; a
// number followed by «G R» is a reference.
Obj value(Lexer& lex, Obj t) {
    // `t` has already been taken from the lexer; its closing bracket is consumed here, and data
    // that ends early closes the value too.
    if (t.is(Obj::Keyword, "[")) {
        Obj array;
        array.kind = Obj::Array;
        for (Obj item = lex.next(); !item.end() && !item.is(Obj::Keyword, "]"); item = lex.next())
            array.items.push_back(value(lex, std::move(item)));
        return array;
    }
    if (t.is(Obj::Keyword, "<<")) {
        Obj dict;
        dict.kind = Obj::Dict;
        for (Obj key = lex.next(); !key.end() && !key.is(Obj::Keyword, ">>"); key = lex.next())
            if (key.kind == Obj::Name) dict.entries.emplace_back(key.bytes, value(lex, lex.next()));
        return dict;
    }
    if (t.kind == Obj::Number) {
        // A number may begin a reference, which takes two more tokens to tell. In [5 0 R 7] the 5
        // takes in «0 R» and 7 is the second item; in [1 2 3] the lexer is set back to just after
        // the 1, so that 2 and 3 are read as items of their own.
        const qsizetype after = lex.at();
        const Obj generation = lex.next();
        if (generation.kind == Obj::Number && lex.next().is(Obj::Keyword, "R")) {
            t.kind = Obj::Ref;
            return t;
        }
        lex.seek(after);
    }
    return t;
}

QByteArray inflated(const QByteArray& in) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    QByteArray out;
    char chunk[1 << 14];
    int rc = Z_OK;
    // Each round gives at most one chunk: 40000 bytes come as 16384, 16384 and 7232. Input that
    // runs out before the stream's end makes inflate return an error rather than Z_OK, which ends
    // the loop.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, static_cast<qsizetype>(sizeof chunk - z.avail_out));
    }
    inflateEnd(&z);
    // A broken stream gives nothing rather than a part that looks whole.
    return rc == Z_STREAM_END ? out : QByteArray();
}

// UTF-16BE, as a CMap's and a marked span's text are written.
QString utf16(const QByteArray& bytes) {
    QString text;
    // An odd last byte is dropped. The casts to uchar keep a byte above 7F from spreading its sign
    // over the high half.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(
            static_cast<char16_t>((static_cast<uchar>(bytes[i]) << 8) | static_cast<uchar>(bytes[i + 1])));
    return text;
}

// A text string: UTF-16BE after its byte order mark, else one byte a letter.
QString text_string(const QByteArray& bytes) {
    if (bytes.startsWith("\xFE\xFF")) return utf16(bytes.mid(2));
    return QString::fromLatin1(bytes);
}

// The bytes as one number, the highest first: 01 2C is 1*256 + 44 = 300. No bytes give 0.
int code_of(const QByteArray& bytes) {
    int code = 0;
    for (const char b : bytes) code = (code << 8) | static_cast<uchar>(b);
    return code;
}

// The objects of the file, read one after another from its start: the
// cross-reference table is not needed for that. Chromium writes no object
// streams, and objects kept in one are not read.
class Document {
public:
    explicit Document(const QByteArray& file) {
        Lexer lex(file);
        for (Obj t = lex.next(); !t.end(); t = lex.next()) {
            if (t.is(Obj::Keyword, "trailer")) {
                // A later trailer replaces an earlier one, so the last in the file counts.
                trailer_ = value(lex, lex.next());
                continue;
            }
            if (t.kind != Obj::Number) continue;
            const qsizetype after = lex.at();
            if (lex.next().kind != Obj::Number || !lex.next().is(Obj::Keyword, "obj")) {
                // Goes back to just after the first number, not past all three tokens, as the
                // object's number may be the second of them. In «116 12 0 obj» the try at 116
                // fails and the next, at 12, succeeds.
                lex.seek(after);
                continue;
            }
            // The generation is not kept. An object number met again overwrites the value, so the
            // later definition in the file is the one found.
            Stored& stored = objects_[static_cast<int>(t.number)];
            stored.value = value(lex, lex.next());
            const qsizetype before = lex.at();
            if (!lex.next().is(Obj::Keyword, "stream")) {
                lex.seek(before);
                continue;
            }
            // The data begins after the line end that follows the keyword, CR LF or LF alone.
            qsizetype from = lex.at();
            if (from < file.size() && file[from] == '\r') ++from;
            if (from < file.size() && file[from] == '\n') ++from;
            // A length given as a reference may name an object not read yet, so the end is then
            // searched for. The line end before «endstream» is taken in with the data, which does
            // not matter to Flate data, as it marks its own end. With no «endstream» the size is
            // negative and becomes 0.
            const Obj* length = stored.value.get("Length");
            const qsizetype size = length && length->kind == Obj::Number
                                       ? static_cast<qsizetype>(length->number)
                                       : file.indexOf("endstream", from) - from;
            stored.stream = file.mid(from, std::max<qsizetype>(size, 0));
            stored.is_stream = true;
            // Jumps over the data, whose bytes could otherwise be read as tokens or even as
            // objects.
            lex.seek(from + stored.stream.size());
        }
    }

    // Null and references to unknown objects give the empty value, so callers need no test. What
    // it returns for a reference lies in `objects_`, which is filled only by the constructor, so
    // its address can serve as a key.
    const Obj& resolve(const Obj* o) const {
        static const Obj none;
        if (!o) return none;
        if (o->kind != Obj::Ref) return *o;
        const auto it = objects_.find(static_cast<int>(o->number));
        return it == objects_.end() ? none : it->second.value;
    }
    const Obj& get(const Obj& dict, const char* key) const { return resolve(dict.get(key)); }

    // The decoded data of the stream `o` refers to; empty for a filter
    // other than Flate.
    QByteArray stream(const Obj* o) const {
        // Takes the reference itself, not the resolved value: the data is stored beside the
        // dictionary and found by object number.
        if (!o || o->kind != Obj::Ref) return {};
        const auto it = objects_.find(static_cast<int>(o->number));
        if (it == objects_.end() || !it->second.is_stream) return {};
        QByteArray data = it->second.stream;
        const Obj& filter = get(it->second.value, "Filter");
        // Filters are undone in the order listed. With no filter the list holds one empty value,
        // which the loop passes over, and the data comes back as written.
        std::vector<Obj> filters = filter.kind == Obj::Array ? filter.items : std::vector<Obj>{filter};
        for (const Obj& f : filters) {
            if (resolve(&f).is(Obj::Name, "FlateDecode"))
                data = inflated(data);
            else if (!resolve(&f).end())
                return {};
        }
        return data;
    }

    // The one the trailer names: a file of joined ones keeps theirs too.
    const Obj* catalog() const {
        if (const Obj& root = get(trailer_, "Root"); root.kind == Obj::Dict) return &root;
        // Reached when no trailer names a root, as in a file whose cross-reference is itself a
        // stream; the lowest object number wins.
        for (const auto& [number, stored] : objects_)
            if (get(stored.value, "Type").is(Obj::Name, "Catalog")) return &stored.value;
        return nullptr;
    }

private:
    struct Stored {
        Obj value;
        QByteArray stream;  // as written
        bool is_stream = false;
    };
    std::map<int, Stored> objects_;
    Obj trailer_;
};

struct Font {
    int bytes = 1;  // of a code
    // Used for codes that `widths` lacks. It stays 0 for a simple font, where such a code does not
    // move the pen.
    double default_width = 0;
    std::map<int, double> widths;  // in thousandths of the size
    std::map<int, QString> text;
};

void read_cmap(const QByteArray& cmap, std::map<int, QString>& text) {
    Lexer lex(cmap);
    // Operands gather here until a keyword uses them, and any keyword then clears them. In «2
    // beginbfchar <03> <0020> endbfchar» the count 2 is dropped at the first keyword, leaving just
    // the pair for the second.
    std::vector<Obj> args;
    for (Obj t = lex.next(); !t.end(); t = lex.next()) {
        if (t.kind != Obj::Keyword || t.is(Obj::Keyword, "[") || t.is(Obj::Keyword, "<<")) {
            args.push_back(value(lex, std::move(t)));
            continue;
        }
        if (t.bytes == "endbfchar")
            for (std::size_t i = 0; i + 1 < args.size(); i += 2)
                text[code_of(args[i].bytes)] = utf16(args[i + 1].bytes);
        if (t.bytes == "endbfrange")
            for (std::size_t i = 0; i + 2 < args.size(); i += 3) {
                // Three operands a range: <0010> <0012> <0041> maps 16, 17 and 18 to A, B and C.
                // With an array as the third, each code takes its own item, and codes past the
                // array's end stay unmapped.
                const int low = code_of(args[i].bytes), high = code_of(args[i + 1].bytes);
                const Obj& to = args[i + 2];
                for (int code = low; code <= high; ++code) {
                    if (to.kind == Obj::Array) {
                        if (code - low < static_cast<int>(to.items.size()))
                            text[code] = utf16(to.items[code - low].bytes);
                        continue;
                    }
                    // The last unit counts on along the range.
                    QString s = utf16(to.bytes);
                    if (!s.isEmpty())
                        s.back() = QChar(static_cast<char16_t>(s.back().unicode() + code - low));
                    text[code] = s;
                }
            }
        args.clear();
    }
}

Font read_font(const Document& doc, const Obj& dict) {
    Font font;
    // The raw entry is passed on, as stream() needs the reference. Without this map the font's
    // glyphs get text only from marked spans.
    if (dict.get("ToUnicode")) read_cmap(doc.stream(dict.get("ToUnicode")), font.text);
    if (doc.get(dict, "Subtype").is(Obj::Name, "Type0")) {
        // Identity-H: two bytes a glyph, the code its glyph id.
        font.bytes = 2;
        const Obj& descendants = doc.get(dict, "DescendantFonts");
        const Obj& cid_font = doc.resolve(descendants.items.empty() ? nullptr : &descendants.items.front());
        const Obj& dw = doc.get(cid_font, "DW");
        font.default_width = dw.kind == Obj::Number ? dw.number : 1000;
        const auto& w = doc.get(cid_font, "W").items;
        // The list mixes two forms, so the step depends on the entry: [3 [250 600] 10 12 500]
        // gives 250 to 3 and 600 to 4, then 500 to each of 10, 11 and 12. An entry cut short ends
        // the reading.
        for (std::size_t i = 0; i + 1 < w.size();) {
            const int first = static_cast<int>(doc.resolve(&w[i]).number);
            const Obj& next = doc.resolve(&w[i + 1]);
            if (next.kind == Obj::Array) {
                for (std::size_t k = 0; k < next.items.size(); ++k)
                    font.widths[first + static_cast<int>(k)] = doc.resolve(&next.items[k]).number;
                i += 2;
            } else {
                if (i + 2 >= w.size()) break;
                const double width = doc.resolve(&w[i + 2]).number;
                for (int code = first; code <= static_cast<int>(next.number); ++code)
                    font.widths[code] = width;
                i += 3;
            }
        }
        return font;
    }
    // A simple font: one byte a glyph, its widths from FirstChar on, in
    // glyph space (a thousandth of the size but for a Type 3 font's matrix).
    const Obj& matrix = doc.get(dict, "FontMatrix");
    // Brings widths to thousandths of the size whatever the font's own matrix: with 0.01 the scale
    // is 10, and a width of 50 is kept as 500.
    const double scale = matrix.items.empty() ? 1 : doc.resolve(&matrix.items.front()).number * 1000;
    const int first = static_cast<int>(doc.get(dict, "FirstChar").number);
    const auto& widths = doc.get(dict, "Widths").items;
    for (std::size_t k = 0; k < widths.size(); ++k)
        font.widths[first + static_cast<int>(k)] = doc.resolve(&widths[k]).number * scale;
    return font;
}

// [a b c d e f], applied to a row [x y 1].
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};
// `m`, then `n`.
Matrix operator*(const Matrix& m, const Matrix& n) {
    // The order matters: translation(10, 0) followed by a doubling puts the origin at 10*2 = 20,
    // while the doubling followed by the translation puts it at 10.
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d,       m.c * n.a + m.d * n.c,
            m.c * n.b + m.d * n.d, m.e * n.a + m.f * n.c + n.e, m.e * n.b + m.f * n.d + n.f};
}
Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

// Runs a page's content streams, noting each glyph they draw.
class Page {
public:
    // The font cache belongs to the caller and is shared by the pages of one document; both it and
    // the document must outlive the page.
    Page(const Document& doc, std::map<const Obj*, Font>& fonts) : doc_(doc), fonts_(fonts) {}

    // Operands come before their operator in a content stream, so they are gathered until one
    // arrives. A form runs through here again at a greater depth, on the same state, marks and
    // glyph list.
    void run(const QByteArray& content, const Obj& resources, int depth = 0) {
        Lexer lex(content);
        std::vector<Obj> args;
        // A missing operand counts as 0.
        const auto number = [&](std::size_t i) { return i < args.size() ? args[i].number : 0.0; };
        const auto matrix = [&]() {
            return Matrix{number(0), number(1), number(2), number(3), number(4), number(5)};
        };
        for (Obj t = lex.next(); !t.end(); t = lex.next()) {
            if (t.kind != Obj::Keyword || t.is(Obj::Keyword, "[") || t.is(Obj::Keyword, "<<") ||
                t.is(Obj::Keyword, "true") || t.is(Obj::Keyword, "false") || t.is(Obj::Keyword, "null")) {
                args.push_back(value(lex, std::move(t)));
                continue;
            }
            const QByteArray& op = t.bytes;
            if (op == "q") {
                // The text and line matrices are members of their own and not part of what is
                // saved.
                saved_.push_back(state_);
            } else if (op == "Q") {
                if (!saved_.empty()) {
                    state_ = saved_.back();
                    saved_.pop_back();
                }
            } else if (op == "cm") {
                state_.ctm = matrix() * state_.ctm;
            } else if (op == "BT") {
                text_ = line_ = Matrix{};
            } else if (op == "Tf" && args.size() >= 2) {
                // A name that the resources do not hold gives a null font, and show() then draws
                // nothing until another is set.
                state_.font = font(doc_.get(doc_.get(resources, "Font"), args[0].bytes.constData()));
                state_.size = number(1);
            } else if (op == "Tc") {
                state_.char_spacing = number(0);
            } else if (op == "Tw") {
                state_.word_spacing = number(0);
            } else if (op == "Tz") {
                state_.scale = number(0) / 100;
            } else if (op == "TL") {
                state_.leading = number(0);
            } else if (op == "Ts") {
                state_.rise = number(0);
            } else if (op == "Td" || op == "TD") {
                // «0 -14 TD» sets a leading of 14, so that a later T* goes down by the same 14.
                if (op == "TD") state_.leading = -number(1);
                // Moves count from the start of the line, not from where the pen stands after its
                // glyphs; `line_` is kept apart from `text_` for this.
                text_ = line_ = translation(number(0), number(1)) * line_;
            } else if (op == "Tm") {
                text_ = line_ = matrix();
            } else if (op == "T*") {
                text_ = line_ = translation(0, -state_.leading) * line_;
            } else if (op == "Tj" && !args.empty()) {
                show(args[0].bytes);
            } else if ((op == "'" || op == "\"") && !args.empty()) {
                // This operator's operands are word spacing, character spacing and the string; the
                // string is last for both operators, hence args.back() below.
                if (op == "\"" && args.size() >= 3) {
                    state_.word_spacing = number(0);
                    state_.char_spacing = number(1);
                }
                text_ = line_ = translation(0, -state_.leading) * line_;
                show(args.back().bytes);
            } else if (op == "TJ" && !args.empty()) {
                for (const Obj& item : args[0].items) {
                    // A number between strings moves the pen back by thousandths of the size: -250
                    // at size 12 moves it 3 units forward. Only `text_` moves, so the start of the
                    // line stays.
                    if (item.kind == Obj::String)
                        show(item.bytes);
                    else
                        text_ = translation(-item.number / 1000 * state_.size * state_.scale, 0) * text_;
                }
            } else if (op == "BMC") {
                // A span without text is pushed too, so that each EMC closes the span it belongs
                // to.
                marks_.push_back({});
            } else if (op == "BDC") {
                Mark mark;
                const Obj* actual = args.size() >= 2 ? args[1].get("ActualText") : nullptr;
                if (actual) {
                    mark.has_text = true;
                    mark.text = text_string(doc_.resolve(actual).bytes);
                }
                marks_.push_back(mark);
            } else if (op == "EMC") {
                if (!marks_.empty()) close_mark();
            } else if (op == "Do" && !args.empty() && depth < 16) {
                // A form drawn from the page: its glyphs are the page's too.
                const Obj* ref = doc_.get(resources, "XObject").get(args[0].bytes.constData());
                // The reference is kept beside the resolved form, as its data can be had only by
                // reference. The depth limit above ends a form that draws itself.
                const Obj& form = doc_.resolve(ref);
                if (doc_.get(form, "Subtype").is(Obj::Name, "Form")) {
                    // What the form changes in the state must not reach the operators after it, so
                    // the state is put back once it has run.
                    const State outer = state_;
                    const Obj& m = doc_.get(form, "Matrix");
                    if (m.items.size() == 6)
                        state_.ctm = Matrix{m.items[0].number, m.items[1].number, m.items[2].number,
                                            m.items[3].number, m.items[4].number, m.items[5].number} *
                                     state_.ctm;
                    const Obj& own = doc_.get(form, "Resources");
                    // A form without resources of its own looks its names up in those of the
                    // content that draws it.
                    run(doc_.stream(ref), own.kind == Obj::Dict ? own : resources, depth + 1);
                    state_ = outer;
                }
            }
            // Done after operators not handled here as well, so that their operands are not taken
            // for the next one's.
            args.clear();
        }
        // Spans left open are closed only at the end of the page's own content: a form may run
        // inside a span that the page closes later.
        if (depth == 0)
            while (!marks_.empty()) close_mark();
    }

    // In the page's own space, y upwards, in drawing order. It may only grow during a run, as open
    // spans hold indexes into it.
    std::vector<PdfGlyph> glyphs;

private:
    struct State {
        Matrix ctm;
        const Font* font = nullptr;
        double size = 0, char_spacing = 0, word_spacing = 0, scale = 1, leading = 0, rise = 0;
    };
    // A marked span, and the glyphs it has drawn that its actual text
    // stands for, with their advances.
    struct Mark {
        bool has_text = false;
        QString text;
        std::vector<std::pair<std::size_t, double>> drawn;
    };

    // A cluster's text goes to the first of its glyphs that takes room, its
    // letter rather than the marks drawn over it.
    void close_mark() {
        // Copied, since pop_back destroys the original.
        const Mark mark = marks_.back();
        marks_.pop_back();
        if (!mark.has_text || mark.drawn.empty()) return;
        // With a mark of width 0 drawn first and a letter of width 600 after it, the letter gets
        // the text. Where no glyph has a width above 0, the first drawn gets it.
        const auto base =
            std::find_if(mark.drawn.begin(), mark.drawn.end(), [](const auto& d) { return d.second > 0; });
        glyphs[(base != mark.drawn.end() ? *base : mark.drawn.front()).first].text = mark.text;
    }

    // Fonts are told apart by the address of their dictionary, so one that several pages refer to
    // is read once. A std::map does not move its values, so the pointer kept in the state holds
    // while others are added.
    const Font* font(const Obj& dict) {
        if (dict.kind != Obj::Dict) return nullptr;
        const auto it = fonts_.find(&dict);
        return it != fonts_.end() ? &it->second : &(fonts_[&dict] = read_font(doc_, dict));
    }

    void show(const QByteArray& bytes) {
        const Font* f = state_.font;
        if (!f) return;
        // Reads whole codes only: a byte left over at the end of a two-byte string is dropped.
        for (qsizetype i = 0; i + f->bytes <= bytes.size(); i += f->bytes) {
            const int code = code_of(bytes.mid(i, f->bytes));
            // From text space to the page. The two lines for x and y put the point (0, rise)
            // through it, so a raised glyph shifts along the text's own upward direction.
            const Matrix m = text_ * state_.ctm;
            PdfGlyph g;
            g.glyph = code;
            g.x = state_.rise * m.c + m.e;
            g.y = state_.rise * m.d + m.f;
            // The root of the determinant is the mean scale of the two directions: size 50 under a
            // scale of 0.24 both ways gives 12.
            g.size = state_.size * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
            const auto width = f->widths.find(code);
            const double w = width != f->widths.end() ? width->second : f->default_width;
            // The glyph's own width alone; character and word spacing move the pen further down
            // but are not counted here.
            g.advance = w / 1000 * state_.size * state_.scale * std::abs(m.a);
            // Searched from the innermost span outwards, passing over those without text.
            const auto mark =
                std::find_if(marks_.rbegin(), marks_.rend(), [](const Mark& k) { return k.has_text; });
            // Inside such a span the font's own mapping is not used: close_mark() hands out the
            // text. The index noted is the one this glyph gets from the push_back below, so it
            // must be taken before that.
            if (mark != marks_.rend())
                mark->drawn.emplace_back(glyphs.size(), w);
            else if (const auto it = f->text.find(code); it != f->text.end())
                g.text = it->second;
            glyphs.push_back(g);
            // Word spacing goes with the one-byte code 32 alone, not with a space in a two-byte
            // font.
            const double spacing =
                state_.char_spacing + (f->bytes == 1 && code == 32 ? state_.word_spacing : 0);
            // Width 500 at size 12 with a character spacing of 1 moves the pen 6 + 1 = 7 units,
            // before the horizontal scale.
            text_ = translation((w / 1000 * state_.size + spacing) * state_.scale, 0) * text_;
        }
    }

    const Document& doc_;
    std::map<const Obj*, Font>& fonts_;
    State state_;
    std::vector<State> saved_;
    Matrix text_, line_;
    std::vector<Mark> marks_;
};

// The page objects under `node`, in order, each with the resources and
// the media box it has or inherits.
struct PageObj {
    const Obj* page;
    const Obj* resources;
    const Obj* box;
};
void collect(const Document& doc, const Obj& node, const Obj* resources, const Obj* box,
             std::vector<PageObj>& pages, int depth = 0) {
    // A node's own entry replaces the inherited one for itself and all below it; the pointers are
    // passed by value, so its siblings are not touched.
    if (node.get("Resources")) resources = &doc.get(node, "Resources");
    if (node.get("MediaBox")) box = &doc.get(node, "MediaBox");
    if (!node.get("Kids")) {
        pages.push_back({&node, resources, box});
        return;
    }
    // Bounds the walk when the nodes of a tree lead back to themselves.
    if (depth > 32) return;
    for (const Obj& kid : doc.get(node, "Kids").items)
        collect(doc, doc.resolve(&kid), resources, box, pages, depth + 1);
}

}  // namespace

std::vector<std::vector<std::vector<PdfGlyph>>> pdf_glyph_lines(const QString& pdf_path) {
    QFile file(pdf_path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    const Document doc(data);
    const Obj* catalog = doc.catalog();
    if (!catalog) return {};
    std::vector<PageObj> pages;
    // Stands in for resources and a box that no node gives. `pages` keeps its address, so it must
    // not be a temporary.
    static const Obj none;
    collect(doc, doc.get(*catalog, "Pages"), &none, &none, pages);

    // Lives outside the loop, so a font used on several pages is read once.
    std::map<const Obj*, Font> fonts;
    std::vector<std::vector<std::vector<PdfGlyph>>> out;
    for (const PageObj& p : pages) {
        Page page(doc, fonts);
        const Obj* contents = p.page->get("Contents");
        QByteArray content;
        // The parts are one program and must run as one, since state carries over from part to
        // part. The line end keeps the last token of one from running into the first of the next.
        if (doc.resolve(contents).kind == Obj::Array)
            for (const Obj& part : doc.resolve(contents).items) content += doc.stream(&part) + '\n';
        else
            content = doc.stream(contents);
        page.run(content, *p.resources);

        // From the page's top left corner, y down.
        const auto& box = p.box->items;
        // A box lists left, bottom, right, top. With a top of 842, a baseline at 800 comes out as
        // 42 down from the edge.
        const double left = box.size() == 4 ? doc.resolve(&box[0]).number : 0;
        const double top = box.size() == 4 ? doc.resolve(&box[3]).number : 0;
        std::vector<PdfGlyph> glyphs = page.glyphs;
        for (PdfGlyph& g : glyphs) {
            g.x -= left;
            g.y = top - g.y;
        }

        // Sorting by height first lets the loop below compare each glyph with the last line only.
        std::stable_sort(glyphs.begin(), glyphs.end(),
                         [](const PdfGlyph& a, const PdfGlyph& b) { return a.y < b.y; });
        // Added for a page without glyphs as well, so that the index in the result is the page's.
        auto& lines = out.emplace_back();
        for (const PdfGlyph& g : glyphs) {
            // Measured from the line's first glyph, not the one before, so small steps cannot add
            // up. With size 10 the limit is 2 points: after a first baseline at 100, one at 101.9
            // joins the line and one at 102.1 begins another.
            if (lines.empty() || std::abs(g.y - lines.back().front().y) > lines.back().front().size / 5)
                lines.emplace_back();
            lines.back().push_back(g);
        }
        // Stable, so glyphs at the same x, such as a letter and a mark over it, keep the order
        // they have after the sort by height.
        for (auto& line : lines)
            std::stable_sort(line.begin(), line.end(),
                             [](const PdfGlyph& a, const PdfGlyph& b) { return a.x < b.x; });
    }
    return out;
}

}  // namespace tavirel::testing
