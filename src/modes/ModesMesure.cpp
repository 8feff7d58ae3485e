// The measuring modes that need no calibration: the zero and the single reading.
#include "modes/ModesMesure.h"

#include "base/Platform.h"
#include "base/NumberText.h"
#include "graphs/Annotation.h"
#include "widgets/StepWindow.h"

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
    // The item starts empty; its centre is kept in data slot 0 so each later text can be centred
    // again on the same point.
    auto *item = canvas->scene()->addSimpleText(QString(), police);
    item->setBrush(Qt::black);
    item->setData(0, centre);
    item->setPos(centre);
    return item;
}

void ecrireValeur(QGraphicsSimpleTextItem *item, const QString &texte)
{
    // A null item is ignored, so writing before a step has made its text does nothing.
    if (!item)
        return;
    item->setText(texte);
    const QPointF centre = item->data(0).toPointF();
    // Moves the text so its box centre sits on the stored point. For example, centre (358,168) and
    // a 100×40 text give the position (308,148).
    item->setPos(centre - item->boundingRect().center());
}

// Lets the step window and the status band show their new texts before an
// exchange holds the interface thread; takes no user input meanwhile.
void montrerMaintenant() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

ModesMesure::ModesMesure(ContexteModes contexte, QObject *parent)
    : QObject(parent), m_(std::move(contexte)), annotation_abs_(new WavelengthAnnotation(m_.fig_spectre))
{
}

ModesMesure::~ModesMesure()
{
    // Its entries call back into this object: it goes now, not later.
    const QPointer<QWidget> popup = fenetre_menu_longueur_onde_;
    // The QPointer is taken before fermer_menu_lo clears the member. close() on a delete-on-close
    // widget only schedules deletion, so the explicit delete frees it now; if it is already gone,
    // the pointer is null and the delete does nothing.
    fermer_menu_lo();
    delete popup.data();
}

// ---------------------------------------------------------------- zero

void ModesMesure::faire_le_blanc()
{
    // The only guard: the zero also runs while a step window is open, and reuses it.
    if (acquisition_arduino_en_cours())
        return;
    StepWindow &e = m_.etape;
    e.customTopLevel(QStringLiteral("  Réglage du zéro"), QStringLiteral("Insérez une cuve contenant\nle solvant."),
                     image_blanc_);
    StepWindow::detruire_widget(e.button1_toplevel());
    StepWindow::detruire_widget(e.btn_logo_info());
    // Canvas positions are given at scale 1 and then scaled; at s = 1.5 the zero's text centre is
    // (537, 252).
    const double s = scaleFactor();
    mesure_blanc_afficher_ = texteValeur(e.canvas_medias(), QPointF(int(358 * s), int(168 * s)),
                                         StepWindow::police_canvas(QStringLiteral("Calibri"), int(34 * s), true));
    mesure_blanc_afficher_->setData(1, QStringLiteral("message"));
    // After a first zero, the window has "Mesurer" in column 0 and "Annuler" in column 1. Before
    // any zero, it has only "Mesurer" in column 1, with 70 pixels on the left and 10 above and
    // below.
    if (reglage_blanc_) {
        e.creer_button1_toplevel(QStringLiteral("Mesurer"), [this] { mesurer_le_blanc(); }, 0, 0,
                                 QMargins(20, 0, 20, 0));
        e.creer_button2_toplevel(QStringLiteral("Annuler"), [&e] { e.fermer_customTopLevel(); }, 0, 1);
    } else {
        e.creer_button1_toplevel(QStringLiteral("Mesurer"), [this] { mesurer_le_blanc(); }, 0, 1,
                                 QMargins(70, 10, 0, 10));
    }
    e.btn_information(QStringLiteral(
        "Faire le zéro, c’est mesurer l’absorbance de la cuve et du solvant (le blanc) pour ne pas\nla prendre "
        "en compte lors de la mesure de l'absorbance d'une espèce chimique colorée."));
}

void ModesMesure::mesurer_le_blanc()
{
    // A second click while the exchange runs does nothing.
    if (acquisition_arduino_en_cours())
        return;
    StepWindow &e = m_.etape;
    m_.texte_info_temps(QStringLiteral("Mesure en cours..."));
    e.changer_image_canvas_medias(image_mesure_blanc_);
    // "-----" holds the place of the value while the exchange runs.
    ecrireValeur(mesure_blanc_afficher_, QStringLiteral("-----"));
    e.changer_texte_consigne(QStringLiteral("Mesure en cours..."));
    // Repaints before the exchange holds the interface thread; otherwise the placeholder and the
    // instruction would appear only after it ends.
    montrerMaintenant();
    StepWindow::detruire_widget(e.button2_toplevel());
    // "Mesurer" becomes "Fermer" in column 1; its vertical padding stays as it was.
    const bool premier = !reglage_blanc_;
    StepWindow::detruire_widget(e.button1_toplevel());
    e.creer_button1_toplevel(QStringLiteral("Fermer"), [&e] { e.fermer_customTopLevel(); }, 0, 1,
                             QMargins(70, premier ? 10 : 0, 0, premier ? 10 : 0));
    // On failure the window keeps "Fermer" and the placeholder, and reglage_blanc_ is left as it
    // was.
    if (!mesure_blanc_arduino())
        return;
    e.changer_texte_consigne(QStringLiteral("Le réglage du zéro est terminé."));
    // The blank is the reference itself, so its shown absorbance is 0.000 by definition.
    ecrireValeur(mesure_blanc_afficher_, QStringLiteral("0.000"));
    montrerMaintenant();
    // Set only after a successful exchange; the next faire_le_blanc then offers "Annuler" beside
    // "Mesurer".
    reglage_blanc_ = true;
}

// ------------------------------------------------------------ spectrum

void ModesMesure::faire_le_spectre_abs()
{
    StepWindow &e = m_.etape;
    if (e.etape_ouverte() || acquisition_arduino_en_cours())
        return;
    // A spectrum already measured is brought to the front while the step window opens.
    if (!liste_absorbances_spectre_.empty())
        m_.frame_spectre_abs->raise();
    e.customTopLevel(QStringLiteral("Spectre d'absorbance"),
                     QStringLiteral("Inserez une cuve contenant une\nespèce chimique colorée."), image_cuve_);
    e.creer_button1_toplevel(QStringLiteral("Mesurer"), [this] { mesurer_spectre_abs(); }, 0, 0,
                             QMargins(20, 0, 20, 0));
    e.creer_button2_toplevel(QStringLiteral("Annuler"), [&e] { e.fermer_customTopLevel(); }, 0, 1);
    e.btn_information(QStringLiteral("Le spectre d’absorbance permet de déterminer la longueur d’onde du maximum "
                                     "d’absorption\nd’une espèce chimique colorée."));
}

void ModesMesure::mesurer_spectre_abs()
{
    if (acquisition_arduino_en_cours())
        return;
    m_.etape.changer_texte_consigne(QStringLiteral("Mesure en cours..."));
    montrerMaintenant();
    // On failure the step window stays open; on success it closes and the spectrum screen comes to
    // the front.
    if (!mesure_spectre_abs_arduino())
        return;
    m_.etape.fermer_customTopLevel();
    m_.frame_spectre_abs->raise();
}

// ------------------------------------------------------ single reading

void ModesMesure::mesure_absorbance()
{
    StepWindow &e = m_.etape;
    if (e.etape_ouverte() || acquisition_arduino_en_cours())
        return;
    // A returned value means no wavelength is chosen and the box has already been shown.
    if (verifier_selection_longueur_onde())
        return;
    e.customTopLevel(QStringLiteral("     Mesure de\n     l'absorbance"),
                     QStringLiteral("Insérez une cuve contenant\nune espèce chimique colorée."), image_cuve_);
    const double s = scaleFactor();
    valeur_absorbance_afficher_ = texteValeur(e.canvas_medias(), QPointF(int(358 * s), int(172 * s)),
                                              StepWindow::police_canvas(QStringLiteral("Calibri"), int(34 * s), true));
    e.creer_button1_toplevel(QStringLiteral("Mesurer"), [this] { mesurer_absorbance(); }, 0, 0,
                             QMargins(20, 0, 20, 0));
    e.creer_button2_toplevel(QStringLiteral("Fermer"), [&e] { e.fermer_customTopLevel(); }, 0, 1);
    e.btn_information(QStringLiteral(
        "L’absorbance est une grandeur qui exprime la proportion de lumière absorbée par une solution\ncolorée "
        "lorsqu’elle est traversée par un faisceau lumineux d’une longueur d’onde donnée."));
}

void ModesMesure::mesurer_absorbance()
{
    if (acquisition_arduino_en_cours() || !liste_longueur_onde_)
        return;
    // Turns the stored text back into a number: "555 nm" chopped by three characters is "555",
    // which gives 555.
    const int valeur_lo = longueur_onde_selection_.chopped(3).toInt();
    const auto &lo = *liste_longueur_onde_;
    const auto it = std::find(lo.begin(), lo.end(), valeur_lo);
    const size_t indice = size_t(it - lo.begin());
    // The picture changes only when the found index is below the picture count.
    if (indice < image_abs_cuve_.size())
        m_.etape.changer_image_canvas_medias(image_abs_cuve_[indice]);
    ecrireValeur(valeur_absorbance_afficher_, QStringLiteral("-----"));
    montrerMaintenant();
    m_.etape.changer_texte_consigne(QStringLiteral("Mesure en cours..."));
    montrerMaintenant();
    // Every earlier step has already been repainted, so the value shows "-----" during the wait.
    const std::optional<Nombre> mesure = mesure_absorbance_arduino();
    if (!mesure)
        return;
    m_.etape.changer_texte_consigne(QStringLiteral("Mesure terminée."));
    // The value is written with three as its decimals argument, replacing the placeholder.
    ecrireValeur(valeur_absorbance_afficher_, texte_fixe(mesure->valeur, 3));
    montrerMaintenant();
    // Clears the status band's centre text.
    m_.texte_info_temps(QString());
}

} // namespace zelvaro
