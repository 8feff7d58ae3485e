// The texts the exports write: numbers with a decimal comma, the clipboard's
// tab-separated table and the bytes of the CSV files. Locale-free.
#pragma once

#include "export/DonneesExport.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace zelvaro {

// A whole number in plain digits (415, 0). A real in the fewest significant
// digits that read back as the same double, with at least one decimal
// (0.123, 30.0, 0.0), in exponent form outside 1e-4 <= |x| < 1e16 (5e-05,
// 2.5e-06, 1e+16); then "." becomes ",".
std::string texteNombre(const Nombre &n);

// Rounded to 3 decimals by scaling (arrondirParEchelle): 0.1235 and 0.1245
// both give 0.124, 0.9995 gives 1.0.
double arrondi3Decimales(double v);

// The clipboard table: two header lines ("λ\tA\nnm\t\n", "C\tA\nmol/L\t\n",
// "t\tA\ns\t\n"), then one "x\ty" line per point. Every line ends with LF but
// the spectrum's last one. No value for a spectrum of fewer than two channels.
std::optional<QString> textePressePapiers(Jeu jeu, const PointsExport &points);

// A CSV file: UTF-8 without byte-order mark, ';' between the two fields, CR LF
// after every row; the header rows "Lambda;A"/"nm;", "C;A"/"mol/L;", "t;A"/"s;".
QByteArray octetsCsv(Jeu jeu, const PointsExport &points);

// A CSV row whose first field may be empty (a standard measured before its
// concentration was typed).
struct LigneCsv
{
    std::optional<Nombre> x;
    Nombre y;
    friend bool operator==(const LigneCsv &, const LigneCsv &) = default;
};
QByteArray octetsCsv(Jeu jeu, const std::vector<LigneCsv> &lignes);

// The kinetics points a CSV file takes: as pointsCinetique, the model's
// absorbances rounded to 3 decimals.
PointsExport pointsCsvCinetique(const DonneesCinetique &d, ChoixCinetique choix);

} // namespace zelvaro
