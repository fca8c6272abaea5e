#pragma once

#include "editors/ZDocumentEditor.h"
#include "editors/ZEditorDialogRequests.h"

class ZProjectContainer;

/** The editor of the project's system view: the devices of the project and the system components
    between them. A device model may be barred from the project's product family; a new device gets
    its default children (a DSP device its schematic); right after a Tolven device is dropped the
    editor offers its option-card configuration or, for a model with design templates, the choice
    of a template. Every change the project broadcasts reaches the hosting panel through the
    editor. Zoomable. Message thread only.
*/
class ZProjectEditor : public ZDocumentEditor
{
public:
    /** Dialog ids of the option-card configuration and of the design-template choice. */
    static constexpr int cardConfigDialogId = ZEditorDialogRequests::optionCardConfigDialogId;
    static constexpr int templateDialogId = 3;
    static constexpr int projectMissingMessageId = 14;
    /** The out-code of a control-schematic compile that failed. */
    static constexpr int compileFailedCode = 2;

    explicit ZProjectEditor(ZBaseContainer* container = nullptr);
    ~ZProjectEditor() override;

    /** A device barred from the project type is refused without a word; a device rebuilds its
        points and, when it has no children, gets its default ones; a system component rebuilds
        its points. An object sticking out past the right or bottom edge is pulled back inside. */
    bool ZdropOrPasteComponentToContainer(ZBaseObject* object) override;

    /** Device models, system components and links being drawn (only so that the hosting panel
        scrolls), while the editor is editable and interactive. */
    bool isInterestedInDragSource(const SourceDetails& details) override;

    /** Places the dropped device or component; after a placed Tolven device, its option-card
        dialog when its cards are configurable, else the template dialog when a template fits. */
    void itemDropped(const SourceDetails& details) override;

    /** Leaves the result listeners whatever the dialog; after the option-card or template dialog
        the property sheet and the component library follow (the device may have changed). */
    void ZmodalDialogResultCallback(int dialogId, int result) override;

    /** The project's control-schematic compile. Without a project: message 14 on a line of its
        own appended to the error text. A failure sets the out-code to 2. */
    bool ZcompileControlSchematic(juce::String& textOut, int& outCode, juce::String& errorText);

private:
    ZProjectContainer* displayedProject() const;
    void offerDeviceDialog(ZBaseObject& placed, bool cardsConfigurable);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZProjectEditor)
};
