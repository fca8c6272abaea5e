#pragma once

#include "app/ZAlerts.h"

/** The alert handler of the running program: the framework's modal alert windows, with the
    buttons of the current language. The shell installs it at start-up (ZsetAlertHandler) and
    removes it at shutdown. Message thread only. */
class ZAlertWindows final : public ZAlertHandler
{
public:
    int ZshowAlert(Kind kind, const juce::String& title, const juce::String& text) override;
};
