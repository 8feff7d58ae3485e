// The measuring modes that need no calibration: the zero and the single reading.
#include "app/App.h"
#include "base/NumberText.h"
#include "base/Platform.h"

#include <QCoreApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace zelvaro {

namespace {

// A value text of the step window's canvas, centred on its point.
QGraphicsSimpleTextItem *texteValeur(QGraphicsView *canvas, QPointF centre, const QFont &police)
{
    auto *item = canvas->scene()->addSimpleText(QString(), police);
    item->setBrush(Qt::black);
    item->setData(0, centre);
    item->setPos(centre);
    return item;
}

void ecrireValeur(QGraphicsSimpleTextItem *item, const QString &texte)
{
    if (!item)
        return;
    item->setText(texte);
    const QPointF centre = item->data(0).toPointF();
    item->setPos(centre - item->boundingRect().center());
}

// Lets the step window and the status band show their new texts before an
// exchange holds the interface thread; takes no user input meanwhile.
void montrerMaintenant() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

void App::texte_info_temps(const QString &texte)
{
    if (info_temps)
        info_temps->setText(texte);
    if (canvas_deco)
        canvas_deco->viewport()->repaint();
}

// ---------------------------------------------------------------- zero

void App::faire_le_blanc()
{
    // The only guard: the zero also runs while a step window is open, and reuses it.
    if (acquisition_arduino_en_cours())
        return;
    customTopLevel(QStringLiteral("  Réglage du zéro"), QStringLiteral("Insérez une cuve contenant\nle solvant."),
                   image_blanc);
    detruire_widget(button1_toplevel);
    detruire_widget(btn_logo_info);
    const double s = scaleFactor();
    mesure_blanc_afficher = texteValeur(canvas_medias, QPointF(int(358 * s), int(168 * s)),
                                        police_canvas(QStringLiteral("Calibri"), int(34 * s), true));
    mesure_blanc_afficher->setData(1, QStringLiteral("message"));
    if (reglage_blanc) {
        button1_toplevel = bouton_toplevel(QStringLiteral("Mesurer"), [this] { mesurer_le_blanc(); }, 0, 0,
                                           QMargins(20, 0, 20, 0));
        button2_toplevel =
            bouton_toplevel(QStringLiteral("Annuler"), [this] { fermer_customTopLevel(); }, 0, 1);
    } else {
        button1_toplevel = bouton_toplevel(QStringLiteral("Mesurer"), [this] { mesurer_le_blanc(); }, 0, 1,
                                           QMargins(70, 10, 0, 10));
    }
    btn_information(QStringLiteral(
        "Faire le zéro, c’est mesurer l’absorbance de la cuve et du solvant (le blanc) pour ne pas\nla prendre "
        "en compte lors de la mesure de l'absorbance d'une espèce chimique colorée."));
}

void App::mesurer_le_blanc()
{
    // A second click while the exchange runs does nothing.
    if (acquisition_arduino_en_cours())
        return;
    texte_info_temps(QStringLiteral("Mesure en cours..."));
    if (image_canvas_medias)
        image_canvas_medias->setPixmap(image_mesure_blanc);
    ecrireValeur(mesure_blanc_afficher, QStringLiteral("-----"));
    if (texte_consigne)
        texte_consigne->setText(QStringLiteral("Mesure en cours..."));
    montrerMaintenant();
    detruire_widget(button2_toplevel);
    // "Mesurer" becomes "Fermer" in column 1; its vertical padding stays as it was.
    const bool premier = !reglage_blanc;
    detruire_widget(button1_toplevel);
    button1_toplevel = bouton_toplevel(QStringLiteral("Fermer"), [this] { fermer_customTopLevel(); }, 0, 1,
                                       QMargins(70, premier ? 10 : 0, 0, premier ? 10 : 0));
    if (!mesure_blanc_arduino())
        return;
    if (texte_consigne)
        texte_consigne->setText(QStringLiteral("Le réglage du zéro est terminé."));
    ecrireValeur(mesure_blanc_afficher, QStringLiteral("0.000"));
    montrerMaintenant();
    reglage_blanc = true;
}

// ------------------------------------------------------------ spectrum

void App::faire_le_spectre_abs()
{
    if (etape_ouverte() || acquisition_arduino_en_cours())
        return;
    if (!liste_absorbances_spectre.empty())
        frame_spectre_abs->raise();
    customTopLevel(QStringLiteral("Spectre d'absorbance"),
                   QStringLiteral("Inserez une cuve contenant une\nespèce chimique colorée."), image_cuve);
    button1_toplevel = bouton_toplevel(QStringLiteral("Mesurer"), [this] { mesurer_spectre_abs(); }, 0, 0,
                                       QMargins(20, 0, 20, 0));
    button2_toplevel = bouton_toplevel(QStringLiteral("Annuler"), [this] { fermer_customTopLevel(); }, 0, 1);
    btn_information(QStringLiteral("Le spectre d’absorbance permet de déterminer la longueur d’onde du maximum "
                                   "d’absorption\nd’une espèce chimique colorée."));
}

void App::mesurer_spectre_abs()
{
    if (acquisition_arduino_en_cours())
        return;
    if (texte_consigne)
        texte_consigne->setText(QStringLiteral("Mesure en cours..."));
    montrerMaintenant();
    if (!mesure_spectre_abs_arduino())
        return;
    fermer_customTopLevel();
    frame_spectre_abs->raise();
}

// ------------------------------------------------------ single reading

void App::mesure_absorbance()
{
    if (etape_ouverte() || acquisition_arduino_en_cours())
        return;
    if (verifier_selection_longueur_onde())
        return;
    customTopLevel(QStringLiteral("     Mesure de\n     l'absorbance"),
                   QStringLiteral("Insérez une cuve contenant\nune espèce chimique colorée."), image_cuve);
    const double s = scaleFactor();
    valeur_absorbance_afficher = texteValeur(canvas_medias, QPointF(int(358 * s), int(172 * s)),
                                             police_canvas(QStringLiteral("Calibri"), int(34 * s), true));
    button1_toplevel = bouton_toplevel(QStringLiteral("Mesurer"), [this] { mesurer_absorbance(); }, 0, 0,
                                       QMargins(20, 0, 20, 0));
    button2_toplevel = bouton_toplevel(QStringLiteral("Fermer"), [this] { fermer_customTopLevel(); }, 0, 1);
    btn_information(QStringLiteral(
        "L’absorbance est une grandeur qui exprime la proportion de lumière absorbée par une solution\ncolorée "
        "lorsqu’elle est traversée par un faisceau lumineux d’une longueur d’onde donnée."));
}

void App::mesurer_absorbance()
{
    if (acquisition_arduino_en_cours() || !liste_longueur_onde)
        return;
    const int valeur_lo = longueur_onde_selection.chopped(3).toInt();
    const auto &lo = *liste_longueur_onde;
    const auto it = std::find(lo.begin(), lo.end(), valeur_lo);
    const size_t indice = size_t(it - lo.begin());
    if (image_canvas_medias && indice < image_abs_cuve.size())
        image_canvas_medias->setPixmap(image_abs_cuve[indice]);
    ecrireValeur(valeur_absorbance_afficher, QStringLiteral("-----"));
    montrerMaintenant();
    if (texte_consigne)
        texte_consigne->setText(QStringLiteral("Mesure en cours..."));
    montrerMaintenant();
    const std::optional<Nombre> mesure = mesure_absorbance_arduino();
    if (!mesure)
        return;
    if (texte_consigne)
        texte_consigne->setText(QStringLiteral("Mesure terminée."));
    ecrireValeur(valeur_absorbance_afficher, texte_fixe(mesure->valeur, 3));
    montrerMaintenant();
    texte_info_temps(QString());
}

} // namespace zelvaro
