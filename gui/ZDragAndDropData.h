#pragma once

#include <juce_core/juce_core.h>

/** The payload of the program's drags between views and trees: a kind and a pointer whose meaning
    the kind gives. It travels inside the framework's drag description (a juce::var holding this
    object) and goes when the last reference does; it never owns what the pointer points to, which
    must outlive the drag.
*/
class ZDragAndDropData final : public juce::ReferenceCountedObject
{
public:
    /** Kinds in use; tree leaves may use other numbers among themselves. */
    enum Kind
    {
        disabledTreeLeaf = 0, // the leaf's user data
        draggedViews = 7, // ZDraggedViews*: a view and the selected views, held weakly
        draggedPoints = 8, // the point views a link is dragged from
        danteOverviewDevice = 9, // the device view itself
        acceptedTreeLeaf = 10, // a leaf that tree branches accept: its user data
        // Entries of the component library: the definition (ZObjectDefinition*) or the preset.
        deviceDefinition = 1, // a device model of the device library
        systemComponentDefinition = 2, // a system component
        dspModuleDefinition = 4,
        controlBlockDefinition = 5, // a control-logic block
        panelControlDefinition = 6, // a panel control component
        thirdPartyControlDefinition = 11,
        genericProtocolControlDefinition = 12, // a control bound to a generic protocol (no library entry carries it)
        genericControlDefinition = 13, // a control element of the generic control library
        projectPreset = 14, // ZProjectPreset*
        awSuperModuleDefinition = 15
    };

    using Ptr = juce::ReferenceCountedObjectPtr<ZDragAndDropData>;

    explicit ZDragAndDropData(int kindToUse) noexcept : kind(kindToUse) {}

    int ZgetKind() const noexcept { return kind; }
    void* ZgetData() const noexcept { return data; }
    void ZsetData(void* newData) noexcept { data = newData; }

    /** The payload inside a drag description, or null when the description holds something else. */
    static ZDragAndDropData* ZfromDescription(const juce::var& description)
    {
        return dynamic_cast<ZDragAndDropData*>(description.getObject());
    }

private:
    int kind = 0;
    void* data = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDragAndDropData)
};
