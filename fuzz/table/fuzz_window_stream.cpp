// Framed messages into the player window's dispatch as if from its host:
// whatever the host sends, the window must neither crash nor touch memory
// it does not own. The input is the byte stream itself, end bytes and all.
#include "core/error_report.h"
#include "core/manual_scheduler.h"
#include "shell/about_window.h"
#include "table/player_window.h"
#include "wire/framer.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

QApplication &application()
{
    static int argc = 1;
    static char name[] = "fuzz_window_stream";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        core::errorreport::setReporter([](const std::string &) {});
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    application();
    core::ManualScheduler clock;
    shell::AboutWindow about;
    table::PlayerWindow window(clock);
    window.setCompanions(nullptr, nullptr, nullptr, nullptr, &about, nullptr);
    window.setOutbox([](const std::string &) {});
    window.setMessageBox([](const QString &) {});
    wire::Framer framer;
    std::vector<std::string> messages;
    framer.feed(std::string_view(reinterpret_cast<const char *>(data), size), messages);
    for (auto &m : messages)
        window.receive(std::move(m));
    clock.advance(std::int64_t(messages.size()) + 10);
    return 0;
}
