#pragma once

#include "model/ZModuleConnectivityComponent.h"

/** An equipment block of the system view (processor, panel, amplifier, plate, switch) with its
    connectors. Owned by the project. Message thread only. */
class ZSystemComponent : public ZModuleConnectivityComponent
{
public:
    ZSystemComponent();
    ~ZSystemComponent() override;

    void ZobjectInitialize() override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    /** The block's outline and caption, then the picture named by its definition, 4 units narrower
        than the block, 3 right of its left edge and 19 below its top. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                         int& handleCounter, juce::uint32 colour) override;
    void ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list, bool topLevel,
                      int& itemCounter, int& subItemCounter) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZSystemComponent)
};
