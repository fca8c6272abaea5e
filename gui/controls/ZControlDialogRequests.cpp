#include "gui/controls/ZControlDialogRequests.h"

#include "app/ZLog.h"
#include "platform/ZThreadCheck.h"

#include <array>

namespace
{
std::array<std::unique_ptr<ZControlDialogRequests>, ZControlDialogRequests::numDialogs>& slots()
{
    // Emptied at static destruction: the implementations only show dialogs, and none is shown then.
    static std::array<std::unique_ptr<ZControlDialogRequests>, ZControlDialogRequests::numDialogs> installed;
    return installed;
}

bool validSlot(ZControlDialogRequests::Dialog slot)
{
    return slot >= 0 && slot < ZControlDialogRequests::numDialogs;
}

void notProvided(const char* operation)
{
    // An implementation was installed in a slot whose operation it does not provide.
    ZwriteLogString(ZLOG_ERROR, juce::String("ZControlDialogRequests::") + operation + ": Dialog not available");
}
} // namespace

void ZControlDialogRequests::ZshowThirdPartyControlConfig(ZControlBaseComponent&, bool)
{
    notProvided("ZshowThirdPartyControlConfig");
}

void ZControlDialogRequests::ZshowThirdPartyControlElement(ZControlBaseComponent&, ZDSP3rdPartyParameterID&, bool, bool)
{
    notProvided("ZshowThirdPartyControlElement");
}

void ZControlDialogRequests::ZshowGenericControl(ZControlBaseComponent&, ZDSPGenericParameterID&)
{
    notProvided("ZshowGenericControl");
}

void ZControlDialogRequests::ZshowNativeControlString(ZControlBaseComponent&)
{
    notProvided("ZshowNativeControlString");
}

void ZControlDialogRequests::Zinstall(Dialog slot, std::unique_ptr<ZControlDialogRequests> implementation)
{
    ZASSERT_MESSAGE_THREAD();
    if (validSlot(slot))
        slots()[(size_t) slot] = std::move(implementation);
}

std::unique_ptr<ZControlDialogRequests> ZControlDialogRequests::Zuninstall(Dialog slot)
{
    ZASSERT_MESSAGE_THREAD();
    return validSlot(slot) ? std::move(slots()[(size_t) slot]) : nullptr;
}

ZControlDialogRequests* ZControlDialogRequests::Zfind(Dialog slot)
{
    return validSlot(slot) ? slots()[(size_t) slot].get() : nullptr;
}
