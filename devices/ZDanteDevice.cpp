#include "devices/ZDanteDevice.h"

#include "app/ZAddressUtilities.h"
#include "app/ZDefaultNames.h"
#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceVocabulary.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "definitions/ZTolvenDeviceDefinitionLibrary.h"
#include "devices/ZDevicePanelFiles.h"
#include "devices/ZFamilyDevices.h"
#include "dspdata/ZAttributeValueList.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "model/ZSystemIO.h"
#include "panels/ZControlPanelKinds.h"
#include "physical/ZDanteDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"
#include "services/ZGenericDSPService.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int ethernetPointType = 9;

/** The card kind position of a point kind. */
constexpr int positionOf(int pointType)
{
    for (int position = 0; position < ZDeviceIOCard::numCardKinds; ++position)
        if (ZDeviceIOCard::cardKinds[(size_t) position] == pointType)
            return position;
    return -1;
}

/** The generic protocol of a driver id, or null. */
const ZGenericProtocolDefinition* genericProtocolOf(int id)
{
    return dynamic_cast<const ZGenericProtocolDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinition(id));
}

const ZLuaDeviceDriverDefinition* luaDriverOf(int id)
{
    return ZDefinitionLibraryManager::Zget().ZgetLuaDeviceDriverDefinition(id);
}

constexpr int invalidAddressMessage = 394;

constexpr int dantePosition = positionOf(ZSystemIO::networkAudioPointType);
constexpr int ethernetPosition = positionOf(ethernetPointType);
static_assert(dantePosition == 1 && ethernetPosition == 6);
} // namespace

ZDanteDevice::ZDanteDevice(ZPhysicalDevice* physicalDevice)
    : ZTolvenBaseDevice(physicalDevice)
{
    zsetBlockSize(blockWidth, blockHeight);
}

void ZDanteDevice::ZobjectInitialize()
{
    ZTolvenBaseDevice::ZobjectInitialize();
    ZsetDanteDevice(true);
}

juce::String ZDanteDevice::ZgetElementTag() const
{
    return ZNameTables::DANTE_DEVICE;
}

bool ZDanteDevice::ZloadXML(const juce::XmlElement& element)
{
    // A device that took its channels from the found device saved them as a custom master card;
    // its model's fixed card would drop those points (and their links) on the way back in.
    const auto* savedCard = element.getChildByName(ZXMLKeys::DeviceIOCard::element);
    const auto* master = ZgetMasterCard();
    if (savedCard != nullptr && ZBaseObject::ZreadDefinitionID(*savedCard) == customMasterCardId
        && (master == nullptr || ! master->ZisConfigurable()))
        ZCardConnectivityComponent::ZsetCustomMasterCardConfig(Counts {}, Counts {}, Counts {});

    if (! ZTolvenBaseDevice::ZloadXML(element))
        return false;
    auto* attributes = ZgetControlDriverAttributes();
    return attributes == nullptr || attributes->ZloadXML(element);
}

bool ZDanteDevice::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteDeviceElement(*this, ZgetElementTag(), stream, mode, contextA, contextB, [this, &stream] {
        const auto* attributes = ZgetControlDriverAttributes();
        return attributes == nullptr || attributes->ZwriteXML(stream);
    });
}

int ZDanteDevice::zlimitChannelCount(int count)
{
    return juce::jlimit(0, maxChannels, count);
}

bool ZDanteDevice::ZsetCustomMasterCardConfig(int interfaceCount, int receiveCount, int transmitCount)
{
    if (interfaceCount < 0)
        interfaceCount = ZgetDanteInterfaceCount();

    Counts inputs {}, inOuts {}, outputs {};
    inputs[(size_t) dantePosition] = zlimitChannelCount(receiveCount);
    outputs[(size_t) dantePosition] = zlimitChannelCount(transmitCount);
    inputs[(size_t) ethernetPosition] = juce::jlimit(0, ZDanteDeviceID::numInterfaces, interfaceCount);
    return ZCardConnectivityComponent::ZsetCustomMasterCardConfig(inputs, inOuts, outputs);
}

bool ZDanteDevice::ZisMappedDeviceOnline()
{
    return ! ZneedsConfigMap() || ZBaseDevice::ZisMappedDeviceOnline();
}

juce::String ZDanteDevice::ZgetManufacturerName()
{
    return ZUNKNOWN_MAKER_NAME;
}

void ZDanteDevice::ZdanteChannelCountChanged(ZPhysicalDevice*, int receiveCount, int transmitCount)
{
    ZsetCustomMasterCardConfig(-1, receiveCount, transmitCount);
    ZsendChangeMessage();
}

//==============================================================================
int ZDanteDevice::ZgetControlDriverProtocolID() const
{
    const auto* definition = ZgetTolvenDefinition();
    return definition != nullptr ? definition->ZgetControlProtocolID() : noControlDriver;
}

ZAttributeValueList* ZDanteDevice::ZgetControlDriverAttributes()
{
    if (auto* stored = ZBaseDevice::ZgetControlDriverAttributes())
        return stored;

    const int driverId = ZgetControlDriverProtocolID();
    if (driverId == noControlDriver)
        return nullptr;

    std::unique_ptr<ZAttributeValueList> values;
    switch (ZgetControlDriverType())
    {
        case genericProtocolDriver:
            if (const auto* protocol = genericProtocolOf(driverId);
                protocol != nullptr && ! protocol->ZgetDeviceParamDefinitions().empty())
            {
                values = std::make_unique<ZAttributeValueList>();
                protocol->ZbuildDefaultDeviceKeyValues(values.get());
            }
            break;
        case luaDriver:
            if (const auto* driver = luaDriverOf(driverId); driver != nullptr && driver->ZgetParameterCount() > 0)
            {
                values = std::make_unique<ZAttributeValueList>();
                driver->ZapplyParametersTo(*values);
            }
            break;
        default:
            break;
    }
    if (values == nullptr)
        return nullptr;

    zsetControlDriverAttributes(std::move(values));
    return ZBaseDevice::ZgetControlDriverAttributes();
}

const ZDriverParameterDefinitions* ZDanteDevice::ZgetControlDriverDefinition()
{
    const int driverId = ZgetControlDriverProtocolID();
    if (driverId == noControlDriver)
        return nullptr;

    switch (ZgetControlDriverType())
    {
        case genericProtocolDriver:
            if (const auto* protocol = genericProtocolOf(driverId))
                return &protocol->ZgetDeviceParamDefinitions();
            return nullptr;
        case luaDriver:
            if (const auto* driver = luaDriverOf(driverId))
                return &driver->ZgetParameters();
            return nullptr;
        default:
            return nullptr;
    }
}

bool ZDanteDevice::ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                                       juce::String& errorText)
{
    if (! ZTolvenBaseDevice::ZprepareProjectPush(pushedDevices, loadFlag, skipDante, errorText))
        return false;

    const auto address = ZgetMappedControlIP();
    const int driverId = ZgetControlDriverProtocolID();
    if (! ZhasControlMap() || address.isEmpty() || driverId == noControlDriver)
        return true;

    const int driverType = ZgetControlDriverType();
    const ZLuaDeviceDriverDefinition* driver = driverType == luaDriver ? luaDriverOf(driverId) : nullptr;
    const ZGenericProtocolDefinition* protocol =
        driverType == genericProtocolDriver ? genericProtocolOf(driverId) : nullptr;
    if (driver == nullptr && protocol == nullptr)
        return true;

    // The address goes on to sockets and to the driver's script: only a dotted IPv4 address does.
    std::uint8_t parsed[4] {};
    if (! ZparseIPText(address, parsed))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteDevice::ZprepareProjectPush: Control IP refused, no driver started: " + address);
        errorText << ZgetMessageText(invalidAddressMessage) << " " << address << " : " << ZgetName() << "\n";
        return false;
    }

    if (driver != nullptr)
    {
        auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
        return manager != nullptr
            && manager->ZstartLuaDriver(address, *driver, ZgetControlDriverAttributes(), errorText);
    }
    auto* service = ZGenericDSPService::ZgetInstance();
    return service != nullptr
        && service->ZregisterGenericProtocolProcessing(address, &protocol->ZgetDescription(),
                                                       ZgetControlDriverAttributes(), errorText);
}

//==============================================================================
ZBaseObject* ZDanteDevice::ZcreateDefaultChild()
{
    const auto* definition = ZgetTolvenDefinition();
    if (definition == nullptr)
        return nullptr;

    if (definition->ZgetControlDriverType() == luaDriver)
    {
        const int driverId = definition->ZgetControlProtocolID();
        return ZTolvenDeviceDefinitionLibrary::ZisDriverID(driverId) ? createLuaDriverPanels(driverId) : nullptr;
    }

    const auto& childName = definition->ZgetDefaultChildren();
    if (childName.isEmpty())
        return nullptr;

    std::unique_ptr<juce::XmlElement> document;
    int size = 0;
    if (const char* data = ZgetNamedResource(ZtoResourceName(childName).toRawUTF8(), size); data != nullptr)
    {
        juce::String error;
        document = ZparseEmbeddedXML(data, size, error);
    }
    else
    {
        document = ZDevicePanelFiles::ZreadPanelFile(childName, "ZDanteDevice::ZcreateDefaultChild");
    }
    if (document == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteDevice::ZcreateDefaultChild: Cannot locate panel config. Aborted!");
        return nullptr;
    }

    ZBaseObject* last = nullptr;
    if (! ZDevicePanelFiles::ZaddPanels(*this, *document, ZNameTables::TOLVEN_PANEL,
                                        "ZDanteDevice::ZcreateDefaultChild: Error loading panel. Aborted!", last))
        return nullptr;
    return last;
}

ZBaseObject* ZDanteDevice::createLuaDriverPanels(int driverId)
{
    const juce::File file(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(driverId));
    if (! file.existsAsFile())
        return nullptr;

    const juce::String failure("ZDanteDevice::ZcreateDefaultChild: Error loading Lua driver panel. Aborted!");
    juce::String luaVersion;
    auto document =
        ZreadLuaXMLFileHeader(file, luaVersion) == ZXML_TYPE_LUA_DRIVER ? ZXMLReader::ZreadXMLFile(file) : nullptr;
    if (document == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, failure);
        return nullptr;
    }

    ZBaseObject* last = nullptr;
    if (! ZDevicePanelFiles::ZaddLuaDriverPanels(*this, *document, failure, last))
        return nullptr;
    return last;
}

bool ZDanteDevice::ZcreateObjectControlPanel(ZBaseObject* editorParent, juce::OwnedArray<ZBaseObject>& views,
                                             juce::StringArray& names)
{
    for (int order = 0;;)
    {
        auto* child = ZgetChildByDisplayOrder(order);
        if (child == nullptr)
            return true;
        if (auto* panel = dynamic_cast<ZTolvenControlPanelContainer*>(child))
            if (auto view = panel->ZcreateControlDisplay(editorParent))
            {
                names.add(panel->ZgetName());
                views.add(view.release());
            }
    }
}

bool ZDanteDevice::ZcreateObjectControlPanel(ZBaseObject* editorParent, int&, juce::OwnedArray<ZBaseObject>& panels)
{
    juce::StringArray names;
    return ZcreateObjectControlPanel(editorParent, panels, names);
}
