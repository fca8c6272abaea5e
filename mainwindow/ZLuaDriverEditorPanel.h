#pragma once

#include "dspdata/ZAttributeValueList.h"
#include "editors/ZLuaDriverScriptEditor.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZTabSelectionTitleBar.h"
#include "lua/ZLuaDeviceDriverListener.h"
#include "mainwindow/ZMultiPageEditorPanel.h"
#include "platform/ZCriticalSection.h"

#include <memory>

class ZLuaDeviceDriverDefinition;
class ZLuaDeviceDriverProcessor;
class ZLuaDriverContainer;
class ZLuaDriverEditor;
class ZLuaEditorTitleBar;

/** The main window's panel for a Lua device driver being edited: under its title bar a tab bar
    switches between the driver's form ("Lua Driver"), its script ("Driver Script", with the
    driver's console) and its control pages ("Driver Control Interface", the multi-page panel's own
    page list and page editors).

    The title bar's testing-mode button runs the driver against a real device: the device's control
    address and the driver parameters are asked for in the IP mapping dialog, the driver is started
    in the driver manager (its own restricted Lua state), its log shows in the script editor's
    console and an edited script can be run again. Leaving testing mode stops the driver and asks
    whether a script edited meanwhile is kept.

    The driver's log reaches the panel on the driver's threads: it only replaces the pending text
    under the log lock and asks the message thread for an update; a 10 ms timer on the message
    thread then puts the last pending text into the console, so a burst of log lines costs one
    console update per 10 ms. The panel owns the form and script editors; the container is not
    owned. Message thread only, except the log report.
*/
class ZLuaDriverEditorPanel final : public ZMultiPageEditorPanel,
                                    public ZTabSelectionTitleBarListener,
                                    public ZLuaDeviceDriverListener,
                                    public ZLuaDriverScriptEditorListener,
                                    private juce::Timer
{
public:
    enum Tab
    {
        driverTab = 0,
        scriptTab = 1,
        controlInterfaceTab = 2
    };

    static constexpr int tabBarHeight = 25;
    static constexpr juce::uint32 titleColour = 0xFFA0A0A0;
    static constexpr int ipDialogId = 1;
    static constexpr int ipDialogCancel = 1;
    static constexpr int logTimerMilliseconds = 10;
    static constexpr int noDriverModelID = 9999999;
    static constexpr juce::int64 testDeviceIDHigh = 0x0F000000;
    static constexpr int onlineButton = 12;

    ZLuaDriverEditorPanel();
    ~ZLuaDriverEditorPanel() override;

    /** Sorts the editors of a driver container (form, script, control pages) into the panel, which
        owns them from now on, takes the container and shows the form's tab. */
    void ZsetEditors(juce::OwnedArray<ZBaseObject>& editors, ZBaseContainer* container);

    /** Starts (true) or ends (false) testing the driver on line; the second value is not used. */
    void zgoOnline(bool goOnline, int unused = 0);
    bool ZisOnline() const noexcept { return online; }

    int ZgetCurrentTab() const noexcept { return currentTab; }
    ZTabSelectionTitleBar& ZgetTabBar() noexcept { return *tabBar; }
    ZLuaDriverEditor* ZgetDriverEditor() const noexcept { return driverEditor.get(); }
    ZLuaDriverScriptEditor* ZgetScriptEditor() const noexcept { return scriptEditor.get(); }
    ZLuaDriverContainer* ZgetDriverContainer() const noexcept { return driverContainer; }
    ZLuaEditorTitleBar* ZgetLuaTitleBar() const noexcept;
    const juce::String& ZgetControlIP() const noexcept { return controlIP; }
    ZAttributeValueList& ZgetDriverParameters() noexcept { return driverParameters; }
    /** The test device's id: the address as the low 32 bits, 0x0F000000 as the high 32. */
    static juce::int64 ZmakeTestDeviceID(const juce::String& ipAddress);

    /** The driver stops and the panel leaves its listener lists (the panel is about to go). */
    void ZstopTesting();

    //==============================================================================
    void ZtabSelected(int tab);
    void ZtabSelectionChanged(int tabIndex, const juce::String&) override { ZtabSelected(tabIndex); }
    void ZtitleButtonActionHandler(int buttonId) override;
    /** The pages, the form and the script take the mode; on line with a device id every control of
        every page is bound to that device, otherwise each returns to its own module. */
    void ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes) override;
    void ZmodalDialogResultCallback(int dialogId, int result) override;

    void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID*, const juce::var&, bool, ZUseCountedProxy*&) override {}
    void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID*, juce::var&) override {}
    /** Any thread: the pending text is replaced and the message thread asked for an update. */
    void ZLuaDeviceDriverLogUpdated(const juce::String& logText) override;

    void ZapplyScriptRequest(const juce::String& script) override;
    void ZclearConsoleRequest() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void resized() override;

private:
    struct LogUpdate;

    void timerCallback() override;
    void showIPDialog();
    void startDriver();
    void backToDesign();
    void setSidePanelsMode(bool onLine);
    /** Every control of every page to the device (0: back to its own module). */
    void bindPagesTo(juce::int64 deviceId);
    void leaveProcessor();

    bool online = false;
    // The IP dialog is shown and its answer not yet heard.
    bool awaitingIPDialog = false;
    int currentTab = controlInterfaceTab;
    juce::Label tabBackground;
    std::unique_ptr<ZTabSelectionTitleBar> tabBar;
    std::unique_ptr<ZLuaDriverEditor> driverEditor;
    std::unique_ptr<ZLuaDriverScriptEditor> scriptEditor;
    ZLuaDriverContainer* driverContainer = nullptr;
    int driverModelID = noDriverModelID;
    juce::String controlIP;
    ZAttributeValueList driverParameters;
    ZLuaDeviceDriverDefinition* driverDefinition = nullptr;
    std::shared_ptr<ZLuaDeviceDriverProcessor> processor;

    ZCriticalSection logLock;
    juce::String pendingLogText; // guarded by logLock
    std::unique_ptr<LogUpdate> logUpdate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZLuaDriverEditorPanel)
};
