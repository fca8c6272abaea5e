#pragma once

#include "model/ZModelTestSupport.h"

#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZObjectFactory.h"
#include "panels/ZControlBaseComponent.h"

/** Test doubles of the panel folder: a control that is the base as it is, under a test-only id. */
namespace ZPanelTest
{
inline constexpr int testControlId = 9200001;

class TestControl : public ZControlBaseComponent
{
public:
    using ZControlBaseComponent::zsetKind;
    using ZControlBaseComponent::zsetOwnLabel;
    using ZControlBaseComponent::zsetRepeatSend;
};

/** Registers TestControl under testControlId while it lives. */
class ScopedTestControlClass
{
public:
    ScopedTestControlClass() = default;
    bool ZisInstalled() const noexcept { return controlClass.ZisInstalled(); }

private:
    ZObjectFactory::ZScopedTestClass controlClass { ZObjectFactory::Zget(),
                                                    "TestControl",
                                                    { testControlId },
                                                    [](const ZFactoryArgument&) -> ZFactoryObject*
                                                    { return new TestControl(); } };
};

/** Fake definitions of the ids a test defines, and one DSP module definition that parameters find
    by its name (module names are eight bytes at most), for controls with a definition. */
class ModuleDefinitions : public ZModelTest::ScopedDefinitions
{
public:
    explicit ModuleDefinitions(const char* moduleXml)
    {
        const auto element = juce::parseXML(juce::String::fromUTF8(moduleXml));
        if (element != nullptr)
            module.ZloadXML(element.get());
    }

    ZObjectDefinition* ZgetDefinitionByName(const juce::String& name) const override
    {
        return name.isNotEmpty() && name == module.ZgetName() ? const_cast<ZDSPModuleDefinition*>(&module) : nullptr;
    }

private:
    ZDSPModuleDefinition module;
};
} // namespace ZPanelTest
