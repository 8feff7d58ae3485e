// What a lost link must not cost: before the application ends, every data set
// measured so far is written as CSV files in one folder, in the bytes of the CSV
// exports, each under a new name with the date and time.
#pragma once

#include "export/DonneesExport.h"
#include "export/TexteExport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace zelvaro {

struct MesuresASauver
{
    PointsExport spectre;            // the last spectrum
    std::vector<LigneCsv> etalons;   // each measured standard, in table order; no concentration when none typed
    std::vector<LigneCsv> inconnues; // the measured unknown cuvettes, X1 on: concentration, absorbance
    PointsExport cinetique;          // the readings of the current or last run
    bool vide() const { return spectre.empty() && etalons.empty() && inconnues.empty() && cinetique.empty(); }
};

// "Zelvaro 2025-03-14 10h05m09 cinétique.csv": no character a Windows file name
// refuses. `rang` above 1 tells apart a name already taken: "… cinétique (2).csv".
QString nomSauvegarde(const QString &sujet, const QDateTime &moment, int rang = 1);

struct ResultatSauvegarde
{
    QStringList fichiers; // the files written, full paths
    bool complete = true; // every data set measured was written
};

// One file per data set that holds something (the unknown cuvettes in a file of
// their own, in the layout of the calibration points), in `dossier`, created if
// missing. No existing file is replaced. Nothing measured: nothing written.
ResultatSauvegarde sauvegarderMesures(const MesuresASauver &mesures, const QString &dossier,
                                      const QDateTime &moment);

} // namespace zelvaro
