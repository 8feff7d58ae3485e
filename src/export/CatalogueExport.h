// The exports' notices and questions, and the save dialog of each kind of file,
// as data: the flows show them through the notifier and the dialog seam.
#pragma once

#include "export/DonneesExport.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zelvaro {

// Where an export sends its data.
enum class Sortie { PressePapiers, Csv, Excel, Image };

enum class Icone { Information, Avertissement, Question };

// A message box: size in pixels before scaling, text, captions ("" for no
// second button), icon, wrap length, and whether the export waits for it to
// close before it goes on or returns.
struct Avis
{
    int largeur = 0;
    int hauteur = 0;
    QString texte;
    QString bouton1;
    QString bouton2;
    Icone icone = Icone::Information;
    int wraplength = 300;
    bool attendre = false;
    friend bool operator==(const Avis &, const Avis &) = default;
};

// "Aucune mesure à exporter." as the export of `jeu` to `sortie` shows it.
Avis avisAucuneMesure(Jeu jeu, Sortie sortie);
// The file could not be written; the picture export waits for it, the others not.
Avis avisErreurEcriture(Sortie sortie);
// Copied to the clipboard; the kinetics notice names the points copied.
Avis avisCopieReussie(Jeu jeu, ChoixCinetique choix = ChoixCinetique::Mesures);
// CSV file written; the kinetics notice names the points written.
Avis avisCsvReussi(Jeu jeu, ChoixCinetique choix = ChoixCinetique::Mesures);
// Workbook written: "Ouvrir le fichier Excel" or "Fermer", waited for.
Avis avisClasseurCree();
// The written workbook could not be opened.
Avis avisErreurOuverture();
// Graph picture written.
Avis avisGraphiqueEnregistre();
// Which points to export: "Ok" / "Annuler", the export's question, waited for.
Avis questionPoints(Jeu jeu, Sortie sortie);

// A file type of the save dialog: its label and its name pattern.
struct TypeFichier
{
    QString libelle;
    QString motif;
    friend bool operator==(const TypeFichier &, const TypeFichier &) = default;
};

struct ParametresEnregistrement
{
    QString titre;
    std::vector<TypeFichier> types; // in order, the first one selected
    QString extension;              // ".csv": added to a name typed without one

    // The types as a file dialog's name filters: "Format CSV (*.csv)", ...
    QStringList filtres() const;
};

// The dialog of the CSV, workbook or picture exports.
ParametresEnregistrement parametresEnregistrement(Sortie sortie);

} // namespace zelvaro
