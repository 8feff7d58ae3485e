/*
 * Turns numbers into locale-free text and assembles the clipboard table and the CSV bytes. Every
 * number goes through texteNombre: whole numbers in fixed format with no decimals, reals through
 * texteReel, which takes the shortest scientific digits of std::to_chars and lays them out
 * positionally or with an exponent, after which every point becomes a comma. ligneTexte and
 * ligneCsv build rows from these texts, and enTeteCsv gives the two CSV header rows of each data
 * set.
 */
#include "export/TexteExport.h"

#include "base/Arrondi.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace zelvaro {

namespace {

// Without a precision, to_chars gives the shortest digits that read back as the same double; with
// one, exactly that many decimals. Any to_chars error throws rather than returning partial text.
std::string versTexte(double v, std::chars_format format, std::optional<int> precision = {})
{
    char tampon[64];
    const auto r = precision ? std::to_chars(tampon, tampon + sizeof tampon, v, format, *precision)
                             : std::to_chars(tampon, tampon + sizeof tampon, v, format);
    if (r.ec != std::errc())
        throw std::runtime_error("number text");
    return std::string(tampon, r.ptr);
}

// The shortest round-trip digits of a finite real, laid out positionally or in
// exponent form, with a decimal point.
std::string texteReel(double v)
{
    // "d.ddde±XX": the shortest digits and the power of ten of the first one.
    const std::string sci = versTexte(v, std::chars_format::scientific);
    // E.g. 0.000123 gives "1.23e-04": mantissa "1.23", exponent text "-04", exponent -4.
    const std::size_t e = sci.find('e');
    std::string mantisse = sci.substr(0, e);
    const char *debut = sci.c_str() + e + 1;
    // std::from_chars does not accept a leading '+', so it is skipped.
    if (*debut == '+')
        ++debut;
    int exposant = 0;
    if (std::from_chars(debut, sci.c_str() + sci.size(), exposant).ec != std::errc())
        throw std::runtime_error("number text");

    std::string signe;
    if (!mantisse.empty() && mantisse.front() == '-') {
        signe = "-";
        mantisse.erase(0, 1);
    }
    std::string chiffres;
    for (char c : mantisse)
        if (c != '.')
            chiffres += c;

    // Exponent form below 1e-4 and from 1e16 on, with at least two exponent digits: 5e-05 has
    // digits "5" and exponent -5, giving "5e-05".
    if (exposant < -4 || exposant >= 16) {
        std::string texte = signe + chiffres.substr(0, 1);
        if (chiffres.size() > 1)
            texte += "." + chiffres.substr(1);
        const int absolu = std::abs(exposant);
        texte += exposant < 0 ? "e-" : "e+";
        if (absolu < 10)
            texte += '0';
        return texte + std::to_string(absolu);
    }
    // Leading zeros after "0.": 0.00123 has digits "123" and exponent -3, giving "0." + "00" +
    // "123".
    if (exposant < 0)
        return signe + "0." + std::string(std::size_t(-exposant - 1), '0') + chiffres;
    // The number of digits before the point: 30.0 has digits "3", exponent 1, so two places and
    // "30.0"; 123.45 has digits "12345", giving "123.45". Zero comes as "0e+00" and gives "0.0".
    const std::size_t entiers = std::size_t(exposant) + 1;
    if (chiffres.size() <= entiers)
        return signe + chiffres + std::string(entiers - chiffres.size(), '0') + ".0";
    return signe + chiffres.substr(0, entiers) + "." + chiffres.substr(entiers);
}

QString ligneTexte(const PointExport &p)
{
    return QString::fromStdString(texteNombre(p.x) + '\t' + texteNombre(p.y));
}

std::string enTeteCsv(Jeu jeu)
{
    switch (jeu) {
    case Jeu::Spectre:
        return "Lambda;A\r\nnm;\r\n";
    case Jeu::Loi:
        return "C;A\r\nmol/L;\r\n";
    case Jeu::Cinetique:
        // Kinetics falls through to the return after the switch, which every other value would
        // reach too.
        break;
    }
    return "t;A\r\ns;\r\n";
}

// Every field is a fixed ASCII word or a number text: nothing needs quoting.
std::string ligneCsv(const std::optional<Nombre> &x, const Nombre &y)
{
    return (x ? texteNombre(*x) : std::string()) + ';' + texteNombre(y) + "\r\n";
}

} // namespace

std::string texteNombre(const Nombre &n)
{
    std::string texte;
    // Non-finite values are spelt "nan", "inf" and "-inf"; they hold no point, so the comma pass
    // leaves them alone.
    if (!std::isfinite(n.valeur))
        texte = std::isnan(n.valeur) ? "nan" : (n.valeur < 0 ? "-inf" : "inf");
    else if (n.entier)
        texte = versTexte(n.valeur, std::chars_format::fixed, 0);
    else
        texte = texteReel(n.valeur);
    // Only the decimal point changes; the sign and the exponent stay as they are.
    for (char &c : texte)
        if (c == '.')
            c = ',';
    return texte;
}

double arrondi3Decimales(double v)
{
    // + 0.0: a value rounded to zero is 0.0, never -0.0.
    return arrondirParEchelle(v, 3) + 0.0;
}

std::optional<QString> textePressePapiers(Jeu jeu, const PointsExport &points)
{
    QString texte;
    switch (jeu) {
    case Jeu::Spectre: {
        // The spectrum alone skips the LF after its last line: the loop stops one point short and
        // the last line is added bare. The size check keeps points.back() off an empty vector.
        if (points.size() < 2)
            return std::nullopt;
        texte = QStringLiteral("λ\tA\nnm\t\n");
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            texte += ligneTexte(points[i]) + u'\n';
        return texte + ligneTexte(points.back());
    }
    case Jeu::Loi:
        texte = QStringLiteral("C\tA\nmol/L\t\n");
        break;
    case Jeu::Cinetique:
        texte = QStringLiteral("t\tA\ns\t\n");
        break;
    }
    // Calibration and kinetics accept no points at all: the two header lines alone, each line
    // ending with LF.
    for (const PointExport &p : points)
        texte += ligneTexte(p) + u'\n';
    return texte;
}

QByteArray octetsCsv(Jeu jeu, const PointsExport &points)
{
    std::string octets = enTeteCsv(jeu);
    for (const PointExport &p : points)
        octets += ligneCsv(p.x, p.y);
    return QByteArray::fromStdString(octets);
}

QByteArray octetsCsv(Jeu jeu, const std::vector<LigneCsv> &lignes)
{
    // Same header and rows as the points overload; an absent concentration gives a row ";A".
    std::string octets = enTeteCsv(jeu);
    for (const LigneCsv &l : lignes)
        octets += ligneCsv(l.x, l.y);
    return QByteArray::fromStdString(octets);
}

PointsExport pointsCsvCinetique(const DonneesCinetique &d, ChoixCinetique choix)
{
    // Only the model's absorbances are rounded; measured and selected points keep their full
    // digits.
    PointsExport points = pointsCinetique(d, choix);
    if (choix == ChoixCinetique::Modele)
        for (PointExport &p : points)
            p.y = Nombre::reel(arrondi3Decimales(p.y.valeur));
    return points;
}

} // namespace zelvaro
