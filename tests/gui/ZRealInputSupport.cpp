#include "ZRealInputSupport.h"

// Xlib's macros (None, Bool, Status, ...) clash with the framework's and the test library's names,
// so its header stays in this file, outside the unity batches.
#include <X11/Xlib.h>

namespace ZGUITest
{
namespace
{
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

/** A connection of the test's own to the display, for questions and events the framework's
    connection should not carry. A window may be gone by the time the server takes a request about
    it: Xlib's own handler would end the process for that error, so the connection's errors are
    passed over. The handler is one for the whole process; the framework's is back in place when
    the connection ends, and both run on the message thread only. */
class OwnConnection final
{
public:
    OwnConnection() : display(XOpenDisplay(nullptr)), previous(XSetErrorHandler(ignoreError)) {}
    ~OwnConnection()
    {
        if (display != nullptr)
        {
            XSync(display, False);
            XCloseDisplay(display);
        }
        XSetErrorHandler(previous);
    }
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    Display* const display;

private:
    int (*const previous)(Display*, XErrorEvent*);
};

Window windowOf(const juce::Component& component)
{
    auto* peer = component.getPeer();
    return peer != nullptr ? static_cast<Window>(reinterpret_cast<juce::pointer_sized_uint>(peer->getNativeHandle()))
                           : Window {};
}
} // namespace

bool isViewable(const juce::Component& component)
{
    const auto window = windowOf(component);
    if (window == Window {})
        return false;
    OwnConnection connection;
    if (connection.display == nullptr)
        return false;
    XWindowAttributes attributes {};
    return XGetWindowAttributes(connection.display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

void nudgeWindow(const juce::Component& component)
{
    const auto window = windowOf(component);
    if (window == Window {})
        return;
    OwnConnection connection;
    if (connection.display == nullptr)
        return;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // A type of the tests' own, which the framework passes over.
    event.xclient.message_type = XInternAtom(connection.display, "ZANVOR_TEST_NUDGE", False);
    event.xclient.format = 32;
    // With no event mask the server hands a client message to the client that made the window.
    XSendEvent(connection.display, window, False, NoEventMask, &event);
}

::testing::AssertionResult sendCloseRequest(const juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return ::testing::AssertionFailure() << "the component is in no window on the screen";

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return ::testing::AssertionFailure() << "cannot open the display";

    const auto window = static_cast<Window>(reinterpret_cast<juce::pointer_sized_uint>(peer->getNativeHandle()));
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the server hands a client message to the client that made the window.
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    if (sent == 0)
        return ::testing::AssertionFailure() << "the server refused the close request";
    return ::testing::AssertionSuccess();
}

void internWindowManagerAtoms()
{
    if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty())
        return;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    // Atoms live as long as the server, whoever made them.
    for (const char* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING" })
        XInternAtom(display, name, False);
    XSync(display, False);
    XCloseDisplay(display);
}
} // namespace ZGUITest
