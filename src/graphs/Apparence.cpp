/*
 * Supplies the choice lists of the options windows and the two grid switches, whose rules keep the
 * secondary grid from showing without the main one.
 */
#include "graphs/Apparence.h"

namespace zelvaro {

QStringList taillesTitre()
{
    return {QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
            QStringLiteral("28"), QStringLiteral("32"), QStringLiteral("38"), QStringLiteral("48"),
            QStringLiteral("52"), QStringLiteral("56")};
}

QStringList unitesConcentration()
{
    return {QStringLiteral("mol.L⁻¹"), QStringLiteral("mmol.L⁻¹"), QStringLiteral("g.L⁻¹"),
            QStringLiteral("mg.L⁻¹")};
}

Grilles basculerGrillePrincipale(Grilles g)
{
    if (g.principale == 1)
        return {0, 0};
    return {1, g.secondaire};
}

Grilles basculerGrilleSecondaire(Grilles g)
{
    // From (0, 0) or (1, 0), a click on the secondary box gives (1, 1), so the main grid always
    // comes on with it.
    if (g.secondaire == 1)
        return {g.principale, 0};
    return {1, 1};
}

} // namespace zelvaro
