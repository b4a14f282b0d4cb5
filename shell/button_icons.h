#pragma once
// The icons of the shell's buttons and of the program's windows, painted
// afresh at every size and display scale they are shown at.
#include <QIcon>

namespace shell {

namespace buttonicons {

QIcon phrase(int n);  // n = 1..9: a speech bubble with its number, each in its own accent
QIcon sounds();       // a loudspeaker
QIcon start();        // a "go" arrow
QIcon program();      // the program's own icon: an ivory bone on the felt

}  // namespace buttonicons

}  // namespace shell
