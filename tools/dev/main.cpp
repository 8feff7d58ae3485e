// Runs the full application against the simulated instrument on a pseudo-terminal.
//   zelvaro_dev [--sensor A|B] [--absorbance N] [--readings "N N ..."] [--rising SECONDS]
//               [--unplug-after SECONDS]
// --readings gives the first single readings in turn (a calibration's standards,
// say), then every later one is --absorbance. Values are thousandths.
// --rising makes the reading rise as N(1 - e^(-t/SECONDS)), with a little noise,
// t counted from the first reading asked for, to watch a kinetics run.
// --unplug-after pulls the simulated cable that long after the start.
// The shipped application finds its port by itself; this tool only hands it the
// simulator's port as if it were a USB serial port.
#include "SimulatedInstrument.h"
#include "app/App.h"
#include "app/Startup.h"
#include "base/Platform.h"
#include "widgets/Display.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

int main(int argc, char **argv)
{
    char capteur = 'A';
    std::string absorbance = "523";
    std::string lectures;
    double montee = 0; // seconds; 0: a constant reading
    double debranchement = 0; // seconds; 0: never
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--sensor")
            capteur = argv[++i][0];
        else if (a == "--absorbance")
            absorbance = argv[++i];
        else if (a == "--readings")
            lectures = argv[++i];
        else if (a == "--rising")
            montee = std::stod(argv[++i]);
        else if (a == "--unplug-after")
            debranchement = std::stod(argv[++i]);
    }
    // At the scale the shipped application takes on this screen.
    const auto qapp = zelvaro::creerApplication(argc, argv);
    zelvaro::applyLook();
    zelvaro::installFrenchToolkitTexts();
    zelvaro::initScaleFactor();
    zelvaro::sim::SimulatedInstrument instrument(capteur);
    instrument.setAbsorbance(absorbance);
    std::istringstream suite(lectures);
    for (std::string v; suite >> v;)
        instrument.queueReply(zelvaro::sim::Command::Absorbance, zelvaro::sim::reply(v + "\r\n"));
    const QString chemin = QString::fromStdString(instrument.devicePath());
    zelvaro::AppOptions options;
    options.ports = [chemin] {
        return std::vector<zelvaro::PortDescription>{
            {chemin, QStringLiteral("Simulated instrument"), QStringLiteral("USB VID:PID=2341:0043 SER=SIM")}};
    };
    options.avisPorts = [](QObject *parent) {
        return new zelvaro::PortWatch(zelvaro::PortNotices::None, parent);
    };
    zelvaro::App app(options);
    QElapsedTimer depuis;
    QTimer montant;
    if (montee > 0) {
        const double fin = std::stod(absorbance);
        instrument.setAbsorbance("0");
        QObject::connect(&montant, &QTimer::timeout, [&, fin] {
            if (!depuis.isValid()) {
                const auto c = instrument.commands();
                if (std::find(c.begin(), c.end(), "absorbance") == c.end())
                    return;
                depuis.start();
            }
            const double t = depuis.elapsed() / 1000.0;
            const double v = fin * (1 - std::exp(-t / montee)) + 8 * std::sin(3.1 * t);
            instrument.setAbsorbance(std::to_string(std::lround(std::max(0.0, v))));
        });
        montant.start(100);
    }
    if (debranchement > 0)
        QTimer::singleShot(int(debranchement * 1000), &app, [&instrument] { instrument.unplug(); });
    return qapp->exec();
}
