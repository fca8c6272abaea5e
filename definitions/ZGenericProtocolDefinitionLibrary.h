#pragma once

#include "app/ZUniqueName.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "definitions/ZObjectDefinitionLibrary.h"

/** The generic protocols: the built-in ones of the embedded library and the user's custom ones
    from "CustomGenericProtocolConf.xml" in "ConfigXML", with a table of their NAME texts from which
    editors make new unique names.

    Protocol ids lie in 2000000 to 3999999. A definition with an id outside that range is refused
    (logged, the rest of the file still loads): a user's file can never add or shadow a definition
    of another kind. Writes the export file that a device receives ("ControlGenericProtocol.xml",
    in three steps into the caller's stream) and rewrites the user's file of custom protocols.
    Runs on the message thread.
*/
class ZGenericProtocolDefinitionLibrary final : public ZObjectDefinitionLibrary
{
public:
    static constexpr int firstProtocolID = 2000000;
    static constexpr int lastProtocolID = 3999999;

    /** The user's file of custom protocols, in the "ConfigXML" folder. */
    static constexpr const char* customFileName = "CustomGenericProtocolConf.xml";

    ZGenericProtocolDefinitionLibrary() = default;
    ~ZGenericProtocolDefinitionLibrary() override;

    static bool ZisProtocolID(int id) noexcept { return id >= firstProtocolID && id <= lastProtocolID; }

    /** A number that changes whenever a protocol of any generic protocol library is added, taken
        out (removed or replaced) or deleted (cleared, library destroyed); never 0. Whoever keeps a
        pointer into a protocol's description looks it up again when the number has changed since:
        a description taken out stays alive only until the library is cleared. Any thread. */
    static juce::uint64 ZgetRevision() noexcept;

    //==============================================================================
    /** The base clear, then the name table. */
    void ZclearLibrary() override;

    /** Refuses (logged, deleted) an id outside the protocol range; otherwise the base add and, when
        it stored the definition, its NAME into the name table. */
    bool zaddDefinition(std::unique_ptr<ZObjectDefinition> definition) override;

    /** The NAME out of the name table (when the definition holds it), then the base remove. */
    void zremoveDefinition(ZObjectDefinition* definition) override;

    /** Reads one protocol. An id outside the protocol range is logged as an invalid definition and
        skipped (true, loading goes on); a definition that does not read is logged and ends the
        file (false). */
    bool zloadComponentDefinition(const juce::XmlElement& element) override;

    //==============================================================================
    /** One step of the name table's unique-name rule on the text; the table is not changed. */
    juce::String ZmakeUniqueProtocolName(const juce::String& name) const;

    /** Whether a protocol has that NAME. */
    bool ZisProtocolNameUsed(const juce::String& name) const;

    //==============================================================================
    // The export file: header, one call per protocol, footer. The caller opens the stream in the
    // folder it chooses and closes it whatever the result.

    /** The file header (XML type 4) and "<LIBRARY>"; false (logged) at a refused write. */
    bool ZexportGenericProtocolXMLHeader(juce::OutputStream& stream) const;

    /** The protocol's DEFINITION element. False without a log line for an id the library does not
        hold; true without writing for a definition of another kind; false (logged) at a refused
        write. */
    bool ZexportGenericProtocolXML(juce::OutputStream& stream, int protocolID) const;

    /** "</LIBRARY>" and the file footer; false (logged) at a refused write. */
    bool ZexportGenericProtocolXMLFooter(juce::OutputStream& stream) const;

    /** Rewrites the user's file with every custom protocol, through a temporary file of this
        process that replaces the file by rename; a failure leaves the file as it was. False
        (logged) when the file could not be written. */
    bool ZupdateCustomGenericProtocolXML() const;

    /** The user's file of custom protocols. */
    static juce::File ZgetCustomProtocolFile();

private:
    ZUniqueName names;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGenericProtocolDefinitionLibrary)
};
