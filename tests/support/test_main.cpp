// Test programs run headless: one QApplication for the whole program, then GoogleTest.
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include "base/Platform.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    zelvaro::setScaleFactor(1.0);
    // A lost link writes the measurements to the documents folder: never the
    // user's own from a test. Made only when something is written there (a death
    // test's child ends without clean-up), and removed at the end.
    QDir documents(QDir::temp().filePath(QStringLiteral("zelvaro-test-documents-%1")
                                             .arg(QCoreApplication::applicationPid())));
    zelvaro::setDocumentsFolder(documents.path());
    ::testing::InitGoogleTest(&argc, argv);
    const int resultat = RUN_ALL_TESTS();
    documents.removeRecursively();
    return resultat;
}
