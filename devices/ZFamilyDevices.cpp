#include "devices/ZFamilyDevices.h"

#include "app/ZDefaultNames.h"
#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZTolvenDeviceDefinition.h"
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

    const auto& childName = definition->ZgetDefaultChildren();
    if (! ZisPlainFileName(childName))
    {
        ZwriteLogString(ZLOG_ERROR, "ZGenericDevice::ZcreateDefaultChild: Panel file name refused: " + childName);
        return nullptr;
    }

    const auto file = juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder())
                          .getChildFile("ThirdPartyControlScreen")
                          .getChildFile(childName);
    juce::String applicationTag, versionText;
    int editionId = 0;
    if (ZreadXMLFileHeader(file, applicationTag, versionText, editionId) != panelFileType)
        return nullptr;

    const auto document = ZXMLReader::ZreadXMLFile(file);
    if (document == nullptr)
        return nullptr;

    ZBaseObject* last = nullptr;
    for (auto* element : document->getChildWithTagNameIterator("TOLVEN_PANEL"))
    {
        auto panel = ZBaseObject::ZcreateObjectAs<ZBaseObject>(panelDefinitionId, this);
        if (panel == nullptr || ! panel->ZloadXML(*element))
        {
            ZwriteLog(ZLOG_ERROR, "ZGenericDevice::ZcreateDefaultChild: Error loading panel. Aborted!");
            return nullptr;
        }
        last = panel.get();
        ZaddChild(panel.release());
    }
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
