#pragma once

#include "gui/ZGUIDragableComponent.h"
#include "gui/ZModalDialogResultListener.h"
#include "panels/ZControlComponentListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZControlBaseComponent;
class ZControlSelectThumb;
class ZDragAndDropData;
class ZGenericValueTable;
class ZObjectPropertySet;
class ZProjectContainer;

/** The view of one operable control-panel widget (dial, button, graph, meter, LED, text box, wall
    and mini-panel controls, preset buttons): what every widget shares on top of the dragable view.

    It follows one control model as a `ZControlComponentListener` and caches the model's effective
    range. In design mode (0) a transparent cover lies over the widget, so presses select and move
    the view and control views dragged onto it are merged into it; in operate mode (1) the widget
    takes the mouse itself, a white veil covers it while a control bound directly to a device
    cannot be operated, and a selected widget is tinted. The popup offers module presets, the 3rd-
    party control object name, the native control string and, in design mode, the editing items.

    Dialogs above this folder are asked for through `ZControlDialogRequests`; the new-preset prompt
    (dialog 1) is not built yet, so its item is shown disabled. The view does not own its model; it
    owns its three overlays. Message thread only. */
class ZGUIControlComponent : public ZGUIDragableComponent,
                             public ZControlComponentListener,
                             public ZModalDialogResultListener
{
public:
    static constexpr int minimumControlSize = 10;
    static constexpr int maximumControlWidth = 1030;
    static constexpr int maximumControlHeight = 1000;

    /** A control holds at most this many parameters; drops beyond it are refused. */
    static constexpr int maximumParameters = 32;

    /** The last shown real value before anything has been shown: the next refresh always draws. */
    static constexpr double nothingShown = 999999999.0;

    /** Preset slots of DSP type 0 devices, and of all others. */
    static constexpr int presetSlotsDSPType0 = 70;
    static constexpr int presetSlots = 200;

    /** The action-button row of 3rd-party and generic bindings. */
    static constexpr int detailConfigRow = 146;

    /** Popup item ids. */
    enum PopupItem
    {
        deleteItem = 40,
        copyItem = 41,
        moveToTopItem = 42,
        moveToBackItem = 43,
        removeFromCurrentPresetItem = 95,
        createThirdPartyNameItem = 96,
        changeThirdPartyNameItem = 97,
        removeThirdPartyNameItem = 98,
        nativeControlStringItem = 99,
        targetStringItem = 100,
        valuePrecisionItem = 101,
        firstPresetItem = 200, // + the preset number
        lastPresetItem = 399,
        newPresetItem = 401
    };

    /** The new-preset prompt's dialog id; the others are in ZControlDialogRequests. */
    static constexpr int newPresetDialogId = 1;

    explicit ZGUIControlComponent(ZComponent* model);
    ~ZGUIControlComponent() override;

    //==============================================================================
    void ZobjectInitialize() override;

    /** Lays the overlay of the mode over the widget, then reads the model and takes its bounds. */
    void ZattachGUI() override;

    /** A change of mode puts the design cover on (0) or takes it off (1); the same mode again does
        nothing. */
    void ZsetDisplayMode(int mode, bool interactive) override;
    void ZsetSelected(bool selected) override;

    /** Only in operate mode, where a highlighted widget stands for the active preset. */
    void ZsetHighlighted(bool highlighted) override;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;

    /** The cached range from the model, then the framework's position, size and colours. */
    void ZobtainDataFromModel() override;

    /** Nothing: no widget uses it. */
    virtual void ZcontrolHook() {}

    /** Brings the overlays in front of the widget's own children; widgets that build children
        override it and call this version last. */
    virtual void ZrebuildControl();

    /** Whether a drag of control views may be dropped here: the model can be controlled, the drag
        carries views, and each is a control view whose first parameter is this control's. */
    virtual bool ZisInterestedInControlDrop(const ZDragAndDropData* data);

    /** Merges the parameters of the dropped control views into the model, at most 32 in all
        (checked before each view; message 358 when full); then asks to be selected. False when a
        view is no control view or a merge fails. */
    virtual bool ZcontrolDropped(const ZDragAndDropData* data);

    /** Phase 0 asks whether the drop is wanted; phase 1 drops, after which the dropped views are
        deselected. */
    bool ZhandleControlDrop(int phase, const ZDragAndDropData* data);

    //==============================================================================
    /** Called by the hosting displays: the control's current values into module preset n, or out
        of it (0 to 199; anything else is refused before a preset is touched). */
    bool ZcopyValueToPreset(int presetNumber) override;
    bool ZremovePreset(int presetNumber) override;

    /** The control goes on line to another device (the run-time display, the Lua driver pages);
        generic parameters take the driver's value table when one is given. */
    void ZremapToNewDevice(juce::int64 deviceId, const ZGenericValueTable* driverTable = nullptr);

    /** The control goes on line to the devices its parameters name. */
    void ZremapToCurrentDevice();

    /** The control goes off line, back to its remembered module. */
    void ZrebindToModule();

    /** The control leaves module and proxies; its value becomes empty. */
    void ZdetachFromDevice();

    //==============================================================================
    void ZcontrolConnectionChanged(ZControlBaseComponent& control, bool usable) override;
    void ZcontrolValueChanged(ZControlBaseComponent& control) override;

    /** Unregisters first; dialog 1 copies into the chosen preset, dialogs 4 and 5 closed with Ok
        mark the model modified. */
    void ZmodalDialogResultCallback(int dialogId, int result) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    int ZgetEffectiveMaximum() const noexcept { return effectiveMaximum; }
    int ZgetEffectiveMinimum() const noexcept { return effectiveMinimum; }
    int ZgetEffectiveStep() const noexcept { return effectiveStep; }
    int ZgetConfiguredValue() const noexcept { return configuredValue; }
    bool ZisReadOnly() const noexcept { return readOnly; }
    int ZgetLabelHeight() const noexcept { return labelHeight; }
    double ZgetLastShownRealValue() const noexcept { return lastShownRealValue; }

    /** The overlay of a kind (ZControlSelectThumb::Kind) while it is allocated, shown or not. */
    ZControlSelectThumb* ZgetOverlay(int kind) const noexcept;

    /** The model as a control, or null. */
    ZControlBaseComponent* ZgetControlModel() const;

    /** Where a widget draws its face: the whole view when the border colour is transparent (black
        or white), else inside the 1-pixel border. */
    juce::Rectangle<int> ZgetFaceRectangle() const;

protected:
    /** The rows of a widget that binds 3rd-party or generic parameters: the model's, then the
        Detail Config row for a 3rd-party parameter or, with the super-user switch, a generic one. */
    bool zfillDetailConfigRows(ZObjectPropertySet& properties, bool editable, bool interactive);

    /** The model takes the value first; row 146 opens the device configuration of the first
        parameter (dialog 4 with the widget's flags, or dialog 5). */
    bool zsetDetailConfigValue(int propertyId, const juce::var& value, bool reading, bool writing);

    double lastShownRealValue = nothingShown;
    int labelHeight = 0;
    bool readOnly = false;
    int effectiveMaximum = 0;
    int effectiveMinimum = 0;
    int effectiveStep = 0;
    int configuredValue = 0;

private:
    void readRange(const ZControlBaseComponent& control);
    void showOverlay(std::unique_ptr<ZControlSelectThumb>& overlay, int kind);
    void hideOverlay(ZControlSelectThumb* overlay);
    bool hasOneSelectedView();
    /** Bound directly to a device that cannot be operated now. */
    bool needsVeil() const;
    ZProjectContainer* boundProject() const;
    void addPresetItems(juce::PopupMenu& menu, ZControlBaseComponent& control, ZProjectContainer& project);
    void addThirdPartyItems(juce::PopupMenu& menu, ZControlBaseComponent& control);
    void markProjectModified();
    bool presetOperationAllowed(const ZControlBaseComponent& control, int presetNumber) const;

    std::unique_ptr<ZControlSelectThumb> offlineVeil;
    std::unique_ptr<ZControlSelectThumb> designCover;
    std::unique_ptr<ZControlSelectThumb> selectionTint;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIControlComponent)
};
