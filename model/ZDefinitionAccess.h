#pragma once

#include <juce_core/juce_core.h>

#include <optional>

class ZObjectDefinition;

/** What the object model reads of object definitions, and nothing more.

    Components hold a ZObjectDefinition pointer without owning it and never look inside it
    themselves: every question goes through one access object. By default that is the loaded
    definition libraries (ZDefinitionLibraryManager and the definition classes); tests install
    fakes in its place.

    The questions are those of ZObjectDefinition (name, description) and of
    ZConnectivityObjectDefinition (point dimensions, labels, channel-count choices, pairing); a
    definition of another kind answers 0, empty or false to the connectivity questions.

    Installed once at start-up (or by a test) on the message thread; read on the message thread.
*/
class ZDefinitionAccess
{
public:
    virtual ~ZDefinitionAccess() = default;

    /** The definition of a definition id, or null. */
    virtual ZObjectDefinition* ZgetDefinition(int definitionId) const = 0;

    /** The definition of a NAME (IO boards are named by their devices), or null. */
    virtual ZObjectDefinition* ZgetDefinitionByName(const juce::String&) const { return nullptr; }

    /** NAME and DESC. */
    virtual juce::String ZgetName(const ZObjectDefinition& definition) const = 0;
    virtual juce::String ZgetDescription(const ZObjectDefinition& definition) const = 0;

    /** TOLVEN_ONLY of a control definition; nothing for a definition of another kind. */
    virtual std::optional<bool> ZgetControlOnlyFlag(const ZObjectDefinition& definition) const = 0;

    /** IMAGE of a draggable definition (the picture of a system block); empty for other kinds. */
    virtual juce::String ZgetImageName(const ZObjectDefinition&) const { return {}; }

    /** The control flag of a device definition (the device runs control panels); nothing for a
        definition of another kind. */
    virtual std::optional<bool> ZgetDeviceControlFlag(const ZObjectDefinition&) const { return std::nullopt; }

    //==============================================================================
    /** True for a ZConnectivityObjectDefinition (or a subclass). */
    virtual bool ZisConnectivityDefinition(const ZObjectDefinition& definition) const = 0;

    /** The point count of one dimension (category 0..3, point kind 0..20, direction 0..2). */
    virtual int ZgetPointAttribute(const ZObjectDefinition& definition, int category, int pointKind,
                                   int direction) const = 0;

    /** The label of point `index` of a dimension, or an empty text. */
    virtual juce::String ZgetPointLabel(const ZObjectDefinition& definition, int category, int pointKind,
                                        int direction, int index) const = 0;

    virtual bool ZhasCategory(const ZObjectDefinition& definition, int category) const = 0;
    virtual bool ZhasType(const ZObjectDefinition& definition, int pointKind) const = 0;

    /** SUPPORT_PROPAGATE: inputs and outputs with equal identity are partners. */
    virtual bool ZsupportsPropagation(const ZObjectDefinition& definition) const = 0;

    /** The channel counts that NUM_IN and NUM_OUT may take, and their shown texts (same order). */
    virtual juce::Array<int> ZgetInputChannelChoices(const ZObjectDefinition& definition) const = 0;
    virtual juce::Array<int> ZgetOutputChannelChoices(const ZObjectDefinition& definition) const = 0;
    virtual juce::StringArray ZgetInputChannelTexts(const ZObjectDefinition& definition) const = 0;
    virtual juce::StringArray ZgetOutputChannelTexts(const ZObjectDefinition& definition) const = 0;

    //==============================================================================
    /** Installs an access in place of the libraries; null restores them. The caller keeps
        ownership and restores null before it goes. */
    static void ZinstallAccess(const ZDefinitionAccess* access) noexcept;

    /** The installed access, or the libraries' one. Never null. */
    static const ZDefinitionAccess* Zget() noexcept;

    /** The definition of an id through the access; null when none is known. */
    static ZObjectDefinition* ZfindDefinition(int definitionId);

    /** The definition of a name through the access; null for an empty or unknown name. */
    static ZObjectDefinition* ZfindDefinitionByName(const juce::String& name);
};

/** An access that answers every question with another one (by default the access in force when it
    is made): the base of accesses that change a few answers, such as test fakes that add one
    definition to the loaded libraries. */
class ZForwardingDefinitionAccess : public ZDefinitionAccess
{
public:
    explicit ZForwardingDefinitionAccess(const ZDefinitionAccess& target = *Zget()) noexcept : target(target) {}

    ZObjectDefinition* ZgetDefinition(int id) const override { return target.ZgetDefinition(id); }
    ZObjectDefinition* ZgetDefinitionByName(const juce::String& name) const override { return target.ZgetDefinitionByName(name); }
    juce::String ZgetName(const ZObjectDefinition& d) const override { return target.ZgetName(d); }
    juce::String ZgetDescription(const ZObjectDefinition& d) const override { return target.ZgetDescription(d); }
    std::optional<bool> ZgetControlOnlyFlag(const ZObjectDefinition& d) const override { return target.ZgetControlOnlyFlag(d); }
    juce::String ZgetImageName(const ZObjectDefinition& d) const override { return target.ZgetImageName(d); }
    std::optional<bool> ZgetDeviceControlFlag(const ZObjectDefinition& d) const override { return target.ZgetDeviceControlFlag(d); }
    bool ZisConnectivityDefinition(const ZObjectDefinition& d) const override { return target.ZisConnectivityDefinition(d); }
    int ZgetPointAttribute(const ZObjectDefinition& d, int category, int pointKind, int direction) const override
    {
        return target.ZgetPointAttribute(d, category, pointKind, direction);
    }
    juce::String ZgetPointLabel(const ZObjectDefinition& d, int category, int pointKind, int direction, int index) const override
    {
        return target.ZgetPointLabel(d, category, pointKind, direction, index);
    }
    bool ZhasCategory(const ZObjectDefinition& d, int category) const override { return target.ZhasCategory(d, category); }
    bool ZhasType(const ZObjectDefinition& d, int pointKind) const override { return target.ZhasType(d, pointKind); }
    bool ZsupportsPropagation(const ZObjectDefinition& d) const override { return target.ZsupportsPropagation(d); }
    juce::Array<int> ZgetInputChannelChoices(const ZObjectDefinition& d) const override { return target.ZgetInputChannelChoices(d); }
    juce::Array<int> ZgetOutputChannelChoices(const ZObjectDefinition& d) const override { return target.ZgetOutputChannelChoices(d); }
    juce::StringArray ZgetInputChannelTexts(const ZObjectDefinition& d) const override { return target.ZgetInputChannelTexts(d); }
    juce::StringArray ZgetOutputChannelTexts(const ZObjectDefinition& d) const override { return target.ZgetOutputChannelTexts(d); }

private:
    const ZDefinitionAccess& target;
};
