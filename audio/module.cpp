// The entry of the sound module: the one function the game looks up in it.
#include "audio/sound_effect_output.h"
#include "shell/sound_module.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT shell::WaveOutput *td_make_wave_output() { return new audio::SoundEffectOutput; }

static_assert(std::is_same_v<decltype(&td_make_wave_output), shell::WaveOutputMaker>);
