// The exports in the whole application: the "Exporter" buttons, and each kind of
// export of each screen taken from what the application holds, with the save
// dialog, the boxes and the clipboard replaced.
#include "ClasseurLecture.h"
#include "FauxServicesExport.h"
#include "SimulatedInstrument.h"
#include "app/App.h"
#include "kinetics/ChampReglage.h"
#include "kinetics/Cinetique.h"
#include "kinetics/HorlogeVirtuelle.h"
#include "export/Exportation.h"
#include "export/ImageGraphique.h"
#include "widgets/IconButtons.h"
#include "widgets/ToplevelMessage.h"

#include "support/AppSurInstrument.h"
#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace zelvaro {
namespace {

using faux::Journal;
using faux::s;
using sim::SimulatedInstrument;

// Global position given to the simulated press; each menu is expected to open exactly here.
const QPoint kPointeur(120, 140); // where the buttons are pressed, on the screen

const std::string kErreurEcriture =
    "avis Enregistrement impossible !\nLe fichier est peut-être déjà ouvert ?\nAvez-vous les droits d'accès ?";
const std::string kClasseurCree = "avis Le fichier Excel a été créé avec succès.";
const std::string kGraphiqueEnregistre = "avis Le graphique a été enregistré avec succès.";
const QString kCopier = QStringLiteral("Copier les mesures dans le presse-papiers");
const QString kExcel = QStringLiteral("Créer un fichier Excel...");
const QString kCsv = QStringLiteral("Enregistrer au format CSV...");
const QString kGraphique = QStringLiteral("Enregistrer le graphique sous...");

// An empty array for a file that cannot be opened, so a missing file compares unequal to real
// content.
QByteArray contenu(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of every a:t under the chart's title.
QString titreGraphique(const test::Noeud &g)
{
    QString t;
    // Without a title node the result is empty; otherwise each a:t text run under it is joined in
    // the order tous gives.
    if (const test::Noeud *titre = g.chemin(QStringLiteral("c:chart/c:title")))
        for (const test::Noeud *n : titre->tous(QStringLiteral("a:t")))
            t += n->texte;
    return t;
}

// The text of every c:f in the chart: the cell ranges its series read.
QStringList plages(const test::Noeud &g)
{
    QStringList p;
    for (const test::Noeud *f : g.tous(QStringLiteral("c:f")))
        p << f->texte;
    return p;
}

// A missing cell gives -1, which the expected values in these tests never equal, so the comparison
// fails.
double nombre(const std::map<QString, test::CelluleLue> &cellules, const char *ref)
{
    const auto it = cellules.find(QString::fromLatin1(ref));
    return it == cellules.end() ? -1 : it->second.valeur.toDouble();
}

// The whole application on the simulated instrument, its home step closed, a
// wavelength chosen, with the exports' system seams faked.
struct Application : ::testing::Test
{
    SimulatedInstrument instrument{'A'};
    test::HorlogeVirtuelle horloge; // a run's waits pass at once
    faux::Systeme systeme;
    std::unique_ptr<App> app;
    QTemporaryDir dossier;

    // Builds the whole App with the serial ports listed as the simulated device only, no port
    // notices, the faked export services and the virtual clock.
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        AppOptions o;
        const QString chemin = QString::fromStdString(instrument.devicePath());
        o.ports = [chemin] {
            return std::vector<PortDescription>{{chemin, "Simulated", "USB VID:PID=2341:0043 SER=SIM"}};
        };
        o.avisPorts = [](QObject *parent) { return new PortWatch(PortNotices::None, parent); };
        // The window and the images given to the factory are ignored; every export of the
        // application uses the shared faked services.
        o.servicesExport = [this](QWidget *, ImagesAvis) { return systeme.services(); };
        o.horloge = &horloge;
        app = std::make_unique<App>(o);
        // The home step window must be open before it can be closed; then a wavelength is chosen
        // so that measuring is possible.
        ASSERT_TRUE(test::waitUntil([&] { return app->etape().etape_ouverte(); }, 5000));
        app->etape().fermer_customTopLevel();
        ASSERT_TRUE(test::choisirLongueurOnde(*app->modes, instrument));
    }

    void TearDown() override
    {
        // Closing the message boxes before the App is destroyed.
        fermerBoites();
        app.reset();
    }

    QString fichier(const QString &nom) const { return dossier.filePath(nom); }

    // The menu that a press of the left button on `bouton` put up, if any.
    QMenu *appuyer(Mes_Boutons *bouton)
    {
        // The press carries local position (5, 5) and global position kPointeur; the menu is
        // expected at the global one.
        QMouseEvent appui(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(kPointeur), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bouton, &appui);
        // The first visible QMenu child of the App is returned, null when the press put up none.
        for (QMenu *m : app->findChildren<QMenu *>())
            if (m->isVisible())
                return m;
        return nullptr;
    }

    // Chooses `entree` in the menu of `bouton`, the save dialog answering
    // `reponse`; what the export asked and showed, once it has run.
    Journal exporter(Mes_Boutons *bouton, const QString &entree, const QString &reponse = {})
    {
        QMenu *menu = appuyer(bouton);
        // A one-line journal instead of a crash, so the caller's comparison fails with a readable
        // entry.
        if (!menu)
            return {"no menu"};
        QAction *choisie = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == entree)
                choisie = a;
        // Cleared after the menu is up, so the journal holds only what the chosen export itself
        // asks and shows.
        systeme.journal.clear();
        systeme.dialogue->reponse = reponse;
        // The menu is closed first, as a click on an entry would close it.
        menu->close();
        choisie->trigger();
        // The entry runs queued; what is posted after it runs after it.
        bool fini = false;
        // Posted after the trigger, this lambda runs only once the queued export has run, so fini
        // marks the end of the export.
        QMetaObject::invokeMethod(app.get(), [&] { fini = true; }, Qt::QueuedConnection);
        EXPECT_TRUE(test::waitUntil([&] { return fini; }));
        return systeme.journal;
    }

    void fermerBoites()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<ToplevelMessage *>(w))
                b->clique_croix_fermer();
    }

    // The journal's line for a save dialog opening where the next one will: read
    // it before the export, which may move the folder.
    std::string dialogue() const { return "dialogue " + s(app->exportation->chemin_enregistrer_sous); }

    // The picture saved from the menu is that of `figure`, and the graph on
    // screen kept its size.
    void attendreGraphique(Mes_Boutons *bouton, QCustomPlot *figure, const QString &nom)
    {
        // The figure's size is saved, and a reference picture is written from the same figure; the
        // exported file must match it byte for byte, and the graph on screen must keep its size.
        const QSize taille = figure->size();
        const QString reference = fichier(QStringLiteral("reference.png"));
        ASSERT_TRUE(enregistrerGraphique(figure, reference));
        const QString image = fichier(nom);
        // Read before the export, which moves the remembered folder to the picture's folder.
        const std::string avant = dialogue();
        EXPECT_EQ(exporter(bouton, kGraphique, image), (Journal{avant, kGraphiqueEnregistre}));
        EXPECT_EQ(contenu(image), contenu(reference));
        EXPECT_EQ(figure->size(), taille);
    }

    // Five standards 0.001 to 0.005 mol/L, the first read below 0 (kept as a whole 0).
    void cinqEtalons()
    {
        const char *lectures[] = {"-3", "201", "299", "405", "498"};
        for (int j = 0; j < 5; ++j) {
            // The concentration is typed as text: "0.001" to "0.005".
            app->loi->tableau().saisie_tableau()[j]->setText(QStringLiteral("0.00%1").arg(j + 1));
            // The focus-out event is sent to the field, as leaving it would send it.
            QFocusEvent sortie(QEvent::FocusOut);
            QApplication::sendEvent(app->loi->tableau().saisie_tableau()[j], &sortie);
            // The instrument then answers the row button's measure with this reading.
            instrument.setAbsorbance(lectures[j]);
            app->loi->clique_bouton_tab_loi(j + 1);
        }
    }
};

TEST_F(Application, TheExportButtonsOpenTheirMenusUnlessAStepWindowIsOpen)
{
    // Each screen's button puts up a menu owned by the App, at the pointer, with the same four
    // entries.
    for (Mes_Boutons *bouton : {app->btn_exporter_abs, app->btn_exporter_loi, app->btn_exporter_cinetique}) {
        SCOPED_TRACE(s(bouton->parentWidget()->objectName()));
        QMenu *menu = appuyer(bouton);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->parent(), app.get());
        EXPECT_EQ(menu->pos(), kPointeur);
        QStringList entrees;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                entrees << a->text();
        EXPECT_EQ(entrees, QStringList({kCopier, kExcel, kCsv, kGraphique}));
        menu->close();
    }

    // Blanking opens a step window, and while it is open no button may put up a menu.
    app->modes->faire_le_blanc(); // a step window
    ASSERT_TRUE(app->etape().etape_ouverte());
    for (Mes_Boutons *bouton : {app->btn_exporter_abs, app->btn_exporter_loi, app->btn_exporter_cinetique})
        EXPECT_EQ(appuyer(bouton), nullptr);
    app->etape().fermer_customTopLevel();
    // Once the step window is closed, the menu opens again.
    EXPECT_NE(appuyer(app->btn_exporter_loi), nullptr);
}

TEST_F(Application, AMeasuredSpectrumLeavesInEveryForm)
{
    // 445 nm at 0.05: a clamped reading, the whole number 0.
    instrument.setSpectrum({"120", "50", "560", "780", "900", "650", "430", "210"});
    app->modes->faire_le_spectre_abs();
    app->etape().button1_toplevel()->click();
    ASSERT_EQ(app->modes->liste_absorbances_spectre().size(), 8u);
    // Shared by the CSV and clipboard checks; the second row is the clamped reading, written as 0.
    const QByteArray lignes = "415;0,12\r\n445;0\r\n480;0,56\r\n515;0,78\r\n555;0,9\r\n590;0,65\r\n"
                              "630;0,43\r\n680;0,21\r\n";

    EXPECT_EQ(exporter(app->btn_exporter_abs, kCopier),
              (Journal{"copie", "avis Les mesures ont été copiées dans le presse-papiers avec succès."}));
    // The clipboard form of the same rows: semicolons become tabs, CR is dropped, and the last
    // newline is cut, giving no trailing newline.
    EXPECT_EQ(systeme.presse->texte, QString::fromUtf8("λ\tA\nnm\t\n") +
                                         QString::fromLatin1(lignes).replace(';', '\t').remove('\r').chopped(1));

    // Saved in a folder of its own: the next dialogs, of any kind, open there.
    ASSERT_TRUE(QDir(dossier.path()).mkpath(QStringLiteral("a")));
    // Read before saving, while the dialog still opens in Documents.
    const std::string documents = dialogue();
    const QString csv = fichier(QStringLiteral("a/spectre.csv"));
    EXPECT_EQ(exporter(app->btn_exporter_abs, kCsv, csv),
              (Journal{documents, "avis Les mesures ont été exportées au format CSV avec succès."}));
    EXPECT_EQ(contenu(csv), "Lambda;A\r\nnm;\r\n" + lignes);
    // After the save into "a", the next dialog of any export opens in "a".
    EXPECT_EQ(dialogue(), "dialogue " + s(QDir::toNativeSeparators(fichier(QStringLiteral("a")))));

    // The workbook takes the graph's title, colour and background switch.
    // (written as the options window writes them)
    auto &apparence = const_cast<ApparenceSpectre &>(app->outils->apparence_abs());
    apparence.titre_graphique_abs = QStringLiteral("Mon spectre");
    apparence.couleur_titre_graphique_spectre = QStringLiteral("#123456");
    // With var_fond_abs set to 1, the chart is expected to have no gradient fill.
    apparence.var_fond_abs = 1;
    const QString xlsx = fichier(QStringLiteral("a/spectre.xlsx"));
    const std::string avant = dialogue();
    EXPECT_EQ(exporter(app->btn_exporter_abs, kExcel, xlsx), (Journal{avant, kClasseurCree}));
    const test::Classeur classeur(xlsx);
    ASSERT_TRUE(classeur.ouvert());
    EXPECT_EQ(classeur.feuilles(), QStringList{QStringLiteral("Spectre d'absorbance")});
    const auto cellules = classeur.cellules();
    // Wavelengths run along row 6 from C to J, absorbances along row 7; D7 is the clamped 445 nm
    // reading, stored as 0.
    EXPECT_EQ(nombre(cellules, "C6"), 415);
    EXPECT_EQ(nombre(cellules, "J6"), 680);
    EXPECT_EQ(nombre(cellules, "C7"), 0.12);
    EXPECT_EQ(nombre(cellules, "D7"), 0);
    const test::Noeud g = classeur.graphique();
    EXPECT_EQ(titreGraphique(g), QStringLiteral("Mon spectre"));
    EXPECT_EQ(g.chemin(QStringLiteral("c:chart/c:title"))->premier(QStringLiteral("a:srgbClr"))->attribut(
                  QStringLiteral("val")),
              QStringLiteral("123456"));
    EXPECT_EQ(g.premier(QStringLiteral("a:gradFill")), nullptr);
    // The sheet name is quoted, and its apostrophe is doubled in the range references.
    EXPECT_EQ(plages(g), (QStringList{QStringLiteral("'Spectre d''absorbance'!$C$6:$J$6"),
                                      QStringLiteral("'Spectre d''absorbance'!$C$7:$J$7")}));

    attendreGraphique(app->btn_exporter_abs, app->fig_spectre.plot, QStringLiteral("a/spectre.png"));
}

TEST_F(Application, ACalibrationWithAModelAndAnUnknownCuvette)
{
    app->btn_beer_lambert->click();
    // Closes the calibration's first step window, so the standards can be measured.
    app->etape().button1_toplevel()->click(); // its first step's "Fermer"
    cinqEtalons();
    app->loi->menu_modelisation_loi(Modele::Lineaire);
    fermerBoites(); // the hint about the lasso
    // The unknown cuvette then reads 250, which should appear as 0.25 in K8.
    instrument.setAbsorbance("250");
    app->loi->clique_btn_x();
    ASSERT_TRUE(app->loi->etat.afficher_modelisation_loi);
    ASSERT_EQ(app->loi->etat.cuves.nombre_mesurees(), 1);
    // The "-3" reading of the first standard is written as a bare 0.
    const QByteArray lignes = "0,001;0\r\n0,002;0,201\r\n0,003;0,299\r\n0,004;0,405\r\n0,005;0,498\r\n";

    EXPECT_EQ(exporter(app->btn_exporter_loi, kCopier),
              (Journal{"copie", "avis Les mesures ont été copiées dans le presse-papiers avec succès."}));
    // Unlike the spectrum copy, the calibration copy keeps its final newline.
    EXPECT_EQ(systeme.presse->texte, QStringLiteral("C\tA\nmol/L\t\n") +
                                         QString::fromLatin1(lignes).replace(';', '\t').remove('\r'));

    const QString csv = fichier(QStringLiteral("loi.csv"));
    const std::string documents = dialogue();
    EXPECT_EQ(exporter(app->btn_exporter_loi, kCsv, csv),
              (Journal{documents, "avis Les mesures ont été exportées au format CSV avec succès."}));
    EXPECT_EQ(contenu(csv), "C;A\r\nmol/L;\r\n" + lignes);

    // The concentration unit changed this way should appear in the workbook's column heading.
    const_cast<ApparenceLoi &>(app->outils->apparence_loi()).unite_concentration_loi = QStringLiteral("mg.L⁻¹");
    const QString xlsx = fichier(QStringLiteral("loi.xlsx"));
    const std::string avant = dialogue();
    EXPECT_EQ(exporter(app->btn_exporter_loi, kExcel, xlsx), (Journal{avant, kClasseurCree}));
    const test::Classeur classeur(xlsx);
    ASSERT_TRUE(classeur.ouvert());
    const auto cellules = classeur.cellules();
    EXPECT_EQ(cellules.at(QStringLiteral("B7")).valeur, QStringLiteral("Concentration (mg.L⁻¹)"));
    EXPECT_EQ(nombre(cellules, "C7"), 0.001);
    EXPECT_EQ(nombre(cellules, "C8"), 0);
    EXPECT_EQ(nombre(cellules, "G8"), 0.498);
    // Column K holds the unknown cuvette: "X" as its heading, its computed concentration in K7 and
    // its absorbance in K8.
    EXPECT_EQ(cellules.at(QStringLiteral("K6")).valeur, QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(nombre(cellules, "K7"), *app->loi->etat.cuves.concentration(0));
    EXPECT_EQ(nombre(cellules, "K8"), 0.25);
    const test::Noeud g = classeur.graphique();
    // The chart title is the law's name, then the model equation on a second line.
    EXPECT_TRUE(titreGraphique(g).startsWith(QStringLiteral("Loi de Beer-Lambert\nA = ")));
    const test::Noeud *tendance = g.premier(QStringLiteral("c:trendline"));
    ASSERT_NE(tendance, nullptr);
    // The trendline of the linear model has its intercept set to 0.
    EXPECT_EQ(tendance->chemin(QStringLiteral("c:intercept"))->attribut(QStringLiteral("val")), QStringLiteral("0"));

    attendreGraphique(app->btn_exporter_loi, app->fig_loi.plot, QStringLiteral("loi.png"));
}

TEST_F(Application, KineticsReadingsAndTheirSelection)
{
    // Three readings every 30 s, the second a whole 0; the model shown with two
    // of them selected.
    app->cinetique->liste_absorbance_cinetique = {Nombre::reel(0.1), Nombre::entierZero(), Nombre::reel(0.3)};
    app->cinetique->liste_temps_seconde = {30, 60, 90};
    app->cinetique->liste_temps_min = {0.5, 1.0, 1.5};

    EXPECT_EQ(exporter(app->btn_exporter_cinetique, kCopier),
              (Journal{"copie", "avis Tous les points ont été copiés dans le presse-papiers avec succès."}));
    EXPECT_EQ(systeme.presse->texte, QStringLiteral("t\tA\ns\t\n30\t0,1\n60\t0\n90\t0,3\n"));

    // Showing the model lets the exports offer the lasso selection; 1.0 and 1.5 min pick the
    // readings at 60 and 90 s, written as 60,0 and 90,0.
    app->cinetique->var_modelisation_cinetique = 1;
    app->cinetique->x_points_lasso_cinetique = {1.0, 1.5};
    app->cinetique->y_points_lasso_cinetique = {0.0, 0.3};
    systeme.notificateur->reponseCinetique = ChoixCinetique::Selection;
    const QString csv = fichier(QStringLiteral("cinetique.csv"));
    // " +selection" marks that the question offered the lasso selection.
    const std::string question = "question Que souhaitez-vous exporter au format CSV ? +selection";
    const std::string documents = dialogue();
    EXPECT_EQ(exporter(app->btn_exporter_cinetique, kCsv, csv),
              (Journal{question, documents,
                       "avis Les points sélectionnés ont été exportés au format CSV avec succès."}));
    EXPECT_EQ(contenu(csv), QByteArray("t;A\r\ns;\r\n60,0;0\r\n90,0;0,3\r\n"));

    // For the workbook, Mesures is chosen: all three readings go in rows 7–9, and the chart reads
    // those rows.
    systeme.notificateur->reponseCinetique = ChoixCinetique::Mesures;
    const QString xlsx = fichier(QStringLiteral("cinetique.xlsx"));
    const std::string avant = dialogue();
    EXPECT_EQ(exporter(app->btn_exporter_cinetique, kExcel, xlsx),
              (Journal{"question Que souhaitez-vous inclure dans le fichier Excel ? +selection", avant,
                       kClasseurCree}));
    const test::Classeur classeur(xlsx);
    ASSERT_TRUE(classeur.ouvert());
    const auto cellules = classeur.cellules();
    EXPECT_EQ(nombre(cellules, "B7"), 30);
    EXPECT_EQ(nombre(cellules, "B9"), 90);
    EXPECT_EQ(nombre(cellules, "C9"), 0.3);
    EXPECT_EQ(plages(classeur.graphique()),
              (QStringList{QString::fromUtf8("Cinétique!$B$7:$B$9"), QString::fromUtf8("Cinétique!$C$7:$C$9")}));
    // The chart part carries the absorbance axis text with the wavelength, 555 nm.
    EXPECT_TRUE(QString::fromUtf8(classeur.partie(QStringLiteral("xl/charts/chart1.xml")))
                    .contains(QStringLiteral("Absorbance à 555 nm")));

    attendreGraphique(app->btn_exporter_cinetique, app->fig_cinetique.plot, QStringLiteral("cinetique.png"));
}

TEST_F(Application, DuringARunTheKineticsExportsWriteTheReadingsTakenSoFar)
{
    // Two readings, then each reading waits for the test to answer: the run stays active.
    instrument.queueReply(sim::Command::Absorbance, sim::reply("100\r\n"));
    instrument.queueReply(sim::Command::Absorbance, sim::reply("200\r\n"));
    instrument.setReply(sim::Command::Absorbance, sim::silence());
    Cinetique &k = *app->cinetique;
    app->btn_cinetique->click();
    ASSERT_TRUE(k.spinbox_delai);
    // Delay 0 and step 5 give readings at times 0 and 5, as the copied text below shows.
    k.spinbox_delai->setTexte(QStringLiteral("0"));
    k.spinbox_delta_t->setTexte(QStringLiteral("5"));
    k.spinbox_duree_totale->setTexte(QStringLiteral("1"));
    app->etape().button1_toplevel()->click();
    // The instrument has the third command: what it sends now is that reading.
    ASSERT_TRUE(test::waitUntil(
        [&] { return instrument.commands().size() == 3 && k.liste_absorbance_cinetique.size() == 2; }));
    ASSERT_TRUE(k.cinetique_en_cours());

    EXPECT_EQ(exporter(app->btn_exporter_cinetique, kCopier),
              (Journal{"copie", "avis Tous les points ont été copiés dans le presse-papiers avec succès."}));
    // The copy holds the two readings already taken, while the run goes on.
    EXPECT_EQ(systeme.presse->texte, QStringLiteral("t\tA\ns\t\n0\t0,1\n5\t0,2\n"));

    // The third reading comes in while the save dialog is open: the file holds
    // the readings there were when the export started.
    systeme.dialogue->pendant = [&] {
        instrument.send("300\r\n");
        EXPECT_TRUE(test::waitUntil([&] { return k.liste_absorbance_cinetique.size() == 3; }));
    };
    const QString csv = fichier(QStringLiteral("pendant.csv"));
    const std::string dossierAvant = dialogue();
    EXPECT_EQ(exporter(app->btn_exporter_cinetique, kCsv, csv),
              (Journal{dossierAvant, "avis Tous les points ont été exportés au format CSV avec succès."}));
    // The file still holds two readings, the ones there were when the export started.
    EXPECT_EQ(contenu(csv), QByteArray("t;A\r\ns;\r\n0;0,1\r\n5;0,2\r\n"));
    systeme.dialogue->pendant = nullptr;
    EXPECT_TRUE(k.cinetique_en_cours());

    // The fourth reading, asked for already, ends the run once stopped.
    ASSERT_TRUE(test::waitUntil([&] { return instrument.commands().size() == 4; }));
    app->btn_stop_cinetique->click();
    instrument.send("400\r\n");
    EXPECT_TRUE(test::waitUntil([&] { return !k.cinetique_en_cours(); }));
    // The reading that was pending is stored as well: four in all.
    EXPECT_EQ(k.liste_absorbance_cinetique.size(), 4u);
}

TEST_F(Application, AFileThatCannotBeWrittenGivesTheWriteErrorOnly)
{
    // The folder "absent" does not exist, so each of the first three writes fails.
    const QString absent = fichier(QStringLiteral("absent/sortie"));
    const struct
    {
        QString entree;
        QString nom;
    } cas[] = {
        {kCsv, absent + ".csv"},
        {kExcel, absent + ".xlsx"},
        {kGraphique, absent + ".png"},
        {kGraphique, fichier(QStringLiteral("sortie.bmp"))},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(s(c.nom));
        const std::string dossierAvant = dialogue();
        EXPECT_EQ(exporter(app->btn_exporter_abs, c.entree, c.nom), (Journal{dossierAvant, kErreurEcriture}));
        // A failed export must leave no file behind.
        EXPECT_FALSE(QFile::exists(c.nom));
    }
    // The picture's write-error is waited for, the workbook's not.
    ASSERT_EQ(systeme.notificateur->vus.size(), 4u);
    EXPECT_FALSE(systeme.notificateur->vus[1].attendre);
    EXPECT_TRUE(systeme.notificateur->vus[2].attendre);
}

} // namespace
} // namespace zelvaro
