#include "gui/ZAlerts.h"

#include "text/ZTextLookup.h"

#include <utility>

namespace
{
constexpr int warningTitle = 341;   // "Warning Detected."
constexpr int questionTitle = 85;   // "Please Select"
constexpr int okText = 79, cancelText = 80, yesText = 81, noText = 82;

class WindowAlertHandler final : public ZAlertHandler
{
public:
    int ZshowAlert(Kind kind, const juce::String& title, const juce::String& text) override
    {
        using juce::AlertWindow;
        using Icon = juce::MessageBoxIconType;
        const auto twoButtons = [&](Icon icon, int first, int second) {
            return AlertWindow::showOkCancelBox(icon, title, text, ZgetUIText(first), ZgetUIText(second), nullptr, nullptr) ? 1 : 0;
        };
        switch (kind)
        {
            case Kind::warnOkCancel: return twoButtons(Icon::WarningIcon, okText, cancelText);
            case Kind::askOkCancel:  return twoButtons(Icon::QuestionIcon, okText, cancelText);
            case Kind::askYesNo:     return twoButtons(Icon::QuestionIcon, yesText, noText);
            case Kind::askYesCancel: return twoButtons(Icon::QuestionIcon, yesText, cancelText);
            case Kind::askYesNoCancel:
                // The framework answers 1 for Yes, 2 for No and 0 for Cancel or a closed box.
                return AlertWindow::showYesNoCancelBox(Icon::QuestionIcon, title, text, ZgetUIText(yesText),
                                                       ZgetUIText(noText), ZgetUIText(cancelText), nullptr, nullptr);
        }
        return 0;
    }
};

ZAlertHandler*& currentHandler()
{
    static ZAlertHandler* handler = nullptr;
    return handler;
}

int show(ZAlertHandler::Kind kind, int titleId, const juce::String& text)
{
    JUCE_ASSERT_MESSAGE_THREAD
    static WindowAlertHandler windows;
    auto* handler = currentHandler() != nullptr ? currentHandler() : &windows;
    return handler->ZshowAlert(kind, ZgetUIText(titleId), text);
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
