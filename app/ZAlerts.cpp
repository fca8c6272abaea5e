#include "app/ZAlerts.h"

#include "app/ZLog.h"
#include "text/ZTextLookup.h"

#include <juce_events/juce_events.h>

#include <utility>

namespace
{
constexpr int warningTitle = 341;   // "Warning Detected."
constexpr int questionTitle = 85;   // "Please Select"

ZAlertHandler*& currentHandler()
{
    static ZAlertHandler* handler = nullptr;
    return handler;
}

int show(ZAlertHandler::Kind kind, int titleId, const juce::String& text)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (auto* handler = currentHandler())
        return handler->ZshowAlert(kind, ZgetUIText(titleId), text);

    // Nobody can answer (no window handler installed): the safe answer is the closed box.
    ZwriteLogString(ZLOG_ERROR, "ZAlerts: No alert handler for: " + text);
    return 0;
}
} // namespace

ZAlertHandler* ZsetAlertHandler(ZAlertHandler* handler)
{
    return std::exchange(currentHandler(), handler);
}

bool ZwarnOkCancel(const juce::String& text) { return show(ZAlertHandler::Kind::warnOkCancel, warningTitle, text) == 1; }
bool ZaskYesNo(const juce::String& text) { return show(ZAlertHandler::Kind::askYesNo, questionTitle, text) == 1; }
bool ZaskOkCancel(const juce::String& text) { return show(ZAlertHandler::Kind::askOkCancel, questionTitle, text) == 1; }
bool ZaskYesCancel(const juce::String& text) { return show(ZAlertHandler::Kind::askYesCancel, questionTitle, text) == 1; }
int ZaskYesNoCancel(const juce::String& text) { return show(ZAlertHandler::Kind::askYesNoCancel, questionTitle, text); }
