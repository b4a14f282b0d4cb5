#pragma once
// Small pictures painted for the shell's buttons.
#include <QIcon>

namespace shell {

namespace buttonicons {

QIcon phrase(int n);  // n = 1..9: a speech bubble, each in its own colour
QIcon sounds();       // a loudspeaker
QIcon start();        // a "go" arrow

}  // namespace buttonicons

}  // namespace shell
