/*
 * Builds the three workbooks through the writer wrapper xlsx::Classeur. Each public builder opens
 * a Classeur on the file and lays out one sheet through cadre (banner, column widths, logo). It
 * then writes the value table and a scatter chart whose series refer back to that table's cells by
 * sheet name and position. It ends with conclure, which turns the writer's close into a
 * ResultatEcriture. Rows and columns are 0-based throughout, so row 5 is the sheet's sixth row and
 * column C is 2.
 */
#include "export/Classeur.h"

#include "export/XlsxClasseur.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace zelvaro {

namespace {

using xlsx::Case;
using xlsx::Plage;
using xlsx::StyleCellule;

// Columns by letter, 0-based as the writer counts them.
constexpr int B = 1, C = 2, E = 4, J = 9, K = 10;

// The logo's display size in pixels, as the step windows show it.
constexpr double kTailleLogo = 80;

// Each name is used twice: once in cadre to create the sheet and once in every chart range of that
// workbook. Both uses read the same constant, so the series always name the sheet the table was
// written to.
const QString kFeuilleSpectre = QStringLiteral("Spectre d'absorbance");
const QString kFeuilleLoi = QStringLiteral("Loi_de_Beer_Lambert");
const QString kFeuilleCinetique = QStringLiteral("Cinétique");

// The sheet name is held by reference, so a Cadre must not outlive the string it names. The
// builders pass the file-level constants, which last for the whole run.
struct Cadre
{
    const QString &feuille;
    int finBandeau; // last column of the banner, on row 3
    std::vector<std::pair<int, double>> largeurs; // column, characters
};

// The sheet with the banner "Zelvaro" over row 3 and the logo at B2.
lxw_worksheet *cadre(xlsx::Classeur &classeur, const Cadre &c, const QString &logo)
{
    lxw_worksheet *feuille = classeur.feuille(c.feuille);
    StyleCellule bandeau;
    bandeau.gras = true;
    bandeau.taille = 22;
    bandeau.couleurPolice = QStringLiteral("#FFAE00");
    bandeau.centre = true;
    bandeau.centreVertical = true;
    bandeau.bordure = LXW_BORDER_MEDIUM;
    bandeau.couleurBordure = QStringLiteral("#969696");
    lxw_format *fusion_format = classeur.format(bandeau);
    // Row 2 is the sheet's third row. The merge runs from B to finBandeau: column L (11) for the
    // spectrum, K (10) for calibration and N (13) for kinetics.
    classeur.fusion(feuille, {2, B}, {2, c.finBandeau}, QStringLiteral("Zelvaro"), fusion_format);
    // Taller row for the 22-point banner text.
    classeur.hauteurLigne(feuille, 2, 30);
    for (const auto &[colonne, largeur] : c.largeurs)
        classeur.largeurColonne(feuille, colonne, largeur);
    // The picture is drawn at twice its display size, for sharp screens; in the sheet
    // it keeps the size it has everywhere in the application, above the table.
    const QSize taille = QImageReader(logo).size();
    // The scale brings any width to 80 display pixels: a 160-pixel-wide picture gets 0.5. When the
    // file cannot be read, QImageReader gives an invalid size with a width of -1, and the scale
    // falls back to 1. The picture is anchored on row 1, column B.
    classeur.image(feuille, {1, B}, logo, 10, 2, taille.width() > 0 ? kTailleLogo / taille.width() : 1);
    return feuille;
}

// Every table cell is centred; only the weight, the border and the fill colour vary between the
// header and value styles.
StyleCellule style(bool gras, uint8_t bordure = LXW_BORDER_NONE, const QString &fond = {})
{
    StyleCellule s;
    s.gras = gras;
    s.centre = true;
    s.bordure = bordure;
    s.fond = fond;
    return s;
}

lxw_chart_font police(double taille, bool gras, lxw_color_t couleur)
{
    // Zero-initialised, so any font field not set here keeps libxlsxwriter's default.
    lxw_chart_font p{};
    p.size = taille;
    p.bold = gras ? LXW_TRUE : LXW_FALSE;
    p.color = couleur;
    return p;
}

// Axis titles of the spectrum and calibration charts: black, bold, 12 points.
const lxw_chart_font kPoliceAxe = police(12, true, LXW_COLOR_BLACK);

// A series' line: 0 keeps the spreadsheet's default width.
lxw_chart_line trait(lxw_color_t couleur, double largeur = 0)
{
    // Zero-initialised like the font, so everything but colour and width keeps the library
    // default.
    lxw_chart_line l{};
    l.color = couleur;
    l.width = float(largeur);
    return l;
}

void sansLegende(lxw_chart *graphique)
{
    chart_legend_set_position(graphique, LXW_CHART_LEGEND_NONE);
}

ResultatEcriture conclure(xlsx::Classeur &classeur)
{
    // Every builder ends here. The writer's fermer decides success; otherwise the writer's erreur
    // text becomes the reason.
    return classeur.fermer() ? ResultatEcriture::succes() : ResultatEcriture::echec(classeur.erreur());
}

// The colours under the spectrum, red under the long wavelengths on the right.
std::vector<xlsx::ArretDegrade> degradeSpectre(size_t canaux)
{
    // A six-channel reading gets six stops spread from 0 to 100. Any other count gets the
    // seven-stop list, which ends with one more stop at 98.
    if (canaux == 6)
        return {{QStringLiteral("#ff0000"), 0},  {QStringLiteral("#f0790f"), 20},
                {QStringLiteral("#eaf205"), 35}, {QStringLiteral("#49d907"), 61},
                {QStringLiteral("#00B0F0"), 78}, {QStringLiteral("#1919FF"), 100}};
    return {{QStringLiteral("#ff0000"), 0},  {QStringLiteral("#f0790f"), 20}, {QStringLiteral("#eaf205"), 37},
            {QStringLiteral("#49d907"), 58}, {QStringLiteral("#00B0F0"), 73}, {QStringLiteral("#1919FF"), 88},
            {QStringLiteral("#970ff2"), 98}};
}

// Wavelengths go across row 5 and absorbances across row 6, from column C. One smoothed scatter
// series covers those same n cells. n is at least 1 and no larger than either list, so front() and
// back() on longueursOnde below always have an element.
void construireSpectre(xlsx::Classeur &classeur, const EntreeClasseurSpectre &e, int n,
                       const QString &logo)
{
    // Banner from B to L; column B widened to 22 characters for the row labels.
    lxw_worksheet *feuille = cadre(classeur, {kFeuilleSpectre, 11, {{B, 22}}}, logo);
    lxw_format *style_titre = classeur.format(style(true));
    lxw_format *style_cellule = classeur.format(style(false));
    classeur.texte(feuille, {5, B}, QStringLiteral("Longueurs d'onde (nm)"), style_titre);
    classeur.texte(feuille, {6, B}, QStringLiteral("Absorbance"), style_titre);
    for (int i = 0; i < n; ++i) {
        classeur.nombre(feuille, {5, C + i}, e.longueursOnde[size_t(i)], style_cellule);
        classeur.nombre(feuille, {6, C + i}, e.absorbances[size_t(i)].valeur, style_cellule);
    }
    classeur.quadrillage(feuille, LXW_SHOW_ALL_GRIDLINES);

    lxw_chart *graphique = classeur.graphique(LXW_CHART_SCATTER_SMOOTH_WITH_MARKERS);
    // The curve colour serves three times below: for the line, the marker outline and the marker
    // fill.
    const lxw_color_t couleurCourbe = classeur.couleurOuEchec(e.couleurCourbe);
    const lxw_chart_font policeTitre = police(18, true, classeur.couleurOuEchec(e.couleurTitre));
    // The range end is C+n-1. For n = 6 the series covers columns C to H (2 to 7) on rows 5 and 6.
    lxw_chart_series *serie = classeur.serie(graphique, {kFeuilleSpectre, {5, C}, {5, C + n - 1}},
                                             {kFeuilleSpectre, {6, C}, {6, C + n - 1}});
    // Without a series the chart is neither styled nor placed. The table stays, and the caller
    // still closes the workbook.
    if (!serie)
        return;
    classeur.titre(graphique, e.titre, &policeTitre);
    classeur.titreAxe(graphique->x_axis, QStringLiteral("Longueurs d'onde (nm)"), &kPoliceAxe);
    // The x axis is bounded by the list's first and last wavelengths, so the curve fills the plot
    // from edge to edge.
    chart_axis_set_min(graphique->x_axis, e.longueursOnde.front());
    chart_axis_set_max(graphique->x_axis, e.longueursOnde.back());
    classeur.titreAxe(graphique->y_axis, QStringLiteral("Absorbance"), &kPoliceAxe);
    chart_axis_set_min(graphique->y_axis, 0);
    // One setting drives the major gridlines on both axes.
    chart_axis_major_gridlines_set_visible(graphique->x_axis, e.grillePrincipale);
    chart_axis_major_gridlines_set_visible(graphique->y_axis, e.grillePrincipale);
    sansLegende(graphique);

    lxw_chart_line ligne = trait(couleurCourbe);
    chart_series_set_line(serie, &ligne);
    chart_series_set_marker_type(serie, LXW_CHART_MARKER_CIRCLE);
    chart_series_set_marker_size(serie, 4);
    // The marker outline reuses the curve's line, so each circle's border matches the curve.
    chart_series_set_marker_line(serie, &ligne);
    lxw_chart_fill remplissage{};
    remplissage.color = couleurCourbe;
    chart_series_set_marker_fill(serie, &remplissage);
    // The gradient's stop count follows the number of wavelengths in the entry. It is drawn only
    // when the white background is not chosen.
    if (!e.fondBlanc)
        classeur.degradeZoneTrace(graphique, degradeSpectre(e.longueursOnde.size()), 180);

    // Anchored on row 8, column B, under the two table rows.
    classeur.placer(feuille, {8, B}, graphique, 120, 10, 550, 550);
}

} // namespace

ResultatEcriture ecrireClasseurSpectre(const QString &fichier, const EntreeClasseurSpectre &entree,
                                       const QString &logo)
{
    xlsx::Classeur classeur(fichier);
    // Before any spectrum the workbook gets no sheet of its own: the writer then adds
    // its default empty one.
    const size_t n = std::min(entree.longueursOnde.size(), entree.absorbances.size());
    if (n > 0)
        construireSpectre(classeur, entree, int(n), logo);
    return conclure(classeur);
}

ResultatEcriture ecrireClasseurLoi(const QString &fichier, const EntreeClasseurLoi &e, const QString &logo)
{
    xlsx::Classeur classeur(fichier);
    // Banner from B to K; column B is 22 characters wide for the row labels.
    lxw_worksheet *feuille = cadre(classeur, {kFeuilleLoi, K, {{B, 22}}}, logo);
    lxw_format *style_titre = classeur.format(style(true, LXW_BORDER_THIN));
    lxw_format *style_titre_cuve = classeur.format(style(true, LXW_BORDER_THIN, QStringLiteral("#D9D9D9")));
    lxw_format *style_cellule = classeur.format(style(false, LXW_BORDER_THIN));
    // White text, applied below to the 0 placed in column J.
    StyleCellule masquer;
    masquer.couleurPolice = QStringLiteral("white");
    lxw_format *style_cellule_masquer = classeur.format(masquer);

    // The seven columns of the standards table, bordered even where no point goes.
    for (int ligne : {6, 7})
        for (int i = 0; i < 7; ++i)
            classeur.vide(feuille, {ligne, C + i}, style_cellule);
    classeur.texte(feuille, {5, B}, QStringLiteral("Cuve"), style_titre_cuve);
    classeur.texte(feuille, {6, B}, QStringLiteral("Concentration (") + e.unite + QLatin1Char(')'), style_titre);
    classeur.texte(feuille, {7, B}, QStringLiteral("Absorbance"), style_titre);
    for (int i = 0; i < 7; ++i)
        classeur.nombre(feuille, {5, C + i}, i + 1, style_titre_cuve);
    const size_t points = std::min(e.concentrations.size(), e.absorbances.size());
    // Beyond seven points, echouer is called, yet the loop below still writes the first seven,
    // since it is capped at 7.
    if (points > 7)
        classeur.echouer(QStringLiteral("plus de sept points"));
    for (int i = 0; i < int(std::min<size_t>(points, 7)); ++i) {
        classeur.nombre(feuille, {6, C + i}, e.concentrations[size_t(i)], style_cellule);
        classeur.nombre(feuille, {7, C + i}, e.absorbances[size_t(i)], style_cellule);
    }
    // J7 ends the series' ranges with a point at (0, empty), which draws nothing.
    classeur.nombre(feuille, {6, J}, 0, style_cellule_masquer);

    // The measured cuvettes, X1 on. One whose concentration the line could not give
    // (a slope of 0) is still listed, its concentration cell left empty.
    const int cuves = int(std::count_if(e.absorbancesCuves.begin(), e.absorbancesCuves.end(),
                                        [](const std::optional<Nombre> &a) { return a.has_value(); }));
    // The count, not the slot positions, decides which slots are listed. With readings {a, none,
    // b}, cuves is 2: slots 0 and 1 become X1 and X2, slot 1 gets an empty absorbance cell, and
    // slot 2 is not written.
    for (int i = 0; i < cuves; ++i) {
        // A single cuvette is headed "X"; two or more are numbered from X1.
        const QString nom = cuves == 1 ? QStringLiteral("X") : QStringLiteral("X%1").arg(i + 1);
        classeur.texte(feuille, {5, K + i}, nom, style_titre_cuve);
        const std::optional<double> concentration =
            size_t(i) < e.concentrationsCuves.size() ? e.concentrationsCuves[size_t(i)] : std::nullopt;
        const std::optional<Nombre> &absorbance = e.absorbancesCuves[size_t(i)];
        if (concentration)
            classeur.nombre(feuille, {6, K + i}, *concentration, style_cellule);
        else
            classeur.vide(feuille, {6, K + i}, style_cellule);
        if (absorbance)
            classeur.nombre(feuille, {7, K + i}, absorbance->valeur, style_cellule);
        else
            classeur.vide(feuille, {7, K + i}, style_cellule);
    }

    lxw_chart *graphique = classeur.graphique(LXW_CHART_SCATTER_SMOOTH);
    const lxw_chart_font policeTitre = police(18, true, classeur.couleurOuEchec(e.couleurTitre));
    const lxw_color_t couleurPoints = classeur.couleurOuEchec(e.couleurPoints);
    const lxw_color_t couleurCourbe = classeur.couleurOuEchec(e.couleurCourbe);
    // The series covers columns C to J on rows 6 and 7: up to seven standards plus the J column.
    lxw_chart_series *serie = classeur.serie(graphique, {kFeuilleLoi, {6, C}, {6, J}}, {kFeuilleLoi, {7, C}, {7, J}});
    if (!serie)
        return conclure(classeur);
    // Without a model the equation is empty, and the title is the user's title followed by a
    // newline.
    const QString equation = e.modele ? equationLoi(e.modele->genre, e.modele->k, e.modele->b) : QString();
    classeur.titre(graphique, e.titre + QLatin1Char('\n') + equation, &policeTitre);
    classeur.titreAxe(graphique->x_axis, QStringLiteral("Concentration (") + e.unite + QLatin1Char(')'), &kPoliceAxe);
    chart_axis_major_gridlines_set_visible(graphique->x_axis, LXW_TRUE);
    classeur.titreAxe(graphique->y_axis, QStringLiteral("Absorbance à ") + e.longueurOnde, &kPoliceAxe);
    chart_axis_set_min(graphique->y_axis, 0);
    sansLegende(graphique);

    // The standards show as points only: no connecting line, plus-shaped markers of size 10 with a
    // 2-wide outline in the points' colour.
    lxw_chart_line aucunTrait{};
    aucunTrait.none = LXW_TRUE;
    chart_series_set_line(serie, &aucunTrait);
    chart_series_set_marker_type(serie, LXW_CHART_MARKER_PLUS);
    chart_series_set_marker_size(serie, 10);
    lxw_chart_line contour = trait(couleurPoints, 2);
    chart_series_set_marker_line(serie, &contour);
    if (e.modele) {
        // The affine model's line crosses the y axis at b. The linear model's line is forced
        // through 0.
        const double ordonnee = e.modele->genre == GenreModeleLoi::Affine ? e.modele->b : 0.0;
        if (!std::isfinite(ordonnee))
            classeur.echouer(QStringLiteral("ordonnée à l'origine non finie"));
        chart_series_set_trendline(serie, LXW_CHART_TRENDLINE_TYPE_LINEAR, 0);
        chart_series_set_trendline_intercept(serie, ordonnee);
        lxw_chart_line droite = trait(couleurCourbe, 2);
        chart_series_set_trendline_line(serie, &droite);
    }
    // Anchored on row 9, column B, below the two value rows.
    classeur.placer(feuille, {9, B}, graphique, 50, 10, 640, 550);
    return conclure(classeur);
}

// Kinetics: times in column B and absorbances in column C, one row per reading from row 6. The
// chart sits at column E to the right of the table.
ResultatEcriture ecrireClasseurCinetique(const QString &fichier, const EntreeClasseurCinetique &e,
                                         const QString &logo)
{
    xlsx::Classeur classeur(fichier);
    // A reading appended while the lists were copied has no partner: stop at the
    // last complete row, and end the chart's ranges there.
    const int n = int(std::min(e.temps.size(), e.absorbances.size()));
    // With no pair, echouer is called and the sheet is still built with its headers only.
    if (n == 0)
        classeur.echouer(QStringLiteral("aucune mesure"));
    // Banner from B to N; B and C 13 characters wide for the two value columns.
    lxw_worksheet *feuille = cadre(classeur, {kFeuilleCinetique, 13, {{B, 13}, {C, 13}}}, logo);
    lxw_format *style_titre = classeur.format(style(true));
    lxw_format *style_cellule = classeur.format(style(false));
    classeur.texte(feuille, {5, B}, QStringLiteral("Temps (s)"), style_titre);
    classeur.texte(feuille, {5, C}, QStringLiteral("Absorbance"), style_titre);
    for (int i = 0; i < n; ++i) {
        classeur.nombre(feuille, {6 + i, B}, e.temps[size_t(i)], style_cellule);
        classeur.nombre(feuille, {6 + i, C}, e.absorbances[size_t(i)], style_cellule);
    }

    lxw_chart *graphique = classeur.graphique(LXW_CHART_SCATTER_SMOOTH);
    // Rows 6 to 5+n: with n = 3 the series covers rows 6, 7 and 8, the three rows just written.
    lxw_chart_series *serie = classeur.serie(graphique, {kFeuilleCinetique, {6, B}, {5 + n, B}},
                                             {kFeuilleCinetique, {6, C}, {5 + n, C}});
    if (!serie)
        return conclure(classeur);
    classeur.titre(graphique, QStringLiteral("Cinétique"), nullptr);
    classeur.titreAxe(graphique->x_axis, QStringLiteral("Temps (s)"), nullptr);
    chart_axis_set_min(graphique->x_axis, 0);
    chart_axis_major_gridlines_set_visible(graphique->x_axis, LXW_TRUE);
    classeur.titreAxe(graphique->y_axis, QStringLiteral("Absorbance à ") + e.longueurOnde, nullptr);
    chart_axis_set_min(graphique->y_axis, 0);
    sansLegende(graphique);
    // The kinetics curve is always red; this workbook has no colour setting.
    lxw_chart_line ligne = trait(0xFF0000);
    chart_series_set_line(serie, &ligne);
    classeur.placer(feuille, {5, E}, graphique, 20, 10, 600, 500);
    return conclure(classeur);
}

} // namespace zelvaro
