#pragma once

#include "panels/ZControlBaseComponent.h"
#include "panels/ZPanelImageSource.h"
#include "panels/ZPanelPicture.h"

/** The model of the push, toggle and momentary buttons of control panels, drawn as text, colour,
    round, image or custom buttons.

    Push ("action") buttons send the action value on every press, also when the control holds it
    already, so the base repeats their sends. Toggle buttons switch between the range's ends and
    momentary buttons hold the on value while pressed. Image buttons carry an off picture (image
    push buttons) or an off and an on picture; an edited picture name leaves that picture pending
    until a view asks for it to be read.

    Message thread only. */
class ZControlButtonComponent : public ZControlBaseComponent, public ZPanelImageSource
{
public:
    /** The button kinds; any other value has no behaviour (no web type, no page fragment). */
    enum ButtonType
    {
        noType = 0,
        pushButton = 1,
        colourPushButton = 2,
        roundPushButton = 3,
        toggleButton = 4,
        colourToggleButton = 5,
        roundToggleButton = 6,
        imagePushButton = 7,
        imageToggleButton = 8,
        customPushButton = 9,
        customToggleButton = 10,
        roundMomentaryButton = 11,
        imageMomentaryButton = 12,
        customMomentaryButton = 13
    };

    /** How a kind behaves when pressed. */
    enum class Group
    {
        none,
        action,
        toggle,
        momentary
    };

    enum ButtonRow
    {
        invertRow = 32,
        onLabelRow = 78,
        offLabelRow = 79,
        onImageRow = 80,
        offImageRow = 81,
        offColourRow = 82,
        buttonTypeRow = 88,
        holdTimeRow = 176,
        repeatTimeRow = 177
    };

    /** The shortest on time of a momentary press, also the default. */
    static constexpr int shortestHoldTime = 50;

    static Group ZgetGroup(int type);
    static bool ZisActionType(int type) { return ZgetGroup(type) == Group::action; }

    /** The web object type of a button type; empty for a type without behaviour. */
    static juce::String ZgetWebTypeName(int type);

    /** The button-type list of the property sheet: labels and their types, in the sheet's order. */
    static juce::StringArray ZgetButtonTypeLabels();
    static juce::Array<int> ZgetButtonTypeOrder();

    /** Image push buttons show the off picture; image toggle and momentary buttons both. */
    static bool ZhasOffImage(int type);
    static bool ZhasOnImage(int type);

    ZControlButtonComponent() = default;

    //==============================================================================
    void ZobjectInitialize() override;

    /** The base's part first; the definition name is not copied, so a copy is not taken for the
        library button it came from. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** Both labels come from NAME when neither is given; a button without a type takes it from
        the library definition's name. Push kinds always repeat their sends; a toggle kind keeps
        the flag the button had. */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The page entry: the type, the base's fields, the pictures, then the labels with the action
        value (push kinds) or the on label, off colour and inversion (toggle and momentary kinds). */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

    //==============================================================================
    /** Read the picture's bytes for its name (see ZPanelPicture::ZloadImage). On failure the bytes stay, the picture stays pending and
        `errorText` says why. */
    bool ZloadOffImage(juce::String& errorText);
    bool ZloadOnImage(juce::String& errorText);

    /** Read one picture file into the off or on picture. */
    bool ZreadOffImageFile(const juce::String& fileName, juce::String& errorText);
    bool ZreadOnImageFile(const juce::String& fileName, juce::String& errorText);

    /** The picture has bytes and no edit is waiting to be read. */
    bool ZisOffImageReady() const noexcept { return offPicture.ZhasData() && ! offPicture.ZisPending(); }
    bool ZisOnImageReady() const noexcept { return onPicture.ZhasData() && ! onPicture.ZisPending(); }

    /** Off picture first, then on picture; a picture without name and bytes takes no place. */
    bool ZexportPanelImages(ZQuarvinePanelImageConfig& images, int& warningFlag, juce::String& messages) override;

    //==============================================================================
    int ZgetButtonType() const noexcept { return buttonType; }
    const juce::String& ZgetOffLabel() const noexcept { return offLabel; }
    const juce::String& ZgetOnLabel() const noexcept { return onLabel; }
    const juce::String& ZgetOffColour() const noexcept { return offColour; }
    const juce::String& ZgetOffImageName() const noexcept { return offPicture.ZgetName(); }
    const juce::String& ZgetOnImageName() const noexcept { return onPicture.ZgetName(); }
    const juce::MemoryBlock& ZgetOffImageData() const noexcept { return offPicture.ZgetData(); }
    const juce::MemoryBlock& ZgetOnImageData() const noexcept { return onPicture.ZgetData(); }
    bool ZisOffImageSystem() const noexcept { return offPicture.ZisSystemImage(); }
    bool ZisOnImageSystem() const noexcept { return onPicture.ZisSystemImage(); }
    bool ZisOffImagePending() const noexcept { return offPicture.ZisPending(); }
    bool ZisOnImagePending() const noexcept { return onPicture.ZisPending(); }
    const ZPanelPicture& ZgetOffPicture() const noexcept { return offPicture; }
    const ZPanelPicture& ZgetOnPicture() const noexcept { return onPicture; }
    bool ZisReversed() const noexcept { return reversed; }
    int ZgetMinHoldTime() const noexcept { return minHoldTime; }
    int ZgetRepeatTime() const noexcept { return repeatTime; }
    const juce::String& ZgetDefinitionName() const noexcept { return definitionName; }

private:
    bool zsetButtonType(int type);
    bool zsetImageName(ZPanelPicture& picture, const juce::String& newName);
    bool zacceptEdit();

    /** The pictures and labels of the page entry, after the base's fields. */
    juce::String zwebFields() const;
    juce::String zpageFragment() const;

    int buttonType = pushButton;
    juce::String offLabel;
    juce::String onLabel;
    juce::String offColour;
    ZPanelPicture offPicture;
    ZPanelPicture onPicture;
    bool reversed = false;
    int minHoldTime = shortestHoldTime;
    int repeatTime = 0;
    juce::String definitionName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlButtonComponent)
};
