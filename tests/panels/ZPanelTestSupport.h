#pragma once

#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZObjectFactory.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZWebPageMap.h"
#include "panels/ZControlBaseComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

/** A control made from a COMPONENT element with id 7 at (10, 20), `width` by `height`, with these
    attributes. */
template <typename Control>
std::unique_ptr<Control> loadedControl(int definitionId, const std::string& attributes, int width, int height)
{
    const auto xml = "\n<COMPONENT DEF_ID=\"" + std::to_string(definitionId)
        + "\" COMP_ID=\"7\" X=\"10\" Y=\"20\" WIDTH=\"" + std::to_string(width) + "\" HEIGHT=\""
        + std::to_string(height) + "\"" + attributes + ">\n</COMPONENT>";
    auto made = ZModelTest::make<Control>(definitionId);
    EXPECT_NE(made, nullptr) << xml;
    const auto parsed = ZModelTest::parse(xml);
    if (made != nullptr && parsed != nullptr)
    {
        EXPECT_TRUE(made->ZloadXML(*parsed)) << xml;
    }
    return made;
}

/** Binds the control to parameter `parameter` of the module named (module 2 of device 0x0A0B0C)
    and clears its modified flag. */
inline void bindToModule(ZControlBaseComponent& control, const char* moduleName, int parameter)
{
    ZDSPZanvorParameterID identity;
    identity.ZsetModuleName(moduleName);
    identity.ZsetModuleID(2);
    identity.ZsetParamID((juce::uint8) parameter);
    identity.ZsetDeviceID(0x0A0B0C);
    identity.ZupdateParamKey();
    control.ZaddDSPParameter(identity);
    control.ZsetModifiedFlag(false);
}

/** Parameter `parameter` of module 3 (type 7, channel 1, aux 2) of the device, with its key. */
inline std::unique_ptr<ZDSPZanvorParameterID> zanvorParameter(const juce::String& module, int parameter,
                                                              juce::int64 device)
{
    auto identity = std::make_unique<ZDSPZanvorParameterID>();
    identity->ZsetModuleName(module);
    identity->ZsetModuleID(3);
    identity->ZsetModuleType(7);
    identity->ZsetParamID((juce::uint8) parameter);
    identity->ZsetChannelID(1);
    identity->ZsetAuxID(2);
    identity->ZsetDeviceID(device);
    identity->ZupdateParamKey();
    return identity;
}

/** What the object's ZwriteXML writes with the definition-name flag. */
inline std::string writtenWithName(ZBaseObject& object)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(object.ZwriteXML(stream, 1, 0, 1));
    return stream.toString().toStdString();
}

/** The attributes a control writes after its base's, with the definition-name flag. */
inline std::string ownAttributes(ZControlBaseComponent& control)
{
    juce::MemoryOutputStream all, base;
    EXPECT_TRUE(control.ZwriteXMLAttribute(all, 0, 1));
    EXPECT_TRUE(control.ZControlBaseComponent::ZwriteXMLAttribute(base, 0, 1));
    return all.toString().substring(base.toString().length()).toStdString();
}

/** Clones each control into the target, a control of another class, and expects each to log
    "<class>::ZobjectClone: Invalid object type!" under its class name (in the same order). */
inline void expectCloneRefusals(ZBaseObject& target,
                                std::initializer_list<std::pair<ZControlBaseComponent*, const char*>> sources)
{
    ZLogCapture log;
    for (const auto& [source, className] : sources)
        source->ZobjectClone(target, true);
    const auto lines = log.lines();
    for (const auto& [source, className] : sources)
    {
        const auto line = std::string(className) + "::ZobjectClone: Invalid object type!";
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

/** A control's page entry as object 4 of page 1: its answer, its script and its page blocks. */
struct WebEntry
{
    bool written = false;
    std::string script, html;
};

inline WebEntry webEntryOf(ZControlBaseComponent& control)
{
    juce::MemoryOutputStream html, script;
    ZWebPageMap pages;
    int pageNumber = 1, objectIndex = 4;
    WebEntry entry;
    entry.written = control.ZgenerateWebFiles(&html, &script, &pages, pageNumber, objectIndex);
    entry.script = script.toString().toStdString();
    entry.html = html.toString().toStdString();
    return entry;
}

/** What node makes of page entries that each name index 4 of the object list: one JSON array of
    the named fields (`o.objType, o.objName`) per entry. */
inline juce::String evaluatedEntries(const std::vector<std::string>& entries, const std::string& fields)
{
    std::string script = "var entries = [];\n";
    for (const auto& entry : entries)
        script += "{\nvar G_objectList = [];\n" + entry + "entries.push(G_objectList[4]);\n}\n";
    script += "console.log(JSON.stringify(entries.map(o => [" + fields + "])));\n";
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("entries.js");
    EXPECT_TRUE(file.replaceWithText(script));
    juce::uint32 exitCode = 0;
    const auto output = ZrunTool({ "/usr/bin/node", file.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << output << script;
    return output.trim();
}
} // namespace ZPanelTest
