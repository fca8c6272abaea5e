#include "devices/ZTolvenDSPDevice.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDeviceVocabulary.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZTolvenControlDevice.h"
#include "devices/detail/ZPanelSideFiles.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZCANControllerContainer.h"
#include "model/ZDeviceIOCard.h"
#include "model/ZIO.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectXMLNames.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

namespace DSPKeys = ZXMLKeys::TolvenDSPDevice;

ZTolvenDevice::ZTolvenDevice(ZPhysicalDevice* physicalDevice) : ZQuarvineDevice(physicalDevice) {}

//==============================================================================
ZTolvenDSPDevice::ZTolvenDSPDevice(ZPhysicalDevice* physicalDevice) : ZTolvenDevice(physicalDevice)
{
    zsetAcceptedChildTags(ZNameTables::dspDeviceChildTags);
}

ZTolvenDSPDevice::~ZTolvenDSPDevice()
{
    controlDevice.reset();
    canController.reset();
}

//==============================================================================
void ZTolvenDSPDevice::ZobjectInitialize()
{
    ZTolvenDevice::ZobjectInitialize();
    webFlag = scheduleFlag = controllerFlag = false;
    newDevice = true;
    touchPanelIds.clear();
    boundDevices.clear();
    controlDevice.reset();
    canController.reset();
    if (ZhasCanOption())
        canController = ZcreateObjectAs<ZCANControllerContainer>(ZCANControllerContainer::definitionId, this);
}

void ZTolvenDSPDevice::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZTolvenDevice::ZobjectClone(target, deepCopy);
    auto* copy = zcloneTargetAs<ZTolvenDSPDevice>(target, "ZTolvenDSPDevice");
    if (copy == nullptr)
        return;

    copy->webFlag = webFlag;
    copy->scheduleFlag = scheduleFlag;
    copy->controllerFlag = controllerFlag;
    copy->controlDevice.reset();
    copy->canController.reset();
    if (controlDevice != nullptr)
    {
        copy->controlDevice = ZcreateObjectAs<ZTolvenControlDevice>(controlDevice->ZgetDefinitionID(), copy);
        if (copy->controlDevice != nullptr)
        {
            controlDevice->ZobjectClone(*copy->controlDevice, deepCopy);
            copy->bindControlDevice();
        }
    }
    copy->touchPanelIds = touchPanelIds;
    copy->ZupdateTouchPanelList();
    if (auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer()))
        project->ZrefreshTolvenDSPDevices();

    if (ZhasCanOption() && canController != nullptr)
    {
        copy->canController = ZcreateObjectAs<ZCANControllerContainer>(ZCANControllerContainer::definitionId, copy);
        if (copy->canController != nullptr)
            canController->ZobjectClone(*copy->canController, deepCopy);
    }
}

juce::String ZTolvenDSPDevice::ZgetElementTag() const
{
    return ZNameTables::TOLVEN_DSP_DEVICE;
}

bool ZTolvenDSPDevice::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteDeviceElement(*this, ZgetElementTag(), stream, mode, contextA, contextB,
                               [&]
                               {
                                   if (controlDevice != nullptr
                                       && ! controlDevice->ZwriteXML(stream, mode, contextA, contextB))
                                       return false;
                                   return ! ZhasCanOption() || canController == nullptr
                                       || canController->ZwriteXML(stream, mode, contextA, contextB);
                               });
}

bool ZTolvenDSPDevice::ZloadXML(const juce::XmlElement& element)
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZTolvenDevice::ZloadXML(element))
        return false;

    zrecountThirdPartyConfigs();

    controlDevice.reset();
    if (auto* child = element.getChildByName(ZNameTables::TOLVEN_CONTROL_DEVICE))
        if (! readControlDevice(*child))
            return false;
    ZupdateTouchPanelList();

    canController.reset();
    if (ZhasCanOption())
        if (auto* child = element.getChildByName(ZProjectXML::CAN_CONTROLLER))
            return readCANController(*child);
    return true;
}

bool ZTolvenDSPDevice::readControlDevice(const juce::XmlElement& element)
{
    const int definitionId = ZreadDefinitionID(element);
    auto made = ZcreateObject(definitionId > 0 ? definitionId : noControlDeviceId, this);
    auto device = ZtakeObjectAs<ZTolvenControlDevice>(made);
    if (device == nullptr)
    {
        // Another object in the control device's place would be written back as one: dropped.
        const auto text = "ZTolvenDSPDevice::ZloadXML: " + juce::String(ZNameTables::TOLVEN_CONTROL_DEVICE)
            + " of DEF_ID " + juce::String(definitionId) + " is no Tolven control device, dropped";
        ZwriteLog(ZLOG_ERROR, text.toRawUTF8());
        return true;
    }
    if (! device->ZloadXML(element))
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenDSPDevice::ZloadXML: Error loading the control device");
        return false;
    }
    controlDevice = std::move(device);
    bindControlDevice();
    return true;
}

bool ZTolvenDSPDevice::readCANController(const juce::XmlElement& element)
{
    auto controller = ZcreateObjectAs<ZCANControllerContainer>(ZCANControllerContainer::definitionId, this);
    if (controller == nullptr || ! controller->ZloadXML(element))
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenDSPDevice::ZloadXML: Error loading the CAN controller");
        return false;
    }
    canController = std::move(controller);
    return true;
}

bool ZTolvenDSPDevice::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZTolvenDevice::ZloadXMLAttribute(element))
        return false;

    webFlag = element.getStringAttribute(DSPKeys::WEB_OPTION) == "TRUE";
    scheduleFlag = element.getStringAttribute(DSPKeys::SCHEDULE_OPTION) == "TRUE";
    controllerFlag = element.getStringAttribute(DSPKeys::CONTROLLER_OPTION) == "TRUE";
    touchPanelIds =
        ZPanelSideFiles::ZreadCompIdList(element.getStringAttribute(DSPKeys::ZTOUCH_ID), DSPKeys::ZTOUCH_ID.name);
    boundDevices.clear();
    newDevice = false;
    return true;
}

bool ZTolvenDSPDevice::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    if (! ZTolvenDevice::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    if ((webFlag && ! ZwriteAttribute(stream, DSPKeys::WEB_OPTION, true))
        || (scheduleFlag && ! ZwriteAttribute(stream, DSPKeys::SCHEDULE_OPTION, true))
        || (controllerFlag && ! ZwriteAttribute(stream, DSPKeys::CONTROLLER_OPTION, true)))
        return false;

    juce::Array<int> written;
    for (const auto id : touchPanelIds)
        if (id != embeddedControlId)
            written.add(id);
    return written.isEmpty() || ZwriteAttribute(stream, DSPKeys::ZTOUCH_ID, ZPanelSideFiles::ZwriteIdList(written));
}

bool ZTolvenDSPDevice::ZsetModifiedFlag(bool flag)
{
    ZTolvenDevice::ZsetModifiedFlag(flag);
    if (controlDevice != nullptr)
        controlDevice->ZsetModifiedFlag(flag);
    return true;
}

//==============================================================================
bool ZTolvenDSPDevice::ZisThirdPartyControlNameFree(juce::uint16, const juce::String& name)
{
    return zforwardIsThirdPartyControlNameFree(name);
}

int ZTolvenDSPDevice::ZgetThirdPartyControlCount(juce::uint16)
{
    return zforwardGetThirdPartyControlCount();
}

bool ZTolvenDSPDevice::ZsetThirdPartyControl(int parameterAddress, juce::uint16, juce::uint16 moduleCompId,
                                             const juce::String& name)
{
    return zforwardSetThirdPartyControl(parameterAddress, moduleCompId, name);
}

bool ZTolvenDSPDevice::ZremoveThirdPartyControl(int parameterAddress, juce::uint16, juce::uint16 moduleCompId)
{
    return zforwardRemoveThirdPartyControl(parameterAddress, moduleCompId);
}

//==============================================================================
bool ZTolvenDSPDevice::ZimportSchematic(const juce::File& source, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    const auto* definition = ZgetTolvenDefinition();
    auto imported =
        definition != nullptr ? ZcreateObjectAs<ZSchematicContainer>(ZSchematicContainer::definitionId, this) : nullptr;
    if (imported == nullptr)
    {
        errorText = ZgetMessageText(importRetry);
        return false;
    }

    // Nothing of the device changes before the design has read as one of its own kind.
    const int mode = ZgetSchematicMode();
    if (! imported->ZloadSchematicXML(source))
    {
        errorText = ZgetMessageText(importLoadFailed);
        return false;
    }
    if (imported->ZgetDSPType() != definition->ZgetDSPType())
    {
        errorText = ZgetMessageText(importWrongType);
        return false;
    }

    for (auto* child : ZgetChildren())
        ZremoveChild(child);
    auto* schematic = ZadoptChild(std::move(imported));
    ZapplyDefinitionToSchematics();
    zrecountThirdPartyConfigs();
    ZrefreshProjectPresets();

    if (! definition->ZareCardsHardcoded())
        zrebuildCardModules();

    const int loadedMode = schematic->ZgetSamplingRateCode();
    if (loadedMode != mode)
    {
        // The device's cards follow the design's mode; modules its processor cannot run are named.
        ZswitchCardVariant(loadedMode);
        ZapplyDefinitionToSchematics();
        juce::String unsupported;
        if (! schematic->ZlistUnsupportedModules(definition->ZgetProcessorName(), unsupported)
            && unsupported.isNotEmpty())
            ZwarnOkCancel(unsupported);
    }

    // The design file carries the processor's control part; without one the device has none.
    controlDevice.reset();
    if (auto made = ZcreateObjectAs<ZTolvenControlDevice>(importedControlDeviceId, this);
        made != nullptr && made->ZloadTolvenControlDeviceXML(source))
    {
        controlDevice = std::move(made);
        bindControlDevice();
    }

    ZupdateTouchPanelList();
    if (auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer()))
        project->ZrefreshTolvenDSPDevices();
    ZmarkModified(true);
    return true;
}

bool ZTolvenDSPDevice::ZrecallPreset(bool onDevice, int presetNumber, const juce::String& presetName)
{
    if (! onDevice)
    {
        zapplyPresetToSchematics(presetNumber);
        return true;
    }

    auto* processor = zgetMappedFamilyProcessor();
    if (processor == nullptr)
        return true;
    auto* proxy = zgetFamilyProxy(*processor);
    return proxy != nullptr
        && proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::recallPreset,
                                        { (int) (std::uint16_t) presetNumber, presetName });
}

//==============================================================================
void ZTolvenDSPDevice::ZupdateTouchPanelList()
{
    const int index = touchPanelIds.indexOf(embeddedControlId);
    if (controlDevice != nullptr && index < 0)
    {
        touchPanelIds.insert(0, embeddedControlId);
        if (! boundDevices.isEmpty())
            boundDevices.insert(0, controlDevice.get());
    }
    else if (controlDevice == nullptr && index >= 0)
    {
        touchPanelIds.remove(index);
        if (index < boundDevices.size())
            boundDevices.remove(index);
    }
}

void ZTolvenDSPDevice::ZresolveTouchPanelDevices()
{
    auto* parent = dynamic_cast<ZBaseContainer*>(ZgetParent());
    if (parent == nullptr)
        return;

    boundDevices.clear();
    for (const auto id : touchPanelIds)
    {
        if (id == embeddedControlId)
            boundDevices.add(controlDevice.get());
        else
            boundDevices.add(dynamic_cast<ZBaseDevice*>(parent->ZgetChild(id)));
    }
}

void ZTolvenDSPDevice::ZsetControllerOption(bool flag)
{
    ZASSERT_MESSAGE_THREAD();
    controllerFlag = flag;
    ZmarkModified(true);
}

void ZTolvenDSPDevice::ZsetScheduleOption(bool flag)
{
    ZASSERT_MESSAGE_THREAD();
    scheduleFlag = flag;
    ZmarkModified(true);
}

void ZTolvenDSPDevice::ZenableWebOption()
{
    ZASSERT_MESSAGE_THREAD();
    webFlag = true;
    ZmarkModified(true);
}

namespace
{
/** Whether the processor reports another state of the option than the project holds: the flag
    differs, or the option is on and the processor's hash is not the project's. */
bool isStateChanged(const ZTolvenDSPPhysicalDevice* processor, bool option, const juce::String& projectText,
                    bool (ZTolvenDeviceID::*reportsOption)() const,
                    juce::String (ZTolvenDeviceID::*reportedHash)() const)
{
    if (processor == nullptr)
        return false;
    auto* identity = processor->ZgetProxy() != nullptr
        ? dynamic_cast<const ZTolvenDeviceID*>(processor->ZgetProxy()->ZgetDeviceIdentity())
        : nullptr;
    const bool reported = identity != nullptr && (identity->*reportsOption)();
    if (option != reported)
        return true;
    return option && projectText != (identity->*reportedHash)();
}
} // namespace

bool ZTolvenDSPDevice::ZisControllerStateChanged(const juce::String& projectText)
{
    return isStateChanged(zgetMappedProcessor(), controllerFlag, projectText, &ZTolvenDeviceID::ZhasController,
                          &ZTolvenDeviceID::ZgetControllerHash);
}

bool ZTolvenDSPDevice::ZisSchedulerStateChanged(const juce::String& projectText)
{
    return isStateChanged(zgetMappedProcessor(), scheduleFlag, projectText, &ZTolvenDeviceID::ZhasScheduler,
                          &ZTolvenDeviceID::ZgetSchedulerHash);
}

//==============================================================================
bool ZTolvenDSPDevice::ZisLinkedControlDevice(ZBaseObject* device) const
{
    return device != nullptr && boundDevices.contains(dynamic_cast<ZBaseDevice*>(device));
}

bool ZTolvenDSPDevice::ZlinkControlDevice(ZBaseObject* device)
{
    ZASSERT_MESSAGE_THREAD();
    auto* control = dynamic_cast<ZTolvenControlDevice*>(device);
    if (control == nullptr || boundDevices.contains(control) || touchPanelIds.contains(control->ZgetCompID()))
        return false;

    // The bound list runs parallel to the ids; one not resolved yet is resolved now.
    if (boundDevices.size() != touchPanelIds.size())
        ZresolveTouchPanelDevices();
    touchPanelIds.add(control->ZgetCompID());
    boundDevices.add(control);
    ZsendChangeMessage();
    ZmarkModified(true);
    return true;
}

void ZTolvenDSPDevice::ZunlinkControlDevice(ZBaseObject* device)
{
    ZASSERT_MESSAGE_THREAD();
    auto* control = dynamic_cast<ZTolvenControlDevice*>(device);
    if (control == nullptr || control == controlDevice.get())
        return;

    // A project read from a file holds the ids before the bound devices are resolved: the id
    // alone unlinks, so a control device leaving the project never stays listed.
    const int index = touchPanelIds.indexOf(control->ZgetCompID());
    if (index < 0)
        return;
    touchPanelIds.remove(index);
    if (index < boundDevices.size())
        boundDevices.remove(index);
    ZsendChangeMessage();
    ZmarkModified(true);
}

void ZTolvenDSPDevice::ZrefreshProjectPresets()
{
    if (auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer()))
        project->ZaddMissingProjectPresets();
}

//==============================================================================
bool ZTolvenDSPDevice::ZhasProjectOption(int option) const
{
    return option == ZProjectOptionDeviceInterface::scheduleOption ? ZgetScheduleOption() : ZgetControllerOption();
}

void ZTolvenDSPDevice::ZsetProjectOption(int option, bool flag)
{
    option == ZProjectOptionDeviceInterface::scheduleOption ? ZsetScheduleOption(flag) : ZsetControllerOption(flag);
}

bool ZTolvenDSPDevice::ZallowsProjectOption(int option) const
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr
        && definition->ZsupportsOperation(option == ZProjectOptionDeviceInterface::scheduleOption
                                              ? ZTolvenDeviceDefinition::scheduler
                                              : ZTolvenDeviceDefinition::controller);
}

//==============================================================================
juce::String ZTolvenDSPDevice::ZgetNetlistHash() const
{
    return netlistImage != nullptr ? netlistImage->ZgetHash() : juce::String();
}

int ZTolvenDSPDevice::ZgetSchematicMode() const
{
    auto* schematic = dynamic_cast<ZSchematicContainer*>(ZgetChildAt(0));
    return schematic != nullptr ? schematic->ZgetSamplingRateCode() : 0;
}

ZTolvenDSPPhysicalDevice* ZTolvenDSPDevice::zgetMappedProcessor() const
{
    return ZgetMappedDeviceID64() != 0 ? dynamic_cast<ZTolvenDSPPhysicalDevice*>(ZgetMappedPhysicalDevice()) : nullptr;
}

ZPhysicalDevice* ZTolvenDSPDevice::zgetMappedFamilyProcessor() const
{
    return zgetMappedProcessor();
}

ZBaseProxy* ZTolvenDSPDevice::zgetFamilyProxy(ZPhysicalDevice& processor) const
{
    return dynamic_cast<ZTolvenDSPDeviceProxy*>(processor.ZgetProxy());
}

void ZTolvenDSPDevice::bindControlDevice()
{
    if (controlDevice != nullptr)
        controlDevice->ZbindControlDeviceParameters(ZgetComponentID(), ZgetMappedDeviceID64());
}

//==============================================================================
bool ZTolvenDSPDevice::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZTolvenDevice::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    const bool readOnly = ! (editable && secondFlag && ZisEditable());
    const auto shown = [](bool flag) { return ZgetUIText(flag ? enableAsMasterText : disableText); };
    if (ZhasSchedulerOption())
        properties.ZsetProperty(schedulerProperty, readOnly, shown(scheduleFlag));
    if (ZhasControllerOption())
        properties.ZsetProperty(controllerProperty, readOnly, shown(controllerFlag));
    return true;
}

bool ZTolvenDSPDevice::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (propertyId != schedulerProperty && propertyId != controllerProperty)
        return ZTolvenDevice::ZsetPropertyValue(propertyId, value);

    const bool scheduler = propertyId == schedulerProperty;
    const int option =
        scheduler ? ZProjectOptionDeviceInterface::scheduleOption : ZProjectOptionDeviceInterface::controllerOption;
    // The item, not the text: list items 1 "Disable" and 2 "Enable as Master"; two choices
    // translated alike must not set the wrong option.
    const int item = ZfindUITextChoice(value, { disableText, enableAsMasterText }, { 1, 2 });
    if (item < 0)
        return false;
    const bool flag = item == 2;
    auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer());
    if (flag == ZhasProjectOption(option) || project == nullptr)
        return false;

    if (flag)
    {
        if (scheduler && project->ZhasSiteMasterDevice())
        {
            ZshowInvalidPropertyWarning(ZgetMessageText(siteManagerHoldsScheduler));
            return false;
        }
        const bool heldElsewhere =
            project->ZhasOptionDevice(option) && project->ZgetOptionDeviceCompID(option) != ZgetCompID();
        if (heldElsewhere && ! ZaskYesNo(ZgetMessageText(scheduler ? askSwitchScheduler : askSwitchController)))
            return false;
    }

    project->ZclearOptionOnAllDevices(option);
    ZsetProjectOption(option, flag);
    return true;
}

bool ZTolvenDSPDevice::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                       int& handleCounter, juce::uint32 colour)
{
    if (! ZTolvenDevice::ZwriteDXFEntity(stream, origin, size, handleCounter, colour))
        return false;

    const int x = origin.x + ZgetX() + (ZgetWidth() - labelBoxWidth) / 2;
    const int bottom = origin.y - ZgetY() - ZgetHeight();
    const auto labelBox = [&](const char* text, int y)
    {
        return ZwriteDXFRoundRectHatch(stream, handleCounter, x, y, labelBoxWidth, labelBoxHeight, labelBoxCorner,
                                       labelBoxColour)
            && ZwriteDXFMText(stream, handleCounter, text, labelBoxWidth, labelBoxHeight, 5.0f, 5, labelTextColour, x,
                              y);
    };
    const bool controllerBox = ZhasControllerOption() && controllerFlag;
    if (controllerBox && ! labelBox("Project Controller", bottom + 29))
        return false;
    return ! (ZhasSchedulerOption() && scheduleFlag)
        || labelBox("Project Scheduler", bottom + (controllerBox ? 46 : 29));
}

bool ZTolvenDSPDevice::ZpropagatePointLabel(bool, ZIO* point, ZIO*, const juce::String& text, juce::String&)
{
    // A card module's point names its card's slot; the card's number for it counts over every card
    // of the kind, which the device's own points of the kind (main board first) do not.
    const auto& points = point != nullptr && point->ZgetDirection() == ZIO::output ? zgetOutputList() : zgetInputList();
    if (point == nullptr || point->ZgetOptionSlot() <= 0 || points.contains(point))
        return zlabelDevicePoint(point, text);

    auto* schematic = zgetFirstSchematic();
    const auto* card = schematic != nullptr
        ? schematic->ZfindSlotCardModule(point->ZgetOptionSlot(), point->ZgetPointType(), point->ZgetDirection())
        : nullptr;
    if (card == nullptr)
        return false;
    const CardPointPlace place { point->ZgetOptionSlot(),
                                 point->ZgetPointNumber() - card->ZgetTypeOrder() * card->ZgetPointsPerCard() };
    for (auto* candidate : points)
        if (candidate != nullptr && candidate->ZgetPointType() == point->ZgetPointType()
            && candidate->ZgetDirection() == point->ZgetDirection())
            if (const auto at = ZgetCardPointPlace(*candidate); at.slot == place.slot && at.index == place.index)
            {
                candidate->ZsetPointLabel(text);
                ZnotifyChange();
                return true;
            }
    return false;
}

bool ZTolvenDSPDevice::ZcheckLinkTag(bool, ZIO* point, ZIO*, const juce::String& text)
{
    return zlabelSchematicPoint(point, text);
}

namespace
{
/** The slot of the network card whose points are device points of that kind; 0 for none. */
int networkSlotOfPointKind(int pointKind) noexcept
{
    switch (pointKind)
    {
        case 2:
            return ZTolvenDSPDevice::networkAudioSlot;
        case 3:
            return ZTolvenDSPDevice::networkLogicSlot;
        case 7:
            return ZTolvenDSPDevice::networkVoltageSlot;
        default:
            return 0;
    }
}

/** How many points of that kind and direction the card gives the device. */
int cardPointCount(const ZDeviceIOCard* card, int pointKind, int direction)
{
    if (card == nullptr)
        return 0;
    for (int position = 0; position < ZDeviceIOCard::numCardKinds; ++position)
        if (ZDeviceIOCard::cardKinds[(size_t) position] == pointKind)
            return card->ZgetCount(position, direction);
    return 0;
}
} // namespace

ZTolvenDSPDevice::CardPointPlace ZTolvenDSPDevice::ZgetCardPointPlace(const ZIO& point) const
{
    const int kind = point.ZgetPointType(), direction = point.ZgetDirection(), slot = point.ZgetOptionSlot();
    int before = 0;
    bool found = false;
    for (const auto* candidate : direction == ZIO::output ? ZgetOutputPoints() : ZgetInputPoints())
    {
        if (candidate == &point)
        {
            found = true;
            break;
        }
        if (candidate != nullptr && candidate->ZgetPointType() == kind && candidate->ZgetDirection() == direction
            && candidate->ZgetOptionSlot() == slot)
            ++before;
    }
    if (! found)
        return {};
    if (slot >= 1)
        return { slot, before };

    // Points without an option slot: the main board's come first and have no card module; the
    // rest are the network card's of that kind.
    const int index = before - cardPointCount(ZgetMasterCard(), kind, direction);
    const int networkSlot = networkSlotOfPointKind(kind);
    if (index < 0 || networkSlot == 0)
        return {};
    return { networkSlot, index };
}

void ZTolvenDSPDevice::zsetLabelledModulePointLabel(ZSchematicContainer& schematic, int pointType, int direction,
                                                    int ordinal, const juce::String& text)
{
    // The walk counts the point among all of the device's points of the kind; the card module
    // showing it follows from the card the point belongs to.
    const ZIO* point = nullptr;
    int seen = 0;
    for (const auto* candidate : direction == ZIO::output ? ZgetOutputPoints() : ZgetInputPoints())
        if (candidate != nullptr && candidate->ZgetPointType() == pointType && candidate->ZgetDirection() == direction
            && seen++ == ordinal)
        {
            point = candidate;
            break;
        }
    if (point == nullptr)
        return;

    const auto place = ZgetCardPointPlace(*point);
    if (place.slot != 0)
        schematic.ZsetSlotCardModulePointLabel(place.slot, pointType, direction, place.index, text);
}

//==============================================================================
void ZTolvenDSPDevice::ZreplaceCardModule(int slotNumber, int cardModuleId, int pointCount)
{
    if (auto* schematic = zgetFirstSchematic())
        schematic->ZreplaceCardModuleToSchematic(cardModuleId, slotNumber, pointCount);
}

void ZTolvenDSPDevice::ZreplaceDanteCardModule(int cardModuleId, int pointCount)
{
    const auto* definition = ZgetTolvenDefinition();
    if (auto* schematic = zgetFirstSchematic();
        schematic != nullptr && definition != nullptr && ! definition->ZisFixedArchitecture())
        schematic->ZreplaceNetworkCardModuleToSchematic(cardModuleId, networkAudioSlot, pointCount);
}

void ZTolvenDSPDevice::ZreplaceNetworkLogicCardModule(int cardModuleId, int pointCount)
{
    const auto* definition = ZgetTolvenDefinition();
    if (auto* schematic = zgetFirstSchematic();
        schematic != nullptr && definition != nullptr && ! definition->ZisFixedArchitecture())
        schematic->ZreplaceNetworkCardModuleToSchematic(cardModuleId, networkLogicSlot, pointCount);
}

void ZTolvenDSPDevice::ZreplaceNetworkControlCardModule(int cardModuleId, int pointCount)
{
    const auto* definition = ZgetTolvenDefinition();
    if (auto* schematic = zgetFirstSchematic();
        schematic != nullptr && definition != nullptr && ! definition->ZisFixedArchitecture())
        schematic->ZreplaceNetworkCardModuleToSchematic(cardModuleId, networkVoltageSlot, pointCount);
}

bool ZTolvenDSPDevice::ZgenerateCardPoints(const ZDeviceIOCard& card, int limit, int slotNumber, int position, int kind,
                                           int direction, juce::OwnedArray<ZIO>& oldList,
                                           juce::OwnedArray<ZIO>& newList, int& oldIndex, int& newCount)
{
    const bool made = ZTolvenDevice::ZgenerateCardPoints(card, limit, slotNumber, position, kind, direction, oldList,
                                                         newList, oldIndex, newCount);
    ZapplyDefinitionToSchematics();
    return made;
}

//==============================================================================
bool ZTolvenDSPDevice::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                           juce::OwnedArray<ZBaseObject>& editors)
{
    return zcreateSchematicEditor(editorParent, panelType, editors, "ZTolvenDSPDevice");
}

std::unique_ptr<ZBaseObject> ZTolvenDSPDevice::ZcreateObjectEditorForChild(ZBaseObject* editorParent,
                                                                           ZBaseObject* child)
{
    return zcreateSchematicEditorForChild(editorParent, child, "ZTolvenDSPDevice");
}

void ZTolvenDSPDevice::ZapplyDefinitionToSchematics()
{
    if (const auto* definition = ZgetTolvenDefinition())
        zapplyModelToSchematics(*definition);
}

int ZTolvenDSPDevice::zputNetworkCard(const juce::String& boardName, int pointCount, int slot)
{
    const auto* board = boardName.isNotEmpty() ? ZCardBasedDeviceDefinition::ZfindBoard(boardName) : nullptr;
    auto* schematic = zgetFirstSchematic();
    if (board == nullptr || schematic == nullptr)
        return pointCount;

    const int count = juce::jlimit(board->ZgetMinimumPointCount(),
                                   juce::jmax(board->ZgetMinimumPointCount(), board->ZgetPointCount()), pointCount);
    schematic->ZreplaceNetworkCardModuleToSchematic(board->ZgetCardModuleID(), slot, count);
    // A count read from a file may lie outside the board's range: the saved file keeps the count
    // the card was made with.
    if (slot == networkAudioSlot)
        ZsetDantePointCount((juce::uint32) count);
    else if (slot == networkLogicSlot)
        ZsetNetworkLogicPointCount((juce::uint32) count);
    else if (slot == networkVoltageSlot)
        ZsetNetworkControlPointCount((juce::uint32) count);
    return count;
}

ZSchematicContainer* ZTolvenDSPDevice::zcreateSchematicWithAudioCard(const char* failureText, int schematicType)
{
    const auto* definition = ZgetTolvenDefinition();
    auto* added = zadoptTemplateSchematic(definition != nullptr ? definition->ZgetDefaultChildren() : juce::String(),
                                          failureText, schematicType);
    if (added == nullptr)
        return nullptr;
    ZapplyDefinitionToSchematics();
    if (! definition->ZisDanteOptionAvailable())
    {
        // The default card of the mode; modes beyond the three the model names take the first.
        const auto* board =
            ZCardBasedDeviceDefinition::ZfindBoard(definition->ZgetDefaultDanteCard(ZgetSchematicMode()));
        if (board != nullptr)
        {
            const int minimum = board->ZgetMinimumPointCount();
            const int count =
                juce::jlimit(minimum, juce::jmax(minimum, board->ZgetPointCount()), (int) ZgetDantePointCount());
            ZsetDantePointCount((juce::uint32) count);
            if (! definition->ZisFixedArchitecture())
                added->ZreplaceNetworkCardModuleToSchematic(board->ZgetCardModuleID(), networkAudioSlot, count);
        }
    }
    return added;
}

ZBaseObject* ZTolvenDSPDevice::ZcreateDefaultChild()
{
    auto* schematic =
        zcreateSchematicWithAudioCard("ZTolvenDSPDevice::ZcreateDefaultChild: Error creating child schematic");
    if (schematic == nullptr)
        return nullptr;

    const auto* definition = ZgetTolvenDefinition();
    if (! definition->ZisFixedArchitecture() && definition->ZisNetworkGPIOAvailable())
    {
        zputNetworkCard(definition->ZgetNetworkLogicType(), (int) ZgetNetworkLogicPointCount(), networkLogicSlot);
        zputNetworkCard(definition->ZgetNetworkVoltageType(), (int) ZgetNetworkControlPointCount(), networkVoltageSlot);
    }
    if (! definition->ZhasFixedModules() && definition->ZsupportsOperation(ZTolvenDeviceDefinition::presetTrigger))
        schematic->ZreplaceCardModuleToSchematic(presetTriggerCardId, presetTriggerSlot, presetTriggerPoints);
    return schematic;
}

ZBaseObject* ZTolvenZWPIODevice::ZcreateDefaultChild()
{
    return zcreateSchematicWithAudioCard("ZTolvenZWPIODevice::ZcreateDefaultChild: Error creating child schematic");
}

void ZTolvenZWPIODevice::ZgetSchematicIOModules(juce::String& title, ZDSPIOModuleComponent*& audioModule,
                                                ZDSPCompilableComponent*& hardware, ZDSPCompilableComponent*& system,
                                                ZDSPCompilableComponent*& cpu) const
{
    title = {};
    audioModule = nullptr;
    hardware = system = cpu = nullptr;
    if (auto* schematic = dynamic_cast<ZSchematicContainer*>(ZgetChildAt(0)))
        schematic->ZgetSystemModules(title, audioModule, hardware, system, cpu);
}

//==============================================================================
bool ZTolvenDSPDevice::ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String& errorText)
{
    int status = statusCode;
    const bool passed = zprecheckAllSchematics(status, errorText);
    statusCode = (ZPushStatusCode) status;
    return passed;
}

bool ZTolvenDSPDevice::ZregenerateCurrentValues(int, int)
{
    auto* processor = zgetMappedFamilyProcessor();
    return processor == nullptr || ! processor->ZisOnline()
        || zregenerateSchematicValues((juce::uint64) ZgetMappedDeviceID64());
}

//==============================================================================
void ZTolvenDSPDevice::zrebuildCardModules()
{
    const auto* definition = ZgetTolvenDefinition();
    auto* schematic = zgetFirstSchematic();
    if (definition == nullptr || schematic == nullptr)
        return;

    for (int slot = 1; slot <= 24; ++slot)
        if (const auto name = ZgetSlotCardName(slot - 1); name.isNotEmpty())
            if (const auto* board = ZCardBasedDeviceDefinition::ZfindBoard(name))
                schematic->ZreplaceCardModuleToSchematic(board->ZgetCardModuleID(), slot, board->ZgetPointCount());

    if (! definition->ZisFixedArchitecture())
    {
        if (definition->ZisDanteOptionAvailable())
            zputNetworkCard(ZgetDanteOptionName(), (int) ZgetDantePointCount(), networkAudioSlot);
        else if (const auto* board =
                     ZCardBasedDeviceDefinition::ZfindBoard(definition->ZgetDefaultDanteCard(ZgetSchematicMode())))
            schematic->ZreplaceNetworkCardModuleToSchematic(board->ZgetCardModuleID(), networkAudioSlot,
                                                            board->ZgetPointCount());
        if (definition->ZisNetworkGPIOAvailable())
        {
            zputNetworkCard(definition->ZgetNetworkLogicType(), (int) ZgetNetworkLogicPointCount(), networkLogicSlot);
            zputNetworkCard(definition->ZgetNetworkVoltageType(), (int) ZgetNetworkControlPointCount(),
                            networkVoltageSlot);
        }
    }
    if (! definition->ZhasFixedModules() && definition->ZsupportsOperation(ZTolvenDeviceDefinition::presetTrigger))
        schematic->ZreplaceCardModuleToSchematic(presetTriggerCardId, presetTriggerSlot, presetTriggerPoints);
}
