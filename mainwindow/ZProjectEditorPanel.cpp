#include "mainwindow/ZProjectEditorPanel.h"

#include "app/ZAlerts.h"
#include "app/ZFileJobThread.h"
#include "app/ZLog.h"
#include "devices/ZSavedDeviceMapping.h"
#include "dialogs/ZConsoleGoOnlineDialog.h"
#include "editors/ZProjectEditor.h"
#include "gui/ZProjectTitleBar.h"
#include "gui/ZSelectableDisplay.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "mainwindow/ZComponentSelectionPanel.h"
#include "mainwindow/ZObjectPropertyPanel.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectPresetContainer.h"
#include "net/ZTCPGenericClient.h"
#include "physical/ZDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZDeviceProxy.h"
#include "services/ZGenericDSPService.h"
#include "text/ZTextLookup.h"

namespace
{
bool hasNamedPreset(const ZProjectPresetContainer& presets)
{
    for (int n = 0; n < ZProjectPreset::presetCount; ++n)
        if (presets.ZgetPresetNameEntry(n).isNotEmpty())
            return true;
    return false;
}

// The proxy state of a device that runs the design it was given.
constexpr std::uint8_t proxyOnlineWithDesign = 1;
} // namespace

ZProjectEditorPanel::ZProjectEditorPanel() : ZEditorPanel(nullptr, projectTitleBar)
{
    progressMessage.setText(ZgetUIText(progressTextId), juce::dontSendNotification);
    progressMessage.setJustificationType(juce::Justification::centred);
    progressMessage.setFont(juce::Font(18.0f));
    progressMessage.setColour(juce::Label::textColourId, juce::Colour(0xFF33FF33));
    progressMessage.setColour(juce::Label::backgroundColourId, juce::Colours::black.withAlpha(0.4f));
    progressBar = std::make_unique<juce::ProgressBar>(loadProgress);
    progressBar->setPercentageDisplay(true);
    cancelCompileButton.setButtonText(ZgetUIText(cancelTextId));
    cancelCompileButton.onClick = [this]
    {
        if (goOnlineCompile != nullptr && online)
            zgoOnline(false, false);
    };

    auto& bar = ZgetProjectTitleBar();
    bar.ZsetOnlineMode(false);
    bar.ZsetBackgroundColour(juce::Colour(projectTitleColour));
    bar.repaint();
    if (auto* manager = ZPhysicalDeviceManager::ZgetInstance())
        manager->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, this);
}

ZProjectEditorPanel::~ZProjectEditorPanel()
{
    stopTimer();
    dropCompile();
    if (auto* manager = ZPhysicalDeviceManager::ZgetExistingInstance())
        manager->ZremovePhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, this);
    // An archive still being packed is not waited for: the file job ends by itself and its answer
    // finds the panel gone.
    ZremoveModalDialogResultListener(this);
    // The go-online dialog of this panel has nobody left to answer.
    ZConsoleGoOnlineDialog::ZdismissIfShowing(*goOnlineRecord);
    const juce::ScopedLock lock(monitorLock);
    for (auto* device : monitoredDevices)
        if (device != nullptr)
            device->ZremoveStatusListener(this);
    monitoredDevices.clear();
    leaveProject();
}

void ZProjectEditorPanel::ZphysicalDeviceAdded(ZPhysicalDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    auto* project = ZgetProject();
    // On line the devices are the load's; their mapping changes only in design mode.
    if (device == nullptr || project == nullptr || online || ZgetOnlineMode() != 0)
        return;
    const bool wasModified = project->ZisModified();
    const bool saveShown = ZisSaveButtonShown();
    ZmapDevicesToSavedIds(*project);
    auto* editor = ZgetProjectEditor();
    if (! wasModified)
    {
        project->ZsetModifiedFlag(false);
        // The mapping's change notices are taken now, so that they do not offer to save a
        // project that is as its file holds it.
        project->dispatchPendingMessages();
        if (editor != nullptr)
            editor->dispatchPendingMessages();
        ZsetSaveButtonShown(saveShown);
    }
    if (editor != nullptr)
        editor->repaint();
}

ZProjectTitleBar& ZProjectEditorPanel::ZgetProjectTitleBar() const noexcept
{
    // The base makes the project title bar for this kind and keeps it for the panel's life.
    return *static_cast<ZProjectTitleBar*>(ZgetTitleBar());
}

ZProjectEditor* ZProjectEditorPanel::ZgetProjectEditor() const
{
    return dynamic_cast<ZProjectEditor*>(ZgetEditor());
}

ZProjectContainer* ZProjectEditorPanel::ZgetProject() const
{
    auto* projectEditor = ZgetProjectEditor();
    return projectEditor != nullptr ? dynamic_cast<ZProjectContainer*>(projectEditor->ZgetDisplayedContainer())
                                    : nullptr;
}

//==============================================================================
void ZProjectEditorPanel::zeditorInstalled()
{
    // A compile of the project shown before must not run on: the project may be gone.
    if (goOnlineCompile != nullptr && ZgetProject() != compilingProject)
    {
        dropCompile();
        if (online)
            juce::MessageManager::callAsync(
                [alive = juce::Component::SafePointer<ZProjectEditorPanel>(this)]
                {
                    if (alive != nullptr && alive->online && ! alive->monitoring && ! alive->ZisCompiling())
                        alive->zgoOnline(false, false);
                });
    }
    ZsetSaveButtonShown(true);

    auto* project = ZgetProject();
    registerWithProject(project);
    if (project == nullptr)
        return;
    ZrefreshPresetList();
    auto* shown = ZgetEditor();
    if (auto* presets = project->ZgetPresetContainer())
        shown->ZhighlightPresetModules(presets->ZgetLastOfflinePreset());
    shown->ZhighlightModulesInAnyPreset();
    // The canvas fills the panel at once, not only after the next resize.
    resized();
}

void ZProjectEditorPanel::registerWithProject(ZProjectContainer* project)
{
    auto* presets = project != nullptr ? project->ZgetPresetContainer() : nullptr;
    if (project == registeredProject && presets == registeredPresets)
        return;
    leaveProject();
    registeredProject = project;
    registeredPresets = presets;
    if (registeredProject != nullptr)
        registeredProject->ZaddThirdPartyConfigListener(this);
    if (registeredPresets != nullptr)
        registeredPresets->ZaddPresetListener(this);
}

void ZProjectEditorPanel::leaveProject()
{
    if (registeredPresets != nullptr)
        registeredPresets->ZremovePresetListener(this);
    if (registeredProject != nullptr)
        registeredProject->ZremoveThirdPartyConfigListener(this);
    registeredPresets = nullptr;
    registeredProject = nullptr;
}

void ZProjectEditorPanel::ZrefreshPresetList()
{
    ZASSERT_MESSAGE_THREAD();
    auto* project = ZgetProject();
    auto* presets = project != nullptr ? project->ZgetPresetContainer() : nullptr;
    if (presets == nullptr)
        return;
    juce::StringArray names;
    for (int n = 0; n < ZProjectPreset::presetCount; ++n)
        names.add(presets->ZgetPresetNameEntry(n));
    int active = online ? presets->ZgetLastOnlinePreset() : presets->ZgetLastOfflinePreset();
    // A preset that is none of the listed ones shows as "Select Preset" rather than as an empty box
    // (an index outside the list reads as an empty name).
    if (names[active].isEmpty())
        active = noPresetNumber;
    ZgetProjectTitleBar().ZsetPresetList(names, active);
}

//==============================================================================
void ZProjectEditorPanel::ZsetSaveButtonShown(bool shown)
{
    ZASSERT_MESSAGE_THREAD();
    auto& bar = ZgetProjectTitleBar();
    if (shown)
        bar.ZshowButton(ZTitleBar::saveButton);
    else
        bar.ZhideButton(ZTitleBar::saveButton);
    bar.resized();
}

bool ZProjectEditorPanel::ZisSaveButtonShown() const
{
    auto* button = ZgetProjectTitleBar().ZgetProjectButton(ZTitleBar::saveButton);
    return button != nullptr && button->isVisible() && button->getParentComponent() != nullptr;
}

void ZProjectEditorPanel::changeListenerCallback(juce::ChangeBroadcaster*)
{
    ZsetSaveButtonShown(true);
}

//==============================================================================
void ZProjectEditorPanel::resized()
{
    if (auto* project = ZgetProject())
        project->ZsetMinimumDocumentSize(getWidth() - canvasWidthMargin, getHeight() - canvasHeightMargin);
    ZEditorPanel::resized();
    progressMessage.setBounds(0, 33, getWidth(), getHeight() - 33);
    progressBar->setBounds(2, 30, getWidth() - 4, 15);
    cancelCompileButton.setBounds(getWidth() / 2 - 50, getHeight() / 2 + 90, 100, 28);
}

//==============================================================================
bool ZProjectEditorPanel::anyChildMaximised() const
{
    for (auto* child : getChildren())
        if (auto* panel = dynamic_cast<ZBaseTitleBarPanel*>(child); panel != nullptr && panel->ZisMaximised())
            return true;
    return false;
}

void ZProjectEditorPanel::ZupdateTileButtons()
{
    auto& bar = ZgetProjectTitleBar();
    if (ZareChildrenTiled())
    {
        bar.ZhideButton(ZTitleBar::tileButton);
        bar.ZshowButton(ZTitleBar::tileResumeButton);
    }
    else
    {
        bar.ZhideButton(ZTitleBar::tileResumeButton);
        const int open = ZgetOpenChildCount();
        if (open >= 2 && open <= 4 && ! anyChildMaximised())
            bar.ZshowButton(ZTitleBar::tileButton);
        else
            bar.ZhideButton(ZTitleBar::tileButton);
    }
    bar.resized();
}

void ZProjectEditorPanel::ZtitleButtonActionHandler(int buttonId)
{
    ZASSERT_MESSAGE_THREAD();
    switch (buttonId)
    {
        case ZTitleBar::tileButton:
            if (! ZareChildrenTiled())
            {
                ZsetChildrenTiled(true);
                ZtileChildPanels();
                ZupdateTileButtons();
            }
            return;
        case ZTitleBar::tileResumeButton:
            if (ZareChildrenTiled())
            {
                ZsetChildrenTiled(false);
                ZuntileChildPanels();
                ZupdateTileButtons();
            }
            return;
        case ZTitleBar::modeButton:
            if (online && monitoring && ! ZaskYesNo(ZgetMessageText(stopLoadingQuestionId)))
                return;
            zgoOnline(! online, true);
            return;
        case ZTitleBar::saveButton:
            // The save clears the project's modified flag itself, and only when it succeeded: a
            // failed save must leave the project marked.
            ZBaseTitleBarPanel::ZtitleButtonActionHandler(buttonId);
            return;
        default:
            ZEditorPanel::ZtitleButtonActionHandler(buttonId);
    }
}

void ZProjectEditorPanel::ZpanelCloseHandler(juce::Component* panel)
{
    ZEditorPanel::ZpanelCloseHandler(panel);
    ZupdateTileButtons();
}

void ZProjectEditorPanel::ZeditContainerRequest(juce::uint16 componentId, int subIndex, ZBaseContainer* container,
                                                int flag)
{
    ZEditorPanel::ZeditContainerRequest(componentId, subIndex, container, flag);
    ZupdateTileButtons();
}

void ZProjectEditorPanel::ZeditDSPParameterRequest(juce::uint16 componentId, ZComponent* component)
{
    ZEditorPanel::ZeditDSPParameterRequest(componentId, component);
    ZupdateTileButtons();
}

void ZProjectEditorPanel::ZeditROVOZParameterRequest(juce::uint16 componentId, ZComponent* component)
{
    ZEditorPanel::ZeditROVOZParameterRequest(componentId, component);
    ZupdateTileButtons();
}

void ZProjectEditorPanel::ZeditSimpleDSPDeviceParameterRequest(juce::uint16 componentId, ZBaseDevice* device,
                                                               const juce::String& name, ZDSPIOModuleComponent* module)
{
    ZEditorPanel::ZeditSimpleDSPDeviceParameterRequest(componentId, device, name, module);
    ZupdateTileButtons();
}

void ZProjectEditorPanel::ZeditDSPMicPreParameterRequest(juce::uint16 componentId, const juce::String& name,
                                                         ZComponent* first, ZComponent* second, ZComponent* third)
{
    ZEditorPanel::ZeditDSPMicPreParameterRequest(componentId, name, first, second, third);
    ZupdateTileButtons();
}

void ZProjectEditorPanel::ZeditCTLParameterRequest(juce::uint16 componentId, ZComponent* component)
{
    ZEditorPanel::ZeditCTLParameterRequest(componentId, component);
    ZupdateTileButtons();
}

void ZProjectEditorPanel::ZeditDeviceControlContainerRequest(juce::uint16 componentId, ZBaseDevice* device)
{
    ZEditorPanel::ZeditDeviceControlContainerRequest(componentId, device);
    ZupdateTileButtons();
}

//==============================================================================
void ZProjectEditorPanel::ZprojectPresetsChanged(ZComponent*)
{
    ZrefreshPresetList();
}

void ZProjectEditorPanel::ZthirdPartyConfigChanged()
{
    ZhighlightPresetMembers();
}

void ZProjectEditorPanel::ZtitleComboBoxActionHandler(int itemId)
{
    ZASSERT_MESSAGE_THREAD();
    if (itemId < 1)
        return;
    const int presetNumber = itemId - 1;
    if (presetNumber > noPresetNumber)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZProjectEditorPanel::ZtitleComboBoxActionHandler: Invalid presetID :"
                            + juce::String(presetNumber));
        return;
    }
    auto* project = ZgetProject();
    auto* presets = project != nullptr ? project->ZgetPresetContainer() : nullptr;
    if (presets == nullptr)
        return;

    if (presetNumber != noPresetNumber
        && ! project->ZapplyToDSPDevices(online, presetNumber, presets->ZgetPresetNameEntry(presetNumber)))
    {
        ZwarnOkCancel(ZgetMessageText(online ? applyOnlineFailedMessageId : applyToDesignFailedMessageId));
        return;
    }

    if (online)
        presets->ZsetLastOnlinePreset((juce::uint16) presetNumber);
    else if (presetNumber != noPresetNumber || hasNamedPreset(*presets))
        // Without named presets the selector's only entry is "No Preset Defined", which the bar
        // reports by itself whenever it is filled: recording it would mark a project modified
        // that nobody changed.
        presets->ZsetLastOfflinePreset((juce::uint16) presetNumber);
    project->ZsetCurrentPreset(presetNumber);
    ZhighlightPreset(presetNumber);
    if (presetNumber != noPresetNumber)
        ZshowInformation(ZgetMessageText(online ? appliedOnlineMessageId : appliedToDesignMessageId));
}


//==============================================================================
juce::Array<ZPhysicalDevice*> ZProjectEditorPanel::ZgetMonitoredDevices() const
{
    const juce::ScopedLock lock(monitorLock);
    return monitoredDevices;
}

void ZProjectEditorPanel::zgoOnline(bool goOnline, bool confirm)
{
    ZASSERT_MESSAGE_THREAD();
    if (goOnline == online)
    {
        ZwriteLogString(ZLOG_ERROR, "ZProjectEditorPanel::zgoOnline: Already in the same mode. Abort! Mode is :"
                                        + juce::String(online ? "Online" : "Offline"));
        return;
    }

    if (goOnline)
    {
        if (monitoring)
        {
            ZwarnOkCancel(ZgetMessageText(alreadyGoingOnlineMessageId));
            zstopMonitorDevieList();
            return;
        }
        startTimer(goOnlineDelayMs);
        setMode(true);
        return;
    }

    // A project archive still being packed is not pushed any more.
    ++packGeneration;
    bool saveValues = false;
    if (goOnlineCompile != nullptr)
    {
        // Nothing was loaded yet: there are no values to read back.
        dropCompile();
        confirm = false;
    }
    if (monitoring)
    {
        // Still loading: the devices go on loading by themselves, and there is nothing to read.
        zstopMonitorDevieList();
        stopTimer();
    }
    else if (confirm)
    {
        const int answer = ZaskSaveDiscardCancel(ZgetMessageText(saveDeviceValuesQuestionId));
        if (answer == 0)
            return;
        saveValues = answer == 1;
    }
    stopTimer();
    {
        const juce::ScopedLock lock(monitorLock);
        monitoredDevices.clear();
    }

    juce::String error;
    if (! goOffline(saveValues, error))
    {
        // Nothing was stopped: the project stays on line with its drivers and reading running.
        ZwarnOkCancel(ZgetMessageText(goOfflineFailedMessageId) + error);
        return;
    }
    hideProgress();
    setMode(false);
}

bool ZProjectEditorPanel::goOffline(bool saveValues, juce::String& error)
{
    auto* project = ZgetProject();
    if (project == nullptr)
    {
        error << "\n" << ZgetMessageText(noProjectMessageId);
        return false;
    }
    // The values are read while the generic protocols and drivers still run, so that a failed
    // read leaves the project working on line.
    if (saveValues && ! project->ZregenerateOnlineDevices(true, 0, 0))
        return false;

    if (auto* generic = ZGenericDSPService::ZgetInstance())
    {
        generic->ZclearGenericProtocolProcessing();
        if (auto client = generic->ZgetTCPClient())
            client->ZinactivateAllConnections();
    }
    if (auto* drivers = ZLuaDeviceDriverManager::ZgetInstance())
        drivers->ZstopAllLuaDrivers();
    if (auto* manager = ZDSPProxyManager::ZgetInstance())
        manager->ZsetPeriodicRead(false);
    return true;
}

void ZProjectEditorPanel::setMode(bool newOnline)
{
    allDevicesLoaded = false;
    if (newOnline == online)
        return;
    online = newOnline;

    auto& bar = ZgetProjectTitleBar();
    bar.ZsetOnlineMode(online);
    ZactivateIfSame(nullptr);
    if (! online)
        ZEditorPanel::ZsetOnlineMode(0, 0, nullptr);
    const int sideMode = online ? ZSidePanel::onlineMode : ZSidePanel::designMode;
    if (auto* library = ZComponentSelectionPanel::ZgetInstanceIfMade())
        library->ZsetOnlineMode(sideMode);
    if (auto* properties = ZObjectPropertyPanel::ZgetInstanceIfMade())
        properties->ZsetOnlineMode(sideMode);
    bar.ZsetBackgroundColour(juce::Colour(projectTitleColour));
    bar.repaint();
    if (online)
        showProgress();
}

void ZProjectEditorPanel::showProgress()
{
    loadProgress = 0.0;
    if (progressMessage.getParentComponent() != this)
        addChildComponent(progressMessage);
    if (progressBar->getParentComponent() != this)
        addChildComponent(*progressBar);
    progressMessage.setBounds(0, 33, getWidth(), getHeight() - 33);
    progressBar->setBounds(2, 30, getWidth() - 4, 15);
    progressMessage.setVisible(true);
    progressBar->setVisible(true);
    progressMessage.toFront(false);
    progressBar->toFront(false);
}

void ZProjectEditorPanel::hideProgress()
{
    removeChildComponent(&progressMessage);
    removeChildComponent(progressBar.get());
    removeChildComponent(&cancelCompileButton);
}

void ZProjectEditorPanel::showCompileProgress()
{
    if (goOnlineCompile == nullptr)
        return;
    const int done = goOnlineCompile->ZgetStepsDone();
    const int steps = goOnlineCompile->ZgetStepCount();
    loadProgress = steps > 0 ? (double) done / steps : 0.0;
    auto text = ZgetUIText(progressTextId);
    if (const auto name = goOnlineCompile->ZgetNextDeviceName(); name.isNotEmpty())
        text << "\n\n" << name << "  (" << juce::String(done + 1) << " / " << juce::String(steps - 1) << ")";
    progressMessage.setText(text, juce::dontSendNotification);
    if (cancelCompileButton.getParentComponent() != this)
        addChildComponent(cancelCompileButton);
    cancelCompileButton.setVisible(true);
    cancelCompileButton.toFront(false);
    // The overlay already keeps the pointer off the canvas; with the focus here no key reaches
    // an editor of the project while it compiles.
    if (cancelCompileButton.isShowing() && ! cancelCompileButton.hasKeyboardFocus(false))
        cancelCompileButton.grabKeyboardFocus();
}

void ZProjectEditorPanel::dropCompile()
{
    ++compileGeneration;
    goOnlineCompile.reset();
    compilingProject = nullptr;
    removeChildComponent(&cancelCompileButton);
    progressMessage.setText(ZgetUIText(progressTextId), juce::dontSendNotification);
}

void ZProjectEditorPanel::timerCallback()
{
    stopTimer();
    const juce::Component::SafePointer<juce::Component> alive(this);
    if (! prepareGoOnline() && alive != nullptr && online)
        zgoOnline(false, false);
}

bool ZProjectEditorPanel::prepareGoOnline()
{
    ZASSERT_MESSAGE_THREAD();
    // The boxes below run the message loop, in which the panel may be closed.
    const juce::Component::SafePointer<ZProjectEditorPanel> alive(this);
    errorText.clear();
    auto* project = ZgetProject();
    if (project == nullptr)
    {
        warnProjectMissing();
        return false;
    }
    if (project->ZisModified())
    {
        if (! ZaskYesCancel(ZgetMessageText(saveBeforeLoadQuestionId)) || alive == nullptr)
            return false;
        if (! zcallPanelListeners([this](ZPanelListener& l) { l.ZpanelSaveHandler(this); }) || alive == nullptr)
            return false;
        if (ZgetProject() != project)
            return false;
    }
    if (! online)
        return false;

    // A dialog still showing an earlier record keeps it; this go-online fills a new one. A big
    // project takes seconds to compile: one device per turn of the message loop keeps the window
    // drawn and the Cancel button answering meanwhile.
    dropCompile();
    goOnlineRecord = std::make_shared<ZGoOnlineRecord>();
    goOnlineCompile = std::make_unique<ZProjectCompile>(*project, *goOnlineRecord);
    compilingProject = project;
    compileMessage.clear();
    compileSeverity = 0;
    showCompileProgress();
    postCompileStep();
    return true;
}

void ZProjectEditorPanel::postCompileStep()
{
    juce::MessageManager::callAsync(
        [alive = juce::Component::SafePointer<ZProjectEditorPanel>(this), generation = compileGeneration]
        {
            if (alive != nullptr)
                alive->compileNextStep(generation);
        });
}

void ZProjectEditorPanel::compileNextStep(int generation)
{
    ZASSERT_MESSAGE_THREAD();
    if (generation != compileGeneration || goOnlineCompile == nullptr)
        return;
    auto* project = ZgetProject();
    if (! online || project != compilingProject)
    {
        dropCompile();
        return;
    }

    // The texts gather over the steps: a failing device's box carries the lines of those before.
    const auto step = goOnlineCompile->ZcompileNext(compileMessage, compileSeverity);
    if (step == ZProjectCompile::Step::more)
    {
        showCompileProgress();
        postCompileStep();
        return;
    }
    dropCompile();
    loadProgress = 0.0;

    // The boxes below run the message loop, in which the panel may be closed.
    const juce::Component::SafePointer<ZProjectEditorPanel> alive(this);
    bool goingOn = false;
    if (step == ZProjectCompile::Step::failed)
        // A design that did not compile has nothing to load, whatever its status says.
        ZwarnOkCancel(ZgetMessageText(goOnlineFailedMessageId) + compileMessage);
    else
        goingOn = checkAndShowDialog(*project);
    if (! goingOn && alive != nullptr && online)
        zgoOnline(false, false);
}

bool ZProjectEditorPanel::checkAndShowDialog(ZProjectContainer& project)
{
    const juce::Component::SafePointer<ZProjectEditorPanel> alive(this);
    juce::String checks;
    int checkSeverity = 0;
    if (! project.ZcheckDevicesBeforePush(checkSeverity, checks))
    {
        if (checkSeverity >= 2)
        {
            ZwarnOkCancel(ZgetMessageText(goOnlineFailedMessageId) + checks);
            return false;
        }
        // A warning only (sampling rates that differ): the user sees it before choosing.
        ZwarnOkCancel(checks);
        if (alive == nullptr || ! online || ZgetProject() != &project)
            return false;
    }

    ZaddModalDialogResultListener(this);
    ZConsoleGoOnlineDialog::ZshowForProject(goOnlineRecord, goOnlineDialogId);
    return true;
}

void ZProjectEditorPanel::ZmodalDialogResultCallback(int dialogId, int result)
{
    ZASSERT_MESSAGE_THREAD();
    ZremoveModalDialogResultListener(this);
    if (dialogId != goOnlineDialogId)
        return;

    const juce::ScopedLock lock(monitorLock);
    monitoredDevices.clear();
    if (result == ZConsoleGoOnlineDialog::cancelResult)
    {
        zgoOnline(false, false);
        return;
    }
    errorText.clear();
    auto* project = ZgetProject();
    if (project == nullptr)
    {
        warnProjectMissing();
        zgoOnline(false, false);
        return;
    }
    ZEditorPanel::ZsetOnlineMode(1, 0, nullptr);
    const auto projectFile = project->ZgetProjectFileToBackUp();
    if (projectFile == juce::File())
    {
        pushDesigns(*project, {});
        return;
    }

    // Packing a project file of tens of megabytes must not stop the window: a worker packs it and
    // hands the bytes back; going back to design mode meanwhile makes the result stale.
    const int generation = ++packGeneration;
    ZFileJobThread::ZrunFileJob(
        [projectFile, archiveFile = ZProjectContainer::ZgetProjectArchiveFile(),
         alive = juce::Component::SafePointer<ZProjectEditorPanel>(this), generation]
        {
            auto archive = ZProjectContainer::ZpackProjectArchive(projectFile, archiveFile);
            juce::MessageManager::callAsync(
                [alive, generation, bytes = std::move(archive)]
                {
                    if (alive != nullptr)
                        alive->archivePacked(generation, bytes);
                });
        });
}

void ZProjectEditorPanel::warnProjectMissing()
{
    errorText << "\n" << ZgetMessageText(noProjectMessageId);
    ZwarnOkCancel(errorText);
}

void ZProjectEditorPanel::archivePacked(int generation, const juce::MemoryBlock& archive)
{
    ZASSERT_MESSAGE_THREAD();
    if (generation != packGeneration || ! online || monitoring)
        return;
    auto* project = ZgetProject();
    if (project == nullptr)
    {
        warnProjectMissing();
        zgoOnline(false, false);
        return;
    }
    pushDesigns(*project, archive);
}

void ZProjectEditorPanel::pushDesigns(ZProjectContainer& project, const juce::MemoryBlock& archive)
{
    const juce::ScopedLock lock(monitorLock);
    juce::Array<ZPhysicalDevice*> pushed;
    const auto record = goOnlineRecord;
    if (! project.ZprepareProjectPush(*record, pushed, errorText, archive))
    {
        ZwarnOkCancel(errorText);
        zgoOnline(false, false);
        return;
    }
    monitoredDevices = pushed;
    ZreadPeriodicParameters();
    zstartMonitorDevieList();
    updateLoadProgress();
    if (zcheckMonitoredDeviceReady())
        finishLoading();
}

//==============================================================================
void ZProjectEditorPanel::zstartMonitorDevieList()
{
    ZASSERT_MESSAGE_THREAD();
    if (monitoring)
    {
        ZwriteLogString(ZLOG_ERROR, "ZProjectEditorPanel::zstartMonitorDevieList: Monitoring already started! Error!");
        return;
    }
    const juce::ScopedLock lock(monitorLock);
    monitoring = true;
    for (auto* device : monitoredDevices)
        if (device != nullptr)
            device->ZaddStatusListener(this);
}

void ZProjectEditorPanel::zstopMonitorDevieList()
{
    ZASSERT_MESSAGE_THREAD();
    if (! monitoring)
    {
        ZwriteLogString(ZLOG_ERROR, "ZProjectEditorPanel::zstopMonitorDevieList: Monitoring NOT started! Error!");
        return;
    }
    {
        const juce::ScopedLock lock(monitorLock);
        for (auto* device : monitoredDevices)
            if (device != nullptr)
                device->ZremoveStatusListener(this);
        monitoring = false;
    }
    hideProgress();
}

bool ZProjectEditorPanel::zcheckMonitoredDeviceReady()
{
    ZASSERT_MESSAGE_THREAD();
    if (! monitoring)
    {
        ZwriteLogString(ZLOG_ERROR, "ZProjectEditorPanel::zcheckMonitoredDeviceReady: Monitoring NOT started! Error!");
        return true;
    }
    {
        const juce::ScopedLock lock(monitorLock);
        for (auto* device : monitoredDevices)
        {
            if (device == nullptr)
                continue;
            auto* proxy = device->ZgetProxy();
            if (proxy == nullptr || proxy->ZgetState() != proxyOnlineWithDesign)
                return false;
        }
    }

    if (auto* project = ZgetProject())
    {
        int iterator = 0;
        while (auto* child = project->ZgetNextChild(iterator))
        {
            auto* device = dynamic_cast<ZProjectDeviceInterface*>(child);
            if (device == nullptr || ! device->ZisMappedDeviceOnline())
                continue;
            if (! device->ZunmuteAllDanteTransmit(0, 0))
            {
                ZwriteLogString(ZLOG_ERROR, "ZProjectEditorPanel::zcheckMonitoredDeviceReady: Unmuting the Dante "
                                            "transmitters failed for "
                                                + device->ZgetMappedDeviceName());
                break;
            }
        }
    }
    if (auto* manager = ZDSPProxyManager::ZgetInstance())
        manager->ZsetPeriodicRead(true);
    return true;
}

void ZProjectEditorPanel::zclearDeviceMonitorList()
{
    ZASSERT_MESSAGE_THREAD();
    if (monitoring)
    {
        ZwriteLogString(ZLOG_ERROR, "ZProjectEditorPanel::zclearDeviceMonitorList: Monitoring in progress! Cannot "
                                    "clear list! Error!");
        return;
    }
    const juce::ScopedLock lock(monitorLock);
    monitoredDevices.clear();
    monitoredDevices.minimiseStorageOverheads();
}

void ZProjectEditorPanel::finishLoading()
{
    zstopMonitorDevieList();
    zclearDeviceMonitorList();
    hideProgress();
    allDevicesLoaded = true;
    // Loaded devices run no preset: "Select Preset" becomes the on-line choice even when the
    // selector showed it already, which the selector would not report.
    auto& selector = ZgetProjectTitleBar().ZgetPresetSelector();
    if (selector.getSelectedId() != ZProjectTitleBar::noPresetItemId)
    {
        selector.setSelectedId(ZProjectTitleBar::noPresetItemId, juce::sendNotificationAsync);
        return;
    }
    juce::MessageManager::callAsync(
        [alive = juce::Component::SafePointer<ZProjectEditorPanel>(this)]
        {
            if (alive != nullptr && alive->online)
                alive->ZtitleComboBoxActionHandler(ZProjectTitleBar::noPresetItemId);
        });
}

void ZProjectEditorPanel::updateLoadProgress()
{
    const juce::ScopedLock lock(monitorLock);
    if (monitoredDevices.isEmpty())
        return;
    double sum = 0.0;
    for (auto* device : monitoredDevices)
    {
        auto* proxy = device != nullptr ? device->ZgetProxy() : nullptr;
        auto* record = proxy != nullptr ? proxy->ZgetUploadProgress() : nullptr;
        if (record == nullptr)
            continue;
        sum += record->ZisUploadInProgress() ? juce::jlimit(0.0, 1.0, record->ZgetUploadProgressValue()) : 1.0;
    }
    loadProgress = sum / monitoredDevices.size();
}

void ZProjectEditorPanel::ZdeviceLinkStateChanged(ZPhysicalDevice* device, int)
{
    ZASSERT_MESSAGE_THREAD();
    if (! monitoring || ! ZgetMonitoredDevices().contains(device))
        return;
    updateLoadProgress();
    if (zcheckMonitoredDeviceReady())
        finishLoading();
}

void ZProjectEditorPanel::ZdeviceExtendedStatusChanged(ZPhysicalDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    if (monitoring && ZgetMonitoredDevices().contains(device))
        updateLoadProgress();
}

void ZProjectEditorPanel::ZdeviceDestroyed(ZPhysicalDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    if (device == nullptr)
        return;
    {
        const juce::ScopedLock lock(monitorLock);
        device->ZremoveStatusListener(this);
        // The array gives storage back by itself as it shrinks.
        monitoredDevices.removeAllInstancesOf(device);
    }
    // The others may all be ready already and report nothing more: decide over them once the
    // device is gone.
    if (monitoring)
        juce::MessageManager::callAsync(
            [alive = juce::Component::SafePointer<ZProjectEditorPanel>(this)]
            {
                if (alive == nullptr || ! alive->monitoring)
                    return;
                alive->updateLoadProgress();
                if (alive->zcheckMonitoredDeviceReady())
                    alive->finishLoading();
            });
}
