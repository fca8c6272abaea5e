#pragma once

#include "dspdata/ZDSPParamAddress.h"
#include "model/ZBaseObject.h"
#include "schematic/detail/ZOwnedAddressMap.h"

#include <memory>
#include <vector>

class ZDSPModuleDefinition;
class ZDSPZanvor3rdPartyControlConfig;
class ZUniqueName;

/** One parameter of a DSP module exposed to 3rd-party control under a name unique in its device:
    the name and the parameter address, plus the listing fields the 3rd-party views and the
    spreadsheet export show, which every collection fills afresh (so a renamed device or module is
    never shown stale). */
class ZDSP3rdPartyControlConfigEntry
{
public:
    ZDSP3rdPartyControlConfigEntry() = default;
    ZDSP3rdPartyControlConfigEntry(juce::int32 address, const juce::String& name);

    const juce::String& ZgetName() const noexcept { return name; }
    void ZsetName(const juce::String& newName) { name = newName; }

    /** The address: module type<<24 | channel<<16 | aux<<8 | parameter, computed once. */
    juce::uint32 ZgetAddressKey() noexcept { return (juce::uint32) address.ZgetAddress(); }
    juce::uint32 ZgetParamAddress() noexcept { return ZgetAddressKey(); }
    const ZDSPParamAddress& ZgetAddressBytes() const noexcept { return address; }
    ZDSPParamAddress& ZgetAddressBytes() noexcept { return address; }

    /** Takes name and address bytes of another entry. */
    void ZcopyFrom(const ZDSP3rdPartyControlConfigEntry& other);

    /** Writes the entry into a Tolven (path form) or Quarvine (number form) image; false without
        module definition, without a DSP parameter definition for the parameter number, for another
        image kind, or when the image refuses. */
    bool ZwriteConfigData(juce::uint16 moduleId, ZDSPZanvor3rdPartyControlConfig& image,
                          const ZDSPModuleDefinition* moduleDefinition);

    /** Fills the listing fields for one collection. */
    void ZfillListing(int index, juce::uint16 deviceComponentId, const juce::String& deviceName, juce::uint16 moduleId,
                      const juce::String& moduleName, const ZDSPModuleDefinition* moduleDefinition);

    /** Device name, module name (code-point order), channel, aux, parameter number. */
    static int ZcompareForListing(const ZDSP3rdPartyControlConfigEntry* a, const ZDSP3rdPartyControlConfigEntry* b);

    //==============================================================================
    bool ZisListingFilled() const noexcept { return listingFilled; }
    int ZgetListingIndex() const noexcept { return listingIndex; }
    const juce::String& ZgetDeviceName() const noexcept { return deviceName; }
    const juce::String& ZgetModuleName() const noexcept { return moduleName; }
    juce::uint16 ZgetDeviceComponentID() const noexcept { return deviceComponentId; }
    juce::uint16 ZgetModuleID() const noexcept { return moduleId; }
    int ZgetChannel() const noexcept { return channel; }
    int ZgetAux() const noexcept { return aux; }
    const juce::String& ZgetParameterName() const noexcept { return parameterName; }
    juce::uint8 ZgetThirdPartyType() const noexcept { return thirdPartyType; }
    bool ZisModuleTypeOne() const noexcept { return moduleTypeOne; }
    const juce::String& ZgetMaximumText() const noexcept { return maximumText; }
    const juce::String& ZgetMinimumText() const noexcept { return minimumText; }
    int ZgetMaximum() const noexcept { return maximum; }
    int ZgetMinimum() const noexcept { return minimum; }
    bool ZisToggle() const noexcept { return toggle; }
    bool ZisIncrement() const noexcept { return increment; }

private:
    bool listingFilled = false;
    int listingIndex = 0;
    juce::String deviceName;
    juce::String moduleName;
    juce::uint16 deviceComponentId = 0;
    juce::uint16 moduleId = 0;
    int channel = 0;
    int aux = 0;
    juce::String parameterName;
    juce::uint8 thirdPartyType = 0;
    bool moduleTypeOne = false;
    juce::String maximumText;
    juce::String minimumText;
    int maximum = 0;
    int minimum = 0;
    bool toggle = false;
    bool increment = false;
    juce::String name;
    ZDSPParamAddress address;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSP3rdPartyControlConfigEntry)
};

/** The name other pieces use for a 3rd-party control config entry. */
using ZDSP3rdPartyControlEntry = ZDSP3rdPartyControlConfigEntry;

/** The 3rd-party control exposures of one DSP module, keyed by parameter address in the
    framework's hash map, whose walk is the order of the saved DSP_3RD_PARTY elements and of the
    image entries. The names are unique across the device: the uniqueness table and the running
    count are the caller's and are passed in.

    Made by the factory (230003) by its module, which owns it; message thread only.
*/
class ZDSP3rdPartyControlList : public ZBaseObject
{
public:
    static constexpr int defaultLimit = 100;

    ZDSP3rdPartyControlList() = default;
    ~ZDSP3rdPartyControlList() override = default;

    /** The base initialisation; the limit 100. */
    void ZobjectInitialize() override;

    /** The base part, then (for a list target) the limit and a copy of every entry, which a fresh
        target walks in the same order. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** MAX_CONFIG, then every DSP_3RD_PARTY child as a new entry (a second entry for one address is
        logged and dropped). The entries of a fresh list walk in document order, so a saved list
        reloads to the same file and image bytes. The names enter no name table here. True. */
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** "\n<DSP_3RDPARTY_LIST" DEF_ID MAX_CONFIG ">", per entry "\n<DSP_3RD_PARTY" MT C A P N
        "></DSP_3RD_PARTY>", then "\n</DSP_3RDPARTY_LIST>". */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    //==============================================================================
    /** Adds or renames the exposure of an address. Renaming to the same name is true and changes
        nothing; a name the table holds is refused; a new entry is refused too when the count has
        reached the limit. The name table and the count change only on success. */
    bool ZsetConfig(juce::int32 address, const juce::String& name, ZUniqueName& names, int& count);

    /** Removes the exposure of one address: its name leaves the table, the count falls (not below
        0). False when there is none. */
    bool ZremoveConfigByAddress(juce::int32 address, ZUniqueName& names, int& count);

    /** Removes every exposure the same way. True. */
    bool ZremoveAllConfigs(ZUniqueName& names, int& count);

    /** Files an entry under its address key; a null entry or a taken key is logged and refused, and
        the entry stays with the caller. */
    bool zaddConfig(std::unique_ptr<ZDSP3rdPartyControlConfigEntry>& entry);

    /** Removes and deletes an entry of this list; logged and false when it is not in the table. */
    bool zremoveConfig(ZDSP3rdPartyControlConfigEntry* entry);

    /** For every entry in table order: the running index rises by one and becomes the entry's
        listing index, the listing fields are filled, and the entry is inserted into the sorted
        listing (an equal entry goes right after the one the search meets). */
    void ZcollectConfigs(juce::Array<ZDSP3rdPartyControlConfigEntry*>& sortedList, int& runningIndex,
                         juce::uint16 deviceComponentId, const juce::String& deviceName, juce::uint16 moduleId,
                         const juce::String& moduleName, const ZDSPModuleDefinition* moduleDefinition);

    /** Writes every entry into the image in table order; false at the first entry that fails. */
    bool ZwriteConfigData(juce::uint16 moduleId, ZDSPZanvor3rdPartyControlConfig& image,
                          const ZDSPModuleDefinition* moduleDefinition);

    //==============================================================================
    /** The name of an address's entry; false (and an empty name) when there is none. */
    bool ZgetConfigName(juce::int32 address, juce::String& name) const;
    bool ZhasConfig(juce::int32 address) const;
    ZDSP3rdPartyControlConfigEntry* ZfindConfig(juce::int32 address) const;
    int ZgetNumConfigs() const noexcept { return entries.size(); }
    bool ZisEmpty() const noexcept { return entries.isEmpty(); }
    void ZsetLimit(int newLimit) noexcept { limit = newLimit; }
    int ZgetLimit() const noexcept { return limit; }

    /** Adds every entry's name to the name table. */
    void ZaddAllNames(ZUniqueName& names) const;

    /** Adds a new entry with the name and address of the given one (zaddConfig's refusals). */
    bool ZaddConfigCopy(const ZDSP3rdPartyControlConfigEntry& source);

    /** The entries in table order. */
    juce::Array<ZDSP3rdPartyControlConfigEntry*> ZgetEntries() const;

private:
    void zaddConfigsInWalkOrder(std::vector<std::unique_ptr<ZDSP3rdPartyControlConfigEntry>> ordered);
    static void zlogAddConfigError();

    int limit = defaultLimit;
    ZOwnedAddressMap<ZDSP3rdPartyControlConfigEntry> entries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSP3rdPartyControlList)
};
