/*
 * Runs the Beer-Lambert screen. It links the standards table's widgets to the EtatLoi transitions
 * and draws the results on the law figure: the standards' crosses, the fitted line, the equation
 * box and the unknown cuvette's markers. A table event changes etat, and mise_a_jour_graphique_loi
 * then rebuilds the crosses and axes and asks etat whether to refit. modelisation_loi fits, draws
 * the line and the box, hands the fit to etat and arms the lasso. A lasso selection refits on the
 * enclosed points only. lierGraphique must run before any drawing, since it sets fig_ and
 * apparence_, and every change ends with a queued redraw.
 */
#include "calibration/LoiBeerLambert.h"

#include "base/NumberText.h"
#include "calibration/BoiteEquation.h"
#include "calibration/GraphiqueLoi.h"
#include "graphs/LawAxis.h"
#include "graphs/NuageCroix.h"
#include "widgets/IconButtons.h"
#include "widgets/MenuSurgissant.h"
#include "widgets/RelativePlace.h"
#include "widgets/StepWindow.h"
#include "widgets/ToplevelMessage.h"

#include <QGraphicsSimpleTextItem>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace zelvaro {

namespace {

// The law graph's layers, bottom to top: the line, the unknown cuvette's dashed
// lines and labels ("main"); the crosses; the equation box; the unknown point.
const QString kCalqueDroite = QStringLiteral("main");
// These three layers are created above "main" by lierGraphique, in this order.
const QString kCalquePoints = QStringLiteral("points_loi");
const QString kCalqueBoite = QStringLiteral("boite_loi");
const QString kCalquePointCuve = QStringLiteral("point_cuve_loi");

const QString kCouleurMarqueurs = QStringLiteral("red");
const QString kGris = QStringLiteral("gray");

// Takes an artist off the graph, if it is there.
template <class Item> void retirerItem(QCustomPlot *plot, QPointer<Item> &item)
{
    // The QPointer is null once the plot has deleted the item. Resetting it keeps a later call
    // from removing the same artist twice.
    if (item)
        plot->removeItem(item.data());
    item = nullptr;
}

template <class Plottable> void retirerPlottable(QCustomPlot *plot, QPointer<Plottable> &p)
{
    if (p)
        plot->removePlottable(p.data());
    p = nullptr;
}

} // namespace

LoiBeerLambert::LoiBeerLambert(ServicesLoi services, WidgetsLoi widgets, QObject *parent)
    : QObject(parent), s_(std::move(services)), w_(std::move(widgets))
{
    // A one-shot timer that re-enables the standards' buttons one second after a reading has been
    // started.
    reactivation_btn_tableau = new QTimer(this);
    reactivation_btn_tableau->setSingleShot(true);
    reactivation_btn_tableau->setTimerType(Qt::PreciseTimer);
    reactivation_btn_tableau->setInterval(1000);
    connect(reactivation_btn_tableau, &QTimer::timeout, this, &LoiBeerLambert::active_btn_tableau);

    // The table's controls reach the handlers while the calibration lives: the
    // connections go with it.
    tableau_ = new TableauLoi({w_.cuve, w_.cuve_hover, w_.icone_fleche_gauche_foncee, w_.icone_fleche_droite_foncee},
                              w_.frame_loi);
    // Each table signal reaches one handler. The connections end when this object is destroyed.
    TableauLoi *t = tableau_;
    connect(t, &TableauLoi::cuveEtalonCliquee, this, &LoiBeerLambert::clique_bouton_tab_loi);
    connect(t, &TableauLoi::saisieQuittee, this, &LoiBeerLambert::lecture_saisie_concentration_loi);
    connect(t, &TableauLoi::boutonXClique, this, &LoiBeerLambert::clique_btn_x);
    connect(t, &TableauLoi::cuveXPrecedente, this, &LoiBeerLambert::cuve_x_precedente);
    connect(t, &TableauLoi::cuveXSuivante, this, &LoiBeerLambert::cuve_x_suivante);
    connect(t, &TableauLoi::celluleXCliquee, this, &LoiBeerLambert::supprimer_cuve_x);
    // One hover signal is split into the four icon handlers by side and by enter or leave.
    connect(t, &TableauLoi::flecheSurvolee, this, [this](bool droite, bool entree) {
        if (droite)
            entree ? on_enter_fleche_doite() : on_leave_fleche_droite();
        else
            entree ? on_enter_fleche_gauche() : on_leave_fleche_gauche();
    });
}

LoiBeerLambert::~LoiBeerLambert()
{
    // Deleted here although its parent is the frame. A QPointer that is already null, because the
    // frame went first, makes this delete do nothing.
    delete tableau_.data();
}

void LoiBeerLambert::lierGraphique(const Figure &fig_loi, const ApparenceLoi &apparence)
{
    fig_ = fig_loi;
    apparence_ = &apparence;
    QCustomPlot *p = fig_.plot;
    QString dessous = kCalqueDroite;
    // Each missing layer goes just above the previous one, giving main < points < box < cuvette
    // point. Existing layers are kept, so a second call adds none.
    for (const QString &calque : {kCalquePoints, kCalqueBoite, kCalquePointCuve}) {
        if (!p->layer(calque))
            p->addLayer(calque, p->layer(dessous), QCustomPlot::limAbove);
        dessous = calque;
    }
}

bool LoiBeerLambert::etapeOuverte() const
{
    return s_.etape.etape_ouverte();
}

void LoiBeerLambert::redessinerPlusTard()
{
    zelvaro::redessinerPlusTard(fig_.plot);
}

// A notice with the warning picture and a single "Ok", not waited for.
void LoiBeerLambert::avertir(int largeur, int hauteur, const QString &message, int wraplength)
{
    // The message object is not kept: nothing waits for its answer.
    new ToplevelMessage(s_.fenetre, largeur, hauteur, message, QStringLiteral("Ok"), QString(), s_.image_warning(),
                        wraplength);
}

QPen LoiBeerLambert::stylo(const QString &couleur, double points) const
{
    QPen pen{QColor(couleur)};
    // The width is given in points and converted for the plot's resolution.
    pen.setWidthF(pointsToPixels(fig_.plot, points));
    return pen;
}

// A canvas text keeps its centre (stored with it) whatever its new text. One
// wider than the room its cell gives (stored with it too) is drawn smaller: a
// computed concentration such as "-2.50 × 10⁻¹⁰⁰" would run past the cell.
void LoiBeerLambert::ecrireCellule(QGraphicsSimpleTextItem *item, const QString &texte)
{
    if (!item)
        return;
    item->setText(texte);
    const QRectF r = item->boundingRect();
    // data(1) holds the width the cell allows. Example: 100 pixels of room for a 150-pixel text
    // gives a scale of 2/3.
    const double place = item->data(1).toDouble();
    const double echelle = place > 0 && r.width() > place ? place / r.width() : 1.0;
    item->setScale(echelle);
    const QVariant centre = item->data(0);
    if (centre.isValid())
        item->setPos(centre.toPointF() - echelle * r.center());
}

std::array<QString, 7> LoiBeerLambert::textes_saisies() const
{
    std::array<QString, 7> t;
    // Copies at most seven entries; the slots with no entry stay empty strings.
    for (std::size_t j = 0; j < t.size() && j < tableau_->saisie_tableau().size(); ++j)
        t[j] = tableau_->saisie_tableau()[j]->text();
    return t;
}

// ------------------------------------------------------------ screen and table

void LoiBeerLambert::loi_beert_lambert()
{
    // Does nothing while a step window is open or an acquisition is running, or when the
    // wavelength check stops it.
    if (etapeOuverte() || (s_.acquisition_arduino_en_cours && s_.acquisition_arduino_en_cours()))
        return;
    if (s_.verifier_selection_longueur_onde && s_.verifier_selection_longueur_onde())
        return;
    w_.frame_loi->raise();
    // The table decides whether the first-step help is due; when it is not, the screen is only
    // raised.
    if (!etat.tableau.montrer_premiere_etape())
        return;
    StepWindow &h = s_.etape;
    h.customTopLevel(QStringLiteral("  Loi de Beer-Lambert"),
                     QStringLiteral("Insérez successivement les\nsolutions étalons puis cliquez sur\nle numéro de "
                                    "leur cuve\npour mesurer l'absorbance."),
                     s_.image_cuves_etalons());
    h.creer_button1_toplevel(QStringLiteral("Fermer"), [&h] { h.fermer_customTopLevel(); }, 0, 1);
    h.btn_information(QStringLiteral("La loi de Beer-Lambert établit une relation entre l’absorbance A d’une "
                                     "espèce chimique colorée\net sa concentration C."));
}

void LoiBeerLambert::lecture_saisie_concentration_loi(int j, bool parRetour)
{
    if (j < 0 || j >= int(tableau_->saisie_tableau().size()))
        return;
    // Return moves the focus to the next entry, and the entry then reports being left a second
    // time. This flag swallows that one repeat call.
    bool &dejaFaite = validation_deja_faite[std::size_t(j)];
    if (dejaFaite) {
        dejaFaite = false;
        return;
    }
    if (parRetour) {
        dejaFaite = true;
        // Wraps around, so Return in the last entry goes to the first.
        tableau_->saisie_tableau()[std::size_t((j + 1) % tableau_->saisie_tableau().size())]->setFocus();
    }
    const TableauEtalons::ResultatSaisie r = etat.saisir_concentration(j, textes_saisies());
    if (r.incorrecte) {
        avertir(480, 220,
                QStringLiteral("Saisie incorrecte ! \nVeuillez saisir une valeur au format accepté.\n\n"
                               "Exemple : 2,5 x 10⁻³ s'écrira 0.0025 ou 2.5e-3"),
                350);
        return;
    }
    // When the table dropped the standard's absorbance, its canvas cell is emptied to match.
    if (r.absorbance_effacee)
        ecrireCellule(tableau_->cellule_abs_tableau_loi()[std::size_t(j)], QString());
    if (r.points_refaits)
        mise_a_jour_graphique_loi();
}

void LoiBeerLambert::clique_bouton_tab_loi(int num_bouton)
{
    // The buttons are numbered from 1 and the cells from 0.
    const int j = num_bouton - 1;
    if (etapeOuverte() || j < 0 || j >= int(tableau_->cellule_abs_tableau_loi().size()))
        return;
    // The buttons stay disabled during the reading and until the timer fires, so no second reading
    // can start on top of it.
    desactive_btn_tableau();
    s_.texte_info_temps(QStringLiteral("Mesure en cours..."));
    // With no reading, the cell and the state are left as they were.
    if (const std::optional<Nombre> mesure = s_.mesure_absorbance_arduino()) {
        QGraphicsSimpleTextItem *cellule = tableau_->cellule_abs_tableau_loi()[std::size_t(j)];
        cellule->setFont(StepWindow::police_canvas(QStringLiteral("Calibri"), 14, true));
        ecrireCellule(cellule, texte_fixe(mesure->valeur, 3));
        // When the points were rebuilt, the graph is redrawn, and the shown cuvette's markers are
        // redrawn too if there was a reading, so they follow any new line.
        if (etat.mesurer_etalon(j, *mesure, textes_saisies())) {
            mise_a_jour_graphique_loi();
            if (etat.cuves.derniere_lecture())
                mise_a_jour_graphique_cuveX(etat.cuves.point_affiche());
        }
    }
    s_.texte_info_temps(QString());
    // The buttons come back a second later, with a reading or without one.
    reactivation_btn_tableau->start();
}

void LoiBeerLambert::desactive_btn_tableau()
{
    for (QPushButton *b : tableau_->btn_tableau_loi())
        b->setEnabled(false);
}

void LoiBeerLambert::active_btn_tableau()
{
    for (QPushButton *b : tableau_->btn_tableau_loi())
        b->setEnabled(true);
}

// ------------------------------------------------------------------ law graph

void LoiBeerLambert::mise_a_jour_graphique_loi()
{
    // The old crosses are removed and a new cloud is built each time, rather than updated.
    retirerPlottable(fig_.plot, points_loi);
    const std::vector<double> &C = liste_concentrations_loi();
    const std::vector<double> &A = liste_absorbances_loi();
    std::vector<QPointF> points;
    // Pairs the two lists only as far as the shorter one goes.
    for (std::size_t i = 0; i < C.size() && i < A.size(); ++i)
        points.emplace_back(C[i], A[i]);
    points_loi = new NuageCroix(fig_.x(), fig_.y());
    points_loi->setLayer(kCalquePoints);
    points_loi->remplacer(std::move(points), QColor(apparence_->couleur_points_loi));
    modifier_taille_point_loi();

    // The axes are reset to fit the standards before any refit, which drops any growth from an
    // earlier cuvette marker.
    const LimitesAxes l = limites_loi(C, A);
    fig_.y()->setRange(l.ymin, l.ymax);
    fig_.x()->setRange(l.xmin, l.xmax);
    // A shown model is refitted on every standard, since apres_changement_donnees has just dropped
    // the selection.
    if (const std::optional<Modele> m = etat.apres_changement_donnees())
        modelisation_loi(*m, C, A);
    else
        supprimer_modelisation_loi();
    notation_axe_loi();
    redessinerPlusTard();
}

void LoiBeerLambert::notation_axe_loi()
{
    applyLawAxisNotation(fig_, apparence_->unite_concentration_loi);
    redessinerPlusTard();
}

void LoiBeerLambert::dessinerDroite(const LawFit &fit, const std::vector<double> &abscisses, double xFin)
{
    retirerPlottable(fig_.plot, droite_modelisation);
    droite_modelisation = new QCPGraph(fig_.x(), fig_.y());
    droite_modelisation->setLayer(kCalqueDroite);
    droite_modelisation->setPen(stylo(apparence_->couleur_courbe_loi, apparence_->epaisseur_trait_graphique_loi));
    droite_modelisation->setSelectable(QCP::stNone);
    QVector<double> x, y;
    // The points are joined in order; being on one straight line, they draw a single segment from
    // x = 0 to the farthest x.
    for (const QPointF &p : points_droite(fit, abscisses, xFin)) {
        x << p.x();
        y << p.y();
    }
    droite_modelisation->setData(x, y);
}

void LoiBeerLambert::modelisation_loi(Modele modele_choisi, std::vector<double> coordonnees_x,
                                      std::vector<double> coordonnees_y)
{
    const ResultatAjustement r = ajuster(modele_choisi, coordonnees_x, coordonnees_y);
    switch (r.refus) {
    case RefusAjustement::Aucun:
        break;
    // No point: nothing is drawn and no message is given.
    case RefusAjustement::SansPoint:
        return;
    case RefusAjustement::UnSeulPoint:
        avertir(400, 230, message_refus(r.refus), 250);
        // The redraw drops the selection. It then refits on every standard if there are two or
        // more, or removes the model otherwise.
        mise_a_jour_graphique_loi();
        return;
    default:
        // No line through these points: no model, and no redraw, which would
        // only ask for the same fit again.
        avertir(400, 230, message_refus(r.refus), 250);
        menu_supprimer_modelisation_loi();
        return;
    }
    const LawFit &fit = *r.ajustement;
    const std::vector<double> &C = liste_concentrations_loi();
    const std::vector<double> &A = liste_absorbances_loi();

    // The old line, box and markers go before the new ones are drawn.
    supprimer_modelisation_loi();
    supprimer_traits_cuve_x();
    // The line runs through the fitted x values and on to 1.1 × the largest concentration of every
    // standard, including those a lasso left out.
    dessinerDroite(fit, coordonnees_x, fin_droite(C));
    const LimitesAxes l = limites_loi(C, A);
    fig_.x()->setRange(l.xmin, l.xmax);
    fig_.y()->setRange(l.ymin, l.ymax);
    notation_axe_loi();
    // Must come before the markers below, since it recomputes the unknown cuvettes' concentrations
    // from the new line.
    etat.appliquer(fit);
    activer_lasso_loi();

    ab = new BoiteEquation(fig_.plot);
    ab->setLayer(kCalqueBoite);
    ab->coin->setAxisRect(fig_.axes);
    // The box's corner is a fraction of the axis rectangle measured from its top-left, so 0.05 is
    // 5 % below the top edge.
    ab->coin->setCoords(0.05, 0.05); // 5 % from the left, 95 % from the bottom
    const QStringList textes =
        lignes_equation(fit, apparence_->unite_concentration_loi, apparence_->var_coef_determination == 1);
    std::vector<LigneBoite> lignes;
    // The first line is drawn larger and in its own colour; every other line is grey at 20 points.
    for (int i = 0; i < textes.size(); ++i) {
        if (i == 0)
            lignes.push_back({textes[i], QColor(QStringLiteral("#d60093")), 28, true});
        else
            lignes.push_back({textes[i], QColor(QStringLiteral("#555555")), 20, true});
    }
    ab->setLignes(std::move(lignes));

    // Only after a reading: the shown cuvette's markers and cell are refreshed with its new
    // concentration.
    if (etat.cuves.derniere_lecture()) {
        mise_a_jour_graphique_cuveX(etat.cuves.point_affiche());
        modifier_texte_champ_cuve_x();
    }
    redessinerPlusTard();
}

void LoiBeerLambert::supprimer_modelisation_loi()
{
    // The chosen model and the last fit's numbers stay in etat, so a later refit can reuse them.
    etat.supprimer_modelisation();
    retirerPlottable(fig_.plot, droite_modelisation);
    retirerItem(fig_.plot, ab);
    supprimer_traits_cuve_x();
    desactiver_lasso_loi();
    redessinerPlusTard();
}

// ------------------------------------------------------------- modelling menu

void LoiBeerLambert::menu_context_modelisation_loi(QPoint posEcran)
{
    if (etapeOuverte())
        return;
    QMenu *m = creerMenuSurgissant(s_.fenetre, kFondMenuClair);
    // Queued: an entry's boxes come once the menu is done with the click.
    const auto entree = [&](const QString &libelle, std::function<void()> action) {
        connect(m->addAction(libelle), &QAction::triggered, this, std::move(action), Qt::QueuedConnection);
    };
    entree(QStringLiteral("par une droite linéaire"), [this] { menu_modelisation_loi(Modele::Lineaire); });
    m->addSeparator();
    entree(QStringLiteral("par une droite affine"), [this] { menu_modelisation_loi(Modele::Affine); });
    // The remove entry is offered only while a model is shown.
    if (etat.afficher_modelisation_loi) {
        m->addSeparator();
        entree(QStringLiteral("Supprimer la modélisation"), [this] { menu_supprimer_modelisation_loi(); });
    }
    posterMenu(m, posEcran);
}

void LoiBeerLambert::menu_modelisation_loi(Modele modele_choisi)
{
    if (etat.refus_modelisation()) {
        ToplevelMessage::demander(s_.fenetre, 400, 230,
                                  QStringLiteral("Modélisation impossible : aucune mesure disponible."),
                                  QStringLiteral("Ok"), QString(), s_.image_warning(), 250);
        return;
    }
    if (etat.prendre_message_lasso())
        new ToplevelMessage(s_.fenetre, 620, 260,
                            QStringLiteral("La modélisation a été effectuée avec l’ensemble des points.\n\nPour "
                                           "exclure certains points, cliquez sur le graphique et sélectionnez la "
                                           "zone englobant uniquement ceux à conserver."),
                            QStringLiteral("Ok"), QString(), s_.image_logo_info(), 500);
    // Modelling from the menu always uses every standard, so the selection goes and the greyed
    // crosses regain their colour.
    etat.x_points_lasso.clear();
    etat.y_points_lasso.clear();
    modifier_couleur_points_loi();
    modelisation_loi(modele_choisi, liste_concentrations_loi(), liste_absorbances_loi());
}

void LoiBeerLambert::menu_supprimer_modelisation_loi()
{
    // The crosses' colour is reset first, then the graph's model is removed, then etat drops the
    // selection.
    modifier_couleur_points_loi();
    supprimer_modelisation_loi();
    etat.menu_supprimer_modelisation();
}

// ---------------------------------------------------------------------- lasso

void LoiBeerLambert::activer_lasso_loi()
{
    const std::vector<double> &C = liste_concentrations_loi();
    const std::vector<double> &A = liste_absorbances_loi();
    // A snapshot of the standards at the time the lasso is armed; the lasso's indices refer to
    // this list.
    tableau_points.clear();
    for (std::size_t i = 0; i < C.size() && i < A.size(); ++i)
        tableau_points.emplace_back(C[i], A[i]);
    lasso_loi.armer(fig_, [this](const std::vector<QPointF> &sommets) { onSelect_loi(sommets); },
                    StyleLasso{Qt::red, 1.5, 0.8});
}

void LoiBeerLambert::onSelect_loi(const std::vector<QPointF> &points_lasso)
{
    // ind keeps the indices of the snapshot points that lie inside the drawn outline.
    ind = pointsDansContour(tableau_points, points_lasso);
    if (!ind.empty() && points_loi) {
        // Enclosed points keep the points' colour and all the others turn grey. An empty selection
        // leaves the colours unchanged.
        std::vector<QColor> couleurs(tableau_points.size(), QColor(kGris));
        for (std::size_t r : ind)
            couleurs[r] = QColor(apparence_->couleur_points_loi);
        points_loi->colorer(couleurs);
    }
    redessinerPlusTard();
    modelisation_points_lasso_loi();
}

void LoiBeerLambert::modelisation_points_lasso_loi()
{
    const std::vector<double> &C = liste_concentrations_loi();
    const std::vector<double> &A = liste_absorbances_loi();
    etat.x_points_lasso.clear();
    etat.y_points_lasso.clear();
    for (std::size_t r : ind) {
        // Indices that no longer match the current lists are skipped.
        if (r >= C.size() || r >= A.size())
            continue;
        etat.x_points_lasso.push_back(C[r]);
        etat.y_points_lasso.push_back(A[r]);
    }
    // A refit takes place only when a model has been chosen before.
    if (etat.modele_choisi)
        modelisation_loi(*etat.modele_choisi, etat.x_points_lasso, etat.y_points_lasso);
}

void LoiBeerLambert::desactiver_lasso_loi()
{
    if (!lasso_loi.arme())
        return;
    lasso_loi.desarmer();
    redessinerPlusTard();
}

// ---------------------------------------------------------- clearing the law

void LoiBeerLambert::btn_effacer_mesures_loi()
{
    // Only the table counts here: unknown cuvettes alone give nothing to clear.
    if (!etat.a_des_donnees()) {
        ToplevelMessage::demander(s_.fenetre, 430, 220, QStringLiteral("Aucune mesure à supprimer."),
                                  QStringLiteral("Ok"), QString(), s_.image_warning(), 300);
        return;
    }
    const auto choix = ToplevelMessage::demander(
        s_.fenetre, 450, 240, QStringLiteral("Confirmez-vous la suppression des mesures de la loi de Beer-Lambert ?"),
        QStringLiteral("Oui"), QStringLiteral("Non"), s_.image_question(), 300);
    // "bouton1" is the answer of the first button, "Oui"; any other answer cancels.
    if (choix != QStringLiteral("bouton1"))
        return;
    supprimer_mesures_loi();
    // Reopens the screen, which can show the first-step help again now that the table is empty.
    loi_beert_lambert();
}

void LoiBeerLambert::supprimer_mesures_loi()
{
    // The state is cleared first, so the texts read from it below are empty. The final redraw then
    // finds no point and removes the model.
    etat.supprimer_mesures();
    for (std::size_t j = 0; j < tableau_->saisie_tableau().size(); ++j) {
        ecrireCellule(tableau_->cellule_abs_tableau_loi()[j], QString());
        tableau_->saisie_tableau()[j]->clear();
    }
    ecrireCellule(tableau_->affichage_concentration_cuveX(), QString());
    ecrireCellule(tableau_->affichage_abs_cuveX(), QString());
    modifier_texte_btn_X();
    afficherFleches();
    mise_a_jour_graphique_loi();
}

// ----------------------------------------------------------- unknown cuvettes

void LoiBeerLambert::afficherFleches()
{
    // A shown arrow is placed at its relative x, centred vertically; a hidden one loses its place.
    const auto placer = [](QPushButton *b, bool montre, double relx) {
        if (montre)
            placerRelatif(b, relx, 0.5);
        else
            oublierPlace(b);
    };
    placer(tableau_->btn_fleche_gauche(), etat.cuves.fleche_gauche(), 0.782);
    placer(tableau_->btn_fleche_droite(), etat.cuves.fleche_droite(), 0.941);
}

void LoiBeerLambert::clique_btn_x()
{
    if (etapeOuverte())
        return;
    // A reading needs a shown model and the numbers of a fit, since the concentration is read from
    // that line.
    if (!etat.afficher_modelisation_loi || !etat.ajustement) {
        avertir(600, 250,
                QStringLiteral("Pour déterminer la concentration inconnue d'une solution,\nil faut d’abord établir "
                               "l’équation de la courbe d'étalonnage à l'aide du bouton \"Modélisation\"."),
                450);
        return;
    }
    s_.texte_info_temps(QStringLiteral("Mesure en cours..."));
    const std::optional<Nombre> mesure = s_.mesure_absorbance_arduino();
    s_.texte_info_temps(QString());
    // Without a reading the cuvette, its cell and the markers stay as they were.
    if (!mesure)
        return;
    mise_a_jour_cuve_x(*mesure);
    afficherFleches();
    redessinerPlusTard();
}

void LoiBeerLambert::mise_a_jour_cuve_x(Nombre valeur_abs_cuveX)
{
    // clique_btn_x has already checked that ajustement holds a value.
    etat.cuves.mesurer(valeur_abs_cuveX, etat.ajustement->k, etat.ajustement->b);
    ecrireCellule(tableau_->affichage_abs_cuveX(), etat.cuves.texte_absorbance());
    ecrireCellule(tableau_->affichage_concentration_cuveX(), etat.cuves.texte_concentration());
    mise_a_jour_graphique_cuveX(etat.cuves.point_affiche());
}

void LoiBeerLambert::modifier_texte_champ_cuve_x()
{
    ecrireCellule(tableau_->affichage_abs_cuveX(), etat.cuves.texte_absorbance());
    ecrireCellule(tableau_->affichage_concentration_cuveX(), etat.cuves.texte_concentration());
    // An empty cuvette leaves the markers as they are.
    if (etat.cuves.absorbance(etat.cuves.numero() - 1))
        mise_a_jour_graphique_cuveX(etat.cuves.point_affiche());
}

void LoiBeerLambert::modifier_texte_btn_X()
{
    tableau_->btn_cuve_x()->setText(etat.cuves.texte_bouton());
}

void LoiBeerLambert::cuve_x_suivante()
{
    if (etapeOuverte())
        return;
    // The state moves the cursor and sets the arrows; afficherCuve then shows the result.
    etat.cuves.suivante();
    afficherCuve();
}

void LoiBeerLambert::cuve_x_precedente()
{
    if (etapeOuverte())
        return;
    etat.cuves.precedente();
    afficherCuve();
}

void LoiBeerLambert::supprimer_cuve_x()
{
    etat.cuves.supprimer();
    afficherCuve();
}

// The cuvette now shown: its caption, its cell, the arrows.
void LoiBeerLambert::afficherCuve()
{
    modifier_texte_btn_X();
    modifier_texte_champ_cuve_x();
    afficherFleches();
}

void LoiBeerLambert::on_enter_fleche_doite()
{
    tableau_->btn_fleche_droite()->setIcon(w_.icone_fleche_droite_foncee.icon());
}

void LoiBeerLambert::on_leave_fleche_droite()
{
    tableau_->btn_fleche_droite()->setIcon(w_.icone_fleche_droite_claire.icon());
}

void LoiBeerLambert::on_enter_fleche_gauche()
{
    tableau_->btn_fleche_gauche()->setIcon(w_.icone_fleche_gauche_foncee.icon());
}

void LoiBeerLambert::on_leave_fleche_gauche()
{
    tableau_->btn_fleche_gauche()->setIcon(w_.icone_fleche_gauche_claire.icon());
}

void LoiBeerLambert::mise_a_jour_graphique_cuveX(std::optional<CuvesInconnues::Point> point)
{
    supprimer_traits_cuve_x();
    // Starts from the current ranges, which an earlier marker may already have grown.
    const QCPRange x = fig_.x()->range(), y = fig_.y()->range();
    // Markers are drawn only when there is a point, a shown model and a fit.
    const std::optional<MarqueurCuve> m =
        point && etat.afficher_modelisation_loi && etat.ajustement
            ? placer_marqueur(point->c, point->a, LimitesAxes{x.lower, x.upper, y.lower, y.upper})
            : std::nullopt;
    if (!m) {
        redessinerPlusTard();
        return;
    }
    QCustomPlot *plot = fig_.plot;
    const QPen rouge = stylo(kCouleurMarqueurs, 1.5);
    QPen tirets = rouge;
    tirets.setStyle(Qt::DashLine);

    point_cuve_x = new QCPGraph(fig_.x(), fig_.y());
    // The point goes on the top layer, above the crosses and the box, while the dashed lines and
    // labels stay on "main" beneath them.
    point_cuve_x->setLayer(kCalquePointCuve);
    point_cuve_x->setLineStyle(QCPGraph::lsNone);
    point_cuve_x->setSelectable(QCP::stNone);
    point_cuve_x->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, rouge.color(), rouge.color(),
                                                  pointsToPixels(plot, 6)));
    point_cuve_x->setData({m->point.x()}, {m->point.y()});

    const auto trait = [&](const QLineF &l) {
        auto *item = new QCPItemLine(plot);
        item->setLayer(kCalqueDroite);
        item->setPen(tirets);
        item->setSelectable(false);
        item->start->setCoords(l.p1());
        item->end->setCoords(l.p2());
        return item;
    };
    const auto etiquette = [&](const EtiquetteMarqueur &e) {
        QCPItemText *t = createText(fig_, 16, true);
        t->setLayer(kCalqueDroite);
        t->setColor(rouge.color());
        t->setSelectable(false);
        t->setText(e.texte);
        t->setPositionAlignment(e.ancrage);
        t->setPadding(QMargins());
        t->position->setCoords(e.position);
        return t;
    };
    trait_concentration_x = trait(m->trait_concentration);
    texte_trait_vertical_cuveX = etiquette(m->etiquette_absorbance);
    trait_absorbance_x = trait(m->trait_absorbance);
    texte_trait_horizontal_cuveX = etiquette(m->etiquette_concentration);

    // When an axis grew, the line is redrawn over the standards' concentrations and on to 1.1 × C,
    // so it reaches the point.
    if (m->axes_agrandis) {
        fig_.x()->setRange(m->axes.xmin, m->axes.xmax);
        fig_.y()->setRange(m->axes.ymin, m->axes.ymax);
        dessinerDroite(*etat.ajustement, liste_concentrations_loi(), m->x_fin_droite);
        notation_axe_loi();
    }
    redessinerPlusTard();
}

void LoiBeerLambert::supprimer_traits_cuve_x()
{
    QCustomPlot *plot = fig_.plot;
    // Every marker is removed together, so a redraw never leaves half of an old set on the graph.
    retirerItem(plot, trait_concentration_x);
    retirerItem(plot, trait_absorbance_x);
    retirerPlottable(plot, point_cuve_x);
    retirerItem(plot, texte_trait_vertical_cuveX);
    retirerItem(plot, texte_trait_horizontal_cuveX);
}

// ------------------------------------------------------------------ appearance

void LoiBeerLambert::modifier_couleur_points_loi()
{
    if (!points_loi)
        return;
    points_loi->colorer(QColor(apparence_->couleur_points_loi));
    redessinerPlusTard();
}

void LoiBeerLambert::modifier_taille_point_loi()
{
    if (!points_loi)
        return;
    const double taille = apparence_->taille_point_courbe_loi;
    // A size of 0 hides the crosses.
    points_loi->setVisible(taille != 0);
    // The marker's area is taille × 40 square points.
    points_loi->setStyle(std::max(0.0, taille) * 40, epaisseur_croix_graphique_loi);
    redessinerPlusTard();
}

void LoiBeerLambert::modifier_couleur_courbe_loi()
{
    restylerDroite();
}

void LoiBeerLambert::modifier_epaisseur_courbe_loi()
{
    restylerDroite();
}

// The line takes its colour and width from the settings again.
void LoiBeerLambert::restylerDroite()
{
    if (!droite_modelisation)
        return;
    droite_modelisation->setPen(stylo(apparence_->couleur_courbe_loi, apparence_->epaisseur_trait_graphique_loi));
    redessinerPlusTard();
}

void LoiBeerLambert::modifier_unite_concentration_loi()
{
    notation_axe_loi();
    redessinerPlusTard();
    // The unit appears in the equation text, so a shown model is fitted again to rewrite the box.
    reajuster();
}

void LoiBeerLambert::case_a_cocher_coef_determination()
{
    // The checkbox decides whether lignes_equation adds the coefficient of determination, so the
    // box is rebuilt by a refit.
    reajuster();
}

// Only a shown model is fitted again, on the selection while there is one: a
// model the user removed stays removed, and greyed points stay out of the fit.
void LoiBeerLambert::reajuster()
{
    // etat decides the points: the selection while there is one, otherwise every standard.
    if (etat.afficher_modelisation_loi && etat.modele_choisi)
        modelisation_loi(*etat.modele_choisi, etat.x_a_ajuster(), etat.y_a_ajuster());
}

} // namespace zelvaro
