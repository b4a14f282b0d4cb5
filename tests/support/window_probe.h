#pragma once
// Reads the real executable's widgets through its probe socket and clicks
// them with real X input, as a player's mouse would.
#include <QLocalSocket>
#include <QMap>
#include <QProcess>
#include <QTest>

struct WidgetInfo {
    QString className;
    bool visible = false, enabled = false;
    QPoint centre;
    QSize size;
    QString tag, text;
    QString owner;  // the window a window belongs to
};

class WindowProbe {
public:
    bool connectTo(const QString &path)
    {
        return QTest::qWaitFor(
            [&] {
                socket_.connectToServer(path);
                return socket_.waitForConnected(200);
            },
            15000);
    }

    // Every named widget, keyed "Window/objectName".
    QMap<QString, WidgetInfo> dump()
    {
        QMap<QString, WidgetInfo> out;
        socket_.write("dump\n");
        QByteArray all;
        (void)QTest::qWaitFor(
            [&] {
                if (socket_.waitForReadyRead(50))
                    all += socket_.readAll();
                return all.endsWith("\n\n") || all == "\n";
            },
            5000);
        for (const QByteArray &line : all.split('\n')) {
            const auto cols = QString::fromUtf8(line).split('\t');
            if (cols.size() < 11)
                continue;
            WidgetInfo w{cols[1],
                         cols[2] == "1",
                         cols[3] == "1",
                         QPoint(cols[4].toInt(), cols[5].toInt()),
                         QSize(cols[6].toInt(), cols[7].toInt()),
                         cols[8],
                         cols[9],
                         cols[10]};
            out.insert(cols[0], w);
        }
        return out;
    }

    bool shot(const QString &path)
    {
        socket_.write("shot " + path.toUtf8() + "\n");
        QByteArray all;
        (void)QTest::qWaitFor(
            [&] {
                if (socket_.waitForReadyRead(50))
                    all += socket_.readAll();
                return all.endsWith("\n\n");
            },
            5000);
        return all.startsWith("ok");
    }

    // A real click at the widget's centre. The move and the click reach the
    // X server in order, so the click lands where the pointer went; waiting
    // for the move ("--sync") would wait for nothing when the pointer is
    // already there, as it is for Pass after Draw on the same spot.
    static bool click(const WidgetInfo &w)
    {
        return QProcess::execute(
                   "xdotool", {"mousemove", QString::number(w.centre.x()), QString::number(w.centre.y()), "click", "1"})
               == 0;
    }

private:
    QLocalSocket socket_;
};
