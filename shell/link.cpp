#include "shell/link.h"

#include <QDesktopServices>
#include <QUrl>

namespace shell {

TURL::TURL(QObject *parent)
    : QObject(parent), opener_([](const QString &link) { return QDesktopServices::openUrl(QUrl(link)); })
{
}

QString TURL::prefix(URLType type)
{
    switch (type) {
    case utFile: return QStringLiteral("file://");
    case utFtp: return QStringLiteral("ftp://");
    case utGopher: return QStringLiteral("gopher://");
    case utHttp: return QStringLiteral("http://");
    case utHttps: return QStringLiteral("https://");
    case utMailto: return QStringLiteral("mailto:");
    case utNews: return QStringLiteral("news:");
    case utTelnet: return QStringLiteral("telnet:");
    case utWais: return QStringLiteral("wais:");
    case utnone: break;
    }
    return {};
}

QString TURL::link() const { return prefix(type_) + url_; }

bool TURL::open() const
{
    if (url_.isEmpty())
        return false;
    return opener_(link());
}

}  // namespace shell
