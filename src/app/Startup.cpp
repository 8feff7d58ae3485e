#include "app/Startup.h"

#include "app/App.h"
#include "base/Platform.h"
#include "widgets/Display.h"

#include <QApplication>
#include <QByteArrayView>
#include <QLoggingCategory>

namespace zelvaro {

namespace {

QtMessageHandler gestionnaireSysteme = nullptr;

// The libraries say nothing; our own categories ("zelvaro.link") speak, through
// the system's handler, only where the user's logging rules turned them on.
void filtrerMessages(QtMsgType type, const QMessageLogContext &contexte, const QString &message)
{
    if (gestionnaireSysteme && contexte.category && QByteArrayView(contexte.category).startsWith("zelvaro."))
        gestionnaireSysteme(type, contexte, message);
}

} // namespace

void prepareApplication()
{
    applyLook();
    installFrenchToolkitTexts();
    initScaleFactor();
    // Every category is off unless the user's rules (QT_LOGGING_RULES, which
    // take precedence over these) turn one on.
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    const QtMessageHandler avant = qInstallMessageHandler(filtrerMessages);
    if (avant != filtrerMessages)
        gestionnaireSysteme = avant;
}

int runApplication(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    prepareApplication();
    App app;
    return qapp.exec();
}

} // namespace zelvaro
