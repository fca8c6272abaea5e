#pragma once

#include "editors/ZDocumentEditor.h"

class ZControlBaseComponent;
class ZDragAndDropData;

/** The editor of the project's control-logic schematic: logic that reacts to control values,
    built from control-logic blocks and system components dragged in from the component library,
    and from controls dragged out of a control panel. Dropping one control makes an IO block bound
    to the control's device parameter, of the kind the parameter needs (two-state, numeric or
    byte string), named "Device Element". Blocks carry no placement limits; one that sticks out is
    pulled back inside. Zoomable. Message thread only.
*/
class ZControlSchematicEditor : public ZDocumentEditor
{
public:
    /** The name of a block made from a control. */
    static constexpr int deviceElementTextId = 132;

    explicit ZControlSchematicEditor(ZBaseContainer* container = nullptr);
    ~ZControlSchematicEditor() override;

    /** A control-logic block rebuilds its points; every object is taken, pulled back inside the
        right and bottom edges when it sticks out there (both coordinates then on the grid). */
    bool ZdropOrPasteComponentToContainer(ZBaseObject* object) override;

    /** System components, control-logic blocks, links being drawn (only so that the hosting panel
        scrolls) and a drag of exactly one view, while the editor is editable and interactive. */
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    /** The control a drag of views carries when it makes a block: exactly one view, a control
        view whose control is bound to exactly one parameter that exists. Null otherwise. */
    static ZControlBaseComponent* ZgetDroppedControl(const ZDragAndDropData& data);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlSchematicEditor)
};
