#include "ZRealInputSupport.h"

// Xlib's macros (None, Bool, Status, ...) clash with the framework's and the test library's names,
// so its header stays in this file, outside the unity batches.
#include <X11/Xlib.h>

namespace ZGUITest
{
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
