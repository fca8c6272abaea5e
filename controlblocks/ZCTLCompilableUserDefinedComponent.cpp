#include "controlblocks/ZCTLCompilableUserDefinedComponent.h"

#include "model/ZObjectPropertySet.h"
#include "platform/ZThreadCheck.h"

ZCTLCompilableUserDefinedComponent::ZCTLCompilableUserDefinedComponent() = default;
ZCTLCompilableUserDefinedComponent::~ZCTLCompilableUserDefinedComponent() = default;

void ZCTLCompilableUserDefinedComponent::ZobjectInitialize()
{
    ZCTLCompilableComponent::ZobjectInitialize();
    ZsetCustomMode(true);
}

bool ZCTLCompilableUserDefinedComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable,
                                                           bool secondFlag)
{
    // In custom mode the module rows leave the two point-group rows out already.
    if (! ZCTLCompilableComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    const bool readOnly = ! editable || ! secondFlag || ! ZisEditable();
    for (int id = firstCountProperty; id <= lastCountProperty; ++id)
    {
        const int kind = pointKindOf(id);
        const int count = isInputCount(id) ? ZgetCustomInputCount(kind) : ZgetCustomOutputCount(kind);
        properties.ZsetProperty(id, readOnly, count + 1);
    }
    return true;
}

bool ZCTLCompilableUserDefinedComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZCTLCompilableComponent::ZsetPropertyValue(propertyId, value))
        return true;

    if (propertyId < firstCountProperty || propertyId > lastCountProperty)
        return false;

    ZASSERT_MESSAGE_THREAD();

    const int kind = pointKindOf(propertyId);
    int inputs = ZgetCustomInputCount(kind);
    int outputs = ZgetCustomOutputCount(kind);
    int& changing = isInputCount(propertyId) ? inputs : outputs;
    const int wanted = juce::jlimit(0, maxPoints, (int) value - 1);
    if (wanted == changing)
        return false;

    changing = wanted;
    ZsetCustomCounts(kind, inputs, outputs);
    ZreConstructIOPointsFromDefinition();
    ZmarkModified(true);
    return true;
}
