/*
 * Runs every export from the context menus of the three graphs. Each export copies its data set
 * through a std::function in sources_ at the moment it starts. For calibration and kinetics it
 * first checks that there is something to send and may ask which points, through the notifier. For
 * files it then asks for a path, writes, and shows a notice. chemin_enregistrer_sous is shared by
 * all exports, so every save dialog opens in the folder last chosen.
 */
#include "export/Exportation.h"

#include "base/Platform.h"
#include "export/EcritureFichier.h"
#include "export/ImageGraphique.h"
#include "export/TexteExport.h"
#include "widgets/MenuSurgissant.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <cmath>

namespace zelvaro {

namespace {

template <class T>
T lire(const std::function<T()> &source)
{
    // An unset source yields an empty value; an empty DonneesLoi, for example, then reports that
    // there is nothing to export.
    return source ? source() : T{};
}

// A workbook's banner picture, beside the executable.
QString logo() { return picturePath(QStringLiteral("images/logo.png")); }

// Any failure while writing, thrown or returned, is the same failure.
ResultatEcriture sansException(const std::function<ResultatEcriture()> &ecrire)
{
    try {
        // Exceptions become a failure too, so the caller only ever sees a ResultatEcriture and
        // shows the error notice.
        return ecrire();
    } catch (...) {
        return ResultatEcriture::echec(QStringLiteral("exception"));
    }
}

} // namespace

Exportation::Exportation(SourcesExportation sources, ServicesExport services, QObject *parent)
    : QObject(parent), sources_(std::move(sources)), services_(std::move(services))
{
    // Whether or not that folder exists: the dialog copes with a missing one.
    chemin_enregistrer_sous = QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/Documents"));
}

bool Exportation::etapeOuverte() const { return lire(sources_.etape_ouverte); }

// ------------------------------------------------------------------ menus

void Exportation::menu_context_exporter_abs(QPoint posEcran) { menu(Jeu::Spectre, posEcran); }
void Exportation::menu_context_exporter_loi(QPoint posEcran) { menu(Jeu::Loi, posEcran); }
void Exportation::menu_context_exporter_cinetique(QPoint posEcran) { menu(Jeu::Cinetique, posEcran); }

void Exportation::menu(Jeu jeu, QPoint posEcran)
{
    // No menu at all while a step window is open.
    if (etapeOuverte())
        return;
    QMenu *m = creerMenuSurgissant(sources_.fenetre, kFondMenuClair);
    const auto entree = [&](const QString &libelle, void (Exportation::*abs)(), void (Exportation::*loi)(),
                            void (Exportation::*cinetique)()) {
        // Each entry picks, by data set, one of three member functions, so one menu layout serves
        // all three graphs.
        const auto action = jeu == Jeu::Spectre ? abs : jeu == Jeu::Loi ? loi : cinetique;
        // Queued: the export, with its own boxes and dialogs, runs once the
        // menu has finished with the click.
        connect(m->addAction(libelle), &QAction::triggered, this, [this, action] { (this->*action)(); },
                Qt::QueuedConnection);
    };
    entree(QStringLiteral("Copier les mesures dans le presse-papiers"), &Exportation::exporter_presse_papiers_abs,
           &Exportation::exporter_presse_papiers_loi, &Exportation::exporter_presse_papiers_cinetique);
    m->addSeparator();
    entree(QStringLiteral("Créer un fichier Excel..."), &Exportation::exporter_abs_excel,
           &Exportation::exporter_loi_excel, &Exportation::exporter_cinetique_excel);
    m->addSeparator();
    entree(QStringLiteral("Enregistrer au format CSV..."), &Exportation::exporter_csv_abs,
           &Exportation::exporter_csv_loi, &Exportation::exporter_csv_cinetique);
    m->addSeparator();
    // The graph saved by the last entry is chosen here. A null figure is still connected and turns
    // into a failure in enregistrer_graphique.
    QCustomPlot *figure = jeu == Jeu::Spectre ? sources_.fig_spectre
                          : jeu == Jeu::Loi   ? sources_.fig_loi
                                              : sources_.fig_cinetique;
    connect(m->addAction(QStringLiteral("Enregistrer le graphique sous...")), &QAction::triggered, this,
            [this, figure] { enregistrer_graphique(figure); }, Qt::QueuedConnection);
    posterMenu(m, posEcran);
}

// ------------------------------------------------------------- clipboard

void Exportation::exporter_presse_papiers_abs()
{
    copier(textePressePapiers(Jeu::Spectre, pointsSpectre(lire(sources_.spectre))), avisCopieReussie(Jeu::Spectre));
}

void Exportation::exporter_presse_papiers_loi()
{
    const DonneesLoi donnees = lire(sources_.loi);
    if (const auto choix = choisir_points_loi(Sortie::PressePapiers, donnees))
        copier(textePressePapiers(Jeu::Loi, pointsLoi(donnees, *choix)), avisCopieReussie(Jeu::Loi));
}

void Exportation::exporter_presse_papiers_cinetique()
{
    const DonneesCinetique donnees = lire(sources_.cinetique);
    if (const auto choix = choisir_points_cinetique(Sortie::PressePapiers, donnees))
        copier(textePressePapiers(Jeu::Cinetique, pointsCinetique(donnees, *choix)),
               avisCopieReussie(Jeu::Cinetique, *choix));
}

void Exportation::copier(const std::optional<QString> &texte, const Avis &succes)
{
    // A copy that did not take is no success.
    if (texte && services_.presse_papiers->copier(*texte))
        avertir(succes);
}

// ------------------------------------------------------------------- CSV

void Exportation::exporter_csv_abs()
{
    exporterCsv(Jeu::Spectre, pointsSpectre(lire(sources_.spectre)), avisCsvReussi(Jeu::Spectre));
}

void Exportation::exporter_csv_loi()
{
    const DonneesLoi donnees = lire(sources_.loi);
    if (const auto choix = choisir_points_loi(Sortie::Csv, donnees))
        exporterCsv(Jeu::Loi, pointsLoi(donnees, *choix), avisCsvReussi(Jeu::Loi));
}

void Exportation::exporter_csv_cinetique()
{
    const DonneesCinetique donnees = lire(sources_.cinetique);
    if (const auto choix = choisir_points_cinetique(Sortie::Csv, donnees))
        exporterCsv(Jeu::Cinetique, pointsCsvCinetique(donnees, *choix), avisCsvReussi(Jeu::Cinetique, *choix));
}

void Exportation::exporterCsv(Jeu jeu, const PointsExport &points, const Avis &succes)
{
    const QString fichier = enregistrer_sous(Sortie::Csv);
    // An empty name means the dialog was cancelled: nothing is written and no notice is shown.
    if (fichier.isEmpty())
        return;
    const ResultatEcriture ecrit = sansException([&] {
        // The file name becomes the failure reason; the notice shown takes only the output kind.
        return ecrireFichierAtomique(fichier, octetsCsv(jeu, points)) ? ResultatEcriture::succes()
                                                                       : ResultatEcriture::echec(fichier);
    });
    avertir(ecrit ? succes : avisErreurEcriture(Sortie::Csv));
}

// ------------------------------------------------------------- workbooks

namespace {

// A workbook's points, in the columns its builder takes.
void placer(EntreeClasseurSpectre &e, const PointsExport &points)
{
    e.longueursOnde.clear();
    e.absorbances.clear();
    for (const PointExport &p : points) {
        // Wavelengths are rounded to the nearest whole nanometre: 554.6 gives 555.
        e.longueursOnde.push_back(int(std::lround(p.x.valeur)));
        e.absorbances.push_back(p.y);
    }
}

void placer(EntreeClasseurLoi &e, const PointsExport &points)
{
    e.concentrations.clear();
    e.absorbances.clear();
    for (const PointExport &p : points) {
        // Only the values go to the builder; the whole-number tag of each Nombre is dropped here.
        e.concentrations.push_back(p.x.valeur);
        e.absorbances.push_back(p.y.valeur);
    }
}

void placer(EntreeClasseurCinetique &e, const PointsExport &points)
{
    e.temps.clear();
    e.absorbances.clear();
    for (const PointExport &p : points) {
        e.temps.push_back(p.x.valeur);
        e.absorbances.push_back(p.y.valeur);
    }
}

// What every workbook does once its points are chosen: the save dialog, the
// settings read then, the whole file, and the notice of how that went.
template <class Entree>
void ecrireClasseur(Exportation &exportation, const std::function<Entree()> &source, const PointsExport &points,
                    ResultatEcriture (*ecrire)(const QString &, const Entree &, const QString &))
{
    const QString fichier = exportation.enregistrer_sous(Sortie::Excel);
    if (fichier.isEmpty())
        return;
    // The builder's settings are read only after a file name is chosen. placer then replaces the
    // entry's point columns with the chosen points.
    Entree entree = lire(source);
    placer(entree, points);
    // Thrown and returned failures both end in the same error notice.
    if (sansException([&] { return ecrire(fichier, entree, logo()); }))
        exportation.message_exportation_reussie(fichier);
    else
        exportation.message_erreur_exportation();
}

} // namespace

void Exportation::exporter_abs_excel()
{
    // Before any spectrum: a workbook with one empty sheet, and that is a success.
    ecrireClasseur(*this, sources_.classeur_spectre, pointsSpectre(lire(sources_.spectre)), &ecrireClasseurSpectre);
}

void Exportation::exporter_loi_excel()
{
    const DonneesLoi donnees = lire(sources_.loi);
    if (const auto choix = choisir_points_loi(Sortie::Excel, donnees))
        ecrireClasseur(*this, sources_.classeur_loi, pointsLoi(donnees, *choix), &ecrireClasseurLoi);
}

void Exportation::exporter_cinetique_excel()
{
    const DonneesCinetique donnees = lire(sources_.cinetique);
    if (const auto choix = choisir_points_cinetique(Sortie::Excel, donnees))
        ecrireClasseur(*this, sources_.classeur_cinetique, pointsCinetique(donnees, *choix),
                       &ecrireClasseurCinetique);
}

// -------------------------------------------------------------- pictures

void Exportation::enregistrer_graphique(QCustomPlot *figure)
{
    const QString fichier = enregistrer_sous(Sortie::Image);
    if (fichier.isEmpty())
        return;
    const ResultatEcriture ecrit = sansException([&] {
        // A menu built without a graph still reaches here, and it fails with the error notice.
        return figure ? enregistrerGraphique(figure, fichier)
                      : ResultatEcriture::echec(QStringLiteral("aucun graphique"));
    });
    avertir(ecrit ? avisGraphiqueEnregistre() : avisErreurEcriture(Sortie::Image));
}

// ---------------------------------------------------------- shared steps

QString Exportation::enregistrer_sous(Sortie sortie)
{
    // The dialog starts in the remembered folder. A chosen file moves that folder, so the next
    // export of any kind starts beside the last file.
    const QString fichier = services_.dialogue->choisirFichier(parametresEnregistrement(sortie),
                                                               chemin_enregistrer_sous);
    if (!fichier.isEmpty())
        chemin_enregistrer_sous = QDir::toNativeSeparators(QFileInfo(fichier).absolutePath());
    return fichier;
}

std::optional<ChoixLoi> Exportation::choisir_points_loi(Sortie sortie, const DonneesLoi &donnees)
{
    // Nothing to export: the notice names the data set and output kind, and the empty result stops
    // the caller.
    if (sansMesureLoi(donnees)) {
        avertir(avisAucuneMesure(Jeu::Loi, sortie));
        return std::nullopt;
    }
    // With no strict selection, or none at all, every point goes without a question.
    if (!demanderChoixLoi(donnees))
        return ChoixLoi::Tous;
    // The notifier's answer is passed on as is; an empty one stops the export.
    return services_.notificateur->demanderPointsLoi(questionPoints(Jeu::Loi, sortie));
}

std::optional<ChoixCinetique> Exportation::choisir_points_cinetique(Sortie sortie, const DonneesCinetique &donnees)
{
    if (sansMesureCinetique(donnees)) {
        avertir(avisAucuneMesure(Jeu::Cinetique, sortie));
        return std::nullopt;
    }
    const QuestionCinetique question = questionCinetique(donnees);
    // Without a shown model there is nothing to choose between, so the readings go.
    if (!question.demander)
        return ChoixCinetique::Mesures;
    return services_.notificateur->demanderPointsCinetique(questionPoints(Jeu::Cinetique, sortie),
                                                           question.offrirSelection);
}

void Exportation::message_erreur_exportation() { avertir(avisErreurEcriture(Sortie::Excel)); }

void Exportation::message_exportation_reussie(const QString &fichier)
{
    // The success notice is answered by button id. "bouton1" asks to open the file, and a failed
    // opening brings a second notice.
    if (avertir(avisClasseurCree()) == QStringLiteral("bouton1") && !services_.ouverture->ouvrir(fichier))
        avertir(avisErreurOuverture());
}

// Returns the notifier's answer, which only message_exportation_reussie reads.
std::optional<QString> Exportation::avertir(const Avis &avis) { return services_.notificateur->montrer(avis); }

} // namespace zelvaro
