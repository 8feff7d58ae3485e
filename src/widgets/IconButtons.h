// The icon buttons: `Mes_Boutons` (picture over a caption, for the left menu and
// the screens' right-hand columns) and `Boutons_loi` (the cuvette buttons of the
// standards table). Both swap to a second picture while the pointer is over them.
#pragma once

#include "widgets/Picture.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <functional>

class QMouseEvent;

namespace zelvaro {

class Tooltip;

class Mes_Boutons : public QToolButton
{
    Q_OBJECT
public:
    // `master` must carry a QGridLayout; the button goes into cell (row, col).
    Mes_Boutons(QWidget *master, const QString &text, const QString &text_tooltip,
                const Picture &image_normale, const Picture &image_hover, int row, int col,
                std::function<void()> command, const QString &etat = QStringLiteral("normal"));

    QString text_;
    QString text_tooltip;
    int row, column;
    std::function<void()> command;
    Picture image_normale, image_hover;
    QString etat;
    Tooltip *tooltip = nullptr;
    bool montre_hover = false; // the hover picture is the one shown

    // Buttons that open a pop-up have no command: their handler runs on the press of
    // the left button and gets the pointer's screen position.
    std::function<void(QPoint)> on_press;

    void on_enter();
    void on_leave();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The pop-up the press opened. It holds the pointer while open, so no leave
    // reaches the button: its closing puts the normal picture back when the
    // pointer is elsewhere.
    QPointer<QWidget> popup_;
};

class Boutons_loi : public QPushButton
{
    Q_OBJECT
public:
    Boutons_loi(QWidget *master, int num_bouton, double pos_x, double pos_y,
                const Picture &image_normale, const Picture &image_hover,
                std::function<void()> command, const QString &couleur);

    int num_bouton;
    double pos_x, pos_y;
    Picture image_normale, image_hover;
    std::function<void()> command;
    QString couleur;
    double taille_demandee; // 42 / scaleFactor, before the toolkit's scaling
    Tooltip *tooltip = nullptr;
    bool montre_hover = false;

    void on_enter();
    void on_leave();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

} // namespace zelvaro
