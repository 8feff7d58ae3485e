/*
 * Builds the always-on-top options windows of three graphs (spectrum, calibration law, kinetics)
 * over one shared frame: a header, a light scrollable panel of rows and a close button. The base
 * class's row builders each append a row to lignes_, so rows appear in call order; every derived
 * constructor builds its rows, then calls finirPanneau, then connects the controls. Each handler
 * writes the new value into the appearance struct held by reference in a_ and then runs the
 * matching callback from g_, which may be empty. The window is placed once at construction and is
 * only ever hidden, never closed.
 */
#include "graphs/options/FenetreOptions.h"

#include "base/Platform.h"
#include "graphs/options/ControlesOptions.h"
#include "graphs/options/SelecteurCouleur.h"
#include "widgets/Display.h"
#include "widgets/Placement.h"
#include "widgets/Tooltip.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zelvaro {

namespace {

const QString kBulleCouleurTitre = QStringLiteral("Choisir la couleur du titre...");
const QString kBulleCouleurCourbe = QStringLiteral("Choisir la couleur de la courbe...");

// The slider column keeps at least this much, margins included; the labels
// beside it wrap onto a second line rather than push it out of the panel.
constexpr int kCurseurMin = 16 + 110 + 16;
// The colour button's 40 px plus the 12 px that ajouter puts on each side; rows without a button
// add this much blank space so their sliders line up with the others.
constexpr int kColonneBouton = 12 + 40 + 12;

// Rows have no margins or spacing of their own; all gaps come from the per-widget cells that
// ajouter builds.
QBoxLayout *ligneVide(QVBoxLayout *lignes)
{
    auto *ligne = new QHBoxLayout;
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    lignes->addLayout(ligne);
    return ligne;
}

} // namespace

placement::Geometrie geometrieOptions(const QRect &principale, const QRect &ecran, int largeur, int hauteur,
                                      double s)
{
    // g starts as the centred geometry, whose sizes are logical and are multiplied by s to give
    // screen pixels.
    placement::Geometrie g = placement::centrer_toplevel(principale, largeur, hauteur, s);
    // An empty screen rectangle means there is nothing to fit against, and the centred geometry is
    // used as is.
    if (ecran.isEmpty())
        return g;
    const int barre = static_cast<int>(std::ceil(placement::kBarreTitre * s));
    // Logical height that fits under the title bar: with s = 1.5, a screen 1000 px tall and a
    // title bar of 45 px, floor(955 / 1.5) = 636, so a window asking for 700 shrinks to 636.
    const int place = static_cast<int>(std::floor((ecran.height() - barre) / s));
    g.hauteur = std::min(g.hauteur, place);
    // The offsets place the window's frame, title bar included.
    const int bas = ecran.y() + ecran.height() - barre - static_cast<int>(std::ceil(g.hauteur * s));
    // The window moves up until its frame's bottom fits, but never above the screen's top; when
    // both cannot hold, max() lets the top win.
    g.y = std::max(std::min(g.y, bas), ecran.y());
    return g;
}

// ---- The shared frame ---------------------------------------------------------------

FenetreOptions::FenetreOptions(QWidget *parent, const QString &nom, int largeur, const QPixmap &icone_options,
                               SelecteurCouleur &selecteur)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), selecteur_(selecteur)
{
    setObjectName(nom);
    // Starts hidden; showing it is left to the caller.
    hide();
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(QStringLiteral("#353535")));
    setPalette(fond);
    // Needed for the dark Window colour of the palette to be painted behind the children.
    setAutoFillBackground(true);

    setWindowTitle(QStringLiteral("Zelvaro"));
    // Placed once, here: showing the window later leaves it where it was.
    const QRect ecran = placement::zoneEcranReelle(parent);
    const QRect principale = parent ? placement::rectangleReel(parent->window()) : ecran;
    const placement::Geometrie g = geometrieOptions(principale, ecran, largeur, kHauteur, scaleFactor());
    // setFixedSize also stops the user from resizing the window.
    setFixedSize(g.largeur, g.hauteur);
    placement::appliquer(this, g);
    // The icon is set 250 ms later, on a timer bound to this window (so it is dropped if the
    // window goes first), and only when the file exists.
    QTimer::singleShot(250, this, [this] {
        const QString icone = picturePath(QStringLiteral("images\\logo.ico"));
        if (QFile::exists(icone))
            setWindowIcon(QIcon(icone));
    });

    auto *grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(0);
    // Row 1 (the panel) takes all spare height and column 0 all spare width; the header sits in
    // row 0 and the close button in row 3.
    grille->setRowStretch(1, 1);
    grille->setColumnStretch(0, 1);
    // Wraps each widget in a margin cell spanning both grid columns, aligned as asked.
    auto placer = [grille](QWidget *w, int row, QMargins marges, Qt::Alignment alignement) {
        auto *cellule = new QVBoxLayout;
        cellule->setContentsMargins(marges);
        cellule->addWidget(w, 0, alignement);
        grille->addLayout(cellule, row, 0, 1, 2);
    };

    // Header: the options picture and " Options".
    titre_logo_options = new QWidget(this);
    titre_logo_options->setObjectName(QStringLiteral("titre_logo_options"));
    auto *entete = new QHBoxLayout(titre_logo_options);
    entete->setContentsMargins(20, 0, 20, 0);
    entete->setSpacing(0);
    auto *image = new QLabel(titre_logo_options);
    image->setPixmap(icone_options);
    auto *texte = new QLabel(QStringLiteral(" Options"), titre_logo_options);
    texte->setFont(policeTheme(40, true));
    texte->setStyleSheet(QStringLiteral("color: #ffae00;"));
    entete->addWidget(image, 0, Qt::AlignVCenter);
    entete->addWidget(texte, 0, Qt::AlignVCenter);
    placer(titre_logo_options, 0, {20, 25, 20, 5}, Qt::AlignLeft | Qt::AlignTop);

    // The light panel that carries the rows. A window made shorter than the
    // panel needs scrolls it, every row keeping its height.
    defilement_fond = new QScrollArea(this);
    defilement_fond->setObjectName(QStringLiteral("defilement_fond"));
    defilement_fond->setFrameShape(QFrame::NoFrame);
    defilement_fond->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // widgetResizable makes frame_fond follow the viewport's width; with horizontal scrolling off,
    // only a vertical bar can appear, when the window is shorter than the rows.
    defilement_fond->setWidgetResizable(true);
    defilement_fond->setAutoFillBackground(false);
    // Neither the scroll area nor its viewport paints, so the dark window shows past the panel's
    // rounded corners.
    defilement_fond->viewport()->setAutoFillBackground(false);
    // Created without a parent: setWidget below reparents it and the scroll area takes ownership.
    frame_fond = new QFrame;
    frame_fond->setObjectName(QStringLiteral("frame_fond"));
    // The #frame_fond selector keeps the rule off child frames, such as the QLabel rows, which are
    // QFrames too.
    frame_fond->setStyleSheet(QStringLiteral("QFrame#frame_fond { background: #efefef; border-radius: 12px; }"));
    lignes_ = new QVBoxLayout(frame_fond);
    lignes_->setContentsMargins(0, 0, 0, 0);
    lignes_->setSpacing(0);
    defilement_fond->setWidget(frame_fond);
    // The scroll area fills its widget's rectangle; the panel's corners are round.
    frame_fond->setAutoFillBackground(false);
    placer(defilement_fond, 1, {30, 20, 30, 10}, {});
    // A slider row across the panel: label (30 and 10 around it), slider, colour button.
    largeurEtiquette_ = largeur - 2 * 30 - (30 + 10) - kCurseurMin - kColonneBouton;

    btn_annuler_option = new QPushButton(QStringLiteral("Fermer"), this);
    btn_annuler_option->setObjectName(QStringLiteral("btn_annuler_option"));
    btn_annuler_option->setFixedWidth(100);
    btn_annuler_option->setFont(policeTheme(24, false));
    btn_annuler_option->setCursor(Qt::PointingHandCursor);
    btn_annuler_option->setStyleSheet(QStringLiteral(
        "QPushButton { background: #0066ff; color: #dce4ee; border: none; border-radius: 6px;"
        " padding: 3px 0; }"
        " QPushButton:hover { background: #2f82ff; }"));
    // "Fermer" only hides the window, like the close box.
    connect(btn_annuler_option, &QPushButton::clicked, this, &FenetreOptions::fermer);
    placer(btn_annuler_option, 3, {50, 10, 50, 20}, Qt::AlignRight);
}

void FenetreOptions::fermer() { hide(); }

void FenetreOptions::closeEvent(QCloseEvent *event)
{
    // Kept for the whole session: the close box only hides it.
    event->ignore();
    fermer();
}

std::optional<QString> FenetreOptions::toplevel_pick_color(BoutonCouleur *ref_bouton)
{
    // The picker opens on the button's current colour; when it returns no colour the button is
    // left as it was and nothing is returned.
    std::optional<QString> couleur = selecteur_.choisir(this, ref_bouton->couleur());
    if (couleur)
        ref_bouton->setCouleur(*couleur);
    return couleur;
}

void FenetreOptions::ajouter(QBoxLayout *ligne, QWidget *w, int gauche, int haut, int droite, int bas,
                             int etirement)
{
    auto *cellule = new QVBoxLayout;
    cellule->setContentsMargins(gauche, haut, droite, bas);
    // A stretched widget gets no alignment, so it fills its cell and the cell takes the given
    // stretch; otherwise the widget keeps its own size, left-aligned and vertically centred.
    cellule->addWidget(w, 0, etirement ? Qt::Alignment{} : Qt::AlignLeft | Qt::AlignVCenter);
    ligne->addLayout(cellule, etirement);
}

FenetreOptions::LigneTitre FenetreOptions::ligneTitre(QString &titre, int &taille, const QString &couleur,
                                                      const QString &bulleSaisie,
                                                      const std::function<void()> &modifier_titre,
                                                      const std::function<void()> &modifier_taille)
{
    // The row holds label, entry, colour button and size list, in that order. titre and taille are
    // bound by reference into the handlers below, so they must outlive the window.
    QBoxLayout *ligne = ligneVide(lignes_);
    ajouter(ligne, creerEtiquette(QStringLiteral("Titre : "), frame_fond), 30, 30, 0, 10);

    // Value-initialised, so every pointer not set below stays null.
    LigneTitre l{};
    l.saisie = creerSaisieTitre(titre, frame_fond);
    new Tooltip(l.saisie, bulleSaisie);
    // The entry is captured by pointer and the callback by copy; the title string is written
    // before the callback runs, so the callback sees the new text.
    auto appliquerTitre = [saisie = l.saisie, &titre, modifier_titre] {
        titre = saisie->text();
        appeler(modifier_titre);
    };
    // Return, and the focus leaving the entry with a text not yet applied.
    connect(l.saisie, &QLineEdit::editingFinished, this, appliquerTitre);
    // The entry is the stretched cell and takes the row's spare width.
    ajouter(ligne, l.saisie, 0, 30, 0, 10, 1);

    l.bouton = new BoutonCouleur(couleur, kBulleCouleurTitre, frame_fond);
    ajouter(ligne, l.bouton, 12, 30, 12, 10);

    // The current size is shown as its decimal number; a size missing from the list still shows
    // because the box is editable.
    l.liste = new ListeOptions(taillesTitre(), QString::number(taille), 66, frame_fond);
    new Tooltip(l.liste, QStringLiteral("Modifier la taille du titre"));
    // textActivated only fires for a user's choice, not for programmatic changes; a text that is
    // not a number would give toInt() == 0.
    connect(l.liste, &QComboBox::textActivated, this, [&taille, modifier_taille](const QString &valeur) {
        taille = valeur.toInt();
        appeler(modifier_taille);
    });
    ajouter(ligne, l.liste, 0, 30, 12, 10);

    // The entry has the window's keyboard focus when it is first shown.
    l.saisie->setFocus();
    return l;
}

FenetreOptions::LigneCurseur FenetreOptions::ligneCurseur(const QString &etiquette, double valeur,
                                                          const std::optional<QString> &couleur)
{
    QBoxLayout *ligne = ligneVide(lignes_);
    QLabel *texte = creerEtiquette(etiquette, frame_fond);
    // The label wraps onto extra lines instead of widening, since its width is fixed to leave the
    // slider its minimum.
    texte->setWordWrap(true);
    texte->setFixedWidth(largeurEtiquette_);
    ajouter(ligne, texte, 30, 10, 10, 10);

    LigneCurseur l{};
    l.curseur = new CurseurOptions(valeur, frame_fond);
    // The tooltip is returned with the row so glisser can rewrite its text as the slider moves.
    l.bulle = new Tooltip(l.curseur, texteCurseur(valeur));
    // The slider is the stretched cell, with 16 px on each side.
    ajouter(ligne, l.curseur, 16, 0, 16, 0, 1);

    // No colour means no button: the blank space keeps this slider the same length as those on
    // rows with a button.
    if (couleur) {
        l.bouton = new BoutonCouleur(*couleur, kBulleCouleurCourbe, frame_fond);
        ajouter(ligne, l.bouton, 12, 0, 12, 0);
    } else {
        ligne->addSpacing(kColonneBouton);
    }
    return l;
}

QComboBox *FenetreOptions::ligneListe(const QString &etiquette, const QStringList &valeurs,
                                      const QString &valeur, int largeur)
{
    QBoxLayout *ligne = ligneVide(lignes_);
    ajouter(ligne, creerEtiquette(etiquette, frame_fond), 30, 10, 0, 10);
    QComboBox *liste = new ListeOptions(valeurs, valeur, largeur, frame_fond);
    ajouter(ligne, liste, 30, 10, 0, 10);
    // The trailing stretch keeps the label and list packed on the left.
    ligne->addStretch(1);
    return liste;
}

CaseACocher *FenetreOptions::ligneCase(const QString &texte, int drapeau, int marge_haut, int marge_bas)
{
    QBoxLayout *ligne = ligneVide(lignes_);
    // Only a flag of exactly 1 starts the box checked; any other value leaves it unchecked.
    auto *c = new CaseACocher(texte, drapeau == 1, frame_fond);
    ajouter(ligne, c, 30, marge_haut, 30, marge_bas);
    ligne->addStretch(1);
    return c;
}

// The final stretch holds the rows at the top of the panel; it must come after the last row, or
// later rows would land below it.
void FenetreOptions::finirPanneau() { lignes_->addStretch(1); }

void FenetreOptions::appeler(const std::function<void()> &f)
{
    // An empty std::function is skipped, so any callback in the handler structs may be left unset.
    if (f)
        f();
}

// 1 becomes 0 and any other value becomes 1, so a stray 2 comes out as 1.
void FenetreOptions::basculer(int &drapeau) { drapeau = drapeau == 1 ? 0 : 1; }

void FenetreOptions::glisser(double value, Tooltip *bulle, double &attribut,
                             const std::function<void()> &appliquer)
{
    // Tooltip, then field, then callback: the callback runs once the field already holds the new
    // value.
    bulle->setText(texteCurseur(value));
    attribut = value;
    appeler(appliquer);
}

void FenetreOptions::choisirCouleur(BoutonCouleur *ref_bouton, QString &attribut,
                                    const std::function<void()> &appliquer)
{
    // The field and callback are touched only when a colour was chosen.
    if (std::optional<QString> couleur = toplevel_pick_color(ref_bouton)) {
        attribut = *couleur;
        appeler(appliquer);
    }
}

void FenetreOptions::cliquerGrille(bool principale, int &var_quadrillage1, int &var_quadrillage2,
                                   CaseACocher *case1, CaseACocher *case2,
                                   const std::function<void()> &affichage)
{
    // Both grid flags go to the rule together, which returns both; each is written back and both
    // boxes are re-synced from the result, since the click has already toggled the clicked box's
    // own state.
    const Grilles avant{var_quadrillage1, var_quadrillage2};
    const Grilles apres = principale ? basculerGrillePrincipale(avant) : basculerGrilleSecondaire(avant);
    var_quadrillage1 = apres.principale;
    var_quadrillage2 = apres.secondaire;
    case1->setChecked(apres.principale == 1);
    case2->setChecked(apres.secondaire == 1);
    appeler(affichage);
}

// ---- Spectrum ---------------------------------------------------------------------------

FenetreOptionsSpectre::FenetreOptionsSpectre(QWidget *parent, ApparenceSpectre &apparence,
                                             GestionnairesSpectre gestionnaires, const QPixmap &icone_options,
                                             SelecteurCouleur &selecteur)
    : FenetreOptions(parent, QStringLiteral("toplevel_options_abs"), 500, icone_options, selecteur),
      a_(apparence), g_(std::move(gestionnaires))
{
    // Rows are built in display order: title, line slider, point slider, then the three check
    // boxes.
    const LigneTitre titre = ligneTitre(a_.titre_graphique_abs, a_.taille_titre_graphique,
                                        a_.couleur_titre_graphique_spectre,
                                        QStringLiteral("Modifier le titre du graphique"), g_.modifier_titre_abs,
                                        g_.modifier_taille_titre_abs);
    saisie_titre_abs = titre.saisie;
    btn_couleur_titre_graphique_abs = titre.bouton;
    combobox_taille_police = titre.liste;

    const LigneCurseur courbe = ligneCurseur(QStringLiteral("Taille et couleur de la courbe :"),
                                             a_.epaisseur_trait_graphique_abs, a_.couleur_courbe_abs);
    // Pointers taken from the returned rows are what the handlers below use; the spectrum's point
    // row has no colour, so it has no button.
    slider_abs = courbe.curseur;
    tooltip_slider_abs = courbe.bulle;
    btn_couleur_courbe_abs = courbe.bouton;

    const LigneCurseur points = ligneCurseur(QStringLiteral("Taille des points sur le graphique:"),
                                             a_.taille_point_courbe_abs, std::nullopt);
    slider_points_abs = points.curseur;
    tooltip_slider_point_abs = points.bulle;

    case_fond_abs = ligneCase(QStringLiteral("Afficher un fond blanc sous la courbe"), a_.var_fond_abs, 10, 10);
    case_quadrillage1_abs = ligneCase(QStringLiteral("Afficher la grille principale"), a_.var_quadrillage1_abs,
                                      10, 10);
    // The last row has no bottom margin; the panel's final stretch follows it.
    case_quadrillage2_abs = ligneCase(QStringLiteral("Afficher la grille secondaire"), a_.var_quadrillage2_abs,
                                      10, 0);
    finirPanneau();

    connect(btn_couleur_titre_graphique_abs, &QPushButton::clicked, this,
            [this] { choix_couleur_titre_abs(btn_couleur_titre_graphique_abs); });
    connect(btn_couleur_courbe_abs, &QPushButton::clicked, this, [this] { choix_couleur_abs(btn_couleur_courbe_abs); });
    // The slider's int value converts to the handlers' double parameter.
    connect(slider_abs, &QSlider::valueChanged, this, [this](int v) { slider_event_epaisseur_abs(v); });
    connect(slider_points_abs, &QSlider::valueChanged, this, [this](int v) { slider_event_point_abs(v); });
    // clicked fires after Qt has already toggled the box; the handler then sets the box back from
    // the flag it updated, so box and flag cannot drift apart.
    connect(case_fond_abs, &QCheckBox::clicked, this, [this] { case_a_cocher_fond_abs(); });
    connect(case_quadrillage1_abs, &QCheckBox::clicked, this, [this] { case_a_cocher_quadrillage1_abs(); });
    connect(case_quadrillage2_abs, &QCheckBox::clicked, this, [this] { case_a_cocher_quadrillage2_abs(); });
}

void FenetreOptionsSpectre::slider_event_epaisseur_abs(double value)
{
    glisser(value, tooltip_slider_abs, a_.epaisseur_trait_graphique_abs, g_.modifier_epaisseur_courbe_abs);
}

void FenetreOptionsSpectre::slider_event_point_abs(double value)
{
    glisser(value, tooltip_slider_point_abs, a_.taille_point_courbe_abs, g_.modifier_taille_point_abs);
}

void FenetreOptionsSpectre::choix_couleur_titre_abs(BoutonCouleur *ref_bouton)
{
    choisirCouleur(ref_bouton, a_.couleur_titre_graphique_spectre, g_.modifier_couleur_titre_abs);
}

void FenetreOptionsSpectre::choix_couleur_abs(BoutonCouleur *ref_bouton)
{
    choisirCouleur(ref_bouton, a_.couleur_courbe_abs, g_.modifier_couleur_courbe_abs);
}

void FenetreOptionsSpectre::case_a_cocher_fond_abs()
{
    // Flag first, box from the flag next, callback last, so the callback sees the new state.
    basculer(a_.var_fond_abs);
    case_fond_abs->setChecked(a_.var_fond_abs == 1);
    appeler(g_.case_a_cocher_fond_abs);
}

void FenetreOptionsSpectre::case_a_cocher_quadrillage1_abs()
{
    cliquerGrille(true, a_.var_quadrillage1_abs, a_.var_quadrillage2_abs, case_quadrillage1_abs,
                  case_quadrillage2_abs, g_.affichage_quadrillage_abs);
}

void FenetreOptionsSpectre::case_a_cocher_quadrillage2_abs()
{
    cliquerGrille(false, a_.var_quadrillage1_abs, a_.var_quadrillage2_abs, case_quadrillage1_abs,
                  case_quadrillage2_abs, g_.affichage_quadrillage_abs);
}

// ---- Calibration law ----------------------------------------------------------------------

FenetreOptionsLoi::FenetreOptionsLoi(QWidget *parent, ApparenceLoi &apparence, GestionnairesLoi gestionnaires,
                                     const QPixmap &icone_options, SelecteurCouleur &selecteur)
    : FenetreOptions(parent, QStringLiteral("toplevel_options_loi"), 550, icone_options, selecteur),
      a_(apparence), g_(std::move(gestionnaires))
{
    // Same frame as the spectrum window but 550 wide, with a colour on both slider rows, a unit
    // list and an R² check box.
    const LigneTitre titre = ligneTitre(a_.titre_graphique_loi, a_.taille_titre_graphique_loi,
                                        a_.couleur_titre_graphique_loi,
                                        QStringLiteral("Saisir le titre du graphique"), g_.modifier_titre_loi,
                                        g_.modifier_taille_titre_loi);
    saisie_titre_loi = titre.saisie;
    btn_couleur_titre_graphique_loi = titre.bouton;
    combobox_taille_police_loi = titre.liste;

    const LigneCurseur courbe = ligneCurseur(QStringLiteral("Taille et couleur de la courbe :"),
                                             a_.epaisseur_trait_graphique_loi, a_.couleur_courbe_loi);
    // This slider sets the line thickness; its handler writes epaisseur_trait_graphique_loi.
    slider = courbe.curseur;
    tooltip_slider_loi = courbe.bulle;
    btn_couleur_courbe_loi = courbe.bouton;

    const LigneCurseur points = ligneCurseur(QStringLiteral("Taille et couleur des points :"),
                                             a_.taille_point_courbe_loi, a_.couleur_points_loi);
    slider_points_loi = points.curseur;
    tooltip_slider_point = points.bulle;
    btn_couleur_points_loi = points.bouton;

    // The unit list is 120 px wide and starts on the stored unit.
    combobox_unite_loi = ligneListe(QStringLiteral("Unité de la concentration :"), unitesConcentration(),
                                    a_.unite_concentration_loi, 120);
    case_quadrillage1_loi = ligneCase(QStringLiteral("Afficher la grille principale"), a_.var_quadrillage1_loi,
                                      10, 10);
    case_quadrillage2_loi = ligneCase(QStringLiteral("Afficher la grille secondaire"), a_.var_quadrillage2_loi,
                                      10, 10);
    case_coef_determination = ligneCase(QStringLiteral("Afficher le coefficient de détermination R²"),
                                        a_.var_coef_determination, 10, 0);
    finirPanneau();

    connect(btn_couleur_titre_graphique_loi, &QPushButton::clicked, this,
            [this] { choix_couleur_titre_loi(btn_couleur_titre_graphique_loi); });
    connect(btn_couleur_courbe_loi, &QPushButton::clicked, this, [this] { choix_couleur(btn_couleur_courbe_loi); });
    connect(btn_couleur_points_loi, &QPushButton::clicked, this,
            [this] { choix_couleur_points_loi(btn_couleur_points_loi); });
    connect(slider, &QSlider::valueChanged, this, [this](int v) { slider_event_taille_points_loi(v); });
    connect(slider_points_loi, &QSlider::valueChanged, this, [this](int v) { slider_event_point_loi(v); });
    // Only a user's choice from the list writes the unit, then the callback runs.
    connect(combobox_unite_loi, &QComboBox::textActivated, this, [this](const QString &valeur) {
        a_.unite_concentration_loi = valeur;
        appeler(g_.modifier_unite_concentration_loi);
    });
    connect(case_quadrillage1_loi, &QCheckBox::clicked, this, [this] { case_a_cocher_quadrillage1_loi(); });
    connect(case_quadrillage2_loi, &QCheckBox::clicked, this, [this] { case_a_cocher_quadrillage2_loi(); });
    connect(case_coef_determination, &QCheckBox::clicked, this, [this] { case_a_cocher_coef_determination(); });
}

void FenetreOptionsLoi::slider_event_taille_points_loi(double value)
{
    // Writes the line thickness despite the handler's name; the point size has its own handler
    // below.
    glisser(value, tooltip_slider_loi, a_.epaisseur_trait_graphique_loi, g_.modifier_epaisseur_courbe_loi);
}

void FenetreOptionsLoi::slider_event_point_loi(double value)
{
    glisser(value, tooltip_slider_point, a_.taille_point_courbe_loi, g_.modifier_taille_point_loi);
}

void FenetreOptionsLoi::choix_couleur_titre_loi(BoutonCouleur *ref_bouton)
{
    choisirCouleur(ref_bouton, a_.couleur_titre_graphique_loi, g_.modifier_couleur_titre_loi);
}

void FenetreOptionsLoi::choix_couleur(BoutonCouleur *ref_bouton)
{
    choisirCouleur(ref_bouton, a_.couleur_courbe_loi, g_.modifier_couleur_courbe_loi);
}

void FenetreOptionsLoi::choix_couleur_points_loi(BoutonCouleur *ref_bouton)
{
    choisirCouleur(ref_bouton, a_.couleur_points_loi, g_.modifier_couleur_points_loi);
}

void FenetreOptionsLoi::case_a_cocher_quadrillage1_loi()
{
    cliquerGrille(true, a_.var_quadrillage1_loi, a_.var_quadrillage2_loi, case_quadrillage1_loi,
                  case_quadrillage2_loi, g_.affichage_quadrillage_loi);
}

void FenetreOptionsLoi::case_a_cocher_quadrillage2_loi()
{
    cliquerGrille(false, a_.var_quadrillage1_loi, a_.var_quadrillage2_loi, case_quadrillage1_loi,
                  case_quadrillage2_loi, g_.affichage_quadrillage_loi);
}

void FenetreOptionsLoi::case_a_cocher_coef_determination()
{
    // The same flag-then-box-then-callback order as the other single check boxes.
    basculer(a_.var_coef_determination);
    case_coef_determination->setChecked(a_.var_coef_determination == 1);
    appeler(g_.case_a_cocher_coef_determination);
}

// ---- Kinetics -------------------------------------------------------------------------------

FenetreOptionsCinetique::FenetreOptionsCinetique(QWidget *parent, ApparenceCinetique &apparence,
                                                 GestionnairesCinetique gestionnaires,
                                                 const QPixmap &icone_options, SelecteurCouleur &selecteur)
    : FenetreOptions(parent, QStringLiteral("toplevel_options_cinetique"), 500, icone_options, selecteur),
      a_(apparence), g_(std::move(gestionnaires))
{
    // Kinetics puts the point slider before the model slider, and both carry a colour button.
    const LigneTitre titre = ligneTitre(a_.titre_graphique_cinetique, a_.taille_titre_graphique_cinetique,
                                        a_.couleur_titre_graphique_cinetique,
                                        QStringLiteral("Saisir le titre du graphique"),
                                        g_.modifier_titre_cinetique, g_.modifier_taille_titre_cinetique);
    saisie_titre_cinetique = titre.saisie;
    btn_couleur_titre_graphique_cinetique = titre.bouton;
    combobox_taille_police_cinetique = titre.liste;

    const LigneCurseur points = ligneCurseur(QStringLiteral("Taille des points sur le graphique :"),
                                             a_.taille_point_courbe_cinetique, a_.couleur_points_cinetique);
    slider_points_cinetique = points.curseur;
    tooltip_slider_point_cinetique = points.bulle;
    btn_couleur_points_cinetique = points.bouton;

    const LigneCurseur modele = ligneCurseur(QStringLiteral("Taille et couleur de la modélisation :"),
                                             a_.epaisseur_trait_graphique_cinetique, a_.couleur_courbe_cinetique);
    slider_modelisation_cinetique = modele.curseur;
    tooltip_slider_modelisation_cinetique = modele.bulle;
    btn_couleur_courbe_cinetique = modele.bouton;

    // The first check box sits 30 px below the slider rows instead of 10.
    case_quadrillage1_cinetique = ligneCase(QStringLiteral("Afficher la grille principale"),
                                            a_.var_quadrillage1_cinetique, 30, 10);
    case_quadrillage2_cinetique = ligneCase(QStringLiteral("Afficher la grille secondaire"),
                                            a_.var_quadrillage2_cinetique, 10, 10);
    finirPanneau();

    connect(btn_couleur_titre_graphique_cinetique, &QPushButton::clicked, this,
            [this] { choix_couleur_titre_cinetique(btn_couleur_titre_graphique_cinetique); });
    connect(btn_couleur_points_cinetique, &QPushButton::clicked, this,
            [this] { choix_couleur_points_cinetique(btn_couleur_points_cinetique); });
    connect(btn_couleur_courbe_cinetique, &QPushButton::clicked, this,
            [this] { choix_couleur_modelisation_cinetique(btn_couleur_courbe_cinetique); });
    // Each slider feeds its own handler: points to taille_point_courbe_cinetique, model to
    // epaisseur_trait_graphique_cinetique.
    connect(slider_points_cinetique, &QSlider::valueChanged, this, [this](int v) { slider_event_point_cinetique(v); });
    connect(slider_modelisation_cinetique, &QSlider::valueChanged, this,
            [this](int v) { slider_event_taille_modelisation_cinetique(v); });
    connect(case_quadrillage1_cinetique, &QCheckBox::clicked, this, [this] { case_a_cocher_quadrillage1_cinetique(); });
    connect(case_quadrillage2_cinetique, &QCheckBox::clicked, this, [this] { case_a_cocher_quadrillage2_cinetique(); });
}

void FenetreOptionsCinetique::slider_event_point_cinetique(double value)
{
    // Updates the point-size tooltip and field, then runs the point-size callback.
    glisser(value, tooltip_slider_point_cinetique, a_.taille_point_courbe_cinetique,
            g_.modifier_taille_point_cinetique);
}

void FenetreOptionsCinetique::slider_event_taille_modelisation_cinetique(double value)
{
    // Writes the model line thickness, then runs the thickness callback.
    glisser(value, tooltip_slider_modelisation_cinetique, a_.epaisseur_trait_graphique_cinetique,
            g_.modifier_epaisseur_courbe_cinetique);
}

void FenetreOptionsCinetique::choix_couleur_titre_cinetique(BoutonCouleur *ref_bouton)
{
    choisirCouleur(ref_bouton, a_.couleur_titre_graphique_cinetique, g_.modifier_couleur_titre_cinetique);
}

void FenetreOptionsCinetique::choix_couleur_points_cinetique(BoutonCouleur *ref_bouton)
{
    choisirCouleur(ref_bouton, a_.couleur_points_cinetique, g_.modifier_couleur_points_cinetique);
}

void FenetreOptionsCinetique::choix_couleur_modelisation_cinetique(BoutonCouleur *ref_bouton)
{
    choisirCouleur(ref_bouton, a_.couleur_courbe_cinetique, g_.modifier_couleur_courbe_cinetique);
}

void FenetreOptionsCinetique::case_a_cocher_quadrillage1_cinetique()
{
    // Both kinetics grid boxes go through cliquerGrille, so toggling one re-syncs the pair from
    // the returned flags.
    cliquerGrille(true, a_.var_quadrillage1_cinetique, a_.var_quadrillage2_cinetique, case_quadrillage1_cinetique,
                  case_quadrillage2_cinetique, g_.affichage_quadrillage_cinetique);
}

void FenetreOptionsCinetique::case_a_cocher_quadrillage2_cinetique()
{
    cliquerGrille(false, a_.var_quadrillage1_cinetique, a_.var_quadrillage2_cinetique, case_quadrillage1_cinetique,
                  case_quadrillage2_cinetique, g_.affichage_quadrillage_cinetique);
}

} // namespace zelvaro
