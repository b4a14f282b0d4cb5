// Parses arbitrary bytes as a settings file, writes a key and checks that no
// byte outside the written line changed. Input: a section name line, a key
// name line, then the file; names that are not plain words fall back to ours.
#include "shell/ini_file.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kSection = QStringLiteral("Tesserindominoes");
const QString kKey = QStringLiteral("Top");
const QString kOtherKey = QStringLiteral("Left");
const QString kWritten = QStringLiteral("x\r\ny");
const QString kWrittenAsRead = QStringLiteral("x y");

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray nextLine(QByteArray &rest)
{
    const qsizetype lf = rest.indexOf('\n');
    const QByteArray line = lf < 0 ? rest : rest.first(lf);
    rest = lf < 0 ? QByteArray() : rest.sliced(lf + 1);
    return line;
}

QString plainNameOr(const QByteArray &bytes, const QString &fallback)
{
    const QString name = QString::fromUtf8(bytes);
    const auto special = [](QChar c) { return QStringLiteral("=[];#\r\n").contains(c); };
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    if (name.isEmpty() || std::any_of(name.begin(), name.end(), special) || blank(name.front()) || blank(name.back()))
        return fallback;
    return name;
}

qsizetype commonPrefix(const QByteArray &a, const QByteArray &b)
{
    const qsizetype most = std::min(a.size(), b.size());
    qsizetype n = 0;
    while (n < most && a[n] == b[n])
        ++n;
    return n;
}

qsizetype commonSuffix(const QByteArray &a, const QByteArray &b)
{
    const qsizetype most = std::min(a.size(), b.size());
    qsizetype n = 0;
    while (n < most && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString section = plainNameOr(nextLine(text), kSection);
    const QString key = plainNameOr(nextLine(text), kKey);

    const shell::IniFile original = shell::IniFile::parse(text);
    check(original.text() == text);
    const auto before = original.value(section, key);
    const auto otherBefore = original.value(section, kOtherKey);

    shell::IniFile edited = original;
    edited.setValue(section, key, kWritten);
    const QByteArray written = edited.text();
    const shell::IniFile reparsed = shell::IniFile::parse(written);
    check(reparsed.value(section, key) == kWrittenAsRead);
    if (key.compare(kOtherKey, Qt::CaseInsensitive) != 0)
        check(reparsed.value(section, kOtherKey) == otherBefore);

    // Only the old value gave way, or lines were added: every other old
    // byte stands before or after the change. Values that are not UTF-8
    // are read with replacement characters, so their length in the file
    // is not known here.
    const bool validUtf8 = QString::fromUtf8(text).toUtf8() == text;
    if (validUtf8) {
        const qsizetype replaced = before ? before->toUtf8().size() : 0;
        check(commonPrefix(text, written) + commonSuffix(text, written) >= text.size() - replaced);
    }

    // A file that ended without a line end still does; a byte-order mark
    // alone is an empty file.
    const bool empty = text.isEmpty() || text == "\xEF\xBB\xBF";
    check(written.endsWith('\n') == (empty || text.endsWith('\n')));

    // Putting the old value back gives the old file, where the value can be
    // written as it was (no line break in it).
    if (before && validUtf8 && !before->contains(u'\r')) {
        edited.setValue(section, key, *before);
        check(edited.text() == text);
    }
    return 0;
}
