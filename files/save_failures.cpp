/*
 * Tells say_ only the first failure of each path, as one line with native separators. told_
 * remembers every path already told for the object's life.
 */
#include "files/save_failures.h"

#include <QDir>

namespace files {

SaveFailures::SaveFailures(std::function<void(const QString &line)> say) : say_(std::move(say)) {}

void SaveFailures::failed(const QString &path, const QString &reason)
{
    if (told_.contains(path))
        return;
    told_.insert(path);
    say_("Could not save " + QDir::toNativeSeparators(path) + ": " + reason + ".");
}

}  // namespace files
