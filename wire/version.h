#pragma once
// The version every player sends at login and the host compares; it comes
// from the project's VERSION in CMake and is written nowhere else.
#include <string_view>

namespace wire {

inline constexpr std::string_view kVersion = TD_VERSION;

}  // namespace wire
