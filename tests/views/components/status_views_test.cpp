/*
 * Checks two small status widgets through their child labels and buttons. The request view goes
 * through one sequence of calls, each starting from what the last one left, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMovie>
#include <QPushButton>

#include "views/components/empty_state_minimal_view.h"
#include "views/components/net_request_status_view.h"

namespace tavirel {
namespace {

TEST(NetRequestStatusView, OperationsSetTextAndRetryButton) {
    int retries = 0;
    QWidget page;
    auto* view = new NetRequestStatusView([&retries] { ++retries; }, &page);
    // `isVisible` is true only once the ancestors are shown too, while `isHidden` reads the
    // widget's own flag.
    page.show();
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->status_label->text().isEmpty());
    EXPECT_TRUE(view->retry_button->isHidden());

    view->show_loading();
    EXPECT_EQ(view->status_label->text(), "⏳ لطفاً صبر کنید... در حال بارگذاری");

    view->show_error("اتصال برقرار نشد");
    EXPECT_TRUE(view->retry_button->isVisible());
    view->retry_button->click();
    EXPECT_EQ(retries, 1);

    view->hide();  // only the text goes
    EXPECT_TRUE(view->status_label->text().isEmpty());
    EXPECT_TRUE(view->retry_button->isVisible());
    EXPECT_TRUE(view->isVisible());

    view->show_message("۱۲ تراکنش");
    EXPECT_TRUE(view->retry_button->isHidden());
    view->show_error("خطا");
    // Unlike `hide`, which left the button standing above, this takes both the text and the button
    // away.
    view->hide_error();
    EXPECT_TRUE(view->status_label->text().isEmpty());
    EXPECT_TRUE(view->retry_button->isHidden());
    EXPECT_TRUE(view->isVisible());

    NetRequestStatusView without_action;
    without_action.show_error("خطا");
    without_action.retry_button->click();  // does nothing, and does not fail
}

TEST(EmptyStateMinimalView, PictureIsOptional) {
    EmptyStateMinimalView with_picture;
    auto labels = with_picture.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    ASSERT_TRUE(labels[0]->movie());
    // 100 is an upper bound for each side, not the exact size.
    EXPECT_LE(labels[0]->movie()->scaledSize().width(), 100);
    EXPECT_LE(labels[0]->movie()->scaledSize().height(), 100);
    EXPECT_EQ(labels[1]->text(), "هیچ داده\u200cای برای نمایش وجود ندارد");

    // A null path and a path that yields no picture end alike: no picture label is made, and the
    // text is the only label.
    for (const QString& path : {QString(), QStringLiteral("views/assets/images/none.png")}) {
        EmptyStateMinimalView text_only("خالی", path);
        auto only = text_only.findChildren<QLabel*>();
        ASSERT_EQ(only.size(), 1);
        EXPECT_EQ(only[0]->text(), "خالی");
        EXPECT_EQ(only[0]->alignment(), Qt::AlignCenter);
    }
}

}  // namespace
}  // namespace tavirel
