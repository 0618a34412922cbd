#include "views/application_look.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTranslator>

#include "views/program_look.h"

namespace tavirel {
namespace {

TEST(PersianQtTexts, StandardButtonsSpeakPersian) {
    ASSERT_TRUE(install_persian_qt_texts(*qApp)) << "Qt's Persian translations are not installed";
    EXPECT_TRUE(install_persian_qt_texts(*qApp));  // once is enough
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        const QString text = box.button(which)->text();
        EXPECT_FALSE(text.contains(QStringLiteral("OK")) || text.contains(QStringLiteral("Cancel")))
            << text.toStdString();
    }
    EXPECT_NE(QApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    // The translation also turns the application right to left, as the
    // program is anyway; later tests in this process expect neither.
    if (auto* t = qApp->findChild<QTranslator*>(QStringLiteral("qtbase_fa"))) {
        QApplication::removeTranslator(t);
        delete t;
    }
    qApp->setLayoutDirection(Qt::LeftToRight);
}

// Each case puts the application's font, direction, style sheet and font
// substitutions back as it found them.
class ApplicationLook : public ::testing::Test {
    testing::ProgramLook look_;
};

TEST_F(ApplicationLook, EveryFamilyTheWindowsAskForIsTheShippedFont) {
    ASSERT_TRUE(apply_application_look(*qApp));
    const QString shipped = QApplication::font().family();
    for (const char* asked : {"Vazir", "Tahoma", "IRANSans", "Segoe UI", "Vazirmatn"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(asked))) continue;  // installed: it is used
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(asked))).family(), shipped) << asked;
    }
}

// The box of a start that failed is made before anything else of the
// program's look: it puts in the Persian texts itself.
TEST_F(ApplicationLook, TheBoxOfAFailedStartSpeaksPersian) {
    const auto box = start_failure_box(*qApp, QStringLiteral("برنامه در این رایانه باز است."));
    const QString ok = box->button(QMessageBox::Ok)->text();
    EXPECT_FALSE(ok.isEmpty());
    EXPECT_FALSE(ok.contains(QStringLiteral("OK"), Qt::CaseInsensitive)) << ok.toStdString();
    EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(box->text(), QStringLiteral("برنامه در این رایانه باز است."));
    if (auto* t = qApp->findChild<QTranslator*>(QStringLiteral("qtbase_fa"))) {
        QApplication::removeTranslator(t);
        delete t;
    }
}

TEST_F(ApplicationLook, AListsArrowStaysInsideItsRoundedBorder) {
    ASSERT_TRUE(apply_application_look(*qApp));
    // The forms' own rule for their lists.
    QComboBox list;
    list.setStyleSheet(
        QStringLiteral("QComboBox { border: 1px solid #bdc3c7; border-radius: 8px; padding: 8px 12px; }"));
    list.addItem(QStringLiteral("-- انتخاب کنید --"));
    list.resize(200, 42);
    list.show();
    QApplication::processEvents();
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = false;
    const QRect arrow =
        list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &list);
    const QRect inside = list.rect().adjusted(8, 1, -8, -1);  // clear of the corners' radius
    EXPECT_TRUE(inside.contains(arrow))
        << arrow.x() << "," << arrow.y() << " " << arrow.width() << "x" << arrow.height();
    EXPECT_LT(arrow.center().x(), list.width() / 2);  // a right-to-left list opens from the left
}

TEST_F(ApplicationLook, AFormBuiltWithoutAParentOpensCentredOnTheActiveWindow) {
    centre_new_windows_on_the_active_one(*qApp);
    QWidget main;
    main.setGeometry(50, 50, 400, 300);
    main.show();
    QApplication::setActiveWindow(&main);
    QWidget form;
    form.resize(200, 100);
    form.show();
    EXPECT_LE((form.frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 2)
        << form.frameGeometry().x() << "," << form.frameGeometry().y();
    // A window the code placed itself stays where it was put.
    QWidget placed;
    placed.setGeometry(5, 5, 100, 50);
    placed.show();
    EXPECT_EQ(placed.geometry().topLeft(), QPoint(5, 5));
}

}  // namespace
}  // namespace tavirel
