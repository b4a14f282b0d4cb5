/*
 * Serves a line-based text protocol on a local socket. startFromEnvironment listens on the path in
 * TD_PROBE. Each complete line from a peer goes through answer, and the reply is written back on
 * the same socket. describe turns one widget into a tab-separated row, with textOf choosing which
 * text each kind of widget reports.
 */
#include "app/probe.h"

#include "table/picture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVariant>

namespace app {

namespace {

// The pip values a picture shows, in painting order (first half first).
QString pipsOf(const table::Picture &picture)
{
    // Only layers from the four dot lists count, and each one's index is the value shown. Dot
    // layers with indices 3 and 5 give "3,5".
    QStringList pips;
    for (const auto &layer : picture.layers())
        if (layer.list == resources::List::dots_v || layer.list == resources::List::dots_h
            || layer.list == resources::List::little_dots_v || layer.list == resources::List::little_dots_h)
            pips << QString::number(layer.index);
    return pips.join(',');
}

// The window a window belongs to, if any.
QString ownerOf(const QWidget *w)
{
    // Empty for child widgets and for parentless windows. Otherwise this is the object name of the
    // window the parent sits in.
    return w->isWindow() && w->parentWidget() ? w->parentWidget()->window()->objectName() : QString();
}

// A menu item's caption as the window shows it: without the mnemonic's "&".
QString captionOf(const QAction &item)
{
    // Compiled once. It keeps the character after each "&", so "&File" becomes "File" and "&&"
    // becomes "&".
    static const QRegularExpression mnemonic("&(.)");
    return QString(item.text()).replace(mnemonic, "\\1");
}

QString textOf(const QWidget *w)
{
    // Windows report their title before any other check, except menus, which are windows too but
    // report their items.
    if (w->isWindow() && !qobject_cast<const QMenu *>(w))
        return w->windowTitle();
    if (auto *picture = qobject_cast<const table::Picture *>(w))
        return pipsOf(*picture);
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (auto *menu = qobject_cast<const QMenu *>(w)) {  // its items, checked ones marked
        QStringList items;
        for (const QAction *a : menu->actions())
            items << (a->isChecked() ? "*" : "") + captionOf(*a);
        return items.join(';');
    }
    auto recentLines = [](const QString &text) { return text.split('\n').mid(-40).join(QChar(0x2028)); };
    if (auto *pane = qobject_cast<const QPlainTextEdit *>(w))
        return recentLines(pane->toPlainText());
    if (auto *page = qobject_cast<const QTextEdit *>(w))
        return recentLines(page->toPlainText());
    return {};
}

QByteArray describe(const QWidget *w)
{
    // The centre is in global screen coordinates, where a test's real click lands.
    const QPoint centre = w->mapToGlobal(w->rect().center());
    const QString window = w->window()->objectName();
    QStringList cols{w->isWindow() ? window : window + "/" + w->objectName(),
                     w->metaObject()->className(),
                     QString::number(w->isVisible()),
                     QString::number(w->isEnabled()),
                     QString::number(centre.x()),
                     QString::number(centre.y()),
                     QString::number(w->width()),
                     QString::number(w->height()),
                     w->property("tag").toString(),
                     textOf(w).replace('\n', QChar(0x2028)).replace('\t', ' '),
                     ownerOf(w)};
    // The text column has its tabs and line breaks replaced, so it adds no column or row breaks of
    // its own.
    return cols.join('\t').toUtf8() + '\n';
}

}  // namespace

Probe::Probe(QObject *parent) : QObject(parent) {}

bool Probe::startFromEnvironment()
{
    // Unset or empty: no server is made and the probe stays off.
    const QString path = qEnvironmentVariable("TD_PROBE");
    if (path.isEmpty())
        return false;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Removes a socket file left by an earlier run, which would otherwise make listen fail.
    QLocalServer::removeServer(path);
    if (!server_->listen(path))
        return false;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        // Loops because one newConnection signal can stand for several pending peers.
        while (QLocalSocket *peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                // Only whole lines are answered. A partial line waits for the next readyRead.
                while (peer->canReadLine())
                    peer->write(answer(peer->readLine().trimmed()));
            });
        }
    });
    return true;
}

QByteArray Probe::answer(const QByteArray &request) const
{
    QByteArray out;
    // Top-level windows are listed, each followed by its named descendants. Unnamed widgets and
    // Qt's "qt_" children are left out.
    if (request == "dump") {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->objectName().isEmpty())
                out += describe(top);
            for (QWidget *w : top->findChildren<QWidget *>())
                if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
                    out += describe(w);
        }
    } else if (request.startsWith("shot ")) {
        // The path is the rest of the line after "shot ". Each main window adds "ok" or "failed".
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow *>(top))
                out += top->grab().save(QString::fromUtf8(request.mid(5))) ? "ok\n" : "failed\n";
    }
    // Every reply ends with an empty line, so an unknown request gets only that line.
    return out + '\n';
}

}  // namespace app
