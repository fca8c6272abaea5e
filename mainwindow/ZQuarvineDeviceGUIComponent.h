#pragma once

#include "gui/ZModalDialogResultListener.h"
#include "mainwindow/ZDeviceGUIComponent.h"

class ZDSPBaseDevice;
class ZProjectContainer;

/** The block of a processor or panel of the maker's own families: the base block with, in its
    menu, the project presets (copy the device's values into one, create one, leave the current
    one), the removal of the device's 3rd-party control entries, the design files (import from a
    template, a file or a device on the network, export to a file) and the mapping to a device on
    the network, where a device whose option cards differ from the design is marked and, once
    chosen, the card comparison opens.

    The block waits for one prompt at a time and acts only on the id of the prompt it opened; it
    leaves the result listeners as soon as an answer arrives, and on destruction. Message thread
    only. */
class ZQuarvineDeviceGUIComponent : public ZDeviceGUIComponent, public ZModalDialogResultListener
{
public:
    enum PopupItem
    {
        removeFromCurrentPresetItem = 50,
        removeThirdPartyItem = 51,
        importFromTemplateItem = 52,
        importFromFileItem = 53,
        importFromDeviceItem = 54,
        exportToFileItem = 55,
        firstPresetItem = 200,
        lastPresetItem = 399,
        newPresetItem = 401,
        noDeviceItem = 1000
    };

    enum DialogId
    {
        newPresetDialog = 1,
        importChoiceDialog = 2,
        templateDialog = 3
    };

    static constexpr int presetsDSPType0 = 70;
    static constexpr int presets = 200;

    using ZDeviceGUIComponent::ZDeviceGUIComponent;
    ~ZQuarvineDeviceGUIComponent() override;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    void ZmodalDialogResultCallback(int dialogId, int result) override;

    /** 70 presets for a device of DSP type 0, else 200. */
    int ZgetPresetCount() const;

    /** The dialog id the block waits for, 0 when none. */
    int ZgetAwaitedDialog() const noexcept { return awaitedDialog; }

    /** The text of a found device's mapping entry: name, " <" MAC ">", the off-line mark and, when
        its cards differ from the design, the warning. */
    static juce::String ZmappingEntryText(const juce::String& name, const juce::String& mac, bool online,
                                          bool cardsDiffer);

protected:
    ZDSPBaseDevice* zgetDSPDevice() const;
    ZProjectContainer* zgetProject();

private:
    void addPresetItems(juce::PopupMenu& menu, ZDSPBaseDevice& dsp);
    void addDesignItems(juce::PopupMenu& menu, ZBaseDevice& device);
    void addMappingItems(juce::PopupMenu& menu, ZBaseDevice& device);
    void await(int dialogId);
    void importFromFile();
    void exportToFile();
    void chooseImportDevice();
    void importFromDevice(int choice);
    /** The device's design replaced by the import with its design window closed meanwhile: an open
        window would go on showing the design the import deletes. The window then opens on the
        design the device holds. */
    bool replaceDesign(ZDSPBaseDevice& dsp, const juce::File& file, juce::String& error);
    void closeDesignWindow();
    void openDesignWindow();
    void mapFoundDevice(int itemId);

    int awaitedDialog = 0;
};

/** The Quarvine processor block: while designing, a red dot in its top-left corner says that the
    processor takes part in at least one preset. */
class ZQuarvineDSPDeviceGUIComponent : public ZQuarvineDeviceGUIComponent
{
public:
    using ZQuarvineDeviceGUIComponent::ZQuarvineDeviceGUIComponent;

    /** Whether the processor holds any of its presets. */
    bool ZholdsAnyPreset() const;

    void paint(juce::Graphics& g) override;
};

class ZQuarvineMiniDeviceGUIComponent : public ZQuarvineDeviceGUIComponent
{
public:
    using ZQuarvineDeviceGUIComponent::ZQuarvineDeviceGUIComponent;
};

class ZQuarvineSMDeviceGUIComponent : public ZQuarvineDeviceGUIComponent
{
public:
    using ZQuarvineDeviceGUIComponent::ZQuarvineDeviceGUIComponent;
};

class ZQuarvineTouchDeviceGUIComponent : public ZQuarvineDeviceGUIComponent
{
public:
    using ZQuarvineDeviceGUIComponent::ZQuarvineDeviceGUIComponent;
};

class ZQuarvinePCDeviceGUIComponent : public ZQuarvineDeviceGUIComponent
{
public:
    using ZQuarvineDeviceGUIComponent::ZQuarvineDeviceGUIComponent;
};

class ZTolvenDeviceGUIComponent : public ZQuarvineDeviceGUIComponent
{
public:
    using ZQuarvineDeviceGUIComponent::ZQuarvineDeviceGUIComponent;
};

/** The Tolven processor block: the family block with buttons, stacked upwards at its foot, that open
    the project's web interface, scheduler, controller and CAN bus controller of the processor and
    the designs of the touch panels bound to it, each shown only where the processor has that part.
    The touch-panel button offers the bound panels in a menu; between showing it and the choice a
    panel is known by its component id, so one unbound meanwhile is skipped. */
class ZTolvenDSPDeviceGUIComponent : public ZTolvenDeviceGUIComponent, public juce::Button::Listener
{
public:
    enum EditorKind
    {
        webEditor = 0,
        schedulerEditor = 1,
        controllerEditor = 2,
        touchPanelEditor = 3,
        ownTouchPanelEditor = 4,
        canEditor = 5
    };
    enum PopupItem
    {
        webItem = 56,
        schedulerItem = 57,
        controllerItem = 58
    };
    static constexpr int buttonWidth = 90;
    static constexpr int buttonHeight = 20;

    explicit ZTolvenDSPDeviceGUIComponent(ZComponent* model);
    ~ZTolvenDSPDeviceGUIComponent() override;

    void ZobjectInitialize() override;
    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    void ZobtainDataFromModel() override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::TextButton& ZgetWebButton() noexcept { return webButton; }
    juce::TextButton& ZgetSchedulerButton() noexcept { return schedulerButton; }
    juce::TextButton& ZgetControllerButton() noexcept { return controllerButton; }
    juce::TextButton& ZgetCANButton() noexcept { return canButton; }
    juce::TextButton& ZgetTouchPanelButton() noexcept { return touchPanelButton; }

    /** The touch-panel button's menu: item i + 1 for each bound device i that is a Tolven control
        device. */
    juce::PopupMenu ZgetTouchPanelMenu() const;
    /** Opens the design of the bound panel of the item (as the menu was built from the component
        ids given): the processor's own panel with kind 4, another with kind 3. Nothing for 0, an
        item outside the ids, or a panel no longer bound. */
    void ZperformTouchPanelAction(int itemId, const juce::Array<juce::uint16>& shownIds);

private:
    /** Reads which parts the processor has; true when that changed. */
    bool readOptions();
    void placeButtons();
    void requestEditor(int kind, ZBaseObject* device = nullptr);
    void showTouchPanelMenu();

    juce::TextButton webButton, schedulerButton, controllerButton, canButton, touchPanelButton;
    bool hasWeb = false, hasScheduler = false, hasController = false, hasCAN = false, hasTouchPanels = false;
};

class ZKelbrandorDSPDeviceGUIComponent : public ZTolvenDSPDeviceGUIComponent
{
public:
    using ZTolvenDSPDeviceGUIComponent::ZTolvenDSPDeviceGUIComponent;
};
