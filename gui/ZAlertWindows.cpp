#include "gui/ZAlertWindows.h"

#include "text/ZTextLookup.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
constexpr int okText = 79, cancelText = 80, yesText = 81, noText = 82;
} // namespace

int ZAlertWindows::ZshowAlert(Kind kind, const juce::String& title, const juce::String& text)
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
