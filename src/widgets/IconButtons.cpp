/*
 * Builds the two icon button kinds and drives their picture swap. Enter and leave events call
 * on_enter and on_leave, which both go through montrerSurvol to show the hover or the normal
 * picture and to record which one is shown. Mes_Boutons sits in its parent's grid and runs its
 * command on click. When on_press is set, it instead hands the left press's screen position to
 * on_press and watches the pop-up that press opened, so the normal picture can come back when that
 * pop-up hides. Boutons_loi is a fixed square placed relative to its parent, with a tooltip naming
 * its cuvette.
 */
#include "widgets/IconButtons.h"

#include "base/Platform.h"
#include "widgets/RelativePlace.h"
#include "widgets/Tooltip.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QMouseEvent>

#include <cmath>

namespace zelvaro {

namespace {

// The picture swap of both button kinds. The state is read as the pointer crosses
// the edge: a disabled button keeps the picture it showed.
void montrerSurvol(QAbstractButton *b, const Picture &image, bool &montre_hover, bool survol)
{
    // Returning before setIcon leaves both the picture and montre_hover untouched, so a button
    // disabled while hovered keeps the hover picture until it is enabled and crossed again.
    if (!b->isEnabled())
        return;
    b->setIcon(image.icon());
    montre_hover = survol;
}

} // namespace

Mes_Boutons::Mes_Boutons(QWidget *master, const QString &text, const QString &text_tooltip_,
                         const Picture &image_normale_, const Picture &image_hover_, int row_, int col,
                         std::function<void()> command_, const QString &etat_)
    : QToolButton(master), text_(text), text_tooltip(text_tooltip_), row(row_), column(col),
      command(std::move(command_)), image_normale(image_normale_), image_hover(image_hover_), etat(etat_)
{
    setText(text);
    setIcon(image_normale.icon());
    setIconSize(image_normale.taille);
    // An empty caption gives an icon-only button, so no text room is kept under the picture.
    setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // Transparent, square, no colour change on hover: the picture swap is the only effect.
    setStyleSheet(QStringLiteral(
        "QToolButton { background: transparent; border: none; color: black;"
        " font-family: Calibri; font-size: 16px; font-weight: bold; }"
        "QToolButton:disabled { color: black; }"));
    // Any etat other than exactly "disabled" leaves the button enabled, the default "normal"
    // included.
    setEnabled(etat != QLatin1String("disabled"));
    // The command is read at click time, so it may be set or replaced after construction; an empty
    // one makes the click do nothing.
    connect(this, &QToolButton::clicked, this, [this] {
        if (this->command)
            this->command();
    });
    // Without a grid layout on master the button is still its child but is put in no cell.
    if (auto *grid = qobject_cast<QGridLayout *>(master->layout()))
        grid->addWidget(this, row, col, Qt::AlignCenter);
    tooltip = new Tooltip(this, text_tooltip);
}

void Mes_Boutons::on_enter() { montrerSurvol(this, image_hover, montre_hover, true); }

void Mes_Boutons::on_leave() { montrerSurvol(this, image_normale, montre_hover, false); }

void Mes_Boutons::enterEvent(QEnterEvent *event)
{
    on_enter();
    QToolButton::enterEvent(event);
}

void Mes_Boutons::leaveEvent(QEvent *event)
{
    on_leave();
    QToolButton::leaveEvent(event);
}

void Mes_Boutons::mousePressEvent(QMouseEvent *event)
{
    // With on_press set, the left press never reaches QToolButton, so no clicked signal and no
    // command follow; other buttons and other mouse buttons keep the base behaviour.
    if (on_press && event->button() == Qt::LeftButton) {
        on_press(event->globalPosition().toPoint());
        event->accept();
        // The pop-up on_press opened is taken as the active popup widget; a press while that same
        // pop-up is already watched installs no second filter.
        if (QWidget *popup = QApplication::activePopupWidget(); popup && popup != popup_) {
            popup_ = popup;
            popup->installEventFilter(this);
        }
        return;
    }
    QToolButton::mousePressEvent(event);
}

bool Mes_Boutons::eventFilter(QObject *watched, QEvent *event)
{
    // When the watched pop-up hides, the filter comes off, and the leave that the pop-up held back
    // is replayed only if the pointer is now outside the button; otherwise the hover picture
    // stays.
    if (watched == popup_ && event->type() == QEvent::Hide) {
        popup_->removeEventFilter(this);
        popup_ = nullptr;
        if (!rect().contains(mapFromGlobal(QCursor::pos())))
            on_leave();
    }
    // Events are never consumed here: every one goes on through the base filter.
    return QToolButton::eventFilter(watched, event);
}

Boutons_loi::Boutons_loi(QWidget *master, int num_bouton_, double pos_x_, double pos_y_,
                         const Picture &image_normale_, const Picture &image_hover_,
                         std::function<void()> command_, const QString &couleur_)
    : QPushButton(master), num_bouton(num_bouton_), pos_x(pos_x_), pos_y(pos_y_),
      image_normale(image_normale_), image_hover(image_hover_), command(std::move(command_)),
      couleur(couleur_), taille_demandee(42.0 / scaleFactor())
{
    // taille_demandee is 42 divided by the scale factor, rounded to whole units: at a factor of
    // 1.25 it is 33.6, so the button is 34 x 34.
    const int cote = static_cast<int>(std::lround(taille_demandee));
    setFixedSize(cote, cote);
    setIcon(image_normale.icon());
    setIconSize(image_normale.taille);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // couleur is inserted as the fill; the caption colour and border are not set here.
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 0px; }")
                      .arg(couleur));
    connect(this, &QPushButton::clicked, this, [this] {
        if (this->command)
            this->command();
    });
    placerRelatif(this, pos_x, pos_y, Ancre::Centre);
    // num_bouton counts from zero, so button 0 reads "cuve 1".
    tooltip = new Tooltip(this, QStringLiteral("Mesurer l'absorbance de la cuve %1").arg(num_bouton + 1));
}

void Boutons_loi::on_enter() { montrerSurvol(this, image_hover, montre_hover, true); }

void Boutons_loi::on_leave() { montrerSurvol(this, image_normale, montre_hover, false); }

void Boutons_loi::enterEvent(QEnterEvent *event)
{
    on_enter();
    QPushButton::enterEvent(event);
}

void Boutons_loi::leaveEvent(QEvent *event)
{
    on_leave();
    QPushButton::leaveEvent(event);
}

} // namespace zelvaro
