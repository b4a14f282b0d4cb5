/*
 * Splits a settings file's bytes into lines, each kept as a body plus its own line end, so that
 * text() rebuilds unchanged content byte for byte. A lookup finds a section header and then a key
 * within the span up to the next header. setValue either rewrites only the value part of a found
 * line or inserts new lines in the file's own line-end style. load records whether the file could
 * be read, and save refuses a file that was unreadable or has no path.
 */
#include "shell/ini_file.h"

#include <QFile>
#include <QFileInfo>

namespace shell {
namespace {

constexpr char kLf = '\n';
constexpr char kCr = '\r';
const QByteArray kLfEnd("\n");
const QByteArray kCrLfEnd("\r\n");
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray trimmedBlanks(QByteArrayView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.sliced(first, last - first).toByteArray();
}

bool sameName(const QByteArray &inFile, QStringView wanted)
{
    return QString::fromUtf8(inFile).compare(wanted, Qt::CaseInsensitive) == 0;
}

std::optional<QByteArray> sectionName(const QByteArray &body)
{
    const QByteArray line = trimmedBlanks(body);
    const qsizetype close = line.indexOf(']');
    if (!line.startsWith('[') || close < 0)
        return std::nullopt;
    // The name lies between the "[" and the first "]", with its blanks trimmed, and text after the
    // "]" is ignored: "[Main] ; note" is the section "Main".
    return trimmedBlanks(QByteArrayView(line).sliced(1, close - 1));
}

std::optional<QByteArray> keyName(const QByteArray &body)
{
    const QByteArray line = trimmedBlanks(body);
    const qsizetype equals = line.indexOf('=');
    // The header test comes first, so "[a=b]" is a section line and not the key "[a".
    if (line.startsWith(';') || line.startsWith('#') || sectionName(line) || equals < 0)
        return std::nullopt;
    QByteArray name = trimmedBlanks(QByteArrayView(line).first(equals));
    // A line such as "=5" has an empty name and is never matched.
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

// The value is the rest of the line after the first "=" and the blanks
// that follow it.
qsizetype valueStart(const QByteArray &body)
{
    // Callers pass only key lines, which hold a "=". For "  Top =  5 ", the "=" is at 6, start
    // moves from 7 past two blanks to 9, and the value is "5 ".
    qsizetype start = body.indexOf('=') + 1;
    while (start < body.size() && isBlank(body[start]))
        ++start;
    return start;
}

// CR LF pairs are replaced first, so "a\r\nb" gives "a b" and not "a  b".
QByteArray oneLine(QStringView value)
{
    QByteArray bytes = value.toUtf8();
    bytes.replace(kCrLfEnd, " ");
    bytes.replace(kCr, ' ');
    bytes.replace(kLf, ' ');
    return bytes;
}

}  // namespace

IniFile::IniFile(QString path, const QByteArray &text, bool readable) : path_(std::move(path)), readable_(readable)
{
    // The mark is held apart so that no line body starts with it, and text() puts it back in
    // front.
    if (text.startsWith(kByteOrderMark))
        byteOrderMark_ = kByteOrderMark;
    qsizetype start = byteOrderMark_.size();
    while (start < text.size()) {
        const qsizetype lf = text.indexOf(kLf, start);
        const qsizetype next = lf < 0 ? text.size() : lf + 1;
        // A CR before the LF belongs to the line end; so does one that ends
        // the file, a line end cut short.
        qsizetype bodyEnd = lf < 0 ? text.size() : lf;
        // For "k=1\r\n", lf is 4 and bodyEnd drops to 3, giving body "k=1" and end "\r\n". A final
        // "k=1\r" without LF gives the end "\r".
        if (bodyEnd > start && text[bodyEnd - 1] == kCr)
            --bodyEnd;
        lines_.push_back({text.sliced(start, bodyEnd - start), text.sliced(bodyEnd, next - bodyEnd)});
        // The first line ending in LF sets the style for added lines. A file ending in LF gets no
        // empty last line, because start reaches text.size() and the loop stops.
        if (lineEnd_.isEmpty() && lf >= 0)
            lineEnd_ = lines_.back().end;
        start = next;
    }
    if (lineEnd_.isEmpty())
        lineEnd_ = kLfEnd;
}

IniFile IniFile::load(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return IniFile(path, file.readAll(), file.error() == QFileDevice::NoError);
    // A folder in the file's place holds nothing to keep; saving says it is in the way.
    return IniFile(path, {}, !file.exists() || QFileInfo(path).isDir());
}

IniFile IniFile::parse(const QByteArray &text) { return IniFile({}, text, true); }

// Lines before the first header belong to no section. Once the wanted header is seen, the next
// header of any name ends its span and returns, so a later header with the same name is never
// reached.
std::optional<IniFile::SectionSpan> IniFile::findSection(QStringView section) const
{
    std::optional<SectionSpan> span;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i].body);
        if (!name)
            continue;
        if (span) {
            span->end = i;
            return span;
        }
        if (sameName(*name, section))
            span = SectionSpan{i, lines_.size()};
    }
    return span;
}

std::optional<std::size_t> IniFile::findKey(const SectionSpan &span, QStringView key) const
{
    // The search starts below the header, and the first matching key in the span wins.
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const auto name = keyName(lines_[i].body);
        if (name && sameName(*name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const
{
    const auto span = findSection(section);
    const auto line = span ? findKey(*span, key) : std::nullopt;
    if (!line)
        return std::nullopt;
    const QByteArray &body = lines_[*line].body;
    // A line "k=" gives an empty string, not nullopt.
    return QString::fromUtf8(body.sliced(valueStart(body)));
}

void IniFile::insertLine(std::size_t at, QByteArray body)
{
    // A file that ended without a line end still does after a line is added
    // at its end; a CR cut short there is made a whole CR LF.
    QByteArray end = lineEnd_;
    // Only an append after a last line whose end lacks an LF takes this path. Example: a last line
    // "x=1" with an empty end gets lineEnd_, and the new line gets an empty end. Inserts anywhere
    // else use lineEnd_.
    if (at == lines_.size() && at > 0 && !lines_.back().end.endsWith(kLf)) {
        QByteArray &lastEnd = lines_.back().end;
        lastEnd = lastEnd.isEmpty() ? lineEnd_ : kCrLfEnd;
        end.clear();
    }
    lines_.insert(lines_.begin() + std::ptrdiff_t(at), Line{std::move(body), std::move(end)});
}

void IniFile::setValue(QStringView section, QStringView key, QStringView value)
{
    const QByteArray newValue = oneLine(value);
    const QByteArray newLine = key.toUtf8() + '=' + newValue;
    const auto span = findSection(section);
    if (!span) {
        // A blank line separates the new section from a non-blank last line. Nothing is added to
        // an empty file or to one whose last line is blank.
        if (!lines_.empty() && !trimmedBlanks(lines_.back().body).isEmpty())
            insertLine(lines_.size(), {});
        insertLine(lines_.size(), '[' + section.toUtf8() + ']');
        insertLine(lines_.size(), newLine);
        return;
    }
    if (const auto line = findKey(*span, key)) {
        QByteArray &body = lines_[*line].body;
        // Everything up to the value start is kept: "  Top =  5" set to 7 becomes "  Top =  7".
        body = body.first(valueStart(body)) + newValue;
        return;
    }
    // The new key goes right after the last key line, ahead of any trailing comments or blanks. In
    // a section with no keys it goes right under the header.
    std::size_t after = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i)
        if (keyName(lines_[i].body))
            after = i;
    insertLine(after + 1, newLine);
}

files::Saved IniFile::save() const
{
    // parse() leaves the path empty.
    if (path_.isEmpty())
        return files::Saved::failed(QStringLiteral("the settings belong to no file"));
    if (!readable_)
        return files::Saved::failed(QStringLiteral("the file could not be read, so it is left as it was"));
    return files::replaceFile(path_, text());
}

QByteArray IniFile::text() const
{
    QByteArray text = byteOrderMark_;
    for (const Line &line : lines_)
        text += line.body + line.end;
    return text;
}

}  // namespace shell
