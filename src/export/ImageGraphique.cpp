#include "export/ImageGraphique.h"

#include "export/ImageGraphiqueSvg.h"

#include <qcustomplot.h>

#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <optional>

namespace zelvaro {

namespace {

// The figure as it is saved: 11.3 x 7 inches at 300 dots per inch, cropped to
// what is drawn with 0.2 inch around it.
constexpr double kLargeurPouces = 11.3;
constexpr double kHauteurPouces = 7;
constexpr double kPointsParPouce = 300;
constexpr double kMargePouces = 0.2;

enum class Format
{
    Png,
    Jpg,
    Svg,
    Pdf,
};

std::optional<Format> formatDe(const QString &fichier)
{
    const QString suffixe = QFileInfo(fichier).suffix().toLower();
    if (suffixe == QLatin1String("png"))
        return Format::Png;
    if (suffixe == QLatin1String("jpg") || suffixe == QLatin1String("jpeg"))
        return Format::Jpg;
    if (suffixe == QLatin1String("svg"))
        return Format::Svg;
    if (suffixe == QLatin1String("pdf"))
        return Format::Pdf;
    return std::nullopt;
}

// The figure's background brush, which QCustomPlot keeps without a getter.
struct AccesFond : QCustomPlot
{
    using QCustomPlot::mBackgroundBrush;
};

QBrush fondDe(const QCustomPlot *graphique)
{
    return graphique->*(&AccesFond::mBackgroundBrush);
}

// The graph is laid out as on a screen of its own resolution (fonts in points,
// widths in that screen's pixels), on a surface of the figure's size in inches,
// then drawn enlarged to 300 dpi.
struct Mise
{
    double dpi;        // the graph's logical resolution
    double echelle;    // from its pixels to the picture's
    QSize logique;     // the figure in the graph's pixels
    QSize trame;       // the figure in the picture's pixels
};

Mise miseDe(const QCustomPlot *graphique)
{
    Mise m;
    m.dpi = graphique->logicalDpiX() > 0 ? graphique->logicalDpiX() : 96;
    m.echelle = kPointsParPouce / m.dpi;
    m.logique = QSize(qRound(kLargeurPouces * m.dpi), qRound(kHauteurPouces * m.dpi));
    m.trame = QSize(qRound(kLargeurPouces * kPointsParPouce), qRound(kHauteurPouces * kPointsParPouce));
    return m;
}

int pointsParMetre(double dpi)
{
    return qRound(dpi / 0.0254);
}

// The figure drawn at 300 dpi; `vide` receives the pixel value of its background.
QImage rendreTrame(QCustomPlot *graphique, const Mise &m, const QBrush &fond, QRgb &vide)
{
    QImage image(m.trame, QImage::Format_ARGB32_Premultiplied);
    // Fonts are sized for the graph's resolution: the picture takes it while drawing.
    image.setDotsPerMeterX(pointsParMetre(m.dpi));
    image.setDotsPerMeterY(pointsParMetre(m.dpi));
    image.fill(fond.style() == Qt::SolidPattern ? fond.color() : QColor(Qt::transparent));
    vide = reinterpret_cast<const QRgb *>(image.constScanLine(0))[0];
    QCPPainter peintre(&image);
    peintre.scale(m.echelle, m.echelle);
    graphique->toPainter(&peintre, m.logique.width(), m.logique.height());
    peintre.end();
    return image;
}

// The smallest rectangle holding every pixel that is not the background.
QRect boiteDessinee(const QImage &image, QRgb vide)
{
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (ligne[x] != vide) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    return x1 < 0 ? image.rect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

ResultatEcriture echec(const QString &raison, const QSaveFile &f)
{
    return ResultatEcriture::echec(f.errorString().isEmpty() ? raison : raison + QStringLiteral(" : ") + f.errorString());
}

ResultatEcriture enregistrer(QSaveFile &f)
{
    return f.commit() ? ResultatEcriture::succes() : echec(QStringLiteral("écriture du fichier"), f);
}

ResultatEcriture ecrireTrame(QSaveFile &f, const QImage &trame, const QRect &cadre, QRgb vide, bool opaque,
                             Format format)
{
    QImage image(cadre.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(vide);
    const QRect dedans = cadre & trame.rect();
    QPainter peintre(&image);
    peintre.setCompositionMode(QPainter::CompositionMode_Source);
    peintre.drawImage(dedans.topLeft() - cadre.topLeft(), trame, dedans);
    peintre.end();
    if (!opaque && format == Format::Jpg) {
        // JPG has no transparency: what shows through is white.
        QImage blanc(image.size(), QImage::Format_ARGB32_Premultiplied);
        blanc.fill(Qt::white);
        QPainter p(&blanc);
        p.drawImage(0, 0, image);
        p.end();
        image = blanc;
        opaque = true;
    }
    if (opaque)
        image = image.convertToFormat(QImage::Format_RGB32);
    image.setDotsPerMeterX(pointsParMetre(kPointsParPouce));
    image.setDotsPerMeterY(pointsParMetre(kPointsParPouce));
    QImageWriter ecrivain(&f, format == Format::Png ? "png" : "jpeg");
    if (!ecrivain.write(image))
        return ResultatEcriture::echec(QStringLiteral("image : ") + ecrivain.errorString());
    return enregistrer(f);
}

// Vector formats: the page is the same part of the figure as the PNG's, in the
// graph's pixels.
void peindreVecteurs(QCPPainter &peintre, QCustomPlot *graphique, const Mise &m, const QRectF &page,
                     const QBrush &fond)
{
    peintre.setMode(QCPPainter::pmVectorized);
    peintre.setMode(QCPPainter::pmNonCosmetic);
    peintre.translate(-page.topLeft());
    if (fond.style() != Qt::NoBrush)
        peintre.fillRect(page, fond);
    graphique->toPainter(&peintre, m.logique.width(), m.logique.height());
}

ResultatEcriture ecrirePdf(QSaveFile &f, QCustomPlot *graphique, const Mise &m, const QRectF &page,
                           const QBrush &fond)
{
    QPdfWriter pdf(&f);
    pdf.setResolution(qRound(m.dpi));
    const QSizeF pouces = page.size() / m.dpi;
    pdf.setPageLayout(QPageLayout(QPageSize(pouces, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF()));
    QCPPainter peintre;
    if (!peintre.begin(&pdf))
        return echec(QStringLiteral("PDF"), f);
    peindreVecteurs(peintre, graphique, m, page, fond);
    peintre.end();
    return enregistrer(f);
}

ResultatEcriture ecrireSvg(QSaveFile &f, QCustomPlot *graphique, const Mise &m, const QRectF &page,
                           const QBrush &fond)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&f);
    svg.setResolution(qRound(m.dpi));
    svg.setSize(page.size().toSize());
    svg.setViewBox(QRectF(QPointF(), page.size()));
    QPainter cible;
    if (!cible.begin(&svg))
        return echec(QStringLiteral("SVG"), f);
    {
        PeripheriqueDecoupe peripherique(&cible, &svg, m.echelle);
        QCPPainter peintre;
        if (!peintre.begin(&peripherique))
            return echec(QStringLiteral("SVG"), f);
        peindreVecteurs(peintre, graphique, m, page, fond);
        peintre.end();
    }
    cible.end();
    return enregistrer(f);
}

} // namespace

ResultatEcriture enregistrerGraphique(QCustomPlot *graphique, const QString &fichier)
{
    const std::optional<Format> format = formatDe(fichier);
    if (!format)
        return ResultatEcriture::echec(QStringLiteral("format d'image non pris en charge : %1").arg(fichier));

    // Drawing lays the graph out at the picture's size; the replot lays it out again
    // at its own, however this ends.
    struct Reaffichage
    {
        QCustomPlot *g;
        ~Reaffichage() { g->replot(); }
    } reaffichage{graphique};
    // A graph no one has seen since its data changed has not been laid out for
    // them yet: lay it out at its own size first, as the screen would show it.
    graphique->replot();

    const Mise m = miseDe(graphique);
    const QBrush fond = fondDe(graphique);
    QRgb vide = 0;
    const QImage trame = rendreTrame(graphique, m, fond, vide);
    const int marge = qRound(kMargePouces * kPointsParPouce);
    const QRect cadre = boiteDessinee(trame, vide).adjusted(-marge, -marge, marge, marge);

    QSaveFile f(fichier);
    if (!f.open(QIODevice::WriteOnly))
        return echec(QStringLiteral("ouverture du fichier"), f);
    const QRectF page(QPointF(cadre.topLeft()) / m.echelle, QSizeF(cadre.size()) / m.echelle);
    switch (*format) {
    case Format::Png:
    case Format::Jpg:
        return ecrireTrame(f, trame, cadre, vide, fond.style() == Qt::SolidPattern && fond.isOpaque(), *format);
    case Format::Pdf:
        return ecrirePdf(f, graphique, m, page, fond);
    case Format::Svg:
        return ecrireSvg(f, graphique, m, page, fond);
    }
    return ResultatEcriture::echec(QStringLiteral("format"));
}

} // namespace zelvaro
