#include "dialogs/detail/ZEditingScreen.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "text/ZTextLookup.h"

ZEditingScreen::ZEditingScreen()
{
    setWantsKeyboardFocus(true);
}

bool ZEditingScreen::ZcommitFocusedEditor()
{
    auto* focused = dynamic_cast<juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent());
    if (focused == nullptr || ! isParentOf(focused))
        return true;
    return zcommitEditor(*focused, true);
}

void ZEditingScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    zcommitEditor(editor, true);
}

void ZEditingScreen::textEditorFocusLost(juce::TextEditor& editor)
{
    zcommitEditor(editor, isShowing());
}

void ZEditingScreen::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    ZrefreshEditorTexts();
}

bool ZEditingScreen::ztakeIPText(const juce::String& text, juce::String& address)
{
    if (text.isEmpty())
        return true;
    // 0.0.0.0 reads as 0 as well: it names no device.
    if (ZparseIPToInt(text) == 0)
        return false;
    address = text;
    return true;
}

void ZEditingScreen::zwarn(int messageId, bool warn)
{
    if (warn)
        ZwarnOkCancel(ZgetMessageText(messageId));
}
