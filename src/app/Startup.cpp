#include "app/Startup.h"

#include "app/App.h"
#include "base/Platform.h"
#include "widgets/Display.h"

#include <QApplication>
#include <QLoggingCategory>

namespace zelvaro {

int runApplication(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    applyLook();
    installFrenchToolkitTexts();
    initScaleFactor();
    // Nothing is printed, shown or logged by the libraries.
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    App app;
    return qapp.exec();
}

} // namespace zelvaro
