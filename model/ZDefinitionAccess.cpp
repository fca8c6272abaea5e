#include "model/ZDefinitionAccess.h"

#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZControlDefinition.h"
#include "definitions/ZDragableDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"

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

private:
    static const ZConnectivityObjectDefinition* connectivity(const ZObjectDefinition& definition)
    {
        return dynamic_cast<const ZConnectivityObjectDefinition*>(&definition);
    }
};

const ZDefinitionAccess* installedAccess = nullptr;
} // namespace

void ZDefinitionAccess::ZinstallAccess(const ZDefinitionAccess* access) noexcept
{
    installedAccess = access;
}

const ZDefinitionAccess* ZDefinitionAccess::Zget() noexcept
{
    static const LibraryDefinitionAccess libraries;
    return installedAccess != nullptr ? installedAccess : &libraries;
}

ZObjectDefinition* ZDefinitionAccess::ZfindDefinition(int definitionId)
{
    return Zget()->ZgetDefinition(definitionId);
}

ZObjectDefinition* ZDefinitionAccess::ZfindDefinitionByName(const juce::String& name)
{
    return name.isEmpty() ? nullptr : Zget()->ZgetDefinitionByName(name);
}
