// Times the chat pane of a shown window with lines of the longest the host
// relays: each kind of text once into an empty pane and then into a pane
// holding a long history, appended and laid out and painted as the window's
// event loop does it. Prints the worst time per kind and over all kinds.
//   bench_chat_pane [LINES [APPENDS]]   (defaults 3000 lines of history, 20 appends a kind)
#include "core/manual_scheduler.h"
#include "shell/chat_area.h"
#include "wire/limits.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What the host puts around a player's text ("CMD_chat+" slot "+" text "|"
// colour) within the longest player message it relays.
constexpr std::size_t kTextBytes = wire::limits::kPlayerMessageBytes - std::strlen("CMD_chat+1+|clBlack");

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time of this thread: what the event loop spent, however
// busy the machine is with other work.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
    Cost &most(const Cost &o)
    {
        wallMs = std::max(wallMs, o.wallMs);
        cpuMs = std::max(cpuMs, o.cpuMs);
        return *this;
    }
};

// A relayed line: the longest name, " chats: " and `unit` repeated up to the
// most bytes of UTF-8 a player's text may have.
QString relayedLine(const char *unit)
{
    const QByteArray piece(unit);
    QByteArray text;
    while (text.size() + piece.size() <= qsizetype(kTextBytes))
        text += piece;
    return QString(qsizetype(wire::limits::kNameBytes), u'N') + " chats: " + QString::fromUtf8(text);
}

struct Kind {
    const char *name;
    QString line;
};

struct Pane {
    core::ManualScheduler clock;
    QWidget board;
    shell::ChatArea chat{&board, clock, [](const std::string &) {}, [] { return 1; }};

    Pane()
    {
        board.resize(783, 526);
        board.show();
        QApplication::processEvents();
    }
    // Appends, and lets the pane lay out and paint what it shows.
    Cost append(const QString &line)
    {
        const auto start = Clock::now();
        const double cpu = cpuMs();
        chat.addlinetochat(line, 0);
        QApplication::processEvents();
        return {msSince(start), cpuMs() - cpu};
    }
    // The worst of `times` appends of line, after one that may load fonts.
    Cost worst(const QString &line, int times)
    {
        append(line);
        Cost most;
        for (int i = 0; i < times; ++i)
            most.most(append(line));
        return most;
    }
    int lines() const { return chat.mainchat()->document()->blockCount(); }
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int history = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int appends = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;

    const std::vector<Kind> kinds{
        {"letters without a blank", relayedLine("x")},        {"words", relayedLine("word ")},
        {"links", relayedLine("http://www.example.org/a ")},  {"CJK without a blank", relayedLine("\xE6\xBC\xA2")},
        {"Arabic", relayedLine("\xD8\xA8\xD8\xB3\xD9\x85 ")}, {"combining marks", relayedLine("a\xCC\x81\xCC\xA3")},
        {"emoji", relayedLine("\xF0\x9F\x98\x80")},
    };

    Pane empty;
    Pane full;
    const auto start = Clock::now();
    Cost worstFilling;
    for (int i = 0; i < history; ++i)
        worstFilling.most(full.append(kinds[size_t(i) % kinds.size()].line));
    const double filling = msSince(start);
    std::printf(
        "history: %d lines of %zu bytes of text in %.0f ms, %.2f ms a line, worst %.1f ms (%.1f ms); "
        "the pane keeps %d lines\n",
        history, kTextBytes, filling, filling / std::max(1, history), worstFilling.wallMs, worstFilling.cpuMs,
        full.lines());

    std::printf("worst of %d appends of one relayed line of the longest kind, time passed (processor time):\n",
                appends);
    std::printf("  %-24s %22s %22s\n", "text", "empty pane", "with history");
    Cost worstEmpty;
    Cost worstFull;
    for (const Kind &kind : kinds) {
        const Cost e = empty.worst(kind.line, appends);
        const Cost f = full.worst(kind.line, appends);
        worstEmpty.most(e);
        worstFull.most(f);
        std::printf("  %-24s %8.1f ms (%5.1f ms) %8.1f ms (%5.1f ms)\n", kind.name, e.wallMs, e.cpuMs, f.wallMs,
                    f.cpuMs);
    }
    std::printf(
        "worst line: %.1f ms (%.1f ms) into an empty pane, %.1f ms (%.1f ms) with %d lines of history "
        "(aim: under 10 ms)\n",
        worstEmpty.wallMs, worstEmpty.cpuMs, worstFull.wallMs, worstFull.cpuMs, history);
    return 0;
}
