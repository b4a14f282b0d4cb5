// Launch to the first window on screen. Starts a bare Qt Widgets window and
// the game (a solo start) alternately under the current display, each in a
// private home of its own, and times from starting the process to the X
// server's MapNotify of the first top-level window it maps. Reads the peak
// memory at that moment and over the first second after it. Prints the
// medians and the game's ratios to the bare window.
//   bench_launch [ROUNDS [GAME [BARE]]]   (20 rounds after 3 warm-up rounds)
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

// The calling process's environment; privateEnvironment() copies it, leaving out the variables it
// replaces.
extern char **environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Rounds whose figures main() discards; only the rounds after them enter the medians.
constexpr int kWarmUpRounds = 3;
constexpr int kDefaultRounds = 20;
// How long launch() waits for a first window before it gives up; it polls in 20 ms slices within
// this span.
constexpr auto kMapDeadline = std::chrono::seconds(30);
// How long a program runs on after its first window, for its peak memory.
constexpr auto kSettle = std::chrono::seconds(1);
// How long stop() waits after SIGTERM before it sends SIGKILL.
constexpr auto kExitDeadline = std::chrono::seconds(5);

// One start's measurements; launchMs runs from just before posix_spawn to the moment the map is
// seen.
struct Figures {
    double launchMs;
    double peakAtMapMb;    // the most memory it held until its window was mapped
    double peakSettledMb;  // the same over the first second after it
};

// An X connection that watches the root window's direct children: it remembers top-level windows
// as their CreateNotify arrives and reports when one of them is mapped. Windows whose creation
// event was dropped by forgetEvents() never count.
class Display {
public:
    Display()
    {
        int screenNumber = 0;
        // With a null name xcb_connect uses DISPLAY and sets screenNumber to the screen it names.
        connection_ = xcb_connect(nullptr, &screenNumber);
        // On failure the connection stays in its error state; usable() reports that, and main()
        // stops before any other call.
        if (xcb_connection_has_error(connection_))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        // Steps the roots iterator to the screen DISPLAY names, e.g. once for screen 1.
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        root_ = it.data->root;
        // SubstructureNotify on the root delivers CreateNotify and MapNotify for its direct
        // children, that is, for top-level windows.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    bool usable() const { return !xcb_connection_has_error(connection_); }

    // Drops queued events and the known windows, so a window from an earlier start cannot end the
    // next measurement; launch() calls it just before spawning.
    void forgetEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
            std::free(event);
        created_.clear();
    }

    // True once a top-level window created since forgetEvents() is mapped.
    bool waitForMap(int timeoutMs)
    {
        // Blocks only when xcb holds no event already: an event xcb has read into its own queue
        // would not make the socket readable, so poll() alone could wait for nothing.
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        if (!xcb_poll_for_queued_event(connection_) && poll(&fd, 1, timeoutMs) <= 0)
            return false;
        bool mapped = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
            // The high bit marks events sent with SendEvent; masking it matches those by their
            // type too.
            switch (event->response_type & ~0x80) {
            case XCB_CREATE_NOTIFY: {
                auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                // Override-redirect windows such as menus and tooltips are not taken as the
                // program's first window.
                if (created->parent == root_ && !created->override_redirect)
                    created_.insert(created->window);
                break;
            }
            case XCB_MAP_NOTIFY: {
                auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                // Matching against created_ ties the map to a window created since the last
                // forgetEvents().
                if (!map->override_redirect && created_.count(map->window))
                    mapped = true;
                break;
            }
            default: break;
            }
            // Each event is freed before the possible early return; events after it stay queued
            // for the next call.
            std::free(event);
            if (mapped)
                return true;
        }
        // Every queued event was read and none was a qualifying map; the caller polls again.
        return false;
    }

private:
    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::set<xcb_window_t> created_;
};

// Binary megabytes: 2048 kB gives 2.0.
double megabytes(long kilobytes) { return kilobytes / 1024.0; }

// Reads VmHWM, the resident-set high-water mark, from the process's status file: the line "VmHWM:
// 51200 kB" gives 51200, as atol skips the spaces and stops at " kB". Gives 0 when the file or the
// line is missing.
long peakKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// The environment with a private home and the folders the program keeps
// state in, so no run sees another, a running copy or stored settings.
std::vector<std::string> privateEnvironment(const fs::path &home)
{
    // Each of these names is dropped from the inherited environment and appended with its new
    // value, so no name reaches the child twice; QT_QPA_PLATFORM is set to xcb so the window
    // appears on the X display being watched.
    const std::vector<std::pair<std::string, std::string>> replaced{
        {"HOME", home.string()},
        {"XDG_RUNTIME_DIR", (home / "run").string()},
        {"XDG_CONFIG_HOME", (home / "config").string()},
        {"XDG_DATA_HOME", (home / "data").string()},
        {"XDG_CACHE_HOME", (home / "cache").string()},
        {"QT_QPA_PLATFORM", "xcb"},
    };
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        // The name is the text before the first '='; an entry without '=' is taken whole as its
        // name.
        const std::string name = entry.substr(0, entry.find('='));
        if (std::none_of(replaced.begin(), replaced.end(), [&](const auto &r) { return r.first == name; }))
            env.push_back(entry);
    }
    for (const auto &[name, value] : replaced)
        env.push_back(name + "=" + value);
    return env;
}

// Reaps the child without blocking; true only once it has ended, and then usage holds its resource
// figures, ru_maxrss among them.
bool ended(pid_t pid, rusage &usage)
{
    int status = 0;
    return wait4(pid, &status, WNOHANG, &usage) == pid;
}

// Sends SIGTERM, polls every 5 ms for up to kExitDeadline, then sends SIGKILL and waits blocking,
// so on return the child is reaped and usage holds its totals.
void stop(pid_t pid, rusage &usage)
{
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + kExitDeadline;
    while (!ended(pid, usage)) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            int status = 0;
            wait4(pid, &status, 0, &usage);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// One start of program in folder: the program runs from a folder of its own
// (the game keeps its settings beside the executable) with a private home.
std::optional<Figures> launch(Display &display, const fs::path &program, const fs::path &folder)
{
    const fs::path home = folder / "home";
    const fs::path bin = folder / "bin";
    for (const char *sub : {"run", "config", "data", "cache"})
        fs::create_directories(home / sub);
    // XDG_RUNTIME_DIR must be owned by the user with mode 0700, so the run folder gets exactly the
    // owner's rights.
    fs::permissions(home / "run", fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directories(bin);
    const fs::path executable = bin / program.filename();
    // With the modules it opens when needed, which lie beside it.
    const std::string modules = program.filename().string() + "-";
    for (const fs::directory_entry &file : fs::directory_iterator(program.parent_path())) {
        const std::string name = file.path().filename().string();
        // Only the program itself and files named after it with a "-" and ending in ".so" are
        // taken: for a program named game, game-audio.so is linked, other.so is not.
        if (file.path() != program && !(name.rfind(modules, 0) == 0 && file.path().extension() == ".so"))
            continue;
        std::error_code linkError;
        // A hard link is tried first; when linking fails, for example across file systems, the
        // file is copied instead.
        fs::create_hard_link(file.path(), bin / name, linkError);
        if (linkError)
            fs::copy_file(file.path(), bin / name);
    }

    // envp points into the strings of env, so env has to live until posix_spawn returns.
    const std::vector<std::string> env = privateEnvironment(home);
    std::vector<char *> envp;
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    const std::string path = executable.string();
    const std::string log = (folder / "output.txt").string();
    char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A glibc extension: the child starts in its private home.
    posix_spawn_file_actions_addchdir_np(&actions, home.c_str());
    // Standard output goes to output.txt in the round's folder, truncated on each start, and the
    // next action makes standard error share it; the error messages below name this file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    // Events are dropped right before the clock starts, so only windows created after this point
    // can end the wait.
    display.forgetEvents();
    pid_t pid = 0;
    const auto start = Clock::now();
    // posix_spawn returns an error number instead of setting errno, hence strerror(spawned).
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", path.c_str(), std::strerror(spawned));
        return std::nullopt;
    }
    rusage usage{};
    bool mapped = false;
    // Short slices let a child that ends without a window be noticed within about 20 ms instead of
    // at the deadline.
    while (!mapped && Clock::now() - start < kMapDeadline) {
        mapped = display.waitForMap(20);
        // ended() has reaped the child here, which is why this path returns without calling
        // stop().
        if (!mapped && ended(pid, usage)) {
            std::fprintf(stderr, "%s ended before showing a window; its output is in %s\n", path.c_str(), log.c_str());
            return std::nullopt;
        }
    }
    // Taken as soon as the loop ends; when no map was seen this only marks the deadline and is not
    // returned.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Read before the settle pause and before stop(), while the process and its status file still
    // exist.
    const long peakAtMap = peakKilobytes(pid);
    if (mapped)
        std::this_thread::sleep_for(kSettle);
    // Once stop() has reaped the child, usage.ru_maxrss holds its peak resident size in kB over
    // its whole life, which for a mapped start includes the kSettle second.
    stop(pid, usage);
    if (!mapped) {
        std::fprintf(stderr, "%s showed no window in time\n", path.c_str());
        return std::nullopt;
    }
    return Figures{ms, megabytes(peakAtMap), megabytes(usage.ru_maxrss)};
}

// Sorts a copy; an even count averages the middle two, e.g. {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
// Callers pass non-empty series, as main() requires at least one counted round.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Keeps each figure across rounds in its own vector, so each gets its own median.
struct Series {
    std::vector<double> launchMs, peakAtMapMb, peakSettledMb;
    void add(const Figures &f)
    {
        launchMs.push_back(f.launchMs);
        peakAtMapMb.push_back(f.peakAtMapMb);
        peakSettledMb.push_back(f.peakSettledMb);
    }
    void print(const char *name) const
    {
        // The fastest launch is printed beside the median launch.
        std::printf(
            "%-12s launch to first window %6.1f ms (fastest %.1f), peak memory %5.1f MB by then, "
            "%5.1f MB a second later\n",
            name, median(launchMs), *std::min_element(launchMs.begin(), launchMs.end()), median(peakAtMapMb),
            median(peakSettledMb));
    }
};

}  // namespace

int main(int argc, char **argv)
{
    // A count atoi cannot read gives 0, which the check below rejects.
    const int rounds = argc > 1 ? std::atoi(argv[1]) : kDefaultRounds;
    // Defaults come from the TD_GAME and TD_BARE macros; paths are made absolute because launch()
    // lists program.parent_path(), which is empty for a bare relative name.
    const fs::path game = fs::absolute(argc > 2 ? argv[2] : TD_GAME);
    const fs::path bare = fs::absolute(argc > 3 ? argv[3] : TD_BARE);
    if (rounds < 1) {
        std::fprintf(stderr, "usage: %s [ROUNDS [GAME [BARE]]]\n", argv[0]);
        return 2;
    }
    Display display;
    if (!display.usable()) {
        std::fprintf(stderr, "no display to start the windows on (DISPLAY is not set or not reachable)\n");
        return 2;
    }
    // mkdtemp replaces the X characters in place, so pattern then names the created folder.
    char pattern[] = "/tmp/bench_launch.XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path scratch = pattern;

    Series bareSeries, gameSeries;
    int failures = 0;
    // The bare window and the game start one after the other in each round, so a change in the
    // machine's load touches both alike.
    for (int round = 0; round < kWarmUpRounds + rounds && failures == 0; ++round) {
        const fs::path folder = scratch / std::to_string(round);
        const auto b = launch(display, bare, folder / "bare");
        const auto g = launch(display, game, folder / "game");
        if (!b || !g) {
            ++failures;
            break;
        }
        // Warm-up rounds still start both programs, but their figures are dropped.
        if (round >= kWarmUpRounds) {
            bareSeries.add(*b);
            gameSeries.add(*g);
        }
        // A round's folder is removed only after both starts succeeded; on failure it stays, with
        // each program's output.txt.
        fs::remove_all(folder);
    }
    if (failures) {
        std::fprintf(stderr, "the benchmark stopped; what the programs wrote is under %s\n", scratch.c_str());
        return 1;
    }
    fs::remove_all(scratch);

    std::printf("medians of %d starts each, after %d warm-up rounds:\n", rounds, kWarmUpRounds);
    bareSeries.print("bare window");
    gameSeries.print("game");
    // Ratios of medians, above 1 where the game is slower or larger: 130 ms against 100 ms gives
    // 1.30.
    std::printf(
        "game / bare window: launch %.2f, peak memory by the first window %.2f, a second later %.2f "
        "(aim: at most 1.3)\n",
        median(gameSeries.launchMs) / median(bareSeries.launchMs),
        median(gameSeries.peakAtMapMb) / median(bareSeries.peakAtMapMb),
        median(gameSeries.peakSettledMb) / median(bareSeries.peakSettledMb));
    return 0;
}
