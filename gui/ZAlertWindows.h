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

    /** The name of the prompt's text field. */
    static constexpr const char* userInputField = "UserInput";
};
