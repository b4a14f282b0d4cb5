#include "artwork.h"
// Drawn in a following change.
