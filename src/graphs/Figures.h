// The application's three graphs (calibration law, absorbance spectrum, kinetics):
// one QCustomPlot each, which is at once the figure, its drawing surface and the
// owner of its axes and title, with the look they share.
#pragma once

#include "graphs/Graphique.h"

#include <qcustomplot.h>

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>

#include <functional>

namespace zelvaro {

// Everything the main window keeps of one graph. The widget owns the other two.
struct Figure
{
    QCustomPlot *plot = nullptr;      // figure and drawing surface (a Graphique)
    QCPAxisRect *axes = nullptr;      // the one plotting area
    QCPTextElement *titre = nullptr;  // title above the axes

    QCPAxis *x() const { return axes->axis(QCPAxis::atBottom); }
    QCPAxis *y() const { return axes->axis(QCPAxis::atLeft); }
};

// Title appearance, as the options windows change it.
struct TitleStyle
{
    QString text;
    QString colour = QStringLiteral("#56b72e");
    double size = 32; // points
};

// ---- Text on the graphs ------------------------------------------------------
// Family of every text the graphs draw ("Calibri" unless changed). Set it before
// the first figure is made; texts added later take it from plotFont().
void setPlotFontFamily(const QString &family);
QString plotFontFamily();
// A font of that family; `points` is a point size, as everywhere on the graphs.
QFont plotFont(double points, bool bold = false);

// A text item on the figure in the graphs' family (a bare QCPItemText would take
// the toolkit's default font), for read-outs and labels added later.
QCPItemText *createText(const Figure &figure, double points = 10, bool bold = false);

// Points (1/72 inch) to the widget's pixels, as fonts are scaled.
double pointsToPixels(const QPaintDevice *device, double points);

// ---- The three graphs ----------------------------------------------------------
// The widget is created as a child of `parent`; the caller places it in its frame.
// Law: y "Absorbance", both axes 0..1, x ticks from a DecimalTicker with power
// limits (-1, 1); the x label is set by applyLawAxisNotation (LawAxis.h).
Figure createLawFigure(QWidget *parent, const TitleStyle &title);
// Spectrum: x "Longueurs d'onde λ (nm)", y "Absorbance", both axes 0..1.
Figure createSpectrumFigure(QWidget *parent, const TitleStyle &title);
// Kinetics: y "Absorbance", x "Temps (min)", x 0..xMax, y 0..yMax.
Figure createKineticsFigure(QWidget *parent, const TitleStyle &title, double xMax = 20,
                            double yMax = 0.1);

// Default titles (text, colour "#56b72e", size 32).
TitleStyle lawTitle();
TitleStyle spectrumTitle();
TitleStyle kineticsTitle();

// ---- Changes the graph tools make ---------------------------------------------
// None of these redraws; the caller asks for a replot.
void setTitleText(const Figure &figure, const QString &text);
void setTitleSize(const Figure &figure, double points);
void setTitleColour(const Figure &figure, const QColor &colour);

// Main grid (thin solid light grey) and minor grid (dotted dark grey), each on its own.
void setMainGridVisible(const Figure &figure, bool visible);
bool mainGridVisible(const Figure &figure);
void setMinorGridVisible(const Figure &figure, bool visible);
bool minorGridVisible(const Figure &figure);

// Removes every drawn series (graphs, curves, filled areas, ...) and every item
// that is not a text (lines, pictures, tracers, ...). Texts, the wavelength label
// and its arrow stay. Returns how many elements went.
int clearDrawings(const Figure &figure);

// Calls `action` with the pointer's screen position on every right-button press on
// the drawing surface, inside or outside the axes.
QMetaObject::Connection onRightClick(const Figure &figure,
                                     std::function<void(const QPoint &globalPos)> action);

} // namespace zelvaro
