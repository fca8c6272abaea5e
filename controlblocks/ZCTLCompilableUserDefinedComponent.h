#pragma once

#include "controlblocks/ZCTLCompilableComponent.h"

/** The base of blocks whose points the user chooses (the Lua script block): per point kind (logic
    17, numeric 18, byte string 19) its own numbers of inputs and outputs instead of the
    definition's groups, saved as U_IN_k and U_OUT_k. The property sheet shows the six counts as
    1-based choices (properties 193 to 198: logic in, logic out, numeric in, numeric out, byte
    string in, byte string out); a change rebuilds the points. */
class ZCTLCompilableUserDefinedComponent : public ZCTLCompilableComponent
{
public:
    static constexpr int firstCountProperty = 193;
    static constexpr int lastCountProperty = 198;

    ZCTLCompilableUserDefinedComponent();
    ~ZCTLCompilableUserDefinedComponent() override;

    /** The block reset, then per-kind counts switched on (before any load reads them). */
    void ZobjectInitialize() override;

    /** The module rows, then the six counts, each shown as count + 1; read-only when either flag
        is false or the block is not editable. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** The module rows first; a count property takes value - 1, and a changed count rebuilds the
        points and marks the block (and so its owner) modified. False for an unchanged count and
        other properties. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

private:
    /** The point kind and direction of a count property. */
    static int pointKindOf(int propertyId) noexcept { return 17 + (propertyId - firstCountProperty) / 2; }
    static bool isInputCount(int propertyId) noexcept { return (propertyId - firstCountProperty) % 2 == 0; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLCompilableUserDefinedComponent)
};
