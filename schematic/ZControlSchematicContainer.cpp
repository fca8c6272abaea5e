#include "schematic/ZControlSchematicContainer.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZSchematicVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "model/ZProjectXMLNames.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZCompilableComponent.h"
#include "schematic/detail/ZCompileErrorText.h"
#include "schematic/detail/ZSchematicDocumentFile.h"

ZControlSchematicContainer::ZControlSchematicContainer()
{
    zsetAcceptedChildTags(ZNameTables::componentChildTags);
}

ZControlSchematicContainer::~ZControlSchematicContainer() = default;

//==============================================================================
bool ZControlSchematicContainer::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                                     juce::OwnedArray<ZBaseObject>& editors)
{
    panelType = editorPanelType;
    auto editor = ZBaseObject::ZcreateObject(editorDefinitionId, editorParent,
                                             ZFactoryArgument { static_cast<ZBaseObject*>(this) });
    if (editor == nullptr)
        return false;

    editors.add(std::move(editor));
    return true;
}

bool ZControlSchematicContainer::ZmatchesContainerKind(int kindMask) const
{
    return (kindMask & controlSchematicKindMask) != 0;
}

void ZControlSchematicContainer::ZaddChild(ZBaseObject* child)
{
    if (auto* block = dynamic_cast<ZCompilableComponent*>(child))
        block->ZsetDSPType(controlBlockDSPType);

    ZDocumentContainer::ZaddChild(child);
}

juce::Array<ZControlBlockHooks*> ZControlSchematicContainer::ZgetControlBlocks() const
{
    return ZgetChildrenOfType<ZControlBlockHooks>();
}

//==============================================================================
juce::String ZControlSchematicContainer::ZgetElementTag() const
{
    return ZProjectXML::CTL_SCHEMATIC;
}

bool ZControlSchematicContainer::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteText(juce::String("\n<") + ZProjectXML::CTL_SCHEMATIC, stream)
        && ZDocumentContainer::ZwriteXML(stream, mode, contextA, contextB)
        && ZwriteText(juce::String("\n</") + ZProjectXML::CTL_SCHEMATIC + ">", stream);
}

bool ZControlSchematicContainer::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::ControlSchematicContainer;

    if (! ZDocumentContainer::ZwriteXMLAttribute(stream, contextA, contextB)
        || ! ZwriteAttribute(stream, MAX_IO_BUF, maxIOBuffer))
        return false;

    if (installedDrivers.isEmpty())
        return true;

    juce::StringArray numbers;
    for (const int protocol : installedDrivers)
        numbers.add(juce::String(protocol));
    return ZwriteAttribute(stream, INSTALLED_DRIVERS, numbers.joinIntoString(" "));
}

bool ZControlSchematicContainer::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::ControlSchematicContainer;

    if (! ZDocumentContainer::ZloadXMLAttribute(element))
        return false;

    maxIOBuffer = ZreadIntAttribute(element, MAX_IO_BUF, 0);

    // Duplicates are kept as read; the next compile rebuilds the list. Runs of separators give no
    // number (an empty token must not turn into protocol 0).
    installedDrivers.clearQuick();
    juce::StringArray tokens;
    tokens.addTokens(element.getStringAttribute(INSTALLED_DRIVERS), " \n\r\t", "");
    tokens.removeEmptyStrings();
    for (const auto& token : tokens)
        installedDrivers.add((int) ZreadInteger(token, INSTALLED_DRIVERS.name, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
    return true;
}

//==============================================================================
bool ZControlSchematicContainer::ZsaveControlSchematicXML(const juce::File& file, juce::String& textOut)
{
    return ZsaveControlSchematicXML(file, textOut, true);
}

bool ZControlSchematicContainer::ZsaveControlSchematicXML(const juce::File& file, juce::String& textOut,
                                                          bool withValues)
{
    return ZSchematicDocumentFile::Zsave(*this, file, withValues, "ZControlSchematicContainer::ZsaveControlSchematicXML",
                                         ZSchematicDocumentFile::ReadOnlyTarget::creatingFails, textOut);
}

//==============================================================================
bool ZControlSchematicContainer::ZgenerateNetlistParam(juce::uint32& parameterCount, juce::uint32& meterCount, int, int,
                                                       ZDSPZanvorNetlist& netlist, int& errorLevel,
                                                       juce::String& errorText)
{
    for (auto* block : ZgetControlBlocks())
    {
        if (block->ZwriteNetlistParam(parameterCount, meterCount, &netlist))
            continue;

        // The counts tell which limit stopped the block; a failure below both is the netlist's
        // (its string area is full), which no count explains.
        if (parameterCount > parameterLimit)
        {
            ZwriteLogString(
                ZLOG_ERROR,
                "ZControlSchematicContainer::ZgenerateNetlistParam: Parameter count exceed system limit. Count is:"
                    + juce::String((juce::int64) parameterCount));
            errorText << ZCompileErrorText::ZlimitReachedText(ZCompileErrorText::parameterCountText, parameterCount,
                                                              parameterLimit);
        }
        else if (meterCount > meterLimit)
        {
            ZwriteLogString(
                ZLOG_ERROR,
                "ZControlSchematicContainer::ZgenerateNetlistParam: Meter count exceed system limit. Count is:"
                    + juce::String((juce::int64) meterCount));
            errorText << ZCompileErrorText::ZlimitReachedText(ZCompileErrorText::meterCountText, meterCount,
                                                              meterLimit);
        }
        else
        {
            ZwriteLog(ZLOG_ERROR, "ZControlSchematicContainer::ZgenerateNetlistParam: Unknown compile error!");
            ZCompileErrorText::ZappendInternalError(errorText, "SCH0006");
        }

        errorLevel = 2;
        return false;
    }
    return true;
}

//==============================================================================
void ZControlSchematicContainer::ZrebuildInstalledDrivers()
{
    ZASSERT_MESSAGE_THREAD();
    juce::Array<int> protocols;
    ZcollectIOModuleProtocolIDs(protocols);
    installedDrivers.swapWith(protocols);
}

void ZControlSchematicContainer::ZaddInstalledDriver(int protocol)
{
    ZASSERT_MESSAGE_THREAD();
    installedDrivers.addIfNotAlreadyThere(protocol);
}

void ZControlSchematicContainer::ZclearInstalledDrivers()
{
    ZASSERT_MESSAGE_THREAD();
    installedDrivers.clearQuick();
}

void ZControlSchematicContainer::ZbindGenericProtocolNumbers(const ZControlBlockHooks::ProtocolTable& protocolsByDevice)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* block : ZgetControlBlocks())
        block->ZupdateGenericProtocol(protocolsByDevice);
}

void ZControlSchematicContainer::ZcollectProtocolIDs(juce::Array<int>& protocols) const
{
    for (const int protocol : installedDrivers)
        protocols.addIfNotAlreadyThere(protocol);
}

void ZControlSchematicContainer::ZcollectIOModuleProtocolIDs(juce::Array<int>& protocols) const
{
    for (auto* block : ZgetControlBlocks())
        block->ZcollectGenericProtocolID(protocols);
}
