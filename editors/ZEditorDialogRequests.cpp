#include "editors/ZEditorDialogRequests.h"

#include "app/ZLog.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZModalDialogWindow.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <array>

namespace
{
std::array<std::unique_ptr<ZEditorDialogRequests>, ZEditorDialogRequests::numDialogs>& slots()
{
    // Emptied at static destruction: the implementations only show dialogs, and none is shown then.
    static std::array<std::unique_ptr<ZEditorDialogRequests>, ZEditorDialogRequests::numDialogs> installed;
    return installed;
}

bool validSlot(ZEditorDialogRequests::Dialog slot)
{
    return slot >= 0 && slot < ZEditorDialogRequests::numDialogs;
}

juce::Component* notProvided(const char* operation)
{
    // An implementation was installed in a slot whose operation it does not provide.
    ZwriteLogString(ZLOG_ERROR, juce::String("ZEditorDialogRequests::") + operation + ": Dialog not available");
    return nullptr;
}

bool show(juce::Component* dialog, int titleText, int dialogId, ZModalDialogResultListener& requester)
{
    if (dialog == nullptr)
        return false;
    // Registered before the window exists: a dialog that closes at once still reaches the requester.
    ZaddModalDialogResultListener(&requester);
    ZshowModalDialog(dialog, ZgetUIText(titleText), true, false, dialogId);
    return true;
}
} // namespace

juce::Component* ZEditorDialogRequests::ZprepareProjectInformation(ZProjectContainer*, ZDocumentContainer*)
{
    return notProvided("ZprepareProjectInformation");
}

juce::Component* ZEditorDialogRequests::ZprepareOptionCardConfig(ZBaseDevice&)
{
    return notProvided("ZprepareOptionCardConfig");
}

bool ZEditorDialogRequests::ZopenProjectInformation(ZProjectContainer* project, ZDocumentContainer* document,
                                                    ZModalDialogResultListener& requester)
{
    ZASSERT_MESSAGE_THREAD();
    auto* implementation = Zfind(projectInformation);
    if (implementation == nullptr)
        return false;
    return show(implementation->ZprepareProjectInformation(project, document), projectInformationTitleText,
                projectInformationDialogId, requester);
}

bool ZEditorDialogRequests::ZopenOptionCardConfig(ZBaseDevice& device, ZModalDialogResultListener& requester)
{
    ZASSERT_MESSAGE_THREAD();
    auto* implementation = Zfind(optionCardConfig);
    if (implementation == nullptr)
        return false;
    return show(implementation->ZprepareOptionCardConfig(device), optionCardConfigTitleText, optionCardConfigDialogId,
                requester);
}

void ZEditorDialogRequests::Zinstall(Dialog slot, std::unique_ptr<ZEditorDialogRequests> implementation)
{
    ZASSERT_MESSAGE_THREAD();
    if (validSlot(slot))
        slots()[(size_t) slot] = std::move(implementation);
}

std::unique_ptr<ZEditorDialogRequests> ZEditorDialogRequests::Zuninstall(Dialog slot)
{
    ZASSERT_MESSAGE_THREAD();
    return validSlot(slot) ? std::move(slots()[(size_t) slot]) : nullptr;
}

ZEditorDialogRequests* ZEditorDialogRequests::Zfind(Dialog slot)
{
    return validSlot(slot) ? slots()[(size_t) slot].get() : nullptr;
}
