#pragma once
#include <QString>

namespace shell::helppages {

// The rich text of help page memo<n>, n = 1..7; empty for any other n.
QString page(int n);

}  // namespace shell::helppages
