#include "shell/link_finder.h"

#include <array>

namespace shell {

namespace linkfinder {
namespace {

constexpr std::array<const char *, 8> kPrefixes{"http://",   "ftp://", "file://", "gopher://",
                                                "telnet://", "news:",  "mailto:", "www."};

bool isBreak(QChar c) { return c.isSpace(); }

bool endsLink(QChar c) { return c == u'/' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'); }

// Lower-cases A..Z only. Prefixes and link ends are plain ASCII, and a full
// Unicode lower-casing may lengthen a letter, which would shift every index
// taken from the copy against the word as written.
QString asciiLower(const QString &word)
{
    QString lower = word;
    for (QChar &c : lower)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return lower;
}

std::optional<Link> findInWord(const QString &word)
{
    const QString lower = asciiLower(word);
    for (const char *prefix : kPrefixes) {
        const QString p = QString::fromLatin1(prefix);
        const qsizetype at = lower.indexOf(p);
        if (at < 0)
            continue;
        qsizetype end = lower.indexOf(u'\n', at);
        if (end < 0)
            end = lower.size();
        while (end > at && !endsLink(lower.at(end - 1)))
            --end;
        if (end - at <= p.size())
            return std::nullopt;
        return Link{int(at), word.mid(at, end - at)};
    }
    return std::nullopt;
}

// The link in the word text[begin, end), placed in text.
std::optional<Link> findInWord(const QString &text, qsizetype begin, qsizetype end)
{
    if (begin >= end)
        return std::nullopt;
    auto found = findInWord(text.mid(begin, end - begin));
    if (found)
        found->start += int(begin);
    return found;
}

}  // namespace

std::optional<QString> linkInWord(const QString &word)
{
    if (auto found = findInWord(word))
        return found->text;
    return std::nullopt;
}

std::vector<Link> linksIn(const QString &text)
{
    std::vector<Link> links;
    for (qsizetype begin = 0; begin < text.size();) {
        qsizetype end = begin;
        while (end < text.size() && !isBreak(text.at(end)))
            ++end;
        if (auto found = findInWord(text, begin, end))
            links.push_back(std::move(*found));
        begin = end + 1;
    }
    return links;
}

}  // namespace linkfinder

}  // namespace shell
