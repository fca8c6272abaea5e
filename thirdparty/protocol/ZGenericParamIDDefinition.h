#pragma once

#include <juce_core/juce_core.h>

/** The definition of one key parameter (KEY_PARAM_ID) or device parameter (DEVICE_PARAM_ID) of a
    generic protocol, also used for the device parameters of Lua drivers: its number, its value
    type (PARAM_ID_D_TYPE, ZGenericParamType), the name shown where the user enters its value and
    its default value text. Its position in its list is the index of the value it defines.

    A new definition has id -1 and type -1 (no type); loading takes id -1 and type 0 for missing
    attributes. A plain record; not guarded.
*/
class ZGenericParamIDDefinition
{
public:
    ZGenericParamIDDefinition() = default;

    /** Reads ID, PARAM_ID_D_TYPE, NAME and DEFAULT; returns the id. The owner keeps a definition
        only when the id is 0 or more. */
    int ZloadXML(const juce::XmlElement& element);

    /** Writes the definition as an element of the given name, all four attributes always; false at
        the first refused write. */
    bool ZsaveXML(juce::OutputStream& stream, const juce::String& elementName) const;

    /** Copies the four members into the target; null does nothing. */
    void ZcopyTo(ZGenericParamIDDefinition* target) const;

    /** Stores the default value text, or the type's default text when it is empty. */
    void ZsetDefaultValue(const juce::String& text);

    /** Whether the text is a valid value of the definition's type; false with the message to show
        otherwise. */
    bool ZvalidateValueText(const juce::String& text, juce::String& message) const;

    int ZgetID() const noexcept { return id; }
    void ZsetID(int newID) noexcept { id = newID; }
    int ZgetType() const noexcept { return type; }
    void ZsetType(int newType) noexcept { type = newType; }
    const juce::String& ZgetName() const noexcept { return name; }
    void ZsetName(const juce::String& newName) { name = newName; }
    const juce::String& ZgetDefaultValue() const noexcept { return defaultValue; }

private:
    int id = -1;
    int type = -1;
    juce::String name;
    juce::String defaultValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZGenericParamIDDefinition)
};
