// Every message box the application shows, with its own text, size, buttons,
// picture and wrap length: nothing in it is cut, and it stays on its screen.
// The display ratio is the screen's: CTest runs this program again on screens
// at 125 % and 150 % (tests/support/ecran_*.json).
#include "base/Platform.h"
#include "calibration/AjustementLoi.h"
#include "export/CatalogueExport.h"
#include "export/ToplevelMessageExporter.h"
#include "kinetics/TextesCinetique.h"
#include "widgets/ConnectionBoxes.h"
#include "widgets/Pictures.h"
#include "widgets/ToplevelMessage.h"

#include "support/UiWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>

#include <string>
#include <vector>

using namespace zelvaro;

namespace {

// Picks the class that construire builds. Message goes to the plain ToplevelMessage after the
// switch; each of the other four values goes to its own class.
enum class Genre { Message, ProblemeConnexion, AttenteInitialisation, ChoixLoi, ChoixCinetique };

// One box's constructor arguments, plus a name used only in the failure trace. The test builds,
// measures and destroys each of these in turn.
struct Boite
{
    // Shown by SCOPED_TRACE so that a failure names the box; it is never passed to the widget.
    std::string nom;
    Genre genre;
    // The size asked of the box; the test requires the shown box to be at least this large.
    int largeur, hauteur;
    // An empty QString stands for a missing button. For example, the wait box has no buttons and
    // the warnings have only "Ok".
    QString texte, bouton1, bouton2;
    // The key looked up with pictures::find. An unknown key gives an empty QPixmap rather than a
    // failure.
    const char *image;
    int wraplength;
    bool selection = false; // the kinetics question offers the selected points
};

// Maps an Avis icon to its picture key. Information ends at "logo_info" through the return after
// the switch.
const char *imageDe(Icone icone)
{
    switch (icone) {
    case Icone::Avertissement:
        return "warning";
    case Icone::Question:
        return "question";
    case Icone::Information:
        break;
    }
    return "logo_info";
}

// Copies an Avis's fields into a Boite. The genre stays Message unless the caller asks for one of
// the export questions.
Boite depuisAvis(const std::string &nom, const Avis &a, Genre genre = Genre::Message, bool selection = false)
{
    return {nom, genre, a.largeur, a.hauteur, a.texte, a.bouton1, a.bouton2, imageDe(a.icone), a.wraplength,
            selection};
}

// A one-button "Ok" warning with the warning picture and a wrap length of 300 unless one is given.
Boite avertissement(const std::string &nom, int largeur, int hauteur, const QString &texte, int wraplength = 300)
{
    return {nom, Genre::Message, largeur, hauteur, texte, QStringLiteral("Ok"), QString(), "warning", wraplength};
}

// The boxes as the application makes them.
std::vector<Boite> boitesApplication()
{
    // The yes/no pair shared by the three confirmation questions.
    const QString oui = QStringLiteral("Oui"), non = QStringLiteral("Non");
    // The kinetics entries take their text from the text functions rather than literals, so the
    // box measured is whatever wording those functions return.
    std::vector<Boite> b = {
        // Shell and link.
        {"quit", Genre::Message, 450, 240, QStringLiteral("Souhaitez-vous quitter Zelvaro ?"), oui, non, "question",
         300},
        {"cannot connect", Genre::ProblemeConnexion, 580, 270,
         QStringLiteral("Impossible de se connecter au Zelvaro.\nAssurez-vous qu’il est correctement branché.\n\n"
                        "Nouvelle tentative de connexion en cours…"),
         QStringLiteral("Quitter l'application"), QString(), "logo_usb", 500},
        {"please wait", Genre::AttenteInitialisation, 460, 250,
         QStringLiteral("Initialisation du Zelvaro en cours, \n\nveuillez patienter..."), QString(), QString(),
         "logo_init", 300},
        avertissement("link lost", 560, 270,
                      QStringLiteral("La connexion avec le Zelvaro a été interrompue.\n\nL’application va "
                                     "maintenant se fermer."),
                      500),
        // The same with the line that names the folder of the saved measurements.
        avertissement("link lost, measurements saved", 560, 270,
                      QStringLiteral("La connexion avec le Zelvaro a été interrompue.\n\nL’application va "
                                     "maintenant se fermer.\nVos mesures sont enregistrées dans "
                                     "C:\\Users\\professeur.sciences.physiques\\Documents"),
                      500),
        avertissement("no wavelength", 450, 220,
                      QStringLiteral("Sélectionnez d’abord une longueur d’onde pour accéder à cette fonction.")),
        // Calibration.
        avertissement("bad concentration", 480, 220,
                      QStringLiteral("Saisie incorrecte ! \nVeuillez saisir une valeur au format accepté.\n\n"
                                     "Exemple : 2,5 x 10⁻³ s'écrira 0.0025 ou 2.5e-3"),
                      350),
        avertissement("law without a reading", 400, 230,
                      QStringLiteral("Modélisation impossible : aucune mesure disponible."), 250),
        {"lasso hint", Genre::Message, 620, 260,
         QStringLiteral("La modélisation a été effectuée avec l’ensemble des points.\n\nPour exclure certains "
                        "points, cliquez sur le graphique et sélectionnez la zone englobant uniquement ceux à "
                        "conserver."),
         QStringLiteral("Ok"), QString(), "logo_info", 500},
        avertissement("nothing to clear", 430, 220, QStringLiteral("Aucune mesure à supprimer.")),
        {"clear the law", Genre::Message, 450, 240,
         QStringLiteral("Confirmez-vous la suppression des mesures de la loi de Beer-Lambert ?"), oui, non,
         "question", 300},
        avertissement("unknown cuvette before a model", 600, 250,
                      QStringLiteral("Pour déterminer la concentration inconnue d'une solution,\nil faut d’abord "
                                     "établir l’équation de la courbe d'étalonnage à l'aide du bouton "
                                     "\"Modélisation\"."),
                      450),
        // Kinetics.
        avertissement("duration 0", 450, 240, texteDureeNulle()),
        avertissement("duration too long", 450, 240, texteDureeTropLongue()),
        {"delete the run", Genre::Message, 450, 240, texteConfirmerSuppression(), oui, non, "question", 300},
        avertissement("kinetics model without a reading", 400, 230, texteAucuneMesure(), 250),
        avertissement("kinetics model failed", 450, 220, texteModelisationImpossible()),
        // Exports.
        depuisAvis("workbook written", avisClasseurCree()),
        depuisAvis("workbook not opened", avisErreurOuverture()),
        depuisAvis("picture written", avisGraphiqueEnregistre()),
    };
    // One 400×230 warning per refusal reason. The message text also names the box, so the trace
    // shows the words that failed.
    for (const RefusAjustement refus : {RefusAjustement::UnSeulPoint, RefusAjustement::ConcentrationsNulles,
                                        RefusAjustement::ConcentrationsEgales, RefusAjustement::ValeursNonFinies})
        b.push_back(avertissement("law refused " + message_refus(refus).toStdString(), 400, 230,
                                  message_refus(refus), 250));
    // Pairs each data set and output with the word used in the box names.
    const std::pair<Jeu, const char *> jeux[] = {
        {Jeu::Spectre, "spectrum"}, {Jeu::Loi, "law"}, {Jeu::Cinetique, "kinetics"}};
    const std::pair<Sortie, const char *> sorties[] = {{Sortie::PressePapiers, "clipboard"},
                                                       {Sortie::Csv, "csv"},
                                                       {Sortie::Excel, "workbook"},
                                                       {Sortie::Image, "picture"}};
    // Each of the 4 outputs adds 7 boxes: a write error, 3 no-data boxes, a law question and 2
    // kinetics questions. That makes 28 in all.
    for (const auto &[sortie, nomSortie] : sorties) {
        const std::string s = nomSortie;
        b.push_back(depuisAvis("write error " + s, avisErreurEcriture(sortie)));
        for (const auto &[jeu, nomJeu] : jeux)
            b.push_back(depuisAvis("no data " + s + " " + nomJeu, avisAucuneMesure(jeu, sortie)));
        // Questions go through Genre so that construire builds the dedicated exporter class
        // instead of the plain box.
        b.push_back(depuisAvis("question " + s + " law", questionPoints(Jeu::Loi, sortie), Genre::ChoixLoi));
        for (const bool selection : {false, true})
            b.push_back(depuisAvis("question " + s + " kinetics" + (selection ? " +selection" : ""),
                                   questionPoints(Jeu::Cinetique, sortie), Genre::ChoixCinetique, selection));
    }
    // Copy and CSV success notices for each of the 3 data sets give 6 boxes. The loop below adds 4
    // more for the kinetics model and selection.
    for (const auto &[jeu, nomJeu] : jeux) {
        b.push_back(depuisAvis(std::string("copied ") + nomJeu, avisCopieReussie(jeu)));
        b.push_back(depuisAvis(std::string("csv written ") + nomJeu, avisCsvReussi(jeu)));
    }
    for (const ChoixCinetique choix : {ChoixCinetique::Modele, ChoixCinetique::Selection}) {
        const std::string quoi = choix == ChoixCinetique::Modele ? "model" : "selection";
        b.push_back(depuisAvis("copied kinetics " + quoi, avisCopieReussie(Jeu::Cinetique, choix)));
        b.push_back(depuisAvis("csv written kinetics " + quoi, avisCsvReussi(Jeu::Cinetique, choix)));
    }
    return b;
}

// Returns a new box whose parent is parent. The picture is loaded at the current scaleFactor, so
// setScaleFactor must be called before this.
BoiteMessageBase *construire(const Boite &b, QWidget *parent)
{
    const pictures::Entry *entree = pictures::find(b.image);
    // A missing picture entry gives a null pixmap, and the box is still built and measured.
    const QPixmap image = entree ? chargerImage(*entree, scaleFactor()).pixmap : QPixmap();
    switch (b.genre) {
    case Genre::Message:
        break;
    case Genre::ProblemeConnexion:
        // The connection and wait classes take only bouton1, so bouton2 of their Boite is never
        // used.
        return new ToplevelMessageProblemeConnexion(parent, b.largeur, b.hauteur, b.texte, b.bouton1, image,
                                                    b.wraplength);
    case Genre::AttenteInitialisation:
        return new ToplevelMessageAttendreInitialisation(parent, b.largeur, b.hauteur, b.texte, b.bouton1, image,
                                                         b.wraplength);
    case Genre::ChoixLoi:
        return new ToplevelMessageLoiExporter(parent, b.largeur, b.hauteur, b.texte, b.bouton1, b.bouton2, image,
                                              b.wraplength);
    case Genre::ChoixCinetique:
        // Only the kinetics exporter receives the selection flag.
        return new ToplevelMessageCinetiqueExporter(parent, b.largeur, b.hauteur, b.texte, b.bouton1, b.bouton2,
                                                    image, b.wraplength, b.selection);
    }
    return new ToplevelMessage(parent, b.largeur, b.hauteur, b.texte, b.bouton1, b.bouton2, image, b.wraplength);
}

// What the shown box cuts: every visible widget in it that lies outside its
// parent, or is given less than it needs (a wrapped text: the height of its
// lines at its width).
std::vector<std::string> coupures(QWidget *boite)
{
    std::vector<std::string> c;
    // findChildren searches recursively, so nested widgets are each checked against their own
    // parent rather than against the box.
    for (QWidget *w : boite->findChildren<QWidget *>()) {
        // Skips widgets hidden inside the box even though the box itself is shown.
        if (!w->isVisibleTo(boite))
            continue;
        // Falls back to the class name so that an unnamed widget can still be told apart in the
        // report.
        const std::string nom = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
        const QSize taille = w->size();
        const auto *label = qobject_cast<QLabel *>(w);
        const bool replie = label && label->wordWrap();
        const QSize minimum = w->minimumSizeHint();
        // A widget with height-for-width, such as a wrapped label, needs the height for its actual
        // width; any other widget needs its minimum size hint. A label 200 wide whose text takes
        // three lines at that width needs three line heights.
        const int hauteurVoulue = w->hasHeightForWidth() ? w->heightForWidth(taille.width()) : minimum.height();
        // A wrapped label breaks only between words, so a single word wider than the label is cut
        // whatever its height. The split on whitespace runs also splits at "\n".
        if (replie)
            for (const QString &mot : label->text().split(QRegularExpression(QStringLiteral("\\s+"))))
                if (label->fontMetrics().horizontalAdvance(mot) > taille.width())
                    c.push_back(nom + " cuts the word " + mot.toStdString());
        if (taille.height() < hauteurVoulue)
            c.push_back(nom + " is " + std::to_string(taille.height()) + " high of " + std::to_string(hauteurVoulue));
        // Width is not checked for wrapped labels, since the word check above covers them.
        if (!replie && taille.width() < minimum.width())
            c.push_back(nom + " is " + std::to_string(taille.width()) + " wide of " + std::to_string(minimum.width()));
        // geometry() is in the parent's coordinates, so it is compared with the parent's own rect.
        if (!w->parentWidget()->rect().contains(w->geometry()))
            c.push_back(nom + " sticks out of " + w->parentWidget()->objectName().toStdString());
    }
    return c;
}

// Puts each problem on its own indented line. An empty list gives "", so the comparison in the
// test prints every cut when it fails.
std::string lister(const std::vector<std::string> &l)
{
    std::string t;
    for (const std::string &s : l)
        t += "\n  " + s;
    return t;
}

TEST(TextesMessages, EveryMessageFitsItsBoxOnItsScreen)
{
    QScreen *ecran = QGuiApplication::primaryScreen();
    ASSERT_NE(ecran, nullptr);
    // The application reads its scale from the screen's ratio at start-up.
    const double echelle = ecran->devicePixelRatio();
    setScaleFactor(echelle);
    const QRect dispo = ecran->availableGeometry();
    // A shown parent covering the available area, so every box has a visible parent the size of
    // the screen.
    QWidget principale;
    principale.setGeometry(dispo);
    principale.show();

    for (const Boite &b : boitesApplication()) {
        SCOPED_TRACE(b.nom + " at " + std::to_string(echelle));
        // The QPointer becomes null once the box is deleted, which the check after destruction
        // relies on.
        QPointer<BoiteMessageBase> boite = construire(b, &principale);
        // construire never calls show, so this passes only if the box shows itself.
        ASSERT_TRUE(test::waitUntil([&] { return boite && boite->isVisible(); }));
        EXPECT_EQ(lister(coupures(boite)), "");
        // Its size is at least the one it was asked for, and the whole box is on the screen.
        EXPECT_GE(boite->width(), b.largeur);
        EXPECT_GE(boite->height(), b.hauteur);
        // availableGeometry leaves out the areas the system reserves, so the box must fit in the
        // usable part of the screen.
        EXPECT_TRUE(dispo.contains(boite->geometry()))
            << boite->x() << "," << boite->y() << " " << boite->width() << "x" << boite->height();
        boite->detruire();
        // Runs the deferred deletions now. Otherwise the box would survive until the event loop
        // runs, and the null check below would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(boite.isNull());
    }
    // Resets the scale so that later tests in the same process start at 1.0.
    setScaleFactor(1.0);
}

} // namespace
