// The law screen's table band as the main window builds it (the standards table,
// the unknown-cuvette cell, the scrolling panel), bound to the calibration's
// handlers, and the calibration itself, handed the screen and its graph.
#include "app/TableauLoi.h"

#include "app/App.h"
#include "calibration/LoiBeerLambert.h"
#include "base/Geometry.h"
#include "base/Platform.h"
#include "widgets/CanvasToolTip.h"
#include "widgets/IconButtons.h"
#include "widgets/RelativePlace.h"
#include "widgets/Tooltip.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace zelvaro {

// Every size is a real-pixel size divided by the scale, so widgets shrink as the scale grows. At s
// = 1.25: entry width 89 / 1.25 = 71.2 (kept fractional), entry height truncate(27.2) = 27, font
// truncate(16) = 16, button 73 × 28.
GeometrieTableau geometrieTableauLoi(double s)
{
    GeometrieTableau g{};
    g.largeurSaisie = 89 / s;
    g.hauteurSaisie = truncate(34 / s);
    g.policeSaisie = truncate(20 / s);
    // 0.39 at exactly 1 and 0.4 from 1.25 on; between (or below 1) the nearest of the two.
    g.relyEntry = s < 1.125 ? 0.39 : 0.4;
    g.largeurBtnX = truncate(92 / s);
    g.hauteurBtnX = truncate(35 / s);
    g.policeBtnX = truncate(20 / s);
    // The border rounds to nearest instead of truncating, so it stays 2 at s = 1 and s = 1.25
    // (1.6), and drops to 1 at s = 1.5 (1.33).
    g.bordureBtnX = static_cast<int>(std::nearbyint(2 / s));
    return g;
}

PlacementPanneau placementPanneau(int largeurPanneau, int largeurTable)
{
    // When the table fits, no bar is shown, the table is offset by half the spare width and the
    // bottom margin is 25; for a 1000-pixel panel and an 850-pixel table the offset is 75. A wider
    // table shows the bar with offset and margin 0.
    if (largeurTable <= largeurPanneau)
        return {false, std::max(0, (largeurPanneau - largeurTable) / 2), 25};
    return {true, 0, 0};
}

namespace {

// A classic canvas works in real pixels: its scene coordinates are real pixels and
// the view scales them down to the toolkit's units.
void vueClassique(QGraphicsView *v, QGraphicsScene *scene, int largeur, int hauteur)
{
    // The scene rect is fixed to the canvas's pixel size, and both scroll bars are off, so the
    // scene never scrolls inside its view.
    v->setScene(scene);
    scene->setSceneRect(0, 0, largeur, hauteur);
    v->setFrameShape(QFrame::NoFrame);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    v->setBackgroundBrush(Qt::white);
    // The view's 1 / scaleFactor transform and the toLogical fixed size convert by the same
    // factor, so the whole scene rect exactly fills the widget.
    v->setTransform(QTransform::fromScale(1 / scaleFactor(), 1 / scaleFactor()));
    v->setFixedSize(toLogical(largeur), toLogical(hauteur));
}

// A canvas text whose left click runs its action and goes no further.
class TexteCliquable : public QGraphicsSimpleTextItem
{
public:
    std::function<void()> action;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        // A press with no action, or with another button, is handed to the base class unchanged.
        if (action && event->button() == Qt::LeftButton) {
            event->accept();
            action();
            return;
        }
        QGraphicsSimpleTextItem::mousePressEvent(event);
    }
};

QGraphicsSimpleTextItem *texteCentre(QGraphicsScene *scene, const QString &t, QPointF centre, const QFont &f,
                                     std::function<void()> action = {})
{
    auto *item = new TexteCliquable;
    item->action = std::move(action);
    item->setText(t);
    item->setFont(f);
    scene->addItem(item);
    item->setBrush(Qt::black);
    const QRectF r = item->boundingRect();
    // The bounding rect depends on both text and font, so the position is computed only after both
    // are set; subtracting the rect's centre puts the text's middle on `centre`.
    item->setPos(centre - r.center());
    item->setData(0, centre); // keeps the centre so a new text stays centred
    return item;
}

// A value cell's text: it may take `largeur` pixels, centred on its point, and a
// wider one is drawn smaller (LoiBeerLambert::ecrireCellule).
QGraphicsSimpleTextItem *texteCellule(QGraphicsScene *scene, QPointF centre, double largeur, const QFont &f,
                                      std::function<void()> action = {})
{
    QGraphicsSimpleTextItem *item = texteCentre(scene, QString(), centre, f, std::move(action));
    // Data slot 1 holds the width limit beside slot 0's centre, both read back by whatever writes
    // the cell later.
    item->setData(1, largeur);
    return item;
}

// Watches the table's widgets: resizes of the panel, and for the calibration the
// entries (focus leaving, Return) and the pointer over the arrows.
class VeilleTableau : public QObject
{
public:
    // Parented to the App, so it is deleted with it; one instance serves every widget of the
    // table.
    VeilleTableau(App *app) : QObject(app), app_(app) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Both resize cases are handled before the calibration test, so the panel keeps its layout
        // even before creerLoi has run.
        if (o == app_->scroll_frame && e->type() == QEvent::Resize)
            app_->update_scroll();
        if (o == app_->canvas_panneau_loi && e->type() == QEvent::Resize) {
            app_->resize_canvas();
            app_->update_scroll();
        }
        LoiBeerLambert *loi = app_->loi.get();
        // Until the calibration exists the filter handles only resizes and lets every event
        // through.
        if (!loi)
            return false;
        if (o == app_->btn_fleche_droite || o == app_->btn_fleche_gauche) {
            const bool droite = o == app_->btn_fleche_droite;
            if (e->type() == QEvent::Enter)
                droite ? loi->on_enter_fleche_doite() : loi->on_enter_fleche_gauche();
            else if (e->type() == QEvent::Leave)
                droite ? loi->on_leave_fleche_droite() : loi->on_leave_fleche_gauche();
        }
        // An entry's position in saisie_tableau is the standard's column index handed to the
        // calibration.
        for (int i = 0; i < int(app_->saisie_tableau.size()); ++i) {
            if (o != app_->saisie_tableau[i])
                continue;
            if (e->type() == QEvent::KeyPress) {
                const int k = static_cast<QKeyEvent *>(e)->key();
                // Return and keypad Enter read the entry with true and consume the key; losing
                // focus reads it with false and lets the event continue, so the focus change
                // itself still happens.
                if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                    loi->lecture_saisie_concentration_loi(i, true);
                    return true;
                }
            } else if (e->type() == QEvent::FocusOut) {
                loi->lecture_saisie_concentration_loi(i, false);
            }
        }
        return false;
    }

private:
    App *app_;
};

} // namespace

void App::construireTableauLoi()
{
    const GeometrieTableau geo = geometrieTableauLoi(scaleFactor());
    // Index 0 colours the label column; indices 1 to 7 colour the seven standards' header cells
    // and buttons.
    couleurs_tab = {"#DBDBDB", "#970FF2", "#0070C0", "#0597F2", "#49D907", "#FFFF00", "#FFAE00", "#FF0000"};
    const QString couleur_tableau = QStringLiteral("black");
    // A canvas font, like the canvas, is in real pixels: the labels keep their size
    // in the label column whatever the scale.
    font_tableau = StepWindow::police_canvas(QStringLiteral("Calibri"), 16, true);
    auto *veille = new VeilleTableau(this);
    veille_tableau_ = veille;

    // Table panel under the graph, across both columns of the screen.
    frame_tableau_centrer_loi = new QFrame(frame_loi);
    frame_tableau_centrer_loi->setObjectName(QStringLiteral("frame_tableau_centrer_loi"));
    frame_tableau_centrer_loi->setStyleSheet(QStringLiteral("QFrame#frame_tableau_centrer_loi { background: white; }"));
    frame_tableau_centrer_loi->setContentsMargins(55, 0, 5, 1);
    // Row 2 of the law screen's grid, spanning both of its columns.
    static_cast<QGridLayout *>(frame_loi->layout())->addWidget(frame_tableau_centrer_loi, 2, 0, 1, 2);
    auto *g = new QGridLayout(frame_tableau_centrer_loi);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    g->setColumnStretch(0, 1);

    canvas_panneau_loi = new QWidget(frame_tableau_centrer_loi);
    canvas_panneau_loi->setObjectName(QStringLiteral("canvas_panneau_loi"));
    canvas_panneau_loi->setStyleSheet(QStringLiteral("QWidget#canvas_panneau_loi { background: white; }"));
    canvas_panneau_loi->setAttribute(Qt::WA_StyledBackground);
    canvas_panneau_loi->setFixedHeight(toLogical(150));
    canvas_panneau_loi->setMinimumWidth(0);
    // The Ignored horizontal policy lets the panel become narrower than the table; update_scroll
    // then shows the bar for the hidden part.
    canvas_panneau_loi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    g->addWidget(canvas_panneau_loi, 0, 0);
    // A canvas's padding is in real pixels, as the canvas itself.
    g->setContentsMargins(toLogical(10), 0, toLogical(10), 0);
    h_scroll = new QScrollBar(Qt::Horizontal, frame_tableau_centrer_loi);
    h_scroll->setFixedHeight(20);
    g->addWidget(h_scroll, 3, 0);
    // The bar's value is the table's leftward offset; resize_canvas applies it by moving
    // scroll_frame inside the panel.
    connect(h_scroll, &QScrollBar::valueChanged, this, [this](int v) {
        decalage_panneau_loi = v;
        resize_canvas();
    });

    scroll_frame = new QFrame(canvas_panneau_loi);
    scroll_frame->setObjectName(QStringLiteral("scroll_frame"));
    scroll_frame->setStyleSheet(QStringLiteral("QFrame#scroll_frame { background: white; }"));
    scroll_frame->setFixedSize(toLogical(kLargeurTableau), toLogical(kHauteurTableau));
    scroll_frame->move(0, 0);

    // The table itself, drawn in real pixels.
    canvas_tableau_loi = new QGraphicsView(scroll_frame);
    scene_tableau_loi = new QGraphicsScene(canvas_tableau_loi);
    vueClassique(canvas_tableau_loi, scene_tableau_loi, kLargeurTableau, kHauteurTableau);
    canvas_tableau_loi->move(0, 0);
    auto *sc = scene_tableau_loi;
    const QPen trait(QColor(couleur_tableau), 2);
    sc->addRect(QRectF(QPointF(4, 3), QPointF(840, 147)), trait, Qt::white);
    sc->addRect(QRectF(QPointF(5, 4), QPointF(140, 146)), Qt::NoPen, QColor(couleurs_tab[0]));
    // Seven header cells 100 pixels apart from x 140, each stopping at 239 so the column lines
    // drawn at 140 + 100 i stay visible.
    for (int i = 0; i < 7; ++i)
        sc->addRect(QRectF(QPointF(140 + 100 * i, 4), QPointF(239 + 100 * i, 50)), Qt::NoPen,
                    QColor(couleurs_tab[i + 1]));
    // The row lines at y 51 and 99 split the header, concentration and absorbance rows.
    sc->addLine(4, 51, 840, 51, trait);
    sc->addLine(4, 99, 840, 99, trait);
    sc->addLine(140, 2, 140, 147, trait);
    for (int i = 1; i <= 6; ++i)
        sc->addLine(140 + 100 * i, 4, 140 + 100 * i, 147, trait);
    texteCentre(sc, QStringLiteral("Cuve"), {70, 26}, font_tableau);
    texteCentre(sc, QStringLiteral("Concentration"), {70, 74}, font_tableau);
    texteCentre(sc, QStringLiteral("Absorbance"), {70, 122}, font_tableau);

    // Unknown-cuvette cell, over the right part of the table.
    auto fleche = [this](const Picture &img, void (LoiBeerLambert::*cmd)(), double relx, const QString &aide) {
        auto *b = new QPushButton(scroll_frame);
        b->setIcon(img.icon());
        b->setIconSize(img.taille);
        b->setFixedWidth(30);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { background: white; border: none; }"));
        // The member pointer is applied to loi only at click time, so the buttons can be built
        // before creerLoi creates the calibration.
        connect(b, &QPushButton::clicked, this, [this, cmd] { (loi.get()->*cmd)(); });
        placerRelatif(b, relx, 0.5);
        oublierPlace(b); // hidden until a cuvette is measured
        new Tooltip(b, aide);
        return b;
    };
    btn_fleche_gauche = fleche(icone_fleche_gauche_foncee, &LoiBeerLambert::cuve_x_precedente, 0.782,
                               QStringLiteral("Cuve X précédente"));
    btn_fleche_droite = fleche(icone_fleche_droite_foncee, &LoiBeerLambert::cuve_x_suivante, 0.941,
                               QStringLiteral("Cuve X suivante"));
    btn_fleche_gauche->installEventFilter(veille);
    btn_fleche_droite->installEventFilter(veille);

    // 108 × 142 inside a 2-pixel border; its coordinates count from the border's
    // outer corner, so at (975, 2) its row lines fall on the table's (y 51 and 99).
    canvas_tableauX = new QGraphicsView(scroll_frame);
    scene_tableauX = new QGraphicsScene(canvas_tableauX);
    // A 110 × 144 rectangle at (1, 1) with a 2-pixel pen covers the 112 × 146 scene from 0 to 112
    // and 0 to 146.
    vueClassique(canvas_tableauX, scene_tableauX, 112, 146);
    scene_tableauX->addRect(QRectF(1, 1, 110, 144), QPen(QColor(couleur_tableau), 2), Qt::NoBrush);
    // Inside the border, from x 2 to 110: the room each side of a text's centre.
    affichage_concentration_cuveX = texteCellule(scene_tableauX, {56, 72}, 2 * 54, font_tableau,
                                                 [this] { loi->supprimer_cuve_x(); });
    affichage_abs_cuveX = texteCellule(scene_tableauX, {50, 120}, 2 * 48, font_tableau,
                                       [this] { loi->supprimer_cuve_x(); });
    for (QGraphicsItem *texte : {static_cast<QGraphicsItem *>(affichage_concentration_cuveX),
                                 static_cast<QGraphicsItem *>(affichage_abs_cuveX)})
        infobulles_cuveX.push_back(std::make_unique<CanvasToolTip>(
            canvas_tableauX, texte, QStringLiteral("Supprimer les mesures de cette cuve")));
    scene_tableauX->addLine(0, 49, 111, 49, QPen(QColor(couleur_tableau), 2));
    scene_tableauX->addLine(0, 97, 111, 97, QPen(QColor(couleur_tableau), 2));
    canvas_tableauX->move(toLogical(975), toLogical(2));

    // The button's size, border and font all come from geometrieTableauLoi, so they shrink with
    // the scale like the entries.
    btn_cuve_x = new QPushButton(QStringLiteral("X₁"), scroll_frame);
    btn_cuve_x->setFixedSize(geo.largeurBtnX, geo.hauteurBtnX);
    btn_cuve_x->setCursor(Qt::PointingHandCursor);
    btn_cuve_x->setFocusPolicy(Qt::NoFocus);
    btn_cuve_x->setStyleSheet(
        QStringLiteral("QPushButton { color: black; background: #909090; border: %1px solid #333333;"
                       " border-radius: 7px; font-family: Calibri; font-size: %2px; font-weight: bold; }"
                       "QPushButton:hover { background: #bbbbbb; }")
            .arg(geo.bordureBtnX)
            .arg(geo.policeBtnX));
    connect(btn_cuve_x, &QPushButton::clicked, this, [this] { loi->clique_btn_x(); });
    placerRelatif(btn_cuve_x, 0.8612, 0.18);
    new Tooltip(btn_cuve_x, QStringLiteral("Déterminer la concentration inconnue d'une solution"));

    // The seven standards: cuvette button, concentration entry, absorbance text.
    rely_entry = geo.relyEntry;
    for (int i = 0; i < 7; ++i) {
        // The widget index i counts from 0 while the calibration's button click takes i + 1.
        btn_tableau_loi.push_back(new Boutons_loi(canvas_tableau_loi, i, 0.16 + 0.083 * i, 0.18, cuve[i],
                                                  cuve_hover[i], [this, i] { loi->clique_bouton_tab_loi(i + 1); },
                                                  couleurs_tab[i + 1]));
        auto *e = new QLineEdit(canvas_tableau_loi);
        e->setAlignment(Qt::AlignCenter);
        // The fractional width is rounded here: 71.2 at s = 1.25 gives 71.
        e->setFixedSize(static_cast<int>(std::lround(geo.largeurSaisie)), geo.hauteurSaisie);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: #ECECEC; color: black; border: 1px solid #E5E5E5;"
                                        " border-radius: 6px; font-family: Calibri; font-size: %1px;"
                                        " font-weight: bold; }")
                             .arg(geo.policeSaisie));
        e->installEventFilter(veille);
        saisie_tableau.push_back(e);
        // Entries step 0.0835 of the width from 0.1223, anchored at their top-left corner; at i =
        // 6 the entry sits at 0.6233.
        placerRelatif(e, 0.1223 + 0.0835 * i, rely_entry, Ancre::HautGauche);
        new Tooltip(e, QStringLiteral("Saisir la concentration de la cuve %1").arg(i + 1));
        // Between the column lines, from x 141 to 239 (+ 100 i).
        cellule_abs_tableau_loi.push_back(texteCellule(sc, {191.0 + 100 * i, 122}, 2 * 48, font_tableau));
    }
    saisie_tableau.front()->setFocus();

    // The filters are installed last and update_scroll runs once, so the first layout sees every
    // widget already built.
    scroll_frame->installEventFilter(veille);
    canvas_panneau_loi->installEventFilter(veille);
    update_scroll();
}

void App::update_scroll()
{
    // Returns early when called before the table is built.
    if (!canvas_panneau_loi)
        return;
    // The panel width is converted to real pixels to compare it with kLargeurTableau, which is in
    // real pixels.
    const PlacementPanneau p = placementPanneau(toReal(canvas_panneau_loi->width()), kLargeurTableau);
    h_scroll->setVisible(p.barreVisible);
    auto *g = static_cast<QGridLayout *>(frame_tableau_centrer_loi->layout());
    g->setContentsMargins(toLogical(10), 0, toLogical(10), toLogical(p.margeBas));
    // The range is the hidden width in toolkit units, 0 when the table fits; the page step is one
    // panel width.
    h_scroll->setRange(0, std::max(0, scroll_frame->width() - canvas_panneau_loi->width()));
    h_scroll->setPageStep(canvas_panneau_loi->width());
    // Resetting to 0 when the bar hides fires valueChanged, which clears the offset and recentres
    // the table.
    if (!p.barreVisible)
        h_scroll->setValue(0);
}

void App::resize_canvas()
{
    if (!canvas_panneau_loi)
        return;
    // While the table fits it is centred; once wider, x is 0 and only the offset moves it. A
    // 600-wide panel and a 700-wide frame give x 0 and offsets up to 100, moving the frame to
    // −100.
    const int x = std::max(0, (canvas_panneau_loi->width() - scroll_frame->width()) / 2);
    scroll_frame->move(x - decalage_panneau_loi, 0);
}

// The calibration, handed the law screen and graph once both exist.
void App::creerLoi()
{
    ServicesLoi services(etape());
    services.fenetre = this;
    // Each service forwards to modes or to the App when it is called, not when it is created.
    services.acquisition_arduino_en_cours = [this] { return modes->acquisition_arduino_en_cours(); };
    services.verifier_selection_longueur_onde = [this] { return modes->verifier_selection_longueur_onde(); };
    services.mesure_absorbance_arduino = [this] { return modes->mesure_absorbance_arduino(); };
    services.texte_info_temps = [this](const QString &texte) { texte_info_temps(texte); };
    services.image_warning = [this] { return modes->imageAvertissement(); };
    services.image_question = [this] { return image_question.pixmap; };
    services.image_logo_info = [this] { return image_logo_info; };
    services.image_cuves_etalons = [this] { return modes->image_cuves_etalons(); };

    WidgetsLoi w;
    w.frame_loi = frame_loi;
    w.saisie_tableau = saisie_tableau;
    w.cellule_abs_tableau_loi = cellule_abs_tableau_loi;
    // assign copies the buttons' pointers into the widget set's own container.
    w.btn_tableau_loi.assign(btn_tableau_loi.begin(), btn_tableau_loi.end());
    w.btn_cuve_x = btn_cuve_x;
    w.btn_fleche_gauche = btn_fleche_gauche;
    w.btn_fleche_droite = btn_fleche_droite;
    w.affichage_concentration_cuveX = affichage_concentration_cuveX;
    w.affichage_abs_cuveX = affichage_abs_cuveX;
    w.icone_fleche_gauche_foncee = icone_fleche_gauche_foncee;
    w.icone_fleche_gauche_claire = icone_fleche_gauche_claire;
    w.icone_fleche_droite_foncee = icone_fleche_droite_foncee;
    w.icone_fleche_droite_claire = icone_fleche_droite_claire;

    // The calibration is created after the table and the law graph exist, since it is handed their
    // widgets, fig_loi and the current law appearance.
    loi = std::make_unique<LoiBeerLambert>(std::move(services), std::move(w), fig_loi, outils->apparence_loi());
    loi->notation_axe_loi(); // the concentration axis's title at start
}

} // namespace zelvaro
