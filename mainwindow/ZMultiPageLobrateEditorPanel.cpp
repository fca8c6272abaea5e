#include "mainwindow/ZMultiPageLobrateEditorPanel.h"

#include "editors/ZPageSelectionDisplay.h"
#include "panels/ZControlPanelKinds.h"
#include "platform/ZThreadCheck.h"

void ZMultiPageLobrateEditorPanel::ZsetPages(ZSelectableDisplay* parentDisplay, juce::OwnedArray<ZBaseObject>& editors,
                                             ZBaseContainer* container)
{
    ZASSERT_MESSAGE_THREAD();
    ZMultiPageEditorPanel::ZsetPages(parentDisplay, editors, container);
    ZgetPageList().ZsetMinimumPageCount(pageLimit);
    ZgetPageList().ZupdateButtonStates(ZgetCurrentPage() == 0);
}

void ZMultiPageLobrateEditorPanel::ZselectPage(int index)
{
    ZASSERT_MESSAGE_THREAD();
    ZMultiPageEditorPanel::ZselectPage(index);
    ZgetPageList().ZupdateButtonStates(index == 0);
    resized();
}

void ZMultiPageLobrateEditorPanel::ZpageMoved(int insertIndex, ZBaseObject* page)
{
    if (insertIndex == 0 || dynamic_cast<ZTouchLEDPanelContainer*>(page) != nullptr)
        return;
    ZMultiPageEditorPanel::ZpageMoved(insertIndex, page);
}
