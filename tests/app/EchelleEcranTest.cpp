#include "app/App.h"
#include "app/EchelleEcran.h"
#include "base/Platform.h"

#include <gtest/gtest.h>

#include <QLayout>

#include <string>

using namespace zelvaro;

// The scale the interface is laid out at: the system's wherever the main window
// (with its title bar) and the step window fit, else the largest one that fits.
TEST(EchelleEcran, TheSystemsScaleWhereItFitsElseTheLargestThatDoes)
{
    struct Cas
    {
        const char *nom;
        QSize disponible; // real pixels, task bar left out
        double systeme, attendue;
    } cas[] = {
        {"1920x1080 at 100 %", {1920, 1080}, 1.0, 1.0},
        {"1920x1080 at 125 %", {1920, 1080}, 1.25, 1.25},
        {"1920x1080 at 150 %", {1920, 1080}, 1.5, 1.5},
        {"1920x1080 at 150 %, task bar", {1920, 1032}, 1.5, 1.5},
        {"1366x768 at 100 %", {1366, 768}, 1.0, 1.0},
        {"1366x768 at 100 %, task bar", {1366, 728}, 1.0, 1.0},
        {"1024x768 at 100 %", {1024, 768}, 1.0, 1.0},
        {"2560x1440 at 200 %", {2560, 1440}, 2.0, 2.0},
        {"1366x768 at 125 %", {1366, 768}, 1.25, 1.1},
        {"1366x768 at 150 %", {1366, 768}, 1.5, 1.1},
        {"1366x768 at 150 %, task bar", {1366, 708}, 1.5, 1.0},
        {"1024x768 at 125 %", {1024, 768}, 1.25, 1.1},
        // The step window is wider than the screen at 150 %.
        {"1280x1024 at 150 %", {1280, 1024}, 1.5, 1.35},
        // Too small even at 100 %: never smaller than that.
        {"1024x600 at 100 %", {1024, 600}, 1.0, 1.0},
        {"1024x600 at 150 %", {1024, 600}, 1.5, 1.0},
    };
    for (const Cas &c : cas)
        EXPECT_DOUBLE_EQ(echelleQuiTient(c.disponible, c.systeme), c.attendue) << c.nom;
}

// The main window's least size that the choice counts on is the layout's own:
// reached at 100 %, never passed at a larger scale.
TEST(EchelleEcran, TheMainWindowsLeastSizeIsTheOneTheChoiceCountsOn)
{
    const double avant = scaleFactor();
    for (double s : {1.0, 1.1, 1.25, 1.5, 2.0}) {
        setScaleFactor(s);
        App app(AppOptions{false, false});
        const QSize minimale = app.minimumSizeHint();
        SCOPED_TRACE(std::to_string(s));
        EXPECT_LE(minimale.width(), kTailleMinimaleFenetre.width());
        EXPECT_LE(minimale.height(), kTailleMinimaleFenetre.height());
        if (s == 1.0) {
            EXPECT_EQ(minimale, kTailleMinimaleFenetre);
        }
    }
    setScaleFactor(avant);
}
