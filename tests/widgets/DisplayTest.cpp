/*
 * Checks that a missing picture gives a placeholder of the size asked for, and that the toolkit's
 * own button texts read in French when its translation can be installed.
 */
#include "widgets/Display.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace zelvaro;

TEST(Display, MissingPictureGivesAPlaceholderOfTheRequestedSize)
{
    const QPixmap pm = loadPicture("images/does_not_exist.png", QSize(40, 30));
    EXPECT_FALSE(pm.isNull());
    EXPECT_EQ(pm.size(), QSize(40, 30));
}

// The colour picker's and the file dialog's own buttons speak French too.
TEST(Display, TheToolkitsOwnTextsAreFrenchWhenItsTranslationsAreThere)
{
    // installFrenchToolkitTexts() gives false when the translation is missing, and the test is
    // then skipped rather than failed.
    if (!installFrenchToolkitTexts())
        GTEST_SKIP() << "no French translation of the toolkit on this machine";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}
