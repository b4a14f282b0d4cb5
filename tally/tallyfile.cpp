/*
 * Converts between a ScoreGrid and the compressed tally file by way of a plain-text file inside a
 * QTemporaryDir made for each call. load decompresses the tally into that scratch text and parses
 * it, and save writes the grid's text there, compresses it into a second scratch file and hands
 * the packed bytes to the writer. Both scratch files vanish when the QTemporaryDir goes out of
 * scope at the end of the call.
 */
#include "tally/tallyfile.h"

#include "tally/lzrw1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tally {
namespace {

// The grid's text while it is being loaded or saved; inside a private
// temporary folder that goes away with it.
constexpr const char *kTextName = "temp.txt";

// Turns a Qt path into the local 8-bit file-system encoding that the lzrw1 file functions take.
std::string local(const QString &path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

QString defaultTallyPath()
{
    const QString beside = QCoreApplication::applicationDirPath();
    if (QFileInfo(beside).isWritable())
        return QDir(beside).filePath(kTallyFileName);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(kTallyFileName);
}

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    // Creates any missing parent folders, so a first save into the data folder can succeed.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    // The explicit flush catches a failing write that commit() alone lets
    // through; commit() then syncs and renames.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

TallyFile::TallyFile(QString path, Writer writer) : path_(std::move(path)), writer_(std::move(writer)) {}

std::optional<ScoreGrid> TallyFile::load() const
{
    if (!QFileInfo::exists(path_))
        return std::nullopt;
    QTemporaryDir scratch;
    const QString text = scratch.filePath(kTextName);
    // Codec failures are not caught here and reach the caller unchanged.
    lzrw1::decompressFile(local(path_), local(text));
    QFile file(text);
    if (!file.open(QIODevice::ReadOnly))
        throw lzrw1::Error(lzrw1::message::cannotOpenInput(local(text)));
    try {
        return ScoreGrid::fromText(QString::fromUtf8(file.readAll()));
    } catch (const DamagedText &e) {
        // Rethrown with the tally file's path in front, as "path : reason".
        throw DamagedText(local(path_) + " : " + e.what());
    }
}

bool TallyFile::save(const ScoreGrid &grid) const
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString text = scratch.filePath(kTextName);
    const QString packed = scratch.filePath(kTallyFileName);
    QFile plain(text);
    const QByteArray bytes = grid.toText().toUtf8();
    if (!plain.open(QIODevice::WriteOnly) || plain.write(bytes) != bytes.size() || !plain.flush())
        return false;
    plain.close();
    try {
        lzrw1::compressFile(local(text), local(packed));
    } catch (const lzrw1::Error &) {
        return false;
    }
    QFile result(packed);
    // Only this writer call touches path_, and every earlier failure returns before it.
    return result.open(QIODevice::ReadOnly) && writer_(path_, result.readAll());
}

}  // namespace tally
