#pragma once
// Where the tally is kept and how it goes to and from disk: the grid as
// text, compressed into the tally file. A save replaces the file in one
// step, so the old tally stays whole until the new one is complete.
#include "files/safe_write.h"
#include "tally/score_grid.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace tally {

inline constexpr const char *kTallyFileName = "Tesserindominoestally.tld";

// Puts bytes at path, whole or not at all.
using Writer = std::function<files::Saved(const QString &path, const QByteArray &bytes)>;

// Beside the executable or in the user's data folder (files/folders.h).
QString defaultTallyPath();

// An earlier version held the grid's text in a private folder
// "<program>-XXXXXX" of the temporary folder while loading and saving; a
// crash left it there. Removes such folders of this user that hold nothing
// but that text or a packed tally.
void removeScratchLeftovers(const QString &temporaryFolder, const QString &programName);

class TallyFile {
public:
    explicit TallyFile(QString path, Writer writer = files::replaceFile);

    const QString &path() const { return path_; }
    // Nothing when there is no file. A file that cannot be read back raises
    // the codec's error or DamagedText, naming the file.
    std::optional<ScoreGrid> load() const;
    // On failure the file is as it was.
    files::Saved save(const ScoreGrid &grid) const;
    // Moves a file that cannot be read out of the way, to the path with
    // ".damaged" added (then ".damaged.1", ".damaged.2", ... when taken).
    // The new path; empty when it could not be moved.
    QString setAside() const;

private:
    QString path_;
    Writer writer_;
};

}  // namespace tally
