#include "devices/ZFamilyDevices.h"

#include "app/ZDefaultNames.h"
#include "app/ZXMLFile.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "model/ZProjectXMLNames.h"

bool ZwriteDeviceElement(ZTolvenBaseDevice& device, const juce::String& tag, juce::OutputStream& stream, int mode,
                         int contextA, int contextB)
{
    return ZwriteText("\n<" + tag, stream) && device.ZCardConnectivityComponent::ZwriteXML(stream, mode, contextA, contextB)
        && ZwriteText("\n</" + tag + ">", stream);
}

//==============================================================================
ZQuarvineDevice::ZQuarvineDevice(ZPhysicalDevice* physicalDevice)
    : ZTolvenBaseDevice(physicalDevice)
{
    ZsetSize(blockWidth, blockHeight);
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
    ZsetSize(ZQuarvineDevice::blockWidth, ZQuarvineDevice::blockHeight);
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

//==============================================================================
Z3rdPartyDevice::Z3rdPartyDevice(ZPhysicalDevice* physicalDevice)
    : ZTolvenBaseDevice(physicalDevice)
{
    ZsetSize(ZQuarvineDevice::blockWidth, ZQuarvineDevice::blockHeight);
}

juce::String Z3rdPartyDevice::ZgetElementTag() const
{
    return ZProjectXML::THIRD_PARTY_DEVICE;
}

bool Z3rdPartyDevice::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteDeviceElement(*this, ZgetElementTag(), stream, mode, contextA, contextB);
}
