#include "mainwindow/ZEditorPanel.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "controlblocks/ZCTLModuleComponent.h"
#include "devices/ZBaseDevice.h"
#include "editors/ZSchematicEditor.h"
#include "gui/ZBaseEditor.h"
#include "gui/ZScrollWindow.h"
#include "gui/controls/ZControlDisplay.h"
#include "mainwindow/ZControlPanel.h"
#include "mainwindow/ZMultiPageControlPanel.h"
#include "mainwindow/ZMultiPageEditorPanel.h"
#include "mainwindow/ZMultiPageLobrateEditorPanel.h"
#include "mainwindow/ZSiteManagerEditorPanel.h"
#include "model/ZComponentEditingAttributes.h"
#include "model/ZNamedComponent.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZUndoableContainer.h"
#include "panels/ZExpandableControlPanelContainer.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZAWDSPModuleComponent.h"
#include "schematic/ZControlSchematicContainer.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
// A second window of one container (sub-index 1) is kept this far up the key space.
constexpr int secondWindowKey = 0x10000;

// The project's controller master: the DSP device whose controls the controller editor binds to.
constexpr int controllerMasterOption = 1;

// The control-panel document that a module's template fills.
constexpr int expandablePanelId = 130021;

/** The channel layout of a module's panel: a DSP module by its points, bands and (DSP type 0 only)
    the physical channels of an IO module, an AW module by its channel count, any other block by
    its points. */
ZEditorPanel::ChannelLayout moduleLayout(ZCompilableComponent& module)
{
    ZEditorPanel::ChannelLayout layout;
    module.ZgetOutputPointLabels(layout.outputLabels, 0);
    layout.outputs = layout.outputLabels.size();
    if (auto* aw = dynamic_cast<ZAWDSPModuleComponent*>(&module))
    {
        layout.inputs = aw->ZgetChannelCount();
        return layout;
    }
    module.ZgetInputPointLabels(layout.inputLabels, 0);
    layout.inputs = layout.inputLabels.size();
    if (auto* dsp = dynamic_cast<ZDSPModuleComponent*>(&module))
    {
        layout.bands = dsp->ZgetFrequencyCount();
        // Only an IO module knows the channels its device really has; -1 elsewhere.
        const int inputLimit = dsp->ZgetPhysicalInputCount(), outputLimit = dsp->ZgetPhysicalOutputCount();
        if (module.ZgetDSPType() == 0)
        {
            if (inputLimit > 0 && inputLimit < layout.inputs)
                layout.inputs = inputLimit;
            if (outputLimit > 0 && outputLimit < layout.outputs)
                layout.outputs = outputLimit;
        }
        layout.inputLimit = juce::jmax(0, inputLimit);
        layout.outputLimit = juce::jmax(0, outputLimit);
    }
    return layout;
}

/** What an open panel of the modules is bound again with: an AW module gives its channel count
    (NUM_CH) and nothing else, so the copies follow the channels the module has now; every other
    panel takes the layout it was built with. */
ZEditorPanel::ChannelLayout reboundLayout(const juce::Array<ZCompilableComponent*>& modules, ZBaseDevice* device,
                                          const ZEditorPanel::ChannelLayout& built)
{
    auto* aw =
        device == nullptr && ! modules.isEmpty() ? dynamic_cast<ZAWDSPModuleComponent*>(modules.getFirst()) : nullptr;
    if (aw == nullptr)
        return built;
    ZEditorPanel::ChannelLayout layout;
    layout.inputs = aw->ZgetChannelCount();
    return layout;
}

/** A request whose module cannot be found: the log line, then message 242 to the user. */
void reportModuleNotFound(const char* logText)
{
    ZwriteLog(ZLOG_ERROR, logText);
    ZwarnOkCancel(ZgetMessageText(ZEditorPanel::cannotLocateModuleMessageId));
}

/** A simple device's panel: the device names the channels, its IO module says how many. */
ZEditorPanel::ChannelLayout deviceLayout(ZBaseDevice* device, ZCompilableComponent& module)
{
    ZEditorPanel::ChannelLayout layout;
    if (auto* connected = dynamic_cast<ZConnectivityComponent*>(device))
    {
        connected->ZgetInputPointLabels(layout.inputLabels, 0);
        connected->ZgetOutputPointLabels(layout.outputLabels, 0);
    }
    layout.inputs = module.ZgetNumInputPoints();
    layout.outputs = module.ZgetNumOutputPoints();
    return layout;
}

/** The module as the panels take it: a compilable block, or null. */
ZCompilableComponent* compilable(ZComponent* module)
{
    return dynamic_cast<ZCompilableComponent*>(module);
}

ZBaseDevice* controllerMasterOf(ZBaseContainer& container)
{
    auto* component = dynamic_cast<ZComponent*>(&container);
    auto* project = component != nullptr ? dynamic_cast<ZProjectContainer*>(component->ZgetProjectContainer()) : nullptr;
    if (project == nullptr || ! project->ZhasOptionDevice(controllerMasterOption))
        return nullptr;
    return dynamic_cast<ZBaseDevice*>(project->ZgetChild(project->ZgetOptionDeviceCompID(controllerMasterOption)));
}
} // namespace

ZEditorPanel::ZEditorPanel(ZBaseTitleBarPanel* parent, int titleBarKind) : ZBaseTitleBarPanel(parent, titleBarKind) {}

ZEditorPanel::~ZEditorPanel()
{
    detachEditor();
    for (auto* child : childWindows())
        unlink(*child);
    deviceControlPanels.clear();
    parameterPanels.clear();
    childEditorPanels.clear();
    ownedEditor.reset();
}

//==============================================================================
ZBaseEditor* ZEditorPanel::baseEditor() const
{
    return dynamic_cast<ZBaseEditor*>(editor);
}

ZSchematicContainer* ZEditorPanel::shownSchematic() const
{
    if (dynamic_cast<ZSchematicEditor*>(editor) == nullptr)
        return nullptr;
    return dynamic_cast<ZSchematicContainer*>(editor->ZgetDisplayedContainer());
}

void ZEditorPanel::ZsetEditor(std::unique_ptr<ZSelectableDisplay> newEditor)
{
    ZASSERT_MESSAGE_THREAD();
    if (newEditor == nullptr || newEditor.get() == editor)
        return;
    newEditor->ZinstantiateContainerGUIComponent();
    auto* shown = newEditor.get();
    install(shown);
    ownedEditor = std::move(newEditor);
}

void ZEditorPanel::ZsetLentEditor(ZSelectableDisplay* newEditor)
{
    ZASSERT_MESSAGE_THREAD();
    if (newEditor == nullptr || newEditor == editor)
        return;
    install(newEditor);
    ownedEditor.reset();
}

void ZEditorPanel::install(ZSelectableDisplay* newEditor)
{
    ZgetContentHolder().removeAllChildren();
    detachEditor();
    // The previous owned editor stays alive until the caller replaces it: it may be the one that
    // asked for the change.
    editor = newEditor;
    if (auto* base = baseEditor())
        base->ZaddEditorListener(this);
    editor->ZaddListener(static_cast<ZSelectableDisplayListener*>(this));
    editor->addChangeListener(this);

    const bool editable = baseEditor() != nullptr && baseEditor()->ZisEditable();
    editor->ZupdatePropertyAndLibraryPanels(editable);
    if (auto* bar = ZgetTitleBar())
    {
        if (baseEditor() != nullptr && baseEditor()->ZisZoomable())
            bar->ZshowZoomSlider();
        else
            bar->ZhideZoomSlider();
        bar->resized();
    }
    updateDeviceResourceButton();
    ZgetContentHolder().addAndMakeVisible(*editor);
    layOutEditor(ZgetZoom());
    zrefreshEditorLiveUpdates();
    zeditorInstalled();
}

void ZEditorPanel::detachEditor()
{
    if (editor == nullptr)
        return;
    ZgetContentHolder().removeChildComponent(editor);
    auto* base = baseEditor();
    if (base != nullptr)
        base->ZsetLiveUpdates(false);
    editor->ZclearSelection();
    if (base != nullptr)
        base->ZremoveEditorListener(this);
    editor->ZremoveListener(static_cast<ZSelectableDisplayListener*>(this));
    editor->removeChangeListener(this);
    editor = nullptr;
}

void ZEditorPanel::zrefreshEditorLiveUpdates()
{
    if (auto* base = baseEditor())
        base->ZsetLiveUpdates(ZisShown() && ZgetOnlineMode() == 1);
}

void ZEditorPanel::layOutEditor(double zoom)
{
    auto* viewport = ZgetScrollWindow();
    if (editor == nullptr || viewport == nullptr)
        return;
    const auto viewPosition = viewport->getViewPosition();
    int width = editor->getWidth(), height = editor->getHeight();
    if (auto* shown = editor->ZgetDisplayedContainer())
    {
        width = shown->ZgetContainerWidth();
        height = shown->ZgetContainerHeight();
    }
    editor->setTransform(juce::AffineTransform::scale(zoom));
    editor->setBounds(0, 0, width, height);
    ZgetContentHolder().setSize(juce::roundToInt(width * zoom), juce::roundToInt(height * zoom));
    viewport->setViewPosition(viewPosition);
}

//==============================================================================
void ZEditorPanel::resized()
{
    ZBaseTitleBarPanel::resized();
    layOutEditor(ZgetZoom());
    for (auto* child : childWindows())
    {
        child->ZfitInParent();
        if (childrenTiled && child->isVisible() && child->ZisTiled())
            child->ZreapplyTileLayout();
    }
}

void ZEditorPanel::ZsetZoom(double zoom)
{
    ZASSERT_MESSAGE_THREAD();
    layOutEditor(juce::jlimit(ZTitleBar::minimumZoom, ZTitleBar::maximumZoom, zoom));
    ZBaseTitleBarPanel::ZsetZoom(zoom);
}

void ZEditorPanel::ZgeometryChanged()
{
    if (editor != nullptr)
        editor->ZmarkContainerModified();
}

//==============================================================================
juce::Array<ZBaseTitleBarPanel*> ZEditorPanel::childWindows() const
{
    juce::Array<ZBaseTitleBarPanel*> windows;
    for (const auto& [key, child] : childEditorPanels)
        windows.add(child.panel.get());
    for (const auto& [id, child] : parameterPanels)
        windows.add(child.panel.get());
    for (const auto& [id, child] : deviceControlPanels)
        windows.add(child.panel.get());
    return windows;
}

ZEditorPanel* ZEditorPanel::ZgetChildEditorPanel(int key) const
{
    const auto found = childEditorPanels.find(key);
    return found != childEditorPanels.end() ? found->second.panel.get() : nullptr;
}

ZControlPanel* ZEditorPanel::ZgetParameterPanel(juce::uint16 componentId) const
{
    const auto found = parameterPanels.find(componentId);
    return found != parameterPanels.end() ? found->second.panel.get() : nullptr;
}

ZBaseTitleBarPanel* ZEditorPanel::ZgetDeviceControlPanel(juce::uint16 componentId) const
{
    const auto found = deviceControlPanels.find(componentId);
    return found != deviceControlPanels.end() ? found->second.panel.get() : nullptr;
}

void ZEditorPanel::unlink(ZBaseTitleBarPanel& child)
{
    child.ZremovePanelListener(this);
    removeChildComponent(&child);
}

ZControlPanel* ZEditorPanel::zaddParameterPanel(juce::uint16 componentId, std::unique_ptr<ZControlPanel> panel,
                                                std::unique_ptr<ZUndoableContainer> document, ZBaseDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    closeParameterPanel(componentId);
    auto* added = panel.get();
    if (added == nullptr)
        return nullptr;
    addAndMakeVisible(*added);
    added->ZaddPanelListener(this);
    parameterPanels[componentId] = { std::move(document), std::move(panel), device };
    return added;
}

ZBaseTitleBarPanel* ZEditorPanel::zaddDeviceControlPanel(juce::uint16 componentId,
                                                         std::unique_ptr<ZBaseTitleBarPanel> panel, ZBaseDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    closeDeviceControlPanel(componentId);
    auto* added = panel.get();
    if (added == nullptr)
        return nullptr;
    addAndMakeVisible(*added);
    added->ZaddPanelListener(this);
    deviceControlPanels[componentId] = { std::move(panel), device };
    return added;
}

//==============================================================================
void ZEditorPanel::ZeditContainerRequest(juce::uint16 componentId, int subIndex, ZBaseContainer* container, int)
{
    ZASSERT_MESSAGE_THREAD();
    if (container == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZEditorPanel::ZeditContainerRequest: Cannot edit child container component.");
        return;
    }
    const int key = ZchildKey(subIndex, componentId);
    int x = 10, y = 10;
    if (auto* sizable = dynamic_cast<ZSizableComponent*>(container))
    {
        const auto view = ZgetScrollWindow()->getViewPosition();
        x = sizable->ZgetX() - view.x + childOffset;
        y = sizable->ZgetY() - view.y + childOffset;
    }

    ZEditorPanel* panel = ZgetChildEditorPanel(key);
    if (panel != nullptr)
        panel->ZfitInParent();
    else
        panel = ZcreateChildEditorPanel(key, x, y, container);
    if (panel == nullptr)
        return;

    if (dynamic_cast<ZProjectScheduleContainer*>(container) != nullptr)
        panel->ZsetTitle("Project Schedule Editor");
    else if (dynamic_cast<ZControlSchematicContainer*>(container) != nullptr)
        panel->ZsetTitle("Project Controller Editor");
    else if (auto* named = dynamic_cast<ZNamedComponent*>(container))
        panel->ZsetTitle(named->ZgetName());
    panel->ZshowPanel();
    ++openChildCount;
}

ZEditorPanel* ZEditorPanel::ZcreateChildEditorPanel(int key, int x, int y, ZBaseContainer* container)
{
    ZASSERT_MESSAGE_THREAD();
    if (editor == nullptr || container == nullptr)
        return nullptr;
    int panelType = -1;
    juce::OwnedArray<ZBaseObject> editors;
    if (! container->ZcreateObjectEditor(editor, panelType, editors)
        || ! (panelType == multiPagePanel || panelType == multiPageLobratePanel || ! editors.isEmpty()))
        return nullptr;
    if (panelType < plainEditorPanel || panelType > multiPageLobratePanel)
    {
        ZwriteLog(ZLOG_ERROR, "ZEditorPanel::ZcreateChildEditorPanel: Invalid panelType");
        return nullptr;
    }
    const bool multiPage = panelType == multiPagePanel || panelType == multiPageLobratePanel;
    std::unique_ptr<ZSelectableDisplay> childEditor;
    if (! multiPage && panelType != siteManagerPanel)
    {
        childEditor.reset(dynamic_cast<ZSelectableDisplay*>(editors.getFirst()));
        if (childEditor == nullptr)
            return nullptr;
        editors.removeObject(editors.getFirst(), false);
    }

    auto* attributes = container->ZgetEditingAttributesIfPresent();
    if (attributes == nullptr)
    {
        // First opening: below the pointer's spot at this panel's zoom, as wide as the container
        // plus a margin up to a size that leaves room for others.
        const int width = container->ZgetContainerWidth();
        const auto at = zoomedChildPosition(x, y);
        attributes = container->ZgetEditingAttributes();
        attributes->ZsetPosition(at.x, at.y);
        attributes->ZsetSize(width <= widestFirstWidth ? width + 20 : firstSizeLimit,
                             juce::jmin(container->ZgetContainerHeight(), firstSizeLimit));
        attributes->ZsetScale(ZComponentEditingAttributes::defaultScale);
    }

    std::unique_ptr<ZEditorPanel> owned;
    if (multiPage)
    {
        std::unique_ptr<ZMultiPageEditorPanel> pages;
        if (panelType == multiPageLobratePanel)
            pages = std::make_unique<ZMultiPageLobrateEditorPanel>(this);
        else
            pages = std::make_unique<ZMultiPageEditorPanel>(this);
        pages->ZsetPages(editor, editors, container);
        owned = std::move(pages);
    }
    else if (panelType == siteManagerPanel)
    {
        auto siteManager = std::make_unique<ZSiteManagerEditorPanel>(this);
        siteManager->ZsetSiteManagerEditors(editor, editors, container);
        owned = std::move(siteManager);
    }
    else
    {
        owned = std::make_unique<ZEditorPanel>(this);
        owned->ZsetEditor(std::move(childEditor));
    }
    auto* panel = owned.get();

    // A device's schematic is checked against the device's model and processor; one of a fixed
    // architecture is only changed by a super user.
    if (auto* device = dynamic_cast<ZBaseDevice*>(container))
        if (auto* schematicEditor = dynamic_cast<ZSchematicEditor*>(panel->ZgetEditor()))
        {
            schematicEditor->ZsetDefinitionNames(device->ZgetPhysicalModel(), device->ZgetProcessorName());
            schematicEditor->ZsetInteractive(ZSystemSettings::Zget().ZisSuperUser()
                                             || ! device->ZhasFixedArchitecture());
        }

    childEditorPanels[key] = { std::move(owned), container };
    addAndMakeVisible(*panel);
    panel->ZsetBoundsInsideParent(attributes->ZgetX(), attributes->ZgetY(), attributes->ZgetWidth(),
                                  attributes->ZgetHeight());
    panel->ZsetZoom(attributes->ZgetScale());
    panel->ZsetEditingAttributes(attributes);
    panel->ZaddPanelListener(this);

    if (auto* device = dynamic_cast<ZBaseDevice*>(container))
        panel->ZsetOnlineMode(ZgetOnlineMode(), device->ZgetMappedDeviceID64(), device->ZgetControlDriverAttributes());
    else if (dynamic_cast<ZControlSchematicContainer*>(container) != nullptr)
    {
        if (auto* master = controllerMasterOf(*container))
            panel->ZsetOnlineMode(ZgetOnlineMode(), master->ZgetMappedDeviceID64(),
                                  master->ZgetControlDriverAttributes());
    }
    else
        panel->ZsetOnlineMode(ZgetOnlineMode(), ZgetDeviceId(), ZgetDriverAttributes());
    panel->ZreadPeriodicParameters();

    if (auto* presets = editor->ZgetProjectPresetContainer())
    {
        panel->ZhighlightPreset(ZgetOnlineMode() != 0 ? presets->ZgetLastOnlinePreset()
                                                      : presets->ZgetLastOfflinePreset());
        panel->ZhighlightPresetMembers();
    }
    return panel;
}

//==============================================================================
template <typename Map>
bool ZEditorPanel::closeIn(Map& windows, typename Map::key_type key)
{
    const auto found = windows.find(key);
    if (found == windows.end())
        return false;
    // Out of the map first: whatever the window's going sets off finds it no more.
    auto closing = std::move(found->second);
    windows.erase(found);
    unlink(*closing.panel);
    closing.panel.reset();
    return true;
}

bool ZEditorPanel::closeChildEditor(int key)
{
    return closeIn(childEditorPanels, key);
}

bool ZEditorPanel::closeParameterPanel(juce::uint16 componentId)
{
    return closeIn(parameterPanels, componentId);
}

bool ZEditorPanel::closeDeviceControlPanel(juce::uint16 componentId)
{
    return closeIn(deviceControlPanels, componentId);
}

void ZEditorPanel::ZcloseContainerEditorRequest(juce::uint16 componentId, ZBaseContainer*)
{
    ZASSERT_MESSAGE_THREAD();
    closeChildEditor(componentId);
    closeChildEditor(componentId + secondWindowKey);
}

void ZEditorPanel::ZcloseParameterEditorRequest(juce::uint16 componentId)
{
    ZASSERT_MESSAGE_THREAD();
    closeParameterPanel(componentId);
}

void ZEditorPanel::ZisParameterEditorOpenRequest(juce::uint16 componentId, bool& isOpen)
{
    auto* panel = ZgetParameterPanel(componentId);
    if (panel == nullptr || ! panel->ZisShown())
        return;
    for (auto* ancestor = panel->ZgetParentPanel(); ancestor != nullptr; ancestor = ancestor->ZgetParentPanel())
        if (ancestor == this)
        {
            isOpen = true;
            return;
        }
}

void ZEditorPanel::ZcloseDeviceControlContainerRequest(juce::uint16 componentId, ZBaseDevice*)
{
    ZASSERT_MESSAGE_THREAD();
    closeDeviceControlPanel(componentId);
}

void ZEditorPanel::ZeditComponentRemoveRequest(juce::uint16 componentId)
{
    ZASSERT_MESSAGE_THREAD();
    const bool first = closeChildEditor(componentId);
    const bool second = closeChildEditor(componentId + secondWindowKey);
    if (first || second || closeParameterPanel(componentId) || closeDeviceControlPanel(componentId))
        return;
    ZwriteLogString(ZLOG_DEBUG, "ZEditorPanel::ZeditComponentRemoveRequest: component editing panel not found. ID:"
                                    + juce::String(componentId));
}

void ZEditorPanel::ZeditorResized(int width, int height)
{
    auto& content = ZgetContentHolder();
    if (content.getWidth() == width && content.getHeight() == height)
        return;
    content.setSize(width, height);
    if (auto* viewport = ZgetScrollWindow())
        viewport->setViewPosition(viewport->getViewPosition());
}

void ZEditorPanel::ZeditorDragOver(int x, int y)
{
    auto* viewport = ZgetScrollWindow();
    if (viewport == nullptr)
        return;
    const double zoom = ZgetZoom();
    x = (int) (x * zoom);
    y = (int) (y * zoom);
    auto view = viewport->getViewArea();
    const auto& content = ZgetContentHolder();

    // One step toward the edge the pointer came near, then back inside the content.
    const auto step = [](int pointer, int start, int length, int extent)
    {
        if (start > 0 && pointer - start < autoScrollStep)
            start -= autoScrollStep;
        else if (start + length < extent && pointer > start + length - autoScrollStep)
            start += autoScrollStep;
        return juce::jlimit(0, juce::jmax(0, extent - length), start);
    };
    const int vx = step(x, view.getX(), view.getWidth(), content.getWidth());
    const int vy = step(y, view.getY(), view.getHeight(), content.getHeight());
    viewport->setViewPosition(vx, vy);
}

//==============================================================================
void ZEditorPanel::ZtitleButtonActionHandler(int buttonId)
{
    switch (buttonId)
    {
        case ZTitleBar::saveButton:
        {
            const juce::Component::SafePointer<juce::Component> alive(this);
            ZBaseTitleBarPanel::ZtitleButtonActionHandler(buttonId);
            if (alive == nullptr || editor == nullptr)
                return;
            if (auto* shown = dynamic_cast<ZComponent*>(editor->ZgetDisplayedContainer()))
                shown->ZsetModifiedFlag(false);
            return;
        }
        case ZTitleBar::muteButton:
        case ZTitleBar::unmuteButton:
            // Muting belongs to the project's own bar; a child window never shows these buttons.
            if (ZgetParentPanel() != nullptr)
                ZwriteLogString(ZLOG_ERROR, "ZEditorPanel::ZtitleButtonActionHandler: Unexpected title bar button ID:"
                                                + juce::String(buttonId));
            return;
        case ZTitleBar::deviceResourceButton:
            requestDeviceResources();
            return;
        default:
            ZBaseTitleBarPanel::ZtitleButtonActionHandler(buttonId);
    }
}

void ZEditorPanel::requestDeviceResources()
{
    SystemModules m;
    // A schematic loaded without its fixed modules has no resources to show.
    if (! shownSystemModules(m))
        return;
    const auto id = m.hardware->ZgetCompID();
    baseEditor()->ZcallEditorListeners([&](ZEditorListener& l)
                                       { l.ZeditDeviceResourceRequest(id, m.hardware, m.system); });
}

bool ZEditorPanel::shownSystemModules(SystemModules& m) const
{
    auto* schematic = shownSchematic();
    if (schematic == nullptr)
        return false;
    schematic->ZgetSystemModules(m.title, m.firstAudioInput, m.hardware, m.system, m.cpu);
    return m.hardware != nullptr && m.system != nullptr;
}

void ZEditorPanel::updateDeviceResourceButton()
{
    auto* bar = ZgetTitleBar();
    if (bar == nullptr)
        return;
    // What a device's design takes of its resources is read from the device, so only on line.
    if (ZgetOnlineMode() != 0 && dynamic_cast<ZSchematicEditor*>(editor) != nullptr)
        bar->ZshowButton(ZTitleBar::deviceResourceButton);
    else
        bar->ZhideButton(ZTitleBar::deviceResourceButton);
    bar->resized();
}

void ZEditorPanel::refreshParameterPanelsLiveUpdates()
{
    for (auto& [id, child] : parameterPanels)
        child.panel->ZrefreshLiveUpdates();
    // A child editor's own live values follow its parent's visibility as well.
    for (auto& [key, child] : childEditorPanels)
    {
        child.panel->zrefreshEditorLiveUpdates();
        child.panel->refreshParameterPanelsLiveUpdates();
    }
}

void ZEditorPanel::ZshowPanel()
{
    ZBaseTitleBarPanel::ZshowPanel();
    zrefreshEditorLiveUpdates();
    refreshParameterPanelsLiveUpdates();
}

void ZEditorPanel::ZhidePanel()
{
    ZBaseTitleBarPanel::ZhidePanel();
    zrefreshEditorLiveUpdates();
    refreshParameterPanelsLiveUpdates();
}

void ZEditorPanel::ZactivateIfSame(ZBaseTitleBarPanel* panel)
{
    ZBaseTitleBarPanel::ZactivateIfSame(panel);
    for (auto* child : childWindows())
        child->ZactivateIfSame(panel);
    if (panel != this && editor != nullptr)
        editor->ZclearSelection();
}

void ZEditorPanel::ZhighlightPreset(int presetNumber)
{
    if (editor != nullptr)
        editor->ZhighlightPresetModules(presetNumber);
    for (auto& [key, child] : childEditorPanels)
        child.panel->ZhighlightPreset(presetNumber);
    for (auto& [id, child] : parameterPanels)
        child.panel->ZhighlightPreset(presetNumber);
}

void ZEditorPanel::ZhighlightPresetMembers()
{
    if (editor != nullptr)
        editor->ZhighlightModulesInAnyPreset();
    for (auto& [key, child] : childEditorPanels)
        child.panel->ZhighlightPresetMembers();
    for (auto& [id, child] : parameterPanels)
        child.panel->ZhighlightPresetMembers();
}

void ZEditorPanel::ZreadPeriodicParameters()
{
    for (auto* child : childWindows())
        child->ZreadPeriodicParameters();
}

void ZEditorPanel::ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes)
{
    ZASSERT_MESSAGE_THREAD();
    auto* base = baseEditor();
    if (onLine == 0 && base != nullptr)
        base->ZsetLiveUpdates(false);
    ZBaseTitleBarPanel::ZsetOnlineMode(onLine, deviceId, driverAttributes);
    updateDeviceResourceButton();
    if (editor != nullptr)
        editor->ZsetDisplayMode(onLine);
    if (base != nullptr)
        base->ZsetEditable(onLine == 0);
    if (onLine != 0)
        zrefreshEditorLiveUpdates();

    for (auto& [key, child] : childEditorPanels)
    {
        juce::int64 childId = 0;
        ZAttributeValueList* childAttributes = nullptr;
        if (auto* device = dynamic_cast<ZBaseDevice*>(child.container))
        {
            childId = device->ZgetMappedDeviceID64();
            childAttributes = device->ZgetControlDriverAttributes();
        }
        else if (dynamic_cast<ZControlSchematicContainer*>(child.container) != nullptr)
        {
            if (auto* master = controllerMasterOf(*child.container))
                childId = master->ZgetMappedDeviceID64();
        }
        child.panel->ZsetOnlineMode(onLine, childId, childAttributes);
    }
    for (auto& [id, child] : parameterPanels)
        child.panel->ZsetOnlineMode(onLine, child.device != nullptr ? child.device->ZgetMappedDeviceID64() : deviceId,
                                    driverAttributes);
    for (auto& [id, child] : deviceControlPanels)
        child.panel->ZsetOnlineMode(onLine, child.device != nullptr ? child.device->ZgetMappedDeviceID64() : 0,
                                    child.device != nullptr ? child.device->ZgetControlDriverAttributes() : nullptr);
}

//==============================================================================
void ZEditorPanel::ZtileChildPanels()
{
    juce::Array<ZBaseTitleBarPanel*> tiles;
    for (auto* child : childWindows())
        if (child->isVisible() && ! child->ZisTiled())
            tiles.add(child);
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const ZBaseTitleBarPanel* a, const ZBaseTitleBarPanel* b)
                     {
                         const auto pa = a->ZgetNormalBounds(), pb = b->ZgetNormalBounds();
                         return pa.getY() != pb.getY() ? pa.getY() < pb.getY() : pa.getX() < pb.getX();
                     });
    for (int i = 0; i < tiles.size(); ++i)
        tiles.getUnchecked(i)->ZtilePanel(openChildCount, i + 1);
}

void ZEditorPanel::ZuntileChildPanels()
{
    for (auto* child : childWindows())
        if (child->isVisible() && child->ZisTiled())
            child->ZuntilePanel();
}

//==============================================================================
void ZEditorPanel::ZpanelCloseHandler(juce::Component* panel)
{
    if (auto* child = dynamic_cast<ZBaseTitleBarPanel*>(panel))
        child->ZhidePanel();
    if (openChildCount > 0)
        --openChildCount;
}

void ZEditorPanel::ZpanelActivateHandler(juce::Component* panel)
{
    zcallPanelListeners([panel](ZPanelListener& l) { l.ZpanelActivateHandler(panel); });
}

void ZEditorPanel::ZpanelPresetHandler(int presetNumber)
{
    zcallPanelListeners([presetNumber](ZPanelListener& l) { l.ZpanelPresetHandler(presetNumber); });
}

//==============================================================================
juce::Point<int> ZEditorPanel::zoomedChildPosition(int x, int y) const
{
    const double zoom = ZgetZoom();
    const int t = ZgetTitleBarHeight();
    return { (int) (x * zoom), t + (int) ((y - t) * zoom) };
}

juce::Point<int> ZEditorPanel::positionOf(const ZComponent* model) const
{
    const auto* sizable = dynamic_cast<const ZSizableComponent*>(model);
    auto* viewport = ZgetScrollWindow();
    if (sizable == nullptr || viewport == nullptr)
        return { 10, 10 };
    const auto view = viewport->getViewPosition();
    return { sizable->ZgetX() - view.x + childOffset, sizable->ZgetY() - view.y + childOffset };
}

void ZEditorPanel::highlightPresetsIn(ZBaseTitleBarPanel& child)
{
    if (auto* presets = editor != nullptr ? editor->ZgetProjectPresetContainer() : nullptr)
    {
        child.ZhighlightPreset(ZgetOnlineMode() != 0 ? presets->ZgetLastOnlinePreset()
                                                     : presets->ZgetLastOfflinePreset());
        child.ZhighlightPresetMembers();
    }
}

void ZEditorPanel::openModulePanel(juce::uint16 componentId, ZComponent* module, const char* missingModuleLog)
{
    ZASSERT_MESSAGE_THREAD();
    auto* block = compilable(module);
    if (block == nullptr)
    {
        reportModuleNotFound(missingModuleLog);
        return;
    }
    openParameterPanel(componentId, block->ZgetDefinitionName(), block->ZgetName(), { block }, nullptr,
                       moduleLayout(*block), positionOf(block));
}

void ZEditorPanel::ZeditDSPParameterRequest(juce::uint16 componentId, ZComponent* module)
{
    openModulePanel(componentId, module, "ZEditorPanel::ZeditDSPParameterRequest: Cannot edit DSP component.");
}

void ZEditorPanel::ZeditROVOZParameterRequest(juce::uint16 componentId, ZComponent* module)
{
    openModulePanel(componentId, module, "ZEditorPanel::ZeditROVOZParameterRequest: Cannot edit DSP component.");
}

void ZEditorPanel::ZeditCTLParameterRequest(juce::uint16 componentId, ZComponent* block)
{
    openModulePanel(componentId, block, "ZEditorPanel::ZeditCTLParameterRequest: Cannot edit CTL component.");
}

void ZEditorPanel::ZeditSimpleDSPDeviceParameterRequest(juce::uint16 componentId, ZBaseDevice* device,
                                                        const juce::String& title, ZDSPIOModuleComponent* module)
{
    ZASSERT_MESSAGE_THREAD();
    if (module == nullptr)
    {
        reportModuleNotFound("ZEditorPanel::ZeditSimpleDSPDeviceParameterRequest: Cannot edit DSP component.");
        return;
    }
    openParameterPanel(componentId, module->ZgetDefinitionName(), title, { module }, device,
                       deviceLayout(device, *module), positionOf(dynamic_cast<ZComponent*>(device)));
}

void ZEditorPanel::ZeditDSPMicPreParameterRequest(juce::uint16 componentId, const juce::String& name, ZComponent* first,
                                                  ZComponent* second, ZComponent* third)
{
    ZASSERT_MESSAGE_THREAD();
    auto *a = compilable(first), *b = compilable(second), *c = compilable(third);
    if (a == nullptr || b == nullptr || c == nullptr)
    {
        reportModuleNotFound("ZEditorPanel::ZeditDSPMicPreParameterRequest: Cannot edit DSP component.");
        return;
    }
    // Only a type-0 panel follows its modules when opened again; the others show what the
    // device's cards are now, so they are built afresh.
    if (a->ZgetDSPType() != 0)
        closeParameterPanel(componentId);
    const auto title = dynamic_cast<ZDSPPhysicalIOCardComponent*>(a) != nullptr
        ? a->ZgetName()
        : juce::String("Mic/Line Pre Control Panel");
    openParameterPanel(componentId, name, title, { a, b, c }, nullptr, moduleLayout(*a), positionOf(a));
}

void ZEditorPanel::ZeditDeviceResourceRequest(juce::uint16 componentId, ZComponent* first, ZComponent* second)
{
    ZASSERT_MESSAGE_THREAD();
    auto *a = compilable(first), *b = compilable(second);
    // A schematic loaded without its system modules has nothing to show.
    if (a == nullptr || b == nullptr)
    {
        reportModuleNotFound("ZEditorPanel::ZeditDeviceResourceRequest: Cannot edit DSP component.");
        return;
    }
    const int dspType = a->ZgetDSPType();
    const juce::String name = dspType == 0 ? "DeviceResource"
        : dspType == 1                     ? "TolvenDeviceResource"
                                           : "KelbrandorDeviceResource";
    juce::Point<int> position { childOffset, childOffset };
    if (auto* viewport = ZgetScrollWindow())
        position -= viewport->getViewPosition();
    openParameterPanel(componentId, name, "Device Resource", { a, b }, nullptr, moduleLayout(*a), position);
}

void ZEditorPanel::openParameterPanel(juce::uint16 componentId, const juce::String& name, const juce::String& title,
                                      const juce::Array<ZCompilableComponent*>& modules, ZBaseDevice* device,
                                      const ChannelLayout& layout, juce::Point<int> position)
{
    ZControlPanel* panel = ZgetParameterPanel(componentId);
    if (panel != nullptr)
    {
        // Open already: the copies follow the module's channels now, and the panel comes back.
        auto& kept = parameterPanels[componentId];
        if (auto* expandable = dynamic_cast<ZExpandableControlPanelContainer*>(kept.document.get()))
        {
            const auto rebound = reboundLayout(modules, device, layout);
            expandable->ZexpandMultiChannelControlElements(rebound.inputs, rebound.outputs, rebound.bands, 0,
                                                           &rebound.inputLabels, &rebound.outputLabels,
                                                           rebound.inputLimit, rebound.outputLimit, modules);
            panel->ZfitInParent();
            panel->ZsetZoom(panel->ZgetZoom());
        }
    }
    else
        panel = buildParameterPanel(componentId, position.x, position.y, name, modules, device, layout);

    if (panel == nullptr)
    {
        ZwarnOkCancel(ZgetMessageText(cannotLocateModuleMessageId));
        return;
    }
    panel->ZsetTitle(title);
    panel->ZshowPanel();
    ++openChildCount;
}

ZControlPanel* ZEditorPanel::zcreateModuleParameterPanel(juce::uint16 componentId, int x, int y,
                                                         const juce::String& name,
                                                         const juce::Array<ZCompilableComponent*>& modules)
{
    if (modules.isEmpty() || modules.getFirst() == nullptr)
        return nullptr;
    return buildParameterPanel(componentId, x, y, name, modules, nullptr, moduleLayout(*modules.getFirst()));
}

ZControlPanel* ZEditorPanel::zcreateDeviceParameterPanel(juce::uint16 componentId, int x, int y,
                                                         const juce::String& name,
                                                         const juce::Array<ZCompilableComponent*>& modules,
                                                         ZBaseDevice* device)
{
    if (modules.isEmpty() || modules.getFirst() == nullptr)
        return nullptr;
    return buildParameterPanel(componentId, x, y, name, modules, device, deviceLayout(device, *modules.getFirst()));
}

ZControlPanel* ZEditorPanel::buildParameterPanel(juce::uint16 componentId, int x, int y, const juce::String& name,
                                                 const juce::Array<ZCompilableComponent*>& modules, ZBaseDevice* device,
                                                 const ChannelLayout& layout)
{
    ZASSERT_MESSAGE_THREAD();
    if (editor == nullptr || modules.isEmpty())
        return nullptr;
    const auto at = zoomedChildPosition(x, y);
    x = at.x;
    y = at.y;

    // Everything made here is owned until the panel keeps it, so a failure leaves nothing behind.
    auto document = ZBaseObject::ZcreateObjectAs<ZExpandableControlPanelContainer>(expandablePanelId, nullptr);
    if (document == nullptr || ! document->ZloadContainerXMLFromResource("Zanvor_" + name + "_xml"))
        return nullptr;
    if (! document->ZexpandMultiChannelControlElements(layout.inputs, layout.outputs, layout.bands, 0,
                                                       &layout.inputLabels, &layout.outputLabels, layout.inputLimit,
                                                       layout.outputLimit, modules))
        return nullptr;
    auto made = document->ZcreateControlDisplay(nullptr);
    if (dynamic_cast<ZControlDisplay*>(made.get()) == nullptr)
        return nullptr;
    std::unique_ptr<ZControlDisplay> display(static_cast<ZControlDisplay*>(made.release()));
    const int pageWidth = document->ZgetContainerWidth(), pageHeight = document->ZgetContainerHeight();

    ZComponentEditingAttributes* attributes = nullptr;
    if (modules.size() == 1)
    {
        auto* module = modules.getFirst();
        const bool fresh = module->ZgetStoredEditingAttributes() == nullptr;
        attributes = module->ZgetEditingAttributes();
        if (attributes != nullptr && fresh)
        {
            attributes->ZsetPosition(x, y);
            attributes->ZsetSize(pageWidth + parameterPanelExtraWidth, pageHeight + singleModuleExtraHeight);
            attributes->ZsetScale(ZComponentEditingAttributes::defaultScale);
        }
    }
    display->ZaddPageChangeListener(this);

    auto* panel = zaddParameterPanel(componentId, std::make_unique<ZControlPanel>(this), std::move(document), device);
    panel->ZsetControlDisplay(std::move(display));
    if (attributes != nullptr)
    {
        panel->ZsetBoundsInsideParent(attributes->ZgetX(), attributes->ZgetY(), attributes->ZgetWidth(),
                                      attributes->ZgetHeight());
        panel->ZsetZoom(attributes->ZgetScale());
        panel->ZsetEditingAttributes(attributes);
    }
    else
    {
        panel->ZsetBoundsInsideParent(x, y, pageWidth + parameterPanelExtraWidth,
                                      pageHeight + severalModulesExtraHeight);
        panel->ZsetZoom(1.0);
    }

    if (device != nullptr)
        panel->ZsetOnlineMode(ZgetOnlineMode(), device->ZgetMappedDeviceID64(), nullptr);
    else
        panel->ZsetOnlineMode(ZgetOnlineMode(), ZgetDeviceId(), ZgetDriverAttributes());
    highlightPresetsIn(*panel);
    return panel;
}

void ZEditorPanel::ZchangePageRequest(const juce::String& pageName)
{
    if (pageName != micPrePageName)
        return;
    SystemModules m;
    if (! shownSystemModules(m))
        return;
    const auto id = m.hardware->ZgetCompID();
    // The listener may delete the page whose button asked: nothing of it is touched after this.
    baseEditor()->ZcallEditorListeners(
        [&](ZEditorListener& l)
        { l.ZeditDSPMicPreParameterRequest(id, m.title, m.firstAudioInput, m.hardware, m.system); });
}

//==============================================================================
void ZEditorPanel::ZeditDeviceControlContainerRequest(juce::uint16 componentId, ZBaseDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZEditorPanel::ZeditDeviceControlContainerRequest: Cannot edit Device component.");
        return;
    }
    auto* named = dynamic_cast<ZNamedComponent*>(device);
    const auto title = named != nullptr ? named->ZgetName() : juce::String();
    const auto position = positionOf(dynamic_cast<ZComponent*>(device));
    auto* panel = ZgetDeviceControlPanel(componentId);
    if (panel == nullptr)
        panel = zcreateDeviceControlPanel(componentId, position.x, position.y, device);
    if (panel == nullptr)
        return;
    panel->ZsetTitle(title);
    panel->ZshowPanel();
    ++openChildCount;
}

ZBaseTitleBarPanel* ZEditorPanel::zcreateDeviceControlPanel(juce::uint16 componentId, int x, int y, ZBaseDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    auto* container = dynamic_cast<ZBaseContainer*>(device);
    if (editor == nullptr || container == nullptr)
        return nullptr;
    int panelType = -1;
    juce::OwnedArray<ZBaseObject> made;
    if (! container->ZcreateObjectControlPanel(editor, panelType, made) || made.isEmpty())
        return nullptr;
    std::vector<std::unique_ptr<ZControlDisplay>> pages;
    juce::StringArray names;
    while (! made.isEmpty())
    {
        auto* page = made.removeAndReturn(0);
        auto* display = dynamic_cast<ZControlDisplay*>(page);
        if (display == nullptr)
        {
            delete page;
            continue;
        }
        auto* shown = dynamic_cast<ZNamedComponent*>(display->ZgetDisplayedContainer());
        names.add(shown != nullptr ? shown->ZgetName() : juce::String());
        pages.emplace_back(display);
    }
    if (pages.empty())
        return nullptr;

    auto* attributes = container->ZgetEditingAttributesIfPresent();
    if (attributes == nullptr)
    {
        const auto at = zoomedChildPosition(x, y);
        attributes = container->ZgetEditingAttributes();
        attributes->ZsetPosition(at.x, at.y);
        attributes->ZsetScale(ZComponentEditingAttributes::defaultScale);
        int width = defaultControlPageSize, height = defaultControlPageSize;
        if (auto* first = pages.front()->ZgetDisplayedContainer())
        {
            width = first->ZgetContainerWidth();
            height = first->ZgetContainerHeight();
        }
        const double scale = attributes->ZgetScale();
        attributes->ZsetSize((int) (width * scale + parameterPanelExtraWidth),
                             (int) (height * scale + singleModuleExtraHeight));
    }

    auto owned = std::make_unique<ZMultiPageControlPanel>(this);
    auto* panel = owned.get();
    panel->zsetPages(container, std::move(pages), names);
    zaddDeviceControlPanel(componentId, std::move(owned), device);
    panel->ZsetBoundsInsideParent(attributes->ZgetX(), attributes->ZgetY(), attributes->ZgetWidth(),
                                  attributes->ZgetHeight());
    panel->ZsetZoom(attributes->ZgetScale());
    panel->ZsetEditingAttributes(attributes);
    if (auto* component = dynamic_cast<ZComponent*>(device))
        panel->ZsetDeviceComponentId(component->ZgetCompID());
    panel->ZsetOnlineMode(ZgetOnlineMode(), device->ZgetMappedDeviceID64(), device->ZgetControlDriverAttributes());
    panel->ZreadPeriodicParameters();
    return panel;
}
