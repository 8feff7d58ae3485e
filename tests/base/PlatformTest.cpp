/*
 * Checks that picture paths resolve under the executable's folder whatever separator they are
 * given with, and that endProcess calls whatever action was installed in its place.
 */
#include "base/Platform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace zelvaro;

TEST(Platform, PicturePathsResolveFromTheExecutableFolderWithEitherSeparator)
{
    const QString base = QCoreApplication::applicationDirPath();
    EXPECT_EQ(picturePath("images\\logo.png"), base + "/images/logo.png");
    EXPECT_EQ(picturePath("images/deco.png"), base + "/images/deco.png");
}

TEST(Platform, EndProcessRunsTheReplacedAction)
{
    int seen = -1;
    setEndProcessAction([&](int status) { seen = status; });
    endProcess(0);
    // The default end action comes back before the assertion, so later tests never call a lambda
    // that holds a reference to the dead local seen.
    resetEndProcessAction();
    EXPECT_EQ(seen, 0);
}
