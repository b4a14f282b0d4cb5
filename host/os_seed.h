#pragma once
#include "deal/generator.h"

namespace host {

// A round's seed: 32 bytes from the operating system's random source.
deal::Seed osSeed();

}  // namespace host
