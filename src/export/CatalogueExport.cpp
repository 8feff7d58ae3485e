/*
 * Builds the export's notices and questions as Avis values, plus the save-dialog settings for each
 * kind of file. succes gives an information notice with "OK", no second button and no waiting.
 * probleme gives a warning 220 high with the "Ok" caption. For kinetics, the copy and CSV notices
 * pick their wording from ChoixCinetique; for the other kinds one text serves every choice.
 */
#include "export/CatalogueExport.h"

namespace zelvaro {

namespace {

// Success notices show this upper-case caption; warnings and the points question use the
// mixed-case one below.
const QString kOkSucces = QStringLiteral("OK");
const QString kOkProbleme = QStringLiteral("Ok");

Avis succes(int largeur, int hauteur, const QString &texte, int wraplength)
{
    return Avis{largeur, hauteur, texte, kOkSucces, QString(), Icone::Information, wraplength, false};
}

Avis probleme(int largeur, const QString &texte, int wraplength, bool attendre)
{
    return Avis{largeur, 220, texte, kOkProbleme, QString(), Icone::Avertissement, wraplength, attendre};
}

} // namespace

Avis avisAucuneMesure(Jeu jeu, Sortie sortie)
{
    // Which of these exports waits for the notice differs from one to the other.
    const bool attendre = sortie == Sortie::Excel ? jeu == Jeu::Loi : jeu == Jeu::Cinetique;
    // Excel wraps its text at 350 pixels and the other outputs wrap at 300.
    return probleme(400, QStringLiteral("Aucune mesure à exporter."), sortie == Sortie::Excel ? 350 : 300,
                    attendre);
}

Avis avisErreurEcriture(Sortie sortie)
{
    // Of all the outputs, only the picture export waits for this notice.
    return probleme(450,
                    QStringLiteral("Enregistrement impossible !\nLe fichier est peut-être déjà ouvert ?\n"
                                   "Avez-vous les droits d'accès ?"),
                    320, sortie == Sortie::Image);
}

Avis avisCopieReussie(Jeu jeu, ChoixCinetique choix)
{
    // Outside kinetics, the choice is ignored and a single message covers every case.
    if (jeu != Jeu::Cinetique)
        return succes(430, 220, QStringLiteral("Les mesures ont été copiées dans le presse-papiers avec succès."),
                      280);
    switch (choix) {
    case ChoixCinetique::Modele:
        return succes(470, 220,
                      QStringLiteral("Les points issus de la modélisation ont été copiés dans le "
                                     "presse-papiers avec succès."),
                      320);
    case ChoixCinetique::Selection:
        return succes(
            490, 220, QStringLiteral("Les points sélectionnés ont été copiés dans le presse-papiers avec succès."),
            350);
    // Mesures falls through to the "all points" notice after the switch.
    case ChoixCinetique::Mesures:
        break;
    }
    return succes(450, 220, QStringLiteral("Tous les points ont été copiés dans le presse-papiers avec succès."),
                  320);
}

Avis avisCsvReussi(Jeu jeu, ChoixCinetique choix)
{
    if (jeu != Jeu::Cinetique)
        return succes(450, 220, QStringLiteral("Les mesures ont été exportées au format CSV avec succès."), 280);
    switch (choix) {
    case ChoixCinetique::Modele:
        return succes(480, 220,
                      QStringLiteral("Les points issus de la modélisation ont été exportés au format CSV "
                                     "avec succès."),
                      320);
    case ChoixCinetique::Selection:
        return succes(490, 220,
                      QStringLiteral("Les points sélectionnés ont été exportés au format CSV avec succès."), 320);
    case ChoixCinetique::Mesures:
        break;
    }
    return succes(470, 220, QStringLiteral("Tous les points ont été exportés au format CSV avec succès."), 320);
}

Avis avisClasseurCree()
{
    return Avis{450,
                220,
                QStringLiteral("Le fichier Excel a été créé avec succès."),
                QStringLiteral("Ouvrir le fichier Excel"),
                QStringLiteral("Fermer"),
                Icone::Information,
                320,
                true};
}

Avis avisErreurOuverture()
{
    return probleme(450, QStringLiteral("Une erreur s'est produite lors de l'ouverture du fichier !"), 300, false);
}

Avis avisGraphiqueEnregistre()
{
    return succes(470, 230, QStringLiteral("Le graphique a été enregistré avec succès."), 340);
}

Avis questionPoints(Jeu jeu, Sortie sortie)
{
    QString texte;
    switch (sortie) {
    case Sortie::PressePapiers:
        texte = QStringLiteral("Que souhaitez-vous copier dans le presse-papiers ?");
        break;
    case Sortie::Csv:
        texte = QStringLiteral("Que souhaitez-vous exporter au format CSV ?");
        break;
    case Sortie::Excel:
    // The picture output asks the same question as the workbook.
    case Sortie::Image:
        texte = jeu == Jeu::Cinetique ? QStringLiteral("Que souhaitez-vous inclure dans le fichier Excel ?")
                                      : QStringLiteral("Que souhaitez-vous enregistrer dans un fichier Excel ?");
        break;
    }
    // The question has a question icon, "Ok" and "Annuler", and the export waits for it.
    return Avis{500, 300, texte, kOkProbleme, QStringLiteral("Annuler"), Icone::Question, 350, true};
}

QStringList ParametresEnregistrement::filtres() const
{
    QStringList liste;
    for (const TypeFichier &t : types)
        liste << QStringLiteral("%1 (%2)").arg(t.libelle, t.motif);
    return liste;
}

ParametresEnregistrement parametresEnregistrement(Sortie sortie)
{
    // "Tous les fichiers" comes last in every list, so the first specific type is the one
    // selected.
    const TypeFichier tous{QStringLiteral("Tous les fichiers"), QStringLiteral("*.*")};
    const QString selectionner = QStringLiteral("Sélectionner un fichier");
    switch (sortie) {
    case Sortie::Excel:
        return {selectionner, {{QStringLiteral("Excel"), QStringLiteral("*.xlsx")}, tous}, QStringLiteral(".xlsx")};
    case Sortie::Image:
        return {QStringLiteral("Enregistrer le graphique sous"),
                {{QStringLiteral("Image au format PNG"), QStringLiteral("*.png")},
                 {QStringLiteral("Image au format JPG"), QStringLiteral("*.jpg")},
                 {QStringLiteral("Image au format SVG"), QStringLiteral("*.svg")},
                 {QStringLiteral("Document au format PDF"), QStringLiteral("*.pdf")},
                 tous},
                QStringLiteral(".png")};
    // CSV and the clipboard both fall through to the CSV dialog below the switch.
    case Sortie::Csv:
    case Sortie::PressePapiers:
        break;
    }
    return {selectionner, {{QStringLiteral("Format CSV"), QStringLiteral("*.csv")}, tous}, QStringLiteral(".csv")};
}

} // namespace zelvaro
