#pragma once
// Clearing away what a save cut short by a crash left behind.
#include <QString>

namespace files {

// Removes the temporary files ".NAME.XXXXXX" that an earlier way of saving
// left beside the file at path when the program died in mid-save. Nothing
// else is touched: not the file, not other programs' files, not a user's
// copy such as "NAME.backup".
void removeSaveLeftovers(const QString &path);

}  // namespace files
