#include "model/ZDefinitionAccess.h"

#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZControlDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZDragableDefinition.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "model/ZCardConnectivityComponent.h"

#include <atomic>

static_assert(ZCardConnectivityComponent::numRates == ZCardBasedDeviceDefinition::numRates);
static_assert(ZCardConnectivityComponent::numSlots == ZCardBasedDeviceDefinition::numSlots);
static_assert(ZDefinitionAccess::noCardModule == ZIOBoardDefinition::noModule);

namespace
{
/** The access the program runs with: the loaded definition libraries. */
class LibraryDefinitionAccess final : public ZDefinitionAccess
{
public:
    ZObjectDefinition* ZgetDefinition(int definitionId) const override
    {
        return ZDefinitionLibraryManager::Zget().ZgetDefinition(definitionId);
    }

    ZObjectDefinition* ZgetDefinitionByName(const juce::String& name) const override
    {
        return ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(name);
    }

    juce::String ZgetName(const ZObjectDefinition& definition) const override { return definition.ZgetName(); }
    juce::String ZgetDescription(const ZObjectDefinition& definition) const override { return definition.ZgetDescription(); }

    std::optional<bool> ZgetControlOnlyFlag(const ZObjectDefinition& definition) const override
    {
        if (const auto* control = dynamic_cast<const ZControlDefinition*>(&definition))
            return control->ZisTolvenOnly();
        return std::nullopt;
    }

    juce::String ZgetImageName(const ZObjectDefinition& definition) const override
    {
        if (const auto* dragable = dynamic_cast<const ZDragableDefinition*>(&definition))
            return dragable->ZgetImage();
        return {};
    }

    std::optional<bool> ZgetDeviceControlFlag(const ZObjectDefinition& definition) const override
    {
        if (const auto* quarvine = dynamic_cast<const ZQuarvineDeviceDefinition*>(&definition))
            return quarvine->ZhasFlag(ZQuarvineDeviceDefinition::tolvenControl);
        if (const auto* tolven = dynamic_cast<const ZTolvenDeviceDefinition*>(&definition))
            return tolven->ZsupportsOperation(ZTolvenDeviceDefinition::tolvenControl);
        return std::nullopt;
    }

    bool ZisConnectivityDefinition(const ZObjectDefinition& definition) const override
    {
        return connectivity(definition) != nullptr;
    }

    int ZgetPointAttribute(const ZObjectDefinition& definition, int category, int pointKind, int direction) const override
    {
        const auto* c = connectivity(definition);
        return c != nullptr ? c->ZgetPointAttribute(category, pointKind, direction) : 0;
    }

    juce::String ZgetPointLabel(const ZObjectDefinition& definition, int category, int pointKind, int direction,
                                int index) const override
    {
        const auto* c = connectivity(definition);
        return c != nullptr ? c->ZgetPointLabel(category, pointKind, direction, index) : juce::String();
    }

    bool ZhasCategory(const ZObjectDefinition& definition, int category) const override
    {
        const auto* c = connectivity(definition);
        return c != nullptr && c->ZhasCategory(category);
    }

    bool ZhasType(const ZObjectDefinition& definition, int pointKind) const override
    {
        const auto* c = connectivity(definition);
        return c != nullptr && c->ZhasType(pointKind);
    }

    bool ZsupportsPropagation(const ZObjectDefinition& definition) const override
    {
        const auto* c = connectivity(definition);
        return c != nullptr && c->ZisPropagationSupported();
    }

    juce::Array<int> ZgetInputChannelChoices(const ZObjectDefinition& definition) const override
    {
        const auto* c = connectivity(definition);
        return c != nullptr ? c->ZgetInputChannelChoices() : juce::Array<int>();
    }

    juce::Array<int> ZgetOutputChannelChoices(const ZObjectDefinition& definition) const override
    {
        const auto* c = connectivity(definition);
        return c != nullptr ? c->ZgetOutputChannelChoices() : juce::Array<int>();
    }

    juce::StringArray ZgetInputChannelTexts(const ZObjectDefinition& definition) const override
    {
        const auto* c = connectivity(definition);
        return c != nullptr ? c->ZgetInputChannelTexts() : juce::StringArray();
    }

    juce::StringArray ZgetOutputChannelTexts(const ZObjectDefinition& definition) const override
    {
        const auto* c = connectivity(definition);
        return c != nullptr ? c->ZgetOutputChannelTexts() : juce::StringArray();
    }

    //==============================================================================
    bool ZisIOBoard(const ZObjectDefinition& definition) const override { return board(definition) != nullptr; }

    bool ZisFixedBoard(const ZObjectDefinition& definition) const override
    {
        const auto* b = board(definition);
        return b != nullptr && b->ZisFixed();
    }

    int ZgetCardModuleID(const ZObjectDefinition& definition) const override
    {
        const auto* b = board(definition);
        return b != nullptr ? b->ZgetCardModuleID() : noCardModule;
    }

    bool ZsupportsRate(const ZObjectDefinition& definition, int rateIndex) const override
    {
        const auto* b = board(definition);
        return b != nullptr && b->ZsupportsRate(rateIndex);
    }

    int ZgetMinimumPointCount(const ZObjectDefinition& definition) const override
    {
        const auto* b = board(definition);
        return b != nullptr ? b->ZgetMinimumPointCount() : 0;
    }

    int ZgetPointCount(const ZObjectDefinition& definition) const override
    {
        const auto* b = board(definition);
        return b != nullptr ? b->ZgetPointCount() : 0;
    }

    juce::Array<int> ZgetPointCountChoices(const ZObjectDefinition& definition) const override
    {
        const auto* b = board(definition);
        return b != nullptr ? b->ZgetPointCountChoices() : juce::Array<int>();
    }

    juce::StringArray ZgetPointCountTexts(const ZObjectDefinition& definition) const override
    {
        const auto* b = board(definition);
        return b != nullptr ? b->ZgetPointCountTexts() : juce::StringArray();
    }

    //==============================================================================
    bool ZisCardDevice(const ZObjectDefinition& definition) const override { return device(definition) != nullptr; }

    juce::String ZgetMasterCardName(const ZObjectDefinition& definition) const override
    {
        const auto* d = device(definition);
        return d != nullptr ? d->ZgetMasterCardName() : juce::String();
    }

    bool ZisDanteOptionAvailable(const ZObjectDefinition& definition) const override
    {
        const auto* d = device(definition);
        return d != nullptr && d->ZisDanteOptionAvailable();
    }

    juce::String ZgetDefaultDanteCard(const ZObjectDefinition& definition, int rateIndex) const override
    {
        const auto* d = device(definition);
        return d != nullptr ? d->ZgetDefaultDanteCard(rateIndex) : juce::String();
    }

    bool ZisNetworkGPIOAvailable(const ZObjectDefinition& definition) const override
    {
        const auto* d = device(definition);
        return d != nullptr && d->ZisNetworkGPIOAvailable();
    }

    juce::String ZgetNetworkLogicType(const ZObjectDefinition& definition) const override
    {
        const auto* d = device(definition);
        return d != nullptr ? d->ZgetNetworkLogicType() : juce::String();
    }

    juce::String ZgetNetworkVoltageType(const ZObjectDefinition& definition) const override
    {
        const auto* d = device(definition);
        return d != nullptr ? d->ZgetNetworkVoltageType() : juce::String();
    }

    bool ZareCardsConfigurable(const ZObjectDefinition& definition) const override
    {
        const auto* d = device(definition);
        return d != nullptr && d->ZareCardsConfigurable();
    }

    int ZgetMaximumCardCount(const ZObjectDefinition& definition) const override
    {
        const auto* d = device(definition);
        return d != nullptr ? d->ZgetMaximumCardCount() : 0;
    }

    juce::String ZgetFixedCard(const ZObjectDefinition& definition, int slot) const override
    {
        const auto* d = device(definition);
        return d != nullptr ? d->ZgetFixedCard(slot) : juce::String();
    }

    ZCardChoices ZgetCardChoices(const ZObjectDefinition& definition, int slot, int rateIndex) const override
    {
        const auto* d = device(definition);
        return d != nullptr ? d->ZgetCardChoices(slot, rateIndex) : ZCardChoices();
    }

    ZCardChoices ZgetDanteCardChoices(const ZObjectDefinition& definition, int rateIndex) const override
    {
        const auto* d = device(definition);
        return d != nullptr ? d->ZgetDanteCardChoices(rateIndex) : ZCardChoices();
    }

    int ZgetMaxAnalogInputs(const ZObjectDefinition& definition) const override
    {
        const auto* d = device(definition);
        return d != nullptr ? (int) d->ZgetMaxAnalogInputs() : 0;
    }

    const ZObjectDefinition* ZgetDeviceModelByBootID(std::uint16_t bootId) const override
    {
        return ZDefinitionLibraryManager::Zget().ZfindDeviceModelByID(bootId);
    }

    const ZObjectDefinition* ZgetDeviceModelOf(const ZObjectDefinition& definition) const override
    {
        if (const auto* quarvine = dynamic_cast<const ZQuarvineDeviceDefinition*>(&definition))
            return quarvine->ZgetDeviceModel();
        if (const auto* tolven = dynamic_cast<const ZTolvenDeviceDefinition*>(&definition))
            return tolven->ZgetDeviceModel();
        return nullptr;
    }

    std::optional<ZDeviceModelFacts> ZgetDeviceModelFacts(const ZObjectDefinition& definition) const override
    {
        const auto* model = dynamic_cast<const ZDeviceModelDefinition*>(&definition);
        if (model == nullptr)
            return std::nullopt;
        return ZDeviceModelFacts { model->ZgetProxyTypeID(), model->ZgetNetworkViewTypeID(),
                                   model->ZgetCPUFirmwareVersion(), model->ZgetAnalogFirmwareVersion() };
    }

    int ZgetMaxAnalogOutputs(const ZObjectDefinition& definition) const override
    {
        const auto* d = device(definition);
        return d != nullptr ? (int) d->ZgetMaxAnalogOutputs() : 0;
    }

private:
    static const ZConnectivityObjectDefinition* connectivity(const ZObjectDefinition& definition)
    {
        return dynamic_cast<const ZConnectivityObjectDefinition*>(&definition);
    }

    static const ZIOBoardDefinition* board(const ZObjectDefinition& definition)
    {
        return dynamic_cast<const ZIOBoardDefinition*>(&definition);
    }

    // Only the program's own device definitions describe card devices to the model.
    static const ZTolvenDeviceDefinition* device(const ZObjectDefinition& definition)
    {
        return dynamic_cast<const ZTolvenDeviceDefinition*>(&definition);
    }
};

// Atomic: the network side reads the device models from service threads.
std::atomic<const ZDefinitionAccess*> installedAccess { nullptr };
} // namespace

void ZDefinitionAccess::ZinstallAccess(const ZDefinitionAccess* access) noexcept
{
    installedAccess = access;
}

const ZDefinitionAccess* ZDefinitionAccess::Zget() noexcept
{
    static const LibraryDefinitionAccess libraries;
    const auto* installed = installedAccess.load();
    return installed != nullptr ? installed : &libraries;
}

int ZDefinitionAccess::ZgetDefinitionID(const ZObjectDefinition& definition) const
{
    return definition.ZgetID();
}

ZObjectDefinition* ZDefinitionAccess::ZfindDefinition(int definitionId)
{
    return Zget()->ZgetDefinition(definitionId);
}

ZObjectDefinition* ZDefinitionAccess::ZfindDefinitionByName(const juce::String& name)
{
    return name.isEmpty() ? nullptr : Zget()->ZgetDefinitionByName(name);
}

const ZObjectDefinition* ZDefinitionAccess::ZasIOBoard(const ZObjectDefinition* definition)
{
    return definition != nullptr && Zget()->ZisIOBoard(*definition) ? definition : nullptr;
}
