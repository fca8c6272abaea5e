#include "model/ZLuaDriverContainer.h"

#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZTimeUtilities.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "model/ZObjectPropertySet.h"
#include "platform/ZSafeFileWriter.h"
#include "platform/ZThreadCheck.h"

namespace Keys = ZDefinitionKeys;

namespace
{
constexpr const char* defaultPageName = "Page 1";

// Rows of the named container that mean nothing for a driver document.
constexpr int hiddenPropertyIds[] { 1, 3, 4, 5, 6, 7, 8, 9, 22 };
} // namespace

ZLuaDriverContainer::ZLuaDriverContainer()
{
    zsetAcceptedChildTags(ZNameTables::luaDriverChildTags);
}

ZLuaDriverContainer::~ZLuaDriverContainer() = default;

template <typename Value, typename Setter>
void ZLuaDriverContainer::changeDefinition(const Value& current, const Value& wanted, Setter&& set)
{
    if (current == wanted)
        return;
    set(wanted);
    ZmarkModified(true);
}

//==============================================================================
void ZLuaDriverContainer::ZsetDriverID(int id)
{
    changeDefinition(definition.ZgetID(), id, [this](int value) {
        definition.ZsetID(value);
        definition.ZsetControlProtocolID(value);
    });
}

void ZLuaDriverContainer::ZsetDriverName(const juce::String& text)
{
    changeDefinition(definition.ZgetName(), text, [this](const juce::String& value) { definition.ZsetName(value); });
}

void ZLuaDriverContainer::ZsetDriverDescription(const juce::String& text)
{
    changeDefinition(definition.ZgetDescription(), text, [this](const juce::String& value) { definition.ZsetDescription(value); });
}

void ZLuaDriverContainer::ZsetFirstCategory(const juce::String& text)
{
    changeDefinition(definition.ZgetCategory1(), text, [this](const juce::String& value) { definition.ZsetCategory1(value); });
}

void ZLuaDriverContainer::ZsetSecondCategory(const juce::String& text)
{
    changeDefinition(definition.ZgetCategory2(), text, [this](const juce::String& value) { definition.ZsetCategory2(value); });
}

void ZLuaDriverContainer::ZsetManufacturer(const juce::String& text)
{
    changeDefinition(definition.ZgetManufacturer(), text, [this](const juce::String& value) { definition.ZsetManufacturer(value); });
}

void ZLuaDriverContainer::ZsetDriverVersion(const juce::String& text)
{
    changeDefinition(definition.ZgetVersion(), text, [this](const juce::String& value) { definition.ZsetVersion(value); });
}

void ZLuaDriverContainer::ZsetDriverAuthor(const juce::String& text)
{
    changeDefinition(definition.ZgetAuthor(), text, [this](const juce::String& value) { definition.ZsetAuthor(value); });
}

void ZLuaDriverContainer::ZsetScriptText(const juce::String& text)
{
    changeDefinition(definition.ZgetScript(), text, [this](const juce::String& value) { definition.ZsetScript(value); });
}

void ZLuaDriverContainer::ZsetNumInputs(std::uint16_t count)
{
    changeDefinition(definition.ZgetNumInputs(), count, [this](std::uint16_t value) { definition.ZsetNumInputs(value); });
}

void ZLuaDriverContainer::ZsetNumOutputs(std::uint16_t count)
{
    changeDefinition(definition.ZgetNumOutputs(), count, [this](std::uint16_t value) { definition.ZsetNumOutputs(value); });
}

void ZLuaDriverContainer::ZsetNumNetInputs(std::uint16_t count)
{
    changeDefinition(definition.ZgetNumNetInputs(), count, [this](std::uint16_t value) { definition.ZsetNumNetInputs(value); });
}

void ZLuaDriverContainer::ZsetNumNetOutputs(std::uint16_t count)
{
    changeDefinition(definition.ZgetNumNetOutputs(), count, [this](std::uint16_t value) { definition.ZsetNumNetOutputs(value); });
}

bool ZLuaDriverContainer::ZremoveParameter(int index)
{
    ZASSERT_MESSAGE_THREAD();
    return definition.ZremoveParameter(index);
}

void ZLuaDriverContainer::ZsetAuthorToCurrentUser()
{
    ZASSERT_MESSAGE_THREAD();
    definition.ZsetAuthorFromUserName();
}

void ZLuaDriverContainer::ZresolveRenamedTexts()
{
    ZASSERT_MESSAGE_THREAD();
    definition.ZresolveRenamedTexts();
}

//==============================================================================
void ZLuaDriverContainer::ZrebindPanels()
{
    ZASSERT_MESSAGE_THREAD();
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* page = dynamic_cast<ZLuaPanelPageInterface*>(child))
            page->ZrebindToDriver(definition.ZgetID());
}

void ZLuaDriverContainer::ZupdateKeyList()
{
    ZASSERT_MESSAGE_THREAD();
    juce::StringArray keys;
    int iterator = 0;
    while (const auto* child = ZgetNextChild(iterator))
        if (const auto* page = dynamic_cast<const ZLuaPanelPageInterface*>(child))
            page->ZaddDriverParameterKeys(keys);

    keys.removeDuplicates(false);
    keys.sort(false);
    keyListText.clear();
    for (const auto& key : keys)
        keyListText << key << "\n";
}

//==============================================================================
bool ZLuaDriverContainer::ZsaveDriverXML(const juce::File& target)
{
    ZASSERT_MESSAGE_THREAD();
    if (target == juce::File() || target.isDirectory())
        return false;

    // The new content goes to a temporary file of this process beside the target and replaces it
    // only when complete, so a failed save never leaves a half-written driver behind.
    ZSafeFileWriter writer(target);
    if (! writer.ZisOpen())
        return false;

    definition.ZcomputeSignature();
    definition.ZsetModifiedDate(ZgetCurrentDateTimeText());
    ZrebindPanels();

    auto& stream = writer.ZgetStream();
    if (! (ZwriteXMLFileHeader(stream, ZXML_TYPE_LUA_DRIVER) && ZwriteASCII("\n<", stream)
           && ZwriteASCII(Keys::LIBRARY, stream) && ZwriteASCII(">\n", stream)))
    {
        ZwriteLog(ZLOG_ERROR, "ZLuaDriverContainer::ZsaveDriverXML: Error writing header");
        return false;
    }

    if (! ZwriteXML(stream, 0, 0, 0))
    {
        ZwriteLog(ZLOG_ERROR, "ZLuaDriverContainer::ZsaveDriverXML: Error writing container data");
        return false;
    }

    if (! (ZwriteASCII("\n</", stream) && ZwriteASCII(Keys::LIBRARY, stream) && ZwriteASCII(">\n", stream)
           && ZwriteXMLFileFooter(stream)))
    {
        ZwriteLog(ZLOG_ERROR, "ZLuaDriverContainer::ZsaveDriverXML: Error writing end tag and footer");
        return false;
    }

    if (! writer.Zcommit())
    {
        ZwriteLog(ZLOG_ERROR, "ZLuaDriverContainer::ZsaveDriverXML: Error copying temp file");
        return false;
    }

    ZsetModifiedFlag(false);
    return true;
}

bool ZLuaDriverContainer::ZloadDriverXML(const juce::String& path)
{
    ZASSERT_MESSAGE_THREAD();
    const juce::File file = juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
    if (! file.existsAsFile())
    {
        ZwriteLogString(ZLOG_ERROR, "ZLuaDriverContainer::ZloadDriverXML: Driver file does not exists :" + path);
        return false;
    }

    auto parsed = ZXMLReader::ZparseFile(file);
    if (parsed.document == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZLuaDriverContainer::ZloadDriverXML: Cannot Parse XML from file:" + ZgetFileNameOfPath(path)
                                        + " *** Error : " + parsed.error);
        return false;
    }

    if (! parsed.document->hasTagName(ZXMLFrame::root))
        return false;

    const auto* library = parsed.document->getChildByName(Keys::LIBRARY);
    return library != nullptr && ZloadXML(*library);
}

//==============================================================================
bool ZLuaDriverContainer::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteOpeningTag(Keys::DRIVER_DEF, stream) && ZwriteASCII(">\n", stream) && definition.ZwriteXMLAttribute(stream)
        && ZwriteASCII("\n", stream) && ZwriteClosingTag(Keys::DRIVER_DEF, stream) && ZwriteASCII("\n", stream)
        && ZwriteOpeningTag(Keys::LUA_INTERFACE_DEF, stream) && ZNamedContainer::ZwriteXML(stream, mode, contextA, contextB)
        && ZwriteASCII("\n", stream) && ZwriteClosingTag(Keys::LUA_INTERFACE_DEF, stream) && ZwriteASCII("\n", stream);
}

bool ZLuaDriverContainer::ZloadXML(const juce::XmlElement& element)
{
    ZASSERT_MESSAGE_THREAD();
    bool definitionLoaded = false;
    for (const auto* driver : element.getChildWithTagNameIterator(Keys::DRIVER_DEF))
    {
        for (const auto* candidate : driver->getChildWithTagNameIterator(Keys::DEFINITION))
            if ((definitionLoaded = definition.ZloadXML(candidate) != 0))
                break;
        if (definitionLoaded)
            break;
    }
    if (! definitionLoaded)
    {
        ZwriteLog(ZLOG_ERROR, "ZLuaDriverContainer::ZloadXML: Driver tag not found!");
        return false;
    }

    bool interfaceLoaded = false;
    for (const auto* interface : element.getChildWithTagNameIterator(Keys::LUA_INTERFACE_DEF))
        if ((interfaceLoaded = ZNamedContainer::ZloadXML(*interface)))
            break;
    if (! interfaceLoaded)
    {
        ZwriteLog(ZLOG_ERROR, "ZLuaDriverContainer::ZloadXML: Interface tag not found!");
        return false;
    }

    ZsetModifiedFlag(false);
    return true;
}

bool ZLuaDriverContainer::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZNamedContainer::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    properties.ZsetProperty(keyListPropertyId, true, keyListText);
    for (const int id : hiddenPropertyIds)
        if (auto* slot = properties.ZgetSlot(id))
            slot->Zreset();
    return true;
}

//==============================================================================
bool ZLuaDriverContainer::ZcloneChildrenInto(ZBaseContainer& target)
{
    const bool cloned = ZNamedContainer::ZcloneChildrenInto(target);
    if (auto* other = dynamic_cast<ZLuaDriverContainer*>(&target); other != nullptr && other != this)
        definition.ZcopyDefinition(&other->definition);
    return cloned;
}

bool ZLuaDriverContainer::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType, juce::OwnedArray<ZBaseObject>& editors)
{
    panelType = 1;
    editors.clear();
    // An editor the factory cannot make yet is left out; the others still open.
    for (const int editorId : { driverEditorDefinitionId, scriptEditorDefinitionId })
        if (auto editor = ZBaseObject::ZcreateObject(editorId, editorParent, ZFactoryArgument { this }))
            editors.add(std::move(editor));

    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (dynamic_cast<ZLuaPanelPageInterface*>(child) != nullptr)
            if (auto editor = ZBaseObject::ZcreateObject(panelEditorDefinitionId, editorParent, ZFactoryArgument { child }))
                editors.add(std::move(editor));
    return true;
}

std::unique_ptr<ZBaseObject> ZLuaDriverContainer::ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child)
{
    if (! ZisChild(child) || dynamic_cast<ZLuaPanelPageInterface*>(child) == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZLuaDriverContainer::ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return ZBaseObject::ZcreateObject(panelEditorDefinitionId, editorParent, ZFactoryArgument { child });
}

ZBaseObject* ZLuaDriverContainer::ZcreateDefaultChild()
{
    auto made = ZBaseObject::ZcreateObject(luaPanelDefinitionId, this);
    auto* named = dynamic_cast<ZNamedComponent*>(made.get());
    if (named == nullptr || dynamic_cast<ZLuaPanelPageInterface*>(made.get()) == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZLuaDriverContainer::ZcreateDefaultChild: Error creating child panel");
        return nullptr;
    }

    named->ZsetName(defaultPageName);
    return ZadoptChild(std::move(made));
}
