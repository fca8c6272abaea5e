#include "gui/ZAlertWindows.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
juce::MessageBoxIconType frameworkIconOf(ZAlertHandler::Icon icon)
{
    using Icon = ZAlertHandler::Icon;
    switch (icon)
    {
        case Icon::question:
            return juce::MessageBoxIconType::QuestionIcon;
        case Icon::warning:
            return juce::MessageBoxIconType::WarningIcon;
        case Icon::information:
            return juce::MessageBoxIconType::InfoIcon;
        case Icon::none:
            break;
    }
    return juce::MessageBoxIconType::NoIcon;
}

constexpr juce::juce_wchar bullet = 0x2022;
} // namespace

int ZAlertWindows::ZshowAlert(const Box& box)
{
    using juce::AlertWindow;
    const auto icon = frameworkIconOf(box.icon);
    const auto& b = box.buttons;
    switch (b.size())
    {
        case 1:
            AlertWindow::showMessageBox(icon, box.title, box.message, b[0], nullptr);
            return 0;
        case 2:
            return AlertWindow::showOkCancelBox(icon, box.title, box.message, b[0], b[1], nullptr, nullptr) ? 1 : 0;
        case 3:
            // The framework answers 1, 2 and 0 for the three buttons, and 0 for a closed box.
            return AlertWindow::showYesNoCancelBox(icon, box.title, box.message, b[0], b[1], b[2], nullptr, nullptr);
        default:
            break;
    }
    jassertfalse;
    return 0;
}

bool ZAlertWindows::ZshowUserInput(const Box& box, juce::String& text, bool masked)
{
    // On the stack: the window goes on every path out.
    juce::AlertWindow window(box.title, box.message, frameworkIconOf(box.icon));
    window.addTextEditor(userInputField, text, {}, false);
    if (auto* field = window.getTextEditor(userInputField);
        masked && field != nullptr && field->getPasswordCharacter() != bullet)
        field->setPasswordCharacter(bullet);

    window.addButton(box.buttons[0], 1, juce::KeyPress(juce::KeyPress::returnKey));
    window.addButton(box.buttons[1], 0, juce::KeyPress(juce::KeyPress::escapeKey));

    // The field takes the keys from the start, so the user can type at once.
    window.enterModalState(true);
    if (auto* field = window.getTextEditor(userInputField))
        field->grabKeyboardFocus();

    if (window.runModalLoop() == 0)
        return false;

    const auto* field = window.getTextEditor(userInputField);
    text = field != nullptr ? field->getText() : juce::String();
    return true;
}

bool ZAlertWindows::ZchooseFile(const FileRequest& request, juce::File& chosen)
{
    juce::FileChooser chooser(request.title, request.start, request.patterns, useDesktopChooser);
    const bool confirmed = [&]
    {
        switch (request.mode)
        {
            case FileRequest::Mode::save:
                return chooser.browseForFileToSave(true);
            case FileRequest::Mode::folder:
                return chooser.browseForDirectory();
            case FileRequest::Mode::open:
                break;
        }
        return chooser.browseForFileToOpen();
    }();
    if (! confirmed)
        return false;
    chosen = chooser.getResult();
    return true;
}
