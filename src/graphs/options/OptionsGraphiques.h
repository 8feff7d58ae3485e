// The three options windows as the main window owns them: built once, hidden,
// by toplevels() (the main window calls it 2000 ms after start), then shown by
// the "Options" buttons under their guard and hidden by "Fermer" or the close box.
#pragma once

#include "graphs/options/FenetreOptions.h"
#include "graphs/options/SelecteurCouleur.h"

#include <QPixmap>
#include <QPointer>

#include <functional>
#include <memory>

namespace zelvaro {

// What the "Options" buttons ask before they show a window.
struct GardesOptions
{
    // A step window has been created at least once (true when not given).
    std::function<bool()> etape_creee;
    std::function<bool()> etape_ouverte;    // a step window exists (created and not closed)
    std::function<bool()> echange_en_cours; // an exchange with the instrument is running
};

// Whether "Options" shows its window: not while a step window exists nor while an
// exchange runs; before the first step window was ever created, always.
bool options_permises(bool etape_creee, bool etape_ouverte, bool echange_en_cours);

class OptionsGraphiques
{
public:
    // `fenetre_principale` is the windows' parent and the window they are centred
    // on; the settings outlive this object. `selecteur` defaults to QColorDialog.
    OptionsGraphiques(QWidget *fenetre_principale, ApparenceSpectre &spectre, ApparenceLoi &loi,
                      ApparenceCinetique &cinetique, GestionnairesSpectre gestionnaires_spectre,
                      GestionnairesLoi gestionnaires_loi, GestionnairesCinetique gestionnaires_cinetique,
                      GardesOptions gardes, QPixmap icone_options,
                      std::unique_ptr<SelecteurCouleur> selecteur = nullptr);
    // The windows go first: their controls refer to the settings and handlers.
    ~OptionsGraphiques();
    OptionsGraphiques(const OptionsGraphiques &) = delete;
    OptionsGraphiques &operator=(const OptionsGraphiques &) = delete;

    // Builds the three windows, hidden, in the order spectrum, law, kinetics,
    // each from the settings as they are now. Only the first call builds.
    void toplevels();

    // Show a window, unless it is not built yet or the guard refuses. A shown
    // window comes back where it was, with its controls as they were left.
    void ouvrir_toplevel_options_abs();
    void ouvrir_toplevel_options_loi();
    void ouvrir_toplevel_options_cinetique();
    void fermer_toplevel_options_abs();
    void fermer_toplevel_options_loi();
    void fermer_toplevel_options_cinetique();

    // Null until toplevels() has run.
    QPointer<FenetreOptionsSpectre> toplevel_options_abs;
    QPointer<FenetreOptionsLoi> toplevel_options_loi;
    QPointer<FenetreOptionsCinetique> toplevel_options_cinetique;

private:
    void ouvrir(FenetreOptions *fenetre) const;
    static void fermer(FenetreOptions *fenetre);

    QPointer<QWidget> principale_;
    ApparenceSpectre &spectre_;
    ApparenceLoi &loi_;
    ApparenceCinetique &cinetique_;
    GestionnairesSpectre gestionnaires_spectre_;
    GestionnairesLoi gestionnaires_loi_;
    GestionnairesCinetique gestionnaires_cinetique_;
    GardesOptions gardes_;
    QPixmap icone_options_;
    std::unique_ptr<SelecteurCouleur> selecteur_;
};

} // namespace zelvaro
