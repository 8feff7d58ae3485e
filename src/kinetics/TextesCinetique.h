// Texts of the kinetics screen that its units and its handlers share.
#pragma once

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

} // namespace zelvaro
