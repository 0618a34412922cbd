/*
 * Checks that the PDF progress dialog is one shared, parentless object and that two toasts raised
 * from it are separate windows, both visible at once.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "di/helper_providers.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/toast.h"

namespace tavirel {
namespace {

TEST(HelperProvidersGui, OneParentlessPdfDialogWhoseToastsAreNewWindows) {
    DIContainer::clear();
    PDFProgressDialog* d = get_pdf_progress_dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d, get_pdf_progress_dialog());
    EXPECT_EQ(d->parentWidget(), nullptr);
    d->_show_toast("پیام آزمایشی", "success", 4000);
    d->_show_toast("دومی", "error", 6000);
    std::vector<Toast*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<Toast*>(w); t && t->isVisible()) shown.push_back(t);
    ASSERT_EQ(shown.size(), 2u);
    // topLevelWidgets() promises no order, so the texts are looked up by content.
    QStringList texts{shown[0]->label->text(), shown[1]->label->text()};
    EXPECT_TRUE(texts.contains("پیام آزمایشی"));
    EXPECT_TRUE(texts.contains("دومی"));
    // Closed here so that a later case does not count them.
    for (Toast* t : shown) t->close();
    DIContainer::clear();
}

}  // namespace
}  // namespace tavirel
