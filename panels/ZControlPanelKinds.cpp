#include "panels/ZControlPanelKinds.h"

#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZPanelVocabulary.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "panels/ZControlMiniControls.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <algorithm>

ZControlPanelPCContainer::ZControlPanelPCContainer() : ZControlPanelContainer(ZNameTables::PC_PANEL, 4) {}

ZControlPanelTouchContainer::ZControlPanelTouchContainer() : ZControlPanelContainer(ZNameTables::TOUCH_PANEL, 3)
{
    zsetPanelSizes(ZNameTables::touchPanelPageSizes);
}

//==============================================================================
ZTolvenControlPanelContainer::ZTolvenControlPanelContainer() : ZControlPanelContainer(ZNameTables::TOLVEN_PANEL, 7)
{
    zsetPanelSizes(ZNameTables::tolvenPanelPageSizes);
}

bool ZTolvenControlPanelContainer::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZControlPanelContainer::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    zfillBackgroundRows(properties, zrowsAreReadOnly(editable, secondFlag));
    return true;
}

bool ZTolvenControlPanelContainer::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    return ZControlPanelContainer::ZsetPropertyValue(propertyId, value) || zsetBackgroundRow(propertyId, value);
}

//==============================================================================
ZControlPanelWebContainer::ZControlPanelWebContainer() : ZControlPanelContainer(ZNameTables::WEB_PANEL, 6) {}

void ZControlPanelWebContainer::ZobjectInitialize()
{
    ZControlPanelContainer::ZobjectInitialize();
    panelType = 0;
}

void ZControlPanelWebContainer::ZsetWebPageKind(int kind)
{
    ZASSERT_MESSAGE_THREAD();
    panelType = kind;
    if (kind == 0)
        zsetLibraryKind(panelLibrary);
    else if (kind == 1)
        zsetLibraryKind(webLibrary);
}

bool ZControlPanelWebContainer::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZControlPanelContainer::ZloadXMLAttribute(element))
        return false;

    ZsetWebPageKind(ZreadIntAttribute(element, ZXMLKeys::ControlPanelWebContainer::PANEL_TYPE, 0));
    return true;
}

bool ZControlPanelWebContainer::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZControlPanelContainer::ZwriteXMLAttribute(stream, contextA, contextB)
        && (panelType == 0 || ZwriteAttribute(stream, ZXMLKeys::ControlPanelWebContainer::PANEL_TYPE, panelType));
}

//==============================================================================
ZControlPanelLuaContainer::ZControlPanelLuaContainer() : ZControlPanelContainer(ZNameTables::LUA_PANEL, 7)
{
    zsetLibraryKind(luaLibrary);
    zsetPanelSizes(ZNameTables::luaPanelPageSizes);
}

bool ZControlPanelLuaContainer::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZControlPanelContainer::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    // A driver's page runs on the device that loads the driver, which keeps no page passwords.
    zremoveRows(properties, { passwordRow, autoLogoutRow, timeoutLogoutRow, timeoutHomeRow });
    zfillBackgroundRows(properties, zrowsAreReadOnly(editable, secondFlag));
    return true;
}

bool ZControlPanelLuaContainer::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    return ZControlPanelContainer::ZsetPropertyValue(propertyId, value) || zsetBackgroundRow(propertyId, value);
}

//==============================================================================
ZControlPanelCANContainer::ZControlPanelCANContainer() : ZControlPanelContainer(ZNameTables::CAN_PANEL, 5) {}

void ZControlPanelCANContainer::ZobjectInitialize()
{
    ZControlPanelContainer::ZobjectInitialize();
    busId = 0;
    resource = {};
    nameSuffix = {};
}

bool ZControlPanelCANContainer::ZloadXMLAttribute(const juce::XmlElement& element)
{
    namespace Keys = ZXMLKeys::ControlPanelCANContainer;
    if (! ZControlPanelContainer::ZloadXMLAttribute(element))
        return false;

    busId = ZreadIntegerAttribute<juce::uint8>(element, Keys::BUS_ID, 0);
    resource = element.getStringAttribute(Keys::RESOURCE);
    return true;
}

bool ZControlPanelCANContainer::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    namespace Keys = ZXMLKeys::ControlPanelCANContainer;
    return ZControlPanelContainer::ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteAttribute(stream, Keys::BUS_ID, (int) busId) && ZwriteAttribute(stream, Keys::RESOURCE, resource);
}

bool ZControlPanelCANContainer::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZControlPanelContainer::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    zremoveRows(properties, { passwordRow });
    return true;
}

bool ZControlPanelCANContainer::ZloadContainerXMLFromResource(const juce::String& resourceName)
{
    return zloadFromResource(resourceName, "ZControlPanelCANContainer");
}

void ZControlPanelCANContainer::ZsetBusID(juce::uint8 newBusId)
{
    ZASSERT_MESSAGE_THREAD();
    busId = newBusId;
    nameSuffix = " (ID:" + juce::String((int) busId) + ")";
    ZsetName(ZgetName() + nameSuffix);
}

void ZControlPanelCANContainer::ZsetCANPanelResource(const juce::String& resourceName)
{
    ZASSERT_MESSAGE_THREAD();
    resource = resourceName;
}

//==============================================================================
ZControlPanelMiniContainer::ZControlPanelMiniContainer() : ZControlPanelContainer(ZNameTables::MINI_PANEL, 5) {}

bool ZControlPanelMiniContainer::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZControlPanelContainer::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    zremoveRows(properties, { passwordRow });
    return true;
}

bool ZControlPanelMiniContainer::ZloadContainerXMLFromResource(const juce::String& resourceName)
{
    return zloadFromResource(resourceName, "ZControlPanelMiniContainer");
}

bool ZControlPanelMiniContainer::ZgenerateMiniPanelConfig(ZProjectContainer* project, const ZDeviceTables& tables,
                                                          ZQuarvineMiniPanelConfig* image, int& errorLevel,
                                                          juce::String& messages)
{
    ZASSERT_MESSAGE_THREAD();
    if (image == nullptr)
    {
        errorLevel = 2;
        messages << ZgetMessageText(internalErrorMessage) << "MINI0001\n";
        return false;
    }

    // The hash map has no order of its own: the devices are listed by component id, so the same
    // project always gives the same image.
    std::vector<std::pair<int, juce::int64>> mapped;
    for (juce::HashMap<int, juce::int64>::Iterator entry(tables.targetIds); entry.next();)
        mapped.emplace_back(entry.getKey(), entry.getValue());
    std::sort(mapped.begin(), mapped.end());
    juce::Array<juce::uint64> deviceIds;
    for (const auto& [compId, deviceId] : mapped)
        deviceIds.addIfNotAlreadyThere((juce::uint64) deviceId);

    image->ZclearData();
    // Every control is asked, also once the area is full: a control left out is a control the
    // controller does not drive, which the user must learn of.
    for (auto* control : ZgetChildrenOfType<ZControlMiniControlComponent>())
    {
        control->ZremapControlParameters(project, tables);
        if (! control->ZwriteMiniPanelRecords(deviceIds, *image))
        {
            errorLevel = 2;
            messages << ZgetMessageText(controlNotLoadedMessage) << ": " << control->ZgetMiniControlName() << "\n";
            return false;
        }
    }
    return true;
}

//==============================================================================
ZTouchLEDPanelContainer::ZTouchLEDPanelContainer() : ZControlPanelContainer(ZNameTables::TOUCH_LED_PANEL, -1)
{
    zsetLibraryKind(noLibrary);
    zsetPageListFlag(false);
}

bool ZTouchLEDPanelContainer::ZloadContainerXMLFromResource(const juce::String& resourceName)
{
    return zloadFromResource(resourceName, "ZTouchLEDPanelContainer");
}

//==============================================================================
ZWallPanelContainer::ZWallPanelContainer() : ZControlPanelContainer(ZNameTables::ZWALL_PANEL, 9)
{
    zsetLibraryKind(wallLibrary);
}

bool ZWallPanelContainer::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZControlPanelContainer::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    zremoveRows(properties, { passwordRow, autoLogoutRow, timeoutLogoutRow });
    return true;
}

bool ZWallPanelContainer::ZloadContainerXMLFromResource(const juce::String& resourceName)
{
    return zloadFromResource(resourceName, "ZWallPanelContainer");
}
