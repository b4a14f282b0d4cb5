#pragma once
// Finds the links in a line of the chat pane, the way a reader expects a
// clicked address to be opened.
#include <QString>

#include <optional>
#include <vector>

namespace shell {

namespace linkfinder {

struct Link {
    int start;     // index of the link's first character in the searched text
    QString text;  // as written, not lower-cased
};

// The link in one word: from the first known prefix ("http://", "www." ...)
// to the last letter, digit or "/", longer than the prefix alone.
std::optional<QString> linkInWord(const QString &word);

// Every link in text, one at most in each blank-separated word, in order.
std::vector<Link> linksIn(const QString &text);

}  // namespace linkfinder

}  // namespace shell
