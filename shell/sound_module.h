#pragma once
// The sound output lives in a module of its own (audio/), opened when the
// first sound is to be heard rather than when the program starts.
#include "shell/wave_player.h"

#include <memory>

namespace shell {

// The module's one entry, "td_make_wave_output".
using WaveOutputMaker = WaveOutput *(*)();

// The module's output; when the module cannot be opened, an output that
// plays nothing, like one without a sound device.
std::unique_ptr<WaveOutput> loadWaveOutput();

}  // namespace shell
