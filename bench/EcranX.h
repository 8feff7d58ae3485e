// What the X server draws, seen from a connection of our own: every damage to the
// screen, in batches (the events read at once), each stamped with the steady
// clock when it was read. The server reports a damage once it has executed the
// drawing, so a stamp is the moment a paint reached the screen, give or take the
// time this process takes to read it. No X header leaks from here.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvaro::bench {

struct Zone
{
    int x = 0, y = 0, w = 0, h = 0; // root window coordinates
    bool vide() const { return w <= 0 || h <= 0; }
    Zone inter(const Zone &o) const;
    long aire() const { return vide() ? 0 : long(w) * h; }
    bool contient(const Zone &o) const { return !o.vide() && inter(o).aire() == o.aire(); }
    bool operator==(const Zone &) const = default;
    std::string texte() const; // "WxH+X+Y", as X geometries are written
};

struct LotDommages
{
    double ms = 0; // steady clock, when read
    std::vector<Zone> zones;
    bool touche(const Zone &z) const;
};

class EcranX
{
public:
    // Watches the whole screen of `display` (":N"). ok() is false when the display
    // cannot be opened or has no DAMAGE extension.
    explicit EcranX(const std::string &display);
    ~EcranX();
    EcranX(const EcranX &) = delete;
    EcranX &operator=(const EcranX &) = delete;

    bool ok() const;
    int descripteur() const; // to poll; readable when the server sent something
    // Reads every event the server has sent so far into lots().
    void lire();
    const std::vector<LotDommages> &lots() const { return lots_; }

    // What the program is doing, said if the server goes away meanwhile (the
    // connection's end would otherwise only say that it broke).
    static void direEnCours(const std::string &quoi);

    // The questions below ask the server and wait for its answer, which reads the
    // damage that came meanwhile: they stamp it at once, so ask them only while
    // no step is timed.

    // Where the X window `fenetre` is on the screen; none when it is not viewable.
    std::optional<Zone> place(unsigned long fenetre);
    // The viewable windows stacked above the top-level window that holds
    // `fenetre` and lying over part of `z`, one line each (id, place, program, its
    // process); those of process `pid` only when `aussiDuProcessus`.
    std::vector<std::string> fenetresDessus(unsigned long fenetre, const Zone &z, long pid, bool aussiDuProcessus);

private:
    struct Prive;
    std::unique_ptr<Prive> d_;
    std::vector<LotDommages> lots_;
};

} // namespace zelvaro::bench
