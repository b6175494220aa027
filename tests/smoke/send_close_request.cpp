// Finds the mapped top-level window of a process on the X display and, unless told only to
// wait, asks it to close the way a window manager does: a WM_PROTOCOLS client message with
// WM_DELETE_WINDOW.
//
//   send_close_request [--wait-only] <pid> [timeout-ms]
//
// Exit codes: 0 done, 1 no such window in time (or the process ended), 2 usage, 3 no display.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Gives the process id a window claims for itself, or nothing when the read fails or the property
// is missing or of another shape. An empty result never equals a number, so the comparison in
// windowsOf simply passes such windows over.
std::optional<unsigned long> windowPid(Display *display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data)
        != Success)
        return std::nullopt;
    std::optional<unsigned long> pid;
    // Xlib returns format-32 items as C longs, eight bytes each on 64-bit Linux, so the cast must
    // be to unsigned long and not to a 32-bit type.
    if (data && type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<unsigned long *>(data);
    // The buffer belongs to the caller even when the check above turned its value down.
    if (data)
        XFree(data);
    return pid;
}

bool acceptsDeleteRequest(Display *display, Window window, Atom deleteAtom)
{
    Atom *protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, window, &protocols, &count))
        return false;
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || protocols[i] == deleteAtom;
    XFree(protocols);
    return found;
}

// IsViewable means that the window and all its ancestors are mapped. A window destroyed meanwhile
// makes the call return zero and counts as not viewable.
bool isViewable(Display *display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The viewable children of the root window that belong to `pid` and take delete requests.
std::vector<Window> windowsOf(Display *display, unsigned long pid, Atom pidAtom, Atom deleteAtom)
{
    Window root = DefaultRootWindow(display);
    Window rootReturn = 0;
    Window parentReturn = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (!XQueryTree(display, root, &rootReturn, &parentReturn, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        const Window window = children[i];
        // The pid test comes first, so the other two round trips to the server are made only for
        // windows of this process.
        if (windowPid(display, window, pidAtom) == pid && isViewable(display, window)
            && acceptsDeleteRequest(display, window, deleteAtom))
            found.push_back(window);
    }
    if (children)
        XFree(children);
    return found;
}

// Whether the process has ended: gone, or a zombie waiting to be reaped.
bool processEnded(unsigned long pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    std::FILE *file = std::fopen(path.c_str(), "r");
    if (!file)
        return true;
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    // The command name stands in parentheses and may itself hold spaces or a ')', so the last one
    // is searched. In "42 (my app) S 1", close[1] is the space and close[2] the state letter S.
    const char *close = read ? std::strrchr(line, ')') : nullptr;
    // An unreadable or cut-off line counts as ended. The test of close[1] keeps close[2] from
    // reading past the terminator.
    return !close || close[1] == '\0' || close[2] == 'Z' || close[2] == 'X';
}

// Replaces Xlib's default handler, which ends the program on a protocol error.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0; // a window may vanish between listing and reading it
}

} // namespace

int main(int argc, char **argv)
{
    int arg = 1;
    bool waitOnly = false;
    if (arg < argc && std::strcmp(argv[arg], "--wait-only") == 0) {
        waitOnly = true;
        ++arg;
    }
    if (arg >= argc) {
        std::fprintf(stderr, "usage: %s [--wait-only] <pid> [timeout-ms]\n", argv[0]);
        return 2;
    }
    const unsigned long pid = std::strtoul(argv[arg++], nullptr, 10);
    const long timeoutMs = arg < argc ? std::strtol(argv[arg], nullptr, 10) : 10000;

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "send_close_request: cannot open the display\n");
        return 3;
    }
    XSetErrorHandler(ignoreErrors);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom protocolsAtom = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<Window> windows;
    // The windows are looked up before the process and the deadline are checked, so even a timeout
    // of 0 gets one look.
    while ((windows = windowsOf(display, pid, pidAtom, deleteAtom)).empty()) {
        if (processEnded(pid)) {
            std::fprintf(stderr, "send_close_request: process %lu ended before its window showed\n", pid);
            XCloseDisplay(display);
            return 1;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "send_close_request: no window of process %lu within %ld ms\n", pid, timeoutMs);
            XCloseDisplay(display);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    // With --wait-only, exit code 0 just says that a matching window is there.
    if (!waitOnly) {
        for (const Window window : windows) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = protocolsAtom;
            event.xclient.format = 32;
            event.xclient.data.l[0] = long(deleteAtom);
            event.xclient.data.l[1] = CurrentTime;
            // With an empty event mask the server delivers the event to the client that created
            // the window, whatever events that client selected.
            XSendEvent(display, window, False, NoEventMask, &event);
        }
        XFlush(display);
    }
    XCloseDisplay(display);
    return 0;
}
