#pragma once

#include <juce_core/juce_core.h>

/** The definition of one kind of object: a read-only description found by its definition id (the
    `DEF_ID` that objects save) and by its name.

    Every definition kind derives from this class. A definition is made empty by its library,
    filled once by ZloadXML from a `DEFINITION` element of a definition library file and owned by
    that library until the libraries are cleared at shutdown; objects, editors and devices hold
    plain pointers to it. Apart from the removed mark (set when the user deletes a Lua driver) and
    the custom-definition operations, definitions do not change after loading.

    Loading and clearing run on the message thread; the loaded definitions may be read from any
    thread.
*/
class ZObjectDefinition
{
public:
    ZObjectDefinition() = default;
    virtual ~ZObjectDefinition() = default;

    //==============================================================================
    /** Slot 1. Reads ID, NAME, DESC, CAT1, CAT2 and HIDDEN. Returns the id, 0 on failure (a null
        element, or an ID that is missing or 0 unless zero ids are allowed; both logged). Subclasses
        call their base first and stop when it returns 0. */
    virtual int ZloadXML(const juce::XmlElement* element);

    /** Slot 2. Writes ID, NAME, DESC, CAT1 and CAT2 as attribute text (the texts escaped); false at
        the first refused write. The hidden flag is not written. */
    virtual bool ZwriteXMLAttribute(juce::OutputStream& stream) const;

    /** Slot 3. Copies id, name, description, the zero-id and hidden flags and both categories into
        the target (nothing for a null target). The removed mark is not copied. */
    virtual void ZcopyDefinition(ZObjectDefinition* target) const;

    /** Slot 4. Turns the definition into a user-made one: categories "Custom Defined" and "Others",
        not hidden. */
    virtual void ZmarkAsCustom();

    /** Slot 5. Nothing here; card-based device definitions override it. */
    virtual void ZresetConfigMap() {}

    //==============================================================================
    int ZgetID() const noexcept { return id; }
    void ZsetID(int newId) noexcept { id = newId; }

    const juce::String& ZgetName() const noexcept { return name; }
    void ZsetName(const juce::String& newName) { name = newName; }

    const juce::String& ZgetDescription() const noexcept { return description; }
    void ZsetDescription(const juce::String& newDescription) { description = newDescription; }

    const juce::String& ZgetCategory1() const noexcept { return category1; }
    const juce::String& ZgetCategory2() const noexcept { return category2; }
    void ZsetCategory1(const juce::String& text) { category1 = text; }
    void ZsetCategory2(const juce::String& text) { category2 = text; }

    bool ZisHidden() const noexcept { return hidden; }

    /** The removed mark: set, never cleared, when the user deletes a Lua driver. */
    void ZmarkRemoved() noexcept { removed = true; }
    bool ZisRemoved() const noexcept { return removed; }

    /** Set by parameter definitions, whose number 0 is a valid id. */
    bool ZisZeroIDAllowed() const noexcept { return zeroIdAllowed; }

protected:
    void ZsetZeroIDAllowed(bool allowed) noexcept { zeroIdAllowed = allowed; }

private:
    int id = 0;
    juce::String name;
    juce::String description;
    bool zeroIdAllowed = false;
    bool removed = false;
    bool hidden = false;
    juce::String category1;
    juce::String category2;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZObjectDefinition)
};
