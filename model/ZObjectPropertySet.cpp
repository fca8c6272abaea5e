#include "model/ZObjectPropertySet.h"

#include "app/ZLog.h"

ZObjectPropertySet::ZObjectPropertySet()
{
    for (int i = 0; i < ZPropertyIds::count; ++i)
        slots[(size_t) i].propertyId = i;
}

void ZObjectPropertySet::Zclear()
{
    hasMultiple = false;
    for (auto& slot : slots)
        slot.Zreset();
}

ZObjectPropertySlot* ZObjectPropertySet::slotOrLog(int propertyId, const char* operation)
{
    if (ZisValidPropertyID(propertyId))
        return &slots[(size_t) propertyId];

    ZwriteLogString(ZLOG_ERROR, juce::String("ZObjectPropertySet::") + operation + ": Invalid property ID "
                                    + juce::String(propertyId));
    return nullptr;
}

void ZObjectPropertySet::ZsetProperty(int propertyId, bool readOnly, const juce::var& value)
{
    if (auto* slot = slotOrLog(propertyId, "ZsetProperty"))
        if (slot->ZsetValue(readOnly, value))
            hasMultiple = true;
}

ZObjectPropertySlot* ZObjectPropertySet::ZgetSlot(int propertyId)
{
    return slotOrLog(propertyId, "ZgetSlot");
}

const ZObjectPropertySlot* ZObjectPropertySet::ZgetSlot(int propertyId) const
{
    return const_cast<ZObjectPropertySet*>(this)->slotOrLog(propertyId, "ZgetSlot");
}

bool ZObjectPropertySet::ZhasValue(int propertyId) const
{
    const auto* slot = ZgetSlot(propertyId);
    return slot != nullptr && slot->ZhasValue();
}
