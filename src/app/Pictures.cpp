/*
 * Builds the list of interface pictures to decode. Each entry gives the name of the member it
 * fills, its file, a flag and a target size, and the decoration's size is left empty. Most sizes
 * are fixed in the toolkit's units. The step image grows with the scale, while the arrows and
 * cuvettes shrink by it. The two cuvette lists get seven entries each.
 */
#include "app/Pictures.h"

#include "base/Geometry.h"

namespace zelvaro {

// 435 x 324 times the scale, truncated; at a scale of 1.5 this gives 652 x 486.
QSize tailleImageEtape(double scale)
{
    return {truncate(435 * scale), truncate(324 * scale)};
}

std::vector<PictureSpec> interfacePictures(double scale)
{
    // The menu icons are 80 x 80 at every scale; only the entries built from the scale below vary.
    const QSize menu(80, 80), s50(50, 50), s70(70, 70), s60(60, 60), s52(52, 52);
    // These are divided by the scale, so at 1.5 the arrow is truncate(26.67) = 26 and the cuvette
    // is truncate(20) = 20, which cancels the scale once the picture is shown at it.
    const int fleche = truncate(40 / scale);
    const int cuve = truncate(30 / scale);
    // Only image_deco and image_intro carry false for the flag; every other fixed entry carries
    // true. The paths here mix forward slashes and backslashes.
    std::vector<PictureSpec> l = {
        {"image_deco", "images/deco.png", false, {}},
        {"icone_blanc", "images\\icone_zero.png", true, menu},
        {"icone_blanc_select", "images\\icone_zero_select.png", true, menu},
        {"icone_violet", "images\\icone_violet.png", true, menu},
        {"icone_violet_select", "images\\icone_violet_select.png", true, menu},
        {"icone_longueur_onde", "images\\icone_longueur_onde.png", true, menu},
        {"icone_longueur_onde_select", "images\\icone_longueur_onde_select.png", true, menu},
        {"icone_spectre", "images\\icone_spectre.png", true, menu},
        {"icone_spectre_select", "images\\icone_spectre_select.png", true, menu},
        {"icone_beer_lambert", "images\\icone_beer_lambert.png", true, menu},
        {"icone_beer_lambert_select", "images\\icone_beer_lambert_select.png", true, menu},
        {"icone_cinetique", "images\\icone_cinetique.png", true, menu},
        {"icone_cinetique_select", "images\\icone_cinetique_select.png", true, menu},
        {"icone_fermer", "images\\icone_fermer.png", true, {20, 20}},
        {"image_logo_info", "images\\logo_info.png", true, s52},
        {"image_logo_info_hover", "images\\logo_info_hover.png", true, s52},
        {"image_logo_info_lo", "images\\logo_info_lo.png", true, {24, 24}},
        {"image_cercle_chromatique", "images\\cercle_chromatique.png", true, {650, 630}},
        {"image_intro", "images\\intro.png", false, tailleImageEtape(scale)},
        {"icone_cercle_chromatique", "images\\icone_cercle_chromatique.png", true, s60},
        {"icone_cercle_chromatique_hover", "images\\icone_cercle_chromatique_hover.png", true, s60},
        {"icone_exporter", "images\\icone_exporter.png", true, s50},
        {"icone_exporter_hover", "images\\icone_exporter_hover.png", true, s50},
        {"icone_options", "images\\icone_options.png", true, s50},
        {"icone_options_hover", "images\\icone_options_hover.png", true, s50},
        {"icone_effacer", "images\\icone_effacer.png", true, {42, 56}},
        {"icone_effacer_hover", "images\\icone_effacer_hover.png", true, {42, 56}},
        {"icone_modelisation_loi", "images\\icone_modelisation_loi.png", true, s70},
        {"icone_modelisation_loi_hover", "images\\icone_modelisation_loi_hover.png", true, s70},
        {"icone_fleche_droite_foncee", "images\\fleche_droite_foncee.png", true, {fleche, fleche}},
        {"icone_fleche_droite_claire", "images\\fleche_droite_claire.png", true, {fleche, fleche}},
        {"icone_fleche_gauche_foncee", "images\\fleche_gauche_foncee.png", true, {fleche, fleche}},
        {"icone_fleche_gauche_claire", "images\\fleche_gauche_claire.png", true, {fleche, fleche}},
        {"icone_stop", "images\\icone_stop.png", true, s50},
        {"icone_stop_hover", "images\\icone_stop_hover.png", true, s50},
        {"image_question", "images\\question.png", true, s60},
    };
    // The names run cuve[0] to cuve[6], while the files run cuve1 to cuve7, so index i reads file
    // i + 1.
    for (int i = 0; i < 7; ++i)
        l.push_back({QStringLiteral("cuve[%1]").arg(i), QStringLiteral("images/cuve%1.png").arg(i + 1),
                     true, {cuve, cuve}});
    // The hover cuvettes follow the same numbering: cuve_hover[i] reads cuve_hover(i + 1).png.
    for (int i = 0; i < 7; ++i)
        l.push_back({QStringLiteral("cuve_hover[%1]").arg(i),
                     QStringLiteral("images/cuve_hover%1.png").arg(i + 1), true, {cuve, cuve}});
    // That makes 36 fixed entries plus 14 cuvette entries, 50 in all.
    return l;
}

} // namespace zelvaro
