#include "definitions/ZAWSuperModuleDefinition.h"

#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

namespace Store = ZDefinitionKeys::AWSchematicStore;

namespace
{
/** Takes the item and enters it under its name, unless the name is taken: then the item is
    destroyed and the log line names it. */
template <typename Item>
bool addUniquelyNamed(std::vector<std::unique_ptr<Item>>& items, std::map<juce::String, const Item*>& byName,
                      std::unique_ptr<Item> item, const char* duplicateLogLine)
{
    if (item == nullptr)
        return false;

    if (! byName.emplace(item->ZgetName(), item.get()).second)
    {
        ZwriteLogString(ZLOG_ERROR, duplicateLogLine + item->ZgetName());
        return false;
    }

    items.push_back(std::move(item));
    return true;
}

template <typename Item>
const Item* findByName(const std::map<juce::String, const Item*>& byName, const juce::String& name)
{
    const auto found = byName.find(name);
    return found != byName.end() ? found->second : nullptr;
}

template <typename Item>
const Item* itemAt(const std::vector<std::unique_ptr<Item>>& items, int index) noexcept
{
    return index >= 0 && index < int(items.size()) ? items[size_t(index)].get() : nullptr;
}

juce::String propertyText(const juce::DynamicObject& object, const char* key)
{
    return object.getProperty(key).toString();
}

void logRefusedName(const juce::String& moduleName)
{
    ZwriteLogString(ZLOG_ERROR, "ZAWSuperModuleDefinition::ZloadSuperModuleControlList: Module name is not a plain file "
                                "name, no control list read : "
                                    + moduleName.replaceCharacters("\r\n", "  "));
}
} // namespace

//==============================================================================
bool ZAWSubModuleDefinition::ZaddControl(std::unique_ptr<ZAWControlDefinition> control)
{
    return addUniquelyNamed(controls, controlsByName, std::move(control),
                            "ZAWSubModuleDefinition::ZaddControl: Duplicate control name : ");
}

const ZAWControlDefinition* ZAWSubModuleDefinition::ZgetControl(int index) const noexcept
{
    return itemAt(controls, index);
}

const ZAWControlDefinition* ZAWSubModuleDefinition::ZfindControl(const juce::String& controlName) const
{
    return findByName(controlsByName, controlName);
}

//==============================================================================
ZAWSuperModuleDefinition::~ZAWSuperModuleDefinition() = default;

int ZAWSuperModuleDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int result = ZDSPModuleDefinition::ZloadXML(element);

    // A name that would leave the store is refused with its own line only; everything else that
    // keeps the list from loading gets the general line as well.
    if (! ZisPlainFileName(ZgetName()))
        logRefusedName(ZgetName());
    else if (! ZloadSuperModuleControlList())
        ZwriteLog(ZLOG_ERROR, "ZAWSuperModuleDefinition->ZloadXML: Error loading super module control list.");

    return result;
}

juce::File ZAWSuperModuleDefinition::ZgetControlListFile(const juce::String& moduleName)
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder())
        .getChildFile(Store::folderName)
        .getChildFile(moduleName + Store::controlListSuffix);
}

bool ZAWSuperModuleDefinition::ZloadSuperModuleControlList()
{
    if (! ZisPlainFileName(ZgetName()))
    {
        logRefusedName(ZgetName());
        return false;
    }

    const auto file = ZgetControlListFile(ZgetName());
    if (! file.existsAsFile())
    {
        ZwriteLogString(ZLOG_ERROR, "ZAWSuperModuleDefinition::ZloadSuperModuleControlList: File Not Found : "
                                        + file.getFullPathName());
        return false;
    }

    // A real list takes kilobytes; megabytes would only hold up the start-up in the parser. The
    // size is checked again after reading, as the file may have grown in between.
    const auto refuseSize = [&file]
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZAWSuperModuleDefinition::ZloadSuperModuleControlList: Control list larger than "
                            + juce::String(maxControlListBytes) + " bytes, not read : " + file.getFullPathName());
        return false;
    };
    if (file.getSize() > maxControlListBytes)
        return refuseSize();

    size_t size = 0;
    juce::HeapBlock<char> bytes;
    juce::String text;
    if (ZreadFileToBuffer(size, file.getFullPathName(), bytes))
    {
        if (size > size_t(maxControlListBytes))
            return refuseSize();
        text = ZtextFromUTF8Bytes(bytes.get(), int(size));
    }

    return ZreadControlListText(text);
}

bool ZAWSuperModuleDefinition::ZreadControlListText(const juce::String& fileText)
{
    juce::var root;
    const auto parsed = ZparseJSON(ZunquoteText(fileText), root);
    if (parsed.failed())
    {
        ZwriteLogString(ZLOG_ERROR, "ZAWSuperModuleDefinition::ZloadSuperModuleControlList: Error loading in control list : "
                                        + parsed.getErrorMessage());
        return false;
    }

    if (const auto* entries = root.getArray())
        for (const auto& entry : *entries)
            readSubModule(entry);

    return true;
}

void ZAWSuperModuleDefinition::readSubModule(const juce::var& entry)
{
    const auto* object = entry.getDynamicObject();
    if (object == nullptr || ! object->hasProperty(Store::mod_name) || ! object->hasProperty(Store::classID))
        return;

    auto subModule = std::make_unique<ZAWSubModuleDefinition>(
        propertyText(*object, Store::mod_name), ZDefinitionReading::zreadHex32(propertyText(*object, Store::classID)),
        ZDefinitionReading::zreadLeadingDecimal32(propertyText(*object, Store::ID)));
    auto* kept = subModule.get();
    if (! ZaddSubModule(std::move(subModule)))
        return;

    // A ctrlList that is not an array is outside the format: the sub-module simply has no controls.
    const auto* controls = object->getProperty(Store::ctrlList).getArray();
    if (controls == nullptr)
        return;

    for (const auto& control : *controls)
    {
        const auto* fields = control.getDynamicObject();
        if (fields == nullptr || ! fields->hasProperty(Store::ctrl_name) || ! fields->hasProperty(Store::handle)
            || ! fields->hasProperty(Store::mask) || ! fields->hasProperty(Store::size))
            continue;

        kept->ZaddControl(std::make_unique<ZAWControlDefinition>(
            propertyText(*fields, Store::ctrl_name), ZDefinitionReading::zreadHex32(propertyText(*fields, Store::handle)),
            ZDefinitionReading::zreadHex32(propertyText(*fields, Store::mask)),
            ZDefinitionReading::zreadHex32(propertyText(*fields, Store::size))));
    }
}

bool ZAWSuperModuleDefinition::ZaddSubModule(std::unique_ptr<ZAWSubModuleDefinition> subModule)
{
    return addUniquelyNamed(subModules, subModulesByName, std::move(subModule),
                            "ZAWSuperModuleDefinition::ZaddSubModule: Duplicate sub module name : ");
}

const ZAWSubModuleDefinition* ZAWSuperModuleDefinition::ZgetSubModule(int index) const noexcept
{
    return itemAt(subModules, index);
}

const ZAWSubModuleDefinition* ZAWSuperModuleDefinition::ZfindSubModule(const juce::String& subModuleName) const
{
    return findByName(subModulesByName, subModuleName);
}
