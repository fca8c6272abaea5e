#include "definitions/ZLuaDeviceDriverDefinition.h"

#include "app/ZNumberReading.h"
#include "app/ZSystemSettings.h"
#include "app/ZTimeUtilities.h"
#include "app/ZUtility.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "definitions/ZTolvenDeviceDefinitionLibrary.h"
#include "definitions/detail/ZDefinitionReading.h"
#include "platform/ZUserFolders.h"

#include <atomic>

namespace Keys = ZDefinitionKeys;

namespace
{
constexpr const char* newDriverName = "NewDriver";
constexpr const char* newDriverDescription = "Custom Lua Driver";
constexpr const char* newDriverVersion = "1.0.0";
constexpr const char* newParameterName = "New Parameter";
constexpr const char* newParameterDefault = "Default";
constexpr int textParameterType = 12;
constexpr int longestAuthor = 254;

std::atomic<std::uint32_t> highestCustomDriverID { (std::uint32_t) ZLuaDeviceDriverDefinition::firstCustomID };

juce::String userNameForAuthor()
{
    const auto name = ZgetUserLoginName();
    return name.length() <= longestAuthor ? name : juce::String();
}

bool writeTextIfSet(juce::OutputStream& stream, const ZXMLKey& key, const juce::String& text)
{
    return text.isEmpty() || ZwriteAttribute(stream, key, text);
}

bool writeCountIfSet(juce::OutputStream& stream, const ZXMLKey& key, std::uint16_t count)
{
    return count == 0 || ZwriteAttribute(stream, key, (int) count);
}
} // namespace

//==============================================================================
ZLuaDeviceDriverDefinition::ZLuaDeviceDriverDefinition()
{
    ZmarkAsCustom();
}

ZLuaDeviceDriverDefinition::~ZLuaDeviceDriverDefinition() = default;

int ZLuaDeviceDriverDefinition::ZloadXML(const juce::XmlElement* element)
{
    // A driver file may carry any id; only the driver range may enter the libraries, so a driver
    // never stands in for one of the program's own definitions.
    if (element != nullptr && ! ZTolvenDeviceDefinitionLibrary::ZisDriverID(ZDefinitionReading::zreadInt(*element, Keys::ID)))
        return 0;

    const int id = ZCardBasedDeviceDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    const auto& e = *element;
    signature = e.getStringAttribute(Keys::SIGN);
    version = e.getStringAttribute(Keys::VERSION);
    script = e.getStringAttribute(Keys::LUA_SCRIPT);
    author = e.getStringAttribute(Keys::AUTHOR);
    createdDate = e.getStringAttribute(Keys::C_DATE);
    modifiedDate = e.getStringAttribute(Keys::M_DATE);
    custom = ZDefinitionReading::zreadFlag(e, Keys::CUSTOM);
    if (const auto url = e.getStringAttribute(Keys::DL_URL); url.isNotEmpty())
        downloadURL = url;

    numInputs = ZreadIntegerAttribute<std::uint16_t>(e, Keys::NUM_IN, 0);
    numOutputs = ZreadIntegerAttribute<std::uint16_t>(e, Keys::NUM_OUT, 0);
    numNetInputs = ZreadIntegerAttribute<std::uint16_t>(e, Keys::NUM_NET_IN, 0);
    numNetOutputs = ZreadIntegerAttribute<std::uint16_t>(e, Keys::NUM_NET_OUT, 0);

    parameters.clear();
    for (const auto* child : e.getChildWithTagNameIterator(Keys::DEVICE_PARAM_ID))
    {
        auto parameter = std::make_unique<ZGenericParamIDDefinition>();
        if (parameter->ZloadXML(*child) >= 0)
            parameters.push_back(std::move(parameter));
    }

    ZcheckCacheFile();
    return id;
}

bool ZLuaDeviceDriverDefinition::ZwriteXMLAttribute(juce::OutputStream& stream) const
{
    if (! (ZwriteOpeningTag(Keys::DEFINITION, stream)
           && ZCardBasedDeviceDefinition::ZwriteXMLAttribute(stream)
           && ZwriteAttribute(stream, Keys::SIGN, signature)
           && writeCountIfSet(stream, Keys::NUM_IN, numInputs)
           && writeCountIfSet(stream, Keys::NUM_OUT, numOutputs)
           && writeCountIfSet(stream, Keys::NUM_NET_IN, numNetInputs)
           && writeCountIfSet(stream, Keys::NUM_NET_OUT, numNetOutputs)
           && writeTextIfSet(stream, Keys::VERSION, version)
           && writeTextIfSet(stream, Keys::AUTHOR, author)
           && writeTextIfSet(stream, Keys::C_DATE, createdDate)
           && writeTextIfSet(stream, Keys::M_DATE, modifiedDate)
           && (! custom || ZwriteAttribute(stream, Keys::CUSTOM, true))))
        return false;

    // The script starts a line of its own, so the file stays readable around a long attribute.
    if (script.isNotEmpty()
        && ! (ZwriteASCII(" \n", stream) && ZwriteASCII(Keys::LUA_SCRIPT.name, stream) && ZwriteASCII("=\"", stream)
              && ZwriteEscapedXML(script, stream) && ZwriteASCII("\"", stream)))
        return false;

    if (! ZwriteASCII("\n>", stream))
        return false;

    for (const auto& parameter : parameters)
        if (! parameter->ZsaveXML(stream, Keys::DEVICE_PARAM_ID))
            return false;

    return ZwriteASCII("\n", stream) && ZwriteClosingTag(Keys::DEFINITION, stream);
}

void ZLuaDeviceDriverDefinition::ZcopyDefinition(ZObjectDefinition* target) const
{
    ZCardBasedDeviceDefinition::ZcopyDefinition(target);
    auto* other = dynamic_cast<ZLuaDeviceDriverDefinition*>(target);
    if (other == nullptr || other == this)
        return;

    other->script = script;
    other->custom = custom;
    other->parameters.clear();
    for (const auto& parameter : parameters)
    {
        auto copy = std::make_unique<ZGenericParamIDDefinition>();
        parameter->ZcopyTo(copy.get());
        other->parameters.push_back(std::move(copy));
    }
}

void ZLuaDeviceDriverDefinition::ZmarkAsCustom()
{
    ZCardBasedDeviceDefinition::ZmarkAsCustom();
    ZsetName(ZLuaDeviceDriverDefinitionLibrary::ZmakeUniqueDriverName(newDriverName));
    ZsetDescription(ZLuaDeviceDriverDefinitionLibrary::ZmakeUniqueDriverDescription(newDriverDescription));
    script = ZgetScriptTemplate();
    version = newDriverVersion;
    ZsetAuthorFromUserName();
    custom = true;
    parameters.clear();
}

//==============================================================================
void ZLuaDeviceDriverDefinition::ZclearParameters()
{
    parameters.clear();
}

ZGenericParamIDDefinition* ZLuaDeviceDriverDefinition::ZaddParameter(int& index)
{
    index = (int) parameters.size();
    auto parameter = std::make_unique<ZGenericParamIDDefinition>();
    parameter->ZsetID(index);
    parameter->ZsetName(newParameterName);
    parameter->ZsetType(textParameterType);
    parameter->ZsetDefaultValue(newParameterDefault);
    parameters.push_back(std::move(parameter));
    return parameters.back().get();
}

bool ZLuaDeviceDriverDefinition::ZremoveParameter(int index)
{
    if (index < 0 || index >= (int) parameters.size())
        return false;

    parameters.erase(parameters.begin() + index);
    for (int i = index; i < (int) parameters.size(); ++i)
        parameters[(size_t) i]->ZsetID(i);
    return true;
}

ZGenericParamIDDefinition* ZLuaDeviceDriverDefinition::ZgetParameter(int index) const
{
    return index >= 0 && index < (int) parameters.size() ? parameters[(size_t) index].get() : nullptr;
}

juce::String ZLuaDeviceDriverDefinition::ZgetParameterName(int index) const
{
    const auto* parameter = ZgetParameter(index);
    return parameter != nullptr ? parameter->ZgetName() : juce::String();
}

//==============================================================================
void ZLuaDeviceDriverDefinition::ZsetAuthorFromUserName()
{
    author = userNameForAuthor();
    createdDate = ZgetCurrentDateTimeText();
    modifiedDate = createdDate;
}

void ZLuaDeviceDriverDefinition::ZresolveRenamedTexts()
{
    ZsetName(ZLuaDeviceDriverDefinitionLibrary::ZmakeUniqueDriverName(ZgetName()));
    ZsetDescription(ZLuaDeviceDriverDefinitionLibrary::ZmakeUniqueDriverDescription(ZgetDescription()));
}

juce::String ZLuaDeviceDriverDefinition::ZmakeSignature(const juce::String& description, const juce::String& manufacturer,
                                                        const juce::String& authorText, const juce::String& created)
{
    const auto joined = description + manufacturer + authorText + created;
    return ZUtility::ZgetMD5HexText(joined.toRawUTF8(), joined.getNumBytesAsUTF8());
}

const juce::String& ZLuaDeviceDriverDefinition::ZcomputeSignature()
{
    signature = ZmakeSignature(ZgetDescription(), ZgetManufacturer(), author, createdDate);
    return signature;
}

void ZLuaDeviceDriverDefinition::ZsetNumNetInputs(std::uint16_t count) noexcept
{
    numNetInputs = count;
    ZsetConfigurationMap(numNetInputs > 0 || numNetOutputs > 0);
}

void ZLuaDeviceDriverDefinition::ZsetNumNetOutputs(std::uint16_t count) noexcept
{
    numNetOutputs = count;
    ZsetConfigurationMap(numNetInputs > 0 || numNetOutputs > 0);
}

//==============================================================================
juce::String ZLuaDeviceDriverDefinition::ZgetCacheFolder()
{
    return ZSystemSettings::Zget().ZgetLuaDriverCacheFolder() + "/";
}

juce::String ZLuaDeviceDriverDefinition::ZgetCacheFileName(int id)
{
    return Keys::driverCacheFilePrefix + juce::String(id) + Keys::driverCacheFileSuffix;
}

juce::String ZLuaDeviceDriverDefinition::ZgetCacheFilePath(int id)
{
    return ZgetCacheFolder() + ZgetCacheFileName(id);
}

void ZLuaDeviceDriverDefinition::ZcheckCacheFile()
{
    cacheFileValid = false;
    downloadPending = false;
    cacheVersionDiffers = false;

    const auto path = ZgetCacheFilePath(ZgetID());
    if (path.isEmpty() || ! juce::File::isAbsolutePath(path))
        return;

    juce::String cachedVersion;
    if (const juce::File file(path); file.existsAsFile() && ZreadLuaXMLFileHeader(file, cachedVersion) == ZXML_TYPE_LUA_DRIVER)
    {
        cacheFileValid = true;
        cacheVersionDiffers = cachedVersion != version;
    }
}

//==============================================================================
bool ZisCustomLuaDriverID(int id) noexcept
{
    return (std::uint32_t) id >= (std::uint32_t) ZLuaDeviceDriverDefinition::firstCustomID;
}

int ZgetDriverIDFromCacheFileName(const juce::String& name)
{
    const auto afterPrefix = name.fromFirstOccurrenceOf(Keys::driverCacheFilePrefix, false, false);
    return ZDefinitionReading::zreadLeadingDecimal32(afterPrefix.upToFirstOccurrenceOf(Keys::driverCacheFileSuffix, false, false));
}

void ZraiseHighestCustomLuaDriverID(int id) noexcept
{
    // Only driver ids count: a stray number from a settings file must not exhaust the id range.
    if (! ZTolvenDeviceDefinitionLibrary::ZisDriverID(id))
        return;
    auto current = highestCustomDriverID.load();
    while ((std::uint32_t) id > current && ! highestCustomDriverID.compare_exchange_weak(current, (std::uint32_t) id))
    {
    }
}

std::uint32_t ZgetNextCustomLuaDriverID() noexcept
{
    return highestCustomDriverID.load() + 1;
}

void ZresetHighestCustomLuaDriverIDForTests() noexcept
{
    highestCustomDriverID = (std::uint32_t) ZLuaDeviceDriverDefinition::firstCustomID;
}
