#include "widgets/BoiteMessageBase.h"

#include "base/Platform.h"
#include "widgets/Display.h"
#include "widgets/Placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zelvaro {

namespace {

// The look of the boxes. Caption colour and corner radius are the widget
// theme's defaults for buttons.
constexpr auto kGrisFonce = "#555555";
constexpr int kBoutonLargeur = 100;
constexpr int kBoutonHauteur = 34;
constexpr int kMargeBoutonUnique = 6;
constexpr int kDelaiAffichageMs = 100;
// How much wider a box that is already as tall as its screen grows at a time.
constexpr int kPasElargissement = 20;

// Frames and labels take their colours from palettes; only the buttons have a
// style sheet, so that it does not restyle what a derived box adds.
const QString kStyleBoutonBleu =
    QStringLiteral("QPushButton { background-color: #0066ff; color: %1; border: none;"
                   " border-radius: 6px; padding: 0px 12px; }"
                   "QPushButton:hover { background-color: #2f82ff; }")
        .arg(QLatin1String(kCouleurLegendeBouton));

void couleurTexte(QLabel *label, const QColor &couleur)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, couleur);
    label->setPalette(p);
}

void couleurFond(QWidget *w, const QColor &couleur)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, couleur);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The wrapped text: its layout cell may be wider than the width it wraps at,
// and the height it needs is that of its lines at its own width.
class TexteReplie : public QLabel
{
public:
    using QLabel::QLabel;
    int heightForWidth(int w) const override { return QLabel::heightForWidth(std::min(w, maximumWidth())); }
};

// The widest word of a wrapped text: no line break splits it.
int motLePlusLarge(const QLabel *label)
{
    const QFontMetrics mesures(label->font());
    int large = 0;
    for (const QString &ligne : label->text().split(QLatin1Char('\n')))
        for (const QString &mot : ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            large = std::max(large, mesures.horizontalAdvance(mot));
    return large;
}

QFrame *cadre(QWidget *dans, const char *nom, const QColor &couleur)
{
    auto *f = new QFrame(dans);
    f->setObjectName(QLatin1String(nom));
    f->setFrameShape(QFrame::NoFrame);
    couleurFond(f, couleur);
    return f;
}

} // namespace

void BarreTitreMessage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && auClic)
        auClic(event);
    event->accept();
}

void BarreTitreMessage::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && auGlisser)
        auGlisser(event);
    event->accept();
}

BoiteMessageBase::BoiteMessageBase(QWidget *parent, int largeur_, int hauteur_,
                                   const QString &message_, const QString &bouton1_,
                                   const QPixmap &image_, int wraplength_,
                                   const Variante &variante)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      largeur(largeur_), hauteur(hauteur_), message(message_), bouton1(bouton1_),
      image(image_), wraplength(wraplength_), decalage_(variante.decalage)
{
    // The modality is the application's input grab; Qt takes it when the
    // window shows, 100 ms from now.
    setWindowModality(Qt::ApplicationModal);
    setFocusPolicy(Qt::StrongFocus);
    couleurFond(this, QColor(kGrisFonce));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Highlight, QColor(kGrisFonce));
    setPalette(palette);

    frame_bordure = cadre(this, "frame_bordure", Qt::black);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(1, 1, 1, 1);
    racine->setSpacing(0);
    racine->setSizeConstraint(QLayout::SetNoConstraint);
    racine->addWidget(frame_bordure);
    // The least size: a content that needs more grows the box as it shows.
    setFixedSize(largeur, hauteur);

    frame_principal = cadre(frame_bordure, "frame_principal", QColor(kGrisFonce));
    auto *bordure = new QVBoxLayout(frame_bordure);
    bordure->setContentsMargins(0, 0, 0, 0);
    bordure->addWidget(frame_principal);
    auto *principal = new QGridLayout(frame_principal);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    principal->setColumnStretch(0, 1);
    principal->setRowStretch(0, 0);
    principal->setRowStretch(1, 1);
    principal->setRowStretch(2, 0);

    // Title bar. The paddings are layout margins, not the label's, so that a
    // press beside the title text falls on the bar and starts a drag.
    barre_titre = new BarreTitreMessage(frame_principal);
    barre_titre->setObjectName(QStringLiteral("barre_titre"));
    barre_titre->setFrameShape(QFrame::NoFrame);
    couleurFond(barre_titre, QColor(kGrisFonce));
    auto *grilleTitre = new QGridLayout(barre_titre);
    grilleTitre->setContentsMargins(0, 0, 0, 0);
    grilleTitre->setSpacing(0);
    grilleTitre->setColumnStretch(0, 1);
    grilleTitre->setColumnStretch(1, 0);
    titre = new QLabel(QStringLiteral("Zelvaro"), barre_titre);
    titre->setObjectName(QStringLiteral("titre"));
    titre->setFont(policeTheme(18, true));
    couleurTexte(titre, Qt::white);
    titre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titre->setAttribute(Qt::WA_NoMousePropagation);
    auto *margesTitre = new QVBoxLayout;
    margesTitre->setContentsMargins(20, variante.titreMargeHaut, 20, variante.titreMargeBas);
    margesTitre->addWidget(titre, 0, variante.titreEtire ? Qt::AlignLeft
                                                         : Qt::AlignLeft | Qt::AlignTop);
    if (!variante.titreEtire)
        margesTitre->addStretch(1);
    grilleTitre->addLayout(margesTitre, 0, 0);
    barre_titre->auClic = [this](QMouseEvent *e) { commencer_deplacement(e); };
    barre_titre->auGlisser = [this](QMouseEvent *e) { deplacer_fenetre(e); };
    principal->addWidget(barre_titre, 0, 0);

    // Body: picture at the left, text wrapped and centred at the right. The
    // paddings (picture 20 | 25, text 20 left, 30 right, 25 above and below)
    // are the grid's margins and spacing: a style's polish resets a label's own
    // contents margins.
    frame_contenu = cadre(frame_principal, "frame_contenu", Qt::white);
    auto *contenu = new QGridLayout(frame_contenu);
    contenu->setContentsMargins(20, 25, 30, 25);
    contenu->setHorizontalSpacing(20 + 20);
    contenu->setVerticalSpacing(0);
    contenu->setRowStretch(0, 1);
    contenu->setColumnStretch(0, 0);
    contenu->setColumnStretch(1, 1);
    label_image = new QLabel(frame_contenu);
    label_image->setObjectName(QStringLiteral("label_image"));
    label_image->setPixmap(image);
    label_image->setAlignment(Qt::AlignCenter);
    label_image->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    contenu->addWidget(label_image, 0, 0, 2, 1);
    label_texte = new TexteReplie(frame_contenu);
    label_texte->setObjectName(QStringLiteral("label_texte"));
    label_texte->setTextFormat(Qt::PlainText);
    label_texte->setText(message);
    label_texte->setFont(policeTheme(18, true));
    couleurTexte(label_texte, Qt::black);
    label_texte->setAlignment(Qt::AlignCenter);
    label_texte->setWordWrap(true);
    // Lines wrap at `wraplength`; a narrower cell wraps them sooner. A word
    // wider than that (a folder's path) widens the text to its own width.
    label_texte->setMaximumWidth(wraplength);
    if (const int mot = motLePlusLarge(label_texte); mot > wraplength) {
        label_texte->setMaximumWidth(mot);
        label_texte->setMinimumWidth(mot);
    }
    contenu->addWidget(label_texte, 0, 1);
    principal->addWidget(frame_contenu, 1, 0);

    frame_boutons = cadre(frame_principal, "frame_boutons", QColor(kGrisFonce));
    auto *boutons = new QGridLayout(frame_boutons);
    boutons->setContentsMargins(0, 0, 0, 0);
    boutons->setSpacing(0);
    principal->addWidget(frame_boutons, 2, 0);
}

BoiteMessageBase::~BoiteMessageBase() = default;

QGridLayout *BoiteMessageBase::grilleContenu() const
{
    return static_cast<QGridLayout *>(frame_contenu->layout());
}

QGridLayout *BoiteMessageBase::grilleBoutons() const
{
    return static_cast<QGridLayout *>(frame_boutons->layout());
}

QPushButton *BoiteMessageBase::creerBouton(const QString &texte, const QString &nom)
{
    auto *bouton = new QPushButton(texte, frame_boutons);
    bouton->setObjectName(nom);
    // 100 wide at least: like the theme's buttons, a longer caption widens it.
    bouton->setMinimumWidth(kBoutonLargeur);
    bouton->setFixedHeight(kBoutonHauteur);
    bouton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    bouton->setFont(policeTheme(18, true));
    bouton->setStyleSheet(kStyleBoutonBleu);
    // No key presses a button: Return and Escape never close a box.
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setAutoDefault(false);
    // Its whole caption counts in the box's least size.
    bouton->ensurePolished();
    bouton->setMinimumWidth(std::max(kBoutonLargeur, bouton->sizeHint().width()));
    return bouton;
}

void BoiteMessageBase::placerBoutonUnique(QPushButton *bouton)
{
    QGridLayout *grille = grilleBoutons();
    grille->setColumnStretch(0, 1);
    grille->setContentsMargins(0, kMargeBoutonUnique, 0, kMargeBoutonUnique);
    if (bouton)
        grille->addWidget(bouton, 0, 0, Qt::AlignCenter);
    else
        frame_boutons->setMinimumHeight(kBoutonHauteur + 2 * kMargeBoutonUnique);
}

void BoiteMessageBase::achever()
{
    offset_x = 0;
    offset_y = 0;
    if (layout())
        layout()->activate();
    centrer_dans_parent(largeur, hauteur);
    QTimer::singleShot(kDelaiAffichageMs, this, &BoiteMessageBase::montrer);
}

void BoiteMessageBase::montrer()
{
    if (ferme_)
        return;
    // Now that a derived box has added its own widgets too.
    agrandirAuContenu();
    show();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void BoiteMessageBase::agrandirAuContenu()
{
    QLayout *racine = layout();
    if (!racine)
        return;
    racine->activate();
    const QScreen *support = parentWidget() ? parentWidget()->screen() : screen();
    const QRect ecran = support ? support->availableGeometry() : QRect();
    const auto hauteurPour = [racine](int w) {
        return racine->hasHeightForWidth() ? racine->totalMinimumHeightForWidth(w)
                                           : racine->totalMinimumSize().height();
    };
    int w = std::max(largeur, racine->totalMinimumSize().width());
    int h = std::max(hauteur, hauteurPour(w));
    // Taller than the screen: wider, the text wrapping that much later, until
    // it fits or the box is as wide as the screen.
    if (!ecran.isEmpty() && h > ecran.height() && label_texte) {
        const int repli = label_texte->maximumWidth();
        while (h > ecran.height() && w < ecran.width()) {
            w = std::min(w + kPasElargissement, ecran.width());
            label_texte->setMaximumWidth(repli + (w - largeur));
            h = std::max(hauteur, hauteurPour(w));
        }
    }
    if (!ecran.isEmpty()) {
        w = std::min(w, ecran.width());
        h = std::min(h, ecran.height());
    }
    if (w == width() && h == height())
        return;
    setFixedSize(w, h);
    centrer_dans_parent(w, h);
    // Placed over its parent as the formula says, but never out of its screen.
    if (!ecran.isEmpty())
        move(std::clamp(x(), ecran.left(), ecran.left() + ecran.width() - w),
             std::clamp(y(), ecran.top(), ecran.top() + ecran.height() - h));
}

void BoiteMessageBase::commencer_deplacement(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    offset_x = p.x();
    offset_y = p.y();
}

void BoiteMessageBase::deplacer_fenetre(QMouseEvent *event)
{
    const QPoint p = event->globalPosition().toPoint();
    move(p.x() - offset_x, p.y() - offset_y);
}

void BoiteMessageBase::centrer_dans_parent(int largeur_toplevel, int hauteur_toplevel)
{
    QRect parent;
    if (parentWidget()) {
        parent = placement::rectangleReel(parentWidget());
    } else if (QScreen *ecran = QGuiApplication::primaryScreen()) {
        const QRect g = ecran->geometry();
        parent = QRect(int(toReal(g.x())), int(toReal(g.y())), int(toReal(g.width())),
                       int(toReal(g.height())));
    }
    const QRect boite = placement::boiteMessage(parent, largeur_toplevel, hauteur_toplevel,
                                                scaleFactor(), decalage_);
    move(toLogical(boite.x()), toLogical(boite.y()));
}

void BoiteMessageBase::detruire()
{
    fermer();
}

void BoiteMessageBase::fermer()
{
    if (ferme_)
        return;
    ferme_ = true;
    hide(); // releases the modality
    emit fermee();
    if (attentes_ == 0)
        deleteLater();
}

bool BoiteMessageBase::attendreFermeture()
{
    if (ferme_)
        return true;
    QPointer<BoiteMessageBase> vivant(this);
    QEventLoop boucle;
    connect(this, &BoiteMessageBase::fermee, &boucle, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &boucle, &QEventLoop::quit);
    ++attentes_;
    boucle.exec();
    if (!vivant)
        return false;
    // Deleted once control is back in the caller's event loop, so the caller
    // can still read the box after the wait.
    if (--attentes_ == 0 && ferme_)
        deleteLater();
    return true;
}

void BoiteMessageBase::keyPressEvent(QKeyEvent *event)
{
    // No key binding of its own: Return and Escape do nothing.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void BoiteMessageBase::closeEvent(QCloseEvent *event)
{
    // The window system's close request (e.g. Alt+F4) is not one of the box's
    // controls; only those and the code close it. close() from code is
    // detruire().
    event->ignore();
    if (!event->spontaneous())
        fermer();
}

} // namespace zelvaro
