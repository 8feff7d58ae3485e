// The wavelength chooser: the pop-up of the sensor's channels, the label on the
// spectrum while an entry is hovered, and the choice sent to the instrument.
#include "app/App.h"
#include "widgets/Pictures.h"
#include "base/Platform.h"
#include "graphs/Annotation.h"
#include "kinetics/Cinetique.h"
#include "widgets/IconButtons.h"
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
    explicit PopupLongueurOnde(QWidget *parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint) {}

protected:
    // A press outside closes the pop-up and goes no further: the pressed widget does not react.
    void mousePressEvent(QMouseEvent *e) override
    {
        setAttribute(Qt::WA_NoMouseReplay);
        QWidget::mousePressEvent(e);
    }
    void hideEvent(QHideEvent *e) override
    {
        QWidget::hideEvent(e);
        if (auto f = std::exchange(surFermeture, nullptr))
            f();
    }
};

QString styleEntree(int taillePolice)
{
    return QStringLiteral("QPushButton { background: white; color: black; border: none; border-radius: 0px;"
                          " padding: 4px 0px; font-family: Calibri; font-size: %1px; font-weight: bold; }"
                          "QPushButton:hover { background: #d60093; }")
        .arg(taillePolice);
}

} // namespace

void App::menu_context_longueur_onde(QPoint posEcran)
{
    if (etape().etape_ouverte() || acquisition_arduino_en_cours())
        return;
    // A run's readings are all at one wavelength.
    if (cinetique && cinetique->cinetique_en_cours())
        return;
    if (!btn_longueur_onde->isEnabled())
        return;
    // The channels are only known once the instrument has announced its sensor.
    if (!liste_longueur_onde)
        return;
    if (fenetre_menu_longueur_onde) {
        // A press on the button while the pop-up is open only closes it.
        fermer_menu_lo();
        return;
    }

    auto *popup = new PopupLongueurOnde(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName(QStringLiteral("menu_context_longueur_onde"));
    popup->setStyleSheet(QStringLiteral("QWidget#menu_context_longueur_onde { background: #CCCCCC; }"));
    popup->setAttribute(Qt::WA_StyledBackground);
    fenetre_menu_longueur_onde = popup;
    auto *colonne = new QVBoxLayout(popup);
    colonne->setContentsMargins(1, 1, 1, 1);
    colonne->setSpacing(1);
    const bool survol = frame_spectre_abs->isVisible();
    for (int lo : *liste_longueur_onde) {
        auto *entree = new EntreeLongueurOnde(QStringLiteral("%1 nm").arg(lo), popup);
        entree->setFixedWidth(152);
        entree->setFocusPolicy(Qt::NoFocus);
        entree->setStyleSheet(styleEntree(18));
        if (survol) {
            entree->surEntree = [this, lo] { survol_longueur_onde(lo); };
            entree->surSortie = [this] { survol_longueur_onde(std::nullopt); };
        }
        connect(entree, &QPushButton::pressed, this, [this, lo] {
            selection_longueur_onde(lo);
            fermer_menu_lo();
        });
        colonne->addWidget(entree);
    }
    auto *info = new QPushButton(QIcon(image_logo_info_lo.pixmap), QStringLiteral("Informations..."), popup);
    info->setIconSize(image_logo_info_lo.taille);
    info->setFocusPolicy(Qt::NoFocus);
    info->setStyleSheet(styleEntree(16));
    connect(info, &QPushButton::pressed, this, [this] { etape().toplevel_information_lo(); });
    colonne->addWidget(info);

    popup->surFermeture = [this] { fermer_menu_lo(); };
    popup->adjustSize();
    popup->move(posEcran);
    popup->show();
}

void App::fermer_menu_lo()
{
    if (!fenetre_menu_longueur_onde)
        return;
    QWidget *popup = fenetre_menu_longueur_onde;
    fenetre_menu_longueur_onde = nullptr;
    static_cast<PopupLongueurOnde *>(popup)->surFermeture = nullptr;
    popup->close();
    hide_annotation();
    etape().fermer_toplevel_information();
}

void App::survol_longueur_onde(std::optional<int> valeur)
{
    if (!frame_spectre_abs->isVisible())
        return;
    if (!valeur)
        hide_annotation();
    else
        show_annotation(*valeur);
}

void App::show_annotation(int valeur_nm)
{
    if (liste_absorbances_spectre.empty() || !liste_longueur_onde)
        return;
    const auto &lo = *liste_longueur_onde;
    const auto it = std::find(lo.begin(), lo.end(), valeur_nm);
    if (it == lo.end() || size_t(it - lo.begin()) >= liste_absorbances_spectre.size())
        return;
    const size_t idx = size_t(it - lo.begin());
    const double x = lo[idx], y = liste_absorbances_spectre[idx].valeur;
    const QPointF disp = displayPosition(fig_spectre, x, y);
    const QPointF decalage = annotationOffset(disp.x(), disp.y(), canvas_graphique_spectre->width(),
                                              canvas_graphique_spectre->height());
    annotation_abs->pointer(x, y);
    annotation_abs->setTexte(QStringLiteral("%1 nm").arg(valeur_nm));
    annotation_abs->setOffsetPoints(decalage.x(), decalage.y());
    annotation_abs->setVisible(true);
    canvas_graphique_spectre->replot(QCustomPlot::rpQueuedReplot);
}

void App::hide_annotation()
{
    annotation_abs->setVisible(false);
    canvas_graphique_spectre->replot(QCustomPlot::rpQueuedReplot);
}

void App::selection_longueur_onde(int valeur)
{
    if (cinetique && cinetique->cinetique_en_cours())
        return;
    texte_canvas_deco_lo = QStringLiteral("Longueur d'onde sélectionnée : λ = %1 nm").arg(valeur);
    if (text_deco_longueur_onde)
        text_deco_longueur_onde->setText(texte_canvas_deco_lo);
    longueur_onde_selection = QStringLiteral("%1 nm").arg(valeur);
    if (!envoyer_longueur_onde(longueur_onde_selection))
        message_probleme_connexion();
}

std::optional<QString> App::verifier_selection_longueur_onde()
{
    if (!longueur_onde_selection.isEmpty())
        return std::nullopt;
    const auto choix = ToplevelMessage::demander(
        this, 450, 220, QStringLiteral("Sélectionnez d’abord une longueur d’onde pour accéder à cette fonction."),
        QStringLiteral("Ok"), QString(), imageAvertissement());
    return choix.value_or(QStringLiteral("fermer"));
}

QPixmap App::imageAvertissement()
{
    if (image_warning.isNull())
        return chargerImage(pictures::picture("warning"), scaleFactor()).pixmap;
    return image_warning.pixmap;
}

} // namespace zelvaro
