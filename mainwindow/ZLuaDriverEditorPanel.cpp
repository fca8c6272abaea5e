#include "mainwindow/ZLuaDriverEditorPanel.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "dialogs/ZConsoleDeviceIPMappingDialog.h"
#include "editors/ZControlPanelEditor.h"
#include "editors/ZLuaDriverEditor.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLuaEditorTitleBar.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaDeviceDriverProcessor.h"
#include "lua/ZLuaDriverLogging.h"
#include "mainwindow/ZComponentSelectionPanel.h"
#include "mainwindow/ZObjectPropertyPanel.h"
#include "model/ZLuaDriverContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

/** Brings a log report from a driver thread to the message thread, where the 10 ms timer starts. */
struct ZLuaDriverEditorPanel::LogUpdate final : public juce::AsyncUpdater
{
    explicit LogUpdate(ZLuaDriverEditorPanel& owner) : panel(owner) {}
    ~LogUpdate() override { cancelPendingUpdate(); }

    void handleAsyncUpdate() override
    {
        if (! panel.isTimerRunning())
            panel.startTimer(logTimerMilliseconds);
    }

    ZLuaDriverEditorPanel& panel;
};

namespace
{
constexpr int libraryKindEmpty = 0;
constexpr int libraryKindControlWidgets = 6;
} // namespace

ZLuaDriverEditorPanel::ZLuaDriverEditorPanel()
    : ZMultiPageEditorPanel(nullptr, luaEditorTitleBar, tabBarHeight),
      tabBar(std::make_unique<ZTabSelectionTitleBar>(
          juce::StringArray { "Lua Driver", "Driver Script", "Driver Control Interface" },
          juce::Colour(ZGUIColours::Editors::sidePanelBackground))),
      logUpdate(std::make_unique<LogUpdate>(*this))
{
    setComponentID("ZLuaDriverEditorPanel");
    if (auto* bar = ZgetLuaTitleBar())
    {
        bar->ZsetTestingMode(false);
        bar->ZsetBackgroundColour(juce::Colour(titleColour));
    }
    tabBackground.setColour(juce::Label::backgroundColourId, juce::Colour(ZGUIColours::Editors::sidePanelBackground));
    addAndMakeVisible(tabBackground);
    tabBar->ZaddTabSelectionTitleBarListener(this);
    addAndMakeVisible(*tabBar);
}

ZLuaDriverEditorPanel::~ZLuaDriverEditorPanel()
{
    ZstopTesting();
    ZremoveModalDialogResultListener(this);
    stopTimer();
    logUpdate.reset();
    tabBar->ZremoveTabSelectionTitleBarListener(this);
    if (driverContainer != nullptr)
        driverContainer->removeChangeListener(this);
    if (scriptEditor != nullptr)
        scriptEditor->ZremoveScriptEditorListener(this);
    // The editors may be installed: they leave the content area before they go.
    ZselectPage(ZgetPageCount());
    zdetachEditor();
    ZgetContentHolder().removeAllChildren();
    driverEditor.reset();
    scriptEditor.reset();
}

ZLuaEditorTitleBar* ZLuaDriverEditorPanel::ZgetLuaTitleBar() const noexcept
{
    return dynamic_cast<ZLuaEditorTitleBar*>(ZgetTitleBar());
}

juce::int64 ZLuaDriverEditorPanel::ZmakeTestDeviceID(const juce::String& ipAddress)
{
    return (juce::int64) ZparseIPToInt(ipAddress) | (testDeviceIDHigh << 32);
}

//==============================================================================
void ZLuaDriverEditorPanel::ZsetEditors(juce::OwnedArray<ZBaseObject>& editors, ZBaseContainer* container)
{
    ZASSERT_MESSAGE_THREAD();
    zdetachEditor();
    ZgetContentHolder().removeAllChildren();
    if (scriptEditor != nullptr)
        scriptEditor->ZremoveScriptEditorListener(this);
    driverEditor.reset();
    scriptEditor.reset();

    juce::OwnedArray<ZBaseObject> pages;
    while (! editors.isEmpty())
    {
        auto* made = editors.removeAndReturn(0);
        if (auto* form = dynamic_cast<ZLuaDriverEditor*>(made))
            driverEditor.reset(form);
        else if (auto* script = dynamic_cast<ZLuaDriverScriptEditor*>(made))
        {
            scriptEditor.reset(script);
            scriptEditor->ZaddScriptEditorListener(this);
        }
        else if (dynamic_cast<ZControlPanelEditor*>(made) != nullptr)
            pages.add(made);
        else
            delete made;
    }
    ZsetPages(nullptr, pages, container);

    if (auto* driver = dynamic_cast<ZLuaDriverContainer*>(container))
    {
        if (driverContainer != nullptr)
            driverContainer->removeChangeListener(this);
        driverContainer = driver;
        driverContainer->addChangeListener(this);
    }
    ZtabSelected(driverTab);
}

void ZLuaDriverEditorPanel::ZtabSelected(int tab)
{
    ZASSERT_MESSAGE_THREAD();
    // The control pages' parameter keys are collected only when the user leaves them in design.
    if (! online && currentTab == controlInterfaceTab && driverContainer != nullptr)
        driverContainer->ZupdateKeyList();

    auto* library = ZComponentSelectionPanel::ZgetInstanceIfMade();
    if (tab == driverTab || tab == scriptTab)
    {
        if (tab != currentTab)
        {
            currentTab = tab;
            ZSelectableDisplay* shown = tab == driverTab ? static_cast<ZSelectableDisplay*>(driverEditor.get())
                                                         : static_cast<ZSelectableDisplay*>(scriptEditor.get());
            if (shown != nullptr)
                ZsetLentEditor(shown);
            else
            {
                zdetachEditor();
                ZgetContentHolder().removeAllChildren();
            }
            zsetPageListShown(false);
            resized();
        }
        if (library != nullptr)
            library->ZgetLibrary().ZsetLibraryKind(libraryKindEmpty);
    }
    else if (tab == controlInterfaceTab)
    {
        if (tab != currentTab)
        {
            currentTab = tab;
            zdetachEditor();
            ZgetContentHolder().removeAllChildren();
            ZselectPage(juce::jmax(0, ZgetCurrentPage()));
            zsetPageListShown(true);
            resized();
        }
        if (library != nullptr && library->ZgetLibrary().ZgetLibraryKind() != libraryKindControlWidgets)
            library->ZgetLibrary().ZsetLibraryKind(libraryKindControlWidgets);
    }
    if (tabBar->getCurrentTabIndex() != currentTab)
        tabBar->setCurrentTabIndex(currentTab, false);
}

void ZLuaDriverEditorPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    // The form and the script page are drawn on the driver's canvas: it follows the panel, with the
    // room the form's parameter rows or the script page need.
    if (driverContainer != nullptr && (currentTab == driverTab || currentTab == scriptTab))
    {
        const int rows = driverContainer->ZgetParameterCount();
        const int height =
            currentTab == driverTab ? juce::jmax(800, h - 60, 280 + 25 * rows) : juce::jmax(online ? 250 : 580, h - 60);
        driverContainer->ZsetContainerSize(juce::jmax(600, w - 24), height);
    }
    ZMultiPageEditorPanel::resized();
    const int kind = ZgetTitleBarKind();
    const int y = kind == plainTitleBar ? 17 : (kind == projectTitleBar || kind == luaEditorTitleBar) ? 32 : 2;
    tabBackground.setBounds(2, y, juce::jmax(0, w - 4), tabBarHeight);
    tabBar->setBounds(2, y, juce::jmax(0, w - 4), tabBarHeight);
}

void ZLuaDriverEditorPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    ZMultiPageEditorPanel::changeListenerCallback(source);
    // The message comes after the change: a save in between has left nothing to save.
    if (source != nullptr && driverContainer != nullptr && dynamic_cast<ZLuaDriverContainer*>(source) == driverContainer
        && driverContainer->ZisModified())
        if (auto* bar = ZgetTitleBar())
        {
            bar->ZshowButton(ZTitleBar::saveButton);
            bar->resized();
        }
}

//==============================================================================
void ZLuaDriverEditorPanel::ZtitleButtonActionHandler(int buttonId)
{
    if (buttonId == onlineButton)
    {
        zgoOnline(! online);
        return;
    }
    ZMultiPageEditorPanel::ZtitleButtonActionHandler(buttonId);
}

void ZLuaDriverEditorPanel::zgoOnline(bool goOnline, int)
{
    ZASSERT_MESSAGE_THREAD();
    if (goOnline == online)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZLuaDriverEditorPanel::zgoOnline: Already in the same mode. Abort! Mode is :")
                            + (online ? "Online" : "Offline"));
        return;
    }
    if (goOnline && driverContainer != nullptr && driverContainer->ZisModified())
    {
        if (! ZaskYesNo(ZgetMessageText(435)))
            return;
        if (! zcallPanelListeners([this](ZPanelListener& l) { l.ZpanelSaveHandler(this); }))
            return;
    }
    if (ZgetLuaTitleBar() == nullptr || driverContainer == nullptr)
        return;
    driverModelID = driverContainer->ZgetDriverID();
    if (driverModelID == noDriverModelID)
        return;
    if (goOnline)
    {
        // The definition the library holds is the one saved last: the driver under test is that.
        driverDefinition = ZDefinitionLibraryManager::Zget().ZgetLuaDeviceDriverDefinition(driverModelID);
        if (driverDefinition == nullptr)
            return;
        driverDefinition->ZapplyParametersTo(driverParameters);
        showIPDialog();
        return;
    }
    backToDesign();
}

void ZLuaDriverEditorPanel::showIPDialog()
{
    ZaddModalDialogResultListener(this);
    awaitingIPDialog = true;
    ZConsoleDeviceIPMappingDialog::ZshowForDevice(
        controlIP, &driverParameters, driverDefinition != nullptr ? &driverDefinition->ZgetParameters() : nullptr,
        ipDialogId);
}

void ZLuaDriverEditorPanel::ZmodalDialogResultCallback(int dialogId, int result)
{
    ZASSERT_MESSAGE_THREAD();
    // The control pages' prompts are the multi-page panel's own answers.
    if (! awaitingIPDialog || dialogId != ipDialogId)
    {
        ZMultiPageEditorPanel::ZmodalDialogResultCallback(dialogId, result);
        return;
    }
    awaitingIPDialog = false;
    if (ZgetAwaitedDialog() == 0)
        ZremoveModalDialogResultListener(this);
    if (dialogId != ipDialogId || result == ipDialogCancel || driverModelID == noDriverModelID
        || driverDefinition == nullptr)
        return;

    auto* dialog = ZConsoleDeviceIPMappingDialog::ZgetExistingInstance();
    const juce::String typed = dialog != nullptr ? dialog->ZgetControlIP().trim() : juce::String();
    std::uint8_t bytes[4] {};
    if (! ZparseIPText(typed, bytes))
    {
        ZwarnOkCancel(ZgetMessageText(53));
        // The dialog's window is still closing: it opens again once that is done.
        juce::MessageManager::callAsync(
            [panel = juce::Component::SafePointer<ZLuaDriverEditorPanel>(this)]
            {
                if (panel != nullptr && ! panel->online)
                    panel->showIPDialog();
            });
        return;
    }
    controlIP = typed;
    startDriver();
}

void ZLuaDriverEditorPanel::startDriver()
{
    online = true;
    ZsetLuaDriverTestMode(true);
    auto* bar = ZgetLuaTitleBar();
    ZsetOnlineMode(1, ZmakeTestDeviceID(controlIP), &driverParameters);
    bar->ZsetTestingMode(true);
    ZactivateIfSame(nullptr);
    setSidePanelsMode(true);
    bar->ZsetBackgroundColour(juce::Colour(titleColour));
    bar->repaint();

    juce::String errorText;
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    if (manager != nullptr && manager->ZstartLuaDriver(controlIP, *driverDefinition, &driverParameters, errorText))
    {
        processor = manager->ZgetLuaProcessorForIPAddress(controlIP);
        if (processor != nullptr)
        {
            processor->ZaddListener(this);
            if (scriptEditor != nullptr)
            {
                const ZScopedLock lock(logLock);
                pendingLogText = processor->ZgetLogText();
                logUpdate->triggerAsyncUpdate();
            }
        }
        resized();
        repaint();
        return;
    }

    ZwarnOkCancel(manager == nullptr ? juce::String("Lua driver manager not available") : errorText);
    online = false;
    ZsetLuaDriverTestMode(false);
    bar->ZsetTestingMode(false);
    ZactivateIfSame(nullptr);
    ZsetOnlineMode(0, 0, nullptr);
    setSidePanelsMode(false);
    bar->ZsetBackgroundColour(juce::Colour(titleColour));
    repaint();
}

void ZLuaDriverEditorPanel::backToDesign()
{
    if (scriptEditor != nullptr && scriptEditor->ZisModifiedDuringTesting())
    {
        const int answer = ZaskYesNoCancel(ZgetMessageText(440));
        if (answer == 0)
            return;
        if (answer == 1 && driverContainer != nullptr)
            driverContainer->ZsetScriptText(scriptEditor->ZgetScriptDocument().getAllContent());
        else
            scriptEditor->zrevertScript();
    }
    ZsetOnlineMode(0, 0, nullptr);
    leaveProcessor();
    juce::String errorText;
    if (auto* manager = ZLuaDeviceDriverManager::ZgetInstance())
        if (! manager->ZstopLuaDriver(controlIP, errorText))
            ZwarnOkCancel(errorText);
    online = false;
    ZsetLuaDriverTestMode(false);
    auto* bar = ZgetLuaTitleBar();
    bar->ZsetTestingMode(false);
    ZactivateIfSame(nullptr);
    ZsetOnlineMode(0, 0, nullptr);
    setSidePanelsMode(false);
    bar->ZsetBackgroundColour(juce::Colour(titleColour));
    bar->repaint();
    resized();
}

void ZLuaDriverEditorPanel::leaveProcessor()
{
    if (processor != nullptr)
        processor->ZremoveListener(this);
    processor.reset();
}

void ZLuaDriverEditorPanel::ZstopTesting()
{
    ZASSERT_MESSAGE_THREAD();
    const bool wasOnline = online;
    leaveProcessor();
    if (wasOnline)
    {
        juce::String errorText;
        if (auto* manager = ZLuaDeviceDriverManager::ZgetInstance())
            manager->ZstopLuaDriver(controlIP, errorText);
        ZsetLuaDriverTestMode(false);
        online = false;
        setSidePanelsMode(false);
    }
}

void ZLuaDriverEditorPanel::setSidePanelsMode(bool onLine)
{
    const int mode = onLine ? ZSidePanel::onlineMode : ZSidePanel::designMode;
    if (auto* library = ZComponentSelectionPanel::ZgetInstanceIfMade())
        library->ZsetOnlineMode(mode);
    if (auto* properties = ZObjectPropertyPanel::ZgetInstanceIfMade())
        properties->ZsetOnlineMode(mode);
}

void ZLuaDriverEditorPanel::ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes)
{
    const bool bound = onLine != 0 && deviceId != 0;
    // Back in design the controls first return to their own modules, so that the design pass
    // below empties the values they showed for the test device.
    if (! bound)
        bindPagesTo(0);
    ZMultiPageEditorPanel::ZsetOnlineMode(onLine, deviceId, driverAttributes);
    // The pages' controls take their own driver's device otherwise: under test they must talk to
    // the device the driver runs for, on every page, shown or not.
    if (bound)
        bindPagesTo(deviceId);
    if (driverEditor != nullptr)
    {
        driverEditor->ZsetDisplayMode(onLine);
        driverEditor->ZsetEditable(onLine == 0);
    }
    if (scriptEditor != nullptr)
    {
        scriptEditor->ZsetDisplayMode(onLine);
        scriptEditor->ZclearModifiedDuringTesting();
    }
}

void ZLuaDriverEditorPanel::bindPagesTo(juce::int64 deviceId)
{
    for (int i = 0; i < ZgetPageCount(); ++i)
        if (auto* page = dynamic_cast<ZControlPanelEditor*>(zgetPageEditor(i)))
            page->ZbindControlsToDevice(deviceId, {});
}

//==============================================================================
void ZLuaDriverEditorPanel::ZLuaDeviceDriverLogUpdated(const juce::String& logText)
{
    // A driver thread holding the Lua lock: nothing here waits for the message thread.
    const ZScopedLock lock(logLock);
    pendingLogText = logText;
    if (logUpdate != nullptr)
        logUpdate->triggerAsyncUpdate();
}

void ZLuaDriverEditorPanel::timerCallback()
{
    juce::String text;
    {
        const ZScopedLock lock(logLock);
        stopTimer();
        text = pendingLogText;
    }
    if (scriptEditor != nullptr)
        scriptEditor->zsetConsoleText(text);
}

void ZLuaDriverEditorPanel::ZapplyScriptRequest(const juce::String& script)
{
    ZASSERT_MESSAGE_THREAD();
    if (processor != nullptr)
        processor->ZrestartLuaScript(script);
}

void ZLuaDriverEditorPanel::ZclearConsoleRequest()
{
    ZASSERT_MESSAGE_THREAD();
    if (processor != nullptr)
        processor->ZclearLogText();
}
