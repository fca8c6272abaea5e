#include "ZUpdateListReload.h"

#include "app/ZDSPDesignInfo.h"
#include "app/ZDeviceFirmwareInfo.h"
#include "app/ZSystemSettings.h"

namespace ZUpdateListReload
{
namespace
{
juce::File applicationFolder()
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder());
}
} // namespace

juce::String ZgetLoadedFirmwareListVersion()
{
    return ZDeviceFirmwareInfo::ZgetInstance().ZgetFirmwareFileVersion();
}

juce::String ZgetLoadedDesignListVersion()
{
    return ZDSPDesignInfo::ZgetInstance().ZgetTemplateListVersion();
}

void ZreloadFirmwareList()
{
    ZDeviceFirmwareInfo::ZgetInstance().ZloadFirmwareListFromFile(applicationFolder());
}

void ZreloadDesignList()
{
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(applicationFolder());
}
} // namespace ZUpdateListReload
