// The right-click menu of a graph, its entries read from the two flags.
#include "graphs/GraphMenu.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QWidget>

#include <memory>

namespace zelvaro {
namespace {

TEST(GraphMenu, EntriesFollowTheFlagsAndCallTheirAction)
{
    // Each case pairs the two flags with the expected texts of entries 0 and 2, and with the
    // callback names their triggers must record.
    struct Cas
    {
        bool reticule, pleinEcran;
        const char *premiere, *seconde;
        const char *appelPremiere, *appelSeconde;
    };
    const Cas cas[] = {
        {false, false, "Afficher un réticule", "Afficher en plein écran", "afficherReticule", "afficherPleinEcran"},
        {true, false, "Masquer le réticule", "Afficher en plein écran", "masquerReticule", "afficherPleinEcran"},
        {false, true, "Afficher un réticule", "Réduire le plein écran", "afficherReticule", "reduirePleinEcran"},
        {true, true, "Masquer le réticule", "Réduire le plein écran", "masquerReticule", "reduirePleinEcran"},
    };
    QWidget parent;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.premiere + std::string(" / ") + c.seconde);
        QStringList appels;
        // Each callback appends its own name to `appels`. The list then shows which of the four
        // callbacks ran, and in what order.
        auto noter = [&appels](const char *nom) { return [&appels, nom] { appels << nom; }; };
        const EntreesMenuGraphique e{c.reticule, c.pleinEcran, noter("afficherReticule"),
                                     noter("masquerReticule"), noter("afficherPleinEcran"),
                                     noter("reduirePleinEcran")};
        // The menu also has `parent` as its Qt parent. Deleting it through the `unique_ptr`
        // removes it from `parent`'s children, so each case's menu is freed once.
        std::unique_ptr<QMenu> menu(creerMenuGraphique(&parent, e));
        EXPECT_EQ(menu->parent(), &parent);
        EXPECT_TRUE(menu->styleSheet().contains(QStringLiteral("white")));
        const QList<QAction *> actions = menu->actions();
        // Asserting the count stops the indexing below on a shorter list.
        ASSERT_EQ(actions.size(), 3);
        EXPECT_EQ(actions[0]->text(), QString::fromUtf8(c.premiere));
        EXPECT_TRUE(actions[1]->isSeparator());
        EXPECT_EQ(actions[2]->text(), QString::fromUtf8(c.seconde));
        for (QAction *a : actions)
            EXPECT_TRUE(a->isEnabled());

        actions[0]->trigger();
        actions[2]->trigger();
        // Exactly the two chosen callbacks must run, first then second. The two unchosen ones must
        // not run at all.
        EXPECT_EQ(appels, QStringList({c.appelPremiere, c.appelSeconde}));
    }
}

} // namespace
} // namespace zelvaro
