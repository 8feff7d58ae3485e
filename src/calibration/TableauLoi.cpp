/*
 * Builds the law screen's table band: a grid holds a fixed-height panel and, below it, a
 * horizontal bar. Inside the panel sits a frame the size of the table, which carries two canvases
 * drawn in real pixels (the seven-standard table and the unknown-cuvette cell) and the buttons and
 * entries placed over them. The constructor draws the static grid, creates each standard's button,
 * entry and absorbance text, then sizes the bar once. After that, eventFilter reacts to resizes
 * and entry events, and the bar's moves reach resize_canvas through decalage_panneau_loi_, which
 * update_scroll and resize_canvas both read.
 */
#include "calibration/TableauLoi.h"

#include "base/Platform.h"
#include "widgets/CanvasToolTip.h"
#include "widgets/IconButtons.h"
#include "widgets/RelativePlace.h"
#include "widgets/StepWindow.h"
#include "widgets/Tooltip.h"

#include <QEvent>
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
#include <functional>

namespace zelvaro {

namespace {

// A classic canvas works in real pixels: its scene coordinates are real pixels and
// the view scales them down to the toolkit's units.
void vueClassique(QGraphicsView *v, QGraphicsScene *scene, int largeur, int hauteur)
{
    v->setScene(scene);
    scene->setSceneRect(0, 0, largeur, hauteur);
    v->setFrameShape(QFrame::NoFrame);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    v->setBackgroundBrush(Qt::white);
    // Scene units are real pixels and the view divides them by scaleFactor. With a factor of 2,
    // the 840-pixel table spans 420 toolkit units, and the widget is given the same size so the
    // whole scene shows with no scrolling.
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
        // Only a left click on a text that has an action is consumed; any other press, or any
        // press on a text without an action, goes to the base item as usual.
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
    // The text is set and its font applied before its bounding box is measured, so the box is the
    // final one. For example, a text 80 wide and 20 high centred on (70, 26) lands at (30, 16).
    const QRectF r = item->boundingRect();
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
    // Data key 1 holds the width the cell allows; key 0 already holds the centre set by
    // texteCentre.
    item->setData(1, largeur);
    return item;
}

} // namespace

TableauLoi::TableauLoi(const ImagesTableau &images, QWidget *parent) : QFrame(parent)
{
    // The geometry depends on the scale: it gives the X button's size, border and font, and the
    // entries' size, font and vertical place.
    const GeometrieTableau geo = geometrieTableauLoi(scaleFactor());
    // Entry 0 colours the label column; entries 1 to 7 colour the seven header cells and are
    // passed to the matching standard's button.
    const QStringList couleurs_tab = {"#DBDBDB", "#970FF2", "#0070C0", "#0597F2",
                                      "#49D907", "#FFFF00", "#FFAE00", "#FF0000"};
    const QString couleur_tableau = QStringLiteral("black");
    // A canvas font, like the canvas, is in real pixels: the labels keep their size
    // in the label column whatever the scale.
    font_tableau_ = StepWindow::police_canvas(QStringLiteral("Calibri"), 16, true);

    // The band under the graph, across both columns of the screen.
    setObjectName(QStringLiteral("frame_tableau_centrer_loi"));
    setStyleSheet(QStringLiteral("QFrame#frame_tableau_centrer_loi { background: white; }"));
    setContentsMargins(55, 0, 5, 1);
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    g->setColumnStretch(0, 1);

    canvas_panneau_loi_ = new QWidget(this);
    canvas_panneau_loi_->setObjectName(QStringLiteral("canvas_panneau_loi"));
    canvas_panneau_loi_->setStyleSheet(QStringLiteral("QWidget#canvas_panneau_loi { background: white; }"));
    canvas_panneau_loi_->setAttribute(Qt::WA_StyledBackground);
    canvas_panneau_loi_->setFixedHeight(toLogical(150));
    canvas_panneau_loi_->setMinimumWidth(0);
    // An ignored horizontal policy lets the layout shrink the panel below the table's width; the
    // bar then takes over the part that no longer fits.
    canvas_panneau_loi_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    g->addWidget(canvas_panneau_loi_, 0, 0);
    // A canvas's padding is in real pixels, as the canvas itself.
    g->setContentsMargins(toLogical(10), 0, toLogical(10), 0);
    h_scroll_ = new QScrollBar(Qt::Horizontal, this);
    h_scroll_->setFixedHeight(20);
    g->addWidget(h_scroll_, 3, 0);
    // Each move of the bar stores its value as the left offset and places the frame again, so the
    // table follows the bar.
    connect(h_scroll_, &QScrollBar::valueChanged, this, [this](int v) {
        decalage_panneau_loi_ = v;
        resize_canvas();
    });

    // As a child of the panel, the frame is clipped to the panel when it is moved left by the
    // offset.
    scroll_frame_ = new QFrame(canvas_panneau_loi_);
    scroll_frame_->setObjectName(QStringLiteral("scroll_frame"));
    scroll_frame_->setStyleSheet(QStringLiteral("QFrame#scroll_frame { background: white; }"));
    // The frame keeps the table's full size; update_scroll takes the bar's range from the
    // difference between this width and the panel's.
    scroll_frame_->setFixedSize(toLogical(kLargeurTableau), toLogical(kHauteurTableau));
    scroll_frame_->move(0, 0);

    // The table itself, drawn in real pixels.
    canvas_tableau_loi_ = new QGraphicsView(scroll_frame_);
    scene_tableau_loi_ = new QGraphicsScene(canvas_tableau_loi_);
    vueClassique(canvas_tableau_loi_, scene_tableau_loi_, kLargeurTableau, kHauteurTableau);
    canvas_tableau_loi_->move(0, 0);
    auto *sc = scene_tableau_loi_;
    const QPen trait(QColor(couleur_tableau), 2);
    // The grid in real pixels: an outer border from (4, 3) to (840, 147), a grey label column from
    // x 5 to 140, and seven header cells 100 wide starting at x 140. For example, cell 6 runs from
    // 740 to 839, and the row lines at y 51 and 99 split the three rows.
    sc->addRect(QRectF(QPointF(4, 3), QPointF(840, 147)), trait, Qt::white);
    sc->addRect(QRectF(QPointF(5, 4), QPointF(140, 146)), Qt::NoPen, QColor(couleurs_tab[0]));
    for (int i = 0; i < 7; ++i)
        sc->addRect(QRectF(QPointF(140 + 100 * i, 4), QPointF(239 + 100 * i, 50)), Qt::NoPen,
                    QColor(couleurs_tab[i + 1]));
    sc->addLine(4, 51, 840, 51, trait);
    sc->addLine(4, 99, 840, 99, trait);
    sc->addLine(140, 2, 140, 147, trait);
    for (int i = 1; i <= 6; ++i)
        sc->addLine(140 + 100 * i, 4, 140 + 100 * i, 147, trait);
    // The labels are centred at x 70, the middle of the label column, on the rows' centres 26, 74
    // and 122.
    texteCentre(sc, QStringLiteral("Cuve"), {70, 26}, font_tableau_);
    texteCentre(sc, QStringLiteral("Concentration"), {70, 74}, font_tableau_);
    texteCentre(sc, QStringLiteral("Absorbance"), {70, 122}, font_tableau_);

    // Unknown-cuvette cell, over the right part of the table.
    auto fleche = [this](const Picture &img, void (TableauLoi::*signal)(), double relx, const QString &aide) {
        auto *b = new QPushButton(scroll_frame_);
        b->setIcon(img.icon());
        b->setIconSize(img.taille);
        b->setFixedWidth(30);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { background: white; border: none; }"));
        connect(b, &QPushButton::clicked, this, signal);
        placerRelatif(b, relx, 0.5);
        oublierPlace(b); // hidden until a cuvette is measured
        new Tooltip(b, aide);
        // The filter turns the pointer entering or leaving this arrow into flecheSurvolee.
        b->installEventFilter(this);
        return b;
    };
    btn_fleche_gauche_ = fleche(images.fleche_gauche, &TableauLoi::cuveXPrecedente, 0.782,
                                QStringLiteral("Cuve X précédente"));
    btn_fleche_droite_ = fleche(images.fleche_droite, &TableauLoi::cuveXSuivante, 0.941,
                                QStringLiteral("Cuve X suivante"));

    // 108 × 142 inside a 2-pixel border; its coordinates count from the border's
    // outer corner, so at (975, 2) its row lines fall on the table's (y 51 and 99).
    canvas_tableauX_ = new QGraphicsView(scroll_frame_);
    scene_tableauX_ = new QGraphicsScene(canvas_tableauX_);
    // The cell's canvas is 112 × 146 real pixels, and its border is drawn 2 wide around the
    // rectangle from (1, 1) to (111, 145).
    vueClassique(canvas_tableauX_, scene_tableauX_, 112, 146);
    scene_tableauX_->addRect(QRectF(1, 1, 110, 144), QPen(QColor(couleur_tableau), 2), Qt::NoBrush);
    // Inside the border, from x 2 to 110: the room each side of a text's centre.
    affichage_concentration_cuveX_ = texteCellule(scene_tableauX_, {56, 72}, 2 * 54, font_tableau_,
                                                  [this] { emit celluleXCliquee(); });
    affichage_abs_cuveX_ = texteCellule(scene_tableauX_, {50, 120}, 2 * 48, font_tableau_,
                                        [this] { emit celluleXCliquee(); });
    // Each of the two texts gets a tooltip owned through unique_ptr, so the tooltips are destroyed
    // with this object.
    for (QGraphicsItem *texte : {static_cast<QGraphicsItem *>(affichage_concentration_cuveX_),
                                 static_cast<QGraphicsItem *>(affichage_abs_cuveX_)})
        infobulles_cuveX_.push_back(std::make_unique<CanvasToolTip>(
            canvas_tableauX_, texte, QStringLiteral("Supprimer les mesures de cette cuve")));
    scene_tableauX_->addLine(0, 49, 111, 49, QPen(QColor(couleur_tableau), 2));
    scene_tableauX_->addLine(0, 97, 111, 97, QPen(QColor(couleur_tableau), 2));
    canvas_tableauX_->move(toLogical(975), toLogical(2));

    btn_cuve_x_ = new QPushButton(QStringLiteral("X₁"), scroll_frame_);
    // The X button's size, border width and font size all come from the scale-dependent geometry.
    btn_cuve_x_->setFixedSize(geo.largeurBtnX, geo.hauteurBtnX);
    btn_cuve_x_->setCursor(Qt::PointingHandCursor);
    btn_cuve_x_->setFocusPolicy(Qt::NoFocus);
    btn_cuve_x_->setStyleSheet(
        QStringLiteral("QPushButton { color: black; background: #909090; border: %1px solid #333333;"
                       " border-radius: 7px; font-family: Calibri; font-size: %2px; font-weight: bold; }"
                       "QPushButton:hover { background: #bbbbbb; }")
            .arg(geo.bordureBtnX)
            .arg(geo.policeBtnX));
    connect(btn_cuve_x_, &QPushButton::clicked, this, &TableauLoi::boutonXClique);
    placerRelatif(btn_cuve_x_, 0.8612, 0.18);
    new Tooltip(btn_cuve_x_, QStringLiteral("Déterminer la concentration inconnue d'une solution"));

    // The seven standards: cuvette button, concentration entry, absorbance text.
    for (int i = 0; i < 7; ++i) {
        // Each standard's button gets its index, its relative place 0.16 + 0.083 i (0.658 for i =
        // 6), its two pictures and its header colour. Its callback reports a number from 1 to 7,
        // one more than the index.
        btn_tableau_loi_.push_back(new Boutons_loi(canvas_tableau_loi_, i, 0.16 + 0.083 * i, 0.18,
                                                   images.cuve[std::size_t(i)], images.cuve_hover[std::size_t(i)],
                                                   [this, i] { emit cuveEtalonCliquee(i + 1); },
                                                   couleurs_tab[i + 1]));
        auto *e = new QLineEdit(canvas_tableau_loi_);
        e->setAlignment(Qt::AlignCenter);
        // The entry's width from the geometry is rounded to whole units.
        e->setFixedSize(static_cast<int>(std::lround(geo.largeurSaisie)), geo.hauteurSaisie);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: #ECECEC; color: black; border: 1px solid #E5E5E5;"
                                        " border-radius: 6px; font-family: Calibri; font-size: %1px;"
                                        " font-weight: bold; }")
                             .arg(geo.policeSaisie));
        // The filter turns Return and focus leaving this entry into saisieQuittee.
        e->installEventFilter(this);
        saisie_tableau_.push_back(e);
        // The entries step 0.0835 across, anchored at their top-left corner; entry 6 starts at
        // 0.6233.
        placerRelatif(e, 0.1223 + 0.0835 * i, geo.relyEntry, Ancre::HautGauche);
        new Tooltip(e, QStringLiteral("Saisir la concentration de la cuve %1").arg(i + 1));
        // Between the column lines, from x 141 to 239 (+ 100 i).
        cellule_abs_tableau_loi_.push_back(texteCellule(sc, {191.0 + 100 * i, 122}, 2 * 48, font_tableau_));
    }
    // The first concentration entry starts with the keyboard focus.
    saisie_tableau_.front()->setFocus();

    // These filters are installed after every child exists, and update_scroll runs last because it
    // needs the bar, the frame and the layout.
    scroll_frame_->installEventFilter(this);
    canvas_panneau_loi_->installEventFilter(this);
    update_scroll();
}

TableauLoi::~TableauLoi() = default;

bool TableauLoi::eventFilter(QObject *o, QEvent *e)
{
    // A resize of the frame only changes the bar. A resize of the panel also moves the frame,
    // because its centred place depends on the panel's width.
    if (o == scroll_frame_ && e->type() == QEvent::Resize)
        update_scroll();
    if (o == canvas_panneau_loi_ && e->type() == QEvent::Resize) {
        resize_canvas();
        update_scroll();
    }
    if (o == btn_fleche_droite_ || o == btn_fleche_gauche_) {
        if (e->type() == QEvent::Enter || e->type() == QEvent::Leave)
            emit flecheSurvolee(o == btn_fleche_droite_, e->type() == QEvent::Enter);
    }
    for (int i = 0; i < int(saisie_tableau_.size()); ++i) {
        if (o != saisie_tableau_[std::size_t(i)])
            continue;
        // Return or Enter emits with parRetour true and returns true, so the entry never receives
        // the key. Focus-out emits with false and still goes on to the base filter.
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                emit saisieQuittee(i, true);
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            emit saisieQuittee(i, false);
        }
    }
    return QFrame::eventFilter(o, e);
}

void TableauLoi::update_scroll()
{
    // placementPanneau compares the panel's width in real pixels with the table's and decides
    // whether the bar shows and how much margin lies below.
    const PlacementPanneau p = placementPanneau(toReal(canvas_panneau_loi_->width()), kLargeurTableau);
    h_scroll_->setVisible(p.barreVisible);
    auto *g = static_cast<QGridLayout *>(layout());
    g->setContentsMargins(toLogical(10), 0, toLogical(10), toLogical(p.margeBas));
    // The range is the frame's width less the panel's, clamped at 0. A frame of 420 units in a
    // panel of 300 gives 0 to 120, and a panel wider than the frame gives 0 to 0.
    h_scroll_->setRange(0, std::max(0, scroll_frame_->width() - canvas_panneau_loi_->width()));
    h_scroll_->setPageStep(canvas_panneau_loi_->width());
    // With the bar hidden its value goes back to 0; if that changes the value, the bar's handler
    // resets the offset and places the table again.
    if (!p.barreVisible)
        h_scroll_->setValue(0);
}

void TableauLoi::resize_canvas()
{
    // The frame is centred when it fits: a panel of 500 and a frame of 420 give x = 40. When the
    // panel is narrower, x is 0 and only the offset moves the frame left.
    const int x = std::max(0, (canvas_panneau_loi_->width() - scroll_frame_->width()) / 2);
    scroll_frame_->move(x - decalage_panneau_loi_, 0);
}

} // namespace zelvaro
