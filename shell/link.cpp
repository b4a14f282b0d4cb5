/*
 * Joins an address to its kind's scheme prefix and hands the result to an opener. By default the
 * opener is the desktop's URL handler, and setOpener can replace it.
 */
#include "shell/link.h"

#include <QDesktopServices>
#include <QUrl>

namespace shell {

Link::Link(QObject *parent)
    : QObject(parent), opener_([](const QString &link) { return QDesktopServices::openUrl(QUrl(link)); })
{
}

QString Link::prefix(Kind kind)
{
    switch (kind) {
    case File: return QStringLiteral("file://");
    case Ftp: return QStringLiteral("ftp://");
    case Gopher: return QStringLiteral("gopher://");
    case Http: return QStringLiteral("http://");
    case Https: return QStringLiteral("https://");
    case Mailto: return QStringLiteral("mailto:");
    case News: return QStringLiteral("news:");
    case Telnet: return QStringLiteral("telnet:");
    case Wais: return QStringLiteral("wais:");
    // None gets no prefix, so the address goes out as written.
    case None: break;
    }
    return {};
}

QString Link::link() const { return prefix(kind_) + address_; }

bool Link::open() const
{
    // An empty address is refused before the opener is called.
    if (address_.isEmpty())
        return false;
    return opener_(link());
}

}  // namespace shell
