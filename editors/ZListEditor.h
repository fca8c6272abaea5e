#pragma once

#include "editors/ZEditorListResizedListener.h"
#include "editors/ZEditorTableScreen.h"
#include "gui/ZBaseEditor.h"

#include <memory>

/** The base of the site master's list editors: no canvas of views but one table screen, which the
    editor owns. Objects dropped onto the editor become rows; the container is as high as the table
    and never lower than 400 pixels. An editor made for a container it does not list, or one outside
    a project, shows an empty screen that is not even its child. Message thread only.
*/
class ZListEditor : public ZBaseEditor, public ZEditorListResizedListener
{
public:
    static constexpr int defaultMinimumHeight = 400;

    ~ZListEditor() override;

    /** Takes anything but a dragable control definition, then resizes to the new rows. */
    bool ZdropOrPasteComponentToContainer(ZBaseObject* object) override;

    void itemDragExit(const SourceDetails&) override {}
    void ZlistResized(int width, int height) override;

    /** The height its panel has for the editor: the container is made at least that high, so that
        the editor fills the panel however few rows it has. */
    void ZsetAvailableHeight(int height);

protected:
    /** `className` names the editor in its log lines. */
    ZListEditor(ZBaseContainer* container, std::unique_ptr<ZEditorTableScreen> table, const char* className);

    /** Whether the displayed container is one this editor lists. */
    virtual bool zisListedContainer() const = 0;

    /** Shows the table, filled, as the editor's child (with clicks only for its children when
        asked); the derived constructor calls it once the table knows its containers. */
    void zshowTable(bool clicksForChildrenOnly);
    /** The base data and size every list editor starts with; last in the derived constructor. */
    void zfinishConstruction();
    void zupdateSize();

    /** Around the making of dropped objects: the selection cleared and new objects selected while
        the drop lasts; afterwards the side panels follow and the editor takes the focus. */
    void zbeginDrop();
    void zendDrop();

    ZEditorTableScreen& zgetTable() const noexcept { return *table; }

private:
    const std::unique_ptr<ZEditorTableScreen> table;
    const char* const className;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZListEditor)
};
