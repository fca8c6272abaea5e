#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"

#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

namespace Keys = ZDefinitionKeys;

namespace
{
constexpr const char* invalidDriverDefinition =
    "ZLuaDeviceDriverDefinitionLibrary->zloadComponentDefinition: Invalid definition detected!! Skipping definition!";

/** The unique-name loop: the text, renamed until the table does not hold it. */
juce::String madeUnique(const ZUniqueName& table, juce::String text)
{
    while (table.ZhasName(text))
        text = table.ZmakeUniqueName(text);
    return text;
}
} // namespace

ZLuaDeviceDriverDefinitionLibrary::ZLuaDeviceDriverDefinitionLibrary()
{
    ZgetDriverNameTable().ZremoveAllNames();
    ZgetDriverDescriptionTable().ZremoveAllNames();
}

void ZLuaDeviceDriverDefinitionLibrary::ZclearLibrary()
{
    ZObjectDefinitionLibrary::ZclearLibrary();
    ZgetDriverNameTable().ZremoveAllNames();
    ZgetDriverDescriptionTable().ZremoveAllNames();
}

bool ZLuaDeviceDriverDefinitionLibrary::zaddDefinition(std::unique_ptr<ZObjectDefinition> definition)
{
    auto* added = definition.get();
    if (! ZObjectDefinitionLibrary::zaddDefinition(std::move(definition)))
        return false;

    if (auto* driver = dynamic_cast<ZLuaDeviceDriverDefinition*>(added))
    {
        registerTexts(*driver);
    }
    else
    {
        ZgetDriverNameTable().ZaddName(added->ZgetName());
        ZgetDriverDescriptionTable().ZaddName(added->ZgetDescription());
    }
    return true;
}

void ZLuaDeviceDriverDefinitionLibrary::registerTexts(ZLuaDeviceDriverDefinition& driver)
{
    ZgetDriverNameTable().ZaddName(driver.ZgetName());
    ZgetDriverDescriptionTable().ZaddName(driver.ZgetDescription());
    if (driver.ZgetSignature().isNotEmpty() && ZisCustomLuaDriverID(driver.ZgetID()))
        ZregisterSignature(driver.ZgetID(), driver.ZgetSignature());
}

void ZLuaDeviceDriverDefinitionLibrary::zremoveDefinition(ZObjectDefinition* definition)
{
    if (definition != nullptr)
    {
        if (ZisCustomLuaDriverID(definition->ZgetID()))
            forgetSignaturesOf(definition->ZgetID());
        ZgetDriverNameTable().ZremoveName(definition->ZgetName());
        ZgetDriverDescriptionTable().ZremoveName(definition->ZgetDescription());
    }
    ZObjectDefinitionLibrary::zremoveDefinition(definition);
}

bool ZLuaDeviceDriverDefinitionLibrary::zloadComponentDefinition(const juce::XmlElement& element)
{
    auto definition = std::make_unique<ZLuaDeviceDriverDefinition>();
    if (definition->ZloadXML(&element) == 0)
    {
        ZwriteLog(ZLOG_ERROR, invalidDriverDefinition);
        return false;
    }
    return zaddDefinition(std::move(definition));
}

//==============================================================================
void ZLuaDeviceDriverDefinitionLibrary::forgetSignaturesOf(int id)
{
    std::erase_if(signatureIndex, [id](const auto& entry) { return entry.second == id; });
}

bool ZLuaDeviceDriverDefinitionLibrary::ZregisterSignature(int id, const juce::String& signature)
{
    if (! ZisCustomLuaDriverID(id))
        return false;

    forgetSignaturesOf(id);
    signatureIndex[signature] = id;
    return true;
}

int ZLuaDeviceDriverDefinitionLibrary::ZfindDriverByName(const juce::String& signature) const
{
    const auto entry = signatureIndex.find(signature);
    if (entry == signatureIndex.end() || ! ZisCustomLuaDriverID(entry->second))
        return 0;

    const auto* driver = ZfindDriver(entry->second);
    return driver != nullptr && ! driver->ZisRemoved() ? entry->second : 0;
}

ZLuaDeviceDriverDefinition* ZLuaDeviceDriverDefinitionLibrary::ZfindDriver(int id) const
{
    return dynamic_cast<ZLuaDeviceDriverDefinition*>(ZfindDefinition(id));
}

//==============================================================================
bool ZLuaDeviceDriverDefinitionLibrary::ZinstallLuaDriverXML(const juce::String& path)
{
    const auto name = ZgetFileNameOfPath(path);
    const juce::File file = path.isNotEmpty() && juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
    if (path.isEmpty() || ! file.existsAsFile())
    {
        ZwriteLogString(ZLOG_ERROR, "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: Driver file not found. Skipping config file : " + name);
        return false;
    }

    juce::String luaVersion;
    if (ZreadLuaXMLFileHeader(file, luaVersion) != ZXML_TYPE_LUA_DRIVER)
    {
        ZwriteLogString(ZLOG_ERROR, "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: invalid XML Type detected in file:" + name);
        return false;
    }

    auto parsed = ZXMLReader::ZparseFile(file);
    const auto root = std::move(parsed.document);
    if (root == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: Cannot Parse XML from file:" + name
                                        + " *** Error : " + parsed.error);
        return false;
    }

    if (! root->hasTagName(ZXMLFrame::root))
    {
        ZwriteLogString(ZLOG_WARNING, "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: Empty library, no definition found" + name);
        return true;
    }

    bool result = true;
    for (const auto* library : root->getChildWithTagNameIterator(Keys::LIBRARY))
        for (const auto* driverElement : library->getChildWithTagNameIterator(Keys::DRIVER_DEF))
            for (const auto* element : driverElement->getChildWithTagNameIterator(Keys::DEFINITION))
            {
                const int id = ZDefinitionReading::zreadInt(*element, Keys::ID);
                if (id == 0)
                {
                    ZwriteLogString(ZLOG_ERROR, "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: Cannot obtain proper protocol ID for file : " + name);
                    result = false;
                    continue;
                }

                if (auto* existing = ZfindDriver(id))
                {
                    if (existing->ZloadXML(element) == 0)
                        result = false;
                    else if (ZisCustomLuaDriverID(id))
                        ZregisterSignature(id, existing->ZgetSignature());
                    continue;
                }

                // Ids outside the driver range do not read, so they end here with the invalid line.
                if (! zloadComponentDefinition(*element))
                    result = false;
            }

    return result;
}

bool ZLuaDeviceDriverDefinitionLibrary::ZreloadComponentDefinition(const juce::XmlElement& element)
{
    const int id = ZDefinitionReading::zreadInt(element, Keys::ID);
    if (id == 0)
        return false;

    auto* existing = ZfindDriver(id);
    std::unique_ptr<ZLuaDeviceDriverDefinition> created;
    auto* definition = existing;
    if (definition == nullptr)
    {
        created = std::make_unique<ZLuaDeviceDriverDefinition>();
        definition = created.get();
    }

    if (definition->ZloadXML(&element) == 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZLuaDeviceDriverDefinitionLibrary::ZreloadComponentDefinition: Invalid definition detected!! Skipping definition!");
        return false;
    }

    definition->ZcheckCacheFile();
    if (created != nullptr)
        return zaddDefinition(std::move(created));

    // Re-read in place: the library keeps the definition, its texts and signature are offered again.
    registerTexts(*existing);
    return true;
}

//==============================================================================
ZUniqueName& ZLuaDeviceDriverDefinitionLibrary::ZgetDriverNameTable()
{
    static ZUniqueName table;
    return table;
}

ZUniqueName& ZLuaDeviceDriverDefinitionLibrary::ZgetDriverDescriptionTable()
{
    static ZUniqueName table;
    return table;
}

juce::String ZLuaDeviceDriverDefinitionLibrary::ZmakeUniqueDriverName(const juce::String& name)
{
    return madeUnique(ZgetDriverNameTable(), name);
}

juce::String ZLuaDeviceDriverDefinitionLibrary::ZmakeUniqueDriverDescription(const juce::String& description)
{
    return madeUnique(ZgetDriverDescriptionTable(), description);
}

bool ZLuaDeviceDriverDefinitionLibrary::ZisDriverNameUsed(const juce::String& name)
{
    return ZgetDriverNameTable().ZhasName(name);
}

bool ZLuaDeviceDriverDefinitionLibrary::ZisDriverDescriptionUsed(const juce::String& description)
{
    return ZgetDriverDescriptionTable().ZhasName(description);
}
