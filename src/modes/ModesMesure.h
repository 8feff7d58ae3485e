// The connection with the instrument and the measuring modes: finding the
// instrument and waiting for its sensor announcement, the home step window, the
// zero, the absorbance spectrum and its curve, the wavelength chooser, the single
// reading, the colour wheel, and the connection-lost handler. The main window
// owns one and hands it what it uses. Everything here runs on the interface
// thread: the waits are driven by the link's outcomes and by timers, all with
// this object as their context.
#pragma once

#include "base/Nombre.h"
#include "export/SauvegardeMesures.h"
#include "graphs/Apparence.h"
#include "graphs/Figures.h"
#include "graphs/SpectrumPlot.h"
#include "link/InstrumentLink.h"
#include "link/PortWatch.h"
#include "widgets/Picture.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QGraphicsSimpleTextItem;
class QWidget;

namespace zelvaro {

class Reticule;
class StepWindow;
class WavelengthAnnotation;

// What the modes use of the rest of the application.
struct ContexteModes
{
    InstrumentLink &lien;
    StepWindow &etape; // the step window, and the main window the boxes and pop-ups go over
    Figure fig_spectre;
    QWidget *frame_spectre_abs;  // the spectrum screen
    QWidget *btn_longueur_onde;  // the wavelength chooser's button in the left menu
    const ApparenceSpectre &apparence; // the spectrum's settings, as the options window leaves them
    Reticule &reticule_spectre;  // the spectrum's crosshair
    // Interface pictures, loaded before the modes are made.
    Picture image_intro, image_logo_info_lo, image_cercle_chromatique;
    // The status band: its centre text, shown at once, and its wavelength text.
    std::function<void(const QString &)> texte_info_temps;
    std::function<void(const QString &)> texte_longueur_onde;
    // Sizes a window and centres it over the main window.
    std::function<void(QWidget *toplevel, int largeur, int hauteur)> centrer_toplevel;
    // A kinetics run is active: its readings are all at one wavelength.
    std::function<bool()> cinetique_en_cours;
    // Every data set measured so far, written out when the link is lost.
    std::function<MesuresASauver()> mesures_a_sauver;
    // What tells the wait for the instrument that the ports may have changed.
    std::function<PortWatch *(QObject *parent)> avis_ports;
};

class ModesMesure : public QObject
{
    Q_OBJECT
public:
    explicit ModesMesure(ContexteModes contexte, QObject *parent = nullptr);
    // Closes the wavelength pop-up, whose entries call back into this object.
    ~ModesMesure() override;

    // ---- State -----------------------------------------------------------------
    bool connexion() const { return connexion_; } // a connection attempt has opened a port
    bool reglage_blanc() const { return reglage_blanc_; }
    // Absent until the announcement.
    const std::optional<QString> &capteur() const { return capteur_; }
    const std::optional<std::vector<int>> &liste_longueur_onde() const { return liste_longueur_onde_; }
    // "555 nm" once chosen, "" before.
    const QString &longueur_onde_selection() const { return longueur_onde_selection_; }
    // The last spectrum, one value per channel.
    const std::vector<Nombre> &liste_absorbances_spectre() const { return liste_absorbances_spectre_; }
    // The instrument is busy (the link's flag): an exchange is running, or a
    // kinetics run holds it. The modes' guards read it.
    bool acquisition_arduino_en_cours() const { return m_.lien.busy(); }

    // The cannot-connect and please-wait boxes while they show.
    QPointer<QWidget> pb_connexion() const { return pb_connexion_; }
    QPointer<QWidget> dial_init() const { return dial_init_; }
    // The wavelength pop-up while open.
    QPointer<QWidget> fenetre_menu_longueur_onde() const { return fenetre_menu_longueur_onde_; }
    // The value texts of the last zero and single-reading steps.
    QGraphicsSimpleTextItem *mesure_blanc_afficher() const { return mesure_blanc_afficher_; }
    QGraphicsSimpleTextItem *valeur_absorbance_afficher() const { return valeur_absorbance_afficher_; }
    // The spectrum on show: `line_abs`, `points_abs`, `image_fond_abs`, `x_courbe_abs`, `y_courbe_abs`.
    const SpectreDessin &spectre() const { return spectre_; }
    // The wavelength label on the spectrum.
    const WavelengthAnnotation &annotation_abs() const { return *annotation_abs_; }

    // Step pictures, loaded by the home step window once the sensor is known
    // (null before).
    const QPixmap &image_cuve() const { return image_cuve_; }
    const QPixmap &image_cuves_etalons() const { return image_cuves_etalons_; }
    // The warning picture; loaded here when a box needs it before the home step.
    QPixmap imageAvertissement() const;

    // ---- Connection and initialisation -----------------------------------------
    // Start-up: the first attempt, then the wait for the instrument or for its
    // announcement. A port found broken between exchanges ends as a failed exchange.
    void demarrer_liaison();
    void connexion_avec_arduino();
    void attendre_connexion();
    void afficher_message_probleme_connexion();
    void fermer_toplevel();
    void attendre_initialisation();
    void afficher_message_attente_initialisation();
    // Records the sensor the instrument announced, and its channels.
    void enregistrer_capteur(Capteur annonce);
    // The home step window; loads the step and sensor pictures.
    void accueil();
    // The connection-lost box, once; what was measured is written to the documents
    // folder first, and the box names it. Its "Ok" ends the process.
    void message_probleme_connexion();

    // ---- Exchanges ---------------------------------------------------------------
    // Each ends in the connection-lost box when the link fails, and then reports the
    // failure to its caller; a wait ended because the application is quitting
    // reports a failure and shows nothing.
    bool mesure_blanc_arduino();
    bool mesure_spectre_abs_arduino();
    std::optional<Nombre> mesure_absorbance_arduino();
    // Sends the chosen wavelength to the instrument; false when the link is lost.
    bool envoyer_longueur_onde(const QString &texte);

    // ---- Zero ----------------------------------------------------------------------
    void faire_le_blanc();
    void mesurer_le_blanc();

    // ---- Spectrum ----------------------------------------------------------------
    void faire_le_spectre_abs();
    void mesurer_spectre_abs();
    // Keeps a measured spectrum (one value per channel) and draws it; throws when
    // the graph cannot draw it.
    void enregistrer_spectre_abs(std::vector<Nombre> absorbances);
    void mise_a_jour_spectre_abs();
    // Appearance: the options window has set the value in the spectrum's settings.
    void mise_a_jour_fond__abs();
    void modifier_couleur_courbe_abs();
    void modifier_epaisseur_courbe_abs();
    void modifier_taille_point_abs();

    // ---- Wavelength chooser ----------------------------------------------------
    void menu_context_longueur_onde(QPoint posEcran);
    // Closes the wavelength pop-up and the information panel.
    void fermer_menu_lo();
    void survol_longueur_onde(std::optional<int> valeur);
    void show_annotation(int valeur_nm);
    void hide_annotation();
    void selection_longueur_onde(int valeur);
    // The no-wavelength message when none is chosen (its result), else no value.
    std::optional<QString> verifier_selection_longueur_onde();

    // ---- Single reading and colour wheel -------------------------------------------
    void mesure_absorbance();
    void mesurer_absorbance();
    void afficher_cercle_chromatique();

private:
    // The waiting loop: an attempt whenever the ports may have changed, at most
    // one per retry pause.
    void tentative_connexion();
    void essayer_si_possible();
    // Whether an exchange failed; a lost link ends in the connection-lost box.
    template <typename T>
    bool echec(const Result<T> &r);
    QWidget *fenetrePrincipale() const;

    ContexteModes m_;

    bool reglage_blanc_ = false;
    bool connexion_ = false;
    std::optional<QString> capteur_;
    std::optional<std::vector<int>> liste_longueur_onde_;
    QString longueur_onde_selection_;
    std::vector<Nombre> liste_absorbances_spectre_;

    QPointer<QWidget> pb_connexion_;
    QPointer<QWidget> dial_init_;
    QPixmap logo_pb_connexion_, logo_init_;
    QPointer<QWidget> fenetre_menu_longueur_onde_;
    QGraphicsSimpleTextItem *mesure_blanc_afficher_ = nullptr;
    QGraphicsSimpleTextItem *valeur_absorbance_afficher_ = nullptr;
    SpectreDessin spectre_;
    WavelengthAnnotation *annotation_abs_ = nullptr; // owned by the spectrum's plot

    QPixmap image_mesure_blanc_, image_blanc_, image_cuve_, image_cuves_etalons_;
    Picture image_warning_;
    QImage image_background_spectre_;
    std::vector<QPixmap> image_abs_cuve_;

    // The wait for the instrument.
    bool connexion_perdue_ = false;       // the connection-lost box was asked for
    bool boite_connexion_fermee_ = false; // the cannot-connect box closed for good
    QPointer<PortWatch> avis_ports_;       // while waiting for the instrument
    bool ports_changes_ = false;          // the ports may have changed since the last attempt
    bool tentative_en_cours_ = false;
    bool pause_en_cours_ = false;
};

} // namespace zelvaro
