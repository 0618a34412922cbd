/*
 * Checks that a finished PDF is announced by a success toast and handed over for opening as a file
 * URL, and that the footer shows the product address without its scheme or path.
 */
#include "views/components/on_pdf_ready.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "support/scoped_env.h"
#include "utils/platform.h"
#include "views/components/get_footer_branding_html.h"
#include "views/components/toast.h"

namespace tavirel {
namespace {

TEST(OnPdfReady, AnnouncesThenOpensThatVeryFile) {
    platform::UrlOpenRecorder recorder;
    const QString path = "/tmp/گزارش غیبت روزانه 1403.pdf";
    on_pdf_ready(path);
    Toast* toast = get_toast_message_card();
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->label->text(), "فایل با موفقیت در پوشه دانلود\u200cها ذخیره شد.");
    EXPECT_EQ(toast->styleSheet(), Toast::_get_stylesheet("success"));
    ASSERT_EQ(recorder.opened().size(), 1u);
    // Converting the URL back to a path shows that the spaces and Persian letters survived.
    EXPECT_EQ(recorder.opened()[0].toLocalFile(), path);
    toast->close();

    // No program opens it: that is not reported.
    recorder.set_succeed(false);
    // The failed attempt is recorded as well, so the count goes from 1 to 2.
    on_pdf_ready(path);
    EXPECT_EQ(toast->label->text(), "فایل با موفقیت در پوشه دانلود\u200cها ذخیره شد.");
    EXPECT_EQ(recorder.opened().size(), 2u);
    toast->close();
}

TEST(FooterBranding, NamesTheProductHost) {
    testing::ScopedEnv site{"TAVIREL_PRODUCT_URL", "https://school.example/app"};
    EXPECT_EQ(get_footer_branding_html(), "سامانه هوشمند school.example");
}

}  // namespace
}  // namespace tavirel
