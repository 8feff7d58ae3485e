#include "app/Startup.h"

#include "app/App.h"
#include "base/Platform.h"
#include "widgets/Display.h"

#include <QApplication>
#include <QLoggingCategory>

namespace zelvaro {

void prepareApplication()
{
    applyLook();
    installFrenchToolkitTexts();
    initScaleFactor();
    // Nothing is printed, shown or logged by the libraries.
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

int runApplication(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    prepareApplication();
    App app;
    return qapp.exec();
}

} // namespace zelvaro
