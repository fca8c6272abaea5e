#include "definitions/ZObjectDefinitionLibrary.h"

#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"

ZObjectDefinitionLibrary::ZObjectDefinitionLibrary() = default;

ZObjectDefinitionLibrary::~ZObjectDefinitionLibrary()
{
    ZObjectDefinitionLibrary::ZclearLibrary();
}

void ZObjectDefinitionLibrary::ZclearLibrary()
{
    for (juce::HashMap<int, ZObjectDefinition*>::Iterator entry(idMap); entry.next();)
        delete entry.getValue();

    nameMap.clear();
    idMap.clear();
    removedDefinitions.clear();
}

bool ZObjectDefinitionLibrary::zaddDefinition(std::unique_ptr<ZObjectDefinition> definition)
{
    if (definition == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZObjectDefinitionLibrary::zaddDefinition: Null definition to add, skipping");
        return false;
    }

    const int id = definition->ZgetID();
    if (idMap.contains(id))
    {
        // The earlier definition stays; the refused one must not outlive this call.
        ZwriteLogString(ZLOG_ERROR,
                        "ZObjectDefinitionLibrary::zaddDefinition: try to add in duplicate definition id=" + juce::String(id));
        return false;
    }

    auto* stored = definition.release();
    idMap.set(id, stored);

    const auto& name = stored->ZgetName();
    if (nameMap.contains(name))
        ZwriteLogString(ZLOG_ERROR, "ZObjectDefinitionLibrary::zaddDefinition: try to add in duplicate definition name=" + name);
    else
        nameMap.set(name, stored);

    return true;
}

void ZObjectDefinitionLibrary::zremoveDefinition(ZObjectDefinition* definition)
{
    if (definition == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZObjectDefinitionLibrary::zremoveDefinition: Null definition to remove, skipping");
        return;
    }

    // Only a definition this library holds may move to the removed list: anything else would be
    // deleted twice, or by the wrong owner.
    if (idMap[definition->ZgetID()] != definition)
    {
        ZwriteLogString(ZLOG_ERROR, "ZObjectDefinitionLibrary::zremoveDefinition: Definition not held by this library, id="
                                        + juce::String(definition->ZgetID()));
        return;
    }

    idMap.remove(definition->ZgetID());

    if (nameMap[definition->ZgetName()] == definition)
        nameMap.remove(definition->ZgetName());

    removedDefinitions.add(definition);
}

ZObjectDefinition* ZObjectDefinitionLibrary::ZfindDefinition(int id) const
{
    return idMap[id];
}

ZObjectDefinition* ZObjectDefinitionLibrary::ZfindDefinitionByName(const juce::String& name) const
{
    return nameMap[name];
}

bool ZObjectDefinitionLibrary::ZhasDefinitionName(const juce::String& name) const
{
    return nameMap.contains(name);
}

bool ZObjectDefinitionLibrary::ZremoveDefinitionByID(int id)
{
    auto* definition = idMap[id];
    if (definition == nullptr)
        return false;

    zremoveDefinition(definition);
    return true;
}

bool ZObjectDefinitionLibrary::ZreplaceDefinition(int id, std::unique_ptr<ZObjectDefinition> definition)
{
    if (definition == nullptr)
        return zaddDefinition(std::move(definition));

    if (const auto* namesake = nameMap[definition->ZgetName()]; namesake != nullptr && namesake->ZgetID() != id)
        return false;

    if (auto* current = idMap[id]; current != nullptr)
        zremoveDefinition(current);

    return zaddDefinition(std::move(definition));
}

juce::Array<int> ZObjectDefinitionLibrary::ZgetDefinitionIDList() const
{
    juce::Array<int> ids;
    ids.ensureStorageAllocated(idMap.size());
    zforEachDefinition([&ids](const ZObjectDefinition* definition) {
        if (definition == nullptr)
        {
            ZwriteLog(ZLOG_ERROR, "ZObjectDeifnitionLibrary->ZgetDefinitionIDList: Detected Null definition in hashmap");
            ids.add(0);
            return;
        }
        ids.add(definition->ZgetID());
    });
    return ids;
}

juce::StringArray ZObjectDefinitionLibrary::ZgetDefinitionDescriptionList() const
{
    juce::StringArray descriptions;
    zforEachDefinition([&descriptions](const ZObjectDefinition* definition) {
        if (definition == nullptr)
        {
            ZwriteLog(ZLOG_ERROR,
                      "ZObjectDeifnitionLibrary->ZgetDefinitionDescriptionList: Detected Null definition in hashmap");
            descriptions.add({});
            return;
        }
        descriptions.add(definition->ZgetDescription());
    });
    return descriptions;
}

//==============================================================================
bool ZObjectDefinitionLibrary::ZloadLibraryXML(const char* resourceName)
{
    const juce::String name(resourceName != nullptr ? resourceName : "");

    int size = 0;
    const char* data = ZgetNamedResource(name.toRawUTF8(), size);

    juce::XmlDocument document(data != nullptr ? juce::String::fromUTF8(data, size) : juce::String());
    const auto root = document.getDocumentElement();
    if (root == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZObjectDeifnitionLibrary->ZloadLibraryXML: Cannot Parse XML from resource:" + name
                                        + " *** Error : " + document.getLastParseError());
        return false;
    }

    if (! root->hasTagName(ZXMLFrame::root))
    {
        ZwriteLogString(ZLOG_WARNING, "ZObjectDeifnitionLibrary->ZloadLibraryXML: Empty library, no definition found" + name);
        return true;
    }

    return zloadDefinitionsOf(*root);
}

juce::File ZObjectDefinitionLibrary::ZgetConfigFolder()
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).getChildFile(ZDefinitionKeys::configFolderName);
}

bool ZObjectDefinitionLibrary::ZloadLibraryConfigFile(const juce::String& fileName)
{
    juce::File file;
    if (fileName.startsWith("/"))
        file = juce::File(fileName);
    else if (fileName.isNotEmpty())
        file = ZgetConfigFolder().getChildFile(fileName);

    if (fileName.isEmpty() || ! file.existsAsFile())
    {
        ZwriteLogString(ZLOG_WARNING,
                        "ZObjectDefinitionLibrary->ZloadLibraryConfigFile: Config file not found. Skipping config file : " + fileName);
        return true;
    }

    juce::String application, version;
    int edition = 0;
    if (ZreadXMLFileHeader(file, application, version, edition) != ZDefinitionKeys::libraryFileType)
        return false;

    auto parsed = ZXMLReader::ZparseFile(file);
    const auto root = std::move(parsed.document);
    if (root == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZObjectDefinitionLibrary->ZloadLibraryConfigFile: Cannot Parse XML from file:" + fileName
                                        + " *** Error : " + parsed.error);
        return false;
    }

    if (! root->hasTagName(ZXMLFrame::root))
    {
        ZwriteLogString(ZLOG_WARNING, "ZObjectDefinitionLibrary->ZloadLibraryConfigFile: Empty library, no definition found" + fileName);
        return true;
    }

    return zloadDefinitionsOf(*root);
}

bool ZObjectDefinitionLibrary::zloadDefinitionsOf(const juce::XmlElement& root)
{
    for (const auto* library : root.getChildWithTagNameIterator(ZDefinitionKeys::LIBRARY))
        for (const auto* element : library->getChildWithTagNameIterator(ZDefinitionKeys::DEFINITION))
            if (! zloadComponentDefinition(*element))
                return false;

    return true;
}

bool ZObjectDefinitionLibrary::zloadAndAdd(std::unique_ptr<ZObjectDefinition> definition, const juce::XmlElement& element,
                                           const char* libraryName)
{
    if (definition->ZloadXML(&element) == 0)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(libraryName)
                                        + "->zloadComponentDefinition: Invalid definition detected!! Skipping definition!");
        return false;
    }

    // A refused duplicate is logged by the add; the rest of the file still loads.
    zaddDefinition(std::move(definition));
    return true;
}
