/*
 * Builds the styled controls used by the options panels: a colour swatch button, a hand-painted
 * check box, a 0–10 slider that jumps to a click, an editable drop-down with a painted arrow, and
 * factories for row labels and title entries. Every control takes its text font from policeOptions
 * and its colours and box sizes from the constants below, so they look alike on the light panel.
 * The painting overrides first let Qt draw what it can, or skip it entirely, then draw their own
 * shapes with QPainter.
 */
#include "graphs/options/ControlesOptions.h"

#include "widgets/Display.h"
#include "widgets/Tooltip.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QStyleOptionComboBox>

#include <cmath>

namespace zelvaro {

namespace {

// The panel is light in both looks: its texts stay dark.
const QColor kTexte(QStringLiteral("#242424"));
// Accent used for the check box's border and fill; the style sheets below repeat it as a literal.
const QColor kMagenta(QStringLiteral("#d60093"));
const QColor kBordCase(QStringLiteral("#666666"));
const QColor kCoche(QStringLiteral("#dce4ee"));

// Side of the check box in pixels, border included; paintEvent insets the path by half the border
// so the 3 px pen stays inside these 24 px.
constexpr int kCoteCase = 24;
constexpr int kRayonCase = 6;
constexpr int kBordureCase = 3;
constexpr int kEcartTexte = 6;

} // namespace

QFont policeOptions(bool gras)
{
    return policeTheme(20, gras);
}

QString texteCurseur(double valeur)
{
    // Truncates toward zero before formatting, so 3.7 gives "3" and -2.5 gives "-2"; the long long
    // cast keeps QString::number from printing a decimal part.
    return QString::number(static_cast<long long>(std::trunc(valeur)));
}

// ---- Colour button --------------------------------------------------------------

BoutonCouleur::BoutonCouleur(const QString &couleur, const QString &bulle, QWidget *parent)
    : QPushButton(parent)
{
    // The 40 px width matches the button column (kColonneBouton) that the options rows reserve.
    setFixedSize(40, 32);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was, so the title entry keeps it.
    setFocusPolicy(Qt::NoFocus);
    setCouleur(couleur);
    tooltip = new Tooltip(this, bulle);
}

void BoutonCouleur::setCouleur(const QString &couleur)
{
    // Keeps the caller's spelling (for example "black"), which couleur() returns; only the style
    // sheet gets the normalised form.
    couleur_ = couleur;
    // Through QColor: only a valid colour's "#rrggbb" reaches the style sheet.
    const QString fond = QColor(couleur).name();
    // The hover rule repeats the same background so the button does not change colour under the
    // pointer.
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 2px solid #979da2;"
                                 " border-radius: 6px; }"
                                 " QPushButton:hover { background: %1; }")
                      .arg(fond));
}

// ---- Check box --------------------------------------------------------------------

CaseACocher::CaseACocher(const QString &texte, bool cochee, QWidget *parent) : QCheckBox(texte, parent)
{
    setFont(policeOptions(false));
    setChecked(cochee);
    // Without WA_Hover, entering or leaving the widget would not repaint it, and the underMouse()
    // fill in paintEvent would lag.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

QSize CaseACocher::sizeHint() const
{
    const QFontMetrics fm(font());
    // Box, gap and text side by side plus 2 px slack: a text 100 px wide gives 24 + 6 + 100 + 2 =
    // 132 px; the height is the taller of box and font, plus 2.
    return {kCoteCase + kEcartTexte + fm.horizontalAdvance(text()) + 2,
            std::max(kCoteCase, fm.height()) + 2};
}

// The whole rectangle counts as the button, so a click on the text toggles the box as well.
bool CaseACocher::hitButton(const QPoint &pos) const { return rect().contains(pos); }

void CaseACocher::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the path, so insetting by 1.5 px and shrinking the side to 21 px keeps
    // the stroke within 0–24 px; with a height of 26 the box's top is (26 - 24) / 2 + 1.5 = 2.5.
    const QRectF boite(kBordureCase / 2.0, (height() - kCoteCase) / 2.0 + kBordureCase / 2.0,
                       kCoteCase - kBordureCase, kCoteCase - kBordureCase);
    // Hover and checked both fill the box in magenta; only a checked box also gets the tick, so
    // hovering an unticked box previews it without a mark.
    const bool plein = isChecked() || underMouse();
    p.setPen(QPen(plein ? kMagenta : kBordCase, kBordureCase));
    p.setBrush(plein ? QBrush(kMagenta) : Qt::NoBrush);
    p.drawRoundedRect(boite, kRayonCase, kRayonCase);
    if (isChecked()) {
        QPainterPath coche;
        // The tick's points are fractions of the box, so it follows any change to kCoteCase.
        coche.moveTo(boite.left() + boite.width() * 0.22, boite.top() + boite.height() * 0.52);
        coche.lineTo(boite.left() + boite.width() * 0.42, boite.top() + boite.height() * 0.72);
        coche.lineTo(boite.left() + boite.width() * 0.78, boite.top() + boite.height() * 0.30);
        p.setPen(QPen(kCoche, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(coche);
    }
    p.setPen(kTexte);
    p.setFont(font());
    // The text starts after the box and the gap, at x = 30, and takes the rest of the width.
    const QRect zoneTexte(kCoteCase + kEcartTexte, 0, width() - kCoteCase - kEcartTexte, height());
    p.drawText(zoneTexte, Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ---- Other controls ----------------------------------------------------------------

QLabel *creerEtiquette(const QString &texte, QWidget *parent)
{
    auto *l = new QLabel(texte, parent);
    // PlainText keeps a label containing markup-like characters from being read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setFont(policeOptions(false));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The dark text colour is set through the palette because the panel behind the labels is
    // light.
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, kTexte);
    l->setPalette(pal);
    return l;
}

CurseurOptions::CurseurOptions(double valeur, QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 10);
    setSingleStep(1);
    setPageStep(1);
    // nearbyint rounds to the nearest integer in the current rounding mode (ties to even by
    // default: 2.5 gives 2, 3.5 gives 4); QSlider clamps anything outside 0–10.
    setValue(static_cast<int>(std::nearbyint(valeur)));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral(
        "QSlider { background: transparent; min-height: 24px; }"
        " QSlider::groove:horizontal { height: 6px; background: #939ba2; border-radius: 3px; }"
        " QSlider::sub-page:horizontal { background: #666666; border-radius: 3px; }"
        " QSlider::handle:horizontal { background: #d60093; width: 18px; margin: -6px 0;"
        " border-radius: 9px; }"
        " QSlider::handle:horizontal:hover { background: #FF04AD; }"));
}

void CurseurOptions::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect poignee = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        // Only a press off the handle moves it; a press on the handle is left to the base class,
        // which starts the drag.
        if (!poignee.contains(event->position().toPoint())) {
            const QRect rainure = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
            // The usable travel is the groove minus the handle, and x is measured to the handle's
            // centre: with a groove 110 wide and a handle 18 wide, a click 55 px into the groove
            // gives x = 46 of a course of 92, so the value becomes 5.
            const int course = rainure.width() - poignee.width();
            const int x = event->position().toPoint().x() - rainure.x() - poignee.width() / 2;
            setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), x, course));
        }
    }
    // Called after the jump, so the base class finds the handle under the pointer and the drag
    // continues from there.
    QSlider::mousePressEvent(event);
}

ListeOptions::ListeOptions(const QStringList &valeurs, const QString &valeur, int largeur, QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    // A typed text is never added to the list: only a choice from the list applies.
    setInsertPolicy(QComboBox::NoInsert);
    addItems(valeurs);
    // On an editable box this sets the edit text, so a value missing from the list is still shown.
    setCurrentText(valeur);
    setFixedWidth(largeur);
    setCursor(Qt::PointingHandCursor);
    setFont(policeOptions(true));
    // The line edit and the popup view are separate widgets and are given the bold font each.
    lineEdit()->setFont(policeOptions(true));
    view()->setFont(policeOptions(true));
    // The style sheet removes the arrow image; paintEvent draws its own arrow in the drop-down's
    // place.
    setStyleSheet(QStringLiteral(
        "QComboBox { background: white; color: #d60093; border: 2px solid #979da2;"
        " border-radius: 6px; padding: 1px 2px 1px 4px; }"
        " QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right;"
        " width: 20px; background: #aaaaaa; border-top-right-radius: 4px;"
        " border-bottom-right-radius: 4px; }"
        " QComboBox::drop-down:hover { background: #817979; }"
        " QComboBox::down-arrow { image: none; }"
        " QComboBox QAbstractItemView { background: white; color: #d60093;"
        " selection-background-color: #e6e6e6; selection-color: #d60093; }"));
}

void ListeOptions::paintEvent(QPaintEvent *event)
{
    // The base paint runs first so the triangle lands on top of the styled drop-down button.
    QComboBox::paintEvent(event);
    // The style sheet colours the arrow's button; the arrow is drawn over it.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRectF bouton = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const QPointF c = bouton.center();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A white triangle 10 px wide and 6 px tall, pointing down, centred on the arrow's sub-control
    // rectangle.
    p.drawPolygon(QPolygonF({c + QPointF(-5, -2.5), c + QPointF(5, -2.5), c + QPointF(0, 3.5)}));
}

QLineEdit *creerSaisieTitre(const QString &texte, QWidget *parent)
{
    auto *e = new QLineEdit(texte, parent);
    e->setFont(policeOptions(true));
    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    e->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: #d60093;"
                                    " border: 2px solid #979da2; border-radius: 6px;"
                                    " padding: 2px 6px; }"));
    // Puts the caret at the start, so a long title shows its beginning rather than its end.
    e->setCursorPosition(0);
    return e;
}

} // namespace zelvaro
