#include "devices/ZZwallDevice.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZMemoryBlockText.h"
#include "definitions/ZDeviceVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZFamilyDevices.h"
#include "devices/detail/ZPanelSideFiles.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZControlPanelKinds.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace
{
namespace ZwallKeys = ZXMLKeys::ZwallDevice;
} // namespace

ZZwallDevice::ZZwallDevice(ZPhysicalDevice* physicalDevice) : ZPanelConfigDevice(physicalDevice)
{
    zsetAcceptedChildTags(ZNameTables::zwallDeviceChildTags);
}

ZZwallDevice::~ZZwallDevice() = default;

//==============================================================================
void ZZwallDevice::ZobjectInitialize()
{
    password = {};
    controlPassword = {};
    logo = {};
    logoData.reset();
    ZPanelConfigDevice::ZobjectInitialize();
    ZsetContainerSize(containerWidth, containerHeight);
}

void ZZwallDevice::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZPanelConfigDevice::ZobjectClone(target, deepCopy);
    auto* copy = zcloneTargetAs<ZZwallDevice>(target, "ZZwallDevice");
    if (copy == nullptr)
        return;
    copy->password = password;
    copy->controlPassword = controlPassword;
    copy->logo = logo;
    copy->logoData = logoData;
}

bool ZZwallDevice::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZPanelConfigDevice::ZloadXMLAttribute(element))
        return false;

    password = element.getStringAttribute(ZwallKeys::PASSWORD);
    controlPassword = element.getStringAttribute(ZwallKeys::CTRL_PASSWORD);
    logo = element.getStringAttribute(ZwallKeys::LOGO);

    logoData.reset();
    if (element.hasAttribute(ZwallKeys::LOGO_DATA))
    {
        juce::MemoryBlock bytes;
        // A refused text is logged by the reader; the device loads without its logo.
        if (ZMemoryBlockText::ZreadMemoryBlockText(element.getStringAttribute(ZwallKeys::LOGO_DATA), bytes,
                                                   "ZZwallDevice::ZloadXMLAttribute: LOGO_DATA"))
            logoData = std::move(bytes);
    }

    zreadInstalledDrivers(element.getStringAttribute(ZwallKeys::INSTALLED_DRIVERS), ZwallKeys::INSTALLED_DRIVERS.name);
    return true;
}

bool ZZwallDevice::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    if (! ZPanelConfigDevice::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    const auto writeText = [&stream](const ZXMLKey& key, const juce::String& text)
    { return text.isEmpty() || ZwriteAttribute(stream, key, text); };
    const auto drivers = zgetInstalledDriversText();
    return writeText(ZwallKeys::PASSWORD, password) && writeText(ZwallKeys::CTRL_PASSWORD, controlPassword)
        && writeText(ZwallKeys::LOGO, logo)
        && (logoData.isEmpty() || ZwriteAttribute(stream, ZwallKeys::LOGO_DATA, ZMemoryBlockText::ZtoText(logoData)))
        && writeText(ZwallKeys::INSTALLED_DRIVERS, drivers);
}

juce::String ZZwallDevice::ZgetElementTag() const
{
    return ZNameTables::ZWALL_DEVICE;
}

bool ZZwallDevice::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteDeviceElement(*this, ZgetElementTag(), stream, mode, contextA, contextB);
}

bool ZZwallDevice::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZPanelConfigDevice::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    const bool readOnly = ! editable || ! secondFlag || ! ZisEditable();
    properties.ZsetProperty(passwordRow, readOnly, password);
    properties.ZsetProperty(controlPasswordRow, readOnly, controlPassword);
    return true;
}

bool ZZwallDevice::ZisValidPassword(const juce::String& text)
{
    return text.isEmpty() || (text.length() == 4 && text.containsOnly("0123456789"));
}

bool ZZwallDevice::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZPanelConfigDevice::ZsetPropertyValue(propertyId, value))
        return true;
    if (propertyId != passwordRow && propertyId != controlPasswordRow)
        return false;

    const auto text = value.toString();
    if (! ZisValidPassword(text))
    {
        // The box only tells; its answer changes nothing.
        ZwarnOkCancel(ZgetMessageText(invalidPasswordMessage));
        return false;
    }
    (propertyId == passwordRow ? password : controlPassword) = text;
    ZmarkModified(true);
    return true;
}

bool ZZwallDevice::ZholdsPassword() const
{
    return password.isNotEmpty() || controlPassword.isNotEmpty() || ZPanelConfigDevice::ZholdsPassword();
}

void ZZwallDevice::ZsetLogo(const juce::String& text)
{
    ZASSERT_MESSAGE_THREAD();
    logo = text;
    ZmarkModified(true);
}

void ZZwallDevice::ZsetLogoData(const juce::MemoryBlock& bytes)
{
    ZASSERT_MESSAGE_THREAD();
    logoData = bytes;
    ZmarkModified(true);
}

//==============================================================================
ZWallPanelContainer* ZZwallDevice::firstPanel() const
{
    return dynamic_cast<ZWallPanelContainer*>(ZgetChildAt(0));
}

juce::Array<ZControlPanelContainer*> ZZwallDevice::zgetCountedPanels() const
{
    juce::Array<ZControlPanelContainer*> panels;
    for (auto* panel : ZgetChildrenOfType<ZWallPanelContainer>())
        panels.add(panel);
    return panels;
}

bool ZZwallDevice::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                       juce::OwnedArray<ZBaseObject>& editors)
{
    panelType = 0;
    auto* panel = firstPanel();
    if (panel == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZZwallDevice::ZcreateObjectEditor: Not able to obtain ZWall panel for device");
        return false;
    }

    auto editor =
        ZcreateObject(editorDefinitionId, editorParent, ZFactoryArgument { static_cast<ZBaseObject*>(panel) });
    if (editor == nullptr)
        return false;
    editors.add(editor.release());
    return true;
}

std::unique_ptr<ZBaseObject> ZZwallDevice::ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child)
{
    auto* panel = dynamic_cast<ZWallPanelContainer*>(child);
    if (panel == nullptr || ! ZisChild(child))
    {
        ZwriteLog(ZLOG_ERROR, "ZZwallDevice->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return ZcreateObject(editorDefinitionId, editorParent, ZFactoryArgument { static_cast<ZBaseObject*>(panel) });
}

ZBaseObject* ZZwallDevice::ZcreateDefaultChild()
{
    ZASSERT_MESSAGE_THREAD();
    auto panel = ZcreateObjectAs<ZWallPanelContainer>(panelDefinitionId, this);
    const auto* definition = ZgetTolvenDefinition();
    if (panel == nullptr || definition == nullptr || definition->ZgetDefaultChildren().isEmpty()
        || ! panel->ZloadContainerXMLFromResource(definition->ZgetDefaultChildren()))
    {
        ZwriteLog(ZLOG_ERROR, "ZZwallDevice::ZcreateDefaultChild: Error creating child ZWall panel");
        return nullptr;
    }
    return ZadoptChild(std::move(panel));
}

//==============================================================================
bool ZZwallDevice::ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                                  ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode)
{
    ZASSERT_MESSAGE_THREAD();
    auto* physical = dynamic_cast<ZZwallPhysicalDevice*>(ZgetMappedPhysicalDevice());
    if (ZgetMappedDeviceID64() == 0 || physical == nullptr)
    {
        ready = false;
        statusCode = ZpushStatusSkipped;
        return true;
    }

    ready = true;
    targetName = ZgetMappedDeviceName();
    targetKind = ZpushTargetByID;
    if (! ZremapPanels(tables, ZgetName(), physical, statusCode, errorText))
    {
        zreleasePanelConfig();
        return false;
    }

    ZupdateInstalledDrivers();
    online = physical->ZisOnline();
    return true;
}

bool ZZwallDevice::ZremapPanels(const ZDeviceTables& tables, const juce::String& deviceName,
                                ZPhysicalDevice* physicalDevice, ZPushStatusCode&, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    if (dynamic_cast<ZZwallPhysicalDevice*>(physicalDevice) == nullptr)
    {
        ZPanelSideFiles::ZappendNotMappedLine(errorText, deviceName);
        return false;
    }
    return zremapCountedPanels(tables);
}

bool ZZwallDevice::zuploadPanelConfig(const juce::String& deviceName, ZPhysicalDevice* physicalDevice,
                                      ZQuarvinePanelConfig* config, juce::Array<ZPhysicalDevice*>& pushedDevices,
                                      const juce::String& driverText, juce::String& errorText)
{
    const auto argumentsFor = [&](ZBaseProxy* proxy) -> std::optional<juce::Array<juce::var>>
    {
        if (dynamic_cast<ZZwallDeviceProxy*>(proxy) == nullptr)
            return std::nullopt;
        return juce::Array<juce::var> { juce::var(config), juce::var(driverText), juce::var(deviceName) };
    };
    return zuploadThroughProxy(deviceName, physicalDevice,
                               dynamic_cast<ZZwallPhysicalDevice*>(physicalDevice) != nullptr, config, pushedDevices,
                               argumentsFor, loadRefusedMessage, errorText);
}

bool ZZwallDevice::ZsaveZwallDeviceXML(const juce::File& target)
{
    return zsaveDeviceFile(target, sideFileType, "ZZwallDevice::ZsaveZwallDeviceXML", 1);
}

//==============================================================================
ZZWPMertoDevice::ZZWPMertoDevice(ZPhysicalDevice* physicalDevice) : ZZwallDevice(physicalDevice)
{
    zsetAcceptedChildTags(ZNameTables::zwallDeviceChildTags);
}
