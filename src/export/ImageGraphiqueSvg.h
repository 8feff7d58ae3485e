// A paint device that passes everything painted on it to another painter, doing
// itself two things Qt's SVG generator (Qt 6.4) leaves out: clipping (a curve that
// leaves its axes would be drawn over the axes and labels) and texture fills (the
// spectrum's background would become a black area). Clipped shapes are passed as
// their visible part; a texture fill is passed as a picture of the filled area.
#pragma once

#include <QPaintDevice>

#include <memory>

class QPainter;

namespace zelvaro {

class MoteurDecoupe;

class PeripheriqueDecoupe : public QPaintDevice
{
public:
    // `cible` is active on `reference`, whose size and resolution this device takes.
    // Texture fills become pictures of `densite` pixels per unit of `cible`.
    PeripheriqueDecoupe(QPainter *cible, const QPaintDevice *reference, double densite);
    ~PeripheriqueDecoupe() override;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metrique) const override;

private:
    const QPaintDevice *mReference;
    std::unique_ptr<MoteurDecoupe> mMoteur;
};

} // namespace zelvaro
