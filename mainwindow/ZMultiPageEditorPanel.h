#pragma once

#include "editors/ZPageSelectionDisplayListener.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZTopLevelPanelResizeListener.h"
#include "mainwindow/ZEditorPanel.h"

#include <memory>
#include <vector>

class ZPageSelectionDisplay;

/** An editor panel over a container whose children are pages (a control panel of several pages,
    a CAN controller with its panels): one editor per page, one shown at a time, and the page list
    along the left edge from which pages are selected, added, renamed, resized, deleted and
    reordered. Adding, renaming and resizing ask through prompts whose answers come back later
    (dialog ids 100 to 104); the panel acts only on the answer of the prompt it opened last, and a
    panel deleted meanwhile hears nothing. The list is locked on line. The panel owns the page
    editors and the page list; the container is not owned and must outlive the panel. Message
    thread only.
*/
class ZMultiPageEditorPanel : public ZEditorPanel,
                              public ZPageSelectionDisplayListener,
                              public ZTopLevelPanelResizeListener,
                              public ZModalDialogResultListener
{
public:
    static constexpr int pageListWidthDefault = 140;
    static constexpr int collapsedPageListWidth = 20;
    static constexpr int deletePageQuestionId = 120;

    /** The prompts' dialog ids. */
    static constexpr int renamePageDialogId = 100;
    static constexpr int resizePageDialogId = 101;
    static constexpr int addPageDialogId = 102;
    static constexpr int addCANPanelDialogId = 103;
    static constexpr int renameCANPanelDialogId = 104;

    static constexpr int emptyNameMessageId = 118;
    static constexpr int sameNameMessageId = 119;
    static constexpr int nameInUseMessageId = 121;
    static constexpr int noFreeCANPanelMessageId = 427;
    static constexpr int pagePromptTitleId = 376;
    static constexpr int pageNamePromptId = 377;
    static constexpr int resizePageTitleId = 421;
    static constexpr int pageSizePromptWidth = 350;
    static constexpr int pageSizePromptHeight = 180;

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
    /** Asks for the new page's name (a CAN controller: the CAN panel prompt; without a free bus id
        message 427 and no prompt). */
    void ZaddPageRequest() override;
    /** Asks for the current page's new name (a CAN panel: its name and bus id). */
    void ZrenamePageRequest() override;
    /** Asks (message 120) and deletes the current page with its editor. */
    void ZdeletePageRequest() override;
    /** Asks for the size that every page takes, starting from the current page's. */
    void ZresizePanelRequest() override;
    /** The dragged page takes the display order of the insert index; a drop on its own place, or
        beyond the pages, changes nothing. */
    void ZpageMoved(int insertIndex, ZBaseObject* page) override;

    /** The page list reports a new width or a collapse. */
    void ZpanelResized(int kind) override;

    /** The page list is locked on line; the pages not shown take the mode as well. */
    void ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes) override;

    void resized() override;

    /** The answer of the prompt the panel waits for; answers of other prompts are not its own. */
    void ZmodalDialogResultCallback(int dialogId, int result) override;
    /** The dialog id of the prompt the panel waits for, 0 when none. */
    int ZgetAwaitedDialog() const noexcept { return awaitedDialog; }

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

    /** Room above the content and the page list (a tab bar). */
    void zsetTopInset(int inset);
    int zgetTopInset() const noexcept { return topInset; }
    /** The index of the page's editor, -1 when the page has none. */
    int zindexOfPage(const ZBaseObject* page) const;
    /** The editor of the page at the index (display order), null beyond the pages. */
    ZSelectableDisplay* zgetPageEditor(int index) const noexcept
    {
        return juce::isPositiveAndBelow(index, (int) pageEditors.size()) ? pageEditors[(size_t) index].get() : nullptr;
    }

private:
    /** Shows the prompt and waits for its answer; nothing while another answer is awaited. */
    void showPrompt(juce::Component* prompt, int titleId, int dialogId, ZBaseObject* page);
    /** The container's proposal for a page name (the renamed page's own name does not count). */
    juce::String proposedName(const juce::String& name, const ZBaseObject* renamed) const;
    /** Message 118 for an empty name; else the proposal, asked with message 121 when it differs.
        True with the accepted name. */
    bool acceptName(const juce::String& wanted, const ZBaseObject* renamed, juce::String& accepted) const;
    void renamePage(ZBaseObject* page, const juce::String& wanted);
    void resizePages();
    void addPage(const juce::String& wanted);
    /** The CAN panel prompt's answer: its layout and bus id, and the name as accepted. */
    bool acceptCANPanelAnswer(const ZBaseObject* renamed, juce::String& name, juce::String& layout,
                              juce::uint8& busId) const;
    void addCANPanel();
    void renameCANPanel(ZBaseObject* page);
    /** The new page takes the current page's size. */
    void sizeLikeCurrentPage(ZBaseObject* page) const;
    void appendPageEditor(std::unique_ptr<ZBaseObject> made);
    /** After a page's name changed: the list shows it and the page stays selected. */
    void pageRenamed(ZBaseObject* page);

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
    int awaitedDialog = 0;
    // The page a rename or resize prompt was opened for; looked up again when the answer comes.
    ZBaseObject* awaitedPage = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZMultiPageEditorPanel)
};
