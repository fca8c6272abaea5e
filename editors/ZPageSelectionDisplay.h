#pragma once

#include "editors/ZPageSelectionDisplayListener.h"
#include "gui/ZOwnerSafeListenerList.h"
#include "gui/ZRotatableLabel.h"
#include "gui/ZTopLevelPanelResizeListener.h"
#include "gui/ZTreeItemListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZBaseContainer;
class ZTreeBranchItem;

/** The page list beside a multi-page editor: the pages of a container in display order, with
    buttons that ask the host to add, rename, delete or resize a page, and entries that are
    dragged to reorder the pages.

    The list changes no data: it tells its page listeners, and the host does the work and then
    calls `ZsetContainer` and `ZselectPage` again. It may be collapsed to a strip with a vertical
    title, and its right edge is dragged to change its width (100 to 250 pixels); both tell the
    resize listeners (kind 2) so that the host lays its panels out again, as does every layout.

    Each entry holds its page without owning it, from one `ZsetContainer` to the next: the host
    refreshes the list whenever its pages change. Listeners are not owned. Message thread only.
*/
class ZPageSelectionDisplay : public ZTreeItemListener,
                              public juce::Component,
                              public juce::Button::Listener,
                              public juce::DragAndDropContainer
{
public:
    static constexpr int minimumWidth = 100;
    static constexpr int maximumWidth = 250;
    /** Seven hexadecimal digits: the list always stays wholly inside its parent. */
    static constexpr int minimumOnScreenAmount = 0xfffffff;
    static constexpr int resizeBorder = 3;
    static constexpr int rowHeight = 20;
    static constexpr int arrowButtonSize = 20;
    static constexpr int treeTop = 40;

    static constexpr juce::uint32 backgroundColour = 0xffbfc6cd;
    static constexpr juce::uint32 entryColour = 0xff323232;
    static constexpr juce::uint32 disabledEntryColour = 0xff121212;
    static constexpr juce::uint32 titleTextColour = 0xffd2d2d2;
    static constexpr juce::uint32 titleBackgroundColour = 0xff828282;

    /** The buttons of the list, for hosts that relabel them and for tests. */
    enum ButtonKind
    {
        addButton = 0,
        deleteButton,
        renameButton,
        resizePanelButton,
        collapseButton,
        expandButton
    };

    ZPageSelectionDisplay();
    ~ZPageSelectionDisplay() override;

    /** Lists the pages of the container in display order: orders 0, 1, 2 ... are looked up until
        one is missing; children that are no named components get no entry. Enables "Rename" and
        "Resize Panel" when the container has at least the minimum page count of children and
        "Delete" when it has more, whatever the read-only and locked flags say (the host applies
        them afterwards). A null container leaves the list as it was. */
    void ZsetContainer(ZBaseContainer* container);
    ZBaseContainer* ZgetContainer() const noexcept { return container; }

    /** Selects the entry at the position, deselecting the others, and tells the page listeners;
        nothing when the position is outside the list or the entry is selected already. */
    void ZselectPage(int index);

    /** Stores the read-only flag and enables the buttons by it, the lock and the page count. */
    void ZupdateButtonStates(bool readOnly);
    /** While locked neither the buttons nor a dropped entry ask anything of the listeners. */
    void ZsetLocked(bool locked);
    bool ZisLocked() const noexcept { return locked; }

    /** The count of pages below which "Rename" and "Resize Panel" are disabled, and at or below
        which "Delete" is; applied at the next button update. */
    void ZsetMinimumPageCount(int count) noexcept { minimumPageCount = count; }
    int ZgetMinimumPageCount() const noexcept { return minimumPageCount; }

    /** New texts of "Add", "Delete" and "Rename", for containers whose pages are something else. */
    void ZsetButtonTexts(const juce::String& addText, const juce::String& deleteText, const juce::String& renameText);

    /** Hides the collapse button and "Resize Panel" for good and lays the list out again. */
    void ZremoveCollapseRow();
    bool ZhasCollapseRow() const noexcept { return collapseRow; }
    bool ZisCollapsed() const noexcept { return collapsed; }

    /** Null and a listener already present are ignored. */
    void ZaddListener(ZPageSelectionDisplayListener* listener);
    void ZremoveListener(ZPageSelectionDisplayListener* listener);
    void ZaddResizeListener(ZTopLevelPanelResizeListener* listener);
    void ZremoveResizeListener(ZTopLevelPanelResizeListener* listener);

    /** The number of listed pages and the page of an entry (null outside the list). */
    int ZgetNumPages() const;
    ZBaseObject* ZgetPage(int index) const;

    juce::Button* ZgetButton(ButtonKind kind) noexcept;
    juce::TreeView& ZgetTreeView() noexcept { return *treeView; }
    ZRotatableLabel& ZgetTitleLabel() noexcept { return titleLabel; }
    juce::ComponentBoundsConstrainer& ZgetConstrainer() noexcept { return *constrainer; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    void buttonClicked(juce::Button* button) override;

    void ZtreeItemDoubleClicked(ZTreeLeafItem* item, int row, void* userData) override;
    void ZtreeItemSelected(int row, void* userData) override;
    void ZtreeItemDropped(int insertIndex, void* userData) override;

private:
    /** A text button whose words survive the list's narrowest widths: the framework's margins
        leave a third of 100 pixels room for an ellipsis only, so the margins are small and the
        text is squeezed sideways before anything is cut. */
    class NarrowTextButton final : public juce::TextButton
    {
    public:
        void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
    };

    void setCollapsed(bool shouldBeCollapsed);
    void showPartsForState();
    void applyButtonStates();
    void tellResizeListeners();
    bool isListedPage(const void* page) const;

    std::unique_ptr<juce::TreeView> treeView;
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;
    std::unique_ptr<juce::ResizableBorderComponent> resizer;
    std::unique_ptr<ZTreeBranchItem> root;

    ZBaseContainer* container = nullptr;
    ZRotatableLabel titleLabel;
    juce::ImageButton collapseArrow;
    juce::ImageButton expandArrow;
    NarrowTextButton addPage;
    NarrowTextButton deletePage;
    NarrowTextButton renamePage;
    NarrowTextButton resizePanel;

    bool locked = false;
    bool collapsed = false;
    bool collapseRow = true;
    bool readOnly = false;
    int minimumPageCount = 1;

    ZOwnerSafeListenerList<ZTopLevelPanelResizeListener> resizeListeners;
    ZOwnerSafeListenerList<ZPageSelectionDisplayListener> pageListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZPageSelectionDisplay)
};
