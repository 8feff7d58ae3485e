// The appearance settings of the graphs: the rule that ties the two grid switches.
#include "graphs/Apparence.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

TEST(Grilles, TheSecondaryGridNeverShowsWithoutTheMainOne)
{
    const struct
    {
        Grilles avant;
        bool principale; // which box is clicked
        Grilles apres;
    } cas[] = {
        {{1, 1}, true, {0, 0}},  {{1, 0}, true, {0, 0}},  {{0, 0}, true, {1, 0}},
        {{1, 1}, false, {1, 0}}, {{1, 0}, false, {1, 1}}, {{0, 0}, false, {1, 1}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(c.principale ? basculerGrillePrincipale(c.avant) : basculerGrilleSecondaire(c.avant), c.apres)
            << c.avant.principale << c.avant.secondaire << (c.principale ? " main" : " secondary");

    // Every sequence of up to eight clicks from the start stays among the three pairs.
    for (int sequence = 0; sequence < (1 << 8); ++sequence) {
        Grilles g;
        for (int i = 0; i < 8; ++i) {
            g = (sequence >> i) & 1 ? basculerGrillePrincipale(g) : basculerGrilleSecondaire(g);
            ASSERT_TRUE(g.secondaire <= g.principale) << "sequence " << sequence << " click " << i;
        }
    }
}

} // namespace
} // namespace zelvaro
