#pragma once
// Reads the machine's IPv4 TCP table, so a test can see who listens and who
// is connected where without touching the sockets itself.
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QtEndian>

struct TcpEntry {
    QHostAddress local, remote;
    quint16 localPort = 0, remotePort = 0;
    int state = 0;  // 0x01 established, 0x0A listening
};

inline QList<TcpEntry> tcpTable()
{
    QList<TcpEntry> out;
    QFile f("/proc/net/tcp");
    if (!f.open(QIODevice::ReadOnly))
        return out;
    f.readLine();
    auto endpoint = [](const QByteArray &text, QHostAddress &address, quint16 &port) {
        const auto parts = text.split(':');
        // The kernel prints the raw network-order word as hex in host order.
        address = QHostAddress(qToBigEndian(quint32(parts[0].toUInt(nullptr, 16))));
        port = quint16(parts[1].toUInt(nullptr, 16));
    };
    while (!f.atEnd()) {
        const auto cols = f.readLine().simplified().split(' ');
        if (cols.size() < 4)
            continue;
        TcpEntry e;
        endpoint(cols[1], e.local, e.localPort);
        endpoint(cols[2], e.remote, e.remotePort);
        e.state = cols[3].toInt(nullptr, 16);
        out << e;
    }
    return out;
}

inline bool listeningOn(quint16 port)
{
    for (const auto &e : tcpTable())
        if (e.state == 0x0A && e.localPort == port)
            return true;
    return false;
}

inline int establishedTo(const QString &address, quint16 port)
{
    int n = 0;
    for (const auto &e : tcpTable())
        if (e.state == 0x01 && e.remotePort == port && e.remote == QHostAddress(address))
            ++n;
    return n;
}
