#pragma once

#include "gui/ZGUIConnectivityComponent.h"
#include "gui/ZModalDialogResultListener.h"

#include <functional>

class ZDSPModuleComponent;

/** The block of a module on a DSP schematic, and the base of the AW, IO, feedback and card blocks.

    Besides the connectivity block it paints the module translucent dark red while its device does
    not run it and a red dot while it belongs to the highlighted preset, and its menu is the user's
    way to the module's presets, its 3rd-party control entries, copying, pasting and resetting its
    parameters and its parameter files. Property rows the model does not take itself (loading FIR
    coefficients, an echo canceller's configuration file) are carried out here with a question and
    a file chooser. Every box and chooser goes through the alert seam.

    The new-preset item (401) opens the new-preset prompt; the view listens for its result only
    while the prompt is open, and the preset it created gets the module's values. A view destroyed
    while the prompt is open leaves the listener list on its way. Message thread only.
*/
class ZGUIDSPModuleComponent : public ZGUIModuleConnectivityComponent, public ZModalDialogResultListener
{
public:
    static constexpr juce::uint32 fillColour = 0xFF555555;
    static constexpr juce::uint32 unsupportedColour = 0xFF5A0A0A;
    static constexpr float unsupportedAlpha = 0.7f;
    /** Presets a DSP type 0 device holds, and every other device. */
    static constexpr int maximumPresetsDSPType0 = 70;
    static constexpr int maximumPresets = 200;

    /** Popup item ids; 200 + n saves the values to preset n. */
    enum PopupItem
    {
        deleteItem = 40,
        copyItem = 41,
        moveToTopItem = 42,
        moveToBackItem = 43,
        removeFromCurrentPresetItem = 80,
        removeThirdPartyItem = 81,
        copyParametersItem = 82,
        pasteParametersItem = 83,
        resetParametersItem = 84,
        exportParametersItem = 85,
        importParametersItem = 86,
        firstPresetItem = 200,
        lastPresetItem = 399,
        newPresetItem = 401
    };

    /** Property rows the view acts on. */
    enum PropertyRow
    {
        inputCountRow = 10,
        outputCountRow = 11,
        bandCountRow = 12,
        loadCoefficientsRow = 181,
        modifyConfigRow = 211
    };

    /** The FIR length settings' largest tap index, by setting 0 to 12. */
    static constexpr int firTapLimits[] = { 0, 127, 255, 383, 511, 639, 767, 1023, 2047, 3071, 4095, 4095, 4095 };

    explicit ZGUIDSPModuleComponent(ZComponent* model);
    ~ZGUIDSPModuleComponent() override;

    //==============================================================================
    /** The module block's initialisation, then the fixed colours and the kind's flags. */
    void ZobjectInitialize() override;

    /** The model first; counts and bands accepted by the model reopen an open parameter panel; the
        coefficient and configuration rows are carried out here. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** Nothing in operate mode or without a DSP module model; else the module items (see the class
        comment), true. */
    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;

    /** The connectivity block's values, then the model's DSP type. */
    void ZobtainDataFromModel() override;

    /** Whether the menu offers Delete and Copy enabled. */
    virtual bool ZcanDelete() const { return true; }
    virtual bool ZcanCopy() const { return true; }

    //==============================================================================
    /** The module's current values become its preset n; false (logged) without a DSP module. */
    bool ZcopyValueToPreset(int presetNumber) override;

    /** The new-preset prompt's answer: the view stops listening, and a created preset's number
        has every listener copy the selection's values into it. */
    void ZmodalDialogResultCallback(int dialogId, int result) override;

    /** Takes the module out of preset n. Numbers outside 0 to 199 change nothing and answer true;
        false (logged) without a DSP module. */
    bool ZremovePreset(int presetNumber) override;

    /** A module's presets and 3rd-party entries are marked on its block. */
    bool ZshowsPresetMarks() const override { return true; }
    bool ZholdsPreset(int presetNumber) const override;
    bool ZhasThirdPartyControls() const override;

    void paint(juce::Graphics& g) override;

    //==============================================================================
    int ZgetDSPType() const noexcept { return dspType; }
    bool ZisIOCard() const noexcept { return ioCard; }
    bool ZisAWModule() const noexcept { return awModule; }

    /** The number of presets the module's device holds: 70 for DSP type 0, else 200. */
    int ZgetMaximumPresets() const noexcept;

protected:
    ZDSPModuleComponent* zgetDSPModel() const;

    /** The fill the kind starts with; the plain module's is chosen again at every paint. */
    virtual juce::Colour zinitialFill() const { return juce::Colour(fillColour); }

    bool ioCard = false;
    bool awModule = false;
    int dspType = 0;

private:
    void addPresetItems(juce::PopupMenu& menu, ZDSPModuleComponent& module);
    void exportParameters(ZDSPModuleComponent& module);
    void importParameters(ZDSPModuleComponent& module);
    bool loadCoefficients(ZDSPModuleComponent& module);
    bool loadEchoCancellerConfig(ZDSPModuleComponent& module);

    using FileReader = std::function<bool(const juce::File&, juce::MemoryBlock&, juce::String&)>;

    /** Asks the question, lets the user choose a file, reads it and hands the bytes to the module
        as configuration data of that type; tells the user the outcome (the reader's or the model's
        refusal, or `done` of the bytes). A declined question or chooser changes nothing. */
    void importConfigurationFile(ZDSPModuleComponent& module, const juce::String& question, int dataType,
                                 const FileReader& read,
                                 const std::function<juce::String(const juce::MemoryBlock&)>& done);

    /** The file chooser's answer, with the settings' last folder moved to its folder; false when
        the user cancelled. */
    static bool chooseFile(bool save, const juce::String& title, const juce::String& patterns, juce::File& chosen);

    /** The parent display's number of selected views, or 0. */
    int selectedViewCount();

    int currentProjectPreset();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIDSPModuleComponent)
};
