// Waits for the first ordinary top-level window that the X server maps and prints when that happened, for
// measure.sh. Being told by the server, instead of asking it over and over, leaves both cores to the program being
// measured: a polling loop starts processes that compete with a program whose start-up uses two threads.
//   bench_map_watch          prints "ready" once it listens, then CLOCK_REALTIME in ns at the first map, and exits
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

int main()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "bench_map_watch: cannot reach the X server\n");
        return EXIT_FAILURE;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that "ready" is only printed once the server listens on our behalf.
    const xcb_void_cookie_t listening =
        xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t *error = xcb_request_check(connection, listening)) {
        std::free(error);
        std::fprintf(stderr, "bench_map_watch: cannot listen on the root window\n");
        return EXIT_FAILURE;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
            continue;
        }
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        // Menus, tooltips and drag icons map themselves over the window manager's head; a main window does not.
        if (reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect) {
            continue;
        }
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        xcb_disconnect(connection);
        return EXIT_SUCCESS;
    }
    std::fprintf(stderr, "bench_map_watch: the X server went away\n");
    xcb_disconnect(connection);
    return EXIT_FAILURE;
}
