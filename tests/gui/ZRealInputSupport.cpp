#include "ZRealInputSupport.h"

// Xlib's macros (None, Bool, Status, ...) clash with the framework's and the test library's names,
// so its header stays in this file, outside the unity batches.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

/** Sends the window a client message of the type, which the server hands to the client that made
    the window (no event mask chooses it); 0 when the server refused it. */
Status sendClientMessage(Display* display, Window window, const char* type, long first = 0, long second = 0)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    return XSendEvent(display, window, False, NoEventMask, &event);
}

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

juce::Colour screenColourAt(juce::Point<int> screenPoint)
{
    OwnConnection connection;
    if (connection.display == nullptr)
        return {};
    auto* image = XGetImage(connection.display, DefaultRootWindow(connection.display), screenPoint.x, screenPoint.y, 1,
                            1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    const auto pixel = XGetPixel(image, 0, 0);
    const auto masked = [pixel](unsigned long mask)
    {
        if (mask == 0)
            return juce::uint8 {};
        auto value = pixel & mask;
        while ((mask & 1) == 0)
        {
            mask >>= 1;
            value >>= 1;
        }
        return static_cast<juce::uint8>(value * 255 / mask);
    };
    const juce::Colour colour(masked(image->red_mask), masked(image->green_mask), masked(image->blue_mask));
    XDestroyImage(image);
    return colour;
}

void nudgeWindow(const juce::Component& component)
{
    const auto window = windowOf(component);
    if (window == Window {})
        return;
    OwnConnection connection;
    if (connection.display == nullptr)
        return;
    // A type of the tests' own, which the framework passes over.
    sendClientMessage(connection.display, window, "ZANVOR_TEST_NUDGE");
}

::testing::AssertionResult sendCloseRequest(const juce::Component& component)
{
    const auto window = windowOf(component);
    if (window == Window {})
        return ::testing::AssertionFailure() << "the component is in no window on the screen";

    OwnConnection connection;
    if (connection.display == nullptr)
        return ::testing::AssertionFailure() << "cannot open the display";

    const auto deleteWindow = static_cast<long>(XInternAtom(connection.display, "WM_DELETE_WINDOW", False));
    if (sendClientMessage(connection.display, window, "WM_PROTOCOLS", deleteWindow, CurrentTime) == 0)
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
