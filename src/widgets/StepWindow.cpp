/*
 * Builds and runs the step window, a frameless tool window over the main window, and the
 * information panel placed under it. customTopLevel either creates the window, placing it with
 * placerFenetreEtape and storing the centred position for the panel, or stacks a new orange-framed
 * content over the open one. The member pointers always follow the newest content, so buttons made
 * afterwards go into its button frame. Widgets are destroyed through detruire_widget, which flags
 * them so that existe() treats them as gone before deleteLater runs. The panel is built once, then
 * shown or hidden, and destroyed whenever a step window opens or closes.
 */
#include "widgets/StepWindow.h"

#include "base/Geometry.h"
#include "base/Platform.h"
#include "widgets/Display.h"
#include "widgets/Placement.h"
#include "widgets/StepPlacement.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace zelvaro {

namespace {

// Set on a widget handed to deleteLater(): it is gone for every test from then on.
constexpr char kDetruit[] = "zelvaroDetruit";

// The panel text that toplevel_information_lo opens.
const QString kTexteInformationLo = QStringLiteral("Il faut choisir la longueur d’onde du maximum d’absorption sur le spectre d’absorbance.");

// Width of the orange border; construireContenu also subtracts it twice from the window width to
// find the room left for the texts.
constexpr int kBordure = 5;
// Panel height in toolkit units; positionPanneau multiplies it by the scale to get the real size
// it keeps on screen.
constexpr int kHauteurPanneau = 130;
constexpr int kPaddingLabelInfo = 10;
const QString kOrange = QStringLiteral("#ffae00");

// A themed picture: shown at `taille` before scaling, sharp at the display's scale.
QPixmap imageTheme(const QPixmap &source, QSize taille)
{
    const double r = scaleFactor();
    // A null picture comes back unchanged, giving an empty label or icon.
    if (source.isNull())
        return source;
    // The pixmap gets taille x r device pixels, and the ratio makes it lay out at taille: {52, 52}
    // at scale 1.5 becomes 78 x 78 pixels shown as 52 x 52.
    QPixmap pm = source.scaled(QSize(qRound(taille.width() * r), qRound(taille.height() * r)),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pm.setDevicePixelRatio(r);
    return pm;
}

// A label with a picture at the left of its text, `ecart` apart, filling its cell,
// its content held to the top-left corner. Text that does not fit is cut by the
// cell's edges.
QWidget *etiquetteImage(QWidget *parent, const QPixmap &image, const QString &texte,
                        const QFont &police, Qt::Alignment lignes, int ecart = 0)
{
    auto *bloc = new QWidget(parent);
    // An ignored horizontal policy lets the grid cell set the width whatever the text needs, which
    // is what cuts long text; the fixed vertical policy keeps the height at the hint.
    bloc->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *ligne = new QHBoxLayout(bloc);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    auto *img = new QLabel(bloc);
    img->setObjectName(QStringLiteral("image"));
    img->setPixmap(image);
    auto *txt = new QLabel(texte, bloc);
    txt->setObjectName(QStringLiteral("texte"));
    txt->setTextFormat(Qt::PlainText);
    // Kept on one line so that ajusterTitre can measure the text's width through sizeHint.
    txt->setWordWrap(false);
    txt->setFont(police);
    txt->setAlignment(lignes | Qt::AlignVCenter);
    ligne->addWidget(img, 0, Qt::AlignVCenter);
    ligne->addSpacing(ecart);
    ligne->addWidget(txt, 0, Qt::AlignVCenter);
    // The trailing stretch holds the picture and text to the left.
    ligne->addStretch(1);
    return bloc;
}

// Keeps a whole title (made by etiquetteImage) within `largeur`: its right padding
// gives way first, then its font, so that no title is ever cut.
void ajusterTitre(QWidget *titre, int largeur)
{
    // Relies on the object names etiquetteImage gives; any other widget would have no such
    // children.
    auto *texte = titre->findChild<QLabel *>(QStringLiteral("texte"));
    const auto *image = titre->findChild<QLabel *>(QStringLiteral("image"));
    const QMargins marges = titre->contentsMargins();
    // The room for the text excludes the left margin and the picture but not the right margin,
    // which is the first thing to give way.
    const int place = largeur - marges.left() - image->sizeHint().width();
    QFont police = texte->font();
    // The font shrinks one pixel at a time until the text fits or reaches 1 pixel.
    while (texte->sizeHint().width() > place && police.pixelSize() > 1) {
        police.setPixelSize(police.pixelSize() - 1);
        texte->setFont(police);
    }
    // Whatever room is left becomes the right margin, never more than before: room 400, text 390
    // and a right margin of 20 leave 10.
    const int droite = std::clamp(place - texte->sizeHint().width(), 0, marges.right());
    titre->setContentsMargins(marges.left(), marges.top(), droite, marges.bottom());
}

// Runs a callback when the pointer enters or leaves the watched widget.
class EcouteurSurvol : public QObject
{
public:
    // Parented to the watched widget, so it is deleted with it; the callbacks may then never run
    // again.
    EcouteurSurvol(QWidget *cible, std::function<void()> entree, std::function<void()> sortie)
        : QObject(cible), entree_(std::move(entree)), sortie_(std::move(sortie))
    {
        cible->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Enter)
            entree_();
        else if (event->type() == QEvent::Leave)
            sortie_();
        // Returning false still delivers Enter and Leave to the widget itself.
        return false;
    }

private:
    std::function<void()> entree_;
    std::function<void()> sortie_;
};

// The padding becomes a style-sheet margin in CSS order (top, right, bottom, left), so it lies
// inside the button's fixed size; %8 is the caption colour.
QString styleBouton(const QColor &fond, const QColor &survol, QMargins pad, int rayon)
{
    return QStringLiteral("QPushButton { background: %1; color: %8; border: none;"
                          " border-radius: %2px; margin: %3px %4px %5px %6px; }"
                          " QPushButton:hover { background: %7; }")
        .arg(fond.name())
        .arg(rayon)
        .arg(pad.top())
        .arg(pad.right())
        .arg(pad.bottom())
        .arg(pad.left())
        .arg(survol.name())
        .arg(QLatin1String(kCouleurLegendeBouton));
}

QFrame *cadreOrange(QWidget *parent, const QString &nom)
{
    auto *cadre = new QFrame(parent);
    cadre->setObjectName(nom);
    // The object-name selector keeps the border off the QFrame children, such as the button frame.
    cadre->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: %2px solid %3; }")
                             .arg(nom)
                             .arg(kBordure)
                             .arg(kOrange));
    // The background is always white: its texts stay dark under a dark look too.
    QPalette palette = cadre->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    cadre->setPalette(palette);
    return cadre;
}

} // namespace

// Only stores its arguments; nothing is built until customTopLevel.
StepWindow::StepWindow(QWidget &fenetre_principale, ImagesEtape images, std::function<void()> fermer_menu_lo,
                       std::function<QPixmap()> image_logo_toplevel)
    : fenetre_(fenetre_principale), images_(std::move(images)), fermer_menu_lo_(std::move(fermer_menu_lo)),
      image_logo_toplevel_(std::move(image_logo_toplevel))
{
}

// A QPointer reads null once its widget is gone, so deleting a window already destroyed does
// nothing. Both windows are children of the main window, which would otherwise delete them later,
// after this object is gone.
StepWindow::~StepWindow()
{
    // The windows' buttons call back into this object: they go first.
    delete fenetre_toplevel_information_.data();
    delete custom_toplevel_.data();
}

QFont StepWindow::police_canvas(const QString &famille, int points, bool gras)
{
    QFont f(famille);
    // Points become pixels at 96 dots an inch: 12 points give 16 pixels, and very small sizes
    // still give at least 1.
    f.setPixelSize(std::max(1, qRound(points * 96.0 / 72.0)));
    f.setBold(gras);
    return f;
}

QPixmap StepWindow::logo_fichier() { return loadPicture(QStringLiteral("images\\logo.png")); }

bool StepWindow::existe(const QWidget *widget)
{
    // Walks up to the first window, inclusive: a widget inside a flagged window counts as gone,
    // while flags above that window are not read.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(kDetruit).toBool())
            return false;
        if (w->isWindow())
            break;
    }
    // A null pointer, which is also what a QPointer to a deleted widget reads as, is never alive.
    return widget != nullptr;
}

void StepWindow::detruire_widget(QWidget *widget)
{
    // A widget already flagged is left alone, so repeated calls do no harm.
    if (!widget || widget->property(kDetruit).toBool())
        return;
    widget->setProperty(kDetruit, true);
    // Taken out of its layout at once so that the layout stops keeping room for it before it is
    // deleted.
    if (QWidget *parent = widget->parentWidget(); parent && !widget->isWindow() && parent->layout())
        parent->layout()->removeWidget(widget);
    if (widget->isWindow())
        widget->close();
    else
        widget->hide();
    // Deferred deletion lets a click handler running on this widget, or on one of its children,
    // return first.
    widget->deleteLater();
}

bool StepWindow::etape_ouverte() const { return existe(custom_toplevel_); }

// ---- Step window -----------------------------------------------------------

QWidget *StepWindow::construireFenetreEtape()
{
    // Parented to the main window so that it stays above it and is deleted with it.
    auto *fenetre = new QWidget(fenetrePrincipale(), Qt::Tool | Qt::FramelessWindowHint
                                                         | Qt::WindowStaysOnTopHint);
    fenetre->setObjectName(QStringLiteral("custom_toplevel"));
    fenetre->setFixedSize(largeur_custom_toplevel_, hauteur_custom_toplevel_);
    auto *grille = new QGridLayout(fenetre);
    grille->setContentsMargins(0, 0, 0, 0);
    // Row 0 and column 0 stretch so each content frame placed at (0, 0) fills the window; later
    // contents share that cell.
    grille->setRowStretch(0, 1);
    grille->setColumnStretch(0, 1);
    return fenetre;
}

void StepWindow::construireContenu(QWidget *fenetre, const QString &title, const QString &message,
                                   const QPixmap &image)
{
    const double s = scaleFactor();
    // Kept so that the previous content can be hidden once the new one is shown.
    QPointer<QFrame> ancien = frame_border_color_;

    auto *cadre = cadreOrange(fenetre, QStringLiteral("frame_border_color"));
    auto *grille = new QGridLayout(cadre);
    grille->setContentsMargins(0, 0, 0, 0); // the styled border already keeps the content in
    grille->setSpacing(0);
    // Seven equal columns: texts in 0 to 2, column 3 the gap, the canvas in 4 to 6.
    for (int c = 0; c <= 6; ++c)
        grille->setColumnStretch(c, 1);
    grille->setRowStretch(1, 1);

    QWidget *titre = etiquetteImage(cadre, imageTheme(image_logo_toplevel_(), {80, 80}),
                                    QStringLiteral("  ") + title, policeTheme(36, true),
                                    Qt::AlignHCenter);
    // The right margin of 20 is what ajusterTitre gives up first.
    titre->setContentsMargins(20, 20, 20, 0);
    titre->findChild<QLabel *>(QStringLiteral("texte"))
        ->setStyleSheet(QStringLiteral("color: %1;").arg(kOrange));
    grille->addWidget(titre, 0, 0, 1, 3);

    // The picture canvas works in real pixels: its size, its padding and the
    // scene's units are not scaled by the toolkit, so the view undoes the scaling.
    const QSize reel = tailleCanvasMedias(s);
    // Border width in toolkit units for about two real pixels: scale 1 gives 2, scale 1.5 gives
    // qRound(1.33) = 1, and never below 1.
    const int anneau = std::max(1, qRound(2 / s));
    auto *support = new QWidget(cadre);
    auto *pile = new QVBoxLayout(support);
    pile->setContentsMargins(0, toLogical(20), toLogical(25), 0);
    auto *vue = new QGraphicsView(support);
    vue->setObjectName(QStringLiteral("canvas_medias"));
    auto *scene = new QGraphicsScene(vue);
    scene->setSceneRect(0, 0, reel.width(), reel.height());
    vue->setScene(scene);
    // One scene unit is one real pixel: at s = 1.5 the 654 units of width show as 436 toolkit
    // units.
    vue->setTransform(QTransform::fromScale(1 / s, 1 / s));
    vue->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vue->setFocusPolicy(Qt::NoFocus);
    vue->setStyleSheet(QStringLiteral("QGraphicsView { border: %1px solid #A9A9A9; background: white; }")
                           .arg(anneau));
    // The view's size is the canvas in toolkit units plus the border on both sides.
    vue->setFixedSize(toLogical(reel.width()) + 2 * anneau, toLogical(reel.height()) + 2 * anneau);
    pile->addWidget(vue);
    pile->addStretch(1);
    grille->addWidget(support, 0, 4, 3, 3);
    auto *picture = scene->addPixmap(image);
    picture->setPos(0, 0);

    // The texts take what the canvas leaves: column 3, the gap, gets only spare space.
    const int gauche = largeur_custom_toplevel_ - 2 * kBordure - support->minimumSizeHint().width();
    for (int c = 0; c <= 2; ++c)
        grille->setColumnMinimumWidth(c, std::max(0, gauche / 3));
    ajusterTitre(titre, 3 * std::max(0, gauche / 3));

    auto *consigne = new QLabel(message, cadre);
    consigne->setObjectName(QStringLiteral("texte_consigne"));
    consigne->setTextFormat(Qt::PlainText);
    consigne->setFont(policeTheme(24, true));
    consigne->setAlignment(Qt::AlignCenter);
    // Ignored sizes keep a long instruction from widening the grid; the text is cut by its cell
    // instead.
    consigne->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    consigne->setContentsMargins(20, 20, 20, 10);
    consigne->setStyleSheet(QStringLiteral("background: white;"));
    grille->addWidget(consigne, 1, 0, 1, 3);

    auto *boutons = new QFrame(cadre);
    boutons->setObjectName(QStringLiteral("frame_boutons_toplevel"));
    boutons->setStyleSheet(QStringLiteral("QFrame#frame_boutons_toplevel { background: white; }"));
    auto *rangee = new QGridLayout(boutons);
    rangee->setContentsMargins(30, 20, 30, 20);
    rangee->setSpacing(0);
    for (int c = 0; c <= 2; ++c)
        rangee->setColumnStretch(c, 1);
    grille->addWidget(boutons, 2, 0, 1, 3);

    // The window's layout is the grid made by construireFenetreEtape; the new frame goes into the
    // same cell as the old one.
    static_cast<QGridLayout *>(fenetre->layout())->addWidget(cadre, 0, 0);
    cadre->show();
    // Raising puts the new content above the previous one in the shared cell.
    cadre->raise();
    // The previous content stays alive, hidden under the new one.
    if (ancien && ancien->window() == fenetre)
        ancien->hide();

    // From here on, every method works on the newest content only.
    frame_border_color_ = cadre;
    canvas_medias_ = vue;
    image_canvas_medias_ = picture;
    texte_consigne_ = consigne;
    frame_boutons_toplevel_ = boutons;
}

void StepWindow::customTopLevel(const QString &title, const QString &message, const QPixmap &image)
{
    // The panel is destroyed so that it is rebuilt under the window's current place.
    fermer_toplevel_information();

    QWidget *fenetre = nullptr;
    if (etape_ouverte()) {
        fenetre = custom_toplevel_;
        construireContenu(fenetre, title, message, image);
    } else {
        // Held here until it is complete: a window that fails to build never
        // counts as an open step.
        std::unique_ptr<QWidget> nouvelle(construireFenetreEtape());
        const PlacementEtape p =
            placerFenetreEtape(geometrieReelle(fenetrePrincipale()), largeur_custom_toplevel_,
                               hauteur_custom_toplevel_, scaleFactor(), placement::zoneEcranReelle(fenetrePrincipale()));
        // The placement is in real pixels; the window is moved in toolkit units.
        nouvelle->move(toLogical(p.x), toLogical(p.y));
        construireContenu(nouvelle.get(), title, message, image);
        // Stored for positionPanneau: the panel follows the centred position, not the window's own
        // corner.
        x_custom_toplevel_ = p.xCustom;
        y_custom_toplevel_ = p.yCustom;
        fenetre = nouvelle.release();
        custom_toplevel_ = fenetre;
    }

    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
    // The step window takes focus, unlike the panel, which never does.
    fenetre->setFocus(Qt::OtherFocusReason);
}

void StepWindow::fermer_customTopLevel()
{
    // Often called from a click on a button of this very window: the window
    // is closed and marked now, and deleted once the click is over.
    detruire_widget(custom_toplevel_);
    // The picture item is a raw pointer owned by the scene, so it is cleared by hand; the QPointer
    // members clear themselves once the deletion happens.
    image_canvas_medias_ = nullptr;
    fermer_toplevel_information();
}

void StepWindow::changer_texte_consigne(const QString &texte)
{
    if (texte_consigne_)
        texte_consigne_->setText(texte);
}

void StepWindow::changer_image_canvas_medias(const QPixmap &image)
{
    if (image_canvas_medias_)
        image_canvas_medias_->setPixmap(image);
}

QPushButton *StepWindow::bouton_toplevel(const QString &texte, std::function<void()> commande, int row,
                                         int column, QMargins pad)
{
    if (!existe(frame_boutons_toplevel_))
        return nullptr;
    auto *bouton = new QPushButton(texte, frame_boutons_toplevel_);
    bouton->setFont(font_btn_toplevel_);
    bouton->setCursor(Qt::PointingHandCursor);
    // The button is the connection's context, so the connection ends with the button; an empty
    // command is ignored.
    QObject::connect(bouton, &QPushButton::clicked, bouton,
                     [commande = std::move(commande)] { if (commande) commande(); });
    placer_bouton_toplevel(bouton, row, column, pad);
    bouton->show();
    return bouton;
}

QPushButton *StepWindow::creer_button1_toplevel(const QString &texte, std::function<void()> commande,
                                                int row, int column, QMargins pad)
{
    // Remembered even when null, so a step without an open window clears the stored button.
    button1_toplevel_ = bouton_toplevel(texte, std::move(commande), row, column, pad);
    return button1_toplevel_;
}

QPushButton *StepWindow::creer_button2_toplevel(const QString &texte, std::function<void()> commande,
                                                int row, int column, QMargins pad)
{
    button2_toplevel_ = bouton_toplevel(texte, std::move(commande), row, column, pad);
    return button2_toplevel_;
}

void StepWindow::placer_bouton_toplevel(QPushButton *bouton, int row, int column, QMargins pad)
{
    if (!bouton)
        return;
    // Works only for buttons whose parent is laid out by a grid, such as the button frame.
    auto *grille = qobject_cast<QGridLayout *>(bouton->parentWidget()->layout());
    if (!grille)
        return;
    // The padding is a margin of the button itself, so the cell holds it and a
    // later placement replaces it.
    bouton->setStyleSheet(styleBouton(couleur_btn_toplevel_, couleur_btn_toplevel_hover_, pad, 6));
    // The fixed size includes the padding: pad (10, 5, 10, 5) gives 140 x 50.
    bouton->setFixedSize(120 + pad.left() + pad.right(), 40 + pad.top() + pad.bottom());
    // Removing first means a button placed again never sits in two cells; removing a widget absent
    // from the layout does nothing.
    grille->removeWidget(bouton);
    grille->addWidget(bouton, row, column);
}

// ---- Information panel and button ---------------------------------------------

void StepWindow::btn_information(const QString &texte_info)
{
    // A button is made only when no live one exists and a button frame does.
    if (existe(btn_logo_info_) || !existe(frame_boutons_toplevel_))
        return;
    auto *bouton = new QPushButton(frame_boutons_toplevel_);
    bouton->setObjectName(QStringLiteral("btn_logo_info"));
    bouton->setFixedSize(65, 65);
    bouton->setIcon(QIcon(imageTheme(images_.image_logo_info, {52, 52})));
    bouton->setIconSize({52, 52});
    // Hovering leaves the background white; the hover look comes from the icon swap done by
    // EcouteurSurvol.
    bouton->setStyleSheet(QStringLiteral("QPushButton, QPushButton:hover { background: white;"
                                         " border: none; }"));
    QObject::connect(bouton, &QPushButton::clicked, bouton,
                     [this, texte_info] { toplevel_information(texte_info); });
    static_cast<QGridLayout *>(frame_boutons_toplevel_->layout())
        ->addWidget(bouton, 0, 2, Qt::AlignRight);
    // Parented to the button, so the hover watcher is deleted with it.
    new EcouteurSurvol(
        bouton, [this] { on_enter_logo_info(); }, [this] { on_leave_logo_info(); });
    bouton->show();
    btn_logo_info_ = bouton;
}

void StepWindow::on_enter_logo_info()
{
    if (existe(btn_logo_info_))
        btn_logo_info_->setIcon(QIcon(imageTheme(images_.image_logo_info_hover, {52, 52})));
}

void StepWindow::on_leave_logo_info()
{
    if (existe(btn_logo_info_))
        btn_logo_info_->setIcon(QIcon(imageTheme(images_.image_logo_info, {52, 52})));
}

QPoint StepWindow::positionPanneau()
{
    const double s = scaleFactor();
    // Real size used to keep the panel on screen: 920 x 130 at scale 1.5 gives 1380 x 195.
    const QSize taille(truncate(largeur_custom_toplevel_ * s), truncate(kHauteurPanneau * s));
    const QRect zone = placement::zoneEcranReelle(fenetrePrincipale());
    // Both values are set together by customTopLevel the first time it builds a window.
    if (x_custom_toplevel_ && y_custom_toplevel_)
        return positionPanneauInformation(*x_custom_toplevel_, *y_custom_toplevel_, s, taille, zone);
    // No step window yet: under where one would be centred now.
    const PlacementEtape p = placerFenetreEtape(geometrieReelle(fenetrePrincipale()), largeur_custom_toplevel_,
                                                hauteur_custom_toplevel_, s, zone);
    return positionPanneauInformation(p.xCustom, p.yCustom, s, taille, zone);
}

QWidget *StepWindow::construirePanneau(const QString &texte_info)
{
    // The panel neither takes focus nor activates when shown, so the step window keeps its focus.
    auto panneau = std::make_unique<QWidget>(fenetrePrincipale(),
                                             Qt::Tool | Qt::FramelessWindowHint
                                                 | Qt::WindowStaysOnTopHint
                                                 | Qt::WindowDoesNotAcceptFocus);
    panneau->setObjectName(QStringLiteral("toplevel_information"));
    panneau->setAttribute(Qt::WA_ShowWithoutActivating);
    panneau->setFocusPolicy(Qt::NoFocus);
    panneau->setFixedSize(largeur_custom_toplevel_, kHauteurPanneau);
    auto *grille = new QGridLayout(panneau.get());
    grille->setContentsMargins(0, 0, 0, 0);

    auto *cadre = cadreOrange(panneau.get(), QStringLiteral("cadre_information"));
    auto *interieur = new QGridLayout(cadre);
    interieur->setContentsMargins(0, 0, 0, 0);
    interieur->setSpacing(0);
    interieur->setColumnStretch(0, 1);
    interieur->setRowStretch(1, 1);
    grille->addWidget(cadre, 0, 0);

    auto *fermer = new QPushButton(cadre);
    fermer->setObjectName(QStringLiteral("btn_logo_info_toplevel"));
    fermer->setFocusPolicy(Qt::NoFocus);
    const QMargins pad(0, 10, 10, 0);
    // A 20 x 20 icon plus the padding gives a 30 x 30 button.
    fermer->setFixedSize(20 + pad.left() + pad.right(), 20 + pad.top() + pad.bottom());
    fermer->setIcon(QIcon(imageTheme(images_.icone_fermer, {20, 20})));
    fermer->setIconSize({20, 20});
    fermer->setStyleSheet(styleBouton(Qt::white, QColor(QStringLiteral("#d60093")), pad, 6));
    // Closing only hides the panel, so it can come back as it was, with the same text.
    QObject::connect(fermer, &QPushButton::clicked, fermer, [this] { masquer_toplevel_information(); });
    interieur->addWidget(fermer, 0, 0, Qt::AlignTop | Qt::AlignRight);

    // The label's inner padding of 10 lies around its content and between the
    // picture and the text; the grid adds 10 on the left.
    QWidget *label = etiquetteImage(cadre, imageTheme(images_.image_logo_info, {52, 52}), texte_info,
                                    policeTheme(20, true), Qt::AlignLeft, kPaddingLabelInfo);
    label->setObjectName(QStringLiteral("label_info"));
    // With the grid's 10, the picture starts 20 pixels from the inner edge.
    label->setContentsMargins(10 + kPaddingLabelInfo, 0, kPaddingLabelInfo, 0);
    interieur->addWidget(label, 1, 0, Qt::AlignTop);

    // The position is computed once, when the panel is built; a panel shown again keeps its place.
    const QPoint p = positionPanneau();
    panneau->move(toLogical(p.x()), toLogical(p.y()));
    panneau->show();
    // Released to the caller once complete; the main window, as parent, deletes it if nothing else
    // does.
    return panneau.release();
}

void StepWindow::toplevel_information(const QString &texte_info)
{
    // A visible panel is hidden instead, which makes the information button a toggle.
    if (visible_toplevel_information_) {
        masquer_toplevel_information();
        return;
    }
    // A panel built earlier keeps its first text even if texte_info is now different.
    if (!existe(fenetre_toplevel_information_))
        fenetre_toplevel_information_ = construirePanneau(texte_info);
    else
        fenetre_toplevel_information_->show(); // as it was: same text, same place
    visible_toplevel_information_ = true;
}

void StepWindow::masquer_toplevel_information()
{
    if (existe(fenetre_toplevel_information_))
        fenetre_toplevel_information_->hide();
    visible_toplevel_information_ = false;
}

void StepWindow::fermer_toplevel_information()
{
    // Nothing is done when no panel exists.
    if (!fenetre_toplevel_information_)
        return;
    detruire_widget(fenetre_toplevel_information_);
    // Cleared at once because the widget itself lives on until its deferred deletion.
    fenetre_toplevel_information_ = nullptr;
    visible_toplevel_information_ = false;
}

void StepWindow::toplevel_information_lo()
{
    // The pop-up closes first, and only when a callback was given.
    if (fermer_menu_lo_)
        fermer_menu_lo_();
    // Whatever the pop-up did, the entry always shows a fresh panel.
    fermer_toplevel_information();
    toplevel_information(kTexteInformationLo);
}

} // namespace zelvaro
