/*
 * Replaces a file atomically by writing the bytes to a hidden temporary file in the target's own
 * folder, syncing it and renaming it over the target, so readers see either the old contents or
 * the new. The helpers work out the mode for a new file, repeat writes until every byte is
 * written, and sync the folder once the rename is done.
 */
#include "shell/filereplace.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {
namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as open() would
constexpr mode_t kPermissionBits = 07777;

mode_t modeForNewFile()
{
    // The umask can only be read by setting it, so it is set to zero and restored at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return kNewFileMode & ~mask;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    const char *next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        // An interrupted write is retried; a write of zero bytes counts as failure, so the loop
        // cannot spin.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

// The folder entry of the rename reaches the disk only with the folder itself.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool replaceFile(const QString &path, QByteArrayView bytes)
{
    const QFileInfo info(path);
    const QFileInfo target(info.exists() ? info.canonicalFilePath() : info.absoluteFilePath());
    const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(target.absolutePath());

    struct stat old {};
    const bool replacing = ::stat(finalName.constData(), &old) == 0;
    const mode_t mode = replacing ? (old.st_mode & kPermissionBits) : modeForNewFile();

    // The temporary file goes in the target's folder so that the rename stays on one file system.
    QByteArray tempName = folder + "/." + QFile::encodeName(target.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // The file is always closed, even after an earlier failure, and an error from close also fails
    // the replace.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tempName.constData(), finalName.constData()) == 0;
    if (!ok) {
        ::unlink(tempName.constData());
        return false;
    }
    syncFolder(folder);
    return true;
}

}  // namespace shell
