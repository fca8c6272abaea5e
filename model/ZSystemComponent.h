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
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    void ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list, bool topLevel,
                      int& itemCounter, int& subItemCounter) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZSystemComponent)
};
