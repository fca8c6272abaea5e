#pragma once

#include <juce_core/juce_core.h>

/** Opening an address in the desktop's viewer (a help file as a "file://" URL, a web page).

    Like the alert seam (app/ZAlerts.h) it goes through one installed handler, so the program
    asks the desktop while tests record what would have been opened and never start a viewer.
    The shell installs `ZDesktopURLOpener` at start-up; while no handler is installed a request
    is logged and refused. Message thread only. */
class ZURLOpenHandler
{
public:
    virtual ~ZURLOpenHandler() = default;

    /** Hands the address to the viewer; true when the viewer was asked. */
    virtual bool ZopenURL(const juce::String& url) = 0;
};

/** Asks the desktop to show the address in its default viewer (juce::URL::launchInDefaultBrowser). */
class ZDesktopURLOpener final : public ZURLOpenHandler
{
public:
    bool ZopenURL(const juce::String& url) override;
};

/** Replaces the handler and returns the one it replaces (null when there was none); null leaves
    no handler. The caller keeps ownership. */
ZURLOpenHandler* ZsetURLOpenHandler(ZURLOpenHandler* handler);

/** Opens the address through the installed handler; false, with a log line, when there is none or
    the handler could not hand it over. */
bool ZopenURL(const juce::String& url);
