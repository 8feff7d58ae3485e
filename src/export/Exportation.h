// The exports of the three screens: the "Exporter" menus, the clipboard text,
// the CSV files, the workbooks, the graph pictures, and what every file export
// shares (the save dialog with its remembered folder, the questions "which
// points?", the notices).
#pragma once

#include "export/CatalogueExport.h"
#include "export/Classeur.h"
#include "export/DonneesExport.h"
#include "export/ServicesExport.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QCustomPlot;
class QWidget;

namespace zelvaro {

// What the exports read of the rest of the application. Every function is
// asked when an export starts; one left empty reads as false or as no data.
struct SourcesExportation
{
    QWidget *fenetre = nullptr;          // parent of the menus, boxes and dialogs
    std::function<bool()> etape_ouverte; // a step window exists
    std::function<DonneesSpectre()> spectre;
    std::function<DonneesLoi()> loi;
    // Asked on the interface thread, where a run appends its readings: during a
    // run, the readings taken so far.
    std::function<DonneesCinetique()> cinetique;
    // What a workbook adds to its data set (titles, colours, grids, unit,
    // wavelength, unknown cuvettes, the model shown), asked once the file is
    // chosen; its points are left empty here and come from the data set above.
    std::function<EntreeClasseurSpectre()> classeur_spectre;
    std::function<EntreeClasseurLoi()> classeur_loi;
    std::function<EntreeClasseurCinetique()> classeur_cinetique;
    // The graphs of the three screens, for their pictures.
    QCustomPlot *fig_spectre = nullptr;
    QCustomPlot *fig_loi = nullptr;
    QCustomPlot *fig_cinetique = nullptr;
};

class Exportation : public QObject
{
public:
    Exportation(SourcesExportation sources, ServicesExport services, QObject *parent = nullptr);

    // The folder of the next save dialog: the "Documents" folder of the user's
    // home at first, then the folder of the last file chosen in any save dialog.
    QString chemin_enregistrer_sous;

    // ---- The "Exporter" buttons: nothing while a step window exists; else the
    // menu at the pointer's place on the screen. An entry runs once the menu is
    // gone; the picture entry saves the screen's graph as it is then.
    void menu_context_exporter_abs(QPoint posEcran);
    void menu_context_exporter_loi(QPoint posEcran);
    void menu_context_exporter_cinetique(QPoint posEcran);

    // ---- Clipboard
    void exporter_presse_papiers_abs();
    void exporter_presse_papiers_loi();
    void exporter_presse_papiers_cinetique();

    // ---- CSV files
    void exporter_csv_abs();
    void exporter_csv_loi();
    void exporter_csv_cinetique();

    // ---- Workbooks: the success notice only once the whole file is written
    void exporter_abs_excel();
    void exporter_loi_excel();
    void exporter_cinetique_excel();

    // ---- Graph pictures, in the format of the chosen name's extension
    void enregistrer_graphique(QCustomPlot *figure);

    // ---- Shared with the workbook and picture exports
    // The save dialog of that kind of file, opening in chemin_enregistrer_sous;
    // a chosen name's folder becomes the new one. "" when cancelled.
    QString enregistrer_sous(Sortie sortie);
    // The calibration points to export: after the no-data notice (no value) and
    // the question when there is a choice (no value when cancelled).
    std::optional<ChoixLoi> choisir_points_loi(Sortie sortie, const DonneesLoi &donnees);
    std::optional<ChoixCinetique> choisir_points_cinetique(Sortie sortie, const DonneesCinetique &donnees);
    // The write-error notice of the workbooks, not waited for.
    void message_erreur_exportation();
    // The workbook notice, waited for; "Ouvrir le fichier Excel" opens `fichier`
    // with its default application, or shows the open-failure notice.
    void message_exportation_reussie(const QString &fichier);
    // Shows a notice; its `choix` when it is waited for.
    std::optional<QString> avertir(const Avis &avis);

private:
    void menu(Jeu jeu, QPoint posEcran);
    void copier(const std::optional<QString> &texte, const Avis &succes);
    void exporterCsv(Jeu jeu, const PointsExport &points, const Avis &succes);
    bool etapeOuverte() const;

    SourcesExportation sources_;
    ServicesExport services_;
};

} // namespace zelvaro
