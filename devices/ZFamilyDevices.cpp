#include "devices/ZFamilyDevices.h"

#include "app/ZDefaultNames.h"
#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZDevicePanelFiles.h"
#include "model/ZProjectXMLNames.h"

bool ZwriteDeviceElement(ZTolvenBaseDevice& device, const juce::String& tag, juce::OutputStream& stream, int mode,
                         int contextA, int contextB, const std::function<bool()>& extra)
{
    return ZwriteText("\n<" + tag, stream) && device.ZCardConnectivityComponent::ZwriteXML(stream, mode, contextA, contextB)
        && (! extra || extra()) && ZwriteText("\n</" + tag + ">", stream);
}

//==============================================================================
ZQuarvineDevice::ZQuarvineDevice(ZPhysicalDevice* physicalDevice)
    : ZTolvenBaseDevice(physicalDevice)
{
    zsetBlockSize(blockWidth, blockHeight);
}

juce::String ZQuarvineDevice::ZgetManufacturerName()
{
    if (const auto* definition = ZgetTolvenDefinition())
        return definition->ZgetManufacturer();
    return ZOWN_MAKER_NAME;
}

//==============================================================================
ZGenericDevice::ZGenericDevice(ZPhysicalDevice* physicalDevice)
    : ZTolvenBaseDevice(physicalDevice)
{
    zsetBlockSize(ZQuarvineDevice::blockWidth, ZQuarvineDevice::blockHeight);
}

juce::String ZGenericDevice::ZgetElementTag() const
{
    return ZNameTables::GENERIC_DEVICE;
}

bool ZGenericDevice::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteDeviceElement(*this, ZgetElementTag(), stream, mode, contextA, contextB);
}

bool ZGenericDevice::ZcreateObjectControlPanel(ZBaseObject*, int&, juce::OwnedArray<ZBaseObject>&)
{
    return true;
}

ZBaseObject* ZGenericDevice::ZcreateDefaultChild()
{
    const auto* definition = ZgetTolvenDefinition();
    if (definition == nullptr || definition->ZgetDefaultChildren().isEmpty())
        return nullptr;

    const auto document =
        ZDevicePanelFiles::ZreadPanelFile(definition->ZgetDefaultChildren(), "ZGenericDevice::ZcreateDefaultChild");
    ZBaseObject* last = nullptr;
    if (document == nullptr
        || ! ZDevicePanelFiles::ZaddPanels(*this, *document, ZNameTables::TOLVEN_PANEL,
                                           "ZGenericDevice::ZcreateDefaultChild: Error loading panel. Aborted!", last))
        return nullptr;
    return last;
}

//==============================================================================
Z3rdPartyDevice::Z3rdPartyDevice(ZPhysicalDevice* physicalDevice)
    : ZTolvenBaseDevice(physicalDevice)
{
    zsetBlockSize(ZQuarvineDevice::blockWidth, ZQuarvineDevice::blockHeight);
}

juce::String Z3rdPartyDevice::ZgetElementTag() const
{
    return ZProjectXML::THIRD_PARTY_DEVICE;
}

bool Z3rdPartyDevice::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteDeviceElement(*this, ZgetElementTag(), stream, mode, contextA, contextB);
}
