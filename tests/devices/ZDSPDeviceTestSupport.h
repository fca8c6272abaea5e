#pragma once

#include "ZTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "app/ZNamedResources.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "schematic/ZSchematicContainer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

/** What the tests of the schematic DSP devices (Quarvine and Tolven) share: the catalogue loaded,
    the models of a device class, and the default-schematic templates they are made from. */
namespace ZDSPDeviceTest
{
/** The definition libraries loaded for one test; the questions a device asks are answered through
    the scripted alert handler. */
struct DSPDeviceFixture : public ::testing::Test
{
    DSPDeviceFixture() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    ~DSPDeviceFixture() override { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }

    ZScriptedAlerts alerts;
};

/** The device models of the catalogue the factory makes one of the classes for; with
    withTemplate only those that name a default schematic. */
inline juce::Array<const ZTolvenDeviceDefinition*> modelsOfClasses(std::initializer_list<const char*> classNames,
                                                                   bool withTemplate)
{
    juce::Array<const ZTolvenDeviceDefinition*> models;
    for (const auto& row : ZObjectFactory::ZgetIdTable())
    {
        if (row.className == nullptr)
            continue;
        bool wanted = false;
        for (const auto* name : classNames)
            wanted = wanted || juce::String(row.className) == name;
        if (! wanted)
            continue;
        for (int id = row.first; id <= row.last; ++id)
            if (auto* model =
                    dynamic_cast<const ZTolvenDeviceDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinition(id));
                model != nullptr && (! withTemplate || model->ZgetDefaultChildren().isNotEmpty()))
                models.addIfNotAlreadyThere(model);
    }
    return models;
}

/** A schematic holding the hardware, system and CPU modules of the model's processor and nothing
    else; null when the model names no processor or the schematic does not load. */
inline std::unique_ptr<ZSchematicContainer> processorSchematic(const ZTolvenDeviceDefinition& model)
{
    const auto* processor = model.ZgetProcessor();
    if (processor == nullptr)
        return nullptr;

    auto schematic = ZModelTest::make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    const auto module = [](const char* group, int definition, int compId, const char* name)
    {
        return "<" + std::string(group) + "><COMPONENT DEF_ID=\"" + std::to_string(definition) + "\" COMP_ID=\""
            + std::to_string(compId) + "\" NAME=\"" + name + "\"></COMPONENT></" + group + ">";
    };
    const auto text = "<SCHEMATIC DEF_ID=\"130005\" NAME=\"Schematic\" DSP_TYPE=\""
        + std::to_string(model.ZgetDSPType()) + "\" NUM_DSP_CORE=\"" + std::to_string(processor->ZgetNumCores()) + "\">"
        + module("HW_COMP", processor->ZgetHardwareModuleDefinition(), 2, "Hardware")
        + module("SYS_COMP", processor->ZgetSystemModuleDefinition(), 3, "System")
        + module("CPU_COMP", processor->ZgetCPUModuleDefinition(), 1, "CPU") + "</SCHEMATIC>";
    const auto element = ZModelTest::parse(text);
    if (schematic == nullptr || element == nullptr || ! schematic->ZloadXML(*element))
        return nullptr;
    return schematic;
}

/** The committed template of the model (resources/schematics, named after its CHILD resource) is
    byte for byte what the program's schematic writer makes of the built schematic, is the embedded
    resource and is well-formed. ZANVOR_WRITE_TEMPLATES=1 rewrites the committed file first. */
inline void expectCommittedTemplate(const ZTolvenDeviceDefinition& model, ZSchematicContainer& schematic,
                                    const ZTempFolder& folder)
{
    SCOPED_TRACE(model.ZgetName().toStdString());
    const auto resource = model.ZgetDefaultChildren();
    ASSERT_TRUE(resource.endsWith("_xml"));
    const auto fileName = resource.dropLastCharacters(4) + ".xml";

    const auto made = folder.ZgetChildFile(fileName);
    ASSERT_TRUE(schematic.ZsaveSchematicXML(made, true));
    const auto bytes = ZreadFileBytes(made);

    const auto committed = ZgetSourceTreeFolder().getChildFile("resources/schematics").getChildFile(fileName);
    if (std::getenv("ZANVOR_WRITE_TEMPLATES") != nullptr)
    {
        ASSERT_TRUE(committed.getParentDirectory().createDirectory());
        ASSERT_TRUE(committed.replaceWithData(bytes.data(), bytes.size()));
    }
    EXPECT_EQ(ZreadFileBytes(committed), bytes) << "run with ZANVOR_WRITE_TEMPLATES=1 to rewrite";

    int size = 0;
    const char* embedded = ZgetNamedResource(resource.toRawUTF8(), size);
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(std::string(embedded, (size_t) size), bytes);

    juce::String lint;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", made.getFullPathName() }, lint), 0) << lint;
}
} // namespace ZDSPDeviceTest
