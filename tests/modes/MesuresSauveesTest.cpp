// A pulled cable costs no measurement: before the connection-lost box shows,
// what was measured is in CSV files in the documents folder, which the box
// names. On the simulated instrument; kinetics runs in virtual time.
#include "SimulatedInstrument.h"
#include "app/App.h"
#include "base/Platform.h"
#include "calibration/LoiBeerLambert.h"
#include "kinetics/ChampReglage.h"
#include "kinetics/Cinetique.h"
#include "kinetics/HorlogeVirtuelle.h"
#include "widgets/IconButtons.h"
#include "widgets/ToplevelMessage.h"

#include "support/AppSurInstrument.h"
#include "support/Boites.h"
#include "support/FinsDeProcessus.h"
#include "support/QtPrint.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace zelvaro {
namespace {

using sim::SimulatedInstrument;
using test::FinsDeProcessus;

const QString kPerte = QString::fromUtf8(
    "La connexion avec le Zelvaro a été interrompue.\n\nL’application va maintenant se fermer.");

QString ligneDossier(const QString &dossier)
{
    return QString::fromUtf8("\nVos mesures sont enregistrées dans ") + QDir::toNativeSeparators(dossier);
}

// What the connection-lost box showed, and the documents folder's files while it did.
struct VuPendantLaBoite
{
    bool vue = false;
    QString message;
    QStringList fichiers;
};

// Answers the connection-lost box with "Ok" from within its own loop.
std::shared_ptr<VuPendantLaBoite> repondrePerte(const QString &dossier)
{
    auto vu = std::make_shared<VuPendantLaBoite>();
    test::quandOuverte<ToplevelMessage>(
        [vu, dossier](ToplevelMessage *b) {
            *vu = {true, b->message, QDir(dossier).entryList(QDir::Files | QDir::Hidden, QDir::Name)};
            b->clic_bouton1();
        },
        [](ToplevelMessage *b) { return b->message.startsWith(kPerte); });
    return vu;
}

// The file of that data set in the list: "Zelvaro <date> <time> <sujet>.csv".
QString fichier(const QStringList &fichiers, const QString &sujet)
{
    const QRegularExpression nom(QStringLiteral("^Zelvaro \\d{4}-\\d\\d-\\d\\d \\d\\dh\\d\\dm\\d\\d ")
                                 + QRegularExpression::escape(sujet) + QStringLiteral("\\.csv$"));
    for (const QString &f : fichiers)
        if (nom.match(f).hasMatch())
            return f;
    return {};
}

QByteArray lire(const QString &dossier, const QString &nom)
{
    QFile f(QDir(dossier).filePath(nom));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

// The application on the simulated instrument, its home step closed, a
// wavelength chosen, with its documents folder in a temporary folder.
struct Session
{
    FinsDeProcessus fins;
    SimulatedInstrument instrument{'A'};
    test::HorlogeVirtuelle horloge;
    QTemporaryDir documents;
    QString documentsAvant = documentsFolder();
    std::unique_ptr<App> app;

    Session()
    {
        setDocumentsFolder(documents.path());
        AppOptions o;
        const QString chemin = QString::fromStdString(instrument.devicePath());
        o.ports = [chemin] {
            return std::vector<PortDescription>{{chemin, "Simulated", "USB VID:PID=2341:0043 SER=SIM"}};
        };
        o.horloge = &horloge;
        app = std::make_unique<App>(o);
    }
    ~Session() { setDocumentsFolder(documentsAvant); }

    bool prete()
    {
        const auto accueil = [&] { return app->etape().etape_ouverte() && app->etape().button1_toplevel(); };
        if (!documents.isValid() || !test::waitUntil(accueil))
            return false;
        app->etape().fermer_customTopLevel();
        return test::choisirLongueurOnde(*app->modes, instrument);
    }
};

TEST(MesuresSauvees, APulledCableAtReadingKKeepsTheKMinusOneReadingsOfTheRun)
{
    const struct
    {
        const char *nom;
        std::vector<const char *> lectures; // the readings before the cable goes
        bool dossierUtilisable;
        QByteArray fichier; // the kinetics file, or none
    } cas[] = {
        {"at reading 4", {"100", "0", "-4"}, true, "t;A\r\ns;\r\n30;0,1\r\n60;0,0\r\n90;0\r\n"},
        {"at reading 1: nothing measured", {}, true, {}},
        {"a documents folder that cannot be written", {"100", "0", "-4"}, false, {}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        Session s;
        ASSERT_TRUE(s.prete());
        QString dossier = s.documents.path();
        if (!c.dossierUtilisable) {
            QFile f(s.documents.filePath("Documents"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            dossier = f.fileName() + "/Mesures"; // a folder inside a file
            setDocumentsFolder(dossier);
        }
        for (const char *l : c.lectures)
            s.instrument.queueReply(sim::Command::Absorbance, sim::reply(std::string(l) + "\r\n"));
        s.instrument.queueReply(sim::Command::Absorbance, sim::unplugAfter(0));
        const auto vu = repondrePerte(dossier);

        s.app->btn_cinetique->click();
        ASSERT_TRUE(s.app->etape().etape_ouverte());
        s.app->etape().button1_toplevel()->click(); // "Démarrer": 30 s delay, every 30 s, 20 min
        ASSERT_TRUE(test::waitUntil([&] { return !s.fins.lire().empty(); }, 10000));
        ASSERT_TRUE(vu->vue);
        EXPECT_EQ(s.app->cinetique->liste_absorbance_cinetique.size(), c.lectures.size());
        if (c.fichier.isEmpty()) {
            EXPECT_EQ(vu->message, kPerte) << "the box names no folder";
            EXPECT_TRUE(vu->fichiers.isEmpty());
        } else {
            EXPECT_EQ(vu->message, kPerte + ligneDossier(dossier));
            // Written before the box showed, the run's file alone.
            ASSERT_EQ(vu->fichiers.size(), 1);
            ASSERT_FALSE(fichier(vu->fichiers, QString::fromUtf8("cinétique")).isEmpty()) << vu->fichiers.front().toStdString();
            EXPECT_EQ(lire(dossier, vu->fichiers.front()), c.fichier);
        }
        EXPECT_EQ(s.fins.lire(), std::vector<int>({0}));
    }
}

TEST(MesuresSauvees, TheSpectrumStandardsAndUnknownCuvettesEachKeepTheirFile)
{
    Session s;
    ASSERT_TRUE(s.prete());
    App &app = *s.app;
    LoiBeerLambert &loi = *app.loi;

    s.instrument.setSpectrum({"120", "50", "300", "450", "600", "700", "800", "1000"});
    ASSERT_TRUE(app.modes->mesure_spectre_abs_arduino());

    // Two standards typed and measured, a third measured with no concentration yet.
    const auto etalon = [&](int n, const QString &concentration, const char *milliemes) {
        app.loi->tableau().saisie_tableau()[std::size_t(n - 1)]->setText(concentration);
        loi.lecture_saisie_concentration_loi(n - 1, false);
        s.instrument.setAbsorbance(milliemes);
        loi.clique_bouton_tab_loi(n);
    };
    etalon(1, "1", "500");
    etalon(2, "2", "1000");
    etalon(4, "", "450");
    loi.modelisation_loi(Modele::Lineaire, {1, 2}, {0.5, 1.0}); // A = 0.5 C
    // X1 at 0.25 and X2 clamped to 0.
    s.instrument.setAbsorbance("250");
    loi.clique_btn_x();
    loi.cuve_x_suivante();
    s.instrument.setAbsorbance("-4");
    loi.clique_btn_x();

    s.instrument.setReply(sim::Command::Absorbance, sim::unplugAfter(0));
    const auto vu = repondrePerte(s.documents.path());
    loi.clique_bouton_tab_loi(5);
    ASSERT_TRUE(test::waitUntil([&] { return !s.fins.lire().empty(); }));
    ASSERT_TRUE(vu->vue);
    EXPECT_EQ(vu->message, kPerte + ligneDossier(s.documents.path()));
    ASSERT_EQ(vu->fichiers.size(), 3) << vu->fichiers.join(" | ").toStdString();
    const QString dossier = s.documents.path();
    EXPECT_EQ(lire(dossier, fichier(vu->fichiers, "spectre")),
              "Lambda;A\r\nnm;\r\n415;0,12\r\n445;0\r\n480;0,3\r\n515;0,45\r\n555;0,6\r\n590;0,7\r\n630;0,8\r\n"
              "680;1,0\r\n");
    EXPECT_EQ(lire(dossier, fichier(vu->fichiers, QString::fromUtf8("étalons"))),
              "C;A\r\nmol/L;\r\n1,0;0,5\r\n2,0;1,0\r\n;0,45\r\n");
    EXPECT_EQ(lire(dossier, fichier(vu->fichiers, "cuves inconnues")), "C;A\r\nmol/L;\r\n0,5;0,25\r\n0,0;0\r\n");
}

} // namespace
} // namespace zelvaro
