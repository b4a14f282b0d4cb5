#pragma once
#include <QString>

namespace shell {

// Plays the built-in game-event sounds; this base plays nothing, so windows
// can be built and tested before the real player exists.
class Sounds {
public:
    virtual ~Sounds() = default;
    virtual void playsounds(const QString &name) { Q_UNUSED(name); }
};

}  // namespace shell
