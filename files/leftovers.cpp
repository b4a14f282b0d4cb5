/*
 * Removes each plain, hidden or system file beside path whose whole name is a dot, the escaped
 * file name, a dot and six letters or digits. Symbolic links are kept even when they match.
 */
#include "files/leftovers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace files {

void removeSaveLeftovers(const QString &path)
{
    const QFileInfo file(path);
    // The six characters mkstemp() put in place of "XXXXXX".
    const QRegularExpression leftover(
        QRegularExpression::anchoredPattern("\\." + QRegularExpression::escape(file.fileName()) + "\\.[A-Za-z0-9]{6}"));
    QDir folder = file.absoluteDir();
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (leftover.match(entry.fileName()).hasMatch() && !entry.isSymLink())
            folder.remove(entry.fileName());
    }
}

}  // namespace files
