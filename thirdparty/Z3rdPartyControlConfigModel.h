#pragma once

#include <juce_core/juce_core.h>

class ZControlBaseComponent;
class ZDSPModuleComponent;

/** What the 3rd-party control config screen shows and does, without a window: the properties of
    the parameter a control element is bound to, as an outside control system sees them, and the
    name under which that parameter is published (at most 32 characters, unique in its device).
    Confirming a new name creates the module's entry, an edited one renames it and an empty one
    removes it; the project tells its 3rd-party listeners.

    The window forwards the name editor's events and the dialog's buttons, and shows ZgetFields()
    after each call; every refusal is a warning box through the alert seam, after which the editor
    shows the loaded name again. Message thread only.
*/
class Z3rdPartyControlConfigModel
{
public:
    /** The dialog's results; stayOpen when Ok applied nothing and the dialog stays. */
    enum Result
    {
        stayOpen = -1,
        resultCancel = 0,
        resultApplied = 1
    };

    /** The codes a screen reports to its dialog. */
    enum ScreenCode
    {
        screenOk = 0,
        screenCancel = 3
    };

    /** DSP type 0 devices hold at most 100 entries, the others 1000. */
    static constexpr int typeZeroLimit = 100;
    static constexpr int otherTypeLimit = 1000;
    static constexpr int maximumNameLength = 32;

    /** The nine editors: the name, then the eight read-only properties. */
    struct Fields
    {
        juce::String name, dataType, capability, controlMaximum, controlMinimum, rawMaximum, rawMinimum, supportToggle,
            supportIncrement;
    };

    Z3rdPartyControlConfigModel() = default;

    /** Fills the fields from the control (not owned; null clears every field). */
    void ZsetControl(ZControlBaseComponent* control);

    const Fields& ZgetFields() const noexcept { return fields; }
    /** The name of the entry when the fields were filled or last applied (empty: none). */
    const juce::String& ZgetLoadedName() const noexcept { return loadedName; }
    ZControlBaseComponent* ZgetControl() const noexcept { return control; }

    /** Typing: a character names may not hold, or a 33rd character, is warned at once and the
        loaded name shown again. */
    void ZnameChanged(const juce::String& text);
    /** Return: a changed name that is free in the device is applied as Ok would (the dialog's
        result, stayOpen when nothing was applied); a used one is warned and undone. */
    int ZnameReturnPressed(const juce::String& text);
    /** Escape: the loaded name is shown again. */
    void ZnameEscapePressed();

    /** Creates, renames or removes the entry by the name in the editor; true when something was
        applied. */
    bool ZapplyName();

    /** A code from the screen: 0 acts as Ok, 3 as Cancel; others are ignored (stayOpen). */
    int ZscreenResult(int code);

    /** Ok: resultApplied, or stayOpen when nothing was applied. */
    int Zok();
    /** Cancel (also the close button and Escape): resultCancel. */
    int Zcancel() const { return resultCancel; }

private:
    bool isModuleControl() const;
    ZDSPModuleComponent* module() const;
    bool refuse(const juce::String& warning);

    ZControlBaseComponent* control = nullptr;
    juce::String loadedName;
    Fields fields;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Z3rdPartyControlConfigModel)
};
