// The step window that guides every mode, and the information panel under it.
// The main window inherits this class, so the handlers and attributes below are
// the main window's own.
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

class StepWindowHost
{
public:
    StepWindowHost() = default;
    virtual ~StepWindowHost();
    StepWindowHost(const StepWindowHost &) = delete;
    StepWindowHost &operator=(const StepWindowHost &) = delete;

    // ---- Supplied by the main window ---------------------------------------
    // The main window: parent of the step window and of the panel, and the
    // window both are centred on.
    virtual QWidget *fenetrePrincipale() = 0;
    // Closes the wavelength pop-up and the information panel.
    virtual void fermer_menu_lo() {}
    // Loaded with the main window's other pictures, before any step window.
    QPixmap image_logo_info;
    QPixmap image_logo_info_hover;
    QPixmap icone_fermer;

    // ---- Step window -------------------------------------------------------
    // Opens the step window, or lays new content over the open one (the old
    // content stays alive, hidden underneath). Closes the information panel first.
    void customTopLevel(const QString &title, const QString &message, const QPixmap &image);
    // Closes the step window with everything in it, then the information panel.
    // Safe from a click handler of a button inside the window.
    void fermer_customTopLevel();
    // The step-window test: true while a step window exists and is not closed.
    bool etape_ouverte() const;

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

    // ---- Helpers for the modes ---------------------------------------------
    // A 120 x 40 action button in frame_boutons_toplevel, placed in (row, column)
    // with `pad` of empty space around it inside the cell.
    QPushButton *bouton_toplevel(const QString &texte, std::function<void()> commande, int row,
                                 int column, QMargins pad = {});
    // Places a button of the button frame again, in another cell or with another padding.
    void placer_bouton_toplevel(QPushButton *bouton, int row, int column, QMargins pad = {});
    // Destroys a widget of the step window; it counts as gone at once, even when
    // called from its own click handler.
    static void detruire_widget(QWidget *widget);
    // True while `widget` exists, is not destroyed and its window is not closed.
    static bool existe(const QWidget *widget);
    // A font for text drawn on canvas_medias, whose units are real pixels and
    // which the toolkit does not scale: `points` at 96 dots an inch. Callers
    // scale the size themselves where they must (int(34 x scale) for a value).
    static QFont police_canvas(const QString &famille, int points, bool gras);

    // ---- Attributes --------------------------------------------------------
    QPointer<QWidget> custom_toplevel;
    int largeur_custom_toplevel = 920;
    int hauteur_custom_toplevel = 370;
    std::optional<int> x_custom_toplevel; // no value until the first step window
    std::optional<int> y_custom_toplevel;
    QPointer<QFrame> frame_border_color;
    // Scene units are real pixels; the picture item sits at (0, 0).
    QPointer<QGraphicsView> canvas_medias;
    QGraphicsPixmapItem *image_canvas_medias = nullptr; // null once the window is closed
    QPointer<QLabel> texte_consigne;
    QPointer<QFrame> frame_boutons_toplevel;
    QPointer<QPushButton> button1_toplevel; // set by the modes
    QPointer<QPushButton> button2_toplevel;
    QPointer<QPushButton> btn_logo_info;
    // The information panel (the handler toplevel_information shows it).
    QPointer<QWidget> fenetre_toplevel_information;
    bool visible_toplevel_information = false;

    QColor couleur_btn_toplevel{QStringLiteral("#0066ff")};
    QColor couleur_btn_toplevel_hover{QStringLiteral("#2f82ff")};
    QFont font_btn_toplevel = policeTheme(24, false);

protected:
    // The step window's logo, read from the file on every build.
    virtual QPixmap image_logo_toplevel();

private:
    QWidget *construireFenetreEtape();
    void construireContenu(QWidget *fenetre, const QString &title, const QString &message,
                           const QPixmap &image);
    QWidget *construirePanneau(const QString &texte_info);
    QPoint positionPanneau();
    void on_enter_logo_info();
    void on_leave_logo_info();
};

} // namespace zelvaro
