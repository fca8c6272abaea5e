#include "definitions/ZTolvenDeviceDefinitionLibrary.h"

#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

namespace Keys = ZDefinitionKeys;

namespace
{
constexpr const char* invalidDeviceDefinition =
    "ZTolvenDeviceDefinitionLibrary->zloadComponentDefinition: Invalid definition detected!! Skipping definition!";
} // namespace

bool ZTolvenDeviceDefinitionLibrary::zloadComponentDefinition(const juce::XmlElement& element)
{
    auto definition = std::make_unique<ZTolvenDeviceDefinition>();
    if (definition->ZloadXML(&element) == 0)
    {
        ZwriteLog(ZLOG_ERROR, invalidDeviceDefinition);
        return false;
    }

    zaddDefinition(std::move(definition));
    return true;
}

bool ZTolvenDeviceDefinitionLibrary::ZreloadComponentDefinition(const juce::XmlElement& element)
{
    const int id = ZDefinitionReading::zreadInt(element, Keys::ID);
    if (id == 0)
        return false;

    if (auto* existing = dynamic_cast<ZTolvenDeviceDefinition*>(ZfindDefinition(id)))
    {
        if (existing->ZloadXML(&element) != 0)
            return true;
        ZwriteLog(ZLOG_ERROR, "ZTolvenDeviceDefinitionLibrary::ZreloadComponentDefinition: Invalid definition detected!! Skipping definition!");
        return false;
    }

    auto definition = std::make_unique<ZTolvenDeviceDefinition>();
    if (definition->ZloadXML(&element) == 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenDeviceDefinitionLibrary::ZreloadComponentDefinition: Invalid definition detected!! Skipping definition!");
        return false;
    }

    zaddDefinition(std::move(definition));
    return true;
}

bool ZTolvenDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceXML(const juce::String& path)
{
    const auto name = ZgetFileNameOfPath(path);
    const juce::File file = path.isNotEmpty() && juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
    if (path.isEmpty() || ! file.existsAsFile())
    {
        ZwriteLogString(ZLOG_ERROR, "ZTolvenDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML: Driver file not found. Skipping config file : " + name);
        return false;
    }

    juce::String application, version;
    int edition = 0;
    if (ZreadXMLFileHeader(file, application, version, edition) != ZXML_TYPE_LUA_DRIVER)
    {
        ZwriteLogString(ZLOG_ERROR, "ZTolvenDeviceDefinitionLibrary->ZinstallLuaDriverDeviceXML: invalid XML Type detected in file:" + name);
        return false;
    }

    auto parsed = ZXMLReader::ZparseFile(file);
    const auto root = std::move(parsed.document);
    if (root == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZTolvenDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML: Cannot Parse XML from file:" + name
                                        + " *** Error : " + parsed.error);
        return false;
    }

    if (! root->hasTagName(ZXMLFrame::root))
    {
        ZwriteLogString(ZLOG_WARNING, "ZTolvenDeviceDefinitionLibrary->ZinstallLuaDriverDeviceXML: Empty library, no definition found" + name);
        return true;
    }

    bool result = true;
    for (const auto* library : root->getChildWithTagNameIterator(Keys::LIBRARY))
        for (const auto* driver : library->getChildWithTagNameIterator(Keys::DRIVER_DEF))
            for (const auto* element : driver->getChildWithTagNameIterator(Keys::DEFINITION))
            {
                const int id = ZDefinitionReading::zreadInt(*element, Keys::ID);
                if (id == 0)
                {
                    ZwriteLogString(ZLOG_ERROR, "ZTolvenDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML: Cannot obtain proper protocol ID for file : " + name);
                    return false;
                }

                // A driver file must never overwrite one of the program's own device definitions.
                if (! ZisDriverID(id))
                {
                    ZwriteLogString(ZLOG_ERROR, "ZTolvenDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML: Definition ID outside the driver range skipped: "
                                                    + juce::String(id) + " in file : " + name);
                    result = false;
                    continue;
                }

                if (auto* existing = ZfindDefinition(id))
                {
                    if (existing->ZloadXML(element) == 0)
                        result = false;
                    continue;
                }

                auto definition = std::make_unique<ZTolvenDeviceDefinition>();
                if (definition->ZloadXML(element) == 0)
                {
                    ZwriteLog(ZLOG_ERROR, invalidDeviceDefinition);
                    result = false;
                    continue;
                }
                zaddDefinition(std::move(definition));
            }

    return result;
}
