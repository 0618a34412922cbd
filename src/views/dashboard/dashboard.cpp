#include "views/dashboard/dashboard.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "viewmodels/school_view_model.h"
#include "views/components/clear_layout.h"
#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/components/navigation_manager.h"
#include "views/components/style/button_style.h"

namespace tavirel {

Dashboard::Dashboard(QWidget* parent) : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setObjectName(QStringLiteral("dashboard"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#dashboard { background-color: #f5f7fa; }"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(24, 24, 24, 24);
}

void Dashboard::go_page(const QString& page_id, const QVariant& extra_data) {
    QTimer::singleShot(100, [page_id, extra_data] { NavigationManager::go_to(page_id, extra_data); });
}

void Dashboard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    school = get_school_viewmodel()->get_single_school();
    setup_ui();
    set_header();
}

void Dashboard::set_header() {
    HeaderBar* header = HeaderBarManager::get_header();
    if (!header) return;
    header->set_title(QStringLiteral("🌞 تاویرل "));
    header->show_current_school();
    header->hide_wallet_view();
}

void Dashboard::setup_ui() {
    clear_layout(layout_);

    auto* card = new QFrame();
    card->setObjectName(QStringLiteral("welcome_card"));
    card->setStyleSheet(QStringLiteral(
        "QFrame#welcome_card { background-color: white; border: 1px solid #dfe6e9; border-radius: 16px; }"
        "QLabel { background: transparent; border: none; }"));
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(32, 24, 32, 24);
    card_layout->setSpacing(8);
    auto* greeting = new QLabel(QStringLiteral("🌞 خوش آمدید"));
    greeting->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold; color: #2c3e50;"));
    card_layout->addWidget(greeting);
    if (school) {
        auto* name = new QLabel(QString::fromStdString(school->type.value_or("")) + QLatin1Char(' ') +
                                QString::fromStdString(school->name.value_or("")));
        name->setStyleSheet(QStringLiteral("font-size: 16px; color: #34495e;"));
        card_layout->addWidget(name);
        if (school->academic_year) {
            auto* year =
                new QLabel(QStringLiteral("سال تحصیلی ") + QString::fromStdString(*school->academic_year));
            year->setStyleSheet(QStringLiteral("font-size: 13px; color: #7f8c8d;"));
            card_layout->addWidget(year);
        }
    }
    layout_->addWidget(card);

    auto* grid = new QGridLayout();
    grid->setSpacing(12);
    const std::pair<const char*, const char*> shortcuts[] = {
        {"org", "🏠 سازمان مدرسه"},
        {"schedule", "📅 برنامه هفتگی"},
        {"students", "👨\u200d🎓 دانش\u200cآموزان"},
        {"exams", "📚 امتحانات"},
    };
    int i = 0;
    for (const auto& [page_id, text] : shortcuts) {
        auto* button = new QPushButton(QString::fromUtf8(text));
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(56);
        button->setStyleSheet(button_style(ButtonStyleOptions{.background_color = QStringLiteral("#17a2b8"),
                                                              .padding = QStringLiteral("12px 16px")}));
        const QString id = QString::fromLatin1(page_id);
        connect(button, &QPushButton::clicked, this, [id] { go_page(id); });
        grid->addWidget(button, i / 2, i % 2);
        ++i;
    }
    layout_->addLayout(grid);
    layout_->addStretch();
}

}  // namespace tavirel
