#include "widgets/Display.h"

#include <gtest/gtest.h>

using namespace zelvaro;

TEST(Display, MissingPictureGivesAPlaceholderOfTheRequestedSize)
{
    const QPixmap pm = loadPicture("images/does_not_exist.png", QSize(40, 30));
    EXPECT_FALSE(pm.isNull());
    EXPECT_EQ(pm.size(), QSize(40, 30));
}
