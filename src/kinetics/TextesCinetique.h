// Texts of the kinetics screen that its units and its handlers share.
#pragma once

#include "kinetics/Reglages.h"

#include <QString>

namespace zelvaro {

// Status band text while a reading of a run is in progress.
inline QString texteMesureEnCours() { return QStringLiteral("Mesure en cours..."); }

// Captions of the button shared by the stop and the deletion of a run.
inline QString texteArreterCinetique() { return QStringLiteral("Arrêter la\ncinétique"); }
inline QString texteSupprimerCinetique() { return QStringLiteral("Supprimer la\ncinétique"); }

// Captions of the model button: the model is shown (1) or not (0).
inline QString texteAfficherModelisation() { return QStringLiteral("Afficher la\nmodélisation"); }
inline QString texteSupprimerModelisation() { return QStringLiteral("Supprimer la\nmodélisation"); }
// The caption that goes with a value of var_modelisation_cinetique.
inline QString legendeBoutonModelisation(int var_modelisation_cinetique)
{
    return var_modelisation_cinetique == 1 ? texteSupprimerModelisation() : texteAfficherModelisation();
}

// The notice of a failed exponential fit.
inline QString texteModelisationImpossible()
{
    return QStringLiteral("Impossible d’effectuer la modélisation : les points sélectionnés sont trop éloignés du modèle théorique.");
}

// The settings step window.
inline QString texteTitreCinetique() { return QStringLiteral(" Cinétique"); }
inline QString texteDelai() { return QStringLiteral("Délai avant la 1ʳᵉ mesure :"); }
inline QString texteDeltaT() { return QStringLiteral("Durée entre deux mesures :"); }
inline QString texteDureeTotale() { return QStringLiteral("Durée totale de la cinétique :"); }
inline QString texteInformationCinetique()
{
    return QStringLiteral("Un suivi cinétique en spectrophotométrie consiste à mesurer l’absorbance d’une espèce\n"
                          "chimique colorée à intervalles réguliers afin d’observer son évolution au cours du temps.");
}
inline QString texteDureeNulle()
{
    return QStringLiteral("La durée totale de la cinétique ne peut pas être nulle. Veuillez la modifier.");
}
// A duration longer than any run can last. The number is kDureeMaximale, its
// groups of three digits apart by no-break spaces.
static_assert(kDureeMaximale == 35791393, "the message gives that number");
inline QString texteDureeTropLongue()
{
    return QStringLiteral("La durée totale de la cinétique ne peut pas dépasser 35\u00a0791\u00a0393 minutes. "
                          "Veuillez la modifier.");
}

// The deletion of a run and the model button without readings.
inline QString texteConfirmerSuppression()
{
    return QStringLiteral("Confirmez-vous la suppression de la cinétique actuelle ?");
}
inline QString texteAucuneMesure() { return QStringLiteral("Modélisation impossible : aucune mesure disponible."); }

} // namespace zelvaro
