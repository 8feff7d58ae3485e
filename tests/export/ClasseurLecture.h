// Reads a written workbook back, part by part, the way a spreadsheet program would
// find it: the zip archive with libzip, each XML part into a small tree.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace zelvaro::test {

struct Noeud
{
    QString nom; // qualified, as written ("c:ser")
    QMap<QString, QString> attributs;
    QString texte;
    std::vector<Noeud> enfants;

    // The first descendant (or self) named `nom`, following a path "a/b/c" of
    // direct children when the name holds slashes; null when absent.
    const Noeud *chemin(const QString &chemin) const;
    // Every descendant named `nom`, in document order.
    std::vector<const Noeud *> tous(const QString &nom) const;
    const Noeud *premier(const QString &nom) const;
    QString attribut(const QString &a) const { return attributs.value(a); }
};

Noeud lireXml(const QByteArray &xml);

// A cell as the sheet holds it: its text (shared strings resolved), its type
// ("s" text, "n" or "" number) and its format index.
struct CelluleLue
{
    QString valeur;
    QString type;
    int style = 0;
};

// The parts of a cell format that the workbooks set.
struct FormatLu
{
    bool gras = false;
    double taille = 0;
    QString couleurPolice; // "FFAE00", "" when unset
    QString horizontal, vertical;
    QStringList bordures;  // style of left, right, top, bottom ("thin", "medium", "")
    QStringList couleursBordures;
    QString fond;          // solid fill colour, "" when none
};

class Classeur
{
public:
    explicit Classeur(const QString &fichier);
    bool ouvert() const { return mOuvert; }
    bool contient(const QString &partie) const { return mParties.contains(partie); }
    QByteArray partie(const QString &nom) const { return mParties.value(nom); }
    Noeud xml(const QString &nom) const { return lireXml(partie(nom)); }

    QStringList feuilles() const;
    // First sheet's content.
    std::map<QString, CelluleLue> cellules() const;
    QStringList fusions() const;
    std::map<int, double> hauteursLignes() const;       // 1-based row -> points
    std::map<int, double> largeursColonnes() const;     // 1-based column -> width as stored
    FormatLu format(int style) const;
    // The first sheet's drawing and the first chart.
    Noeud dessin() const { return xml(QStringLiteral("xl/drawings/drawing1.xml")); }
    Noeud graphique() const { return xml(QStringLiteral("xl/charts/chart1.xml")); }

    // Top-left corner and size, in pixels, of the anchor whose content is a chart
    // (or a picture), from its cells and offsets and the sheet's column widths and
    // row heights.
    struct Ancre
    {
        int colonne = 0, ligne = 0; // 0-based cell of the top-left corner
        double dx = 0, dy = 0;      // pixels into that cell
        double largeur = 0, hauteur = 0;
    };
    Ancre ancre(const QString &contenu) const; // "c:chart" or "xdr:pic"

private:
    QMap<QString, QByteArray> mParties;
    bool mOuvert = false;
};

} // namespace zelvaro::test
