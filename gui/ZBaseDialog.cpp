#include "gui/ZBaseDialog.h"

#include "gui/ZModalDialogWindow.h"

#include "platform/ZThreadCheck.h"

#include <memory>

ZBaseDialog::ZBaseDialog(int cancelCodeToUse) : cancelCode(cancelCodeToUse) {}

ZBaseDialog::~ZBaseDialog() = default;

void ZBaseDialog::ZscreenResult(int) {}

juce::Component* ZBaseDialog::ZgetDialogComponent()
{
    // The component is a sibling base of the dialog class, reached through the whole object.
    return dynamic_cast<juce::Component*>(this);
}

juce::DialogWindow* ZBaseDialog::ZgetDialogWindow()
{
    auto* component = ZgetDialogComponent();
    return component != nullptr ? component->findParentComponentOfClass<juce::DialogWindow>() : nullptr;
}

void ZBaseDialog::ZcloseDialog(int code)
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* own = dynamic_cast<ZModalDialogWindow*>(ZgetDialogWindow()))
        own->ZexitModalStateOnRelease(code);
    else if (auto* window = ZgetDialogWindow())
        window->exitModalState(code);
    else
        ZsendResultToListeners(code);
}

void ZBaseDialog::ZsendResultToListeners(int code)
{
    ZASSERT_MESSAGE_THREAD();
    if (dialogId > 0)
        resultListeners.ZcallListeners(dialogId, code);
}

void ZBaseDialog::ZleaveModalState()
{
    ZASSERT_MESSAGE_THREAD();
    auto* window = dynamic_cast<ZModalDialogWindow*>(ZgetDialogWindow());
    if (window == nullptr)
        return;

    window->exitModalState(ZgetCancelCode());
    // The modal manager owns the dismissed window until its next message; deleting it here is
    // allowed (the manager then only reports the result) and takes the window off the screen
    // before the dialog goes. The window does not own the dialog's component.
    std::unique_ptr<juce::Component> closing(window);
}
