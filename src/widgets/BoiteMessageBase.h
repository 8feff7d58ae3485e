// What the message box and the connection boxes share: a frameless, always-on-top,
// application-modal window with a dark title bar, a white body (picture at the
// left, wrapped centred text) and a dark button bar; placed over its parent,
// shown 100 ms after construction, dragged by the free part of its title bar.
// Not used on its own: ToplevelMessage and ToplevelMessageProblemeConnexion
// build on it. Sizes are themed sizes, i.e. Qt logical pixels.
#pragma once

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QGridLayout;

namespace zelvaro {

// The title bar: reports left-button presses and drags made on the bar itself.
// Its title label stops its own presses, and the close button takes its own.
class BarreTitreMessage : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;
    std::function<void(QMouseEvent *)> auClic;
    std::function<void(QMouseEvent *)> auGlisser;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

class BoiteMessageBase : public QWidget
{
    Q_OBJECT
public:
    ~BoiteMessageBase() override;

    int largeur;
    int hauteur;
    QString message;
    QString bouton1;
    QPixmap image;
    int wraplength;
    int offset_x = 0;
    int offset_y = 0;

    QFrame *frame_bordure = nullptr;
    QFrame *frame_principal = nullptr;
    BarreTitreMessage *barre_titre = nullptr;
    QLabel *titre = nullptr;
    QFrame *frame_contenu = nullptr;
    QLabel *label_image = nullptr;   // row 0, column 0, over rows 0 and 1
    QLabel *label_texte = nullptr;   // row 0, column 1
    QFrame *frame_boutons = nullptr;
    QPointer<QPushButton> bouton_1; // null when the box has no first button

    // Drag by the title bar: the pointer's place inside the bar, then follow it.
    void commencer_deplacement(QMouseEvent *event);
    void deplacer_fenetre(QMouseEvent *event);
    // Centres the box over its parent (from largeur x hauteur times the scale
    // factor) and moves it right by the box's shift, in real pixels.
    void centrer_dans_parent(int largeur_toplevel, int hauteur_toplevel);

    // Closes the box from code without recording a choice. The object stays
    // readable until control returns to the event loop (or the wait ends).
    void detruire();
    // Closed by one of its controls or by detruire(): the window is gone for good.
    bool estFermee() const { return ferme_; }

    // The body's grid (frame_contenu) and the button bar's grid (frame_boutons).
    QGridLayout *grilleContenu() const;
    QGridLayout *grilleBoutons() const;

signals:
    // The window has closed for good; emitted once.
    void fermee();

protected:
    struct Variante
    {
        int decalage;          // real pixels right of the parent's centre
        int titreMargeHaut;    // title padding above and below
        int titreMargeBas;
        bool titreEtire;       // title stretched to the bar's bottom edge
    };

    BoiteMessageBase(QWidget *parent, int largeur, int hauteur, const QString &message,
                     const QString &bouton1, const QPixmap &image, int wraplength,
                     const Variante &variante);

    // A blue button of the button bar (100 x 34 at least); it never takes the keyboard focus.
    QPushButton *creerBouton(const QString &texte, const QString &nom);
    // Puts a single button in the middle of the bar, or keeps an empty bar of
    // the same height.
    void placerBoutonUnique(QPushButton *bouton);
    // Finishes construction: lays out, places, schedules the showing 100 ms later.
    void achever();
    // largeur x hauteur is the box's least size. A longer text makes it taller,
    // and wider once it is as tall as its screen; wider captions, or a word
    // wider than the wrap length, make it wider; never beyond the screen. A box
    // that grew is placed over its parent again with its new size, kept on the
    // screen.
    void agrandirAuContenu();
    // Hides the window for good, emits fermee() and lets the object go once
    // nobody waits for it any more.
    void fermer();
    // Runs a local event loop until the box closes; false when the box was
    // deleted meanwhile (with its parent), so `this` must not be touched.
    bool attendreFermeture();

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void montrer();

    int decalage_;
    bool ferme_ = false;
    int attentes_ = 0;
};

} // namespace zelvaro
