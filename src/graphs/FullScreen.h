// The full-screen view of a graph: the widgets around it leave the window's layout
// and the frame that holds the graph takes wider margins; leaving the view puts
// everything back as it was at start.
#pragma once

#include <QMargins>
#include <QPointer>

#include <vector>

class QLayout;
class QWidget;

namespace zelvaro {

// A layout whose contents margins the view changes.
struct MargesPleinEcran
{
    QLayout *layout = nullptr;
    QMargins pleinEcran; // the margins while the view is on
};

// Taking a widget out of its layout hides it: its layout item keeps its cell, span,
// stretch and alignment, the layout gives its room to the others, and putting it
// back is showing it again. The margins of the normal view are read when the
// switch is made, so make every switch of a window before entering any view.
//
// Views of one window may share widgets and margins (the left menu, the central
// frame): entering any view takes them out and leaving any view puts them back,
// whatever the other views' state, so once every view entered has been left, in
// whatever order, the window has its start layout again.
class VuePleinEcran
{
public:
    // `aRetirer`: the widgets the view takes out, each shown in the normal view.
    VuePleinEcran(std::vector<QWidget *> aRetirer, std::vector<MargesPleinEcran> marges);

    void afficher(); // enter the view
    void reduire();  // leave it
    bool actif() const { return mActif; }

private:
    void basculer(bool pleinEcran);

    struct Marges
    {
        QPointer<QLayout> layout;
        QMargins normales, pleinEcran;
    };
    std::vector<QPointer<QWidget>> mWidgets;
    std::vector<Marges> mMarges;
    bool mActif = false;
};

} // namespace zelvaro
