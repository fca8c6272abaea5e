#pragma once

#include "mainwindow/ZEditorPanel.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainerListener.h"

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
    the panel (the editor it shows needs it as well). Message thread only.
*/
class ZProjectEditorPanel : public ZEditorPanel,
                            public ZProjectPresetContainerListener,
                            public ZProject3rdPartyConfigListener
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

    /** A top-level panel with the project title bar, in design mode. */
    ZProjectEditorPanel();
    ~ZProjectEditorPanel() override;

    /** The project title bar (never null). */
    ZProjectTitleBar& ZgetProjectTitleBar() const noexcept;
    /** The shown editor as the project editor; null before one is set or for another editor. */
    ZProjectEditor* ZgetProjectEditor() const;
    /** The project the editor shows; null without a project editor. */
    ZProjectContainer* ZgetProject() const;

    /** On line while the project's devices are loaded or watched; the shell refuses to quit then.
        The panel is in design mode until going on line is built. */
    bool ZisOnline() const noexcept { return online; }

    /** Shows or hides the save button and lays the title bar out (the shell hides it after a
        successful save). */
    void ZsetSaveButtonShown(bool shown);
    bool ZisSaveButtonShown() const;

    /** Refills the preset selector from the shown project's presets, selecting the design preset. */
    void ZrefreshPresetList();

    //==============================================================================
    /** 4 tiles the child windows, 5 untiles them; save asks the listeners only (the save itself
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

    /** Tile shown for 2 to 4 open child windows none of which is maximised; untile while tiled. */
    void ZupdateTileButtons();

protected:
    void zeditorInstalled() override;

private:
    void registerWithProject(ZProjectContainer* project);
    void leaveProject();
    bool anyChildMaximised() const;

    bool online = false;
    // The project and preset container this panel listens to; null while it listens to none.
    ZProjectContainer* registeredProject = nullptr;
    ZProjectPresetContainer* registeredPresets = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZProjectEditorPanel)
};
