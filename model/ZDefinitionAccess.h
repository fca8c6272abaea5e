#pragma once

#include "definitions/ZCardChoices.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

class ZObjectDefinition;

/** What a device model definition says about the devices of its model: the proxy class made for a
    found device (PROXY_ID), the view type of its tile (NV_GUI) and the firmware versions that belong
    to the model (CPU_FW, ANALOG_FW). */
struct ZDeviceModelFacts
{
    int proxyTypeId = 0;
    int networkViewTypeId = 0;
    juce::String cpuFirmwareVersion;
    juce::String analogFirmwareVersion;
};

/** What the object model reads of object definitions, and nothing more.

    Components hold a ZObjectDefinition pointer without owning it and never look inside it
    themselves: every question goes through one access object. By default that is the loaded
    definition libraries (ZDefinitionLibraryManager and the definition classes); tests install
    fakes in its place.

    The questions are those of ZObjectDefinition (id, name, description), of
    ZConnectivityObjectDefinition (point dimensions, labels, channel-count choices, pairing), of IO
    boards and of card-based device definitions; a definition of another kind answers 0, empty or
    false to the questions of a kind it is not. Questions a fake leaves alone answer like a
    definition of no kind.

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

    /** DEF_ID of the definition. */
    virtual int ZgetDefinitionID(const ZObjectDefinition& definition) const;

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
    /** IO boards, the card models of card-based devices. */
    virtual bool ZisIOBoard(const ZObjectDefinition&) const { return false; }

    /** IOFIX: the layout of the card cannot be changed. */
    virtual bool ZisFixedBoard(const ZObjectDefinition&) const { return false; }

    /** CARD_MODULE_ID, the card's module in the device's schematic; 9999999 for none. */
    virtual int ZgetCardModuleID(const ZObjectDefinition&) const { return noCardModule; }

    /** Whether the board works at a sampling-rate index (SUPPORT_RATE is that index or every rate). */
    virtual bool ZsupportsRate(const ZObjectDefinition&, int /*rateIndex*/) const { return false; }

    /** MIN_NUM_OF_POINTS and NUM_OF_POINTS, the range of point counts a network card may take, and
        the choices between them with their shown texts (same order). */
    virtual int ZgetMinimumPointCount(const ZObjectDefinition&) const { return 0; }
    virtual int ZgetPointCount(const ZObjectDefinition&) const { return 0; }
    virtual juce::Array<int> ZgetPointCountChoices(const ZObjectDefinition&) const { return {}; }
    virtual juce::StringArray ZgetPointCountTexts(const ZObjectDefinition&) const { return {}; }

    //==============================================================================
    /** Device definitions whose points come from IO cards (the program's own devices). */
    virtual bool ZisCardDevice(const ZObjectDefinition&) const { return false; }

    /** The board name of the master card; empty for none. */
    virtual juce::String ZgetMasterCardName(const ZObjectDefinition&) const { return {}; }

    /** Whether the user chooses the Dante card; otherwise the device has the default one of the rate. */
    virtual bool ZisDanteOptionAvailable(const ZObjectDefinition&) const { return false; }
    virtual juce::String ZgetDefaultDanteCard(const ZObjectDefinition&, int /*rateIndex*/) const { return {}; }

    /** The network logic and control cards: whether the device has them, and their board names. */
    virtual bool ZisNetworkGPIOAvailable(const ZObjectDefinition&) const { return false; }
    virtual juce::String ZgetNetworkLogicType(const ZObjectDefinition&) const { return {}; }
    virtual juce::String ZgetNetworkVoltageType(const ZObjectDefinition&) const { return {}; }

    /** The option slots: whether they take cards, how many there are, the card a slot holds from
        the start (empty for none) and the cards it may take at a sampling-rate index. */
    virtual bool ZareCardsConfigurable(const ZObjectDefinition&) const { return false; }
    virtual int ZgetMaximumCardCount(const ZObjectDefinition&) const { return 0; }
    virtual juce::String ZgetFixedCard(const ZObjectDefinition&, int /*slot*/) const { return {}; }
    virtual ZCardChoices ZgetCardChoices(const ZObjectDefinition&, int /*slot*/, int /*rateIndex*/) const { return {}; }
    virtual ZCardChoices ZgetDanteCardChoices(const ZObjectDefinition&, int /*rateIndex*/) const { return {}; }

    /** The analog channels all option cards together may bring; 0 for no limit. */
    virtual int ZgetMaxAnalogInputs(const ZObjectDefinition&) const { return 0; }
    virtual int ZgetMaxAnalogOutputs(const ZObjectDefinition&) const { return 0; }

    static constexpr int noCardModule = 9999999;

    //==============================================================================
    // Device models: what the proxy managers read when a device on the network names itself.
    // Unlike the questions above these may come from any thread: the libraries are read-only
    // once loaded, and an installed access must answer them from any thread too.

    /** The device model of a boot id, or null. */
    virtual const ZObjectDefinition* ZgetDeviceModelByBootID(std::uint16_t) const { return nullptr; }

    /** The device model a device definition is linked to, or null (also for a definition of
        another kind). */
    virtual const ZObjectDefinition* ZgetDeviceModelOf(const ZObjectDefinition&) const { return nullptr; }

    /** The facts of a device model; nothing for a definition of another kind. */
    virtual std::optional<ZDeviceModelFacts> ZgetDeviceModelFacts(const ZObjectDefinition&) const
    {
        return std::nullopt;
    }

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

    /** The definition when the access calls it an IO board, otherwise null. */
    static const ZObjectDefinition* ZasIOBoard(const ZObjectDefinition* definition);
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
    int ZgetDefinitionID(const ZObjectDefinition& d) const override { return target.ZgetDefinitionID(d); }

    bool ZisIOBoard(const ZObjectDefinition& d) const override { return target.ZisIOBoard(d); }
    bool ZisFixedBoard(const ZObjectDefinition& d) const override { return target.ZisFixedBoard(d); }
    int ZgetCardModuleID(const ZObjectDefinition& d) const override { return target.ZgetCardModuleID(d); }
    bool ZsupportsRate(const ZObjectDefinition& d, int rateIndex) const override { return target.ZsupportsRate(d, rateIndex); }
    int ZgetMinimumPointCount(const ZObjectDefinition& d) const override { return target.ZgetMinimumPointCount(d); }
    int ZgetPointCount(const ZObjectDefinition& d) const override { return target.ZgetPointCount(d); }
    juce::Array<int> ZgetPointCountChoices(const ZObjectDefinition& d) const override { return target.ZgetPointCountChoices(d); }
    juce::StringArray ZgetPointCountTexts(const ZObjectDefinition& d) const override { return target.ZgetPointCountTexts(d); }

    bool ZisCardDevice(const ZObjectDefinition& d) const override { return target.ZisCardDevice(d); }
    juce::String ZgetMasterCardName(const ZObjectDefinition& d) const override { return target.ZgetMasterCardName(d); }
    bool ZisDanteOptionAvailable(const ZObjectDefinition& d) const override { return target.ZisDanteOptionAvailable(d); }
    juce::String ZgetDefaultDanteCard(const ZObjectDefinition& d, int rateIndex) const override
    {
        return target.ZgetDefaultDanteCard(d, rateIndex);
    }
    bool ZisNetworkGPIOAvailable(const ZObjectDefinition& d) const override { return target.ZisNetworkGPIOAvailable(d); }
    juce::String ZgetNetworkLogicType(const ZObjectDefinition& d) const override { return target.ZgetNetworkLogicType(d); }
    juce::String ZgetNetworkVoltageType(const ZObjectDefinition& d) const override { return target.ZgetNetworkVoltageType(d); }
    bool ZareCardsConfigurable(const ZObjectDefinition& d) const override { return target.ZareCardsConfigurable(d); }
    int ZgetMaximumCardCount(const ZObjectDefinition& d) const override { return target.ZgetMaximumCardCount(d); }
    juce::String ZgetFixedCard(const ZObjectDefinition& d, int slot) const override { return target.ZgetFixedCard(d, slot); }
    ZCardChoices ZgetCardChoices(const ZObjectDefinition& d, int slot, int rateIndex) const override
    {
        return target.ZgetCardChoices(d, slot, rateIndex);
    }
    ZCardChoices ZgetDanteCardChoices(const ZObjectDefinition& d, int rateIndex) const override
    {
        return target.ZgetDanteCardChoices(d, rateIndex);
    }
    int ZgetMaxAnalogInputs(const ZObjectDefinition& d) const override { return target.ZgetMaxAnalogInputs(d); }
    int ZgetMaxAnalogOutputs(const ZObjectDefinition& d) const override { return target.ZgetMaxAnalogOutputs(d); }

    const ZObjectDefinition* ZgetDeviceModelByBootID(std::uint16_t bootId) const override
    {
        return target.ZgetDeviceModelByBootID(bootId);
    }
    const ZObjectDefinition* ZgetDeviceModelOf(const ZObjectDefinition& d) const override
    {
        return target.ZgetDeviceModelOf(d);
    }
    std::optional<ZDeviceModelFacts> ZgetDeviceModelFacts(const ZObjectDefinition& d) const override
    {
        return target.ZgetDeviceModelFacts(d);
    }

private:
    const ZDefinitionAccess& target;
};
