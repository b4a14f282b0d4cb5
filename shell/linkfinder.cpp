/*
 * Finds the link under a character of chat text. wordAround widens the index to the word between
 * whitespace. findInWord looks for the first prefix, in kPrefixes order, that occurs anywhere in
 * that word, then trims the end back to a lower-case letter, digit or "/".
 */
#include "linkfinder.h"

#include <array>

namespace linkfinder {
namespace {

// The order matters: the first prefix in this list that is found wins, even when another one
// starts earlier in the word.
constexpr std::array<const char *, 8> kPrefixes{
    "http://", "ftp://", "file://", "gopher://", "telnet://", "news:", "mailto:", "www."};

bool isBreak(QChar c) { return c.isSpace(); }

bool endsLink(QChar c)
{
    return c == u'/' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
}

struct Found {
    qsizetype start;
    QString link;
};

std::optional<Found> findInWord(const QString &word)
{
    const QString lower = word.toLower();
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
        return Found{at, word.mid(at, end - at)};
    }
    return std::nullopt;
}

// Bounds of the word around index: [begin, end).
std::pair<qsizetype, qsizetype> wordAround(const QString &text, qsizetype index)
{
    qsizetype begin = index;
    while (begin > 0 && !isBreak(text.at(begin - 1)))
        --begin;
    qsizetype end = index;
    while (end < text.size() && !isBreak(text.at(end)))
        ++end;
    return {begin, end};
}

}  // namespace

std::optional<QString> linkInWord(const QString &word)
{
    if (auto found = findInWord(word))
        return found->link;
    return std::nullopt;
}

std::optional<QString> linkAt(const QString &text, int index)
{
    if (index < 0 || index >= text.size())
        return std::nullopt;
    const auto [begin, end] = wordAround(text, index);
    return linkInWord(text.mid(begin, end - begin));
}

int linkStart(const QString &text, int index)
{
    if (index < 0 || index >= text.size())
        return -1;
    const auto [begin, end] = wordAround(text, index);
    const auto found = findInWord(text.mid(begin, end - begin));
    return found ? int(begin + found->start) : -1;
}

}  // namespace linkfinder
