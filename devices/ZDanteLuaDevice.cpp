#include "devices/ZDanteLuaDevice.h"

#include "app/ZLog.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceVocabulary.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "model/ZDeviceIOCard.h"
#include "panels/ZControlPanelContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
namespace LuaKeys = ZXMLKeys::DanteLuaDevice;

constexpr int officialDriverMissingMessage = 466;
constexpr int customDriverUnknownMessage = 467;
constexpr int officialDriverHintMessage = 468;
constexpr int descriptionLabel = 405;
constexpr int manufacturerLabel = 24;
constexpr int authorLabel = 401;
constexpr int creationDateLabel = 935;

/** The installed driver of an id, or null (without the level-2 line of a miss: a missing driver
    is an answer here, not a fault). */
const ZLuaDeviceDriverDefinition* installedDriver(int id)
{
    return ZDefinitionLibraryManager::Zget().ZgetLuaDriverLibrary().ZfindDriver(id);
}

bool writeTextIfSet(juce::OutputStream& stream, const ZXMLKey& key, const juce::String& text)
{
    return text.isEmpty() || ZwriteAttribute(stream, key, text);
}
} // namespace

ZDanteLuaDevice::ZDanteLuaDevice(ZPhysicalDevice* physicalDevice) : ZDanteDevice(physicalDevice) {}

void ZDanteLuaDevice::ZsetDefinitionID(int newDefinitionId)
{
    ZASSERT_MESSAGE_THREAD();
    ZDanteDevice::ZsetDefinitionID(newDefinitionId);
    ZreConstructIOPointsFromDefinition();
    for (auto* panel : ZgetChildrenOfType<ZControlPanelContainer>())
        panel->ZbindGenericControlsToDefinition(newDefinitionId);
}

bool ZDanteLuaDevice::ZcheckLuaDriver(int& driverId, bool& changed, juce::String& message)
{
    driverId = 0;
    changed = false;
    return ! ZisDriverId(ZgetDefinitionID()) || ZcheckValidCustomLuaDriver(driverId, changed, message);
}

void ZDanteLuaDevice::ZtakeLuaDriver(int driverId)
{
    ZsetDefinitionID(driverId);
}

bool ZDanteLuaDevice::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZDanteDevice::ZloadXMLAttribute(element))
        return false;
    manufacturer = element.getStringAttribute(LuaKeys::LUA_MANF);
    description = element.getStringAttribute(LuaKeys::LUA_DESC);
    author = element.getStringAttribute(LuaKeys::LUA_AUTHOR);
    creationDate = element.getStringAttribute(LuaKeys::LUA_CDATE);
    signature = element.getStringAttribute(LuaKeys::LUA_SIGN);
    return true;
}

bool ZDanteLuaDevice::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    if (! ZDanteDevice::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    const int id = ZgetDefinitionID();
    const auto* driver = ZisDriverId(id) ? installedDriver(id) : nullptr;
    if (driver == nullptr)
        return true;

    manufacturer = driver->ZgetManufacturer();
    author = driver->ZgetAuthor();
    creationDate = driver->ZgetCreatedDate();
    description = driver->ZgetDescription();
    if (! writeTextIfSet(stream, LuaKeys::LUA_MANF, manufacturer)
        || ! writeTextIfSet(stream, LuaKeys::LUA_AUTHOR, author)
        || ! writeTextIfSet(stream, LuaKeys::LUA_CDATE, creationDate)
        || ! writeTextIfSet(stream, LuaKeys::LUA_DESC, description))
        return false;

    if (id >= firstCustomDriverId)
    {
        signature = driver->ZgetSignature();
        return writeTextIfSet(stream, LuaKeys::LUA_SIGN, signature);
    }
    return true;
}

bool ZDanteLuaDevice::ZreConstructIOPointsFromDefinition()
{
    if (const auto* definition = ZgetTolvenDefinition())
        if (auto* master = ZgetMasterCard(); master != nullptr && master->ZisConfigurable())
        {
            master->ZsetCustomInputPointsForType(0, definition->ZgetNumInputs());
            master->ZsetCustomOutputPointsForType(0, definition->ZgetNumOutputs());
            master->ZsetCustomInputPointsForType(1, definition->ZgetNumNetworkInputs());
            master->ZsetCustomOutputPointsForType(1, definition->ZgetNumNetworkOutputs());
        }
    return ZDanteDevice::ZreConstructIOPointsFromDefinition();
}

juce::String ZDanteLuaDevice::driverDetailLines() const
{
    juce::String lines;
    for (const auto& [label, text] :
         { std::pair { descriptionLabel, &description }, std::pair { manufacturerLabel, &manufacturer },
           std::pair { authorLabel, &author }, std::pair { creationDateLabel, &creationDate } })
        lines << "\n"
              << "      - " << ZgetUIText(label) << *text;
    return lines;
}

bool ZDanteLuaDevice::ZcheckValidCustomLuaDriver(int& driverId, bool& changed, juce::String& message)
{
    driverId = 0;
    changed = false;

    const int id = ZgetDefinitionID();
    if (! ZisDriverId(id))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteLuaDevice::ZcheckValidCustomLuaDriver: Object ID not Lua device : " + juce::String(id));
        return false;
    }

    if (id >= firstCustomDriverId)
    {
        // The index is keyed by the signature text itself: two drivers whose signatures share a
        // hash stay two drivers.
        if (const int found = ZDefinitionLibraryManager::Zget().ZfindLuaDriverBySignature(signature); found != 0)
        {
            driverId = found;
            changed = found != id;
            return true;
        }
        message = ZgetMessageText(customDriverUnknownMessage) + juce::String(id) + driverDetailLines();
        return false;
    }

    if (const auto* driver = installedDriver(id);
        driver != nullptr && ! driver->ZisRemoved() && driver->ZisCacheFileValid())
        return true;
    message = ZgetMessageText(officialDriverMissingMessage) + juce::String(id) + driverDetailLines()
        + ZgetMessageText(officialDriverHintMessage);
    return false;
}
