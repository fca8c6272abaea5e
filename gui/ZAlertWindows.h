#pragma once

#include "app/ZAlerts.h"

/** The alert handler of the running program: the framework's modal alert windows, drawn by the
    current look-and-feel. The shell installs it at start-up (ZsetAlertHandler) and removes it at
    shutdown. Message thread only. */
class ZAlertWindows final : public ZAlertHandler
{
public:
    int ZshowAlert(const Box& box) override;
    bool ZshowUserInput(const Box& box, juce::String& text, bool masked) override;
    /** The desktop's own chooser where the framework can start one, the framework's otherwise. */
    bool ZchooseFile(const FileRequest& request, juce::File& chosen) override;

    /** False keeps to the framework's own chooser window, which a test in this process can
        answer; the desktop's chooser is another program. */
    bool useDesktopChooser = true;

    /** The name of the prompt's text field. */
    static constexpr const char* userInputField = "UserInput";
};
