/*
 * Reads an .xlsx workbook back for tests by first loading every zip entry into memory under its
 * name. Each query then parses the one part it needs through xml() or dessin() into a tree of
 * Noeud, built by lireXml. It searches that tree by a path of direct children (chemin) or by name
 * at any depth (tous, premier). Shared-string indices are resolved into cell text, and a style
 * index is followed through cellXfs into the fonts, fills and borders lists. A drawing's two-cell
 * anchor is turned into pixels from the stored column widths and row heights.
 */
#include "export/ClasseurLecture.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <functional>

namespace zelvaro::test {

namespace {

// English Metric Units per pixel at 96 dpi: 914400 per inch divided by 96.
constexpr double kEmuParPixel = 9525;

// Records the name and attributes of the start element the reader is on, then reads up to its own
// end element; child start elements recurse and return after their own end, and text pieces are
// appended in order. atEnd stops the loop on truncated XML.
void lireNoeud(QXmlStreamReader &lecteur, Noeud &noeud)
{
    noeud.nom = lecteur.qualifiedName().toString();
    for (const QXmlStreamAttribute &a : lecteur.attributes())
        noeud.attributs.insert(a.qualifiedName().toString(), a.value().toString());
    while (lecteur.readNext() != QXmlStreamReader::EndElement && !lecteur.atEnd()) {
        if (lecteur.isStartElement()) {
            noeud.enfants.emplace_back();
            lireNoeud(lecteur, noeud.enfants.back());
        } else if (lecteur.isCharacters())
            noeud.texte += lecteur.text();
    }
}

// A missing colour element gives an empty string.
QString couleurRgb(const Noeud *couleur)
{
    // ARGB as written: "FFFFAE00" -> "FFAE00".
    return couleur ? couleur->attribut(QStringLiteral("rgb")).right(6) : QString();
}

} // namespace

// Each slash-separated step looks only at the direct children and takes the first with that name;
// any step without a match gives null.
const Noeud *Noeud::chemin(const QString &chemin) const
{
    const Noeud *courant = this;
    for (const QString &etape : chemin.split(QLatin1Char('/'))) {
        const Noeud *suivant = nullptr;
        for (const Noeud &e : courant->enfants)
            if (e.nom == etape) {
                suivant = &e;
                break;
            }
        if (!suivant)
            return nullptr;
        courant = suivant;
    }
    return courant;
}

// Depth-first, parents before their children, over every descendant but not the node itself.
std::vector<const Noeud *> Noeud::tous(const QString &n) const
{
    std::vector<const Noeud *> trouves;
    std::function<void(const Noeud &)> parcourir = [&](const Noeud &x) {
        for (const Noeud &e : x.enfants) {
            if (e.nom == n)
                trouves.push_back(&e);
            parcourir(e);
        }
    };
    parcourir(*this);
    return trouves;
}

// Builds the whole list and keeps its first entry, the first match in document order.
const Noeud *Noeud::premier(const QString &n) const
{
    const auto t = tous(n);
    return t.empty() ? nullptr : t.front();
}

// Only the first root element is read; text with no element gives an empty Noeud.
Noeud lireXml(const QByteArray &xml)
{
    QXmlStreamReader lecteur(xml);
    Noeud racine;
    while (!lecteur.atEnd()) {
        if (lecteur.readNext() == QXmlStreamReader::StartElement) {
            lireNoeud(lecteur, racine);
            break;
        }
    }
    return racine;
}

// An entry whose stat, open or full read does not succeed is skipped, so mOuvert is true only when
// at least one part was loaded.
Classeur::Classeur(const QString &fichier)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(fichier).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return;
    const zip_int64_t n = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t infos;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &infos) != 0)
            continue;
        // Sized from the stat's uncompressed size, and kept only when zip_fread returns exactly
        // that many bytes.
        QByteArray contenu(qsizetype(infos.size), Qt::Uninitialized);
        if (zip_file_t *f = zip_fopen_index(archive, zip_uint64_t(i), 0)) {
            if (zip_fread(f, contenu.data(), infos.size) == zip_int64_t(infos.size))
                mParties.insert(QString::fromUtf8(infos.name), contenu);
            zip_fclose(f);
        }
    }
    zip_close(archive);
    mOuvert = !mParties.isEmpty();
}

QStringList Classeur::feuilles() const
{
    QStringList noms;
    const Noeud document = xml(QStringLiteral("xl/workbook.xml"));
    // Sheet names in the order the workbook lists them.
    for (const Noeud *f : document.tous(QStringLiteral("sheet")))
        noms << f->attribut(QStringLiteral("name"));
    return noms;
}

std::map<QString, CelluleLue> Classeur::cellules() const
{
    QStringList partagees;
    const Noeud chaines = xml(QStringLiteral("xl/sharedStrings.xml"));
    // One string per si, joining all its t runs, so rich-text cells read as plain text.
    for (const Noeud *si : chaines.tous(QStringLiteral("si"))) {
        QString texte;
        for (const Noeud *t : si->tous(QStringLiteral("t")))
            texte += t->texte;
        partagees << texte;
    }
    std::map<QString, CelluleLue> lues;
    const Noeud document = xml(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Only the first worksheet is read; cells are keyed by their reference, such as "B3".
    for (const Noeud *c : document.tous(QStringLiteral("c"))) {
        CelluleLue cellule;
        cellule.type = c->attribut(QStringLiteral("t"));
        // A cell with no s attribute reads as style 0.
        cellule.style = c->attribut(QStringLiteral("s")).toInt();
        if (const Noeud *v = c->chemin(QStringLiteral("v")))
            cellule.valeur = cellule.type == QLatin1String("s") ? partagees.value(v->texte.toInt()) : v->texte;
        lues[c->attribut(QStringLiteral("r"))] = cellule;
    }
    return lues;
}

QStringList Classeur::fusions() const
{
    QStringList plages;
    const Noeud document = xml(QStringLiteral("xl/worksheets/sheet1.xml"));
    for (const Noeud *m : document.tous(QStringLiteral("mergeCell")))
        plages << m->attribut(QStringLiteral("ref"));
    return plages;
}

std::map<int, double> Classeur::hauteursLignes() const
{
    std::map<int, double> h;
    const Noeud document = xml(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Only rows with an explicit height are kept, keyed by their 1-based number.
    for (const Noeud *r : document.tous(QStringLiteral("row")))
        if (r->attributs.contains(QStringLiteral("ht")))
            h[r->attribut(QStringLiteral("r")).toInt()] = r->attribut(QStringLiteral("ht")).toDouble();
    return h;
}

std::map<int, double> Classeur::largeursColonnes() const
{
    std::map<int, double> l;
    const Noeud document = xml(QStringLiteral("xl/worksheets/sheet1.xml"));
    // One col element covers min to max: min 2, max 4, width 12 give columns 2, 3 and 4 a width of
    // 12 each.
    for (const Noeud *c : document.tous(QStringLiteral("col")))
        for (int i = c->attribut(QStringLiteral("min")).toInt(); i <= c->attribut(QStringLiteral("max")).toInt(); ++i)
            l[i] = c->attribut(QStringLiteral("width")).toDouble();
    return l;
}

FormatLu Classeur::format(int style) const
{
    const Noeud styles = xml(QStringLiteral("xl/styles.xml"));
    FormatLu f;
    const Noeud *xfs = styles.chemin(QStringLiteral("cellXfs"));
    // A styles part without cellXfs, or a style index past its end, gives a default FormatLu.
    if (!xfs || style >= int(xfs->enfants.size()))
        return f;
    const Noeud &xf = xfs->enfants[size_t(style)];
    // Reads the id attribute on the chosen xf and takes that child of the named list; a missing id
    // reads as 0, the list's first entry.
    auto element = [&](const QString &liste, const QString &id) -> const Noeud * {
        const Noeud *l = styles.chemin(liste);
        const int i = xf.attribut(id).toInt();
        return l && i < int(l->enfants.size()) ? &l->enfants[size_t(i)] : nullptr;
    };
    if (const Noeud *police = element(QStringLiteral("fonts"), QStringLiteral("fontId"))) {
        f.gras = police->chemin(QStringLiteral("b")) != nullptr;
        if (const Noeud *sz = police->chemin(QStringLiteral("sz")))
            f.taille = sz->attribut(QStringLiteral("val")).toDouble();
        f.couleurPolice = couleurRgb(police->chemin(QStringLiteral("color")));
    }
    if (const Noeud *remplissage = element(QStringLiteral("fills"), QStringLiteral("fillId")))
        if (const Noeud *motif = remplissage->chemin(QStringLiteral("patternFill"));
            motif && motif->attribut(QStringLiteral("patternType")) == QLatin1String("solid"))
            f.fond = couleurRgb(motif->chemin(QStringLiteral("fgColor")));
    // Four entries are always added, in left, right, top, bottom order, with empty strings for a
    // missing side.
    if (const Noeud *bordure = element(QStringLiteral("borders"), QStringLiteral("borderId")))
        for (const QString &cote : {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("top"),
                                   QStringLiteral("bottom")}) {
            const Noeud *c = bordure->chemin(cote);
            f.bordures << (c ? c->attribut(QStringLiteral("style")) : QString());
            f.couleursBordures << (c ? couleurRgb(c->chemin(QStringLiteral("color"))) : QString());
        }
    if (const Noeud *alignement = xf.chemin(QStringLiteral("alignment"))) {
        f.horizontal = alignement->attribut(QStringLiteral("horizontal"));
        f.vertical = alignement->attribut(QStringLiteral("vertical"));
    }
    return f;
}

// Uses the first two-cell anchor that holds an element named contenu at any depth; if none does, a
// default Ancre is returned.
Classeur::Ancre Classeur::ancre(const QString &contenu) const
{
    const auto largeurs = largeursColonnes();
    const auto hauteurs = hauteursLignes();
    // Pixels as a spreadsheet draws them: a column of width w (as stored) is
    // w x 7 pixels wide in the default font, 64 by default; a row h points is
    // h x 4/3 pixels, 20 by default.
    auto x = [&](int colonne, double decalage) {
        // Sums the widths of columns 1 to colonne, the columns before the zero-based index:
        // colonne 2 with no stored widths and an offset of 95250 gives 64 + 64 + 10 = 138 pixels.
        double px = 0;
        for (int c = 1; c <= colonne; ++c)
            px += largeurs.count(c) ? std::round(largeurs.at(c) * 7) : 64;
        return px + decalage / kEmuParPixel;
    };
    auto y = [&](int ligne, double decalage) {
        // Rows 1 to ligne, the rows before the zero-based index: ligne 3 with no stored heights
        // gives 60 pixels; a stored 15 points counts 20.
        double px = 0;
        for (int r = 1; r <= ligne; ++r)
            px += hauteurs.count(r) ? hauteurs.at(r) * 4 / 3 : 20;
        return px + decalage / kEmuParPixel;
    };
    Ancre a;
    const Noeud document = dessin();
    for (const Noeud *ancre : document.tous(QStringLiteral("xdr:twoCellAnchor"))) {
        if (!ancre->premier(contenu))
            continue;
        auto coin = [&](const QString &nom, double &cx, double &cy, int *colonne, int *ligne) {
            const Noeud *n = ancre->chemin(nom);
            const int col = n->chemin(QStringLiteral("xdr:col"))->texte.toInt();
            const int lig = n->chemin(QStringLiteral("xdr:row"))->texte.toInt();
            const double dx = n->chemin(QStringLiteral("xdr:colOff"))->texte.toDouble();
            const double dy = n->chemin(QStringLiteral("xdr:rowOff"))->texte.toDouble();
            cx = x(col, dx);
            cy = y(lig, dy);
            // Only the from corner passes pointers, so only it records the cell and its offset in
            // pixels.
            if (colonne) {
                *colonne = col;
                *ligne = lig;
                a.dx = dx / kEmuParPixel;
                a.dy = dy / kEmuParPixel;
            }
        };
        double x0, y0, x1, y1;
        coin(QStringLiteral("xdr:from"), x0, y0, &a.colonne, &a.ligne);
        coin(QStringLiteral("xdr:to"), x1, y1, nullptr, nullptr);
        // The size is the difference between the two corners in absolute pixels, so it spans any
        // number of columns and rows.
        a.largeur = x1 - x0;
        a.hauteur = y1 - y0;
        break;
    }
    return a;
}

} // namespace zelvaro::test
