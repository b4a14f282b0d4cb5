#include "files/safe_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace files {
namespace {

// The folder entry of the rename reaches the disk only with the folder itself.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Unbuffered, a write that stops short (a disk filling up) is tried again
// for the rest, which then fails with the reason.
bool writeAll(QSaveFile &file, QByteArrayView bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 now = file.write(bytes.data() + written, bytes.size() - written);
        if (now <= 0)
            return false;
        written += now;
    }
    return true;
}

}  // namespace

Saved replaceFile(const QString &path, QByteArrayView bytes)
{
    const QFileInfo target(path);
    if (target.isDir())
        return Saved::failed(QStringLiteral("a folder is in the way"));
    // QSaveFile refuses such a file too, but in words that name it again.
    if (target.exists() && !target.isWritable())
        return Saved::failed(QStringLiteral("the file is read-only"));
    const QString folder = target.absolutePath();
    if (!QDir().mkpath(folder))
        return Saved::failed(QStringLiteral("its folder cannot be made"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Saved::failed(file.errorString());
    if (!writeAll(file, bytes))
        return Saved::failed(file.error() == QFileDevice::NoError ? QStringLiteral("it could not be written whole")
                                                                  : file.errorString());
    // commit() syncs the file to the disk and renames it over the old one.
    if (!file.commit())
        return Saved::failed(file.errorString());
    syncFolder(folder);
    return Saved::done();
}

}  // namespace files
