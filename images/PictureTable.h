// The application's pictures, one line each: the file in images/, the size it
// is shown at, and what it is made from. The generator makes the files from
// this table, the application loads them by it and the tests check them
// against it. Plain C++ so that each of them can read it.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace zelvaro::pictures {

// How the size a picture is shown at follows the display's scale factor s.
enum class Scaling {
    Themed,        // toolkit units: width x height, which the toolkit scales itself
    ThemedDivided, // toolkit units int(width / s): the same real size at every s
    Real,          // real pixels int(width x s), for the classic canvases
    AsStored,      // the file's own size (stretched by its user)
};

// A literal replacement in the SVG text.
struct Change
{
    std::string_view from, to;
};

struct Entry
{
    std::string_view file; // images/<file>.png
    int width = 0;         // shown size at scale factor 1 (see Scaling)
    int height = 0;
    Scaling scaling = Scaling::Themed;
    std::string_view svg = {}; // the drawing it is made from; empty: computed by the generator
    std::array<Change, 2> changes = {};
    bool mirrored = false; // the drawing flipped left to right
    int beamNm = 0;        // the light beam drawn in the colour of this wavelength (nm)
    int density = 2;       // stored pixels per shown pixel, so it stays sharp on dense screens

    constexpr int storedWidth() const { return width * density; }
    constexpr int storedHeight() const { return height * density; }
};

namespace detail {
constexpr std::array<Change, 2> kSelected{{{"#e6e6e6", "#ffae00"}, {"#9a9a9a", "#ffd27f"}}};
constexpr std::array<Change, 2> kHovered{{{"#404040", "#ffae00"}, {}}};
constexpr std::array<Change, 2> kLight{{{"#353535", "#c4c4c4"}, {}}};
constexpr std::array<Change, 2> liquid(std::string_view colour) { return {{{"#0597f2", colour}, {}}}; }

constexpr Entry menu(std::string_view file, std::string_view svg, bool selected)
{
    return {file, 80, 80, Scaling::Themed, svg, selected ? kSelected : std::array<Change, 2>{}};
}
constexpr Entry step(std::string_view file, std::string_view svg, int beamNm = 0)
{
    return {file, 435, 324, Scaling::Real, svg, {}, false, beamNm};
}
constexpr Entry cuvette(std::string_view file, std::string_view svg, std::string_view colour)
{
    return {file, 30, 30, Scaling::ThemedDivided, svg, liquid(colour)};
}
} // namespace detail

inline constexpr Entry kPictures[] = {
    // The left menu, on its dark background: light ink, orange when selected.
    detail::menu("icone_zero", "menu_zero.svg", false),
    detail::menu("icone_zero_select", "menu_zero.svg", true),
    detail::menu("icone_violet", "menu_violet.svg", false),
    detail::menu("icone_violet_select", "menu_violet.svg", true),
    detail::menu("icone_longueur_onde", "menu_longueur_onde.svg", false),
    detail::menu("icone_longueur_onde_select", "menu_longueur_onde.svg", true),
    detail::menu("icone_spectre", "menu_spectre.svg", false),
    detail::menu("icone_spectre_select", "menu_spectre.svg", true),
    detail::menu("icone_beer_lambert", "menu_beer_lambert.svg", false),
    detail::menu("icone_beer_lambert_select", "menu_beer_lambert.svg", true),
    detail::menu("icone_cinetique", "menu_cinetique.svg", false),
    detail::menu("icone_cinetique_select", "menu_cinetique.svg", true),

    {"icone_fermer", 20, 20, Scaling::Themed, "fermer.svg"},
    {"logo_info", 52, 52, Scaling::Themed, "info.svg"},
    {"logo_info_hover", 52, 52, Scaling::Themed, "info.svg", {{{"#0066ff", "#ffae00"}, {}}}},
    {"logo_info_lo", 24, 24, Scaling::Themed, "info.svg"},

    // The screens' buttons, on white: dark ink, orange under the pointer.
    {"icone_cercle_chromatique", 60, 60, Scaling::Themed, "button_cercle_chromatique.svg"},
    {"icone_cercle_chromatique_hover", 60, 60, Scaling::Themed, "button_cercle_chromatique.svg", detail::kHovered},
    {"icone_exporter", 50, 50, Scaling::Themed, "button_exporter.svg"},
    {"icone_exporter_hover", 50, 50, Scaling::Themed, "button_exporter.svg", detail::kHovered},
    {"icone_options", 50, 50, Scaling::Themed, "button_options.svg"},
    {"icone_options_hover", 50, 50, Scaling::Themed, "button_options.svg", detail::kHovered},
    {"icone_effacer", 42, 56, Scaling::Themed, "button_effacer.svg"},
    {"icone_effacer_hover", 42, 56, Scaling::Themed, "button_effacer.svg", detail::kHovered},
    {"icone_modelisation_loi", 70, 70, Scaling::Themed, "button_modelisation_loi.svg"},
    {"icone_modelisation_loi_hover", 70, 70, Scaling::Themed, "button_modelisation_loi.svg", detail::kHovered},
    {"icone_stop", 50, 50, Scaling::Themed, "button_stop.svg"},
    {"icone_stop_hover", 50, 50, Scaling::Themed, "button_stop.svg", detail::kHovered},

    // The standards table's arrows.
    {"fleche_droite_foncee", 40, 40, Scaling::ThemedDivided, "arrow.svg"},
    {"fleche_droite_claire", 40, 40, Scaling::ThemedDivided, "arrow.svg", detail::kLight},
    {"fleche_gauche_foncee", 40, 40, Scaling::ThemedDivided, "arrow.svg", {}, true},
    {"fleche_gauche_claire", 40, 40, Scaling::ThemedDivided, "arrow.svg", detail::kLight, true},

    {"question", 60, 60, Scaling::Themed, "question.svg"},
    {"warning", 60, 60, Scaling::Themed, "warning.svg"},
    {"logo", 80, 80, Scaling::Themed, "logo.svg"},
    {"logo_usb", 130, 130, Scaling::Themed, "logo_usb.svg"},
    {"logo_init", 62, 100, Scaling::Themed, "logo_init.svg"},

    // The step windows' pictures.
    detail::step("intro", "intro.svg"),
    detail::step("mesure_blanc", "mesure_blanc.svg"),
    detail::step("blanc", "blanc.svg"),
    detail::step("cuve", "cuve.svg"),
    detail::step("cuves_etalons", "cuves_etalons.svg"),
    // The single reading: the beam in the colour of the chosen channel.
    detail::step("abs_cuve1", "abs_cuve.svg", 415),
    detail::step("abs_cuve2", "abs_cuve.svg", 445),
    detail::step("abs_cuve3", "abs_cuve.svg", 480),
    detail::step("abs_cuve4", "abs_cuve.svg", 515),
    detail::step("abs_cuve5", "abs_cuve.svg", 555),
    detail::step("abs_cuve6", "abs_cuve.svg", 590),
    detail::step("abs_cuve7", "abs_cuve.svg", 630),
    detail::step("abs_cuve8", "abs_cuve.svg", 680),
    detail::step("abs_cuveb1", "abs_cuve.svg", 450),
    detail::step("abs_cuveb2", "abs_cuve.svg", 500),
    detail::step("abs_cuveb3", "abs_cuve.svg", 550),
    detail::step("abs_cuveb4", "abs_cuve.svg", 570),
    detail::step("abs_cuveb5", "abs_cuve.svg", 600),
    detail::step("abs_cuveb6", "abs_cuve.svg", 650),

    // The standards table's cuvettes: the liquid in the colour of its column.
    detail::cuvette("cuve1", "cuve_table.svg", "#970ff2"),
    detail::cuvette("cuve2", "cuve_table.svg", "#0070c0"),
    detail::cuvette("cuve3", "cuve_table.svg", "#0597f2"),
    detail::cuvette("cuve4", "cuve_table.svg", "#49d907"),
    detail::cuvette("cuve5", "cuve_table.svg", "#ffff00"),
    detail::cuvette("cuve6", "cuve_table.svg", "#ffae00"),
    detail::cuvette("cuve7", "cuve_table.svg", "#ff0000"),
    detail::cuvette("cuve_hover1", "cuve_table_hover.svg", "#970ff2"),
    detail::cuvette("cuve_hover2", "cuve_table_hover.svg", "#0070c0"),
    detail::cuvette("cuve_hover3", "cuve_table_hover.svg", "#0597f2"),
    detail::cuvette("cuve_hover4", "cuve_table_hover.svg", "#49d907"),
    detail::cuvette("cuve_hover5", "cuve_table_hover.svg", "#ffff00"),
    detail::cuvette("cuve_hover6", "cuve_table_hover.svg", "#ffae00"),
    detail::cuvette("cuve_hover7", "cuve_table_hover.svg", "#ff0000"),

    // Computed by the generator.
    {"cercle_chromatique", 650, 630, Scaling::Themed},
    {"spectre_fond", 1060, 400, Scaling::AsStored, {}, {}, false, 0, 1},  // 415 to 680 nm
    {"spectre_fond2", 1060, 400, Scaling::AsStored, {}, {}, false, 0, 1}, // 450 to 650 nm
    {"deco", 1920, 40, Scaling::AsStored, {}, {}, false, 0, 1},
};

// Where `file` stands in the table; the table's size when it is not there.
constexpr std::size_t indexOf(std::string_view file)
{
    for (std::size_t i = 0; i < std::size(kPictures); ++i)
        if (kPictures[i].file == file)
            return i;
    return std::size(kPictures);
}

// The entry of `file`, or null.
constexpr const Entry *find(std::string_view file)
{
    const std::size_t i = indexOf(file);
    return i < std::size(kPictures) ? &kPictures[i] : nullptr;
}

// The entry of `file`, checked while compiling: a name not in the table does not build.
consteval const Entry &picture(std::string_view file)
{
    const std::size_t i = indexOf(file);
    if (i == std::size(kPictures))
        throw "no such picture in the table";
    return kPictures[i];
}

// The window icon, beside the pictures: the logo drawn afresh at each size.
inline constexpr std::string_view kIconFile = "logo.ico";
inline constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};

} // namespace zelvaro::pictures
