// Idle cost of a hosting process: starts a solo game (offscreen, private
// home), lets it settle, then prints its CPU share and wake-ups per second
// over a quiet window. Usage: bench_idle_host EXECUTABLE [SECONDS]
#include "bench/idle/solo_game.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdio>

#include <unistd.h>

namespace {

// Totals over every thread of the process: user plus system processor seconds, and voluntary plus
// involuntary context switches.
struct Sample {
    double cpuSeconds = 0;
    long long switches = 0;
};

Sample sample(qint64 pid)
{
    Sample s;
    const QString base = QString("/proc/%1/task").arg(pid);
    // A thread that ends between listing and reading is skipped, because its files fail to open.
    for (const QString &task : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(base + "/" + task + "/stat");
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray line = stat.readAll();
            // Fields after the command name, which is in parentheses.
            const auto fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            // Index 0 here is the state field, so indices 11 and 12 are utime and stime in clock
            // ticks; dividing by the tick rate gives seconds.
            s.cpuSeconds += (fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
        }
        QFile status(base + "/" + task + "/status");
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &l : status.readAll().split('\n'))
                if (l.startsWith("voluntary_ctxt_switches") || l.startsWith("nonvoluntary_ctxt_switches"))
                    s.switches += l.split(':').last().trimmed().toLongLong();
    }
    return s;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s EXECUTABLE [SECONDS]\n", argv[0]);
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    SoloGame game;
    if (!game.start(argv[1])) {
        std::fprintf(stderr, "could not start %s\n", argv[1]);
        return 1;
    }
    QFile table("/proc/net/tcp");
    // Looks for a listening socket (state 0A) on local port 1E5C, which is 7772 in hex, with no
    // remote end; this table lists IPv4 sockets only.
    if (!table.open(QIODevice::ReadOnly) || !table.readAll().contains(":1E5C 00000000:0000 0A")) {
        std::fprintf(stderr, "the game is not hosting on port 7772\n");
        return 1;
    }
    // Only the difference between the two samples is reported, so start-up work before this point
    // does not count.
    const Sample a = sample(game.process.processId());
    QThread::sleep(seconds);
    const Sample b = sample(game.process.processId());
    // A process that exited during the sleep would leave its /proc entries gone and the second
    // sample short, so no figures are printed.
    if (game.process.state() != QProcess::Running) {
        std::fprintf(stderr, "the game ended during the measurement\n");
        return 1;
    }
    // For example, 0.02 s of processor time over 20 s prints 0.100 % of one core.
    std::printf("idle hosting process over %d s: cpu %.3f %% of one core, %.2f wake-ups/s\n", seconds,
                100.0 * (b.cpuSeconds - a.cpuSeconds) / seconds, double(b.switches - a.switches) / seconds);
    std::printf("aim: under 0.1 %% and under 5 wake-ups/s\n");
    return 0;
}
