#include "devices/ZTolvenControlDevice.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDeviceVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZDSPNetlistHolder.h"
#include "devices/ZFamilyDevices.h"
#include "devices/detail/ZPanelSideFiles.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelKinds.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZTolvenDeviceProxies.h"

namespace
{
namespace ControlKeys = ZXMLKeys::TolvenControlDevice;

constexpr const char* firstPageName = "Page 1";
constexpr const char* ledPanelName = "LED Panel Config";

/** The key of the hash text at a position of the DSP device list. */
juce::String dspHashKey(int position)
{
    return ControlKeys::dspHashPiece + juce::String(position);
}

bool isControlPanel(const ZPhysicalDevice* device)
{
    return dynamic_cast<const ZTolvenControlPhysicalDevice*>(device) != nullptr
        || dynamic_cast<const ZZtouchPhysicalDevice*>(device) != nullptr;
}

/** The device id of the proxy a project device is mapped to; 0 when there is none. */
juce::int64 mappedProxyDeviceID(const ZBaseDevice& device)
{
    const auto* physical = device.ZgetMappedPhysicalDevice();
    const auto* proxy = physical != nullptr ? physical->ZgetProxy() : nullptr;
    return proxy != nullptr && proxy->ZgetDeviceIdentity() != nullptr ? proxy->ZgetDeviceID64() : 0;
}
} // namespace

ZTolvenControlDevice::ZTolvenControlDevice(ZPhysicalDevice* physicalDevice) : ZPanelConfigDevice(physicalDevice)
{
    zsetAcceptedChildTags(ZNameTables::tolvenControlDeviceChildTags);
}

ZTolvenControlDevice::~ZTolvenControlDevice() = default;

//==============================================================================
void ZTolvenControlDevice::ZobjectInitialize()
{
    password = {};
    loadPassword = {};
    accessPassword = {};
    accessTimeout = noAccessTimeout;
    screenMenu = true;
    ZPanelConfigDevice::ZobjectInitialize();
}

void ZTolvenControlDevice::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZPanelConfigDevice::ZobjectClone(target, deepCopy);
    auto* copy = zcloneTargetAs<ZTolvenControlDevice>(target, "ZTolvenControlDevice");
    if (copy == nullptr)
        return;
    copy->password = password;
    copy->loadPassword = loadPassword;
    copy->screenMenu = screenMenu;
    copy->accessPassword = accessPassword;
    copy->accessTimeout = accessTimeout;
}

bool ZTolvenControlDevice::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZPanelConfigDevice::ZloadXMLAttribute(element))
        return false;

    password = element.getStringAttribute(ControlKeys::PASSWORD);
    loadPassword = element.getStringAttribute(ControlKeys::LOAD_PASSWORD);
    accessPassword = element.getStringAttribute(ControlKeys::ACCESS_PASSWORD);
    accessTimeout = ZreadIntAttribute(element, ControlKeys::ACCESS_TIMEOUT, noAccessTimeout);
    screenMenu = element.getStringAttribute(ControlKeys::SCREEN_MENU) == "TRUE";
    zreadInstalledDrivers(element.getStringAttribute(ControlKeys::INSTALLED_DRIVERS),
                          ControlKeys::INSTALLED_DRIVERS.name);

    dspDevices = ZPanelSideFiles::ZreadInt64IdList(element.getStringAttribute(ControlKeys::DSP_DEVICES),
                                                   ControlKeys::DSP_DEVICES.name);
    dspHashes.clear();
    for (int position = 0; position < dspDevices.size(); ++position)
        dspHashes.add(element.getStringAttribute(dspHashKey(position)));
    return true;
}

bool ZTolvenControlDevice::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    if (! ZPanelConfigDevice::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    const auto writeText = [&stream](const ZXMLKey& key, const juce::String& text)
    { return text.isEmpty() || ZwriteAttribute(stream, key, text); };
    if (! writeText(ControlKeys::PASSWORD, password) || ! writeText(ControlKeys::LOAD_PASSWORD, loadPassword)
        || ! writeText(ControlKeys::ACCESS_PASSWORD, accessPassword))
        return false;
    if (accessTimeout != noAccessTimeout && ! ZwriteAttribute(stream, ControlKeys::ACCESS_TIMEOUT, accessTimeout))
        return false;
    if (screenMenu && ! ZwriteAttribute(stream, ControlKeys::SCREEN_MENU, true))
        return false;
    if (! writeText(ControlKeys::INSTALLED_DRIVERS, zgetInstalledDriversText())
        || ! writeText(ControlKeys::DSP_DEVICES, ZPanelSideFiles::ZwriteIdList(dspDevices)))
        return false;

    // Hash texts come from files too, so they are escaped; a hash text reads back unchanged.
    for (int position = 0; position < dspHashes.size(); ++position)
        if (! ZwriteText(ZcomposedKeyPrefix(dspHashKey(position)), stream)
            || ! ZwriteAttributeValue(stream, dspHashes[position]) || ! ZwriteText(ZXMLKeys::closingQuote, stream))
            return false;
    return true;
}

juce::String ZTolvenControlDevice::ZgetElementTag() const
{
    return ZNameTables::TOLVEN_CONTROL_DEVICE;
}

bool ZTolvenControlDevice::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteDeviceElement(*this, ZgetElementTag(), stream, mode, contextA, contextB);
}

bool ZTolvenControlDevice::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZPanelConfigDevice::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    const bool readOnly = ! editable || ! secondFlag || ! ZisEditable();
    properties.ZsetProperty(passwordRow, readOnly, password);
    properties.ZsetProperty(loadPasswordRow, readOnly, loadPassword);
    properties.ZsetProperty(accessPasswordRow, readOnly, accessPassword);
    properties.ZsetProperty(accessTimeoutRow, readOnly, accessTimeout);
    properties.ZsetProperty(screenMenuRow, readOnly, screenMenu);
    return true;
}

bool ZTolvenControlDevice::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZPanelConfigDevice::ZsetPropertyValue(propertyId, value))
        return true;

    switch (propertyId)
    {
        case passwordRow:
            password = value.toString();
            break;
        case loadPasswordRow:
            loadPassword = value.toString();
            break;
        case accessPasswordRow:
            accessPassword = value.toString();
            break;
        case accessTimeoutRow:
            accessTimeout = (int) value;
            break;
        case screenMenuRow:
            screenMenu = (bool) value;
            break;
        default:
            return false;
    }
    ZmarkModified(true);
    return true;
}

bool ZTolvenControlDevice::ZholdsPassword() const
{
    return password.isNotEmpty() || loadPassword.isNotEmpty() || accessPassword.isNotEmpty()
        || ZPanelConfigDevice::ZholdsPassword();
}

//==============================================================================
juce::Array<ZControlPanelContainer*> ZTolvenControlDevice::zgetCountedPanels() const
{
    return ZgetChildrenOfType<ZControlPanelContainer>();
}

void ZTolvenControlDevice::zappendPageEditors(ZBaseObject* editorParent, juce::OwnedArray<ZBaseObject>& editors)
{
    int order = 0;
    while (auto* child = ZgetChildByDisplayOrder(order))
        if (auto* page = dynamic_cast<ZTolvenControlPanelContainer*>(child))
            if (auto editor = ZcreateObject(pageEditorDefinitionId, editorParent,
                                            ZFactoryArgument { static_cast<ZBaseObject*>(page) }))
                editors.add(editor.release());
}

bool ZTolvenControlDevice::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                               juce::OwnedArray<ZBaseObject>& editors)
{
    panelType = multiPageEditorPanel;
    zappendPageEditors(editorParent, editors);
    return true;
}

std::unique_ptr<ZBaseObject> ZTolvenControlDevice::ZcreateObjectEditorForChild(ZBaseObject* editorParent,
                                                                               ZBaseObject* child)
{
    auto* page = dynamic_cast<ZTolvenControlPanelContainer*>(child);
    if (page == nullptr || ! ZisChild(child))
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenControlDevice->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return ZcreateObject(pageEditorDefinitionId, editorParent, ZFactoryArgument { static_cast<ZBaseObject*>(page) });
}

ZTolvenControlPanelContainer* ZTolvenControlDevice::zaddFirstPage()
{
    ZASSERT_MESSAGE_THREAD();
    auto page = ZcreateObjectAs<ZTolvenControlPanelContainer>(pageDefinitionId, this);
    if (page == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenControlDevice::ZcreateDefaultChild: Error creating child touch panel");
        return nullptr;
    }
    page->ZsetName(firstPageName);
    return ZadoptChild(std::move(page));
}

ZBaseObject* ZTolvenControlDevice::ZcreateDefaultChild()
{
    return zaddFirstPage();
}

//==============================================================================
bool ZTolvenControlDevice::ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName,
                                          bool& online, ZPushTargetKind& targetKind, juce::String& errorText,
                                          ZPushStatusCode& statusCode)
{
    ZASSERT_MESSAGE_THREAD();
    auto* physical = ZgetMappedPhysicalDevice();
    ready = ZgetMappedDeviceID64() != 0 && isControlPanel(physical);
    if (ready)
        targetName = ZgetMappedDeviceName();
    else
        statusCode = ZpushStatusSkipped;
    targetKind = ZpushTargetByID;

    // The pages follow the project's devices even when there is nothing to push them to.
    if (! ZremapPanels(tables, statusCode, errorText))
        return false;
    ZupdateInstalledDrivers();
    online = ready && physical->ZisOnline();
    return true;
}

void ZTolvenControlDevice::ZforwardToPanels(const ZDeviceTables& tables)
{
    ZPushStatusCode status = ZpushStatusNone;
    juce::String errorText;
    ZremapPanels(tables, status, errorText);
}

bool ZTolvenControlDevice::ZremapPanels(const ZDeviceTables& tables, ZPushStatusCode&, juce::String&)
{
    return zremapCountedPanels(tables);
}

bool ZTolvenControlDevice::zuploadPanelConfig(const juce::String& deviceName, ZPhysicalDevice* physicalDevice,
                                              ZQuarvinePanelConfig* config,
                                              juce::Array<ZPhysicalDevice*>& pushedDevices,
                                              const juce::String& driverText, juce::String& errorText)
{
    return ZuploadControlPanelConfig(deviceName, physicalDevice, config, pushedDevices, driverText, errorText);
}

bool ZTolvenControlDevice::ZuploadControlPanelConfig(const juce::String& deviceName, ZPhysicalDevice* physicalDevice,
                                                     ZQuarvinePanelConfig* config,
                                                     juce::Array<ZPhysicalDevice*>& pushedDevices,
                                                     const juce::String& driverText, juce::String& errorText)
{
    // Each panel kind is reached only through its own proxy: a Tolven control panel takes the
    // configuration and the name, a ZTouch panel the driver text between them.
    const auto argumentsFor = [&](ZBaseProxy* proxy) -> std::optional<juce::Array<juce::var>>
    {
        if (dynamic_cast<ZTolvenControlPhysicalDevice*>(physicalDevice) != nullptr
            && dynamic_cast<ZTolvenControlDeviceProxy*>(proxy) != nullptr)
            return juce::Array<juce::var> { juce::var(config), juce::var(deviceName) };
        if (dynamic_cast<ZZtouchPhysicalDevice*>(physicalDevice) != nullptr
            && dynamic_cast<ZZtouchDeviceProxy*>(proxy) != nullptr)
            return juce::Array<juce::var> { juce::var(config), juce::var(driverText), juce::var(deviceName) };
        return std::nullopt;
    };
    return zuploadThroughProxy(deviceName, physicalDevice, isControlPanel(physicalDevice), config, pushedDevices,
                               argumentsFor, uploadRefusedMessage, errorText);
}

//==============================================================================
void ZTolvenControlDevice::ZbindControlDeviceParameters(juce::uint16 deviceCompId, juce::int64 deviceId)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* panel : zgetCountedPanels())
        for (auto* control : panel->ZgetChildrenOfType<ZControlBaseComponent>())
            control->ZsetZanvorDeviceOfType12(deviceCompId, deviceId);
}

void ZTolvenControlDevice::ZtakeCompiledDevices(const juce::Array<ZProjectDeviceInterface*>& devices)
{
    juce::Array<ZBaseDevice*> projectDevices;
    for (auto* device : devices)
        if (auto* baseDevice = dynamic_cast<ZBaseDevice*>(device))
            projectDevices.add(baseDevice);
    ZrefreshDSPDeviceList(projectDevices);
}

void ZTolvenControlDevice::ZrefreshDSPDeviceList(const juce::Array<ZBaseDevice*>& projectDevices)
{
    ZASSERT_MESSAGE_THREAD();
    dspDevices.clear();
    dspHashes.clear();
    for (auto* panel : zgetCountedPanels())
        for (auto* control : panel->ZgetChildrenOfType<ZControlBaseComponent>())
            control->ZcollectDeviceIDs(dspDevices);

    for (const auto deviceId : dspDevices)
    {
        juce::String hash;
        for (auto* device : projectDevices)
            if (auto* holder = dynamic_cast<ZDSPNetlistHolder*>(device);
                holder != nullptr && mappedProxyDeviceID(*device) == deviceId)
            {
                hash = holder->ZgetCompiledNetlistHash();
                break;
            }
        dspHashes.add(hash);
    }
}

bool ZTolvenControlDevice::ZsaveTolvenControlDeviceXML(const juce::File& target)
{
    return zsaveDeviceFile(target, sideFileType, "ZTolvenControlDevice::ZsaveTolvenControlDeviceXML", 0);
}

bool ZTolvenControlDevice::ZloadTolvenControlDeviceXML(const juce::File& file)
{
    ZASSERT_MESSAGE_THREAD();
    if (! file.existsAsFile())
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenControlDevice::ZloadTolvenControlDeviceXML: Panel Device file does not exists!");
        return false;
    }

    // The reader logs a refusal; side files also come from users (design import, setup screens).
    const auto document = ZXMLReader::ZparseFile(file).document;
    const auto* element = document != nullptr ? document->getChildByName(ZgetElementTag()) : nullptr;
    if (element == nullptr)
        return false;

    // A load stops at the first child it cannot make, keeping what it read before; the element is
    // tried on a scratch device of the same model first, so that a refused file leaves this one as
    // it was.
    if (auto trial = ZcreateObjectAs<ZTolvenControlDevice>(ZgetDefinitionID(), nullptr))
    {
        trial->ZdisableMapOnLoad();
        if (! trial->ZloadXML(*element))
            return false;
    }
    return ZloadXML(*element);
}

bool ZTolvenControlDevice::ZexportUniversalControlDesign(const juce::File& target)
{
    ZASSERT_MESSAGE_THREAD();
    return ZPanelSideFiles::ZwriteSideFile(
        target, sideFileType, "ZTolvenControlDevice::ZexportUniversalControlDesign", "Error writing panel XML",
        [this](juce::OutputStream& stream) { return ZwriteChildrenXML(stream, 0, 0, 0); });
}

//==============================================================================
ZLobrateControlDevice::ZLobrateControlDevice(ZPhysicalDevice* physicalDevice) : ZTolvenControlDevice(physicalDevice)
{
    zsetAcceptedChildTags(ZNameTables::lobrateControlDeviceChildTags);
}

bool ZLobrateControlDevice::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                                juce::OwnedArray<ZBaseObject>& editors)
{
    panelType = lobrateEditorPanel;
    const auto ledPanels = ZgetChildrenOfType<ZTouchLEDPanelContainer>();
    if (! ledPanels.isEmpty())
        if (auto editor = ZcreateObject(ledPanelEditorDefinitionId, editorParent,
                                        ZFactoryArgument { static_cast<ZBaseObject*>(ledPanels.getFirst()) }))
            editors.add(editor.release());
    zappendPageEditors(editorParent, editors);
    return true;
}

ZBaseObject* ZLobrateControlDevice::ZcreateDefaultChild()
{
    ZASSERT_MESSAGE_THREAD();
    auto ledPanels = ZgetChildrenOfType<ZTouchLEDPanelContainer>();
    if (ledPanels.isEmpty())
    {
        // Without the model's template the device goes on with its pages alone.
        const auto* definition = ZgetTolvenDefinition();
        auto ledPanel = ZcreateObjectAs<ZTouchLEDPanelContainer>(ledPanelDefinitionId, this);
        if (ledPanel != nullptr && definition != nullptr && definition->ZgetDefaultChildren().isNotEmpty()
            && ledPanel->ZloadContainerXMLFromResource(definition->ZgetDefaultChildren()))
        {
            ledPanel->ZsetName(ledPanelName);
            ledPanels.add(ZadoptChild(std::move(ledPanel)));
        }
    }

    auto* page = zaddFirstPage();
    if (page != nullptr && ! ledPanels.isEmpty())
        ledPanels.getFirst()->ZsetReferenceSize(page->ZgetContainerWidth(), page->ZgetContainerHeight());
    return page;
}
