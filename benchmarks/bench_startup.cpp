// Start-up to the first shown window: the tool next to a minimal Qt Widgets program, each
// started RUNS times in turn on the X display of DISPLAY. The clock runs from just before the
// program is started until the X server maps its first top-level window, seen as a MapNotify
// on the root window, so both are measured the same way from outside. Prints the medians and
// their ratio.
//
//   bench-startup TOOL MINIMAL [RUNS] [-- TOOL ARGUMENTS]   (RUNS default 10)

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
        _root = xcb_setup_roots_iterator(xcb_get_setup(_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(_connection, _root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(_connection);
    }
    ~Display() { xcb_disconnect(_connection); }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    bool isOpen() const { return _root != 0; }

    // Waits for the next top-level window mapped (menus and tooltips aside) until the deadline.
    bool waitForMap(Clock::time_point deadline)
    {
        const int fd = xcb_get_file_descriptor(_connection);
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(_connection)) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                    if (!map->override_redirect)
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

    // Forgets what came before (windows of an earlier run going away).
    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(_connection))
            std::free(event);
    }

private:
    xcb_connection_t *_connection = nullptr;
    xcb_window_t _root = 0;
};

// Milliseconds from start to the first shown window, or none when it never came.
std::optional<double> timeToWindow(Display &display, const std::vector<std::string> &command)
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
    const bool shown = display.waitForMap(start + std::chrono::seconds(20));
    const Clock::time_point end = Clock::now();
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
    return std::chrono::duration<double, std::milli>(end - start).count();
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
        std::fprintf(stderr, "usage: %s TOOL MINIMAL [RUNS] [-- TOOL ARGUMENTS]\n", argv[0]);
        return 2;
    }
    std::vector<std::string> tool {argv[1]};
    const std::vector<std::string> minimal {argv[2]};
    int runs = 10;
    int next = 3;
    if (next < argc && std::string(argv[next]) != "--")
        runs = std::max(1, std::atoi(argv[next++]));
    if (next < argc && std::string(argv[next]) == "--")
        tool.insert(tool.end(), argv + next + 1, argv + argc);

    Display display;
    if (!display.isOpen()) {
        std::fprintf(stderr, "bench-startup: no X display (DISPLAY=%s)\n", getenv("DISPLAY") ? getenv("DISPLAY") : "");
        return 2;
    }
    // One start of each first, so that both read their files from the page cache alike.
    if (!timeToWindow(display, tool) || !timeToWindow(display, minimal)) {
        std::fprintf(stderr, "bench-startup: a program showed no window within 20 s\n");
        return 1;
    }
    std::vector<double> toolTimes, minimalTimes;
    for (int run = 0; run < runs; ++run) {
        const std::optional<double> a = timeToWindow(display, minimal);
        const std::optional<double> b = timeToWindow(display, tool);
        if (!a || !b) {
            std::fprintf(stderr, "bench-startup: a program showed no window within 20 s\n");
            return 1;
        }
        minimalTimes.push_back(*a);
        toolTimes.push_back(*b);
    }
    const double toolMedian = median(toolTimes);
    const double minimalMedian = median(minimalTimes);
    std::printf("start-up to the first shown window, median of %d runs\n", runs);
    std::printf("  minimal Qt Widgets program: %.0f ms (%.0f-%.0f)\n", minimalMedian,
        *std::min_element(minimalTimes.begin(), minimalTimes.end()),
        *std::max_element(minimalTimes.begin(), minimalTimes.end()));
    std::printf("  the tool: %.0f ms (%.0f-%.0f)\n", toolMedian, *std::min_element(toolTimes.begin(), toolTimes.end()),
        *std::max_element(toolTimes.begin(), toolTimes.end()));
    std::printf("  ratio: %.2f\n", toolMedian / minimalMedian);
    return 0;
}
