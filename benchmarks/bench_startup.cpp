// Start-up to the first painted frame: the tool next to a reference Qt Widgets program (a main
// window with a label), started in interleaved pairs RUNS times on the X display of DISPLAY. The
// clock runs from just before the program is started until its first top-level window, once
// mapped, is drawn into: the X server's DAMAGE extension reports it, watched from outside, so
// both are measured the same way and the font and paint work before the first frame counts for
// both. The processor time is the program's own (all its threads) up to that frame. Prints the
// medians, and the median of the pairs' ratios.
//
//   bench-startup TOOL REFERENCE [RUNS] [-- TOOL ARGUMENTS]   (RUNS default 10)

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

class Display
{
public:
    Display()
    {
        _connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(_connection))
            return;
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(_connection, &xcb_damage_id);
        if (!damage || !damage->present)
            return;
        _damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        xcb_damage_query_version_reply_t *version =
            xcb_damage_query_version_reply(_connection, xcb_damage_query_version(_connection, 1, 1), nullptr);
        std::free(version);
        _root = xcb_setup_roots_iterator(xcb_get_setup(_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(_connection, _root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(_connection);
    }
    ~Display() { xcb_disconnect(_connection); }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    bool isOpen() const { return _root != 0; }

    // Waits until a top-level window (menus and tooltips aside) is mapped and then drawn into,
    // until the deadline. Every top-level window is watched from its creation, before it can
    // draw anything.
    bool waitForFirstFrame(Clock::time_point deadline)
    {
        const int fd = xcb_get_file_descriptor(_connection);
        std::vector<xcb_window_t> mapped;
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(_connection)) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
                const int type = event->response_type & 0x7f;
                if (type == XCB_CREATE_NOTIFY) {
                    const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                    if (!created->override_redirect && created->parent == _root) {
                        const xcb_damage_damage_t damage = xcb_generate_id(_connection);
                        xcb_damage_create(_connection, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                        _damages.push_back(damage);
                        xcb_flush(_connection);
                    }
                } else if (type == XCB_MAP_NOTIFY) {
                    const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                    if (!map->override_redirect)
                        mapped.push_back(map->window);
                } else if (type == _damageEvent) {
                    const auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                    xcb_damage_subtract(_connection, damaged->damage, XCB_NONE, XCB_NONE);
                    xcb_flush(_connection);
                    if (std::find(mapped.begin(), mapped.end(), damaged->drawable) != mapped.end())
                        return true;
                }
            }
            if (xcb_connection_has_error(_connection))
                return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd readable {fd, POLLIN, 0};
            poll(&readable, 1, int(std::max<long long>(1, left.count())));
        }
        return false;
    }

    // Forgets what came before (windows of an earlier run going away, their damage objects).
    void drain()
    {
        for (const xcb_damage_damage_t damage : _damages)
            xcb_damage_destroy(_connection, damage);
        _damages.clear();
        xcb_flush(_connection);
        while (xcb_generic_event_t *event = xcb_poll_for_event(_connection))
            std::free(event);
    }

private:
    xcb_connection_t *_connection = nullptr;
    xcb_window_t _root = 0;
    int _damageEvent = -1;
    std::vector<xcb_damage_damage_t> _damages;
};

// The processor time of all the process's threads so far, in milliseconds (from the scheduler's
// nanosecond account, finer than the tick counts of /proc/PID/stat).
double processorMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *directory = opendir(tasks.c_str());
    if (!directory)
        return 0;
    double total = 0;
    while (const dirent *entry = readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double onCpuNs = 0;
        if (schedstat >> onCpuNs)
            total += onCpuNs / 1e6;
    }
    closedir(directory);
    return total;
}

struct Start
{
    double ms;    // to the first painted frame
    double cpuMs; // the program's processor time to then
};

// From start to the first painted frame, or none when it never came.
std::optional<Start> timeToFrame(Display &display, const std::vector<std::string> &command)
{
    std::vector<char *> argv;
    for (const std::string &part : command)
        argv.push_back(const_cast<char *>(part.c_str()));
    argv.push_back(nullptr);
    display.drain();
    const Clock::time_point start = Clock::now();
    // Their output is of no interest here, and writing it to a terminal would cost time.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return std::nullopt;
    const bool shown = display.waitForFirstFrame(start + std::chrono::seconds(20));
    const Clock::time_point end = Clock::now();
    const double cpuMs = processorMs(pid);
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        usleep(10000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (!shown)
        return std::nullopt;
    return Start {std::chrono::duration<double, std::milli>(end - start).count(), cpuMs};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TOOL REFERENCE [RUNS] [-- TOOL ARGUMENTS]\n", argv[0]);
        return 2;
    }
    std::vector<std::string> tool {argv[1]};
    const std::vector<std::string> reference {argv[2]};
    int runs = 10;
    int next = 3;
    if (next < argc && std::string(argv[next]) != "--")
        runs = std::max(1, std::atoi(argv[next++]));
    if (next < argc && std::string(argv[next]) == "--")
        tool.insert(tool.end(), argv + next + 1, argv + argc);

    Display display;
    if (!display.isOpen()) {
        std::fprintf(stderr, "bench-startup: no X display with the DAMAGE extension (DISPLAY=%s)\n",
            getenv("DISPLAY") ? getenv("DISPLAY") : "");
        return 2;
    }
    // One start of each first, so that both read their files from the page cache alike.
    if (!timeToFrame(display, tool) || !timeToFrame(display, reference)) {
        std::fprintf(stderr, "bench-startup: a program painted no window within 20 s\n");
        return 1;
    }
    std::vector<double> toolTimes, referenceTimes, toolCpu, referenceCpu, timeRatios, cpuRatios;
    for (int run = 0; run < runs; ++run) {
        const std::optional<Start> a = timeToFrame(display, reference);
        const std::optional<Start> b = timeToFrame(display, tool);
        if (!a || !b) {
            std::fprintf(stderr, "bench-startup: a program painted no window within 20 s\n");
            return 1;
        }
        referenceTimes.push_back(a->ms);
        toolTimes.push_back(b->ms);
        referenceCpu.push_back(a->cpuMs);
        toolCpu.push_back(b->cpuMs);
        timeRatios.push_back(b->ms / a->ms);
        cpuRatios.push_back(a->cpuMs > 0 ? b->cpuMs / a->cpuMs : 0);
    }
    const auto range = [](const std::vector<double> &values) {
        return std::make_pair(*std::min_element(values.begin(), values.end()),
                              *std::max_element(values.begin(), values.end()));
    };
    std::printf("start-up to the first painted frame, %d interleaved pairs\n", runs);
    std::printf("  reference (main window with a label): %.0f ms (%.0f-%.0f), processor %.0f ms\n",
        median(referenceTimes), range(referenceTimes).first, range(referenceTimes).second, median(referenceCpu));
    std::printf("  the tool: %.0f ms (%.0f-%.0f), processor %.0f ms\n", median(toolTimes), range(toolTimes).first,
        range(toolTimes).second, median(toolCpu));
    std::printf("  median of the pairs' ratios: time %.2f, processor time %.2f\n", median(timeRatios),
        median(cpuRatios));
    return 0;
}
