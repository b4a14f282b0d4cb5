#pragma once
// Replacing a whole file so that a crash or a full disk never leaves half of
// it, and saying why when that could not be done.
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace files {

// Whether a save landed; when not, why, in words for the player.
class Saved {
public:
    static Saved done() { return Saved({}); }
    static Saved failed(QString reason) { return Saved(std::move(reason)); }

    explicit operator bool() const { return reason_.isEmpty(); }
    const QString &reason() const { return reason_; }

private:
    explicit Saved(QString reason) : reason_(std::move(reason)) {}
    QString reason_;
};

// Told of a save that failed: the file and the reason.
using SaveFailed = std::function<void(const QString &path, const QString &reason)>;

// Writes the bytes to a temporary file beside path, flushes it to the disk
// and renames it over path; a missing folder is made first. An existing
// file keeps its permissions and a link is followed to the file it names.
// A file the user made read-only is not replaced, nor is a folder standing
// where the file should be. On failure the old file stays as it was and no
// temporary file is left behind.
Saved replaceFile(const QString &path, QByteArrayView bytes);

}  // namespace files
