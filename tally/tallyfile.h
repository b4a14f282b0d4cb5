#pragma once
// Where the tally is kept and how it goes to and from disk: the grid as text
// in a private temporary file, compressed into the tally file. A save
// replaces the file in one step, so the old tally stays whole until the new
// one is complete.
#include "tally/scoregrid.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace tally {

inline constexpr const char *kTallyFileName = "Tesserindominoestally.tld";

// Puts bytes at path; true when the whole of them landed there.
using Writer = std::function<bool(const QString &path, const QByteArray &bytes)>;

// Beside the executable when that folder is writable, else in the user's
// data folder.
QString defaultTallyPath();

// Writes beside the target, flushes to disk and renames over the target.
bool writeAtomically(const QString &path, const QByteArray &bytes);

class TallyFile {
public:
    explicit TallyFile(QString path, Writer writer = writeAtomically);

    const QString &path() const { return path_; }
    // Nothing when there is no file. A file that cannot be read back raises
    // the codec's error or DamagedText, naming the file.
    std::optional<ScoreGrid> load() const;
    // False when any step failed; the file is then as it was.
    bool save(const ScoreGrid &grid) const;

private:
    QString path_;
    Writer writer_;
};

}  // namespace tally
