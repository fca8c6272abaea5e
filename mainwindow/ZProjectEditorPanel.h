#pragma once

#include "gui/ZModalDialogResultListener.h"
#include "mainwindow/ZEditorPanel.h"
#include "model/ZGoOnlineRecord.h"
#include "model/ZProjectCompile.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainerListener.h"
#include "physical/devices/ZPhysicalDeviceListener.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"

#include <memory>

class ZProjectEditor;
class ZProjectPresetContainer;
class ZProjectTitleBar;

/** The main window's panel of the open project: an editor panel showing the project editor (one
    block per project device) under the project title bar, with its save, tile and untile buttons
    and its preset selector. There is one while a project is open; the shell makes it, hands it
    the project editor and listens to it for save and close.

    Choosing a preset in the title bar applies it to every DSP device of the project (to the
    design while off line), makes it the project's current preset and highlights its modules. The
    project canvas grows with the panel, never shrinks below a size the panel once had, and keeps
    room beyond the content to draw new devices in. A change of the project shows the save button.

    The panel registers itself with the shown project's 3rd-party configuration and preset
    container and leaves them when it gets another editor or is deleted; the project must outlive
    the panel (the editor it shows needs it as well).

    Going on line: the on-line button asks, 200 ms later the project is compiled, one device per
    turn of the message loop with the device's name and the share done over the canvas and a
    Cancel button that goes back to design mode, then checked, and the go-online dialog shows
    what would be loaded; Ok pushes the chosen designs and watches the
    pushed physical devices (the monitor) until every one reports its design loaded, with a
    progress message and bar over the canvas. Going back reads the devices' values into the design
    first when asked to, and only then stops the drivers and the periodic reading. Message thread
    only: the physical devices report on the message thread; the monitor lock is kept for the
    callers that still take it and is re-entrant.
*/
class ZProjectEditorPanel : public ZEditorPanel,
                            public ZPhysicalDeviceListener,
                            public ZPhysicalDeviceStatusListener,
                            public ZProjectPresetContainerListener,
                            public ZProject3rdPartyConfigListener,
                            public ZModalDialogResultListener,
                            private juce::Timer
{
public:
    /** The title bar's colour in both modes. */
    static constexpr juce::uint32 projectTitleColour = 0xFFA0A0A0;

    /** The room kept around the canvas: the panel's width less this gives the least canvas width,
        its height less the second the least canvas height. */
    static constexpr int canvasWidthMargin = 4;
    static constexpr int canvasHeightMargin = 32;

    /** The title-bar selector's item ids: presets 0 to 199 are items 1 to 200, "Select Preset"
        (or "No Preset Defined") is 201, which stands for preset number 200, none. */
    static constexpr int noPresetNumber = 200;

    /** Message ids of applying a preset: success on line and off line, failure on line and off line. */
    static constexpr int appliedOnlineMessageId = 95;
    static constexpr int appliedToDesignMessageId = 96;
    static constexpr int applyOnlineFailedMessageId = 97;
    static constexpr int applyToDesignFailedMessageId = 98;

    /** The go-online dialog's id among this panel's dialogs. */
    static constexpr int goOnlineDialogId = 1;
    /** The delay between the on-line button and the compile, so the button is seen pressed. */
    static constexpr int goOnlineDelayMs = 200;
    /** Message ids of going on and off line. */
    static constexpr int goOnlineFailedMessageId = 8;
    static constexpr int goOfflineFailedMessageId = 9;
    static constexpr int noProjectMessageId = 14;
    static constexpr int alreadyGoingOnlineMessageId = 85;
    static constexpr int stopLoadingQuestionId = 168;
    static constexpr int saveDeviceValuesQuestionId = 173;
    static constexpr int saveBeforeLoadQuestionId = 469;
    /** UI text of the progress message. */
    static constexpr int progressTextId = 275;
    /** UI text of the compile's Cancel button. */
    static constexpr int cancelTextId = 80;

    /** A top-level panel with the project title bar, in design mode. */
    ZProjectEditorPanel();
    ~ZProjectEditorPanel() override;

    /** The project title bar (never null). */
    ZProjectTitleBar& ZgetProjectTitleBar() const noexcept;
    /** The shown editor as the project editor; null before one is set or for another editor. */
    ZProjectEditor* ZgetProjectEditor() const;
    /** The project the editor shows; null without a project editor. */
    ZProjectContainer* ZgetProject() const;

    /** A device found while the project is shown in design mode: the project's devices that
        saved its id but could not map it when the project opened (it was not found yet) map it
        now. The project stays as modified as it was: the mapping only restores what its file
        holds. */
    void ZphysicalDeviceAdded(ZPhysicalDevice* device) override;

    /** On line from the request to go on line until the panel is back in design mode; the shell
        refuses to quit then. */
    bool ZisOnline() const noexcept { return online; }
    /** Every pushed device reported its design loaded (cleared by every switch). */
    bool ZareAllDevicesLoaded() const noexcept { return allDevicesLoaded; }
    /** The pushed devices are being watched. */
    bool ZisMonitoring() const noexcept { return monitoring; }
    /** The average loading progress of the watched devices, 0 to 1. */
    double ZgetLoadProgress() const noexcept { return loadProgress; }
    juce::Array<ZPhysicalDevice*> ZgetMonitoredDevices() const;
    /** The compile before the go-online dialog is running (it runs a step per message-loop turn). */
    bool ZisCompiling() const noexcept { return goOnlineCompile != nullptr; }
    /** The button that stops the compile and goes back to design mode; shown while it runs. */
    juce::Button& ZgetCancelCompileButton() noexcept { return cancelCompileButton; }
    /** What the last go-online compiled and the dialog changed. */
    const ZGoOnlineRecord& ZgetGoOnlineRecord() const noexcept { return *goOnlineRecord; }
    juce::Label& ZgetProgressMessage() noexcept { return progressMessage; }
    juce::ProgressBar& ZgetProgressBar() noexcept { return *progressBar; }

    /** Switches to on-line mode (true) or back to design mode. Confirm asks, on the way back,
        whether the devices' values go into the project. */
    void zgoOnline(bool goOnline, bool confirm);

    /** The device monitor: watch the pushed devices, stop watching, whether every one is ready
        (then the Dante transmitters are unmuted and periodic reading starts), empty the list. */
    void zstartMonitorDevieList();
    void zstopMonitorDevieList();
    bool zcheckMonitoredDeviceReady();
    void zclearDeviceMonitorList();

    /** Shows or hides the save button and lays the title bar out (the shell hides it after a
        successful save). */
    void ZsetSaveButtonShown(bool shown);
    bool ZisSaveButtonShown() const;

    /** Refills the preset selector from the shown project's presets, selecting the design preset. */
    void ZrefreshPresetList();

    //==============================================================================
    /** 4 tiles the child windows, 5 untiles them, 12 switches the mode; save asks the listeners only (the save itself
        decides whether the project is still modified); the rest as an editor panel. */
    void ZtitleButtonActionHandler(int buttonId) override;
    /** A preset chosen in the title bar: item 1 to 200 applies preset 0 to 199, 201 chooses none. */
    void ZtitleComboBoxActionHandler(int itemId) override;

    void resized() override;
    /** The project changed: the save button is shown. */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    /** A child window's close button: hidden, then the tile buttons follow. */
    void ZpanelCloseHandler(juce::Component* panel) override;

    void ZeditContainerRequest(juce::uint16 componentId, int subIndex, ZBaseContainer* container, int flag) override;
    void ZeditDSPParameterRequest(juce::uint16 componentId, ZComponent* component) override;
    void ZeditROVOZParameterRequest(juce::uint16 componentId, ZComponent* component) override;
    void ZeditSimpleDSPDeviceParameterRequest(juce::uint16 componentId, ZBaseDevice* device, const juce::String& name,
                                              ZDSPIOModuleComponent* module) override;
    void ZeditDSPMicPreParameterRequest(juce::uint16 componentId, const juce::String& name, ZComponent* first,
                                        ZComponent* second, ZComponent* third) override;
    void ZeditCTLParameterRequest(juce::uint16 componentId, ZComponent* component) override;
    void ZeditDeviceControlContainerRequest(juce::uint16 componentId, ZBaseDevice* device) override;

    //==============================================================================
    void ZprojectPresetsChanged(ZComponent* presetContainer) override;
    void ZthirdPartyConfigChanged() override;

    void ZdeviceLinkStateChanged(ZPhysicalDevice* device, int state) override;
    void ZdeviceExtendedStatusChanged(ZPhysicalDevice* device) override;
    void ZdeviceDestroyed(ZPhysicalDevice* device) override;

    void ZmodalDialogResultCallback(int dialogId, int result) override;

    /** Tile shown for 2 to 4 open child windows none of which is maximised; untile while tiled. */
    void ZupdateTileButtons();

protected:
    void zeditorInstalled() override;

private:
    void registerWithProject(ZProjectContainer* project);
    void leaveProject();
    bool anyChildMaximised() const;

    void timerCallback() override;
    /** Offers the save and starts the compile; false when going on line ends here. */
    bool prepareGoOnline();
    /** One step of the compile of that generation, then the next is posted; at the end the
        checks and the dialog. */
    void compileNextStep(int generation);
    void postCompileStep();
    /** The checks after a finished compile, then the dialog; false when going on line ends here. */
    bool checkAndShowDialog(ZProjectContainer& project);
    /** Drops a running compile; its posted step finds itself stale. */
    void dropCompile();
    void showCompileProgress();
    /** Reads the values when asked, then stops what runs on line; false (nothing stopped) when
        the project is gone or a device failed. */
    bool goOffline(bool saveValues, juce::String& error);
    void setMode(bool newOnline);
    /** The archive came back from the worker: the push follows unless going on line was left. */
    void archivePacked(int generation, const juce::MemoryBlock& archive);
    void pushDesigns(ZProjectContainer& project, const juce::MemoryBlock& archive);
    void warnProjectMissing();
    void finishLoading();
    void showProgress();
    void hideProgress();
    void updateLoadProgress();

    juce::CriticalSection monitorLock;
    juce::Label progressMessage;
    double loadProgress = 0.0;
    std::unique_ptr<juce::ProgressBar> progressBar;
    juce::TextButton cancelCompileButton;
    // The compile before the dialog, between its steps; the project it compiles is the shown one
    // (a new editor drops it). A step posted for another generation is stale.
    std::unique_ptr<ZProjectCompile> goOnlineCompile;
    ZProjectContainer* compilingProject = nullptr;
    int compileGeneration = 0;
    juce::String compileMessage;
    int compileSeverity = 0;
    bool allDevicesLoaded = false;
    bool monitoring = false;
    juce::Array<ZPhysicalDevice*> monitoredDevices;
    // A new record for every go-online, shared with the dialog that shows it: neither ever
    // reads a list the other has cleared or dropped.
    std::shared_ptr<ZGoOnlineRecord> goOnlineRecord = std::make_shared<ZGoOnlineRecord>();
    juce::String errorText;
    // Counts the packings started and the returns to design mode; a packed archive of another
    // count is stale.
    int packGeneration = 0;
    bool online = false;
    // The project and preset container this panel listens to; null while it listens to none.
    ZProjectContainer* registeredProject = nullptr;
    ZProjectPresetContainer* registeredPresets = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZProjectEditorPanel)
};
