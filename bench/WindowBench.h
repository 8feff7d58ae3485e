// Benchmarks of a window as the user sees it: the time from an input event to the
// paint that shows its result on the screen.
//
// The program starts itself again as a child on the display BenchDisplay picks (a
// private Xvfb with openbox when it can). The child builds the window and, at
// every step, injects the input (a click, a pointer movement, a reading as the
// kinetics worker posts it) into its event loop at a recorded time t0 and says
// where on the screen its result must appear. The parent watches the X server's
// damage from its own connection: the step's time runs from t0 to the moment
// the server has drawn there (both on the same steady clock). Between steps the
// parent waits until the graph has been still for a while and counts the paints
// that reached the screen over it.
//
// No figure is taken from a wrong place: before the first step the parent waits
// until the X server has the window where the child believes it is, and keeps it
// there; before and after every step it checks that the window has not moved,
// that no other program's window lies over the graph, and, once the step's paint
// is over, that its result shows inside the rectangle predicted. A step that
// cannot be measured ends the program within seconds, saying what it waited
// for and what came instead.
//
// Without an X server the child runs on the offscreen platform, where nothing
// reaches a screen: the figure is then the in-process one (t0 to the end of the
// event that painted the graph and flushed the window), and every line printed
// says "offscreen".
//
// ZELVARO_BANC_PREFIXE, when set, is put before the child's command line (split
// at spaces): run it as
//   ZELVARO_BANC_PREFIXE="valgrind --tool=callgrind --collect-atstart=no" <bench>
// and callgrind counts the instructions of the measured steps alone, from each
// input to the end of its paint (every deadline is then 50 times longer).
#pragma once

#include <QRect>
#include <QString>

#include <memory>

class QWidget;

namespace zelvaro::bench {

// Where and how much of a step's result must show on the screen (global
// coordinates): the step ends at the first moment the screen has been drawn
// over at least `part` of `ou` since t0 (any pixel of it when `part` is 0).
struct Attendu
{
    QRect ou;
    double part = 0;
    QString quoi; // what shows there, for the message when it never does
};

// The child's side: the window under test and its steps.
class ScenarioFenetre
{
public:
    virtual ~ScenarioFenetre() = default;
    // The graph whose paints are timed and counted (shown, laid out, settled).
    virtual QWidget *graphique() = 0;
    // Untimed, before step i (a step window to open, a value to change); false
    // when it could not be done (said on the standard error).
    virtual bool preparer(int) { return true; }
    // The timed part of step i: injects the input now and returns at once, or
    // once its handler has run, as the input's own delivery would.
    virtual Attendu agir(int i) = 0;
    // Asked once a paint of the graph is over: whether it showed the step's result,
    // and not what was there before (the spectrum's graph is repainted where its
    // step window was before the data arrive).
    virtual bool peintureVoulue() { return true; }
    // Asked once step i's paint is over: where its result shows now (global
    // coordinates), which must lie inside what agir() predicted; empty when
    // there is nothing more to check.
    virtual QRect resultat(int) { return {}; }
    // A line printed with the figures (a part of the time measured on its own).
    virtual QString note() { return {}; }
};

// The whole program: `titre` names the figure in the summary, `enfant` builds
// the scenario in the child (a QApplication exists; it returns null on failure).
// Arguments: [runs] [warm-up].
int executerBancFenetre(int argc, char **argv, const char *titre, int runsParDefaut,
                        ScenarioFenetre *(*enfant)());

// An `enfant` for executerBancFenetre: the scenario if its ok() says it is ready.
template <class Scenario>
ScenarioFenetre *creerScenario()
{
    auto s = std::make_unique<Scenario>();
    return s->ok() ? s.release() : nullptr;
}

} // namespace zelvaro::bench
