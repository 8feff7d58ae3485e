// The step window that guides every mode, and the information panel under it.
// The main window owns one and hands it by reference to whoever opens steps;
// its state changes only through the methods below.
#pragma once

#include "widgets/Display.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QFrame;
class QGraphicsPixmapItem;
class QGraphicsView;
class QLabel;
class QPushButton;
class QWidget;

namespace zelvaro {

// The step window's size in the toolkit's units.
inline constexpr int kLargeurFenetreEtape = 920;
inline constexpr int kHauteurFenetreEtape = 370;

// The pictures of the information button and of the panel.
struct ImagesEtape
{
    QPixmap image_logo_info;       // the button, and the panel's picture
    QPixmap image_logo_info_hover; // the button under the pointer
    QPixmap icone_fermer;          // the panel's close button
};

class StepWindow
{
public:
    // The step window's logo as read from its file, on every build.
    static QPixmap logo_fichier();

    // `fenetre_principale` is the parent of the step window and of the panel,
    // and the window both are centred on; it must outlive this object.
    // `fermer_menu_lo` closes the wavelength pop-up (and the panel with it).
    // `image_logo_toplevel` gives the logo each time a step window is built.
    StepWindow(QWidget &fenetre_principale, ImagesEtape images, std::function<void()> fermer_menu_lo = {},
               std::function<QPixmap()> image_logo_toplevel = logo_fichier);
    ~StepWindow();
    StepWindow(const StepWindow &) = delete;
    StepWindow &operator=(const StepWindow &) = delete;

    QWidget *fenetrePrincipale() const { return &fenetre_; }

    // ---- Step window -------------------------------------------------------
    // Opens the step window, or lays new content over the open one (the old
    // content stays alive, hidden underneath). Closes the information panel first.
    void customTopLevel(const QString &title, const QString &message, const QPixmap &image);
    // Closes the step window with everything in it, then the information panel.
    // Safe from a click handler of a button inside the window.
    void fermer_customTopLevel();
    // The step-window test: true while a step window exists and is not closed.
    bool etape_ouverte() const;

    // The instruction under the title; nothing happens once the window is closed.
    void changer_texte_consigne(const QString &texte);
    // The picture on the canvas; nothing happens once the window is closed.
    void changer_image_canvas_medias(const QPixmap &image);

    // ---- Information panel and button --------------------------------------
    // Makes the information button in the current button frame, unless the
    // last one made is still alive.
    void btn_information(const QString &texte_info);
    // Shows the panel (built anew when absent), or hides it when shown.
    void toplevel_information(const QString &texte_info);
    void masquer_toplevel_information();
    void fermer_toplevel_information();
    // Command of the wavelength pop-up's "Informations..." entry.
    void toplevel_information_lo();

    // ---- Action buttons ------------------------------------------------------
    // A 120 x 40 action button in frame_boutons_toplevel, placed in (row, column)
    // with `pad` of empty space around it inside the cell. Null when no step
    // window is open.
    QPushButton *bouton_toplevel(const QString &texte, std::function<void()> commande, int row,
                                 int column, QMargins pad = {});
    // The same, remembered as the step's first or second button.
    QPushButton *creer_button1_toplevel(const QString &texte, std::function<void()> commande, int row,
                                        int column, QMargins pad = {});
    QPushButton *creer_button2_toplevel(const QString &texte, std::function<void()> commande, int row,
                                        int column, QMargins pad = {});
    // Places a button of the button frame again, in another cell or with another padding.
    void placer_bouton_toplevel(QPushButton *bouton, int row, int column, QMargins pad = {});

    // ---- Helpers -------------------------------------------------------------
    // Destroys a widget of the step window; it counts as gone at once, even when
    // called from its own click handler.
    static void detruire_widget(QWidget *widget);
    // True while `widget` exists, is not destroyed and its window is not closed.
    static bool existe(const QWidget *widget);
    // A font for text drawn on canvas_medias, whose units are real pixels and
    // which the toolkit does not scale: `points` at 96 dots an inch. Callers
    // scale the size themselves where they must (int(34 x scale) for a value).
    static QFont police_canvas(const QString &famille, int points, bool gras);

    // ---- Attributes, read ----------------------------------------------------
    QPointer<QWidget> custom_toplevel() const { return custom_toplevel_; }
    int largeur_custom_toplevel() const { return largeur_custom_toplevel_; }
    int hauteur_custom_toplevel() const { return hauteur_custom_toplevel_; }
    // No value until the first step window.
    std::optional<int> x_custom_toplevel() const { return x_custom_toplevel_; }
    std::optional<int> y_custom_toplevel() const { return y_custom_toplevel_; }
    QPointer<QFrame> frame_border_color() const { return frame_border_color_; }
    // Scene units are real pixels; the picture item sits at (0, 0).
    QPointer<QGraphicsView> canvas_medias() const { return canvas_medias_; }
    // Null once the window is closed.
    const QGraphicsPixmapItem *image_canvas_medias() const { return image_canvas_medias_; }
    QPointer<QLabel> texte_consigne() const { return texte_consigne_; }
    QPointer<QFrame> frame_boutons_toplevel() const { return frame_boutons_toplevel_; }
    QPointer<QPushButton> button1_toplevel() const { return button1_toplevel_; }
    QPointer<QPushButton> button2_toplevel() const { return button2_toplevel_; }
    QPointer<QPushButton> btn_logo_info() const { return btn_logo_info_; }
    QPointer<QWidget> fenetre_toplevel_information() const { return fenetre_toplevel_information_; }
    bool visible_toplevel_information() const { return visible_toplevel_information_; }
    QColor couleur_btn_toplevel() const { return couleur_btn_toplevel_; }
    QColor couleur_btn_toplevel_hover() const { return couleur_btn_toplevel_hover_; }
    QFont font_btn_toplevel() const { return font_btn_toplevel_; }

private:
    QWidget *construireFenetreEtape();
    void construireContenu(QWidget *fenetre, const QString &title, const QString &message,
                           const QPixmap &image);
    QWidget *construirePanneau(const QString &texte_info);
    QPoint positionPanneau();
    void on_enter_logo_info();
    void on_leave_logo_info();

    QWidget &fenetre_;
    const ImagesEtape images_;
    const std::function<void()> fermer_menu_lo_;
    const std::function<QPixmap()> image_logo_toplevel_;

    QPointer<QWidget> custom_toplevel_;
    const int largeur_custom_toplevel_ = kLargeurFenetreEtape;
    const int hauteur_custom_toplevel_ = kHauteurFenetreEtape;
    std::optional<int> x_custom_toplevel_;
    std::optional<int> y_custom_toplevel_;
    QPointer<QFrame> frame_border_color_;
    QPointer<QGraphicsView> canvas_medias_;
    QGraphicsPixmapItem *image_canvas_medias_ = nullptr;
    QPointer<QLabel> texte_consigne_;
    QPointer<QFrame> frame_boutons_toplevel_;
    QPointer<QPushButton> button1_toplevel_;
    QPointer<QPushButton> button2_toplevel_;
    QPointer<QPushButton> btn_logo_info_;
    QPointer<QWidget> fenetre_toplevel_information_;
    bool visible_toplevel_information_ = false;

    const QColor couleur_btn_toplevel_{QStringLiteral("#0066ff")};
    const QColor couleur_btn_toplevel_hover_{QStringLiteral("#2f82ff")};
    const QFont font_btn_toplevel_ = policeTheme(24, false);
};

} // namespace zelvaro
