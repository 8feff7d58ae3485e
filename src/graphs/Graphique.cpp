#include "graphs/Graphique.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace zelvaro {

namespace {

// Qt's raster engine hands a run of 96 rows or more to its thread pool, whose
// wake-ups cost far more than copying or drawing a thin strip: pieces of a
// picture are drawn and laid on the screen in bands of fewer rows.
constexpr int kBande = 64;

// The pieces of `zone` (logical pixels) in bands of at most kBande rows, each on
// whole device pixels at `ratio`; none when no small grid of logical pixels falls
// on whole device pixels.
std::vector<QRect> bandes(const std::vector<QRect> &zone, double ratio)
{
    int grille = 0;
    for (int g = 1; g <= 8 && grille == 0; ++g)
        if (std::abs(g * ratio - std::round(g * ratio)) < 1e-9)
            grille = g;
    std::vector<QRect> pieces;
    if (grille == 0)
        return pieces;
    const auto bas = [grille](int v) { return int(std::floor(double(v) / grille)) * grille; };
    const auto haut = [grille](int v) { return int(std::ceil(double(v) / grille)) * grille; };
    for (const QRect &r : zone) {
        if (r.isEmpty())
            continue;
        const QRect a(QPoint(bas(r.left()), bas(r.top())), QPoint(haut(r.right() + 1) - 1, haut(r.bottom() + 1) - 1));
        for (int y = a.top(); y <= a.bottom(); y += kBande)
            pieces.emplace_back(a.left(), y, a.width(), std::min(kBande, a.bottom() + 1 - y));
    }
    return pieces;
}

// QCustomPlot draws a layer only into the picture it assigns it, during a whole
// replot. A layer is drawn here onto its picture at a paint as QCPLayer::draw
// does, from its children's own drawing.
// (A member of a class derived from QCPLayerable may name its protected members;
// the pointer to member then works on any layerable.)
class AccesElement : public QCPLayerable
{
public:
    static QRect clip(const QCPLayerable *e) { return (e->*(&AccesElement::clipRect))(); }
    static void lissage(const QCPLayerable *e, QCPPainter *p) { (e->*(&AccesElement::applyDefaultAntialiasingHint))(p); }
    static void dessiner(QCPLayerable *e, QCPPainter *p) { (e->*(&AccesElement::draw))(p); }
};

// One child as QCPLayer::draw draws it: clipped to its rectangle, one pixel up,
// with its own anti-aliasing (and within the painter's clip for IntersectClip).
void dessinerElement(QCPLayerable *e, QCPPainter *peintre, Qt::ClipOperation operation = Qt::ReplaceClip)
{
    peintre->save();
    peintre->setClipRect(AccesElement::clip(e).translated(0, -1), operation);
    AccesElement::lissage(e, peintre);
    AccesElement::dessiner(e, peintre);
    peintre->restore();
}

// Where a child of a layer can leave pixels: a text's box, a straight line's strip
// when it runs level or upright, else the rectangle it is clipped to. A margin
// covers the pen and the anti-aliased edges.
QRect zoneElement(QCPLayerable *e)
{
    const QRect clip = AccesElement::clip(e).translated(0, -1);
    constexpr int kMarge = 3;
    if (auto *texte = qobject_cast<QCPItemText *>(e)) {
        // The corners of its box (turned with the text).
        QPolygonF coins;
        for (const QCPItemAnchor *a : {texte->topLeft, texte->topRight, texte->bottomLeft, texte->bottomRight})
            coins << a->pixelPosition();
        const double bord = texte->pen().widthF() + kMarge;
        return coins.boundingRect().adjusted(-bord, -bord, bord, bord).toAlignedRect() & clip;
    }
    if (auto *ligne = qobject_cast<QCPItemStraightLine *>(e)) {
        const QPointF a = ligne->point1->pixelPosition(), b = ligne->point2->pixelPosition();
        const int bord = int(std::ceil(ligne->pen().widthF())) + kMarge;
        if (std::abs(a.x() - b.x()) < 1e-6)
            return QRect(int(std::floor(a.x())) - bord, clip.top(), 2 * bord + 1, clip.height()) & clip;
        if (std::abs(a.y() - b.y()) < 1e-6)
            return QRect(clip.left(), int(std::floor(a.y())) - bord, clip.width(), 2 * bord + 1) & clip;
    }
    return clip;
}

// A picture of the graph's size that some layers are drawn into, cleared to
// transparent and laid over the background at each paint, as QCustomPlot's own
// (drawn straight onto the background, the anti-aliased edges would come out a
// shade different).
class TamponImage : public QCPAbstractPaintBuffer
{
public:
    TamponImage(const QSize &taille, double ratio) : QCPAbstractPaintBuffer(taille, ratio)
    {
        TamponImage::reallocateBuffer();
    }

    const QImage &image() const { return mImage; }

    QCPPainter *startPainting() override { return new QCPPainter(&mImage); }
    void draw(QCPPainter *painter) const override { painter->drawImage(QPointF(0, 0), mImage); }
    // Lays `zone` (logical pixels, at a device ratio of 1) of the picture on `painter`.
    void draw(QCPPainter *painter, const QRect &zone) const { painter->drawImage(zone.topLeft(), mImage, zone); }
    void clear(const QColor &couleur) override { mImage.fill(couleur); }

protected:
    void reallocateBuffer() override
    {
        setInvalidated();
        mImage = QImage(mSize * mDevicePixelRatio, QImage::Format_ARGB32_Premultiplied);
        mImage.setDevicePixelRatio(mDevicePixelRatio);
    }

private:
    QImage mImage;
};

} // namespace

Graphique::Graphique(QWidget *parent) : QCustomPlot(parent)
{
    // The base class queued a replot; this graph draws at its first paint instead.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    mReplotQueued = false;
    // No selection rectangle is ever drawn: the top layer needs no picture of its own.
    layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    // A replot paints before it signals its end: the pictures are taken as up to
    // date from its start.
    connect(this, &QCustomPlot::beforeReplot, this, [this] {
        preparerTampons();
        mEnAttente = false;
        mZoneEnAttente = {};
        ++mRedessins;
    });
    // What each layer with a picture of its own now shows: a later redraw of it
    // clears there.
    connect(this, &QCustomPlot::afterReplot, this, [this] {
        mZoneDessinee.clear();
        for (const QCPLayer *c : std::as_const(mLayers))
            if (c->mode() == QCPLayer::lmBuffered)
                mZoneDessinee[c] = zoneCalque(c);
    });
}

Graphique::~Graphique() = default;

Graphique::Structure Graphique::structure() const
{
    // The assignment of setupPaintBuffers: a buffered layer has its own picture,
    // each run of logical layers shares one.
    Structure s;
    s.tamponDuCalque.resize(std::size_t(mLayers.size()));
    int i = 0;
    for (int c = 0; c < mLayers.size(); ++c) {
        if (mLayers.at(c)->mode() == QCPLayer::lmBuffered) {
            ++i;
            s.tamponDuCalque[std::size_t(c)] = i;
            if (c < mLayers.size() - 1 && mLayers.at(c + 1)->mode() == QCPLayer::lmLogical)
                ++i;
        } else {
            s.tamponDuCalque[std::size_t(c)] = i;
        }
    }
    s.tampons = i + 1;
    return s;
}

// Puts pictures of this graph's kind where setupPaintBuffers, which follows,
// would make QCustomPlot's own.
void Graphique::preparerTampons()
{
    const int n = structure().tampons;
    while (mPaintBuffers.size() > n)
        mPaintBuffers.removeLast();
    for (int i = 0; i < n; ++i) {
        const auto *t = i < mPaintBuffers.size() ? dynamic_cast<const TamponImage *>(mPaintBuffers.at(i).data()) : nullptr;
        if (t && qFuzzyCompare(t->devicePixelRatio(), mBufferDevicePixelRatio))
            continue;
        QSharedPointer<QCPAbstractPaintBuffer> nouveau(new TamponImage(viewport().size(), mBufferDevicePixelRatio));
        if (i < mPaintBuffers.size())
            mPaintBuffers[i] = nouveau;
        else
            mPaintBuffers.append(nouveau);
    }
}

bool Graphique::tamponsPerimes() const
{
    if (mEnAttente || mPaintBuffers.size() != structure().tampons)
        return true;
    return !std::all_of(mPaintBuffers.begin(), mPaintBuffers.end(), [this](const auto &b) {
        return dynamic_cast<const TamponImage *>(b.data()) && !b->invalidated() && b->size() == viewport().size();
    });
}

// A replot without its refresh: the paint that asks for it shows the result.
void Graphique::rendre()
{
    emit beforeReplot();
    updateLayout();
    setupPaintBuffers();
    const Structure s = structure();
    for (int c = 0; c < mLayers.size(); ++c) {
        QCPAbstractPaintBuffer *tampon = mPaintBuffers.at(s.tamponDuCalque[std::size_t(c)]).data();
        const std::unique_ptr<QCPPainter> peintre(tampon->startPainting());
        for (QCPLayerable *e : mLayers.at(c)->children())
            if (e->realVisibility())
                dessinerElement(e, peintre.get());
    }
    for (const auto &tampon : std::as_const(mPaintBuffers))
        tampon->setInvalidated(false);
    emit afterReplot();
}

void Graphique::redessinerPlusTard()
{
    mEnAttente = true;
    planifier();
}

void Graphique::redessinerZonePlusTard(const QRegion &zone)
{
    mZoneEnAttente += zone;
    planifier();
}

void Graphique::planifier()
{
    if (mDemande)
        return;
    mDemande = true;
    QTimer::singleShot(0, this, [this] {
        mDemande = false;
        const QRegion zone = std::exchange(mZoneEnAttente, QRegion());
        if (!estVu()) {
            // Drawn whole by the paint that shows it.
            mEnAttente = mEnAttente || !zone.isEmpty();
            return;
        }
        if (tamponsPerimes()) {
            // Drawn already by a paint, or to be drawn now.
            if (mEnAttente || !zone.isEmpty())
                replot();
            return;
        }
        if (zone.isEmpty())
            return;
        dessinerZone(zone, nullptr);
        update(zone);
    });
}

void Graphique::redessinerCalque(QCPLayer *calque)
{
    if (!estVu()) {
        mEnAttente = true;
        return;
    }
    if (calque->mode() != QCPLayer::lmBuffered || tamponsPerimes()) {
        replot();
        return;
    }
    const QRegion maintenant = zoneCalque(calque);
    QRegion &avant = mZoneDessinee[calque];
    const QRegion zone = maintenant + avant;
    avant = maintenant;
    dessinerZone(zone, calque);
    update(zone);
}

QRegion Graphique::zoneCalque(const QCPLayer *calque) const
{
    QRegion zone;
    for (QCPLayerable *e : calque->children())
        if (e->realVisibility())
            zone += zoneElement(e);
    return zone & rect();
}

void Graphique::dessinerZone(const QRegion &zone, const QCPLayer *seul)
{
    if (zone.isEmpty())
        return;
    const Structure s = structure();
    std::vector<std::unique_ptr<QCPPainter>> peintres(std::size_t(mPaintBuffers.size()));
    for (int c = 0; c < mLayers.size(); ++c) {
        const QCPLayer *calque = mLayers.at(c);
        if (seul && calque != seul)
            continue;
        const auto t = std::size_t(s.tamponDuCalque[std::size_t(c)]);
        std::unique_ptr<QCPPainter> &peintre = peintres[t];
        if (!peintre) {
            peintre.reset(mPaintBuffers.at(qsizetype(t))->startPainting());
            peintre->setClipRegion(zone);
            peintre->setCompositionMode(QPainter::CompositionMode_Source);
            peintre->fillRect(rect(), Qt::transparent);
            peintre->setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        for (QCPLayerable *e : calque->children())
            if (e->realVisibility())
                dessinerElement(e, peintre.get(), Qt::IntersectClip);
    }
}

bool Graphique::estVu() const
{
    if (!isVisible())
        return false;
    // Room for a frame's rounded corners, which leave what lies under them showing.
    constexpr int kCoins = 8;
    QRect r = rect().adjusted(-kCoins, -kCoins, kCoins, kCoins);
    for (const QWidget *w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        r.translate(w->pos());
        const QObjectList &freres = w->parentWidget()->children();
        for (qsizetype i = freres.indexOf(const_cast<QWidget *>(w)) + 1; i < freres.size(); ++i) {
            const auto *f = qobject_cast<const QWidget *>(freres.at(i));
            if (f && !f->isWindow() && f->isVisible() && f->geometry().contains(r))
                return false;
        }
    }
    return true;
}

qsizetype Graphique::octetsTampons() const
{
    qsizetype n = 0;
    for (const auto &b : mPaintBuffers)
        if (const auto *t = dynamic_cast<const TamponImage *>(b.data()))
            n += t->image().sizeInBytes();
    return n;
}

void Graphique::paintEvent(QPaintEvent *event)
{
    // A grab or a render draws it whatever lies over it. A paint for the screen
    // goes to the window's backing store (Qt redirects a child's painting there).
    const QPaintDevice *cible = redirected(nullptr);
    QBackingStore *store = window()->backingStore();
    const bool ecran = !cible || (store && cible == store->paintDevice());
    if (ecran && !estVu())
        return; // what lies over it paints over all of it
    if (tamponsPerimes()) {
        rendre();
        // The rest of the graph shows the old pictures: it follows at once.
        if (ecran && !(QRegion(rect()) - event->region()).isEmpty())
            update();
    }
    ++mPeintures;
    if (tamponsPerimes()) { // not this graph's pictures: the base class's way
        QCustomPlot::paintEvent(event);
        return;
    }
    if (!qFuzzyCompare(mBufferDevicePixelRatio, 1.0) || !mBackgroundPixmap.isNull()) {
        QCustomPlot::paintEvent(event);
        return;
    }
    // As the base class, the background and then the pictures, but only where the
    // paint is asked for.
    QCPPainter peintre(this);
    for (const QRect &b : bandes({event->region().begin(), event->region().end()}, 1.0)) {
        const QRect bande = b & rect();
        peintre.fillRect(bande, mBackgroundBrush);
        for (const auto &tampon : std::as_const(mPaintBuffers))
            static_cast<const TamponImage *>(tampon.data())->draw(&peintre, bande);
    }
}

void Graphique::resizeEvent(QResizeEvent *)
{
    // Drawn at the new size by the paint that follows, after every resize of a layout.
    setViewport(rect());
    mEnAttente = true;
}

void redessinerPlusTard(QCustomPlot *plot)
{
    if (auto *g = qobject_cast<Graphique *>(plot))
        g->redessinerPlusTard();
    else if (plot)
        plot->replot(QCustomPlot::rpQueuedReplot);
}

void redessinerZonePlusTard(QCustomPlot *plot, const QRegion &zone)
{
    if (auto *g = qobject_cast<Graphique *>(plot))
        g->redessinerZonePlusTard(zone);
    else if (plot)
        plot->replot(QCustomPlot::rpQueuedReplot);
}

} // namespace zelvaro
