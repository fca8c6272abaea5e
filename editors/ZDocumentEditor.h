#pragma once

#include "gui/ZBaseEditor.h"
#include "gui/ZModalDialogResultListener.h"

class ZDocumentContainer;

/** The editor of a container that is printed and filed as a document (the project's system view,
    a DSP schematic, a control schematic). It draws the title block in the drawing's bottom-right
    corner: the project's company, address and author and the document's title, number and date.
    A double click on the block while the editor is editable, or the "Document Details" button of
    the property sheet, opens the project information dialog; the block is repainted when it
    closes. After every move the document grows or shrinks to fit its content.

    The print screen also makes plain document editors and renders them with the print-page flag
    set: then the block sits at the corner of the container's page, not of the component. Message
    thread only. */
class ZDocumentEditor : public ZBaseEditor, public ZModalDialogResultListener
{
public:
    static constexpr int titleBlockWidth = 300;
    static constexpr int titleBlockHeight = 200;

    /** The property sheet's "Document Details" button. */
    static constexpr int documentDetailsProperty = 159;
    static constexpr int documentDetailsText = 573;

    explicit ZDocumentEditor(ZBaseContainer* container = nullptr);
    ~ZDocumentEditor() override;

    /** Where the title block is drawn: the bottom-right corner of the component, or of the
        displayed container's page while the print-page flag is set. */
    juce::Rectangle<int> ZgetTitleBlockArea() const;
    bool ZhasTitleBlock() const noexcept { return titleBlock; }

    /** Shows the project information dialog for the project and the displayed document; nothing
        when no dialog is installed. */
    void ZopenProjectInformation();

    //==============================================================================
    /** The displayed container's rows (none at all when it refuses), then the "Document Details"
        button. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** The container's edits repaint the title block; the "Document Details" button opens the
        dialog, whether or not the editor is editable, and is no edit (false). */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The end of a move, then the document fitted to its content. */
    void ZendSelectionMove() override;

    /** Any result ends the wait; the project information dialog's also repaints the block. */
    void ZmodalDialogResultCallback(int dialogId, int result) override;

    //==============================================================================
    void paint(juce::Graphics& g) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

private:
    void paintTitleBlock(juce::Graphics& g, juce::Rectangle<int> block);
    ZDocumentContainer* displayedDocument() const;

    bool titleBlock = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDocumentEditor)
};
