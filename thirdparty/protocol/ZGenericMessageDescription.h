#pragma once

#include "thirdparty/protocol/ZGenericFieldDescription.h"
#include "thirdparty/protocol/ZGenericProcessProxy.h"
#include "thirdparty/protocol/ZGenericStringToValueTable.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** One message of a generic protocol (MSG): an ordered list of typed fields and, for a message
    the program receives, the process proxies that say how it updates parameters. Other records
    name a field by its position in the list. The proxy fields (those whose IS_PROXY is set) are
    also kept in field order, rebuilt after loading, copying and editing.

    A plain record owned by its protocol description, whose map decides which ids it accepts;
    not guarded.
*/
class ZGenericMessageDescription
{
public:
    ZGenericMessageDescription() = default;

    /** Fills a fresh message from a MSG element and returns its ID. A process proxy's index is
        its position among all children of the element. */
    int ZloadXML(const juce::XmlElement& element);

    /** Writes the MSG element: fields first, then process proxies. False at the first refused
        write. */
    bool ZsaveXML(juce::OutputStream& stream) const;

    /** Makes the target a deep copy of this message (its string table links are left to the
        target's owner). Null does nothing. */
    void ZcopyTo(ZGenericMessageDescription* target) const;

    /** The same copy, under the name the protocol builder calls it by. */
    void ZcopyMessage(ZGenericMessageDescription* target) const { ZcopyTo(target); }

    void ZrebuildProxyFieldList();

    /** Deletes every field and process proxy. */
    void ZclearContents();

    /** Appends a field with the construction defaults and returns it. */
    ZGenericFieldDescription* ZaddField();

    /** Appends an empty process proxy and returns it. */
    ZGenericProcessProxy* ZaddProcessProxy();

    /** Deletes the field at the position (later fields move up); false when there is none. */
    bool ZremoveField(int index);

    /** Deletes the process proxy at the position; false when there is none. */
    bool ZremoveProcessProxy(int index);

    /** Links every field to its string table in the map. */
    void ZlinkStringTables(const ZGenericStringTableMap& stringTables);

    //==============================================================================
    int ZgetID() const noexcept { return id; }
    void ZsetID(int newID) noexcept { id = newID; }
    const juce::String& ZgetName() const noexcept { return name; }
    void ZsetName(const juce::String& newName) { name = newName; }
    const juce::String& ZgetDescription() const noexcept { return description; }
    void ZsetDescription(const juce::String& newDescription) { description = newDescription; }
    int ZgetLookupTable() const noexcept { return lookupTable; }
    void ZsetLookupTable(int tableID) noexcept { lookupTable = tableID; }
    int ZgetDirection() const noexcept { return direction; }
    void ZsetDirection(int inOut) noexcept { direction = inOut; }

    int ZgetNumFields() const noexcept { return (int) fields.size(); }
    /** The field at the position, or null. */
    ZGenericFieldDescription* ZgetField(int index) const noexcept;
    const std::vector<std::unique_ptr<ZGenericFieldDescription>>& ZgetFields() const noexcept { return fields; }

    int ZgetNumProcessProxies() const noexcept { return (int) processProxies.size(); }
    /** The process proxy at the position, or null. */
    ZGenericProcessProxy* ZgetProcessProxy(int index) const noexcept;
    const std::vector<std::unique_ptr<ZGenericProcessProxy>>& ZgetProcessProxies() const noexcept { return processProxies; }

    const std::vector<ZGenericFieldDescription*>& ZgetProxyFields() const noexcept { return proxyFields; }

private:
    std::vector<std::unique_ptr<ZGenericFieldDescription>> fields;
    std::vector<std::unique_ptr<ZGenericProcessProxy>> processProxies;
    std::vector<ZGenericFieldDescription*> proxyFields;
    int id = 0;
    juce::String name;
    juce::String description;
    int lookupTable = -1;
    int direction = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZGenericMessageDescription)
};
