// A workbook written with libxlsxwriter. The library reports most failures by a
// return code (a missing picture, an unwritable file only when it is closed), and
// it writes whatever number it is given, NaN included, into a file a spreadsheet
// then refuses. This wrapper checks every call, keeps the first failure, skips the
// calls after it and always closes the workbook, so that what was built before a
// failure still reaches the file (and the failure is still reported).
#pragma once

#include <QString>

#include <xlsxwriter.h>

#include <map>
#include <optional>
#include <vector>

namespace zelvaro::xlsx {

// A cell by its 0-based row and column (B6 is {5, 1}).
struct Case
{
    int ligne = 0;
    int colonne = 0;
};

// A block of cells of one sheet, for a chart series.
struct Plage
{
    QString feuille;
    Case premiere, derniere;
};

// One colour stop of a gradient: position in per cent of the gradient's length.
struct ArretDegrade
{
    QString couleur;
    double position = 0;
};

// A cell format; what is left at its default is the workbook's.
struct StyleCellule
{
    bool gras = false;
    double taille = 0;      // points; 0 keeps the default
    QString couleurPolice;  // empty keeps the default
    bool centre = false;    // horizontally
    bool centreVertical = false;
    uint8_t bordure = LXW_BORDER_NONE; // the same on the four sides
    QString couleurBordure; // empty keeps the default
    QString fond;           // a solid fill; empty for none
};

class Classeur
{
public:
    explicit Classeur(const QString &fichier);
    ~Classeur();
    Classeur(const Classeur &) = delete;
    Classeur &operator=(const Classeur &) = delete;

    bool enEchec() const { return mErreur.has_value(); }
    // Records a failure (the first one is kept); every later call does nothing.
    void echouer(const QString &raison);

    // Each returns null after a failure.
    lxw_worksheet *feuille(const QString &nom);
    lxw_format *format(const StyleCellule &style);
    lxw_chart *graphique(uint8_t type);
    // A series whose x and y values are the cells of two blocks.
    lxw_chart_series *serie(lxw_chart *graphique, const Plage &x, const Plage &y);

    // A finite number only: NaN or an infinity is a failure.
    void nombre(lxw_worksheet *feuille, Case c, double valeur, lxw_format *format);
    void texte(lxw_worksheet *feuille, Case c, const QString &texte, lxw_format *format);
    void vide(lxw_worksheet *feuille, Case c, lxw_format *format);
    void fusion(lxw_worksheet *feuille, Case premiere, Case derniere, const QString &texte,
                lxw_format *format);
    void hauteurLigne(lxw_worksheet *feuille, int ligne, double points);
    void largeurColonne(lxw_worksheet *feuille, int colonne, double caracteres);
    // The sheet's gridlines (LXW_SHOW_ALL_GRIDLINES: on screen and printed).
    void quadrillage(lxw_worksheet *feuille, uint8_t option);
    // A picture file, its corner (dx, dy) pixels into cell c, its size multiplied by `echelle`.
    void image(lxw_worksheet *feuille, Case c, const QString &chemin, int dx, int dy, double echelle = 1);
    // A chart of largeur x hauteur pixels, its corner (dx, dy) pixels into cell c.
    void placer(lxw_worksheet *feuille, Case c, lxw_chart *graphique, int dx, int dy, int largeur,
                int hauteur);

    // Colour as a libxlsxwriter value; an unknown colour is a failure (and gives black).
    lxw_color_t couleurOuEchec(const QString &texte);
    // Chart and axis titles, without control characters.
    void titre(lxw_chart *graphique, const QString &texte, const lxw_chart_font *police);
    void titreAxe(lxw_chart_axis *axe, const QString &texte, const lxw_chart_font *police);

    // A linear gradient over the chart's plot area (angle in degrees, 0 from left to
    // right). libxlsxwriter writes solid fills only: the area gets a solid stand-in
    // that fermer() replaces in the written file.
    void degradeZoneTrace(lxw_chart *graphique, std::vector<ArretDegrade> arrets, double angle);

    // Writes the file (once) and returns whether the whole workbook succeeded.
    bool fermer();
    // The first failure; empty while there is none.
    QString erreur() const { return mErreur.value_or(QString()); }

private:
    bool pret() const { return !mErreur && mClasseur; }
    bool pret(const void *objet) const { return pret() && objet; }
    void verifier(lxw_error resultat, const char *quoi);
    void retoucher();

    // libxlsxwriter writes numbers with printf, which follows the C library's
    // numeric locale; Qt sets that locale from the environment on Unix, and under a
    // French one the file would hold "0,5". This thread writes C numbers while the
    // workbook lives.
    class NombresC
    {
    public:
        NombresC();
        ~NombresC();
        NombresC(const NombresC &) = delete;
        NombresC &operator=(const NombresC &) = delete;

    private:
        void *mLocale = nullptr, *mAncienne = nullptr;
    };

    NombresC mNombresC; // first: outlives the workbook
    QString mFichier;
    lxw_workbook *mClasseur = nullptr;
    std::optional<QString> mErreur;
    std::map<const lxw_worksheet *, int> mFeuilles; // 1-based, as the sheet parts are numbered
    int mGraphiques = 0;
    struct Degrade
    {
        int graphique; // 1-based, as the chart parts are numbered; 0 until placed
        lxw_chart *pour;
        std::vector<ArretDegrade> arrets;
        double angle;
    };
    std::vector<Degrade> mDegrades;
    // Numbers that need 17 significant digits: libxlsxwriter writes 16, so they are
    // written again, whole, once the file exists.
    struct Exact
    {
        int feuille;
        QString reference; // "C7"
        double valeur;
    };
    std::vector<Exact> mExacts;
};

} // namespace zelvaro::xlsx
