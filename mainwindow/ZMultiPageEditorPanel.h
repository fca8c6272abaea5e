#pragma once

#include "editors/ZPageSelectionDisplayListener.h"
#include "gui/ZTopLevelPanelResizeListener.h"
#include "mainwindow/ZEditorPanel.h"

#include <memory>
#include <vector>

class ZPageSelectionDisplay;

/** An editor panel over a container whose children are pages (a control panel of several pages,
    a CAN controller with its panels): one editor per page, one shown at a time, and the page list
    along the left edge from which pages are selected, deleted and reordered. The list is locked
    on line. The panel owns the page editors and the page list; the container is not owned and
    must outlive the panel. Message thread only.
*/
class ZMultiPageEditorPanel : public ZEditorPanel,
                              public ZPageSelectionDisplayListener,
                              public ZTopLevelPanelResizeListener
{
public:
    static constexpr int pageListWidthDefault = 140;
    static constexpr int collapsedPageListWidth = 20;
    static constexpr int deletePageQuestionId = 120;

    explicit ZMultiPageEditorPanel(ZBaseTitleBarPanel* parent);
    ~ZMultiPageEditorPanel() override;

    /** Takes over the page editors (one per page, in display order) and shows the first page.
        `parentDisplay` is the editor the container was opened from. */
    virtual void ZsetPages(ZSelectableDisplay* parentDisplay, juce::OwnedArray<ZBaseObject>& editors,
                           ZBaseContainer* container);
    /** Installs the editor of the page; an index beyond the pages leaves none installed. */
    virtual void ZselectPage(int index);

    int ZgetCurrentPage() const noexcept { return currentPage; }
    int ZgetPageCount() const noexcept { return (int) pageEditors.size(); }
    ZPageSelectionDisplay& ZgetPageList() noexcept { return *pageList; }
    ZBaseContainer* ZgetPagesContainer() const noexcept { return container; }
    int ZgetLeftInset() const noexcept { return leftInset; }

    //==============================================================================
    void ZpageSelected(int row, ZBaseObject* page) override;
    /** Adding, renaming and resizing pages go through prompts that this panel does not open yet;
        the requests are logged. */
    void ZaddPageRequest() override;
    void ZrenamePageRequest() override;
    /** Asks (message 120) and deletes the current page with its editor. */
    void ZdeletePageRequest() override;
    void ZresizePanelRequest() override;
    /** The dragged page takes the display order of the insert index; a drop on its own place, or
        beyond the pages, changes nothing. */
    void ZpageMoved(int insertIndex, ZBaseObject* page) override;

    /** The page list reports a new width or a collapse. */
    void ZpanelResized(int kind) override;

    /** The page list is locked on line; the pages not shown take the mode as well. */
    void ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes) override;

    void resized() override;

protected:
    /** A panel with a title bar of the kind and `top` pixels above its content (a tab bar). */
    ZMultiPageEditorPanel(ZBaseTitleBarPanel* parent, int titleBarKind, int top);

    /** Shows the page list with its width, or hides it and gives its room to the content. */
    void zsetPageListShown(bool shown);
    bool zisPageListShown() const noexcept { return pageListShown; }

    /** The page list rereads the container. */
    void zrefreshPageList();
    /** The container's pages changed: marked so the project is saved with them. */
    void zmarkContainerModified();

private:
    int indexOfPage(const ZBaseObject* page) const;

    std::unique_ptr<ZPageSelectionDisplay> pageList;
    int pageListWidth = pageListWidthDefault;
    bool pageListCollapsed = false;
    bool pageListShown = true;
    int currentPage = -1;
    int leftInset = pageListWidthDefault;
    int topInset = 0;
    std::vector<std::unique_ptr<ZSelectableDisplay>> pageEditors;
    ZBaseContainer* container = nullptr;
    ZSelectableDisplay* parentDisplay = nullptr;
    bool canMode = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZMultiPageEditorPanel)
};
