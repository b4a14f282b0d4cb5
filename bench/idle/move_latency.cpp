// How long a request takes through a hosting process and back: a raw peer
// in seat 2 sends "CMD_justwatch" (handled through the host's paced queue and
// announced to everyone, as a move is) and times the announcement's return.
// Usage: bench_move_latency EXECUTABLE [ROUNDS]
#include "bench/idle/solo_game.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Reads until a message starting with prefix arrives; false on time-out.
bool readUntil(QTcpSocket &s, QByteArray &pending, const QByteArray &prefix, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        for (qsizetype at; (at = pending.indexOf('\xFF')) >= 0;) {
            const QByteArray m = pending.left(at);
            pending.remove(0, at + 1);
            if (m.startsWith(prefix))
                return true;
        }
        if (!s.waitForReadyRead(ms))
            return false;
        pending += s.readAll();
    }
    return false;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s EXECUTABLE [ROUNDS]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
    SoloGame game;
    if (!game.start(argv[1])) {
        std::fprintf(stderr, "could not start %s\n", argv[1]);
        return 1;
    }

    QTcpSocket peer;
    peer.connectToHost("127.0.0.1", 7772);
    QByteArray pending;
    if (!peer.waitForConnected(5000) || !readUntil(peer, pending, "CMD_sendlogininfo+2", 5000)) {
        std::fprintf(stderr, "could not take seat 2\n");
        return 1;
    }
    peer.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    peer.write("CMD_logininfo+2+1.0.1+Bench\xFF\xFF");
    readUntil(peer, pending, "CMD_newplayerinfo+2", 5000);

    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < rounds; ++i) {
        QThread::msleep(15);  // let the queue fall idle, as between moves
        t.start();
        peer.write("CMD_justwatch+2+2\xFF");
        peer.flush();
        if (!readUntil(peer, pending, "CMD_justwatching+2+2", 2000)) {
            std::fprintf(stderr, "no answer\n");
            return 1;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("request to announcement through the host, %d rounds: median %.3f ms, p90 %.3f ms, max %.3f ms\n",
                rounds, ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
    std::printf("aim: under 1 ms\n");
    return 0;
}
