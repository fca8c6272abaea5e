#pragma once

#include "thirdparty/protocol/ZGenericTypes.h"

#include <juce_core/juce_core.h>

#include <cstring>
#include <vector>

/** One hard-coded parameter key (HARDCODE_PARAM_ID): key number n of a parameter identity takes
    these value bytes, typed by a field type. Its width is the number of value bytes. */
struct ZGenericHardcodedKey
{
    int keyNumber = -1;
    int type = Z_FIELD_UNKNOW_TYPE;
    juce::MemoryBlock value;

    int ZgetWidth() const noexcept { return (int) value.getSize(); }

    /** Same key, type and bytes. (The framework's block comparison hands a null pointer to memcmp
        for empty blocks.) */
    bool operator==(const ZGenericHardcodedKey& other) const noexcept
    {
        return keyNumber == other.keyNumber && type == other.type && value.getSize() == other.value.getSize()
               && (value.isEmpty() || std::memcmp(value.getData(), other.value.getData(), value.getSize()) == 0);
    }
};

/** The hard-coded keys of a process proxy or a field proxy, in document order. Copyable: a copy
    duplicates the value bytes. */
class ZGenericHardcodedKeyList
{
public:
    /** Where the width of a text value comes from when loading. Process proxies take the whole
        text; field proxies take the first VALUE_WIDTH bytes of it (never more than the text has,
        and an entry without VALUE_WIDTH is dropped). */
    enum class TextWidth
    {
        wholeText,
        widthAttribute
    };

    /** Replaces the list by the HARDCODE_PARAM_ID children of the element. Entries without a key
        number of 0 or more or without value bytes are dropped. */
    void ZloadChildren(const juce::XmlElement& parent, TextWidth textWidth);

    /** Writes one HARDCODE_PARAM_ID element per entry; false at the first refused write. */
    bool ZsaveXML(juce::OutputStream& stream) const;

    /** Appends an entry; refused (false) for a negative key number or no bytes. */
    bool Zadd(int keyNumber, int type, const juce::MemoryBlock& value);

    /** The first entry of the key number, or null. */
    const ZGenericHardcodedKey* ZfindKey(int keyNumber) const noexcept;

    /** Gives the key number these bytes: its first entry is replaced in place (later entries of the
        same number are dropped), or a new entry is appended. Refused like Zadd. */
    bool ZsetKey(int keyNumber, int type, const juce::MemoryBlock& value);

    /** Drops every entry of the key number. */
    void ZremoveKey(int keyNumber);

    /** Drops every entry whose key number is the given number or more. */
    void ZremoveKeysFrom(int firstKeyNumber);

    void Zclear() noexcept { entries.clear(); }
    int ZgetCount() const noexcept { return (int) entries.size(); }
    const ZGenericHardcodedKey& operator[](int index) const { return entries[(size_t) index]; }
    const std::vector<ZGenericHardcodedKey>& ZgetEntries() const noexcept { return entries; }

    bool operator==(const ZGenericHardcodedKeyList& other) const = default;

private:
    std::vector<ZGenericHardcodedKey> entries;
};
