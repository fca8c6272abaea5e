#pragma once

#include "gui/ZEditorListener.h"
#include "gui/controls/ZControlPanelPageChangeListener.h"
#include "mainwindow/ZBaseTitleBarPanel.h"

#include <map>
#include <memory>

class ZBaseDevice;
class ZBaseEditor;
class ZCompilableComponent;
class ZControlPanel;
class ZDSPCompilableComponent;
class ZSchematicContainer;
class ZSelectableDisplay;
class ZUndoableContainer;

/** A title-bar panel that hosts one editor (or another selectable display) and answers its
    requests: a double click on a container, module, control block or device opens the matching
    child window inside this panel. Child windows are kept by the component id of what they show
    (a child editor panel by (sub-index << 16) + id), re-opened instead of duplicated, hidden by
    their close button and deleted when their component is removed. Zoom, activation, preset marks
    and the on-line mode travel down to all of them.

    The panel owns its child windows and the documents of its parameter panels; an editor handed
    over with ownership goes with the panel. Children are always looked up again by key, never
    through a pointer kept across a request. Message thread only.
*/
class ZEditorPanel : public ZBaseTitleBarPanel,
                     public ZPanelListener,
                     public ZEditorListener,
                     public ZControlPanelPageChangeListener
{
public:
    /** What a container's editor hook answers: a plain editor panel (0, 3, 4), the multi-page
        panels (1, 5) and the site-manager panel (2). */
    enum PanelType
    {
        plainEditorPanel = 0,
        multiPagePanel = 1,
        siteManagerPanel = 2,
        plainEditorPanel3 = 3,
        plainEditorPanel4 = 4,
        multiPageLobratePanel = 5
    };

    static constexpr int autoScrollStep = 20;
    static constexpr int widestFirstWidth = 380;
    static constexpr int firstSizeLimit = 400;
    static constexpr int childOffset = 30;

    ZEditorPanel(ZBaseTitleBarPanel* parent, int titleBarKind);
    explicit ZEditorPanel(ZBaseTitleBarPanel* parent) : ZEditorPanel(parent, plainTitleBar) {}
    ~ZEditorPanel() override;

    /** Shows the editor and takes it over. Nothing for null. */
    void ZsetEditor(std::unique_ptr<ZSelectableDisplay> editor);
    /** Shows an editor that its caller keeps owning. */
    void ZsetLentEditor(ZSelectableDisplay* editor);
    ZSelectableDisplay* ZgetEditor() const noexcept { return editor; }

    /** Builds the child editor panel of a container, placed at (x, y) in this panel's view; null
        when the container has no editor or its panel kind is not one this panel makes. */
    ZEditorPanel* ZcreateChildEditorPanel(int key, int x, int y, ZBaseContainer* container);

    /** Tiles the visible, untiled children in reading order (top to bottom, then left to right). */
    void ZtileChildPanels();
    void ZuntileChildPanels();
    void ZsetChildrenTiled(bool flag) noexcept { childrenTiled = flag; }
    bool ZareChildrenTiled() const noexcept { return childrenTiled; }

    int ZgetOpenChildCount() const noexcept { return openChildCount; }
    ZEditorPanel* ZgetChildEditorPanel(int key) const;
    ZControlPanel* ZgetParameterPanel(juce::uint16 componentId) const;
    int ZgetNumChildEditorPanels() const noexcept { return (int) childEditorPanels.size(); }

    static int ZchildKey(int subIndex, juce::uint16 componentId) noexcept { return (subIndex << 16) + componentId; }

    //==============================================================================
    void ZtitleButtonActionHandler(int buttonId) override;
    void ZshowPanel() override;
    void ZhidePanel() override;
    void ZactivateIfSame(ZBaseTitleBarPanel* panel) override;
    void ZhighlightPreset(int presetNumber) override;
    void ZhighlightPresetMembers() override;
    void ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes) override;
    void ZreadPeriodicParameters() override;
    /** The shown container is marked changed, so its new editing attributes are saved. */
    void ZgeometryChanged() override;
    void ZsetZoom(double zoom) override;

    //==============================================================================
    void ZpanelSaveHandler(juce::Component*) override {}
    /** A child's close button hides it. */
    void ZpanelCloseHandler(juce::Component* panel) override;
    void ZpanelActivateHandler(juce::Component* panel) override;
    void ZpanelPresetHandler(int presetNumber) override;

    //==============================================================================
    /** `subIndex` tells apart two windows of one container; `flag` is not used. */
    void ZeditContainerRequest(juce::uint16 componentId, int subIndex, ZBaseContainer* container, int flag) override;
    void ZcloseContainerEditorRequest(juce::uint16 componentId, ZBaseContainer* container) override;
    /** The parameter panel of a DSP module, from the template of its definition name. */
    void ZeditDSPParameterRequest(juce::uint16 componentId, ZComponent* module) override;
    /** The parameter panel of an AW module, one copy of its controls per channel (NUM_CH). */
    void ZeditROVOZParameterRequest(juce::uint16 componentId, ZComponent* module) override;
    /** The parameter panel of a simple device over its audio IO module, labelled by the device. */
    void ZeditSimpleDSPDeviceParameterRequest(juce::uint16 componentId, ZBaseDevice* device, const juce::String& title,
                                              ZDSPIOModuleComponent* module) override;
    /** The preamp panel named `name` over three modules; a panel of DSP type 0 is re-bound, any
        other is rebuilt. */
    void ZeditDSPMicPreParameterRequest(juce::uint16 componentId, const juce::String& name, ZComponent* first,
                                        ZComponent* second, ZComponent* third) override;
    /** The resource panel of a device's schematic, by the DSP type of its first system module. */
    void ZeditDeviceResourceRequest(juce::uint16 componentId, ZComponent* first, ZComponent* second) override;
    void ZcloseParameterEditorRequest(juce::uint16 componentId) override;
    void ZisParameterEditorOpenRequest(juce::uint16 componentId, bool& isOpen) override;
    void ZeditCTLParameterRequest(juce::uint16 componentId, ZComponent* block) override;
    /** The device's own control pages in a multi-page control panel. */
    void ZeditDeviceControlContainerRequest(juce::uint16 componentId, ZBaseDevice* device) override;
    void ZcloseDeviceControlContainerRequest(juce::uint16 componentId, ZBaseDevice* device) override;
    void ZeditComponentRemoveRequest(juce::uint16 componentId) override;
    void ZeditorResized(int width, int height) override;
    /** Scrolls by one step toward an edge the pointer came within a step of. */
    void ZeditorDragOver(int x, int y) override;

    //==============================================================================
    /** A page button of a parameter panel that names the preamp page opens the preamp panel of
        the shown device schematic; other names mean nothing here. */
    void ZchangePageRequest(const juce::String& pageName) override;
    void ZpageLogoutRequest() override {}
    void ZpanelLogoutRequest() override {}

    void resized() override;

    /** Message shown when a panel cannot be built for a module. */
    static constexpr int cannotLocateModuleMessageId = 242;
    /** The page name whose button asks for the preamp panel. */
    static constexpr const char* micPrePageName = "Zanvor_MicPrePanel";
    /** The title bar and border a parameter panel adds to its page: 15 + 2 + 10 for a single
        module's first size, 17 for a panel over several modules. */
    static constexpr int parameterPanelExtraWidth = 4;
    static constexpr int singleModuleExtraHeight = 27;
    static constexpr int severalModulesExtraHeight = 17;
    /** The page of a device control panel whose first page is no control display. */
    static constexpr int defaultControlPageSize = 400;

    ZBaseTitleBarPanel* ZgetDeviceControlPanel(juce::uint16 componentId) const;

    /** The channel layout a parameter panel is expanded to. Limits of 0 set none. */
    struct ChannelLayout
    {
        int inputs = 0, outputs = 0, bands = 0;
        juce::StringArray inputLabels, outputLabels;
        int inputLimit = 0, outputLimit = 0;
    };

protected:
    /** Builds, keeps and places the parameter panel of the modules from the template "Zanvor_" +
        name + "_xml", at (x, y) of this panel's view; null (nothing kept) when the template is
        missing or cannot be expanded. */
    ZControlPanel* zcreateModuleParameterPanel(juce::uint16 componentId, int x, int y, const juce::String& name,
                                               const juce::Array<ZCompilableComponent*>& modules);
    /** The same for a simple device: the device's channel names, its own device id on line. */
    ZControlPanel* zcreateDeviceParameterPanel(juce::uint16 componentId, int x, int y, const juce::String& name,
                                               const juce::Array<ZCompilableComponent*>& modules, ZBaseDevice* device);
    /** The multi-page control panel of the device's control pages; null when it has none. */
    ZBaseTitleBarPanel* zcreateDeviceControlPanel(juce::uint16 componentId, int x, int y, ZBaseDevice* device);

    /** Keeps a parameter panel (with the document it shows and its device, which may be null)
        under the component id, replacing any there; the panel is added as a child window. */
    ZControlPanel* zaddParameterPanel(juce::uint16 componentId, std::unique_ptr<ZControlPanel> panel,
                                      std::unique_ptr<ZUndoableContainer> document, ZBaseDevice* device);
    /** Keeps a device control panel under the component id. */
    ZBaseTitleBarPanel* zaddDeviceControlPanel(juce::uint16 componentId, std::unique_ptr<ZBaseTitleBarPanel> panel,
                                               ZBaseDevice* device);

    /** Takes the shown editor out of the panel, which then shows none. */
    void zdetachEditor() { detachEditor(); }

    /** The live values of a control-panel editor follow whether it can be seen and is on line. */
    void zrefreshEditorLiveUpdates();

    /** Called once a new editor is shown and placed, whether owned or lent; the previous editor,
        if any, is already detached. */
    virtual void zeditorInstalled() {}

private:
    struct ChildEditor
    {
        std::unique_ptr<ZEditorPanel> panel;
        ZBaseContainer* container = nullptr;
    };
    struct ParameterPanel
    {
        // The document is declared first so that it outlives the panel that shows it.
        std::unique_ptr<ZUndoableContainer> document;
        std::unique_ptr<ZControlPanel> panel;
        ZBaseDevice* device = nullptr;
    };
    struct DeviceControlPanel
    {
        std::unique_ptr<ZBaseTitleBarPanel> panel;
        ZBaseDevice* device = nullptr;
    };

    void install(ZSelectableDisplay* newEditor);
    void detachEditor();
    bool closeChildEditor(int key);
    bool closeParameterPanel(juce::uint16 componentId);
    bool closeDeviceControlPanel(juce::uint16 componentId);
    void unlink(ZBaseTitleBarPanel& child);
    /** Takes the window of the key out of its map and deletes it; false when there was none. */
    template <typename Map>
    bool closeIn(Map& windows, typename Map::key_type key);
    /** Every child window, in map order: child editor panels, parameter panels, device control
        panels. */
    juce::Array<ZBaseTitleBarPanel*> childWindows() const;
    void refreshParameterPanelsLiveUpdates();
    /** Container size x zoom for the content holder; the editor keeps its container's size. */
    void layOutEditor(double zoom);
    ZBaseEditor* baseEditor() const;
    /** The schematic the editor shows, when it is a schematic editor; null otherwise. */
    ZSchematicContainer* shownSchematic() const;
    /** The fixed modules of the shown device schematic and its title. */
    struct SystemModules
    {
        juce::String title;
        ZDSPIOModuleComponent* firstAudioInput = nullptr;
        ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
    };
    /** False unless a schematic is shown with its hardware and system modules. */
    bool shownSystemModules(SystemModules& modules) const;
    /** Asks the editor's listeners for the resource panel of the shown device schematic. */
    void requestDeviceResources();
    /** The device-resource button is offered by a schematic editor's panel on line. */
    void updateDeviceResourceButton();

    /** The common end of the module requests: an open panel for the id is re-bound to the layout
        and fitted, else one is built; then titled and shown, or message 242. */
    void openParameterPanel(juce::uint16 componentId, const juce::String& name, const juce::String& title,
                            const juce::Array<ZCompilableComponent*>& modules, ZBaseDevice* device,
                            const ChannelLayout& layout, juce::Point<int> position);
    /** The DSP, AW and control-logic requests: the module's own template and name. */
    void openModulePanel(juce::uint16 componentId, ZComponent* module, const char* missingModuleLog);
    ZControlPanel* buildParameterPanel(juce::uint16 componentId, int x, int y, const juce::String& name,
                                       const juce::Array<ZCompilableComponent*>& modules, ZBaseDevice* device,
                                       const ChannelLayout& layout);
    /** Where a window of the model opens: its place less the view's scroll plus the offset. */
    juce::Point<int> positionOf(const ZComponent* model) const;
    /** A child window's first place, (x, y) of the unzoomed view, in this panel at its zoom; the
        title bar keeps its height. */
    juce::Point<int> zoomedChildPosition(int x, int y) const;
    void highlightPresetsIn(ZBaseTitleBarPanel& child);

    ZSelectableDisplay* editor = nullptr;
    std::unique_ptr<ZSelectableDisplay> ownedEditor;
    int openChildCount = 0;
    bool childrenTiled = false;
    std::map<int, ChildEditor> childEditorPanels;
    std::map<juce::uint16, ParameterPanel> parameterPanels;
    std::map<juce::uint16, DeviceControlPanel> deviceControlPanels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZEditorPanel)
};
