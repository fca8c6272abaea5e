#include "proxies/ZTolvenDeviceProxies.h"

#include "physical/ZTolvenDeviceID.h"

namespace
{
std::atomic<int>& tolvenSecondModeValue()
{
    static std::atomic<int> value { 0 };
    return value;
}
} // namespace

bool ZTolvenDeviceProxy::ZsetOnlineFlag(bool isOnline)
{
    if (! ZQuarvineDeviceProxy::ZsetOnlineFlag(isOnline))
        return false;
    zsendOnlineState(actionOnlineChanged);
    return true;
}

const ZQuarvineFamilyDeviceID* ZTolvenDeviceProxy::zgetFamilyIdentity() const
{
    return dynamic_cast<const ZTolvenDeviceID*>(ZgetDeviceIdentity());
}

int ZTolvenDeviceProxy::ZgetSecondModeValue() noexcept
{
    return tolvenSecondModeValue().load();
}

void ZTolvenDeviceProxy::ZsetSecondModeValue(int value) noexcept
{
    tolvenSecondModeValue() = value;
}

//==============================================================================
int ZTolvenDSPDeviceProxy::ZgetItemValue(int item) const
{
    const auto* identity = dynamic_cast<const ZTolvenDeviceID*>(ZgetDeviceIdentity());
    if (identity == nullptr)
        return 0;
    switch (item)
    {
        case itemSchedulerMaster:
            return identity->ZhasScheduler() ? 1 : 0;
        case itemControllerMaster:
            return identity->ZhasController() ? 1 : 0;
        default:
            return 0;
    }
}

juce::String ZTolvenDSPDeviceProxy::ZgetItemText(int item) const
{
    const auto* identity = dynamic_cast<const ZTolvenDeviceID*>(ZgetDeviceIdentity());
    if (identity == nullptr)
        return {};
    switch (item)
    {
        case itemSchedulerHash:
            return identity->ZgetSchedulerHash();
        case itemControllerHash:
            return identity->ZgetControllerHash();
        default:
            return {};
    }
}
