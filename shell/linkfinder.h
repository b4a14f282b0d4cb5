#pragma once
// Finds a link in the chat pane's text under a character, the way a reader
// expects a clicked address to be opened.
#include <QString>

#include <optional>

namespace shell {

namespace linkfinder {

struct Link {
    int start;     // index of the link's first character in the searched text
    QString text;  // as written, not lower-cased
};

// The link in one word: from the first known prefix ("http://", "www." ...)
// to the last letter, digit or "/", longer than the prefix alone.
std::optional<QString> linkInWord(const QString &word);

// The link in the blank-separated word around character index in text.
std::optional<Link> linkAt(const QString &text, int index);

}  // namespace linkfinder

}  // namespace shell
