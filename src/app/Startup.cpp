#include "app/Startup.h"

#include "app/App.h"
#include "app/EchelleEcran.h"
#include "base/Platform.h"
#include "widgets/Display.h"

#include <QApplication>
#include <QByteArrayView>
#include <QLoggingCategory>
#include <QScreen>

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

std::unique_ptr<QApplication> creerApplication(int &argc, char **argv)
{
    auto application = std::make_unique<QApplication>(argc, argv);
    const QScreen *ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return application;
    const double ratio = ecran->devicePixelRatio();
    const QSize disponible = (QSizeF(ecran->availableGeometry().size()) * ratio).toSize();
    const double echelle = echelleQuiTient(disponible, ratio);
    if (echelle == ratio)
        return application;
    // The toolkit takes its scale when it starts: it starts again, before any
    // window exists, with its own factor brought down to the scale that fits.
    application.reset();
    bool lu = false;
    double facteur = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&lu);
    if (!lu || !(facteur > 0))
        facteur = 1.0;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(facteur * echelle / ratio, 'g', 17));
    application = std::make_unique<QApplication>(argc, argv);
    setScaleFactor(echelle);
    return application;
}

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
    const std::unique_ptr<QApplication> qapp = creerApplication(argc, argv);
    prepareApplication();
    App app;
    return qapp->exec();
}

} // namespace zelvaro
