#include "support/pdf_glyphs.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "support/pdf_pages.h"
#include "support/printed_html.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {
namespace {

// One paragraph a line, from the right; each line's glyphs as the reader
// gives them from the left, their texts between bars.
struct Line {
    const char *what, *html, *from_left;
};
const Line lines[] = {
    {"a joined word", "کاشمریم", "م|ی|ر|م|ش|ا|ک"},
    // Chromium draws the two parts apart: «ش» no longer joins «م», which
    // begins a word of its own.
    {"the same word parted after its «ش»", "کاش<wbr>مریم", "م|ی|ر|م|ش|ا|ک"},
    {"a lam-alef, one glyph for two letters", "کلاس", "س|لا|ک"},
    // The marks come after their letters' origins, with no text of their
    // own: the cluster's goes to its letter.
    {"marks over letters", "مُحَمَّد", "د|مَّ||حَ||مُ|"},
    {"a run from the left inside a line from the right", "کلاس abc ۱۲۳", "a|b|c| |۱|۲|۳| |س|لا|ک"},
};

// The lines above printed in the program's pipeline, in the shipped font,
// and the joined word again on a second page; read back once for all.
class PdfGlyphs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QString body;
        for (const Line& line : lines) body += QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(line.html));
        body +=
            QStringLiteral("<p style=\"break-before: page\">%1</p>").arg(QString::fromUtf8(lines[0].html));
        const QString page = QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") +
                             embedded_font_face() +
                             QStringLiteral(
                                 "body { font-family: 'IRANSans'; font-size: 20px; } p { margin: 4px; }"
                                 "</style></head><body>") +
                             body + QStringLiteral("</body></html>");
        dir_ = std::make_unique<QTemporaryDir>();
        path_ = dir_->filePath(QStringLiteral("glyphs.pdf"));
        ASSERT_TRUE(testing::print_html(page, path_));
        testing::keep_pdf(path_, QStringLiteral("glyphs"));
        pages_ = testing::pdf_glyph_lines(path_);
    }
    static void TearDownTestSuite() { dir_.reset(); }

    static std::string texts(const std::vector<testing::PdfGlyph>& line) {
        QStringList texts;
        for (const auto& g : line) texts << g.text;
        return texts.join(QLatin1Char('|')).toStdString();
    }
    static std::vector<int> ids(const std::vector<testing::PdfGlyph>& line) {
        std::vector<int> ids;
        for (const auto& g : line) ids.push_back(g.glyph);
        return ids;
    }

    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline QString path_;
    static inline std::vector<std::vector<std::vector<testing::PdfGlyph>>> pages_;
};

TEST_F(PdfGlyphs, EachLineGivesItsLettersFromTheLeft) {
    ASSERT_EQ(pages_.size(), 2u);
    ASSERT_EQ(pages_[0].size(), std::size(lines));
    for (std::size_t i = 0; i < std::size(lines); ++i)
        EXPECT_EQ(texts(pages_[0][i]), lines[i].from_left) << lines[i].what;
    // Lines from the top.
    for (std::size_t i = 1; i < pages_[0].size(); ++i)
        EXPECT_GT(pages_[0][i].front().y, pages_[0][i - 1].front().y + 10) << lines[i].what;
}

// The parted word draws its «ش» alone and its «م» beginning a word: only
// those two glyphs are others than the joined word's.
TEST_F(PdfGlyphs, APartedWordDiffersOnlyInTheFormsWhereItParts) {
    ASSERT_GE(pages_.size(), 1u);
    ASSERT_GE(pages_[0].size(), 2u);
    const auto &joined = pages_[0][0], &parted = pages_[0][1];
    ASSERT_EQ(joined.size(), parted.size());
    QStringList differing;
    for (std::size_t i = 0; i < joined.size(); ++i)
        if (joined[i].glyph != parted[i].glyph) differing << joined[i].text;
    EXPECT_EQ(differing, QStringList({QStringLiteral("م"), QStringLiteral("ش")}));
}

// Where a glyph stands is where poppler finds its word, in points from the
// page's top left corner: the line's first at the word's left end, each
// letter at least a point past the one before (a glyph moves the next on
// by its width), the last within a letter of the word's right end (a glyph
// moved from where its block began, not from the glyph before, goes past
// it), the baselines inside the word's box.
TEST_F(PdfGlyphs, GlyphsStandWhereTheirWordIs) {
    ASSERT_GE(pages_.size(), 1u);
    ASSERT_GE(pages_[0].size(), 2u);
    const auto words = testing::pdf_words(path_);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& line = pages_[0][i];
        const auto word = std::find_if(words.begin(), words.end(), [&](const testing::PdfWord& w) {
            return w.page == 1 && std::abs(w.box.left() - line.front().x) < 0.1;
        });
        ASSERT_NE(word, words.end()) << lines[i].what;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const auto& g = line[k];
            EXPECT_NEAR(g.size, 15, 0.05) << lines[i].what;  // 20 pixels
            if (k > 0) {
                EXPECT_GT(g.x, line[k - 1].x + 1) << lines[i].what << ", glyph " << k;
            }
            EXPECT_GT(g.y, word->box.top()) << lines[i].what;
            EXPECT_LT(g.y, word->box.bottom()) << lines[i].what;
        }
        EXPECT_LT(line.back().x, word->box.right()) << lines[i].what;
        EXPECT_GT(line.back().x, word->box.right() - 0.6 * line.back().size) << lines[i].what;
    }
}

TEST_F(PdfGlyphs, EachPageHasItsOwnLines) {
    ASSERT_EQ(pages_.size(), 2u);
    ASSERT_EQ(pages_[1].size(), 1u);
    ASSERT_FALSE(pages_[0].empty());
    EXPECT_EQ(ids(pages_[1][0]), ids(pages_[0][0]));
    EXPECT_EQ(texts(pages_[1][0]), lines[0].from_left);
}

}  // namespace
}  // namespace tavirel
