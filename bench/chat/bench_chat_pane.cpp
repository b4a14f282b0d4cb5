// Times the chat pane of a shown window: one very long line (without blanks,
// the hardest to lay out), and a long history of ordinary lines. Prints the
// figures and how many lines the pane keeps.
//   bench_chat_pane [KILOBYTES [LINES]]   (defaults 1024 and 10000)
#include "shell/chatarea.h"
#include "wire/manual_scheduler.h"

#include <QApplication>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Pane {
    wire::ManualScheduler clock;
    QWidget board;
    shell::ChatArea chat{&board, clock, [](const std::string &) {}, [] { return 1; }};

    Pane()
    {
        board.resize(781, 525);
        board.show();
        QApplication::processEvents();
    }
    // Appends, and lets the pane lay out and paint what it shows.
    double append(const QString &line)
    {
        const auto start = Clock::now();
        chat.addlinetochat(line, 0);
        QApplication::processEvents();
        return msSince(start);
    }
    int lines() const { return chat.mainchat()->document()->blockCount(); }
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int kilobytes = argc > 1 ? std::atoi(argv[1]) : 1024;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 10000;

    {
        Pane pane;
        const double ms = pane.append("Ann chats: " + QString(kilobytes * 1024, u'x'));
        std::printf("one line of %d KiB: %.1f ms (the pane keeps %d lines)\n", kilobytes, ms, pane.lines());
    }
    {
        Pane pane;
        double worst = 0;
        const auto start = Clock::now();
        for (int i = 0; i < lines; ++i)
            worst = std::max(worst, pane.append(QString("Ann chats: line %1 of the history, with a few words").arg(i)));
        const double all = msSince(start);
        std::printf("%d lines: %.0f ms, %.2f ms a line on average, worst %.1f ms (the pane keeps %d lines)\n",
                    lines, all, all / lines, worst, pane.lines());
    }
    return 0;
}
