/*
 * Builds the feature card of the dashboard, in a narrow and a wide form that share one routine.
 * build_feature_card styles the frame, then stacks title, description and an optional button row
 * in a new layout, so it expects a card that has no layout yet. The wide flag switches off the
 * width and height limits and the cutting of texts; ItemCard passes false for it.
 */
#include "views/dashboard/components/box_item_card.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tavirel {

namespace {

// Widths in pixels. The elide widths cut the text itself, while the maximum widths limit the
// widgets, and the narrow form uses them all.
constexpr int kItemMaxWidth = 310;
constexpr int kTitleElide = 280;
constexpr int kValueElide = 380;
constexpr int kValueMaxWidth = 300;

// The button takes the card's own colour until hovered; the wide form gets smaller padding and
// type.
QString button_sheet(const QString& color, bool wide) {
    return QStringLiteral(
               "QPushButton { background-color: %1; border: 1px solid #d3d7da; border-radius: 10px; "
               "padding: %2; font-size: %3; }\n"
               "QPushButton:hover { background-color: #e0e0e0; }")
        .arg(color, wide ? QStringLiteral("4px 8px") : QStringLiteral("6px 10px"),
             wide ? QStringLiteral("11px") : QStringLiteral("12px"));
}

}  // namespace

void build_feature_card(QFrame* card, const CardContent& c, bool wide) {
    // No selector: the labels and the button take the card's background,
    // radius and padding wherever their own sheets are silent.
    card->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 10px; padding: 5px;").arg(c.color));
    if (!wide) {
        card->setMaximumWidth(kItemMaxWidth);
        // A height of 0 means no limit, the same as no value; passed on, it would squeeze the card
        // to nothing.
        if (c.max_height && *c.max_height != 0) card->setMaximumHeight(*c.max_height);
    }
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(2);

    QFont title_font;
    title_font.setPointSize(14);
    title_font.setBold(true);
    // Made from the font the title label gets, so the cut below matches the width the title is
    // drawn with.
    const QFontMetrics metrics(title_font);

    auto* title = new QLabel(card);
    title->setTextFormat(Qt::PlainText);
    title->setFont(title_font);
    // A tool tip that looks like markup would be read as markup.
    title->setToolTip(Qt::mightBeRichText(c.title) ? QStringLiteral("<p>%1</p>").arg(c.title.toHtmlEscaped())
                                                   : c.title);
    // The tool tip keeps the full title, which is where a cut one can still be read.
    title->setText(wide ? c.title : metrics.elidedText(c.title, Qt::ElideRight, kTitleElide));
    if (wide) title->setStyleSheet(QStringLiteral("border:None;"));
    layout->addWidget(title);

    auto* value = new QLabel(card);
    value->setTextFormat(Qt::PlainText);
    value->setWordWrap(c.wrap_text);
    value->setAlignment(Qt::AlignTop);
    value->setStyleSheet(wide ? QStringLiteral("color: #333333; font-size: 14px; border:None;")
                              : QStringLiteral("color: #333333; font-size: 14px;"));
    // Vertically the size hint becomes the lower bound, so the layout may enlarge the description
    // but not squeeze its lines.
    value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Measured in the title's font, as the cards have always been cut.
    value->setText(wide || c.wrap_text ? c.value : metrics.elidedText(c.value, Qt::ElideRight, kValueElide));
    if (!wide) value->setMaximumWidth(kValueMaxWidth);
    layout->addWidget(value);

    // Caption and action are both required: calling an empty std::function would throw from the
    // click.
    if (c.button_text && !c.button_text->isEmpty() && c.button_callback) {
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, 5, 0, 0);
        row->addStretch();
        auto* button = new QPushButton(*c.button_text, card);
        // The callback is copied into the connection because the content may be a temporary, as in
        // ItemCard, gone long before a click.
        QObject::connect(button, &QPushButton::clicked, card, [callback = c.button_callback] { callback(); });
        button->setStyleSheet(button_sheet(c.color, wide));
        row->addWidget(button, 0, Qt::AlignLeft);
        layout->addLayout(row);
    }
}

ItemCard::ItemCard(const QString& title, const QString& value, const QString& color,
                   const std::optional<QString>& button_text, std::function<void()> button_callback,
                   bool wrap_text, std::optional<int> max_height, QWidget* parent)
    : QFrame(parent) {
    // The values fill CardContent by position, so their order must follow its fields.
    build_feature_card(
        this, {title, value, color, button_text, std::move(button_callback), wrap_text, max_height}, false);
}

}  // namespace tavirel
