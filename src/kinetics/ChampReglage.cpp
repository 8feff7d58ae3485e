/*
 * A spin box over a text field that holds whole numbers. Typed text must pass valider_entree, the
 * arrows walk the range through valeurSuivante and valeurPrecedente, and every text change, from
 * either source, reaches surChangement. Each step starts from the number parsed out of the text.
 * Text that is empty, rejected, or too large for an int counts as no number.
 */
#include "kinetics/ChampReglage.h"

#include <QLineEdit>
#include <QStyleOptionSpinBox>

#include <charconv>
#include <optional>
#include <string>

namespace zelvaro {

namespace {

// The number the field shows, when it is one that fits an int.
std::optional<int> nombreAffiche(const QString &texte)
{
    if (texte.isEmpty() || !valider_entree(texte))
        return std::nullopt;
    const std::string chiffres = texte.toStdString();
    int valeur = 0;
    // from_chars reports an out-of-range error for digits beyond an int, and that gives no number.
    const auto [fin, ec] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), valeur);
    // The end check also rejects any characters left after the digits.
    if (ec != std::errc() || fin != chiffres.data() + chiffres.size())
        return std::nullopt;
    return valeur;
}

} // namespace

ChampReglage::ChampReglage(const PlageReglage &plage, bool saisie, QWidget *parent)
    : QAbstractSpinBox(parent), m_plage(plage)
{
    setAlignment(Qt::AlignCenter);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Arrows only: the text cannot be edited, the arrows still step.
    lineEdit()->setReadOnly(!saisie);
    // surChangement is tested at each change, not here, because it is assigned after construction.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString &t) {
        if (surChangement)
            surChangement(t);
    });
}

void ChampReglage::setTexte(const QString &texte)
{
    lineEdit()->setText(texte);
}

void ChampReglage::stepBy(int steps)
{
    std::optional<int> valeur = nombreAffiche(text());
    // Each step starts from the previous step's result. From an empty field, steps -2 go to the
    // maximum first and then to valeurPrecedente of the maximum.
    for (int i = 0; i < std::abs(steps); ++i) {
        if (!valeur)
            valeur = steps > 0 ? m_plage.minimum : m_plage.maximum;
        else
            valeur = steps > 0 ? valeurSuivante(m_plage, *valeur) : valeurPrecedente(m_plage, *valeur);
    }
    // valeur stays empty only when steps is 0 and the text held no number, which leaves the text
    // as it was.
    if (valeur)
        lineEdit()->setText(QString::number(*valeur));
}

QAbstractSpinBox::StepEnabled ChampReglage::stepEnabled() const
{
    // Both directions stay enabled at the ends of the range, because stepping there wraps to the
    // other end.
    return StepUpEnabled | StepDownEnabled; // both ways wrap around
}

QValidator::State ChampReglage::validate(QString &input, int &) const
{
    // Intermediate is never returned, so Qt refuses any edit that valider_entree rejects,
    // keystroke by keystroke.
    return valider_entree(input) ? QValidator::Acceptable : QValidator::Invalid;
}

QSize ChampReglage::sizeHint() const
{
    // Four characters wide, plus the frame and the arrows.
    ensurePolished();
    const QFontMetrics fm(font());
    const QSize texte(fm.horizontalAdvance(QStringLiteral("0000")) + 4, fm.height() + 2);
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, texte, this);
}

QSize ChampReglage::minimumSizeHint() const
{
    // The same as sizeHint, so a layout never squeezes the field below four digits.
    return sizeHint();
}

} // namespace zelvaro
