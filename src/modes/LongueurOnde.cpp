// The wavelength chooser: the pop-up of the sensor's channels, the label on the
// spectrum while an entry is hovered, and the choice sent to the instrument.
#include "modes/ModesMesure.h"

#include "graphs/Annotation.h"
#include "graphs/Graphique.h"
#include "widgets/Placement.h"
#include "widgets/StepWindow.h"
#include "widgets/ToplevelMessage.h"

#include <QEvent>
#include <QGraphicsSimpleTextItem>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvaro {

namespace {

// A channel entry: acts on the press itself, and reports the pointer entering and leaving.
class EntreeLongueurOnde : public QPushButton
{
public:
    std::function<void()> surEntree, surSortie;
    using QPushButton::QPushButton;

protected:
    // Runs the hover callback before Qt's own enter handling; an entry made while the spectrum
    // screen was hidden has no callbacks and only gets the base behaviour.
    void enterEvent(QEnterEvent *e) override
    {
        if (surEntree)
            surEntree();
        QPushButton::enterEvent(e);
    }
    void leaveEvent(QEvent *e) override
    {
        if (surSortie)
            surSortie();
        QPushButton::leaveEvent(e);
    }
};

// The pop-up closes on any press outside it; closing it by any means runs the handler.
class PopupLongueurOnde : public QWidget
{
public:
    std::function<void()> surFermeture;
    // The Qt::Popup flag makes Qt treat the widget as a pop-up window that closes on a press
    // outside it; with no parent frame, only the stylesheet's grey background and the 1-pixel
    // margins outline it.
    explicit PopupLongueurOnde(QWidget *parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint) {}

protected:
    // A press outside closes the pop-up and goes no further: the pressed widget does not react.
    void mousePressEvent(QMouseEvent *e) override
    {
        // The attribute is set before the base handler runs, because that handler is where Qt
        // closes a pop-up on an outside press and decides whether to pass the press on.
        setAttribute(Qt::WA_NoMouseReplay);
        QWidget::mousePressEvent(e);
    }
    void hideEvent(QHideEvent *e) override
    {
        // The handler is taken out before it is called, so each one runs at most once. A second
        // hide, or the close that fermer_menu_lo makes from inside it, finds nothing to run.
        QWidget::hideEvent(e);
        if (auto f = std::exchange(surFermeture, nullptr))
            f();
    }
};

// Builds the entries' shared stylesheet with the font size in pixels: 18 for a channel, 16 for the
// information entry, so styleEntree(18) gives "font-size: 18px".
QString styleEntree(int taillePolice)
{
    return QStringLiteral("QPushButton { background: white; color: black; border: none; border-radius: 0px;"
                          " padding: 4px 0px; font-family: Calibri; font-size: %1px; font-weight: bold; }"
                          "QPushButton:hover { background: #d60093; }")
        .arg(taillePolice);
}

} // namespace

void ModesMesure::menu_context_longueur_onde(QPoint posEcran)
{
    // Each guard returns silently, and the checks run in this order: an open step window or a
    // running exchange, a kinetics run, a disabled button, and then unknown channels.
    if (m_.etape.etape_ouverte() || acquisition_arduino_en_cours())
        return;
    // A run's readings are all at one wavelength.
    if (m_.cinetique_en_cours())
        return;
    if (!m_.btn_longueur_onde->isEnabled())
        return;
    // The channels are only known once the instrument has announced its sensor.
    if (!liste_longueur_onde_)
        return;
    if (fenetre_menu_longueur_onde_) {
        // A press on the button while the pop-up is open only closes it.
        fermer_menu_lo();
        return;
    }

    // The pop-up is parented to the main window and deleted on close; the member is a QPointer, so
    // it turns null once the widget is gone.
    auto *popup = new PopupLongueurOnde(fenetrePrincipale());
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName(QStringLiteral("menu_context_longueur_onde"));
    popup->setStyleSheet(QStringLiteral("QWidget#menu_context_longueur_onde { background: #CCCCCC; }"));
    // A plain QWidget paints a stylesheet background only with this attribute. The grey then shows
    // through the 1-pixel margins and spacing as lines between the white entries.
    popup->setAttribute(Qt::WA_StyledBackground);
    fenetre_menu_longueur_onde_ = popup;
    auto *colonne = new QVBoxLayout(popup);
    colonne->setContentsMargins(1, 1, 1, 1);
    colonne->setSpacing(1);
    // Read once at opening: entries get hover callbacks only if the spectrum screen shows now.
    // survol_longueur_onde checks the screen again on each call.
    const bool survol = m_.frame_spectre_abs->isVisible();
    for (int lo : *liste_longueur_onde_) {
        auto *entree = new EntreeLongueurOnde(QStringLiteral("%1 nm").arg(lo), popup);
        entree->setFixedWidth(152);
        entree->setFocusPolicy(Qt::NoFocus);
        entree->setStyleSheet(styleEntree(18));
        if (survol) {
            // These lambdas capture this, which is why the destructor closes and deletes the
            // pop-up at once.
            entree->surEntree = [this, lo] { survol_longueur_onde(lo); };
            entree->surSortie = [this] { survol_longueur_onde(std::nullopt); };
        }
        // Acts on press rather than on click. The choice is sent first and the pop-up closed
        // afterwards, which also hides the hover label.
        connect(entree, &QPushButton::pressed, this, [this, lo] {
            selection_longueur_onde(lo);
            fermer_menu_lo();
        });
        colonne->addWidget(entree);
    }
    auto *info = new QPushButton(QIcon(m_.image_logo_info_lo.pixmap), QStringLiteral("Informations..."), popup);
    info->setIconSize(m_.image_logo_info_lo.taille);
    info->setFocusPolicy(Qt::NoFocus);
    info->setStyleSheet(styleEntree(16));
    connect(info, &QPushButton::pressed, this, [this] { m_.etape.toplevel_information_lo(); });
    colonne->addWidget(info);

    // Set last, so a close by an outside press or by any other means runs fermer_menu_lo. That
    // clears the member and the label.
    popup->surFermeture = [this] { fermer_menu_lo(); };
    // The size is made final before it is passed to the placement helper with the pressed screen
    // point.
    popup->adjustSize();
    popup->move(placement::dansEcran(posEcran, popup->size()));
    popup->show();
}

// Can be called repeatedly: with no pop-up it returns. The member and the handler are cleared
// before close, so hideEvent finds nothing to call back into.
void ModesMesure::fermer_menu_lo()
{
    if (!fenetre_menu_longueur_onde_)
        return;
    QWidget *popup = fenetre_menu_longueur_onde_;
    fenetre_menu_longueur_onde_ = nullptr;
    // The member is only ever assigned a PopupLongueurOnde, in menu_context_longueur_onde.
    static_cast<PopupLongueurOnde *>(popup)->surFermeture = nullptr;
    popup->close();
    // The label is hidden here because a leave event may not reach the entry when the pop-up
    // closes under the pointer.
    hide_annotation();
    m_.etape.fermer_toplevel_information();
}

void ModesMesure::survol_longueur_onde(std::optional<int> valeur)
{
    // The spectrum screen can be hidden while the pop-up stays open, so visibility is checked on
    // each hover.
    if (!m_.frame_spectre_abs->isVisible())
        return;
    if (!valeur)
        hide_annotation();
    else
        show_annotation(*valeur);
}

// Finds the channel's index in the announced list and takes the absorbance at the same index. For
// example, with channels {450, 555, 650} and 555, idx is 1, x is 555 and y is the second
// absorbance.
void ModesMesure::show_annotation(int valeur_nm)
{
    if (liste_absorbances_spectre_.empty() || !liste_longueur_onde_)
        return;
    const auto &lo = *liste_longueur_onde_;
    const auto it = std::find(lo.begin(), lo.end(), valeur_nm);
    // Gives up when there is no spectrum, the value is not a channel, or the spectrum has fewer
    // values than the list.
    if (it == lo.end() || size_t(it - lo.begin()) >= liste_absorbances_spectre_.size())
        return;
    const size_t idx = size_t(it - lo.begin());
    const double x = lo[idx], y = liste_absorbances_spectre_[idx].valeur;
    const QPointF disp = displayPosition(m_.fig_spectre, x, y);
    QCustomPlot *canvas_graphique_spectre = m_.fig_spectre.plot;
    // The label offset is chosen from the point's display position and the canvas size.
    const QPointF decalage = annotationOffset(disp.x(), disp.y(), canvas_graphique_spectre->width(),
                                              canvas_graphique_spectre->height());
    annotation_abs_->pointer(x, y);
    annotation_abs_->setTexte(QStringLiteral("%1 nm").arg(valeur_nm));
    annotation_abs_->setOffsetPoints(decalage.x(), decalage.y());
    annotation_abs_->setVisible(true);
    redessinerPlusTard(canvas_graphique_spectre);
}

void ModesMesure::hide_annotation()
{
    annotation_abs_->setVisible(false);
    redessinerPlusTard(m_.fig_spectre.plot);
}

// The choice is stored as "<n> nm", for example "555 nm"; mesurer_absorbance chops the last three
// characters to get 555 back.
void ModesMesure::selection_longueur_onde(int valeur)
{
    if (m_.cinetique_en_cours())
        return;
    m_.texte_longueur_onde(QStringLiteral("Longueur d'onde sélectionnée : λ = %1 nm").arg(valeur));
    longueur_onde_selection_ = QStringLiteral("%1 nm").arg(valeur);
    // When the send fails, the connection-lost box follows, but the status text and the stored
    // choice already show the new value.
    if (!envoyer_longueur_onde(longueur_onde_selection_))
        message_probleme_connexion();
}

// Returns no value when a wavelength is chosen. Otherwise it shows the box and returns its answer,
// or "fermer" when the box gives none, so any returned value means "stop".
std::optional<QString> ModesMesure::verifier_selection_longueur_onde()
{
    if (!longueur_onde_selection_.isEmpty())
        return std::nullopt;
    const auto choix = ToplevelMessage::demander(
        fenetrePrincipale(), 450, 220,
        QStringLiteral("Sélectionnez d’abord une longueur d’onde pour accéder à cette fonction."), QStringLiteral("Ok"),
        QString(), imageAvertissement());
    return choix.value_or(QStringLiteral("fermer"));
}

} // namespace zelvaro
