#pragma once

#include "panels/ZControlBaseComponent.h"

/** One key of a ZWall wall panel: a control with its position number on the panel, a short label
    or a label image, and an action type that decides how the key behaves there (toggle, momentary,
    action with a fixed value, slider, or a choice from a list of values).

    A key bound to a generic-protocol parameter (kind 3) may carry its own option texts, which then
    name the values of its range, one per step. Action keys send their fixed value on every press,
    also when the control holds it already, so the base repeats their sends; the flag follows the
    action type whenever it changes, read or edited.

    The label image's bytes live in the element (IMAGE_DATA), read through the bounded memory-block
    text reader. The key has no web entry of its own. Message thread only. */
class ZControlZWallControlComponent : public ZControlBaseComponent
{
public:
    static constexpr int definitionId = 113003;

    /** The action types; the sheet's "Wall Control Type" list value is the type + 1. */
    enum ActionType
    {
        noAction = 0,
        toggleAction = 1,
        actionButton = 2,
        sliderAction = 3,
        selectionList = 4,
        momentaryAction = 5
    };

    enum WallRow
    {
        invertRow = 32,
        labelRow = 33,
        onLabelRow = 78,
        offLabelRow = 79,
        wallControlTypeRow = 178,
        timeoutRow = 179,
        advanceModeRow = 183
    };

    /** The longest label a key shows, in characters. */
    static constexpr int maximumLabelLength = 10;

    /** The most values a selection-list key offers. */
    static constexpr int maximumSelectionValues = 64;

    /** The timeout row's "Default", stored as 0 (the panel's own default). */
    static constexpr int defaultTimeoutChoice = 99;

    /** The "Wall Control Type" entries in the sheet's order, with their list values. */
    static juce::StringArray ZgetWallControlTypeLabels();
    static juce::Array<int> ZgetWallControlTypeValues();

    /** The timeout entries in the sheet's order, with their values (hours, -1 never, 99 default). */
    static juce::StringArray ZgetTimeoutLabels();
    static juce::Array<int> ZgetTimeoutValues();

    /** An option text split at every comma that does not stand between single quotes; the quotes
        stay in the tokens and empty tokens count. An empty text gives no option. */
    static juce::StringArray ZsplitOptionText(const juce::String& text);

    ZControlZWallControlComponent() = default;

    //==============================================================================
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** A picture text that the bounded reader refuses is logged and left out: the key loads
        without its picture. */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** Kind 3: the options; otherwise the base's. */
    juce::StringArray ZgetValueListTexts() const override;

    /** Kind 3: the option of the value's step within the control's own range, when there is one;
        otherwise (and with a step of 0 or below) the base's text. */
    juce::String ZgetValueText(int rawValue) const override;

    /** Kind 3: the value as the views show it, taken back into the range, then its option. */
    juce::String ZgetScaledValueText(int rawValue) const override;

    //==============================================================================
    /** Whether a key of the action type can list the values of its effective range: only
        selection lists are tested, and they hold at most 64 values. A refusal gives the warning
        text in `message`. A step of 0 or below counts as one value. */
    bool ZcheckSelectionListSize(int type, juce::String& message) const;

    /** Whether a text may be the key's label: not empty and at most ten characters. A refusal
        shows its warning. The label row and the views' label rows share it. */
    bool ZcheckWallLabel(const juce::String& text);

    /** The setters of the views. The label and the action type do not mark the key modified; the
        image name and the label-image flag do. */
    void ZsetWallLabel(const juce::String& text);
    void ZsetActionType(int type);
    void ZsetOptionList(const juce::String& text);
    void ZsetImageName(const juce::String& name);
    void ZsetLabelImage(bool flag);

    /** Names another piece uses for ZsetOptionList and ZsetImageName. */
    void ZsetOptionString(const juce::String& text) { ZsetOptionList(text); }
    void ZsetLabelImageName(const juce::String& name) { ZsetImageName(name); }

    /** Replaces the label image's bytes. */
    void ZsetImageData(const juce::MemoryBlock& bytes);

    //==============================================================================
    juce::uint8 ZgetControllerID() const noexcept { return controllerId; }
    void ZsetControllerID(juce::uint8 id) noexcept { controllerId = id; }
    const juce::String& ZgetWallLabel() const noexcept { return wallLabel; }
    juce::uint8 ZgetReverse() const noexcept { return reverse; }
    int ZgetActionType() const noexcept { return actionType; }
    const juce::String& ZgetOnText() const noexcept { return onText; }
    const juce::String& ZgetOffText() const noexcept { return offText; }
    const juce::StringArray& ZgetOptions() const noexcept { return options; }
    bool ZisAdvanceOnly() const noexcept { return advance; }
    bool ZisLabelImage() const noexcept { return labelImage; }
    const juce::String& ZgetImageName() const noexcept { return imageName; }
    const juce::MemoryBlock& ZgetImageData() const noexcept { return imageData; }
    int ZgetSliderTimeout() const noexcept { return sliderTimeout; }

private:
    bool zsetActionTypeRow(int listValue);
    bool zsetLabelRow(const juce::String& text);
    bool zacceptEdit();

    juce::uint8 controllerId = 0;
    juce::String wallLabel;
    juce::uint8 reverse = 0;
    int actionType = noAction;
    juce::String onText;
    juce::String offText;
    juce::StringArray options;
    bool advance = false;
    bool labelImage = false;
    juce::String imageName;
    juce::MemoryBlock imageData;
    int sliderTimeout = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlZWallControlComponent)
};
