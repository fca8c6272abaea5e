#pragma once

#include "app/ZUniqueName.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/ZObjectDefinitionLibrary.h"

#include <map>

/** Every Lua driver the program knows: the official ones from the maker's list and the cache
    folder, and the user's custom ones, keyed by id like every library.

    Beside the id map it keeps a signature index (signature text to custom driver id, one entry per
    id), by which an imported driver is recognised as one the user already has, and two
    process-wide tables of the driver names and descriptions in use, from which new and renamed
    drivers take unique texts. Clearing the library empties the name tables but keeps the index: a
    stale entry finds no definition and gives 0.

    Message thread only; nothing here takes a lock (the official list's reload from another thread
    is handed to the message thread by the manager).
*/
class ZLuaDeviceDriverDefinitionLibrary final : public ZObjectDefinitionLibrary
{
public:
    ZLuaDeviceDriverDefinitionLibrary();

    void ZclearLibrary() override;

    /** The base add, then the texts into the name tables and, for a custom driver with a signature,
        the signature into the index. Nothing more when the base refuses the definition. */
    bool zaddDefinition(std::unique_ptr<ZObjectDefinition> definition) override;

    /** Takes the id's signature entries and the texts out, then the base remove. */
    void zremoveDefinition(ZObjectDefinition* definition) override;

    /** Creates, reads and adds one driver definition; false (logged) when it does not read. */
    bool zloadComponentDefinition(const juce::XmlElement& element) override;

    //==============================================================================
    /** Maps the signature to the custom id, dropping the id's earlier entries; false below 4500000. */
    bool ZregisterSignature(int id, const juce::String& signature);

    /** The id of the custom driver with that signature; 0 when none, when its definition is gone,
        is not a driver or is marked removed. */
    int ZfindDriverByName(const juce::String& signature) const;

    /** Installs or refreshes every DEFINITION under LIBRARY / DRIVER_DEF of a driver file (XML type
        15). False when the file is refused or any definition failed; the others still install. */
    bool ZinstallLuaDriverXML(const juce::String& path);

    /** Re-reads one DEFINITION into the driver of its id (a new one when there is none), runs the
        cache check and registers it. False when the id is 0 or the element does not read. */
    bool ZreloadComponentDefinition(const juce::XmlElement& element);

    /** The driver of the id, or null (no log). */
    ZLuaDeviceDriverDefinition* ZfindDriver(int id) const;

    /** The number of signature entries (for checks of the index). */
    int ZgetNumSignatures() const noexcept { return (int) signatureIndex.size(); }

    //==============================================================================
    // The process-wide driver-name and description tables.
    static juce::String ZmakeUniqueDriverName(const juce::String& name);
    static juce::String ZmakeUniqueDriverDescription(const juce::String& description);
    static bool ZisDriverNameUsed(const juce::String& name);
    static bool ZisDriverDescriptionUsed(const juce::String& description);
    static ZUniqueName& ZgetDriverNameTable();
    static ZUniqueName& ZgetDriverDescriptionTable();

private:
    void registerTexts(ZLuaDeviceDriverDefinition& definition);
    void forgetSignaturesOf(int id);

    std::map<juce::String, int> signatureIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZLuaDeviceDriverDefinitionLibrary)
};
