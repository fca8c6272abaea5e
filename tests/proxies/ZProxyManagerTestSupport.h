#pragma once

#include "definitions/ZObjectDefinition.h"
#include "model/ZDefinitionAccess.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

/** A device catalogue for the proxy managers' tests, in force while it lives: Tolven-line device
    definitions by name, each linked to a device model, and Quarvine models by boot id. Everything
    else goes to the access in force when it was made. Filled before any service runs; read from
    the services' threads afterwards. */
class ZTestDeviceCatalogue final : public ZForwardingDefinitionAccess
{
public:
    ZTestDeviceCatalogue() { ZinstallAccess(this); }
    ~ZTestDeviceCatalogue() override { ZinstallAccess(nullptr); }

    /** A device definition of the name whose model names the proxy class. */
    void addNamedModel(const juce::String& name, const ZDeviceModelFacts& facts)
    {
        auto& entry = named[name];
        entry.definition = std::make_unique<ZObjectDefinition>();
        entry.model = std::make_unique<ZObjectDefinition>();
        modelFacts[entry.model.get()] = facts;
        modelOf[entry.definition.get()] = entry.model.get();
    }

    /** Puts a definition in place of a named model's own (one read with the flags a test needs);
        the model stays linked. */
    void replaceNamedDefinition(const juce::String& name, std::unique_ptr<ZObjectDefinition> definition)
    {
        auto& entry = named[name];
        if (entry.model != nullptr)
        {
            modelOf.erase(entry.definition.get());
            modelOf[definition.get()] = entry.model.get();
        }
        entry.definition = std::move(definition);
    }

    /** A device definition of the name without a model. */
    void addNameWithoutModel(const juce::String& name)
    {
        named[name].definition = std::make_unique<ZObjectDefinition>();
    }

    /** A model found by the boot id. */
    void addBootModel(std::uint16_t bootId, const ZDeviceModelFacts& facts)
    {
        auto& model = byBoot[bootId];
        model = std::make_unique<ZObjectDefinition>();
        modelFacts[model.get()] = facts;
    }

    ZObjectDefinition* ZgetDefinitionByName(const juce::String& name) const override
    {
        const auto found = named.find(name);
        return found != named.end() ? found->second.definition.get()
                                    : ZForwardingDefinitionAccess::ZgetDefinitionByName(name);
    }

    const ZObjectDefinition* ZgetDeviceModelByBootID(std::uint16_t bootId) const override
    {
        const auto found = byBoot.find(bootId);
        return found != byBoot.end() ? found->second.get() : nullptr;
    }

    const ZObjectDefinition* ZgetDeviceModelOf(const ZObjectDefinition& definition) const override
    {
        const auto found = modelOf.find(&definition);
        return found != modelOf.end() ? found->second : nullptr;
    }

    std::optional<ZDeviceModelFacts> ZgetDeviceModelFacts(const ZObjectDefinition& model) const override
    {
        const auto found = modelFacts.find(&model);
        if (found == modelFacts.end())
            return std::nullopt;
        return found->second;
    }

private:
    struct Named
    {
        std::unique_ptr<ZObjectDefinition> definition, model;
    };
    std::map<juce::String, Named> named;
    std::map<std::uint16_t, std::unique_ptr<ZObjectDefinition>> byBoot;
    std::map<const ZObjectDefinition*, const ZObjectDefinition*> modelOf;
    std::map<const ZObjectDefinition*, ZDeviceModelFacts> modelFacts;
};

/** A family manager made fresh for a test and deleted with its proxies after it. */
template <typename Manager>
struct ZFreshProxyManager
{
    ZFreshProxyManager()
    {
        Manager::ZdeleteInstance();
        Manager::ZallowRestart();
        manager = Manager::ZgetInstance();
    }
    ~ZFreshProxyManager()
    {
        Manager::ZdeleteInstance();
        Manager::ZallowRestart();
    }
    Manager* operator->() const noexcept { return manager; }

    Manager* manager = nullptr;
};
