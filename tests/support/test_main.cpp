// Test programs run headless: one QApplication for the whole program, then GoogleTest.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/Platform.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    zelvaro::setScaleFactor(1.0);
    // A lost link writes the measurements to the documents folder: never the
    // user's own from a test.
    QTemporaryDir documents;
    zelvaro::setDocumentsFolder(documents.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
