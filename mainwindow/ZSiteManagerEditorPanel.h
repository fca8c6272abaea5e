#pragma once

#include "gui/ZTabSelectionTitleBar.h"
#include "mainwindow/ZMultiPageEditorPanel.h"

#include <memory>

class ZListEditor;
class ZProjectScheduleContainer;
class ZProjectThirdPartyControlContainer;
class ZSM3rdPartyControlEditor;
class ZSchedulerEditor;

/** The editor panel of a site master: under its title bar three tabs, its web pages (edited page
    by page as in the multi-page editor panel), its schedule and its 3rd-party control list. Each
    tab shows the component library's matching kind: the web-page widgets, the project presets, or
    nothing. The panel owns the page editors, the scheduler editor and the 3rd-party editor; the
    site master is not owned and must outlive the panel. Message thread only.
*/
class ZSiteManagerEditorPanel : public ZMultiPageEditorPanel, public ZTabSelectionTitleBarListener
{
public:
    enum Tab
    {
        webPagesTab = 0,
        schedulerTab = 1,
        thirdPartyTab = 2
    };
    static constexpr int tabBarHeight = ZTabSelectionTitleBar::tabBarDepth;
    static constexpr int webPagesTabText = 702;
    static constexpr int schedulerTabText = 703;
    static constexpr int thirdPartyTabText = 704;

    explicit ZSiteManagerEditorPanel(ZBaseTitleBarPanel* parent);
    ~ZSiteManagerEditorPanel() override;

    /** Sorts the site master's editors: the control-panel editors become the pages of the web
        server, the scheduler and the 3rd-party editor wait for their tabs. A container that is no
        site master is logged and leaves the panel as it was; missing editors are logged. */
    void ZsetSiteManagerEditors(ZSelectableDisplay* parentDisplay, juce::OwnedArray<ZBaseObject>& editors,
                                ZBaseContainer* container);

    /** Shows the tab's editor (when it is not the current tab) and the library kind of the tab
        (also when it is). */
    void ZtabSelected(int tab);
    void ZtabSelectionChanged(int tabIndex, const juce::String& tabName) override;

    int ZgetCurrentTab() const noexcept { return currentTab; }
    ZTabSelectionTitleBar& ZgetTabBar() noexcept { return *tabBar; }
    ZSchedulerEditor* ZgetSchedulerEditor() const noexcept { return schedulerEditor.get(); }
    ZSM3rdPartyControlEditor* ZgetThirdPartyEditor() const noexcept { return thirdPartyEditor.get(); }
    ZProjectScheduleContainer* ZgetScheduleContainer() const noexcept { return schedule; }
    ZProjectThirdPartyControlContainer* ZgetThirdPartyContainer() const noexcept { return thirdParty; }

    /** The editors not shown take the mode as well. */
    void ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes) override;

    void resized() override;

private:
    /** The list editor of the tab shown instead of the pages. */
    void showListEditor(int tab, ZListEditor* listEditor);
    static void showLibraryKind(int kind);

    int currentTab = webPagesTab;
    juce::Label tabBackground;
    std::unique_ptr<ZTabSelectionTitleBar> tabBar;
    std::unique_ptr<ZSchedulerEditor> schedulerEditor;
    std::unique_ptr<ZSM3rdPartyControlEditor> thirdPartyEditor;
    ZProjectScheduleContainer* schedule = nullptr;
    ZProjectThirdPartyControlContainer* thirdParty = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZSiteManagerEditorPanel)
};
