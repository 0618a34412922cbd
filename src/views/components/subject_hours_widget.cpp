/*
 * Builds a small box with a subject's name and a spin box for hours, and recolours it as the value
 * leaves or returns to zero. The constructor makes the child widgets, then each value change runs
 * update_style, which picks a mode, has style_for write the sheet and sets it on the outer widget,
 * from where it reaches the container by object name.
 */
#include "views/components/subject_hours_widget.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "views/components/input/no_wheel_spin_box.h"

namespace tavirel {

namespace {

struct Colours {
    const char* border;
    const char* background;
    const char* hover;
    const char* focus;
};

constexpr Colours normal_colours{"#ccc", "#fafafa", "#f0f0f0", "#007bff"};
constexpr Colours active_colours{"#28a745", "#e6f9e6", "#d6f3d6", "#218838"};

}  // namespace

SubjectHoursWidget::SubjectHoursWidget(const QString& subject_name, const QString& subject_ids_text,
                                       const QFont& /*input_font*/, QWidget* parent)
    : QWidget(parent), subject_ids(subject_ids_text) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    container = new QWidget(this);
    // The selectors in style_for find the box by this name; under another it would lose its border
    // and ground.
    container->setObjectName(QStringLiteral("container"));
    container->setFixedHeight(50);
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without this a plain QWidget paints no style-sheet background.
    container->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(2);

    name_label = new QLabel(subject_name, container);
    name_label->setStyleSheet(QStringLiteral("border:None;background-color:transparent;"));
    name_label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    hours_input = new NoWheelSpinBox(container);
    hours_input->setRange(0, 40);
    hours_input->setValue(0);
    hours_input->setFixedWidth(60);
    // Code that holds only the spin box can read from it which subjects its hours belong to.
    hours_input->setProperty("subject_ids", subject_ids);
    connect(hours_input, &QSpinBox::valueChanged, this, [this] { update_style(); });

    row->addWidget(name_label);
    row->addStretch();
    row->addWidget(hours_input);
    outer->addWidget(container);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(Qt::gray);
    container->setGraphicsEffect(shadow);

    // A change signal comes only when the value moves, so the starting zero needs this call to get
    // its colours.
    update_style();
    setFocusPolicy(Qt::StrongFocus);
}

// Any mode but "active" gives the normal colours.
QString SubjectHoursWidget::style_for(const QString& mode) {
    const Colours& c = mode == QLatin1String("active") ? active_colours : normal_colours;
    return QStringLiteral(
               "#container {border: 1px solid %1;border-radius: 8px;background-color: %2;padding: 2px 6px;}"
               "#container:hover {background-color: %3;}"
               "#container:focus {border: 2px solid %4;}")
        .arg(QLatin1String(c.border), QLatin1String(c.background), QLatin1String(c.hover),
             QLatin1String(c.focus));
}

void SubjectHoursWidget::update_style() {
    const QString sheet =
        style_for(hours_input->value() > 0 ? QStringLiteral("active") : QStringLiteral("normal"));
    // Setting a sheet makes Qt style the widget and its children again; going from 3 to 4 hours
    // yields the same text and skips that, while 0 to 1 does not.
    if (styleSheet() != sheet) setStyleSheet(sheet);
}

}  // namespace tavirel
