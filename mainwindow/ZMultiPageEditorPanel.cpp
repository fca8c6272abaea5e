#include "mainwindow/ZMultiPageEditorPanel.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "editors/ZPageSelectionDisplay.h"
#include "gui/ZAsyncCANPanelConfigDialog.h"
#include "gui/ZAsyncControlPageSizeDialog.h"
#include "gui/ZAsyncUserInputDialog.h"
#include "gui/ZBaseEditor.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZSelectableDisplay.h"
#include "model/ZBaseContainer.h"
#include "model/ZCANControllerContainer.h"
#include "model/ZComponentEditingAttributes.h"
#include "model/ZNamedComponent.h"
#include "panels/ZControlPanelKinds.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <algorithm>
#include <utility>

namespace
{
// The texts of the page list's buttons over a CAN controller's panels.
constexpr int newPanelTextId = 868;
constexpr int deleteTextId = 89;
constexpr int settingsTextId = 3;

// What a new page or panel is called until the user names it.
constexpr const char* firstPageName = "Page 1";
constexpr const char* firstCANPanelName = "Panel 1";
// The number of CAN panels a controller takes, told when none is free.
constexpr const char* canPanelLimitText = "16";

// The LED panel of a room controller keeps its page size in fields of its own.
juce::Point<int> pageSizeOf(const ZBaseContainer& page)
{
    if (auto* led = dynamic_cast<const ZTouchLEDPanelContainer*>(&page))
        return { led->ZgetReferenceWidth(), led->ZgetReferenceHeight() };
    return { page.ZgetContainerWidth(), page.ZgetContainerHeight() };
}

void setPageSize(ZBaseContainer& page, int width, int height)
{
    if (auto* led = dynamic_cast<ZTouchLEDPanelContainer*>(&page))
        led->ZsetReferenceSize(width, height);
    else
        page.ZsetContainerSize(width, height);
}

void markModified(ZBaseObject* object)
{
    if (auto* component = dynamic_cast<ZComponent*>(object))
        component->ZmarkModified(true);
}
} // namespace

ZMultiPageEditorPanel::ZMultiPageEditorPanel(ZBaseTitleBarPanel* parent)
    : ZMultiPageEditorPanel(parent, plainTitleBar, 0)
{
}

ZMultiPageEditorPanel::ZMultiPageEditorPanel(ZBaseTitleBarPanel* parent, int titleBarKind, int top)
    : ZEditorPanel(parent, titleBarKind), pageList(std::make_unique<ZPageSelectionDisplay>()), topInset(top)
{
    zsetContentInsets(pageListWidthDefault, topInset);
    pageList->setBounds(2, ZgetTitleBarHeight() + topInset + 2, pageListWidthDefault, 200);
    pageList->ZaddListener(this);
    pageList->ZaddResizeListener(this);
    addAndMakeVisible(*pageList);
}

ZMultiPageEditorPanel::~ZMultiPageEditorPanel()
{
    ZremoveModalDialogResultListener(this);
    pageList->ZremoveListener(this);
    pageList->ZremoveResizeListener(this);
    // The installed page editor is one of ours: it leaves the panel before it goes.
    zdetachEditor();
    currentPage = -1;
    pageEditors.clear();
    removeChildComponent(pageList.get());
    pageList.reset();
}

//==============================================================================
void ZMultiPageEditorPanel::ZsetPages(ZSelectableDisplay* newParentDisplay, juce::OwnedArray<ZBaseObject>& editors,
                                      ZBaseContainer* newContainer)
{
    ZASSERT_MESSAGE_THREAD();
    zdetachEditor();
    currentPage = -1;
    pageEditors.clear();
    while (! editors.isEmpty())
    {
        auto* made = editors.removeAndReturn(0);
        auto* pageEditor = dynamic_cast<ZSelectableDisplay*>(made);
        if (pageEditor == nullptr)
        {
            delete made;
            continue;
        }
        pageEditors.emplace_back(pageEditor);
        pageEditor->ZinstantiateContainerGUIComponent();
    }
    container = newContainer;
    parentDisplay = newParentDisplay;
    currentPage = 0;
    canMode = dynamic_cast<ZCANControllerContainer*>(newContainer) != nullptr;
    if (canMode)
        pageList->ZsetButtonTexts(ZgetUIText(newPanelTextId), ZgetUIText(deleteTextId), ZgetUIText(settingsTextId));
    zrefreshPageList();
    if (pageEditors.empty())
        currentPage = -1;
    else
        pageList->ZselectPage(currentPage);
    // A list that selects nothing (no entries) still shows the first page's editor.
    if (currentPage >= 0 && ZgetEditor() != pageEditors[(size_t) currentPage].get())
        ZselectPage(currentPage);
}

void ZMultiPageEditorPanel::zrefreshPageList()
{
    pageList->ZsetContainer(container);
}

void ZMultiPageEditorPanel::ZselectPage(int index)
{
    ZASSERT_MESSAGE_THREAD();
    if (juce::isPositiveAndBelow(currentPage, (int) pageEditors.size())
        && ZgetEditor() == pageEditors[(size_t) currentPage].get())
    {
        zdetachEditor();
        ZgetContentHolder().removeAllChildren();
        currentPage = -1;
    }
    if (juce::isPositiveAndBelow(index, (int) pageEditors.size()))
    {
        ZsetLentEditor(pageEditors[(size_t) index].get());
        currentPage = index;
    }
    if (auto* shown = ZgetEditor())
        if (const auto* attributes = ZgetEditingAttributes())
            shown->setTransform(juce::AffineTransform::scale((float) attributes->ZgetScale()));
}

void ZMultiPageEditorPanel::ZpageSelected(int row, ZBaseObject*)
{
    ZselectPage(row);
}

int ZMultiPageEditorPanel::zindexOfPage(const ZBaseObject* page) const
{
    for (size_t i = 0; i < pageEditors.size(); ++i)
        if (auto* shown = pageEditors[i]->ZgetDisplayedContainer(); shown != nullptr && shown->ZasObject() == page)
            return (int) i;
    return -1;
}

void ZMultiPageEditorPanel::zmarkContainerModified()
{
    if (auto* component = dynamic_cast<ZComponent*>(container))
        component->ZmarkModified(true);
}

//==============================================================================
void ZMultiPageEditorPanel::showPrompt(juce::Component* prompt, int titleId, int dialogId, ZBaseObject* page)
{
    // Registered before the window exists: a prompt that closes at once still reaches the panel.
    ZaddModalDialogResultListener(this);
    awaitedDialog = dialogId;
    awaitedPage = page;
    ZshowModalDialog(prompt, ZgetUIText(titleId), false, true, dialogId);
}

juce::String ZMultiPageEditorPanel::proposedName(const juce::String& name, const ZBaseObject* renamed) const
{
    if (auto* can = dynamic_cast<ZCANControllerContainer*>(container))
        return can->ZproposePageName(name, renamed);
    // The registry holds the renamed page's own name, which the same-name check has ruled out.
    return container->ZgetUniqueChildName(name);
}

void ZMultiPageEditorPanel::ZaddPageRequest()
{
    ZASSERT_MESSAGE_THREAD();
    if (container == nullptr || awaitedDialog != 0)
        return;
    if (canMode)
    {
        auto* can = static_cast<ZCANControllerContainer*>(container);
        if (can->ZgetFreeCANBusID() == ZCANControllerContainer::noFreeCANBusID)
        {
            ZwarnOkCancel(ZgetMessageText(noFreeCANPanelMessageId) + canPanelLimitText);
            return;
        }
        auto* prompt = ZAsyncCANPanelConfigDialog::ZgetInstance();
        prompt->Zsetup(can, nullptr, proposedName(firstCANPanelName, nullptr));
        showPrompt(prompt, pagePromptTitleId, addCANPanelDialogId, nullptr);
        return;
    }
    auto* prompt = ZAsyncUserInputDialog::ZgetInstance();
    prompt->ZsetCompactLayout(ZgetStandardFontHeights().h15);
    prompt->ZsetPrompt(ZgetUIText(pageNamePromptId), proposedName(firstPageName, nullptr));
    showPrompt(prompt, pagePromptTitleId, addPageDialogId, nullptr);
}

void ZMultiPageEditorPanel::ZrenamePageRequest()
{
    ZASSERT_MESSAGE_THREAD();
    if (container == nullptr || awaitedDialog != 0 || ! juce::isPositiveAndBelow(currentPage, (int) pageEditors.size()))
        return;
    auto* page = pageEditors[(size_t) currentPage]->ZgetDisplayedContainer();
    if (page == nullptr)
        return;
    if (canMode)
    {
        if (auto* panel = dynamic_cast<ZControlPanelCANContainer*>(page))
        {
            auto* prompt = ZAsyncCANPanelConfigDialog::ZgetInstance();
            prompt->Zsetup(static_cast<ZCANControllerContainer*>(container), panel, panel->ZgetName());
            showPrompt(prompt, pagePromptTitleId, renameCANPanelDialogId, page->ZasObject());
        }
        return;
    }
    if (auto* named = dynamic_cast<ZNamedComponent*>(page))
    {
        auto* prompt = ZAsyncUserInputDialog::ZgetInstance();
        prompt->ZsetCompactLayout(ZgetStandardFontHeights().h15);
        prompt->ZsetPrompt(ZgetUIText(pageNamePromptId), named->ZgetName());
        showPrompt(prompt, pagePromptTitleId, renamePageDialogId, page->ZasObject());
    }
}

void ZMultiPageEditorPanel::ZresizePanelRequest()
{
    ZASSERT_MESSAGE_THREAD();
    if (container == nullptr || awaitedDialog != 0 || ! juce::isPositiveAndBelow(currentPage, (int) pageEditors.size()))
        return;
    auto* page = pageEditors[(size_t) currentPage]->ZgetDisplayedContainer();
    if (dynamic_cast<ZNamedContainer*>(page) == nullptr)
        return;
    const auto& choices = page->ZgetSizeChoices();
    juce::StringArray names;
    for (const char* name : choices.names)
        names.add(name);
    const auto size = pageSizeOf(*page);
    auto* prompt = ZAsyncControlPageSizeDialog::ZgetInstance();
    prompt->ZsetDefaultSize();
    prompt->Zsetup(size.x, size.y, names.size(), names, choices.widths, choices.heights, choices.allowsOwnSize);
    showPrompt(prompt, resizePageTitleId, resizePageDialogId, page->ZasObject());
}

//==============================================================================
void ZMultiPageEditorPanel::ZmodalDialogResultCallback(int dialogId, int result)
{
    ZASSERT_MESSAGE_THREAD();
    if (awaitedDialog == 0 || dialogId != awaitedDialog)
        return;
    ZremoveModalDialogResultListener(this);
    awaitedDialog = 0;
    // A page deleted while its prompt was open is no longer asked about.
    auto* page = std::exchange(awaitedPage, nullptr);
    if (page != nullptr && zindexOfPage(page) < 0)
        page = nullptr;
    if (result != 0 || container == nullptr)
        return;
    switch (dialogId)
    {
        case renamePageDialogId:
            if (auto* prompt = ZAsyncUserInputDialog::ZgetExistingInstance(); prompt != nullptr && page != nullptr)
                renamePage(page, prompt->ZgetText());
            break;
        case resizePageDialogId:
            resizePages();
            break;
        case addPageDialogId:
            if (auto* prompt = ZAsyncUserInputDialog::ZgetExistingInstance())
                addPage(prompt->ZgetText());
            break;
        case addCANPanelDialogId:
            addCANPanel();
            break;
        case renameCANPanelDialogId:
            if (page != nullptr)
                renameCANPanel(page);
            break;
        default:
            break;
    }
}

bool ZMultiPageEditorPanel::acceptName(const juce::String& wanted, const ZBaseObject* renamed,
                                       juce::String& accepted) const
{
    if (wanted.isEmpty())
    {
        ZwarnOkCancel(ZgetMessageText(emptyNameMessageId));
        return false;
    }
    accepted = proposedName(wanted, renamed);
    return accepted == wanted || ZaskYesNo(ZgetMessageText(nameInUseMessageId) + accepted);
}

void ZMultiPageEditorPanel::pageRenamed(ZBaseObject* page)
{
    markModified(page);
    const int index = zindexOfPage(page);
    // The rebuilt list selects nothing: the page's entry is selected again, which shows it.
    zrefreshPageList();
    if (index >= 0)
        pageList->ZselectPage(index);
}

void ZMultiPageEditorPanel::renamePage(ZBaseObject* page, const juce::String& wanted)
{
    auto* named = dynamic_cast<ZNamedComponent*>(page);
    if (named == nullptr)
        return;
    if (wanted.isNotEmpty() && wanted == named->ZgetName())
    {
        ZwarnOkCancel(ZgetMessageText(sameNameMessageId));
        return;
    }
    juce::String accepted;
    if (! acceptName(wanted, page, accepted))
        return;
    if (! named->ZreplaceName(accepted))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZMultiPageEditorPanel::renamePage: cannot rename " + named->ZgetName() + " to " + accepted);
        return;
    }
    pageRenamed(page);
}

void ZMultiPageEditorPanel::resizePages()
{
    auto* prompt = ZAsyncControlPageSizeDialog::ZgetExistingInstance();
    if (prompt == nullptr)
        return;
    int width = 0, height = 0;
    prompt->ZgetSize(width, height);
    if (width <= 0 || height <= 0)
        return;
    int iterator = 0;
    while (auto* child = container->ZgetNextChild(iterator))
        if (auto* page = dynamic_cast<ZNamedContainer*>(child); page != nullptr && page->ZgetDefinition() != nullptr)
        {
            setPageSize(*page, width, height);
            page->ZmarkModified(true);
        }
    resized();
}

void ZMultiPageEditorPanel::sizeLikeCurrentPage(ZBaseObject* page) const
{
    auto* made = dynamic_cast<ZBaseContainer*>(page);
    if (made == nullptr || ! juce::isPositiveAndBelow(currentPage, (int) pageEditors.size()))
        return;
    if (auto* current = pageEditors[(size_t) currentPage]->ZgetDisplayedContainer())
    {
        const auto size = pageSizeOf(*current);
        setPageSize(*made, size.x, size.y);
    }
}

void ZMultiPageEditorPanel::addPage(const juce::String& wanted)
{
    juce::String accepted;
    if (! acceptName(wanted, nullptr, accepted))
        return;
    auto* page = container->ZcreateDefaultChild();
    if (page == nullptr)
        return;
    zmarkContainerModified();
    sizeLikeCurrentPage(page);
    if (auto* named = dynamic_cast<ZNamedComponent*>(page))
        named->ZreplaceName(accepted);
    appendPageEditor(container->ZcreateObjectEditorForChild(parentDisplay, page));
}

bool ZMultiPageEditorPanel::acceptCANPanelAnswer(const ZBaseObject* renamed, juce::String& name, juce::String& layout,
                                                 juce::uint8& busId) const
{
    auto* prompt = ZAsyncCANPanelConfigDialog::ZgetExistingInstance();
    if (prompt == nullptr)
        return false;
    juce::String wanted;
    prompt->ZgetResult(wanted, layout, busId);
    return acceptName(wanted, renamed, name);
}

void ZMultiPageEditorPanel::addCANPanel()
{
    juce::String name, layout;
    juce::uint8 busId = 0;
    if (! acceptCANPanelAnswer(nullptr, name, layout, busId))
        return;
    auto* can = static_cast<ZCANControllerContainer*>(container);
    auto* page = can->ZcreateSpecificChild(layout, name, busId);
    if (page == nullptr)
        return;
    zmarkContainerModified();
    sizeLikeCurrentPage(page);
    appendPageEditor(can->ZcreateObjectEditorForChild(parentDisplay, page));
}

void ZMultiPageEditorPanel::renameCANPanel(ZBaseObject* page)
{
    auto* panel = dynamic_cast<ZControlPanelCANContainer*>(page);
    juce::String name, layout;
    juce::uint8 busId = 0;
    if (panel == nullptr || ! acceptCANPanelAnswer(page, name, layout, busId))
        return;
    // The bus id goes after the name: the page shows it as a suffix of its name.
    panel->ZsetName(name);
    panel->ZsetBusID(busId);
    pageRenamed(page);
}

void ZMultiPageEditorPanel::appendPageEditor(std::unique_ptr<ZBaseObject> made)
{
    if (auto* pageEditor = dynamic_cast<ZSelectableDisplay*>(made.get()))
    {
        made.release();
        pageEditors.emplace_back(pageEditor);
        pageEditor->ZinstantiateContainerGUIComponent();
        container->ZrenumberDisplayOrder();
        zrefreshPageList();
        pageList->ZselectPage((int) pageEditors.size() - 1);
    }
    resized();
}

void ZMultiPageEditorPanel::ZdeletePageRequest()
{
    ZASSERT_MESSAGE_THREAD();
    if (container == nullptr || ! juce::isPositiveAndBelow(currentPage, (int) pageEditors.size()))
        return;
    auto* page = pageEditors[(size_t) currentPage]->ZgetDisplayedContainer();
    auto* named = dynamic_cast<ZNamedComponent*>(page);
    if (named == nullptr)
        return;
    if (! ZaskYesNo(ZgetMessageText(deletePageQuestionId) + named->ZgetName()))
        return;

    const int deleted = currentPage;
    if (ZgetEditor() == pageEditors[(size_t) deleted].get())
    {
        zdetachEditor();
        ZgetContentHolder().removeAllChildren();
    }
    currentPage = -1;
    // The editor goes before its page: it still follows the page while it lives.
    pageEditors.erase(pageEditors.begin() + deleted);
    container->ZremoveChild(page->ZasObject());
    container->ZrenumberDisplayOrder();
    zrefreshPageList();
    if (! pageEditors.empty())
        pageList->ZselectPage(juce::jmax(0, deleted - 1));
    zmarkContainerModified();
}

void ZMultiPageEditorPanel::ZpageMoved(int insertIndex, ZBaseObject* page)
{
    ZASSERT_MESSAGE_THREAD();
    const int count = (int) pageEditors.size();
    int from = zindexOfPage(page);
    if (from < 0)
        from = currentPage;
    if (container == nullptr || ! juce::isPositiveAndBelow(insertIndex, count) || insertIndex == from
        || ! juce::isPositiveAndBelow(from, count))
        return;
    auto* shown = pageEditors[(size_t) from]->ZgetDisplayedContainer();
    if (shown == nullptr)
        return;
    auto* moved = shown->ZasObject();
    container->ZsetChildDisplayOrder(moved, insertIndex);
    // Inserting after the page's own place: the place it leaves shifts the rest down by one.
    const int to = insertIndex > from ? insertIndex - 1 : insertIndex;
    auto editor = std::move(pageEditors[(size_t) from]);
    pageEditors.erase(pageEditors.begin() + from);
    pageEditors.insert(pageEditors.begin() + to, std::move(editor));
    const auto children = container->ZgetChildren();
    if (const int listIndex = children.indexOf(moved); listIndex >= 0)
        container->ZmoveChild(listIndex, juce::jlimit(0, children.size() - 1, to));
    container->ZrenumberDisplayOrder();
    zmarkContainerModified();
    if (ZgetEditor() != nullptr)
        if (auto* current = ZgetEditor()->ZgetDisplayedContainer())
            currentPage = zindexOfPage(current->ZasObject());
    zrefreshPageList();
    pageList->ZselectPage(to);
}

//==============================================================================
void ZMultiPageEditorPanel::ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes)
{
    pageList->ZsetLocked(onLine != 0);
    for (auto& pageEditor : pageEditors)
    {
        if (pageEditor.get() == ZgetEditor())
            continue;
        pageEditor->ZsetDisplayMode(onLine);
        if (auto* base = dynamic_cast<ZBaseEditor*>(pageEditor.get()))
            base->ZsetEditable(onLine == 0);
    }
    ZEditorPanel::ZsetOnlineMode(onLine, deviceId, driverAttributes);
}

void ZMultiPageEditorPanel::ZpanelResized(int kind)
{
    // A hidden list keeps the width it had for when it is shown again.
    if (kind != ZTopLevelPanelResizeListener::pageListPanel || ! pageListShown)
        return;
    if (pageList->ZisCollapsed() != pageListCollapsed)
    {
        pageListCollapsed = pageList->ZisCollapsed();
        resized();
    }
    else if (! pageListCollapsed && pageList->getWidth() != pageListWidth)
    {
        pageListWidth = pageList->getWidth();
        resized();
    }
}

void ZMultiPageEditorPanel::zsetPageListShown(bool shown)
{
    ZASSERT_MESSAGE_THREAD();
    pageListShown = shown;
    pageList->setVisible(shown);
    resized();
}

void ZMultiPageEditorPanel::zsetTopInset(int inset)
{
    topInset = inset;
    zsetContentInsets(leftInset, topInset);
}

void ZMultiPageEditorPanel::resized()
{
    const int wanted = ! pageListShown ? 0 : pageListCollapsed ? collapsedPageListWidth : pageListWidth;
    if (wanted != leftInset)
    {
        // The new inset lays the panel out again, which comes back here.
        leftInset = wanted;
        zsetContentInsets(leftInset, topInset);
        return;
    }
    ZEditorPanel::resized();
    // A hidden list keeps its bounds: a width of 0 would come back as the user's width for it.
    if (pageList == nullptr || ! pageListShown)
        return;
    const int t = ZgetTitleBarHeight() + topInset;
    pageList->setBounds(2, t + 2, leftInset, juce::jmax(0, getHeight() - t - 4));
}
