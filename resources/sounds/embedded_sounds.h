#pragma once

namespace sounds {

// Makes the wave files readable under ":/sounds/". Needed because a static
// link drops resource data that nothing refers to; calling it again is harmless.
void registerResources();

}  // namespace sounds
