/*
 * Paints through a device whose engine passes each state change and drawing call on to another
 * QPainter, but keeps the clip to itself: a shape that crosses the clip is drawn already cut to
 * it, as filled paths, so the target never receives a clip. The device reports the sizes and
 * resolutions of a reference device, so whatever paints on it lays out as it would on that one.
 * Textured fills, and pictures that cross the clip, are drawn into images at `densite` pixels per
 * target unit and placed as images. The engine stores transform, pen, brush and brush origin from
 * updateState because the cut shapes are computed from them.
 */
#include "export/ImageGraphiqueSvg.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <optional>

namespace zelvaro {

// The engine behind PeripheriqueDecoupe; it writes only to `mCible`, which must stay active while
// painting.
class MoteurDecoupe : public QPaintEngine
{
public:
    // `densite` is the number of image pixels per target unit for any texture or picture it has to
    // rasterize.
    MoteurDecoupe(QPainter *cible, double densite)
        : QPaintEngine(QPaintEngine::AllFeatures), mCible(cible), mDensite(densite)
    {
    }

    // Beginning succeeds only when the target painter has already begun.
    bool begin(QPaintDevice *) override { return mCible->isActive(); }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &etat) override;
    void drawPath(const QPainterPath &chemin) override;
    void drawPolygon(const QPointF *points, int n, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &source) override;
    void drawImage(const QRectF &r, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF &p, const QTextItem &texte) override;

private:
    void decouper(Qt::ClipOperation operation, const QPainterPath &zone);
    // Draws `chemin` (filled when `remplir`, outlined with the pen) through the clip;
    // `direct` draws it as it is when the clip leaves it whole.
    template <typename Direct>
    void dessiner(const QPainterPath &chemin, bool remplir, Direct direct);
    void remplirTexture(const QPainterPath &zone, const QBrush &brosse);

    QPainter *mCible;
    // Pixels per target unit of rasterized textures.
    double mDensite;
    QTransform mTransform;
    QPen mStylo;
    QBrush mBrosse;
    QPointF mOrigineBrosse;
    // The clip is applied only when this is set and `mDecoupe` holds a path.
    bool mDecoupeActive = false;
    std::optional<QPainterPath> mDecoupe; // in the target's coordinates
};

void MoteurDecoupe::updateState(const QPaintEngineState &etat)
{
    const DirtyFlags f = etat.state();
    // The transform first: a clip set with it is expressed in it.
    if (f & DirtyTransform) {
        mTransform = etat.transform();
        mCible->setTransform(mTransform);
    }
    if (f & DirtyPen) {
        mStylo = etat.pen();
        mCible->setPen(mStylo);
    }
    if (f & DirtyBrush) {
        mBrosse = etat.brush();
        mCible->setBrush(mBrosse);
    }
    if (f & DirtyBrushOrigin) {
        mOrigineBrosse = etat.brushOrigin();
        mCible->setBrushOrigin(mOrigineBrosse);
    }
    if (f & DirtyFont)
        mCible->setFont(etat.font());
    if (f & DirtyBackground)
        mCible->setBackground(etat.backgroundBrush());
    if (f & DirtyBackgroundMode)
        mCible->setBackgroundMode(etat.backgroundMode());
    if (f & DirtyHints) {
        // Clears every hint missing from the new set, then sets the others, so the target's hints
        // match exactly.
        mCible->setRenderHints(~etat.renderHints(), false);
        mCible->setRenderHints(etat.renderHints(), true);
    }
    if (f & DirtyOpacity)
        mCible->setOpacity(etat.opacity());
    if (f & DirtyClipRegion) {
        QPainterPath zone;
        zone.addRegion(etat.clipRegion());
        decouper(etat.clipOperation(), zone);
    }
    if (f & DirtyClipPath)
        decouper(etat.clipOperation(), etat.clipPath());
    // Handled after the clip updates: an explicit disable in the same update overrides the true
    // that decouper sets.
    if (f & DirtyClipEnabled)
        mDecoupeActive = etat.isClipEnabled();
}

void MoteurDecoupe::decouper(Qt::ClipOperation operation, const QPainterPath &zone)
{
    // Mapped with the current transform, which is why updateState handles the transform before the
    // clip.
    const QPainterPath cible = mTransform.map(zone);
    switch (operation) {
    // Drops the path; with no path, drawing ignores the clip even if mDecoupeActive stays true.
    case Qt::NoClip:
        mDecoupe.reset();
        break;
    case Qt::ReplaceClip:
        mDecoupe = cible;
        mDecoupeActive = true;
        break;
    case Qt::IntersectClip:
        // With no previous clip, the intersection is the new zone alone.
        mDecoupe = mDecoupe ? mDecoupe->intersected(cible) : cible;
        mDecoupeActive = true;
        break;
    }
}

template <typename Direct>
void MoteurDecoupe::dessiner(const QPainterPath &chemin, bool remplir, Direct direct)
{
    remplir = remplir && mBrosse.style() != Qt::NoBrush;
    const bool tracer = mStylo.style() != Qt::NoPen;
    const bool texture = remplir && mBrosse.style() == Qt::TexturePattern;
    const bool decoupe = mDecoupeActive && mDecoupe.has_value();

    // The area the outline covers, in the target's coordinates. A pen of width 0
    // is one unit wide whatever the transform.
    QPainterPath trace;
    if (tracer) {
        QPainterPathStroker traceur(mStylo);
        // A cosmetic pen is stroked after mapping, so its width stays in target units; any other
        // pen is stroked before, so the transform scales it: a width of 2 under a 3× scale covers
        // 6 units.
        if (mStylo.isCosmetic() || mStylo.widthF() == 0) {
            traceur.setWidth(mStylo.widthF() > 0 ? mStylo.widthF() : 1);
            trace = traceur.createStroke(mTransform.map(chemin));
        } else
            trace = mTransform.map(traceur.createStroke(chemin));
    }
    const QPainterPath surface = mTransform.map(chemin);
    const QRectF etendue = (remplir ? surface.boundingRect() : QRectF()) | (tracer ? trace.boundingRect() : QRectF());
    // Nothing crossing the clip and no texture: the target draws the shape with the state already
    // passed on. Textures always take the cut path.
    if (!texture && (!decoupe || mDecoupe->contains(etendue)))
        return direct();

    // Every path below is already in target coordinates, and outlines are drawn as filled strokes,
    // hence no transform and no pen; restore brings back the state passed on.
    mCible->save();
    mCible->resetTransform();
    mCible->setPen(Qt::NoPen);
    if (remplir) {
        QPainterPath visible = decoupe ? surface.intersected(*mDecoupe) : surface;
        visible.setFillRule(chemin.fillRule());
        if (texture)
            remplirTexture(visible, mBrosse);
        else {
            // The brush's own pattern follows the shape: express it where the shape now is.
            QBrush brosse = mBrosse;
            // The brush's own transform, then its origin, then the painting transform, since the
            // target's transform has just been reset.
            brosse.setTransform(brosse.transform() * QTransform::fromTranslate(mOrigineBrosse.x(), mOrigineBrosse.y())
                                * mTransform);
            mCible->setBrush(brosse);
            mCible->drawPath(visible);
        }
    }
    if (tracer) {
        // The outline is filled with the pen's brush.
        mCible->setBrush(mStylo.brush());
        mCible->drawPath(decoupe ? trace.intersected(*mDecoupe) : trace);
    }
    mCible->restore();
}

void MoteurDecoupe::remplirTexture(const QPainterPath &zone, const QBrush &brosse)
{
    const QRectF boite = zone.boundingRect();
    // Rounded up: a 10.2 × 5 box at densite 3.125 gives 31.875 × 15.625, so 32 × 16 pixels.
    const QSize taille(int(std::ceil(boite.width() * mDensite)), int(std::ceil(boite.height() * mDensite)));
    if (taille.isEmpty())
        return;
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHints(mCible->renderHints() | QPainter::SmoothPixmapTransform);
    // Scaling then translating puts the zone's top-left corner at pixel (0, 0).
    peintre.scale(mDensite, mDensite);
    peintre.translate(-boite.topLeft());
    QBrush placee = brosse;
    placee.setTransform(brosse.transform() * QTransform::fromTranslate(mOrigineBrosse.x(), mOrigineBrosse.y())
                        * mTransform);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(placee);
    peintre.drawPath(zone);
    peintre.end();
    // Placed over the box with the rounded-up size divided back, so each pixel keeps exactly
    // 1/densite unit.
    mCible->drawImage(QRectF(boite.topLeft(), QSizeF(taille) / mDensite), image);
}

void MoteurDecoupe::drawPath(const QPainterPath &chemin)
{
    dessiner(chemin, true, [&] { mCible->drawPath(chemin); });
}

void MoteurDecoupe::drawPolygon(const QPointF *points, int n, PolygonDrawMode mode)
{
    if (n < 1)
        return;
    QPainterPath chemin(points[0]);
    for (int i = 1; i < n; ++i)
        chemin.lineTo(points[i]);
    // A polyline is only outlined, never filled.
    if (mode == PolylineMode)
        return dessiner(chemin, false, [&] { mCible->drawPolyline(points, n); });
    chemin.closeSubpath();
    // The fill rule travels with the path into dessiner, which gives it to the cut shape.
    chemin.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    dessiner(chemin, true, [&] {
        mCible->drawPolygon(points, n, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    });
}

void MoteurDecoupe::drawImage(const QRectF &r, const QImage &image, const QRectF &source,
                              Qt::ImageConversionFlags flags)
{
    const bool decoupe = mDecoupeActive && mDecoupe.has_value();
    // Drawn as it is when the clip holds the whole mapped rectangle.
    if (!decoupe || mDecoupe->contains(mTransform.mapRect(r)))
        return mCible->drawImage(r, image, source, flags);
    // The picture as a texture over its rectangle, which the clip then cuts.
    QBrush brosse(image.copy(source.toAlignedRect()));
    // Maps source pixels onto r: a 100 × 50 source into a 200 × 100 rectangle at (10, 20) scales
    // by 2, so pixel (0, 0) lands at (10, 20).
    brosse.setTransform(QTransform::fromScale(r.width() / source.width(), r.height() / source.height())
                        * QTransform::fromTranslate(r.x(), r.y()));
    QPainterPath rectangle;
    rectangle.addRect(r);
    mCible->save();
    mCible->resetTransform();
    const QPointF origine = mOrigineBrosse;
    // remplirTexture adds the brush origin, but this brush is placed by its own transform; the
    // origin is zeroed for the call and then put back.
    mOrigineBrosse = {};
    remplirTexture(mTransform.map(rectangle).intersected(*mDecoupe), brosse);
    mOrigineBrosse = origine;
    mCible->restore();
}

void MoteurDecoupe::drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &source)
{
    // Pixmaps go through the picture path as images.
    drawImage(r, pixmap.toImage(), source, Qt::AutoColor);
}

// Texts are passed as they are: on the graphs they are never cut by the axes.
void MoteurDecoupe::drawTextItem(const QPointF &p, const QTextItem &texte)
{
    mCible->drawTextItem(p, texte);
}

// The reference is kept by pointer and must outlive the device; the engine belongs to the device.
PeripheriqueDecoupe::PeripheriqueDecoupe(QPainter *cible, const QPaintDevice *reference, double densite)
    : mReference(reference), mMoteur(std::make_unique<MoteurDecoupe>(cible, densite))
{
}

PeripheriqueDecoupe::~PeripheriqueDecoupe() = default;

QPaintEngine *PeripheriqueDecoupe::paintEngine() const
{
    return mMoteur.get();
}

// The reference's metrics, so layout on this device uses the reference's size and resolution;
// ecrireSvg passes the SVG generator, whose resolution is the graph's.
int PeripheriqueDecoupe::metric(PaintDeviceMetric metrique) const
{
    switch (metrique) {
    case PdmWidth:
        return mReference->width();
    case PdmHeight:
        return mReference->height();
    case PdmWidthMM:
        return mReference->widthMM();
    case PdmHeightMM:
        return mReference->heightMM();
    case PdmNumColors:
        return mReference->colorCount();
    case PdmDepth:
        return mReference->depth();
    case PdmDpiX:
        return mReference->logicalDpiX();
    case PdmDpiY:
        return mReference->logicalDpiY();
    case PdmPhysicalDpiX:
        return mReference->physicalDpiX();
    case PdmPhysicalDpiY:
        return mReference->physicalDpiY();
    case PdmDevicePixelRatio:
        return int(mReference->devicePixelRatio());
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale() * mReference->devicePixelRatioF());
    }
    // Any other metric comes from the base class.
    return QPaintDevice::metric(metrique);
}

} // namespace zelvaro
