#include "definitions/ZGenericProtocolDefinitionLibrary.h"

#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"
#include "platform/ZSafeFileWriter.h"

#include <atomic>

namespace Keys = ZDefinitionKeys;

namespace
{
constexpr const char* invalidProtocolDefinition =
    "ZGenericProtocolDefinitionLibrary->zloadComponentDefinition: Invalid definition detected!! Skipping definition!";

/** "\n<LIBRARY>\n" or "\n</LIBRARY>\n". */
bool writeLibraryTag(juce::OutputStream& stream, bool closing)
{
    return ZwriteASCII(closing ? "\n</" : "\n<", stream) && ZwriteASCII(Keys::LIBRARY, stream) && ZwriteASCII(">\n", stream);
}

bool fails(bool written, const char* message)
{
    if (! written)
        ZwriteLog(ZLOG_ERROR, message);
    return ! written;
}

// Starts above 0 so that 0 can stand for "never looked up" in the holders of descriptions.
std::atomic<juce::uint64> revision { 1 };
} // namespace

//==============================================================================
ZGenericProtocolDefinitionLibrary::~ZGenericProtocolDefinitionLibrary()
{
    ++revision;
}

juce::uint64 ZGenericProtocolDefinitionLibrary::ZgetRevision() noexcept
{
    return revision.load();
}

void ZGenericProtocolDefinitionLibrary::ZclearLibrary()
{
    ++revision;
    ZObjectDefinitionLibrary::ZclearLibrary();
    names.ZremoveAllNames();
}

bool ZGenericProtocolDefinitionLibrary::zaddDefinition(std::unique_ptr<ZObjectDefinition> definition)
{
    if (definition != nullptr && ! ZisProtocolID(definition->ZgetID()))
    {
        ZwriteLogString(ZLOG_ERROR, "ZGenericProtocolDefinitionLibrary::zaddDefinition: id " + juce::String(definition->ZgetID())
                                        + " is no protocol id, definition refused");
        return false;
    }

    const auto name = definition != nullptr ? definition->ZgetName() : juce::String();
    if (! ZObjectDefinitionLibrary::zaddDefinition(std::move(definition)))
        return false;
    ++revision;
    if (! names.ZhasName(name))   // a duplicate name was logged by the base add
        names.ZaddName(name);
    return true;
}

void ZGenericProtocolDefinitionLibrary::zremoveDefinition(ZObjectDefinition* definition)
{
    // A definition stored by id only (its name was taken) leaves the name to its namesake.
    if (definition != nullptr && ZfindDefinitionByName(definition->ZgetName()) == definition)
        names.ZremoveName(definition->ZgetName());
    ++revision;
    ZObjectDefinitionLibrary::zremoveDefinition(definition);
}

bool ZGenericProtocolDefinitionLibrary::zloadComponentDefinition(const juce::XmlElement& element)
{
    if (const int id = ZDefinitionReading::zreadInt(element, Keys::ID); id != 0 && ! ZisProtocolID(id))
    {
        ZwriteLog(ZLOG_ERROR, invalidProtocolDefinition);
        return true;
    }
    return zloadAndAdd(std::make_unique<ZGenericProtocolDefinition>(), element, "ZGenericProtocolDefinitionLibrary");
}

//==============================================================================
juce::String ZGenericProtocolDefinitionLibrary::ZmakeUniqueProtocolName(const juce::String& name) const
{
    return names.ZmakeUniqueName(name);
}

bool ZGenericProtocolDefinitionLibrary::ZisProtocolNameUsed(const juce::String& name) const
{
    return names.ZhasName(name);
}

//==============================================================================
bool ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXMLHeader(juce::OutputStream& stream) const
{
    return ! fails(ZwriteXMLFileHeader(stream, Keys::libraryFileType) && writeLibraryTag(stream, false),
                   "ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXMLHeader: Error writing header");
}

bool ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXML(juce::OutputStream& stream, int protocolID) const
{
    const auto* definition = ZfindDefinition(protocolID);
    if (definition == nullptr)
        return false;
    const auto* protocol = dynamic_cast<const ZGenericProtocolDefinition*>(definition);
    if (protocol == nullptr)
        return true;
    return ! fails(protocol->ZwriteXMLAttribute(stream), "ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXML: Error writing protocol XML");
}

bool ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXMLFooter(juce::OutputStream& stream) const
{
    return ! fails(writeLibraryTag(stream, true), "ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXMLFooter: Error writing end tag")
        && ! fails(ZwriteXMLFileFooter(stream), "ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXMLFooter: Error writing footer");
}

//==============================================================================
juce::File ZGenericProtocolDefinitionLibrary::ZgetCustomProtocolFile()
{
    return ZgetConfigFolder().getChildFile(customFileName);
}

bool ZGenericProtocolDefinitionLibrary::ZupdateCustomGenericProtocolXML() const
{
    ZSafeFileWriter writer(ZgetCustomProtocolFile());
    if (fails(writer.ZisOpen(), "ZGenericProtocolDefinitionLibrary::ZupdateCustomGenericProtocolXML: Error creating temp file"))
        return false;
    auto& stream = writer.ZgetStream();

    if (fails(ZwriteXMLFileHeader(stream, Keys::libraryFileType) && writeLibraryTag(stream, false),
              "ZGenericProtocolDefinitionLibrary::ZupdateCustomGenericProtocolXML: Error writing header"))
        return false;

    bool written = true;
    zforEachDefinition([&](const ZObjectDefinition* definition)
    {
        if (const auto* protocol = dynamic_cast<const ZGenericProtocolDefinition*>(definition); written && protocol != nullptr && protocol->ZisCustom())
            written = protocol->ZwriteXMLAttribute(stream);
    });
    if (fails(written, "ZGenericProtocolDefinitionLibrary::ZupdateCustomGenericProtocolXML: Error writing protocol XML")
        || fails(writeLibraryTag(stream, true), "ZGenericProtocolDefinitionLibrary::ZupdateCustomGenericProtocolXML: Error writing end tag")
        || fails(ZwriteXMLFileFooter(stream), "ZGenericProtocolDefinitionLibrary::ZupdateCustomGenericProtocolXML: Error writing footer"))
        return false;

    // The rename replaces the file in one step; the writer removes its temporary file on failure.
    return ! fails(writer.Zcommit(), "ZGenericProtocolDefinitionLibrary::ZupdateCustomGenericProtocolXML: Error copying temp file");
}
