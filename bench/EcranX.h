// What the X server draws, seen from a connection of our own: every damage to the
// screen, in batches (the events read at once), each stamped with the steady
// clock when it was read. The server reports a damage once it has executed the
// drawing, so a stamp is the moment a paint reached the screen, give or take the
// time this process takes to read it. No X header leaks from here.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zelvaro::bench {

struct Zone
{
    int x = 0, y = 0, w = 0, h = 0; // root window coordinates
    bool vide() const { return w <= 0 || h <= 0; }
    Zone inter(const Zone &o) const;
    long aire() const { return vide() ? 0 : long(w) * h; }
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

private:
    struct Prive;
    std::unique_ptr<Prive> d_;
    std::vector<LotDommages> lots_;
};

} // namespace zelvaro::bench
