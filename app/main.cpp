#include "app/close_on_signal.h"
#include "app/error_box.h"
#include "app/first_paint.h"
#include "app/launch.h"
#include "app/lean_style.h"
#include "app/probe.h"
#include "app/single_instance.h"
#include "app/windows.h"
#include "core/error_report.h"
#include "shell/button_icons.h"
#include "wire/version.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char *kTitle = "Tesserin Dominoes";

const char *kUsage =
    "Usage: tesserin-dominoes [NAME ADDRESS ROLE]\n"
    "\n"
    "With no arguments, starts a solo game against the computer player.\n"
    "With three, starts a multi-player game as NAME: ROLE \"true\" hosts the\n"
    "table on port 7772, anything else joins the host at ADDRESS.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

// Answers --help and --version before anything needs a display.
bool answeredFromCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", kTitle, wire::kVersion.data());
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char **argv)
{
    if (answeredFromCommandLine(argc, argv))
        return 0;

    app::SingleInstance previous(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    if (!previous.claim())
        return 0;  // the running copy was asked to come forward

    QApplication app(argc, argv);
    QApplication::setStyle(new app::LeanStyle(QApplication::style()));
    QApplication::setApplicationName(kTitle);
    QApplication::setWindowIcon(shell::buttonicons::program());
    // Ties the windows to the installed launcher, whose icon the desktop shows.
    QGuiApplication::setDesktopFileName(QStringLiteral(TD_APP_ID));
    app::ErrorBox errorBox(kTitle);
    core::errorreport::setReporter([&errorBox](const std::string &text) {
        std::fprintf(stderr, "%s: %s\n", kTitle, text.c_str());
        errorBox.report(text);
    });

    app::Windows windows;
    app::Launcher launcher(*windows.player, *windows.server, *windows.download);
    const QStringList args = QApplication::arguments().mid(1);
    // The main window is on the screen first; the launch and everything its
    // first picture does not show follow.
    app::AfterFirstPaint afterFirstPaint(*windows.player, [&] {
        core::errorreport::guard([&] { launcher.processparams(args); });
        windows.prepareTheRest();
    });
    // Ends every event loop, a dialog's included: nothing may keep the
    // process alive once its window is gone.
    QObject::connect(windows.player.get(), &table::PlayerWindow::hostClosed, [] { QCoreApplication::exit(0); });
    previous.listen([&] {
        table::PlayerWindow &w = *windows.player;
        if (w.isMinimized())
            w.showNormal();
        w.raise();
        w.activateWindow();
    });
    // As the close button, then out of every event loop: a dialog open at the
    // time (an error box) must not keep the process alive.
    app::CloseOnSignal closeOnSignal([&] {
        windows.player->close();
        QCoreApplication::exit(0);
    });
    app::Probe probe;
    probe.startFromEnvironment();
    windows.player->show();
    return app.exec();
}
