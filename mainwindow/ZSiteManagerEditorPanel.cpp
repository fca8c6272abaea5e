#include "mainwindow/ZSiteManagerEditorPanel.h"

#include "app/ZLog.h"
#include "devices/ZQuarvineSMDevice.h"
#include "editors/ZControlPanelEditor.h"
#include "editors/ZPageSelectionDisplay.h"
#include "editors/ZSM3rdPartyControlEditor.h"
#include "editors/ZSchedulerEditor.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZGUIColours.h"
#include "gui/ZSideDisplays.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZProjectThirdPartyControlContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

ZSiteManagerEditorPanel::ZSiteManagerEditorPanel(ZBaseTitleBarPanel* parent)
    : ZMultiPageEditorPanel(parent), tabBar(std::make_unique<ZTabSelectionTitleBar>(
                                         juce::StringArray { ZgetUIText(webPagesTabText), ZgetUIText(schedulerTabText),
                                                             ZgetUIText(thirdPartyTabText) },
                                         juce::Colour(ZGUIColours::mainBackground)))
{
    tabBackground.setColour(juce::Label::backgroundColourId, juce::Colour(ZGUIColours::Dialogs::background));
    addAndMakeVisible(tabBackground);
    addAndMakeVisible(*tabBar);
    tabBar->ZaddTabSelectionTitleBarListener(this);
    zsetTopInset(tabBarHeight);
}

ZSiteManagerEditorPanel::~ZSiteManagerEditorPanel()
{
    tabBar->ZremoveTabSelectionTitleBarListener(this);
    schedule = nullptr;
    thirdParty = nullptr;
    // A list editor still shown leaves the panel before it goes.
    if (ZgetEditor() != nullptr && (ZgetEditor() == schedulerEditor.get() || ZgetEditor() == thirdPartyEditor.get()))
        zdetachEditor();
    schedulerEditor.reset();
    thirdPartyEditor.reset();
    removeChildComponent(tabBar.get());
    tabBar.reset();
}

//==============================================================================
void ZSiteManagerEditorPanel::ZsetSiteManagerEditors(ZSelectableDisplay* parentDisplay,
                                                     juce::OwnedArray<ZBaseObject>& editors, ZBaseContainer* container)
{
    ZASSERT_MESSAGE_THREAD();
    auto* siteMaster = dynamic_cast<ZQuarvineSMDevice*>(container);
    if (siteMaster == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSiteManagerEditorPanel::ZsetSiteManagerEditors. Invalid container object! Abort.");
        return;
    }
    if (ZgetEditor() != nullptr && (ZgetEditor() == schedulerEditor.get() || ZgetEditor() == thirdPartyEditor.get()))
        zdetachEditor();
    schedulerEditor.reset();
    thirdPartyEditor.reset();

    juce::OwnedArray<ZBaseObject> pages;
    while (! editors.isEmpty())
    {
        std::unique_ptr<ZBaseObject> made(editors.removeAndReturn(0));
        if (dynamic_cast<ZControlPanelEditor*>(made.get()) != nullptr)
            pages.add(made.release());
        else if (auto* scheduler = dynamic_cast<ZSchedulerEditor*>(made.get()))
        {
            made.release();
            schedulerEditor.reset(scheduler);
            schedulerEditor->ZinstantiateContainerGUIComponent();
        }
        else if (auto* thirdPartyList = dynamic_cast<ZSM3rdPartyControlEditor*>(made.get()))
        {
            made.release();
            thirdPartyEditor.reset(thirdPartyList);
            thirdPartyEditor->ZinstantiateContainerGUIComponent();
        }
    }
    ZsetPages(parentDisplay, pages, siteMaster->ZgetWebServerContainer());
    schedule = siteMaster->ZgetScheduleContainer();
    thirdParty = siteMaster->ZgetThirdPartyControlContainer();
    if (schedulerEditor == nullptr || thirdPartyEditor == nullptr)
        ZwriteLog(ZLOG_ERROR, "ZSiteManagerEditorPanel::ZsetSiteManagerEditors. Not all editors are available! Abort.");
}

//==============================================================================
void ZSiteManagerEditorPanel::ZtabSelectionChanged(int tabIndex, const juce::String&)
{
    ZtabSelected(tabIndex);
}

void ZSiteManagerEditorPanel::ZtabSelected(int tab)
{
    ZASSERT_MESSAGE_THREAD();
    switch (tab)
    {
        case webPagesTab:
            if (currentTab != webPagesTab)
            {
                currentTab = webPagesTab;
                ZselectPage(ZgetCurrentPage());
                zsetPageListShown(true);
            }
            showLibraryKind(ZComponentSelectionDisplay::panelControlLibrary);
            break;
        case schedulerTab:
            showListEditor(tab, schedulerEditor.get());
            showLibraryKind(ZComponentSelectionDisplay::projectPresetLibrary);
            break;
        case thirdPartyTab:
            showListEditor(tab, thirdPartyEditor.get());
            showLibraryKind(ZComponentSelectionDisplay::noLibrary);
            break;
        default:
            break;
    }
}

void ZSiteManagerEditorPanel::showListEditor(int tab, ZListEditor* listEditor)
{
    if (currentTab == tab)
        return;
    currentTab = tab;
    if (listEditor != nullptr)
        ZsetLentEditor(listEditor);
    else
        zdetachEditor();
    zsetPageListShown(false);
    resized();
}

void ZSiteManagerEditorPanel::showLibraryKind(int kind)
{
    if (auto* library = ZgetSharedComponentLibrary(); library != nullptr && library->ZgetLibraryKind() != kind)
        library->ZsetLibraryKind(kind);
}

//==============================================================================
void ZSiteManagerEditorPanel::ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes)
{
    for (ZBaseEditor* listEditor :
         { static_cast<ZBaseEditor*>(schedulerEditor.get()), static_cast<ZBaseEditor*>(thirdPartyEditor.get()) })
        if (listEditor != nullptr && listEditor != ZgetEditor())
        {
            listEditor->ZsetDisplayMode(onLine);
            listEditor->ZsetEditable(onLine == 0);
        }
    ZMultiPageEditorPanel::ZsetOnlineMode(onLine, deviceId, driverAttributes);
}

void ZSiteManagerEditorPanel::resized()
{
    ZMultiPageEditorPanel::resized();
    if (tabBar == nullptr)
        return;
    const int t = ZgetTitleBarHeight();
    const juce::Rectangle<int> bar(2, t + 2, juce::jmax(0, getWidth() - 4), tabBarHeight);
    tabBackground.setBounds(bar);
    tabBar->setBounds(bar);
    const int available = getHeight() - t - 29;
    if (ZgetEditor() != nullptr && ZgetEditor() == schedulerEditor.get())
        schedulerEditor->ZsetAvailableHeight(available);
    else if (ZgetEditor() != nullptr && ZgetEditor() == thirdPartyEditor.get())
        thirdPartyEditor->ZsetAvailableHeight(available);
}
