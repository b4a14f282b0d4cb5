/*
 * Wraps each resources painter in a painted icon, so buttons are redrawn at every size and scale;
 * the phrase icon keeps its own copy of n for its bubble.
 */
#include "shell/button_icons.h"

#include "resources/artwork.h"
#include "resources/painted_icon.h"

namespace shell {

namespace buttonicons {

QIcon phrase(int n)
{
    return resources::paintedIcon([n](QSize size, qreal dpr) { return resources::phraseBubble(n, size, dpr); });
}

QIcon sounds() { return resources::paintedIcon(resources::speaker); }

QIcon start() { return resources::paintedIcon(resources::startArrow); }

QIcon program() { return resources::paintedIcon(resources::programIcon); }

}  // namespace buttonicons

}  // namespace shell
