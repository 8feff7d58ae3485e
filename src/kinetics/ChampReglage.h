// A field of the kinetics settings: a whole number with up and down arrows that
// step by the field's step and wrap around at both ends of its range. The delay
// and the interval change by the arrows only; the duration also takes typed
// digits, any whole number, since its range binds only the arrows.
#pragma once

#include "kinetics/Reglages.h"

#include <QAbstractSpinBox>

#include <functional>

namespace zelvaro {

class ChampReglage : public QAbstractSpinBox
{
    Q_OBJECT
public:
    ChampReglage(const PlageReglage &plage, bool saisie, QWidget *parent = nullptr);

    QString texte() const { return text(); }
    void setTexte(const QString &texte);
    // Told every new text, from the arrows or from typing.
    std::function<void(const QString &)> surChangement;

    // One arrow step per unit of `steps`, from the number shown; an empty field
    // goes to the bottom of the range upwards and to its top downwards.
    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString &input, int &pos) const override;

private:
    PlageReglage m_plage;
};

} // namespace zelvaro
