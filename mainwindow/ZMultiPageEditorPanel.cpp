#include "mainwindow/ZMultiPageEditorPanel.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "editors/ZPageSelectionDisplay.h"
#include "gui/ZBaseEditor.h"
#include "gui/ZSelectableDisplay.h"
#include "model/ZBaseContainer.h"
#include "model/ZCANControllerContainer.h"
#include "model/ZComponentEditingAttributes.h"
#include "model/ZNamedComponent.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
// The texts of the page list's buttons over a CAN controller's panels.
constexpr int newPanelTextId = 868;
constexpr int deleteTextId = 89;
constexpr int settingsTextId = 3;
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

int ZMultiPageEditorPanel::indexOfPage(const ZBaseObject* page) const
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
void ZMultiPageEditorPanel::ZaddPageRequest()
{
    ZwriteLog(ZLOG_WARNING, "ZMultiPageEditorPanel::ZaddPageRequest: adding pages is not available here yet.");
}

void ZMultiPageEditorPanel::ZrenamePageRequest()
{
    ZwriteLog(ZLOG_WARNING, "ZMultiPageEditorPanel::ZrenamePageRequest: renaming pages is not available here yet.");
}

void ZMultiPageEditorPanel::ZresizePanelRequest()
{
    ZwriteLog(ZLOG_WARNING, "ZMultiPageEditorPanel::ZresizePanelRequest: resizing pages is not available here yet.");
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
    int from = indexOfPage(page);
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
            currentPage = indexOfPage(current->ZasObject());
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

void ZMultiPageEditorPanel::zsetPageListShown(bool shown)
{
    pageListShown = shown;
    pageList->setVisible(shown);
    resized();
}

void ZMultiPageEditorPanel::ZpanelResized(int kind)
{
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
