#pragma once
// Replacing a whole file so that a crash or a full disk never leaves half of it.
#include <QByteArrayView>
#include <QString>

namespace shell {

// Writes bytes to a temporary file beside path, flushes it to the disk and
// renames it over path; an existing file's permissions are kept and a link is
// followed to the file it names. On failure the old file stays as it was, no
// temporary file is left behind, and false is returned.
bool replaceFile(const QString &path, QByteArrayView bytes);

}  // namespace shell
