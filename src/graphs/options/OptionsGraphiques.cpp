/*
 * Builds the three options windows once over the main window, shows or hides them on request and
 * frees them when this object goes. Until toplevels() has run, the open and close calls do
 * nothing, since each pointer is still null. All three windows share one colour picker, one icon
 * and the main window as parent. Before showing a window, ouvrir() asks the guards, and
 * options_permises decides from their answers.
 */
#include "graphs/options/OptionsGraphiques.h"

namespace zelvaro {

// Example: with a step window created but closed and an exchange running (true, false, true), the
// result is false.
bool options_permises(bool etape_creee, bool etape_ouverte, bool echange_en_cours)
{
    if (!etape_creee)
        return true;
    return !etape_ouverte && !echange_en_cours;
}

// A null picker is replaced by the QColorDialog one, so selecteur_ is never null when the windows
// take *selecteur_.
OptionsGraphiques::OptionsGraphiques(QWidget *fenetre_principale, ApparenceSpectre &spectre, ApparenceLoi &loi,
                                     ApparenceCinetique &cinetique, GestionnairesSpectre gestionnaires_spectre,
                                     GestionnairesLoi gestionnaires_loi,
                                     GestionnairesCinetique gestionnaires_cinetique, GardesOptions gardes,
                                     QPixmap icone_options, std::unique_ptr<SelecteurCouleur> selecteur)
    : principale_(fenetre_principale), spectre_(spectre), loi_(loi), cinetique_(cinetique),
      gestionnaires_spectre_(std::move(gestionnaires_spectre)), gestionnaires_loi_(std::move(gestionnaires_loi)),
      gestionnaires_cinetique_(std::move(gestionnaires_cinetique)), gardes_(std::move(gardes)),
      icone_options_(std::move(icone_options)),
      selecteur_(selecteur ? std::move(selecteur) : std::make_unique<SelecteurCouleurQt>())
{
}

OptionsGraphiques::~OptionsGraphiques()
{
    // A QPointer turns null when its window is destroyed elsewhere, and deleting null does
    // nothing, so each window is freed at most once.
    delete toplevel_options_abs.data();
    delete toplevel_options_loi.data();
    delete toplevel_options_cinetique.data();
}

void OptionsGraphiques::toplevels()
{
    // Any built window means all were built: a second call returns, so the windows keep their
    // state and are never doubled.
    if (toplevel_options_abs || toplevel_options_loi || toplevel_options_cinetique)
        return;
    toplevel_options_abs = new FenetreOptionsSpectre(principale_, spectre_, gestionnaires_spectre_,
                                                     icone_options_, *selecteur_);
    toplevel_options_loi = new FenetreOptionsLoi(principale_, loi_, gestionnaires_loi_, icone_options_,
                                                 *selecteur_);
    toplevel_options_cinetique = new FenetreOptionsCinetique(principale_, cinetique_, gestionnaires_cinetique_,
                                                             icone_options_, *selecteur_);
}

void OptionsGraphiques::ouvrir(FenetreOptions *fenetre) const
{
    if (!fenetre)
        return;
    // A guard not given counts as "a step window was created": both tests then apply.
    const bool creee = !gardes_.etape_creee || gardes_.etape_creee();
    // Missing guards for these two count as false, so they never block.
    const bool ouverte = gardes_.etape_ouverte && gardes_.etape_ouverte();
    const bool echange = gardes_.echange_en_cours && gardes_.echange_en_cours();
    if (!options_permises(creee, ouverte, echange))
        return;
    // Raising after showing brings a window that was already shown to the front.
    fenetre->show();
    fenetre->raise();
}

void OptionsGraphiques::fermer(FenetreOptions *fenetre)
{
    if (fenetre)
        fenetre->fermer();
}

void OptionsGraphiques::ouvrir_toplevel_options_abs() { ouvrir(toplevel_options_abs); }
void OptionsGraphiques::ouvrir_toplevel_options_loi() { ouvrir(toplevel_options_loi); }
void OptionsGraphiques::ouvrir_toplevel_options_cinetique() { ouvrir(toplevel_options_cinetique); }
void OptionsGraphiques::fermer_toplevel_options_abs() { fermer(toplevel_options_abs); }
void OptionsGraphiques::fermer_toplevel_options_loi() { fermer(toplevel_options_loi); }
void OptionsGraphiques::fermer_toplevel_options_cinetique() { fermer(toplevel_options_cinetique); }

} // namespace zelvaro
