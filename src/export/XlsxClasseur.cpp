#include "export/XlsxClasseur.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <zip.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>

#ifndef Q_OS_WIN
#include <clocale>
#include <locale.h>
#endif

namespace zelvaro::xlsx {

namespace {

// The solid fill that stands for a gradient until the file is edited; any colour
// does, the edit looks for it at the end of the plot area only.
constexpr lxw_color_t kCouleurProvisoire = 0x00FE01;

QByteArray utf8(const QString &texte)
{
    return texte.toUtf8();
}

// Bijective base 26, counted from 1: colonne 27 gives c = 28, first 'B' (27 % 26 = 1), then c = 1
// gives 'A', so "AB"; colonne 25 gives "Z".
QString nomColonne(int colonne)
{
    QString nom;
    for (int c = colonne + 1; c > 0; c = (c - 1) / 26)
        nom.prepend(QChar('A' + (c - 1) % 26));
    return nom;
}

// Both parts are absolute and 1-based: {5, 1} gives "$B$6".
QString absolue(Case c)
{
    return QStringLiteral("$%1$%2").arg(nomColonne(c.colonne)).arg(c.ligne + 1);
}

// Only a space or an apostrophe makes a sheet name need quotes here; any other character passes
// unquoted.
bool aGuillemets(const QString &feuille)
{
    return feuille.contains(QLatin1Char(' ')) || feuille.contains(QLatin1Char('\''));
}

// "00B0F0" for "#00b0f0".
QString hexaXml(lxw_color_t c)
{
    // Only the low 24 bits count, padded to six upper-case digits: 0x00FE01 gives "00FE01".
    return QStringLiteral("%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// The shortest text that reads back as `valeur` ("125.00000000000001", "5e-05").
QByteArray texteExact(double valeur)
{
    std::array<char, 32> tampon{};
    const auto fin = std::to_chars(tampon.data(), tampon.data() + tampon.size(), valeur).ptr;
    return QByteArray(tampon.data(), qsizetype(fin - tampon.data()));
}

// Significant digits of that shortest text.
int chiffresSignificatifs(double valeur)
{
    // The scientific form puts every significant digit before the 'e', and the sign and the point
    // are not digits: 125.00000000000001 gives "1.2500000000000001e+02", 17 digits; 5e-05 gives 1.
    std::array<char, 32> tampon{};
    const auto fin = std::to_chars(tampon.data(), tampon.data() + tampon.size(), valeur,
                                   std::chars_format::scientific)
                         .ptr;
    int chiffres = 0;
    for (const char *c = tampon.data(); c != fin && *c != 'e'; ++c)
        chiffres += std::isdigit(static_cast<unsigned char>(*c)) ? 1 : 0;
    return chiffres;
}

QByteArray xmlRemplissageProvisoire()
{
    // The searched bytes carry the closing tags of the plot area's shape properties, so a fill of
    // the same colour on a series or elsewhere does not match.
    return QStringLiteral("<a:solidFill><a:srgbClr val=\"%1\"/></a:solidFill></c:spPr></c:plotArea>")
        .arg(hexaXml(kCouleurProvisoire))
        .toUtf8();
}

// "Feuille!$C$6:$H$6"; the sheet name goes between single quotes, its own quotes
// doubled, when it holds a space or an apostrophe.
QString reference(const Plage &plage)
{
    // A copy, so the replace below leaves the caller's name untouched: "l'essai" becomes
    // "'l''essai'", and "Données x" becomes "'Données x'".
    QString feuille = plage.feuille;
    if (aGuillemets(feuille))
        feuille = QLatin1Char('\'') + feuille.replace(QLatin1Char('\''), QLatin1String("''"))
                  + QLatin1Char('\'');
    return feuille + QLatin1Char('!') + absolue(plage.premiere) + QLatin1Char(':')
           + absolue(plage.derniere);
}

// The application's colours: "#rrggbb" or one of "black", "red", "white".
// libxlsxwriter reads 0 as "no colour set", so black is its own constant.
std::optional<lxw_color_t> couleur(const QString &texte)
{
    // A name must match exactly: "Black" or a three-digit "#fff" gives no colour.
    lxw_color_t valeur = 0;
    if (texte == QLatin1String("black"))
        valeur = 0;
    else if (texte == QLatin1String("red"))
        valeur = 0xFF0000;
    else if (texte == QLatin1String("white"))
        valeur = 0xFFFFFF;
    else if (texte.size() == 7 && texte.startsWith(QLatin1Char('#'))) {
        const QStringView hexa = QStringView(texte).mid(1);
        // The ASCII check comes first, because std::isxdigit takes only values an unsigned char
        // can hold.
        if (!std::all_of(hexa.begin(), hexa.end(),
                         [](QChar c) { return c.unicode() < 0x80 && std::isxdigit(c.unicode()); }))
            return std::nullopt;
        // Six hexadecimal digits always fit in 24 bits; "#000000" gives 0 and so ends up as
        // LXW_COLOR_BLACK, like "black".
        valeur = hexa.toUInt(nullptr, 16);
    } else
        return std::nullopt;
    return valeur == 0 ? lxw_color_t(LXW_COLOR_BLACK) : valeur;
}

// The text without control characters other than line feeds (a spreadsheet
// refuses a file whose XML holds them).
QString sansControles(const QString &texte)
{
    QString propre;
    propre.reserve(texte.size());
    // Tabs and carriage returns are control characters too, so "a\tb\r\n" becomes "ab\n".
    for (QChar c : texte)
        if (c == QLatin1Char('\n') || c.category() != QChar::Other_Control)
            propre.append(c);
    return propre;
}

// The file name as the C libraries take it (UTF-8 on Windows, the file system's
// encoding elsewhere).
QByteArray nomFichierC(const QString &fichier)
{
#ifdef Q_OS_WIN
    return fichier.toUtf8();
#else
    return QFile::encodeName(fichier);
#endif
}

// ---- Gradient --------------------------------------------------------------------

// The DrawingML fill of a linear gradient (<a:gradFill>), colours as "#rrggbb".
QString xmlDegrade(const std::vector<ArretDegrade> &arrets, double angle)
{
    // Positions in thousandths of a per cent, angles in 60000ths of a degree.
    QString xml = QStringLiteral("<a:gradFill rotWithShape=\"1\"><a:gsLst>");
    // Each position is multiplied by 1000 (50 per cent gives 50000), and the stops keep the
    // caller's order. An unknown colour is written as black; degradeZoneTrace has already recorded
    // it as a failure.
    for (const ArretDegrade &a : arrets)
        xml += QStringLiteral("<a:gs pos=\"%1\"><a:srgbClr val=\"%2\"/></a:gs>")
                   .arg(std::lround(a.position * 1000))
                   .arg(hexaXml(couleur(a.couleur).value_or(LXW_COLOR_BLACK)));
    // The angle is multiplied by 60000: 90 degrees gives 5400000.
    xml += QStringLiteral("</a:gsLst><a:lin ang=\"%1\" scaled=\"0\"/></a:gradFill>")
               .arg(std::lround(angle * 60000));
    return xml;
}

// Rewrites the part `partie` of the zip file `fichier` through `modifier`, which
// changes its bytes in place or says why it cannot; returns the reason of a failure.
std::optional<QString> modifierPartie(const QString &fichier, const QString &partie,
                                      const std::function<std::optional<QString>(QByteArray &)> &modifier)
{
    // zip_open fills this with the reason when it returns null.
    int code = 0;
    // Discarded on every way out but a successful close.
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(nomFichierC(fichier).constData(), 0, &code),
                                                          &zip_discard);
    if (!archive) {
        zip_error_t erreur;
        zip_error_init_with_code(&erreur, code);
        const QString raison = QStringLiteral("archive illisible : %1").arg(QString::fromUtf8(zip_error_strerror(&erreur)));
        zip_error_fini(&erreur);
        return raison;
    }
    auto raisonZip = [&](const char *quoi) {
        return QStringLiteral("%1 : %2").arg(QLatin1String(quoi), QString::fromUtf8(zip_strerror(archive.get())));
    };

    // libzip matches the name exactly, so the path must match the archive entry, separators and
    // case included.
    const QByteArray nom = partie.toUtf8();
    const zip_int64_t index = zip_name_locate(archive.get(), nom.constData(), 0);
    zip_stat_t infos;
    // The size must be known, because it sizes the buffer the part is read into.
    if (index < 0 || zip_stat_index(archive.get(), zip_uint64_t(index), 0, &infos) != 0
        || !(infos.valid & ZIP_STAT_SIZE))
        return QStringLiteral("partie %1 absente").arg(partie);

    QByteArray contenu(qsizetype(infos.size), Qt::Uninitialized);
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> lecture(zip_fopen_index(archive.get(), zip_uint64_t(index), 0),
                                                              &zip_fclose);
    // A short read is a failure too, so the modifier never sees a truncated part.
    if (!lecture || zip_fread(lecture.get(), contenu.data(), infos.size) != zip_int64_t(infos.size))
        return raisonZip("lecture de la partie");
    // The reading handle is closed before the part is replaced.
    lecture.reset();

    // When the modifier refuses, nothing has been written, and the unique_ptr discards the archive
    // unchanged.
    if (const auto raison = modifier(contenu))
        return QStringLiteral("partie %1 : %2").arg(partie, *raison);

    // The buffer stays alive until zip_close has written it.
    zip_source_t *source = zip_source_buffer(archive.get(), contenu.constData(), zip_uint64_t(contenu.size()), 0);
    if (!source)
        return raisonZip("tampon");
    // On failure the archive has not taken the source, so it is freed here.
    if (zip_file_replace(archive.get(), zip_uint64_t(index), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return raisonZip("remplacement");
    }
    // After a failed close the archive is still open, and the unique_ptr discards it.
    if (zip_close(archive.get()) != 0)
        return raisonZip("écriture de l'archive");
    (void)archive.release(); // closed: nothing left to discard
    return std::nullopt;
}

} // namespace

// ---- Classeur -------------------------------------------------------------------

#ifdef Q_OS_WIN
// Qt leaves the C library's "C" numbers there.
Classeur::NombresC::NombresC() = default;
Classeur::NombresC::~NombresC() = default;
#else
// Without C numbers, libxlsxwriter could write "0,5" into the file.
Classeur::NombresC::NombresC()
{
    // Only the numbers change, and only for this thread (uselocale).
    if (locale_t base = duplocale(LC_GLOBAL_LOCALE)) {
        // newlocale takes over base on success; on failure base is still ours and is freed.
        if (locale_t c = newlocale(LC_NUMERIC_MASK, "C", base)) {
            mLocale = c;
            // The thread's previous locale is kept so the destructor can restore it.
            mAncienne = uselocale(c);
        } else
            freelocale(base);
    }
}

Classeur::NombresC::~NombresC()
{
    // Only a constructor that succeeded installed a locale. The old one is put back before the new
    // one is freed, since the freed locale must not stay in use.
    if (mLocale) {
        uselocale(static_cast<locale_t>(mAncienne));
        freelocale(static_cast<locale_t>(mLocale));
    }
}
#endif

Classeur::Classeur(const QString &fichier) : mFichier(fichier)
{
    // The library's scratch files go to the user's temporary folder: its default
    // (the C library's tmpfile) may point where the user cannot write.
    const QByteArray dossier = nomFichierC(QDir::tempPath());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char *>(dossier.constData()); // copied by the library
    // mNombresC is built before this line, so the library's numbers are already in the C form.
    mClasseur = workbook_new_opt(nomFichierC(fichier).constData(), &options);
    // With mClasseur null, pret() is false, and every later call does nothing.
    if (!mClasseur)
        echouer(QStringLiteral("classeur non créé"));
}

Classeur::~Classeur()
{
    if (mClasseur)
        workbook_close(mClasseur);
}

void Classeur::echouer(const QString &raison)
{
    if (!mErreur)
        mErreur = raison;
}

void Classeur::verifier(lxw_error resultat, const char *quoi)
{
    if (resultat != LXW_NO_ERROR)
        echouer(QStringLiteral("%1 : %2").arg(QLatin1String(quoi), QString::fromUtf8(lxw_strerror(resultat))));
}

lxw_worksheet *Classeur::feuille(const QString &nom)
{
    if (!pret())
        return nullptr;
    // Each sheet created gets the next number after the sheets before it. A failed creation takes
    // no number, which keeps the count in step with sheetN.xml.
    lxw_worksheet *f = workbook_add_worksheet(mClasseur, utf8(nom).constData());
    if (!f)
        echouer(QStringLiteral("feuille « %1 » non créée").arg(nom));
    else
        mFeuilles.emplace(f, int(mFeuilles.size()) + 1);
    return f;
}

lxw_format *Classeur::format(const StyleCellule &style)
{
    if (!pret())
        return nullptr;
    // Each call adds a new format, even for a style already used.
    lxw_format *f = workbook_add_format(mClasseur);
    if (!f) {
        echouer(QStringLiteral("format non créé"));
        return nullptr;
    }
    if (style.gras)
        format_set_bold(f);
    if (style.taille > 0)
        format_set_font_size(f, style.taille);
    if (!style.couleurPolice.isEmpty())
        format_set_font_color(f, couleurOuEchec(style.couleurPolice));
    if (style.centre)
        format_set_align(f, LXW_ALIGN_CENTER);
    if (style.centreVertical)
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (style.bordure != LXW_BORDER_NONE)
        format_set_border(f, style.bordure);
    if (!style.couleurBordure.isEmpty())
        format_set_border_color(f, couleurOuEchec(style.couleurBordure));
    // A fill colour shows only with a pattern, so a solid one is set first.
    if (!style.fond.isEmpty()) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, couleurOuEchec(style.fond));
    }
    return f;
}

lxw_chart *Classeur::graphique(uint8_t type)
{
    if (!pret())
        return nullptr;
    lxw_chart *g = workbook_add_chart(mClasseur, type);
    if (!g)
        echouer(QStringLiteral("graphique non créé"));
    return g;
}

lxw_chart_series *Classeur::serie(lxw_chart *graphique, const Plage &x, const Plage &y)
{
    if (!pret(graphique))
        return nullptr;
    lxw_chart_series *s = nullptr;
    // If either sheet name needs quotes, both ranges go through this branch. Categories take the x
    // block and values take the y block.
    if (aGuillemets(x.feuille) || aGuillemets(y.feuille)) {
        // The library quotes the name itself, and then still finds the sheet to
        // store the values with the chart.
        s = chart_add_series(graphique, nullptr, nullptr);
        if (s) {
            chart_series_set_categories(s, utf8(x.feuille).constData(), x.premiere.ligne,
                                        x.premiere.colonne, x.derniere.ligne, x.derniere.colonne);
            chart_series_set_values(s, utf8(y.feuille).constData(), y.premiere.ligne,
                                    y.premiere.colonne, y.derniere.ligne, y.derniere.colonne);
        }
    } else {
        // It quotes any name beyond plain ASCII ("'Cinétique'!…"); a formula keeps the
        // reference as written.
        s = chart_add_series(graphique, utf8(QLatin1Char('=') + reference(x)).constData(),
                             utf8(QLatin1Char('=') + reference(y)).constData());
    }
    if (!s)
        echouer(QStringLiteral("série non créée"));
    return s;
}

void Classeur::nombre(lxw_worksheet *feuille, Case c, double valeur, lxw_format *format)
{
    if (!pret(feuille))
        return;
    // A NaN or an infinity is refused before it reaches the library.
    if (!std::isfinite(valeur))
        return echouer(QStringLiteral("nombre non fini en %1").arg(absolue(c)));
    verifier(worksheet_write_number(feuille, lxw_row_t(c.ligne), lxw_col_t(c.colonne), valeur, format),
             "nombre");
    // Only numbers the library wrote are recorded, and feuille must come from this workbook's
    // feuille(), or at() throws. For example, 0.30000000000000004 has 17 digits and is recorded;
    // 0.5 has 1 and is not.
    if (!enEchec() && chiffresSignificatifs(valeur) > 16)
        mExacts.push_back({mFeuilles.at(feuille), nomColonne(c.colonne) + QString::number(c.ligne + 1), valeur});
}

void Classeur::texte(lxw_worksheet *feuille, Case c, const QString &texte, lxw_format *format)
{
    if (pret(feuille))
        verifier(worksheet_write_string(feuille, lxw_row_t(c.ligne), lxw_col_t(c.colonne),
                                        utf8(texte).constData(), format),
                 "texte");
}

void Classeur::vide(lxw_worksheet *feuille, Case c, lxw_format *format)
{
    if (pret(feuille))
        verifier(worksheet_write_blank(feuille, lxw_row_t(c.ligne), lxw_col_t(c.colonne), format),
                 "cellule vide");
}

// The text and format go on the whole block from premiere to derniere.
void Classeur::fusion(lxw_worksheet *feuille, Case premiere, Case derniere, const QString &texte,
                      lxw_format *format)
{
    if (pret(feuille))
        verifier(worksheet_merge_range(feuille, lxw_row_t(premiere.ligne), lxw_col_t(premiere.colonne),
                                       lxw_row_t(derniere.ligne), lxw_col_t(derniere.colonne),
                                       utf8(texte).constData(), format),
                 "fusion");
}

void Classeur::hauteurLigne(lxw_worksheet *feuille, int ligne, double points)
{
    if (pret(feuille))
        verifier(worksheet_set_row(feuille, lxw_row_t(ligne), points, nullptr), "hauteur de ligne");
}

void Classeur::largeurColonne(lxw_worksheet *feuille, int colonne, double caracteres)
{
    if (pret(feuille))
        verifier(worksheet_set_column(feuille, lxw_col_t(colonne), lxw_col_t(colonne), caracteres, nullptr),
                 "largeur de colonne");
}

void Classeur::quadrillage(lxw_worksheet *feuille, uint8_t option)
{
    if (pret(feuille))
        worksheet_gridlines(feuille, option);
}

// A missing or unreadable picture shows up here, and the failure names the path.
void Classeur::image(lxw_worksheet *feuille, Case c, const QString &chemin, int dx, int dy, double echelle)
{
    if (!pret(feuille))
        return;
    lxw_image_options options{};
    options.x_offset = dx;
    options.y_offset = dy;
    options.x_scale = echelle;
    options.y_scale = echelle;
    const lxw_error resultat = worksheet_insert_image_opt(feuille, lxw_row_t(c.ligne), lxw_col_t(c.colonne),
                                                          nomFichierC(chemin).constData(), &options);
    if (resultat != LXW_NO_ERROR)
        echouer(QStringLiteral("image « %1 » : %2").arg(chemin, QString::fromUtf8(lxw_strerror(resultat))));
}

void Classeur::placer(lxw_worksheet *feuille, Case c, lxw_chart *graphique, int dx, int dy, int largeur,
                      int hauteur)
{
    if (!pret(feuille) || !graphique)
        return;
    // The library's charts are 480 x 288 pixels before scaling.
    lxw_chart_options options{};
    options.x_offset = dx;
    options.y_offset = dy;
    // The target size becomes a scale on the library's base size: 960 x 144 pixels gives 2.0 and
    // 0.5.
    options.x_scale = largeur / 480.0;
    options.y_scale = hauteur / 288.0;
    verifier(worksheet_insert_chart_opt(feuille, lxw_row_t(c.ligne), lxw_col_t(c.colonne), graphique, &options),
             "graphique");
    // The counter advances only on success, so each number matches the chart part the library
    // writes.
    if (!enEchec()) {
        // The chart parts are numbered in the order the charts are placed.
        ++mGraphiques;
        // A gradient gets the number of the first placement of its chart; a second placement
        // leaves it unchanged.
        for (Degrade &d : mDegrades)
            if (d.graphique == 0 && d.pour == graphique)
                d.graphique = mGraphiques;
    }
}

lxw_color_t Classeur::couleurOuEchec(const QString &texte)
{
    const std::optional<lxw_color_t> c = couleur(texte);
    if (!c)
        echouer(QStringLiteral("couleur inconnue « %1 »").arg(texte));
    return c.value_or(LXW_COLOR_BLACK);
}

void Classeur::titre(lxw_chart *graphique, const QString &texte, const lxw_chart_font *police)
{
    if (!pret(graphique))
        return;
    chart_title_set_name(graphique, utf8(sansControles(texte)).constData());
    if (police)
        chart_title_set_name_font(graphique, const_cast<lxw_chart_font *>(police));
}

void Classeur::titreAxe(lxw_chart_axis *axe, const QString &texte, const lxw_chart_font *police)
{
    if (!pret(axe))
        return;
    chart_axis_set_name(axe, utf8(sansControles(texte)).constData());
    if (police)
        chart_axis_set_name_font(axe, const_cast<lxw_chart_font *>(police));
}

void Classeur::degradeZoneTrace(lxw_chart *graphique, std::vector<ArretDegrade> arrets, double angle)
{
    if (!pret(graphique))
        return;
    // The colours are checked now, so a bad one fails while building rather than after the file is
    // closed; the values themselves are dropped.
    for (const ArretDegrade &a : arrets)
        couleurOuEchec(a.couleur);
    lxw_chart_fill provisoire{};
    provisoire.color = kCouleurProvisoire;
    chart_plotarea_set_fill(graphique, &provisoire);
    // The chart number stays 0 until placer() places this chart.
    mDegrades.push_back({0, graphique, std::move(arrets), angle});
}

bool Classeur::fermer()
{
    // A second call, or a workbook that was never created, only reports the state.
    if (!mClasseur)
        return !enEchec();
    const lxw_error resultat = workbook_close(mClasseur);
    // Cleared so the destructor does not close the workbook again.
    mClasseur = nullptr;
    verifier(resultat, "écriture du fichier");
    // Patching needs a file that was fully written.
    if (!enEchec())
        retoucher();
    return !enEchec();
}

// What libxlsxwriter cannot write, written into the closed file.
void Classeur::retoucher()
{
    // Each gradient reopens, rewrites and closes the whole archive. A later failure leaves the
    // earlier gradients already written.
    for (const Degrade &d : mDegrades) {
        // A gradient on a chart that was never placed has no part to patch.
        if (d.graphique == 0)
            return echouer(QStringLiteral("graphique dégradé non placé"));
        const QByteArray provisoire = xmlRemplissageProvisoire();
        const QByteArray degrade = (xmlDegrade(d.arrets, d.angle) + QLatin1String("</c:spPr></c:plotArea>")).toUtf8();
        const auto raison = modifierPartie(
            mFichier, QStringLiteral("xl/charts/chart%1.xml").arg(d.graphique),
            [&](QByteArray &xml) -> std::optional<QString> {
                const qsizetype position = xml.indexOf(provisoire);
                // Exactly one occurrence is required; two could not be told apart.
                if (position < 0 || xml.indexOf(provisoire, position + 1) >= 0)
                    return QStringLiteral("remplissage provisoire introuvable ou ambigu");
                xml.replace(position, provisoire.size(), degrade);
                return std::nullopt;
            });
        if (raison)
            return echouer(*raison);
    }

    // The numbers are grouped so each sheet part is rewritten once, in sheet-number order.
    std::map<int, std::vector<const Exact *>> parFeuille;
    for (const Exact &e : mExacts)
        parFeuille[e.feuille].push_back(&e);
    for (const auto &entree : parFeuille) {
        // Not a structured binding: clang before 16 lets no lambda capture one.
        const std::vector<const Exact *> &exacts = entree.second;
        const auto raison = modifierPartie(
            mFichier, QStringLiteral("xl/worksheets/sheet%1.xml").arg(entree.first),
            [&](QByteArray &xml) -> std::optional<QString> {
                for (const Exact *e : exacts) {
                    // The closing quote is part of the search, so "C7" cannot match "C70".
                    const qsizetype cellule = xml.indexOf("<c r=\"" + e->reference.toLatin1() + "\"");
                    const qsizetype debut = cellule < 0 ? -1 : xml.indexOf("<v>", cellule);
                    const qsizetype fin = debut < 0 ? -1 : xml.indexOf("</v>", debut);
                    if (fin < 0)
                        return QStringLiteral("cellule %1 introuvable").arg(e->reference);
                    // Only the text between "<v>" (3 bytes) and "</v>" changes. It becomes the
                    // shortest text that reads back exactly, such as "0.30000000000000004".
                    xml.replace(debut + 3, fin - debut - 3, texteExact(e->valeur));
                }
                return std::nullopt;
            });
        if (raison)
            return echouer(*raison);
    }
}

} // namespace zelvaro::xlsx
