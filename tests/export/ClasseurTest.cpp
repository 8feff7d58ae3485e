// The three workbooks, read back from the written files.
#include "export/Classeur.h"

#include "base/Platform.h"
#include "export/ClasseurLecture.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>

namespace zelvaro {
namespace {

using test::Noeud;

// Eight wavelengths with one reading each; the second reading is Nombre::entierZero(), which the
// spectrum test expects to land as the number 0 like the others. The title colour "#56b72e" is
// expected back as 56B72E, and "black" as 000000.
EntreeClasseurSpectre entreeSpectre8()
{
    EntreeClasseurSpectre e;
    e.longueursOnde = {415, 445, 480, 515, 555, 590, 630, 680};
    e.absorbances = {Nombre::reel(0.12),  Nombre::entierZero(), Nombre::reel(0.35), Nombre::reel(0.81),
                     Nombre::reel(1.204), Nombre::reel(0.66),   Nombre::reel(0.2),  Nombre::reel(0.0)};
    e.titre = QStringLiteral("Spectre d'absorbance");
    e.couleurTitre = QStringLiteral("#56b72e");
    e.couleurCourbe = QStringLiteral("black");
    return e;
}

// Keeps everything from entreeSpectre8 but swaps in six other wavelengths and truncates the
// readings to their first six, so the table ends at column H (C to H) instead of J, and the
// gradient stops come out at other positions.
EntreeClasseurSpectre entreeSpectre6()
{
    EntreeClasseurSpectre e = entreeSpectre8();
    e.longueursOnde = {450, 500, 550, 570, 600, 650};
    e.absorbances.resize(6);
    return e;
}

// Five standards and ten cuvette slots, of which only the first three are filled. The third slot
// pairs a concentration with the whole-number-0 reading, which the table must still list. The
// affine model (slope 1.2, intercept 0.0345) feeds the title equation and the trend line's
// intercept.
EntreeClasseurLoi entreeLoi()
{
    EntreeClasseurLoi e;
    e.concentrations = {0.001, 0.002, 0.004, 0.006, 0.008};
    e.absorbances = {0.112, 0.221, 0.45, 0.66, 0.89};
    e.concentrationsCuves = {0.0031, 0.0052, 0.0009, std::nullopt, std::nullopt,
                             std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    e.absorbancesCuves = {Nombre::reel(0.345), Nombre::reel(0.571), Nombre::entierZero(), std::nullopt,
                          std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    e.unite = QStringLiteral("mol.L⁻¹");
    e.longueurOnde = QStringLiteral("555 nm");
    e.titre = QStringLiteral("Loi de Beer-Lambert");
    e.couleurTitre = QStringLiteral("#56b72e");
    e.couleurPoints = QStringLiteral("red");
    e.couleurCourbe = QStringLiteral("#2090ff");
    e.modele = ModeleLoiClasseur{GenreModeleLoi::Affine, 1.2, 0.0345};
    return e;
}

// 41 readings every 30 s from 30 s.
EntreeClasseurCinetique entreeCinetique(int n = 41)
{
    EntreeClasseurCinetique e;
    // Reading i is 0.8·(1 − e^(−0.05·i)): i = 0 gives exactly 0, and the values rise toward 0.8
    // without reaching it. Times run from 30 s at i = 0 to 1230 s at i = 40 when n is 41.
    for (int i = 0; i < n; ++i) {
        e.temps.push_back(30.0 * (i + 1));
        e.absorbances.push_back(0.8 * (1 - std::exp(-0.05 * i)));
    }
    e.longueurOnde = QStringLiteral("480 nm");
    return e;
}

// Each test gets a fresh temporary folder. Every writer call targets the same default name,
// classeur.xlsx, inside it, so a later write in a loop replaces the earlier file before it is read
// back.
class Classeurs : public ::testing::Test
{
public:
    QString fichier(const QString &nom = QStringLiteral("classeur.xlsx")) const { return dossier.filePath(nom); }

    // Checks the writer's result and that the archive opens, then hands back the reader for that
    // same default file. These are EXPECT checks, so the test goes on after a failed write, and
    // the reason string is shown in the failure.
    test::Classeur ecrit(const ResultatEcriture &r)
    {
        EXPECT_TRUE(r.reussi) << r.raison.toStdString();
        test::Classeur c(fichier());
        EXPECT_TRUE(c.ouvert());
        return c;
    }
    test::Classeur ecrireSpectre(const EntreeClasseurSpectre &e) { return ecrit(ecrireClasseurSpectre(fichier(), e, logo)); }
    test::Classeur ecrireLoi(const EntreeClasseurLoi &e) { return ecrit(ecrireClasseurLoi(fichier(), e, logo)); }
    test::Classeur ecrireCinetique(const EntreeClasseurCinetique &e)
    {
        return ecrit(ecrireClasseurCinetique(fichier(), e, logo));
    }

    // Declared before logo, so the folder exists before any path built from it is used.
    QTemporaryDir dossier;
    // The same logo path goes to every writer. The frame test compares its file size with the
    // embedded xl/media/image1.png.
    const QString logo = picturePath(QStringLiteral("images/logo.png"));
};

// Attribute `a` of the element at `chemin` under `n`, "" when absent.
QString attr(const Noeud *n, const QString &chemin, const QString &a = QStringLiteral("val"))
{
    // A null node or a path that finds nothing gives "<absent>". An element that is found but
    // lacks the attribute gives an empty string, because QMap::value returns a default. The tests
    // rely on this difference: "" means the element is there without the attribute, "<absent>"
    // means there is no element at all.
    const Noeud *e = n ? n->chemin(chemin) : nullptr;
    return e ? e->attribut(a) : QStringLiteral("<absent>");
}

const Noeud *zoneTrace(const Noeud &graphique)
{
    // Null when the chart has no c:chart/c:plotArea; most callers dereference the result directly.
    return graphique.chemin(QStringLiteral("c:chart/c:plotArea"));
}

const Noeud *axe(const Noeud &graphique, int i)
{
    // Takes the c:valAx elements in document order: index 0 is treated as the x axis and index 1
    // as the y axis. Any index past the end gives null.
    const auto axes = zoneTrace(graphique)->tous(QStringLiteral("c:valAx"));
    return i < int(axes.size()) ? axes[size_t(i)] : nullptr;
}

// The text of a title (chart or axis) and its run properties.
QString texteTitre(const Noeud *titre)
{
    // Joins every a:t run under the title, so text split over several runs reads as one string. A
    // null title gives "".
    QString t;
    if (titre)
        for (const Noeud *n : titre->tous(QStringLiteral("a:t")))
            t += n->texte;
    return t;
}

QString policeTitre(const Noeud *titre)
{
    // Only the first a:rPr counts. A result looks like "sz=1800 b=1 couleur=56B72E": sz is in
    // hundredths of a point (1800 is 18 pt). Missing sz or b attributes show as empty, and a
    // missing solid fill shows as "<absent>".
    const Noeud *r = titre ? titre->premier(QStringLiteral("a:rPr")) : nullptr;
    if (!r)
        return QStringLiteral("<absent>");
    return QStringLiteral("sz=%1 b=%2 couleur=%3")
        .arg(r->attribut(QStringLiteral("sz")), r->attribut(QStringLiteral("b")),
             attr(r, QStringLiteral("a:solidFill/a:srgbClr")));
}

// The chart's title, the axes' titles (each with its font) and its legend, in one line.
QString titres(const Noeud &g)
{
    auto titre = [](const Noeud *t) { return texteTitre(t) + " {" + policeTitre(t) + "}"; };
    // The axes are dereferenced without a check, so a chart with fewer than two c:valAx would
    // crash here. " | légende" is appended only when a legend exists, and none of the expected
    // strings contain it, so every chart test also requires that there be no legend.
    return titre(g.chemin(QStringLiteral("c:chart/c:title"))) + " | x " + titre(axe(g, 0)->chemin(QStringLiteral("c:title")))
           + " | y " + titre(axe(g, 1)->chemin(QStringLiteral("c:title")))
           + (g.chemin(QStringLiteral("c:chart/c:legend")) ? " | légende" : "");
}

QStringList plages(const Noeud &graphique)
{
    // Every c:f formula in document order; for a single series that is its x range, then its y
    // range.
    QStringList p;
    for (const Noeud *f : graphique.tous(QStringLiteral("c:f")))
        p << f->texte;
    return p;
}

// ---- The frame ----------------------------------------------------------------------

TEST_F(Classeurs, EachSheetHasTheBannerTheLogoAndItsColumns)
{
    // One row per workbook kind: its writer, its sheet name, its merged banner range, the column
    // widths it sets and whether the sheet prints its grid.
    const struct
    {
        const char *nom;
        std::function<test::Classeur(Classeurs &)> ecrire;
        QString feuille, bandeau;
        std::map<int, double> largeurs; // as stored: characters + the writer's padding
        bool quadrillageImprime;
    } cas[] = {
        {"spectre", [](Classeurs &t) { return t.ecrireSpectre(entreeSpectre8()); }, QStringLiteral("Spectre d'absorbance"),
         QStringLiteral("B3:L3"), {{2, 22.7109375}}, true},
        {"loi", [](Classeurs &t) { return t.ecrireLoi(entreeLoi()); }, QStringLiteral("Loi_de_Beer_Lambert"),
         QStringLiteral("B3:K3"), {{2, 22.7109375}}, false},
        {"cinetique", [](Classeurs &t) { return t.ecrireCinetique(entreeCinetique()); }, QStringLiteral("Cinétique"),
         QStringLiteral("B3:N3"), {{2, 13.7109375}, {3, 13.7109375}}, false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // Writes into the fixture's default file, so each case replaces the previous workbook.
        const test::Classeur classeur = c.ecrire(*this);
        EXPECT_EQ(classeur.feuilles(), QStringList{c.feuille});
        EXPECT_EQ(classeur.fusions(), QStringList{c.bandeau});
        // Only row 3, the banner row, carries a custom height (30 points). Any other stored row
        // height would make the map differ.
        EXPECT_EQ(classeur.hauteursLignes(), (std::map<int, double>{{3, 30}}));
        // The whole map must match, so only column B (and C for kinetics) may carry a width.
        EXPECT_EQ(classeur.largeursColonnes(), c.largeurs);

        const auto cellules = classeur.cellules();
        EXPECT_EQ(cellules.at(QStringLiteral("B3")).valeur, QStringLiteral("Zelvaro"));
        const test::FormatLu bandeau = classeur.format(cellules.at(QStringLiteral("B3")).style);
        EXPECT_TRUE(bandeau.gras);
        EXPECT_EQ(bandeau.taille, 22);
        EXPECT_EQ(bandeau.couleurPolice, QStringLiteral("FFAE00"));
        EXPECT_EQ(bandeau.horizontal, QStringLiteral("center"));
        EXPECT_EQ(bandeau.vertical, QStringLiteral("center"));
        // The four entries follow the order left, right, top, bottom, and all are medium here.
        EXPECT_EQ(bandeau.bordures, QStringList(4, QStringLiteral("medium")));
        EXPECT_EQ(bandeau.couleursBordures, QStringList(4, QStringLiteral("969696")));
        EXPECT_EQ(bandeau.fond, QString());

        // The logo at its display size, 10 pixels right of and 2 below B2's corner,
        // above the table.
        const test::Classeur::Ancre a = classeur.ancre(QStringLiteral("xdr:pic"));
        // Zero-based (1, 1) is cell B2.
        EXPECT_EQ(std::pair(a.colonne, a.ligne), std::pair(1, 1));
        EXPECT_EQ(std::pair(a.dx, a.dy), std::pair(10.0, 2.0));
        // Pixel sizes are worked out from the anchor's cells and offsets, so a tolerance of one
        // pixel is allowed.
        EXPECT_NEAR(a.largeur, 80, 1);
        EXPECT_NEAR(a.hauteur, 80, 1);
        // Only the byte count is compared; the same length shows the logo was stored whole.
        EXPECT_EQ(classeur.partie(QStringLiteral("xl/media/image1.png")).size(), QFile(logo).size());

        const Noeud feuille = classeur.xml(QStringLiteral("xl/worksheets/sheet1.xml"));
        // chemin searches all descendants, so "<absent>" for loi and cinétique means the sheet has
        // no printOptions element at all, not just one without gridLines.
        EXPECT_EQ(attr(&feuille, QStringLiteral("printOptions"), QStringLiteral("gridLines")),
                  c.quadrillageImprime ? QStringLiteral("1") : QStringLiteral("<absent>"));
    }
}


// The anchor of the chart: cell, offsets and size in pixels.
void attendreAncre(const test::Classeur &classeur, int colonne, int ligne, double dx, double dy, double largeur,
                   double hauteur)
{
    // Unlike the logo check, the chart's corner, offsets and size must match exactly, with no
    // tolerance.
    const test::Classeur::Ancre a = classeur.ancre(QStringLiteral("c:chart"));
    EXPECT_EQ(std::pair(a.colonne, a.ligne), std::pair(colonne, ligne));
    EXPECT_EQ(std::pair(a.dx, a.dy), std::pair(dx, dy));
    EXPECT_EQ(std::pair(a.largeur, a.hauteur), std::pair(largeur, hauteur));
}

double nombre(const std::map<QString, test::CelluleLue> &cellules, const QString &ref)
{
    // Returns NaN for a missing cell, a text cell ("s") or an empty value. NaN never compares
    // equal, so EXPECT_EQ against any number fails in those cases, and a number written as text
    // cannot pass for a number.
    const auto c = cellules.find(ref);
    if (c == cellules.end() || c->second.type == QLatin1String("s") || c->second.valeur.isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    return c->second.valeur.toDouble();
}

// ---- Spectrum ---------------------------------------------------------------------

TEST_F(Classeurs, SpectrumSheetTableAndChartForEachSensor)
{
    // Each case gives the last table column and the gradient stops expected as "position:colour".
    // Positions are in thousandths of a percent, 0 to 100000.
    const struct
    {
        EntreeClasseurSpectre entree;
        QString fin; // last column of the table and of the series
        QStringList arrets;
    } cas[] = {
        {entreeSpectre8(), QStringLiteral("J"),
         {"0:FF0000", "20000:F0790F", "37000:EAF205", "58000:49D907", "73000:00B0F0", "88000:1919FF",
          "98000:970FF2"}},
        {entreeSpectre6(), QStringLiteral("H"),
         {"0:FF0000", "20000:F0790F", "35000:EAF205", "61000:49D907", "78000:00B0F0", "100000:1919FF"}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.fin.toStdString());
        const test::Classeur classeur = ecrireSpectre(c.entree);
        const auto cellules = classeur.cellules();
        EXPECT_EQ(cellules.at(QStringLiteral("B6")).valeur, QStringLiteral("Longueurs d'onde (nm)"));
        EXPECT_EQ(cellules.at(QStringLiteral("B7")).valeur, QStringLiteral("Absorbance"));
        const test::FormatLu titre = classeur.format(cellules.at(QStringLiteral("B6")).style);
        EXPECT_TRUE(titre.gras);
        EXPECT_EQ(titre.horizontal, QStringLiteral("center"));
        EXPECT_EQ(titre.bordures, QStringList(4, QString()));
        for (size_t i = 0; i < c.entree.longueursOnde.size(); ++i) {
            // 'C' + i maps i = 0 to C and i = 7 to J; this only works up to column Z.
            const QString colonne(QChar('C' + int(i)));
            EXPECT_EQ(nombre(cellules, colonne + "6"), c.entree.longueursOnde[i]);
            // A clamped reading (the whole number 0) is the number 0 like any other.
            EXPECT_EQ(nombre(cellules, colonne + "7"), c.entree.absorbances[i].valeur);
            const test::FormatLu cellule = classeur.format(cellules.at(colonne + "7").style);
            EXPECT_FALSE(cellule.gras);
            EXPECT_EQ(cellule.horizontal, QStringLiteral("center"));
        }
        // The column just after the last one ('J' + 1 = K, 'H' + 1 = I) must have no row-7 cell,
        // so the table stops exactly at the last reading.
        EXPECT_EQ(cellules.count(QChar(c.fin.at(0).unicode() + 1) + QStringLiteral("7")), 0u);

        const Noeud g = classeur.graphique();
        EXPECT_EQ(attr(&g, QStringLiteral("c:chart/c:plotArea/c:scatterChart/c:scatterStyle")),
                  QStringLiteral("smoothMarker"));
        // The sheet name holds a space and an apostrophe, so the formula quotes it and doubles the
        // apostrophe. The calibration sheet name, made only of letters and underscores, appears
        // unquoted.
        EXPECT_EQ(plages(g), (QStringList{"'Spectre d''absorbance'!$C$6:$" + c.fin + "$6",
                                          "'Spectre d''absorbance'!$C$7:$" + c.fin + "$7"}));
        // Only the first series is checked. Its line and its marker's fill and outline all carry
        // the curve colour.
        const Noeud *serie = g.premier(QStringLiteral("c:ser"));
        // Black is written as black, not left unset.
        EXPECT_EQ(attr(serie, QStringLiteral("c:spPr/a:ln/a:solidFill/a:srgbClr")), QStringLiteral("000000"));
        EXPECT_EQ(attr(serie, QStringLiteral("c:marker/c:symbol")), QStringLiteral("circle"));
        EXPECT_EQ(attr(serie, QStringLiteral("c:marker/c:size")), QStringLiteral("4"));
        EXPECT_EQ(attr(serie, QStringLiteral("c:marker/c:spPr/a:solidFill/a:srgbClr")), QStringLiteral("000000"));
        EXPECT_EQ(attr(serie, QStringLiteral("c:marker/c:spPr/a:ln/a:solidFill/a:srgbClr")), QStringLiteral("000000"));
        EXPECT_EQ(attr(serie, QStringLiteral("c:smooth")), QStringLiteral("1"));

        // Axis titles in black (not left unset), no legend.
        EXPECT_EQ(titres(g), QStringLiteral("Spectre d'absorbance {sz=1800 b=1 couleur=56B72E}"
                                            " | x Longueurs d'onde (nm) {sz=1200 b=1 couleur=000000}"
                                            " | y Absorbance {sz=1200 b=1 couleur=000000}"));
        // Both axes keep their major gridlines by default.
        const Noeud *x = axe(g, 0), *y = axe(g, 1);
        for (const Noeud *a : {x, y})
            EXPECT_NE(a->chemin(QStringLiteral("c:majorGridlines")), nullptr);
        // The x axis is bounded by the first and last wavelength, for example 415 to 680 for eight
        // sensors. The values are compared as integers.
        EXPECT_EQ(attr(x, QStringLiteral("c:scaling/c:min")).toInt(), c.entree.longueursOnde.front());
        EXPECT_EQ(attr(x, QStringLiteral("c:scaling/c:max")).toInt(), c.entree.longueursOnde.back());
        EXPECT_EQ(attr(y, QStringLiteral("c:scaling/c:min")), QStringLiteral("0"));
        // y starts at 0 but has no c:max element, so its top is left to the chart.
        EXPECT_EQ(attr(y, QStringLiteral("c:scaling/c:max")), QStringLiteral("<absent>"));

        // The gradient under the curve: red first, at the right (180 degrees).
        const Noeud *degrade = zoneTrace(g)->chemin(QStringLiteral("c:spPr/a:gradFill"));
        ASSERT_NE(degrade, nullptr);
        QStringList arrets;
        for (const Noeud *gs : degrade->tous(QStringLiteral("a:gs")))
            arrets << gs->attribut(QStringLiteral("pos")) + ":" + attr(gs, QStringLiteral("a:srgbClr"));
        EXPECT_EQ(arrets, c.arrets);
        // ang is in 60000ths of a degree, so 10800000 is 180 degrees.
        EXPECT_EQ(attr(degrade, QStringLiteral("a:lin"), QStringLiteral("ang")), QStringLiteral("10800000"));
        // The gradient must be the only fill, with no solid fill beside it.
        EXPECT_EQ(zoneTrace(g)->chemin(QStringLiteral("c:spPr/a:solidFill")), nullptr);

        // The chart's corner is at B9 (zero-based column 1, row 8), 120 by 10 pixels into that
        // cell, and the chart is 550 by 550 pixels.
        attendreAncre(classeur, 1, 8, 120, 10, 550, 550);
    }
}

TEST_F(Classeurs, SpectrumSwitchesAndTitleText)
{
    EntreeClasseurSpectre e = entreeSpectre6();
    // A white background and no major gridlines, with the title and both colours changed, all in
    // one write.
    e.fondBlanc = true;
    e.grillePrincipale = false;
    // The title mixes a tab, a control character (0x01), a carriage return and a line feed.
    e.titre = QStringLiteral("Mon\tspectre\x01\r\nlundi");
    // Mixed-case hex must come back upper case (FF00AA).
    e.couleurTitre = QStringLiteral("#ff00AA");
    e.couleurCourbe = QStringLiteral("#123456");
    const test::Classeur classeur = ecrireSpectre(e);
    const Noeud g = classeur.graphique();
    // No fill at all on the plot area, no major gridlines, the sheet's own grid
    // still printed.
    EXPECT_EQ(zoneTrace(g)->chemin(QStringLiteral("c:spPr")), nullptr);
    EXPECT_TRUE(g.tous(QStringLiteral("c:majorGridlines")).empty());
    const Noeud feuille = classeur.xml(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Turning off the chart's gridlines leaves the sheet's printed grid alone; they are separate
    // settings.
    EXPECT_EQ(attr(&feuille, QStringLiteral("printOptions"), QStringLiteral("gridLines")), QStringLiteral("1"));
    // Control characters go, the line feed stays.
    const Noeud *titre = g.chemin(QStringLiteral("c:chart/c:title"));
    // The tab, 0x01 and the carriage return are dropped; only the line feed survives.
    EXPECT_EQ(texteTitre(titre), QStringLiteral("Monspectre\nlundi"));
    EXPECT_EQ(policeTitre(titre), QStringLiteral("sz=1800 b=1 couleur=FF00AA"));
    EXPECT_EQ(attr(g.premier(QStringLiteral("c:ser")), QStringLiteral("c:spPr/a:ln/a:solidFill/a:srgbClr")),
              QStringLiteral("123456"));
}

// ---- Calibration -------------------------------------------------------------------

TEST_F(Classeurs, CalibrationSheetTable)
{
    EntreeClasseurLoi e = entreeLoi();
    // Three selected points; the third unknown cuvette slot has a reading but no
    // concentration (an empty cell, never a number that is not one).
    e.concentrations = {0.002, 0.004, 0.006};
    e.absorbances = {0.221, 0.45, 0.66};
    // Slot 3 has a reading (the whole-number 0 from entreeLoi) but no concentration. Slot 4 has a
    // concentration but no reading.
    e.concentrationsCuves = {0.0031, 0.0052, std::nullopt, 0.0009, std::nullopt, std::nullopt,
                             std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    e.unite = QStringLiteral("mg.L⁻¹");
    const test::Classeur classeur = ecrireLoi(e);
    const auto cellules = classeur.cellules();
    // at() throws for a missing cell, so this lambda is only used on cells the writer must create.
    auto format = [&](const QString &ref) { return classeur.format(cellules.at(ref).style); };

    EXPECT_EQ(cellules.at(QStringLiteral("B6")).valeur, QStringLiteral("Cuve"));
    EXPECT_EQ(cellules.at(QStringLiteral("B7")).valeur, QStringLiteral("Concentration (mg.L⁻¹)"));
    EXPECT_EQ(cellules.at(QStringLiteral("B8")).valeur, QStringLiteral("Absorbance"));
    const test::FormatLu cuve = format(QStringLiteral("B6")), titre = format(QStringLiteral("B7"));
    EXPECT_TRUE(cuve.gras && titre.gras);
    EXPECT_EQ(cuve.fond, QStringLiteral("D9D9D9"));
    EXPECT_EQ(titre.fond, QString());
    // Headers and data cells alike, such as C7 and I8 (the last standard column), get a thin
    // border on all four sides and are centred.
    for (const test::FormatLu &f : {cuve, titre, format(QStringLiteral("C7")), format(QStringLiteral("I8"))}) {
        EXPECT_EQ(f.bordures, QStringList(4, QStringLiteral("thin")));
        EXPECT_EQ(f.horizontal, QStringLiteral("center"));
    }
    // Seven standard columns, C to I, numbered 1 to 7 and all shaded grey. Values only go into the
    // first three.
    for (int i = 0; i < 7; ++i) {
        const QString colonne(QChar('C' + i));
        EXPECT_EQ(nombre(cellules, colonne + "6"), i + 1);
        EXPECT_EQ(format(colonne + "6").fond, QStringLiteral("D9D9D9"));
        if (i < 3) {
            EXPECT_EQ(nombre(cellules, colonne + "7"), e.concentrations[size_t(i)]);
            EXPECT_EQ(nombre(cellules, colonne + "8"), e.absorbances[size_t(i)]);
        } else {
            // Left empty, with their border.
            EXPECT_EQ(cellules.at(colonne + "7").valeur, QString());
            EXPECT_EQ(cellules.at(colonne + "8").valeur, QString());
        }
    }
    // J7: a 0 in white, inside the series' ranges; J8 nothing.
    EXPECT_EQ(nombre(cellules, QStringLiteral("J7")), 0);
    const test::FormatLu masquer = format(QStringLiteral("J7"));
    EXPECT_EQ(masquer.couleurPolice, QStringLiteral("FFFFFF"));
    EXPECT_EQ(masquer.bordures, QStringList(4, QString()));
    EXPECT_EQ(cellules.count(QStringLiteral("J8")), 0u);

    // Three readings: the first three slots, X1 to X3 (a concentration without a
    // reading is not a cuvette).
    EXPECT_EQ(cellules.at(QStringLiteral("K6")).valeur, QStringLiteral("X1"));
    EXPECT_EQ(cellules.at(QStringLiteral("M6")).valeur, QStringLiteral("X3"));
    // Slot 4's concentration has no reading, so N6 is never written.
    EXPECT_EQ(cellules.count(QStringLiteral("N6")), 0u);
    EXPECT_EQ(nombre(cellules, QStringLiteral("K7")), 0.0031);
    EXPECT_EQ(nombre(cellules, QStringLiteral("L8")), 0.571);
    // Slot 3's missing concentration leaves an empty but bordered cell, while its reading gives
    // the number 0 in M8.
    EXPECT_EQ(cellules.at(QStringLiteral("M7")).valeur, QString());
    EXPECT_EQ(format(QStringLiteral("M7")).bordures, QStringList(4, QStringLiteral("thin")));
    EXPECT_EQ(nombre(cellules, QStringLiteral("M8")), 0);
    EXPECT_EQ(format(QStringLiteral("K6")).fond, QStringLiteral("D9D9D9"));

    // One cuvette is named "X".
    e.concentrationsCuves = {0.0031};
    e.absorbancesCuves = {Nombre::reel(0.345)};
    EXPECT_EQ(ecrireLoi(e).cellules().at(QStringLiteral("K6")).valeur, QStringLiteral("X"));

    // A line of slope 0 gives no concentration at all: the readings are listed all the same.
    e.concentrationsCuves.assign(10, std::nullopt);
    e.absorbancesCuves = {Nombre::reel(0.3), Nombre::reel(0.4)};
    const auto sansConcentration = ecrireLoi(e).cellules();
    EXPECT_EQ(sansConcentration.at(QStringLiteral("L6")).valeur, QStringLiteral("X2"));
    EXPECT_EQ(sansConcentration.at(QStringLiteral("K7")).valeur, QString());
    EXPECT_EQ(nombre(sansConcentration, QStringLiteral("L8")), 0.4);
}

TEST_F(Classeurs, CalibrationChartWithAndWithoutModel)
{
    // Each case sets the model, the expected chart title and the trend line's expected intercept.
    const struct
    {
        const char *nom;
        std::optional<ModeleLoiClasseur> modele;
        QString titre;
        QString ordonnee; // the trend line's intercept; "" for no trend line
    } cas[] = {
        {"affine", ModeleLoiClasseur{GenreModeleLoi::Affine, 1.2, 0.0345},
         QStringLiteral("Loi de Beer-Lambert\nA = 1.20 x C  + 0.0345"), QStringLiteral("0.0345")},
        // The linear model's line passes through 0, whatever b holds.
        {"lineaire", ModeleLoiClasseur{GenreModeleLoi::Lineaire, 0.005, 0.25},
         QStringLiteral("Loi de Beer-Lambert\nA = 5 × 10⁻³ x C "), QStringLiteral("0")},
        {"sans modèle", std::nullopt, QStringLiteral("Loi de Beer-Lambert\n"), QString()},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EntreeClasseurLoi e = entreeLoi();
        e.modele = c.modele;
        e.couleurPoints = QStringLiteral("#00ff00");
        e.couleurCourbe = QStringLiteral("black");
        const test::Classeur classeur = ecrireLoi(e);
        const Noeud g = classeur.graphique();
        EXPECT_EQ(attr(&g, QStringLiteral("c:chart/c:plotArea/c:scatterChart/c:scatterStyle")),
                  QStringLiteral("smoothMarker"));
        // The ranges always run from C to J, the seven standard columns plus the white-0 cell,
        // whatever the number of points.
        EXPECT_EQ(plages(g), (QStringList{QStringLiteral("Loi_de_Beer_Lambert!$C$7:$J$7"),
                                          QStringLiteral("Loi_de_Beer_Lambert!$C$8:$J$8")}));
        EXPECT_EQ(titres(g), c.titre + " {sz=1800 b=1 couleur=56B72E}"
                                       " | x Concentration (mol.L⁻¹) {sz=1200 b=1 couleur=000000}"
                                       " | y Absorbance à 555 nm {sz=1200 b=1 couleur=000000}");

        const Noeud *serie = g.premier(QStringLiteral("c:ser"));
        // Points only: the series line has noFill.
        EXPECT_NE(serie->chemin(QStringLiteral("c:spPr/a:ln/a:noFill")), nullptr); // no line
        EXPECT_EQ(attr(serie, QStringLiteral("c:marker/c:symbol")), QStringLiteral("plus"));
        EXPECT_EQ(attr(serie, QStringLiteral("c:marker/c:size")), QStringLiteral("10"));
        // 25400 EMU is 2 points (12700 EMU per point).
        EXPECT_EQ(attr(serie, QStringLiteral("c:marker/c:spPr/a:ln"), QStringLiteral("w")), QStringLiteral("25400"));
        EXPECT_EQ(attr(serie, QStringLiteral("c:marker/c:spPr/a:ln/a:solidFill/a:srgbClr")), QStringLiteral("00FF00"));
        // The plus marker has an outline in the points colour and no fill.
        EXPECT_EQ(serie->chemin(QStringLiteral("c:marker/c:spPr/a:solidFill")), nullptr);

        const Noeud *tendance = serie->chemin(QStringLiteral("c:trendline"));
        if (c.ordonnee.isEmpty()) {
            EXPECT_EQ(tendance, nullptr);
        } else {
            ASSERT_NE(tendance, nullptr);
            EXPECT_EQ(attr(tendance, QStringLiteral("c:trendlineType")), QStringLiteral("linear"));
            EXPECT_EQ(attr(tendance, QStringLiteral("c:intercept")), c.ordonnee);
            EXPECT_EQ(attr(tendance, QStringLiteral("c:spPr/a:ln"), QStringLiteral("w")), QStringLiteral("25400"));
            EXPECT_EQ(attr(tendance, QStringLiteral("c:spPr/a:ln/a:solidFill/a:srgbClr")), QStringLiteral("000000"));
            // Neither R² nor the equation is shown on the chart; the equation is in the title
            // instead.
            EXPECT_EQ(tendance->chemin(QStringLiteral("c:dispRSqr")), nullptr);
            EXPECT_EQ(tendance->chemin(QStringLiteral("c:dispEq")), nullptr);
        }

        const Noeud *x = axe(g, 0), *y = axe(g, 1);
        for (const Noeud *a : {x, y})
            EXPECT_NE(a->chemin(QStringLiteral("c:majorGridlines")), nullptr);
        // Only y is pinned at 0; x has no minimum.
        EXPECT_EQ(x->chemin(QStringLiteral("c:scaling/c:min")), nullptr);
        EXPECT_EQ(attr(y, QStringLiteral("c:scaling/c:min")), QStringLiteral("0"));
        EXPECT_EQ(zoneTrace(g)->chemin(QStringLiteral("c:spPr")), nullptr);

        // The chart's corner is at B10, 50 by 10 pixels into that cell, and the chart is 640 by
        // 550 pixels.
        attendreAncre(classeur, 1, 9, 50, 10, 640, 550);
    }
}

// ---- Kinetics ----------------------------------------------------------------------

TEST_F(Classeurs, KineticsSheetRowsAndChart)
{
    const struct
    {
        // Rows start at 7, so 41 readings end at row 47 (7 + 41 − 1). With 41 times but 40
        // readings the table stops at row 46, the length of the shorter list.
        int temps, absorbances, derniere; // list sizes, last row written
    } cas[] = {{41, 41, 47}, {3, 3, 9}, {41, 40, 46}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.derniere);
        EntreeClasseurCinetique e = entreeCinetique(c.temps);
        // Shrinking only the readings leaves the extra times unpaired, and the writer must drop
        // them.
        e.absorbances.resize(size_t(c.absorbances));
        const test::Classeur classeur = ecrireCinetique(e);
        const auto cellules = classeur.cellules();
        EXPECT_EQ(cellules.at(QStringLiteral("B6")).valeur, QStringLiteral("Temps (s)"));
        EXPECT_EQ(cellules.at(QStringLiteral("C6")).valeur, QStringLiteral("Absorbance"));
        EXPECT_TRUE(classeur.format(cellules.at(QStringLiteral("C6")).style).gras);
        for (int ligne = 7; ligne <= c.derniere; ++ligne) {
            EXPECT_EQ(nombre(cellules, QStringLiteral("B%1").arg(ligne)), e.temps[size_t(ligne - 7)]);
            EXPECT_EQ(nombre(cellules, QStringLiteral("C%1").arg(ligne)), e.absorbances[size_t(ligne - 7)]);
        }
        const test::FormatLu cellule = classeur.format(cellules.at(QStringLiteral("B7")).style);
        EXPECT_EQ(cellule.horizontal, QStringLiteral("center"));
        EXPECT_EQ(cellule.bordures, QStringList(4, QString()));
        // The row after the last one has no cell in B, so the unpaired time is not written.
        EXPECT_EQ(cellules.count(QStringLiteral("B%1").arg(c.derniere + 1)), 0u);

        const Noeud g = classeur.graphique();
        EXPECT_EQ(plages(g), (QStringList{QStringLiteral("Cinétique!$B$7:$B$%1").arg(c.derniere),
                                          QStringLiteral("Cinétique!$C$7:$C$%1").arg(c.derniere)}));
        EXPECT_EQ(attr(&g, QStringLiteral("c:chart/c:plotArea/c:scatterChart/c:scatterStyle")),
                  QStringLiteral("smoothMarker"));
        const Noeud *serie = g.premier(QStringLiteral("c:ser"));
        // No markers. The input sets no colour here, yet the line is FF0000.
        EXPECT_EQ(attr(serie, QStringLiteral("c:marker/c:symbol")), QStringLiteral("none"));
        EXPECT_EQ(attr(serie, QStringLiteral("c:spPr/a:ln/a:solidFill/a:srgbClr")), QStringLiteral("FF0000"));
        // The a:ln element exists but has no w attribute, so attr returns "" rather than
        // "<absent>".
        EXPECT_EQ(attr(serie, QStringLiteral("c:spPr/a:ln"), QStringLiteral("w")), QString());
        // The writer's default fonts.
        const QString defaut = QStringLiteral(" {sz= b= couleur=<absent>}");
        EXPECT_EQ(titres(g), "Cinétique" + defaut + " | x Temps (s)" + defaut + " | y Absorbance à 480 nm" + defaut);
        const Noeud *x = axe(g, 0), *y = axe(g, 1);
        for (const Noeud *a : {x, y}) {
            EXPECT_EQ(attr(a, QStringLiteral("c:scaling/c:min")), QStringLiteral("0"));
            EXPECT_EQ(a->chemin(QStringLiteral("c:scaling/c:max")), nullptr);
            EXPECT_NE(a->chemin(QStringLiteral("c:majorGridlines")), nullptr);
        }
        // The chart's corner is at E6 (zero-based column 4, row 5), 20 by 10 pixels into that
        // cell, and the chart is 600 by 500 pixels.
        attendreAncre(classeur, 4, 5, 20, 10, 600, 500);
    }
}

// Numbers reach the cells as the application holds them, to the last digit, and
// with a decimal point whatever the C library's locale (Qt sets it from the
// environment on Unix).
TEST_F(Classeurs, NumbersAreExactUnderAFrenchLocale)
{
    // setlocale returns a pointer into storage that the next call may overwrite, so the name is
    // copied into a std::string before the switch.
    const std::string avant = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "fr_FR.UTF-8 locale not installed";
    EntreeClasseurCinetique e = entreeCinetique(3);
    // The values need up to 17 significant digits to come back as the same doubles; 2.5 / 60 * 60
    // is compared with whatever double the expression yields.
    e.temps = {125.00000000000001, 2.5 / 60 * 60, 1e-5};
    e.absorbances = {0.1234, 0.30000000000000004, 1.0 / 3};
    EntreeClasseurLoi loi = entreeLoi();
    // modele must already be set, as entreeLoi does, or this dereference is invalid.
    loi.modele->b = 0.0345;
    const ResultatEcriture r = ecrireClasseurCinetique(fichier(), e, logo);
    const ResultatEcriture rLoi = ecrireClasseurLoi(fichier(QStringLiteral("loi.xlsx")), loi, logo);
    // Both writes have run under the French locale; the saved locale is restored before any
    // reading or check, so later tests do not inherit it.
    std::setlocale(LC_ALL, avant.c_str());

    const test::Classeur classeur = ecrit(r);
    const auto cellules = classeur.cellules();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(nombre(cellules, QStringLiteral("B%1").arg(7 + i)), e.temps[size_t(i)]);
        EXPECT_EQ(nombre(cellules, QStringLiteral("C%1").arg(7 + i)), e.absorbances[size_t(i)]);
    }
    // The raw text proves the point is a full stop, not a comma, and that every digit is kept.
    EXPECT_EQ(cellules.at(QStringLiteral("B7")).valeur, QStringLiteral("125.00000000000001"));
    EXPECT_EQ(classeur.hauteursLignes(), (std::map<int, double>{{3, 30}}));
    // Column widths are also written with a decimal point under this locale.
    EXPECT_EQ(classeur.largeursColonnes().at(2), 13.7109375);

    ASSERT_TRUE(rLoi.reussi);
    const Noeud g = test::Classeur(fichier(QStringLiteral("loi.xlsx"))).graphique();
    // The intercept reads "0.0345", not "0,0345".
    EXPECT_EQ(attr(g.premier(QStringLiteral("c:trendline")), QStringLiteral("c:intercept")), QStringLiteral("0.0345"));
}

// ---- Failures ----------------------------------------------------------------------

TEST_F(Classeurs, FailuresAreReportedAndAnEmptySpectrumIsNot)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The "absent" folder is never created, so nothing can be written there.
    const QString absent = dossier.filePath(QStringLiteral("absent/classeur.xlsx"));
    const QString sansLogo = dossier.filePath(QStringLiteral("pas_de_logo.png"));
    const struct
    {
        const char *nom;
        std::function<ResultatEcriture()> ecrire;
    } echecs[] = {
        {"logo manquant, spectre", [&] { return ecrireClasseurSpectre(fichier(), entreeSpectre8(), sansLogo); }},
        {"logo manquant, loi", [&] { return ecrireClasseurLoi(fichier(), entreeLoi(), sansLogo); }},
        {"logo manquant, cinétique", [&] { return ecrireClasseurCinetique(fichier(), entreeCinetique(), sansLogo); }},
        {"dossier absent, spectre", [&] { return ecrireClasseurSpectre(absent, entreeSpectre8(), logo); }},
        {"dossier absent, spectre vide", [&] { return ecrireClasseurSpectre(absent, {}, logo); }},
        {"dossier absent, loi", [&] { return ecrireClasseurLoi(absent, entreeLoi(), logo); }},
        {"dossier absent, cinétique", [&] { return ecrireClasseurCinetique(absent, entreeCinetique(), logo); }},
        {"absorbance NaN",
         [&] {
             EntreeClasseurSpectre e = entreeSpectre8();
             e.absorbances[3] = Nombre::reel(nan);
             return ecrireClasseurSpectre(fichier(), e, logo);
         }},
        {"concentration infinie d'une cuve",
         [&] {
             EntreeClasseurLoi e = entreeLoi();
             e.concentrationsCuves[1] = inf;
             return ecrireClasseurLoi(fichier(), e, logo);
         }},
        {"ordonnée NaN",
         [&] {
             EntreeClasseurLoi e = entreeLoi();
             e.modele->b = nan;
             return ecrireClasseurLoi(fichier(), e, logo);
         }},
        {"temps infini",
         [&] {
             EntreeClasseurCinetique e = entreeCinetique();
             e.temps.back() = -inf;
             return ecrireClasseurCinetique(fichier(), e, logo);
         }},
        {"couleur inconnue",
         [&] {
             EntreeClasseurSpectre e = entreeSpectre8();
             // Five hex digits is not a colour the writer accepts.
             e.couleurCourbe = QStringLiteral("#12345");
             return ecrireClasseurSpectre(fichier(), e, logo);
         }},
    };
    for (const auto &c : echecs) {
        SCOPED_TRACE(c.nom);
        // Every case must fail and give a reason that is not empty.
        const ResultatEcriture r = c.ecrire();
        EXPECT_FALSE(r.reussi);
        EXPECT_FALSE(r.raison.isEmpty());
    }

    // Before any spectrum: one empty sheet under the writer's default name.
    const test::Classeur vide = ecrit(ecrireClasseurSpectre(fichier(), {}, logo));
    EXPECT_EQ(vide.feuilles(), QStringList{QStringLiteral("Sheet1")});
    EXPECT_TRUE(vide.cellules().empty());
    // No chart part is written for an empty spectrum.
    EXPECT_FALSE(vide.contient(QStringLiteral("xl/charts/chart1.xml")));
}

// A workbook that cannot take the file's place (here a folder holds the name) is
// a failure.
TEST_F(Classeurs, AnUnwritableTargetIsAFailure)
{
    // A folder now holds the target name, so the writer cannot put a file in its place.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("classeur.xlsx")));
    const ResultatEcriture r = ecrireClasseurSpectre(fichier(), entreeSpectre8(), logo);
    EXPECT_FALSE(r.reussi);
    EXPECT_FALSE(r.raison.isEmpty());
}
} // namespace
} // namespace zelvaro
