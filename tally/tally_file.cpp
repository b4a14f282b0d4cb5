/*
 * Loads and saves the tally. load reads the whole file, decompresses it with lzrw1 and parses the
 * text as a ScoreGrid; save does the reverse and hands the bytes to the Writer. A file that fails
 * to load can be renamed aside, and old scratch folders are swept from the temporary folder.
 */
#include "tally/tally_file.h"

#include "files/folders.h"
#include "tally/lzrw1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <unistd.h>

namespace tally {
namespace {

constexpr const char *kDamaged = ".damaged";
// What the earlier version's scratch folder held: the text and the packed tally.
constexpr const char *kScratchText = "temp.txt";

// The path in the local file-name encoding, for the codec's std::string messages.
std::string local(const QString &path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

QString defaultTallyPath() { return QDir(files::folderFor(files::UserFolder::data)).filePath(kTallyFileName); }

void removeScratchLeftovers(const QString &temporaryFolder, const QString &programName)
{
    const QRegularExpression scratch(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(programName) + "-[A-Za-z0-9]{6}"));
    const QStringList held{kScratchText, kTallyFileName};
    QDir folder(temporaryFolder);
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // Only folders whose whole name matches, that are not links, and that this user owns.
        if (!scratch.match(entry.fileName()).hasMatch() || entry.isSymLink() || entry.ownerId() != ::getuid())
            continue;
        QDir leftover(entry.absoluteFilePath());
        const QStringList inside = leftover.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // An empty folder passes too and is simply removed.
        if (!std::all_of(inside.begin(), inside.end(), [&](const QString &name) {
                return held.contains(name) && QFileInfo(leftover.filePath(name)).isFile();
            }))
            continue;
        for (const QString &name : inside)
            leftover.remove(name);
        folder.rmdir(entry.fileName());
    }
}

TallyFile::TallyFile(QString path, Writer writer) : path_(std::move(path)), writer_(std::move(writer)) {}

std::optional<ScoreGrid> TallyFile::load() const
{
    // A missing file means no tally yet; one that exists but cannot be opened or read is an error.
    if (!QFileInfo::exists(path_))
        return std::nullopt;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        throw lzrw1::Error(lzrw1::message::cannotOpenInput(local(path_)));
    const QByteArray packed = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw lzrw1::Error(lzrw1::message::decompressRead(local(path_)));
    const std::string text = lzrw1::decompress(std::string_view(packed.constData(), std::size_t(packed.size())),
                                               local(path_));
    try {
        // Decoded as UTF-8, the encoding toStdString() gives the text in save().
        return ScoreGrid::fromText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    } catch (const DamagedText &e) {
        throw DamagedText(local(path_) + " : " + e.what());
    }
}

files::Saved TallyFile::save(const ScoreGrid &grid) const
{
    std::string packed;
    try {
        // A codec Error, such as text too long for the header's size field, becomes a failed save
        // instead of an exception.
        packed = lzrw1::compress(grid.toText().toStdString());
    } catch (const lzrw1::Error &e) {
        return files::Saved::failed(QString::fromStdString(e.what()));
    }
    return writer_(path_, QByteArray::fromStdString(packed));
}

QString TallyFile::setAside() const
{
    QString aside = path_ + kDamaged;
    // isSymLink() is asked as well because exists() is false for a link whose target is missing,
    // yet such a name is still taken.
    for (int n = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path_ + kDamaged + '.' + QString::number(n);
    // rename() never replaces a file that exists.
    return QFile::rename(path_, aside) ? aside : QString();
}

}  // namespace tally
