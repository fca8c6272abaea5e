#pragma once

#include "model/ZObjectPropertySlot.h"

#include <array>

/** Property ids: each is one row of the property sheet. The ids the object bases use are named
    here; classes with rows of their own name theirs beside them. */
namespace ZPropertyIds
{
inline constexpr int componentId = 0;
inline constexpr int name = 1;
inline constexpr int definitionDescription = 2;
inline constexpr int x = 3;
inline constexpr int y = 4;
inline constexpr int width = 5;
inline constexpr int height = 6;
inline constexpr int componentColour = 7;
inline constexpr int borderColour = 8;
inline constexpr int textColour = 9;
inline constexpr int inputPointCount = 10;
inline constexpr int outputPointCount = 11;
inline constexpr int manufacturer = 20;
inline constexpr int fontSize = 22;
inline constexpr int model = 42;
inline constexpr int documentTitle = 156;
inline constexpr int documentNumber = 157;
inline constexpr int documentDate = 158;

/** Ids run from 0 to count - 1. */
inline constexpr int count = 213;
} // namespace ZPropertyIds

/** The exchange between the selected objects and the property sheet: one slot per property id,
    filled by every selected object's ZfillPropertyList and merged (see ZObjectPropertySlot).

    The property sheet owns one set for its life: on each selection change it calls Zclear, lets
    every selected object fill the set, then shows each slot that has a value. Values are copies;
    the set holds no pointer into the objects. An id outside 0..212 is refused with a log line and
    never used as an index. Message thread only.
*/
class ZObjectPropertySet
{
public:
    ZObjectPropertySet();

    /** Every slot reset, has-multiple cleared. */
    void Zclear();

    /** Merges one object's value into the slot of the property id. */
    void ZsetProperty(int propertyId, bool readOnly, const juce::var& value);

    /** The slot of a property id, to set its choices or range or to hide the row again (Zreset);
        null for an id outside the set. */
    ZObjectPropertySlot* ZgetSlot(int propertyId);
    const ZObjectPropertySlot* ZgetSlot(int propertyId) const;

    /** Whether some object entered a value for the property id; false for an id outside the set. */
    bool ZhasValue(int propertyId) const;

    /** Some slot received values from more than one object. */
    bool ZhasMultiple() const noexcept { return hasMultiple; }

    static bool ZisValidPropertyID(int propertyId) noexcept
    {
        return propertyId >= 0 && propertyId < ZPropertyIds::count;
    }

private:
    ZObjectPropertySlot* slotOrLog(int propertyId, const char* operation);

    bool hasMultiple = false;
    std::array<ZObjectPropertySlot, ZPropertyIds::count> slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZObjectPropertySet)
};
