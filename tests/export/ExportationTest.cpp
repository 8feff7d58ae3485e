// The export flows with the system replaced: what is asked, in which order,
// what is written and what is shown.
#include "export/Exportation.h"

#include "FauxServicesExport.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QWidget>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace zelvaro;
using namespace zelvaro::faux;

namespace {

Nombre r(double v) { return Nombre::reel(v); }
Nombre e(int v) { return Nombre{double(v), true}; }

const std::string kAucuneMesure = "avis Aucune mesure à exporter.";
const std::string kErreurEcriture =
    "avis Enregistrement impossible !\nLe fichier est peut-être déjà ouvert ?\nAvez-vous les droits d'accès ?";
const std::string kQuestionCsv = "question Que souhaitez-vous exporter au format CSV ?";
const std::string kQuestionCopie = "question Que souhaitez-vous copier dans le presse-papiers ?";
const std::string kCsvMesures = "avis Les mesures ont été exportées au format CSV avec succès.";

// Each graph's background, told apart in its picture.
constexpr QRgb kFondSpectre = 0xffffe0e0, kFondLoi = 0xffe0ffe0, kFondCinetique = 0xffe0e0ff;

// The folder every save dialog opens in until a file is chosen; native separators make it compare
// equal to chemin_enregistrer_sous, which the tests read back in that form.
QString documentsUtilisateur()
{
    return QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/Documents"));
}

// Builds one Exportation over fixed spectrum, calibration and kinetics data with faked system
// services. WhatEachExportAsksAndShows calls SetUp again for each case, so SetUp must reset every
// piece of state a case can change.
class Banc : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        // systeme outlives each SetUp call, so its journal is emptied here; otherwise a case would
        // also see the entries of the cases before it.
        systeme.journal.clear();
        // The faked services are taken first; the raw pointers copied next point into systeme and
        // let each case set the answers of the notifier, dialog, clipboard and file opener.
        ServicesExport services = systeme.services();
        notificateur = systeme.notificateur;
        dialogue = systeme.dialogue;
        presse = systeme.presse;
        ouverture = systeme.ouverture;

        // The first spectrum reading is built with e(0) and is expected as a bare 0 in both the
        // CSV and the clipboard text.
        spectre = {colonneEntiers({450, 500, 550, 570, 600, 650}),
                   {e(0), r(0.2), r(0.35), r(0.5), r(0.125), r(0.07)}};
        // Five standards, then a lasso selection of the three middle points (0.002 to 0.004
        // mol/L); answering Selection exports only those three rows.
        loi = {colonneReels({0.001, 0.002, 0.003, 0.004, 0.005}),
               {r(0.1), r(0.2), r(0.3), r(0.4), r(0.5)},
               colonneReels({0.002, 0.003, 0.004}),
               {r(0.2), r(0.3), r(0.4)}};
        // With no step window open, the export menus are allowed to appear;
        // MenusGuardOrderAndEntries sets it to true to check the guard.
        etape = false;
        // Resetting the whole struct first returns the fields not set below (modele_affiche, the
        // lasso lists) to their defaults when SetUp runs again.
        cinetique = {};
        cinetique.temps_seconde = colonneEntiers({30, 60});
        cinetique.absorbances = {r(0.25), r(0.5)};
        // Model times are in minutes: 0.5 and 1.0 min give the "30,0" and "60,0" rows of the model
        // export, and 0.2504 and 0.4996 are written as 0,25 and 0,5.
        cinetique.temps_min_modele = {r(0.5), r(1.0)};
        cinetique.abs_modele = {r(0.2504), r(0.4996)};

        // Each source lambda captures this and reads the fixture member when the export runs, so a
        // case can change the data after SetUp and the export sees the change.
        SourcesExportation sources;
        sources.fenetre = &fenetre;
        sources.etape_ouverte = [this] { return etape; };
        sources.spectre = [this] { return spectre; };
        sources.loi = [this] { return loi; };
        sources.cinetique = [this] { return cinetique; };
        // A different background on each graph lets the picture test tell from one pixel which
        // graph was saved.
        figSpectre.setBackground(QColor(kFondSpectre));
        figLoi.setBackground(QColor(kFondLoi));
        figCinetique.setBackground(QColor(kFondCinetique));
        sources.fig_spectre = &figSpectre;
        sources.fig_loi = &figLoi;
        sources.fig_cinetique = &figCinetique;
        // Built last, once every source and service is ready; the sources and services are moved
        // into it.
        exportation = std::make_unique<Exportation>(std::move(sources), std::move(services));
    }

    QString fichier(const QString &nom) const { return dossier.filePath(nom); }
    // Returns an empty array when the file cannot be opened, so a case that writes nothing matches
    // its empty expected content.
    static QByteArray contenu(const QString &chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The parent of the context menus; MenusGuardOrderAndEntries looks for QMenu children here.
    QWidget fenetre;
    QCustomPlot figSpectre, figLoi, figCinetique;
    // Every written file goes in this temporary folder.
    QTemporaryDir dossier;
    Systeme systeme;
    Journal &journal = systeme.journal;
    FauxNotificateur *notificateur = nullptr;
    FauxDialogue *dialogue = nullptr;
    FauxPressePapiers *presse = nullptr;
    FausseOuverture *ouverture = nullptr;
    bool etape = false;
    DonneesSpectre spectre;
    DonneesLoi loi;
    DonneesCinetique cinetique;
    std::unique_ptr<Exportation> exportation;
};

} // namespace

TEST_F(Banc, WhatEachExportAsksAndShows)
{
    // s turns a QString into the std::string form that journal entries use.
    const std::string documents = s(documentsUtilisateur());
    const QString ecrit = fichier(QStringLiteral("sortie.csv"));
    struct Cas
    {
        const char *nom;
        std::function<void(Banc &)> preparer;
        void (Exportation::*exporter)();
        Journal attendu;
        QByteArray fichier; // empty: no file written
    };
    // Each case gives the journal entries in order, so they also check that a no-data notice comes
    // before any question and that a cancelled step stops everything after it.
    const std::vector<Cas> cas = {
        {"no calibration point: the notice, nothing asked",
         [](Banc &b) { b.loi = {}; b.loi.x_lasso = colonneReels({0.1}); b.loi.y_lasso = {r(0.1)}; },
         &Exportation::exporter_csv_loi, {kAucuneMesure}, {}},
        {"no kinetics reading, model shown: the notice before any question",
         [](Banc &b) { b.cinetique.absorbances.clear(); b.cinetique.modele_affiche = true; },
         &Exportation::exporter_csv_cinetique, {kAucuneMesure}, {}},
        {"no kinetics reading, clipboard",
         [](Banc &b) { b.cinetique.absorbances.clear(); b.cinetique.modele_affiche = true; },
         &Exportation::exporter_presse_papiers_cinetique, {kAucuneMesure}, {}},
        {"calibration question cancelled: no dialog, no file",
         [](Banc &b) { b.notificateur->reponseLoi = std::nullopt; },
         &Exportation::exporter_csv_loi, {kQuestionCsv}, {}},
        {"kinetics question cancelled",
         [](Banc &b) { b.cinetique.modele_affiche = true; b.notificateur->reponseCinetique = std::nullopt; },
         &Exportation::exporter_csv_cinetique, {kQuestionCsv}, {}},
        {"dialog cancelled: nothing written or shown",
         [](Banc &b) { b.dialogue->reponse.clear(); },
         &Exportation::exporter_csv_abs, {"dialogue " + documents}, {}},
        {"folder missing: the write-error notice only",
         [](Banc &b) { b.dialogue->reponse = b.fichier(QStringLiteral("absent/sortie.csv")); },
         &Exportation::exporter_csv_abs, {"dialogue " + documents, kErreurEcriture}, {}},
        {"spectrum written",
         [ecrit](Banc &b) { b.dialogue->reponse = ecrit; },
         &Exportation::exporter_csv_abs, {"dialogue " + documents, kCsvMesures},
         "Lambda;A\r\nnm;\r\n450;0\r\n500;0,2\r\n550;0,35\r\n570;0,5\r\n600;0,125\r\n650;0,07\r\n"},
        {"selected calibration points written",
         [ecrit](Banc &b) { b.dialogue->reponse = ecrit; b.notificateur->reponseLoi = ChoixLoi::Selection; },
         &Exportation::exporter_csv_loi, {kQuestionCsv, "dialogue " + documents, kCsvMesures},
         "C;A\r\nmol/L;\r\n0,002;0,2\r\n0,003;0,3\r\n0,004;0,4\r\n"},
        {"a selection of every point is not offered",
         [ecrit](Banc &b) {
             // A lasso that holds every point is no real selection: no question is asked and all
             // five points are written.
             b.dialogue->reponse = ecrit;
             b.loi.x_lasso = b.loi.concentrations;
             b.loi.y_lasso = b.loi.absorbances;
         },
         &Exportation::exporter_csv_loi, {"dialogue " + documents, kCsvMesures},
         "C;A\r\nmol/L;\r\n0,001;0,1\r\n0,002;0,2\r\n0,003;0,3\r\n0,004;0,4\r\n0,005;0,5\r\n"},
        {"kinetics model points written, rounded",
         [ecrit](Banc &b) {
             b.dialogue->reponse = ecrit;
             b.cinetique.modele_affiche = true;
             b.notificateur->reponseCinetique = ChoixCinetique::Modele;
         },
         &Exportation::exporter_csv_cinetique,
         {kQuestionCsv, "dialogue " + documents,
          "avis Les points issus de la modélisation ont été exportés au format CSV avec succès."},
         "t;A\r\ns;\r\n30,0;0,25\r\n60,0;0,5\r\n"},
        {"kinetics, model hidden: the readings without a question",
         [ecrit](Banc &b) {
             b.dialogue->reponse = ecrit;
             // A selection exists, but with the model hidden the readings are written straight
             // away, without a question, and with whole-second times.
             b.cinetique.x_lasso_min = {r(0.5)};
             b.cinetique.y_lasso = {r(0.25)};
         },
         &Exportation::exporter_csv_cinetique,
         {"dialogue " + documents, "avis Tous les points ont été exportés au format CSV avec succès."},
         "t;A\r\ns;\r\n30;0,25\r\n60;0,5\r\n"},
        {"kinetics with a selection: the question offers it",
         [](Banc &b) {
             // With the model shown and a lasso selection, the question gets the " +selection"
             // mark in the journal, showing that the selection is offered.
             b.cinetique.modele_affiche = true;
             b.cinetique.x_lasso_min = {r(0.5)};
             b.cinetique.y_lasso = {r(0.25)};
             b.notificateur->reponseCinetique = ChoixCinetique::Selection;
         },
         &Exportation::exporter_presse_papiers_cinetique,
         {kQuestionCopie + " +selection", "copie",
          "avis Les points sélectionnés ont été copiés dans le presse-papiers avec succès."},
         {}},
        {"calibration copied",
         [](Banc &) {}, &Exportation::exporter_presse_papiers_loi,
         {kQuestionCopie, "copie", "avis Les mesures ont été copiées dans le presse-papiers avec succès."}, {}},
        {"a clipboard write that did not take: no notice",
         [](Banc &b) { b.presse->prend = false; }, &Exportation::exporter_presse_papiers_abs, {"copie"}, {}},
        {"no spectrum yet: nothing copied, nothing shown",
         [](Banc &b) { b.spectre = {}; }, &Exportation::exporter_presse_papiers_abs, {}, {}},
    };
    // SetUp is run again for each case, which rebuilds the Exportation and the data; fenetre, the
    // figures and the temporary folder carry over from one case to the next.
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        SetUp();
        c.preparer(*this);
        (exportation.get()->*c.exporter)();
        // The whole journal is compared, so a missing, extra or reordered question, dialog or
        // notice fails the case.
        EXPECT_EQ(journal, c.attendu);
        EXPECT_EQ(contenu(ecrit), c.fichier);
        // Only a dialog that returned a name moves the remembered folder.
        const bool nomChoisi = !dialogue->titres.isEmpty() && !dialogue->reponse.isEmpty();
        // In the "folder missing" case the dialog returned .../absent/sortie.csv, so the
        // remembered folder becomes .../absent even though the write failed; a cancelled or
        // never-opened dialog leaves Documents.
        EXPECT_EQ(s(exportation->chemin_enregistrer_sous),
                  nomChoisi ? s(QDir::toNativeSeparators(QFileInfo(dialogue->reponse).absolutePath())) : documents);
        // Removed so the next case reads an empty file unless its own export wrote one.
        QFile::remove(ecrit);
    }
}

TEST_F(Banc, CopiedTextAndWhichNoticesWait)
{
    // The clipboard takes tabs and bare newlines, with λ in the header and no newline after the
    // last row, unlike the CSV's semicolons and CRLF.
    exportation->exporter_presse_papiers_abs();
    EXPECT_EQ(presse->texte,
              QStringLiteral("λ\tA\nnm\t\n450\t0\n500\t0,2\n550\t0,35\n570\t0,5\n600\t0,125\n650\t0,07"));

    // The kinetics handlers wait for the no-data notice, the calibration ones not.
    loi = {};
    // Clearing both data sets sends the four handlers below down their no-data path; together with
    // the copy notice above, that gives five notices.
    cinetique = {};
    exportation->exporter_presse_papiers_loi();
    exportation->exporter_csv_loi();
    exportation->exporter_presse_papiers_cinetique();
    exportation->exporter_csv_cinetique();
    // Index 0 is the notice of the spectrum copy; indices 1–2 are the calibration handlers and 3–4
    // the kinetics ones.
    ASSERT_EQ(notificateur->vus.size(), 5u);
    EXPECT_FALSE(notificateur->vus[0].attendre); // the copy notice
    EXPECT_FALSE(notificateur->vus[1].attendre);
    EXPECT_FALSE(notificateur->vus[2].attendre);
    EXPECT_TRUE(notificateur->vus[3].attendre);
    EXPECT_TRUE(notificateur->vus[4].attendre);
}

TEST_F(Banc, TheFolderOfTheLastFileIsRemembered)
{
    // Saving into a subfolder shows that the remembered folder follows the chosen file.
    ASSERT_TRUE(QDir(dossier.path()).mkpath(QStringLiteral("a")));
    dialogue->reponse = fichier(QStringLiteral("a/spectre.csv"));
    exportation->exporter_csv_abs();
    const QString a = QDir::toNativeSeparators(dossier.filePath(QStringLiteral("a")));
    EXPECT_EQ(exportation->chemin_enregistrer_sous, a);

    // A cancelled dialog of another export leaves it; the picture and workbook
    // dialogs open there too, with their own titles.
    dialogue->reponse.clear();
    // The dialog is cancelled, so the remembered folder must stay on "a".
    exportation->exporter_csv_loi();
    // A cancelled dialog gives an empty name for the picture and for the workbook alike.
    EXPECT_EQ(exportation->enregistrer_sous(Sortie::Image), QString());
    EXPECT_EQ(exportation->enregistrer_sous(Sortie::Excel), QString());
    EXPECT_EQ(exportation->chemin_enregistrer_sous, a);
    // The last dialog opened in "a", while the first, checked below, opened in Documents before
    // any file was chosen.
    EXPECT_EQ(journal.back(), "dialogue " + s(a));
    EXPECT_EQ(dialogue->titres,
              QStringList({QStringLiteral("Sélectionner un fichier"), QStringLiteral("Sélectionner un fichier"),
                           QStringLiteral("Enregistrer le graphique sous"), QStringLiteral("Sélectionner un fichier")}));
    EXPECT_EQ(journal.front(), "dialogue " + s(documentsUtilisateur()));
}

TEST_F(Banc, AnExistingFileIsReplacedWhole)
{
    // The old file holds 4000 bytes, far more than the new content; any leftover byte would show
    // as a difference after the shorter write.
    const QString chemin = fichier(QStringLiteral("loi.csv"));
    QFile ancien(chemin);
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
    ancien.write(QByteArray(4000, 'x'));
    ancien.close();
    dialogue->reponse = chemin;
    // With no lasso selection, nothing is asked and all five points are written.
    loi.x_lasso.clear();
    loi.y_lasso.clear();
    exportation->exporter_csv_loi();
    EXPECT_EQ(contenu(chemin),
              QByteArray("C;A\r\nmol/L;\r\n0,001;0,1\r\n0,002;0,2\r\n0,003;0,3\r\n0,004;0,4\r\n0,005;0,5\r\n"));
}

#ifdef Q_OS_UNIX
TEST_F(Banc, AWriteThatFailsMidwayLeavesTheOldFile)
{
    // A file-size limit makes the write fail part way, as a full disk would.
    const QString chemin = fichier(QStringLiteral("cinetique.csv"));
    QFile ancien(chemin);
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
    ancien.write("ancien contenu");
    ancien.close();
    // 200 more rows make the CSV far longer than the 512-byte limit set below, so the write fails
    // part way.
    for (int i = 0; i < 200; ++i) {
        cinetique.temps_seconde.push_back(e(90 + 30 * i));
        cinetique.absorbances.push_back(r(0.123456789 + i));
    }
    dialogue->reponse = chemin;

    rlimit avant{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
    // SIGXFSZ is ignored so that going over the limit makes the write fail instead of ending the
    // test process.
    const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = avant;
    limite.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    exportation->exporter_csv_cinetique();
    // The old limit and signal handler are restored before any check, so a failed expectation
    // cannot leave later writes limited.
    setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, signalAvant);

    // The model is hidden, so no question is asked: only the dialog, then the write-error notice.
    EXPECT_EQ(journal, (Journal{"dialogue " + s(documentsUtilisateur()), kErreurEcriture}));
    EXPECT_EQ(contenu(chemin), QByteArray("ancien contenu"));
    // The folder holds only the original file after the failed write.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("cinetique.csv")});
}
#endif

TEST_F(Banc, TheWorkbookNoticeOpensTheFile)
{
    // message_exportation_reussie is called directly with this name; no workbook is written, since
    // only the notice and the open request are checked.
    const QString classeur = fichier(QStringLiteral("loi.xlsx"));
    struct Cas
    {
        std::optional<QString> choix;
        bool ouvertureReussit;
        Journal attendu;
    };
    const std::string cree = "avis Le fichier Excel a été créé avec succès.";
    // Only "bouton1" asks to open the file; when the opening fails, a further error notice
    // follows.
    const Cas cas[] = {
        {QStringLiteral("bouton1"), true, {cree, "ouvrir " + s(classeur)}},
        {QStringLiteral("bouton1"), false,
         {cree, "ouvrir " + s(classeur), "avis Une erreur s'est produite lors de l'ouverture du fichier !"}},
        {QStringLiteral("bouton2"), true, {cree}},
        {QStringLiteral("fermer"), true, {cree}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(s(c.choix.value_or(QString())) + (c.ouvertureReussit ? " ok" : " fails"));
        // Cleared for each case, so each expected journal starts with the success notice.
        journal.clear();
        notificateur->reponseAvis = c.choix;
        ouverture->reussit = c.ouvertureReussit;
        exportation->message_exportation_reussie(classeur);
        EXPECT_EQ(journal, c.attendu);
    }
}

TEST_F(Banc, MenusGuardOrderAndEntries)
{
    // Lists the menus parented to fenetre; each check expects either none or exactly one.
    const auto menus = [this] { return fenetre.findChildren<QMenu *>(); };
    // While a step window is open, the menu handler must put up no menu.
    etape = true;
    exportation->menu_context_exporter_loi(QPoint(10, 10));
    EXPECT_TRUE(menus().isEmpty());

    etape = false;
    const std::string docs = "dialogue " + s(documentsUtilisateur());
    const std::string copie = "avis Les mesures ont été copiées dans le presse-papiers avec succès.";
    const std::string questionExcel = "question Que souhaitez-vous enregistrer dans un fichier Excel ?";
    struct Cas
    {
        void (Exportation::*bouton)(QPoint);
        QRgb fond;           // the background of the picture entry's graph
        Journal attendu;     // the four entries chosen one after the other, every dialog cancelled
    };
    // Calibration asks a question for the copy, the workbook and the CSV; the spectrum, and
    // kinetics with the model hidden, ask none. The three cancelled dialogs each log only
    // "dialogue".
    const Cas cas[] = {
        {&Exportation::menu_context_exporter_abs, kFondSpectre, {"copie", copie, docs, docs, docs}},
        {&Exportation::menu_context_exporter_loi, kFondLoi,
         {kQuestionCopie, "copie", copie, questionExcel, docs, kQuestionCsv, docs, docs}},
        {&Exportation::menu_context_exporter_cinetique, kFondCinetique,
         {"copie", "avis Tous les points ont été copiés dans le presse-papiers avec succès.", docs, docs, docs}},
    };
    const auto ouvrir = [&](const Cas &c) -> QMenu * {
        (exportation.get()->*c.bouton)(QPoint(40, 50));
        // A null result when more than one menu exists catches a menu left over from an earlier
        // opening.
        return menus().size() == 1 ? menus().front() : nullptr;
    };
    const auto fermer = [&](QMenu *menu) {
        menu->close();
        // Deferred deletions are run by hand, so a menu that deletes itself on close is gone
        // before the next opening counts menus.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(menus().isEmpty());
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.attendu.size());
        QMenu *menu = ouvrir(c);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->pos(), QPoint(40, 50));
        EXPECT_EQ(menu->parent(), &fenetre);
        // The menu carries the stylesheet colour the test expects.
        EXPECT_TRUE(menu->styleSheet().contains(QStringLiteral("#f5f5f5")));
        QStringList libelles;
        for (QAction *a : menu->actions()) {
            // Separators are listed as a dash, so the check also fixes where they stand between
            // the entries.
            libelles << (a->isSeparator() ? QStringLiteral("—") : a->text());
            EXPECT_TRUE(a->isEnabled());
        }
        EXPECT_EQ(libelles, QStringList({QStringLiteral("Copier les mesures dans le presse-papiers"),
                                         QStringLiteral("—"), QStringLiteral("Créer un fichier Excel..."),
                                         QStringLiteral("—"), QStringLiteral("Enregistrer au format CSV..."),
                                         QStringLiteral("—"), QStringLiteral("Enregistrer le graphique sous...")}));
        // Each entry runs its export once control is back in the event loop.
        journal.clear();
        // An empty dialog answer cancels every save dialog, so no file is written and each dialog
        // adds only its "dialogue" line.
        dialogue->reponse.clear();
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                a->trigger();
        // Nothing has run yet: triggering only queues the exports, which run once the event loop
        // turns in waitUntil.
        EXPECT_TRUE(journal.empty());
        ASSERT_TRUE(test::waitUntil([&] { return journal.size() >= c.attendu.size(); }));
        EXPECT_EQ(journal, c.attendu);
        fermer(menu);

        // The picture entry saves that screen's graph: its background shows in the margin.
        menu = ouvrir(c);
        ASSERT_NE(menu, nullptr);
        const QString image = fichier(QStringLiteral("graphique.png"));
        QFile::remove(image);
        dialogue->reponse = image;
        journal.clear();
        // The last action is the picture entry; the journal should get the dialog line, then the
        // success notice.
        menu->actions().back()->trigger();
        ASSERT_TRUE(test::waitUntil([&] { return journal.size() == 2; }));
        EXPECT_EQ(journal.back(), "avis Le graphique a été enregistré avec succès.");
        // Pixel (0, 0) lies in the graph's margin, so it shows the background colour set in SetUp
        // for that screen's graph.
        EXPECT_EQ(QImage(image).pixel(0, 0), c.fond);
        fermer(menu);
        // The picture was saved in the temporary folder, which moved the remembered folder;
        // putting Documents back keeps the next case's expected dialog lines true.
        exportation->chemin_enregistrer_sous = documentsUtilisateur();
    }
}
