#include "resources/sounds/embedded_sounds.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function in the global namespace, so it cannot
// be called from inside ours.
static void initSoundsResource() { Q_INIT_RESOURCE(sounds); }

namespace sounds {

void registerResources()
{
    static const bool registered = (initSoundsResource(), true);
    Q_UNUSED(registered);
}

}  // namespace sounds
