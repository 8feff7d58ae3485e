// The controls of the options windows: colour buttons, check boxes, sliders,
// title entries and lists, in the windows' look.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;

namespace zelvaro {

class Tooltip;

// "Calibri" 20, normal for the row labels and check boxes, bold for the title
// entries, the lists and the colour picker's confirm button.
QFont policeOptions(bool gras);

// What a slider's tip shows for a value: its integer part in digits ("3", never "3.0").
QString texteCurseur(double valeur);

// A small button filled with a colour, the same under the pointer, with a grey
// border. It holds the colour as given ("black", "#rrggbb"); the colour picker
// starts from it.
class BoutonCouleur : public QPushButton
{
    Q_OBJECT
public:
    BoutonCouleur(const QString &couleur, const QString &bulle, QWidget *parent);

    QString couleur() const { return couleur_; }
    void setCouleur(const QString &couleur);

    Tooltip *tooltip = nullptr;

private:
    QString couleur_;
};

// A check box with a rounded box filled in magenta when ticked or under the
// pointer. A click anywhere on it (box or text) toggles it.
class CaseACocher : public QCheckBox
{
    Q_OBJECT
public:
    CaseACocher(const QString &texte, bool cochee, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

// An editable field with a drop-down list of fixed values, showing `valeur`.
class ListeOptions : public QComboBox
{
    Q_OBJECT
public:
    ListeOptions(const QStringList &valeurs, const QString &valeur, int largeur, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A row label on the options panel.
QLabel *creerEtiquette(const QString &texte, QWidget *parent);
// A slider from 0 to 10 in whole steps, standing at `valeur`. A click on the
// groove takes the knob straight there (and the drag goes on from it).
class CurseurOptions : public QSlider
{
    Q_OBJECT
public:
    CurseurOptions(double valeur, QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
// The one-line title entry, holding `texte`.
QLineEdit *creerSaisieTitre(const QString &texte, QWidget *parent);

} // namespace zelvaro
