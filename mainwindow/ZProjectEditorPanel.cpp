#include "mainwindow/ZProjectEditorPanel.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "editors/ZProjectEditor.h"
#include "gui/ZProjectTitleBar.h"
#include "gui/ZSelectableDisplay.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectPresetContainer.h"
#include "platform/ZThreadCheck.h"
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
} // namespace

ZProjectEditorPanel::ZProjectEditorPanel() : ZEditorPanel(nullptr, projectTitleBar)
{
    auto& bar = ZgetProjectTitleBar();
    bar.ZsetOnlineMode(false);
    bar.ZsetBackgroundColour(juce::Colour(projectTitleColour));
    bar.repaint();
}

ZProjectEditorPanel::~ZProjectEditorPanel()
{
    leaveProject();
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
    ZgetProjectTitleBar().ZsetPresetList(names,
                                         online ? presets->ZgetLastOnlinePreset() : presets->ZgetLastOfflinePreset());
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
