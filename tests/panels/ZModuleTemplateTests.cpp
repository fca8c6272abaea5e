#include "panels/ZPanelTestSupport.h"

#include "ZTestSupport.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZLookAndFeel.h"

#include "app/ZNamedResources.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dspdata/ZGraphControlParameters.h"
#include "gui/controls/ZControlDisplay.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlGraphComponent.h"
#include "panels/ZDrawingLabelComponent.h"
#include "panels/ZExpandableControlPanelContainer.h"
#include "panels/ZModuleTemplateBuilder.h"
#include "proxies/ZDSPProxyManager.h"
#include "schematic/ZCompilableComponent.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

using ZModelTest::make;

namespace ModuleTemplateTesting
{
/** The module templates authored so far, with the largest counts their modules take. */
struct ModuleTemplate
{
    const char* module;
    int maxInputs, maxOutputs, maxBands;
};

const std::vector<ModuleTemplate>& authoredTemplates()
{
    static const std::vector<ModuleTemplate> templates {
        { "MIXER__0", 64, 64, 0 }, { "MATRIX_0", 64, 64, 0 }, { "GEQ____0", 1, 1, 31 },
        { "Router_0", 64, 64, 0 }, { "PEQ____0", 1, 1, 16 },  { "GAIN___0", 64, 64, 0 },
        { "MUTE___0", 64, 64, 0 }, { "ULUA___C", 1, 1, 0 },   { "AUDIN__0", 0, 64, 0 },
    };
    return templates;
}

juce::String resourceOf(const juce::String& module)
{
    return "Zanvor_" + module + "_xml";
}

/** Every embedded module template: "Zanvor_" + module name + "_xml" holding an expandable panel. */
juce::StringArray embeddedModuleTemplates()
{
    // The device-resource panels show a schematic's two system modules together: no one block owns
    // them, and the editor panel asks for them by the schematic's DSP type.
    static const juce::StringArray devicePanels { "Zanvor_DeviceResource_xml", "Zanvor_TolvenDeviceResource_xml",
                                                  "Zanvor_KelbrandorDeviceResource_xml" };
    // The preamp panels are named by cards and schematics, not by their module.
    juce::StringArray micPre;
    for (const auto& panel : ZModuleTemplateBuilder::ZmicPrePanels())
        micPre.add(ZExpandableControlPanelContainer::ZembeddedLayoutName(resourceOf(panel.name)));
    juce::StringArray modules;
    for (int index = 0; index < ZgetNamedResourceCount(); ++index)
    {
        const juce::String name(ZgetNamedResourceName(index));
        if (! name.startsWith("Zanvor_") || ! name.endsWith("_xml") || devicePanels.contains(name)
            || micPre.contains(name))
            continue;
        const auto document = ZparseNamedResourceXML(name.toRawUTF8());
        if (document != nullptr && document->getChildByName("EXPANABLE_PANEL") != nullptr)
            modules.add(name.fromFirstOccurrenceOf("Zanvor_", false, false).dropLastCharacters(4));
    }
    return modules;
}

/** The template as the program's own writers write it back after reading it. */
std::string writtenAgain(ZExpandableControlPanelContainer& panel)
{
    return ZModuleTemplateBuilder::ZwriteTemplate(panel);
}

std::string fromPanelOn(const std::string& text)
{
    const auto start = text.find("\n<EXPANABLE_PANEL");
    return start == std::string::npos ? std::string() : text.substr(start);
}

/** How often two operable controls of the panel cover one another (a graph's frame holds the
    bands' handles and is left out); the first few are reported. */
int overlapsOf(ZExpandableControlPanelContainer& panel)
{
    std::vector<juce::Rectangle<int>> areas;
    for (auto* control : panel.ZgetChildrenOfType<ZControlBaseComponent>())
        if (dynamic_cast<ZControlGraphComponent*>(control) == nullptr)
            areas.emplace_back(control->ZgetX(), control->ZgetY(), control->ZgetWidth(), control->ZgetHeight());
    std::sort(areas.begin(), areas.end(), [](const auto& a, const auto& b) { return a.getX() < b.getX(); });
    int overlaps = 0;
    for (size_t a = 0; a < areas.size(); ++a)
        for (size_t b = a + 1; b < areas.size() && areas[b].getX() < areas[a].getRight(); ++b)
            if (areas[a].intersects(areas[b]) && ++overlaps <= 3)
                ADD_FAILURE() << "controls overlap at " << areas[a].toString() << " and " << areas[b].toString();
    return overlaps;
}

struct TemplateCatalogue
{
    TemplateCatalogue()
    {
        EXPECT_TRUE(ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries());
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }
    ~TemplateCatalogue()
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }
};
TEST(ModuleTemplates, theAuthoredTemplatesAreWhatThePanelWriterWritesAndPassXmllint)
{
    // ZANVOR_WRITE_TEMPLATES=1 rewrites the committed templates from what the writer makes now.
    const bool rewrite = std::getenv("ZANVOR_WRITE_TEMPLATES") != nullptr;
    TemplateCatalogue catalogue;
    ZTempFolder folder;
    juce::StringArray lintFiles { "xmllint", "--noout" };
    const auto modules = ZModuleTemplateBuilder::ZcatalogueModules();
    ASSERT_FALSE(modules.empty());
    // Each template as the writer writes it now, by the name it is asked for.
    std::vector<std::pair<juce::String, std::string>> written;
    for (const auto* definition : modules)
    {
        const auto name = definition->ZgetName();
        SCOPED_TRACE(name.toStdString());
        std::string bytes;
        const bool laidElsewhere = ZModuleTemplateBuilder::ZisLaidElsewhere(name);
        if (laidElsewhere && ZparseNamedResourceXML(resourceOf(name).toRawUTF8()) == nullptr)
            continue;
        if (ZModuleTemplateBuilder::ZisHandLaid(name) || laidElsewhere)
        {
            auto panel = make<ZExpandableControlPanelContainer>(130021);
            ASSERT_TRUE(panel->ZloadContainerXMLFromResource(resourceOf(name)));
            bytes = writtenAgain(*panel);
        }
        else
        {
            bytes = ZModuleTemplateBuilder::ZwriteGenericTemplate(*definition);
        }
        ASSERT_FALSE(bytes.empty());
        written.emplace_back(name, bytes);
    }
    // The preamp panels, under the names their requests ask for.
    const auto micPre = ZModuleTemplateBuilder::ZmicPrePanels();
    EXPECT_FALSE(micPre.empty());
    for (const auto& panel : micPre)
    {
        written.emplace_back(panel.name, ZModuleTemplateBuilder::ZwriteMicPreTemplate(panel));
        ASSERT_FALSE(written.back().second.empty()) << panel.name;
    }

    for (const auto& [name, bytes] : written)
    {
        SCOPED_TRACE(name.toStdString());
        const auto fileName = ZModuleTemplateBuilder::ZtemplateFileName(name);
        const auto committed = ZgetSourceTreeFolder().getChildFile("resources/panels/modules").getChildFile(fileName);
        if (rewrite)
        {
            ASSERT_TRUE(committed.replaceWithText(bytes, false, false, nullptr));
        }

        const auto kept = ZreadFileBytes(committed);
        EXPECT_NE(kept.find(" XML_TYPE=\"3\""), std::string::npos);
        // The frame names the version that wrote it; the page is compared from its element on.
        EXPECT_EQ(fromPanelOn(kept), fromPanelOn(bytes)) << "run with ZANVOR_WRITE_TEMPLATES=1 to rewrite";
        int size = 0;
        const char* embedded = ZgetNamedResource(
            ZExpandableControlPanelContainer::ZembeddedLayoutName(resourceOf(name)).toRawUTF8(), size);
        EXPECT_NE(embedded, nullptr) << "rebuild after writing the templates";
        if (embedded != nullptr)
        {
            EXPECT_EQ(std::string(embedded, (size_t) size), kept);
        }

        const auto made = folder.ZgetChildFile(fileName);
        ASSERT_TRUE(made.replaceWithText(bytes, false, false, nullptr));
        lintFiles.add(made.getFullPathName());
    }
    // One xmllint run for the whole catalogue.
    juce::String lint;
    EXPECT_EQ(ZrunProcess(lintFiles, lint), 0) << lint;
}

TEST(ModuleTemplates, everyTemplateExpandsOverItsModuleOntoExistingParameters)
{
    TemplateCatalogue catalogue;
    const auto modules = embeddedModuleTemplates();
    for (const auto& entry : authoredTemplates())
        EXPECT_TRUE(modules.contains(entry.module)) << entry.module;

    // Each template with the module it opens over: its own, or a preamp panel's module.
    std::vector<std::pair<juce::String, juce::String>> templates;
    for (const auto& moduleName : modules)
        templates.emplace_back(resourceOf(moduleName), moduleName);
    for (const auto& panel : ZModuleTemplateBuilder::ZmicPrePanels())
        templates.emplace_back(resourceOf(panel.name), panel.module->ZgetName());
    for (const auto& [resource, moduleName] : templates)
    {
        SCOPED_TRACE(resource.toStdString());
        auto* definition =
            dynamic_cast<ZDSPModuleDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(moduleName));
        ASSERT_NE(definition, nullptr);
        // The hardware block of the control logic is no schematic object; its panel only describes it.
        auto module = make<ZCompilableComponent>(definition->ZgetID());
        juce::Array<ZCompilableComponent*> bound;
        if (module != nullptr)
        {
            module->ZsetCompID(4);
            bound.add(module.get());
        }
        else
        {
            EXPECT_TRUE(definition->ZgetParameterNumbers().isEmpty());
        }

        // Each template is tried with one and eight channels and bands and with the largest counts
        // its module takes.
        const auto largest = [](const juce::Array<int>& choices, int fallback)
        {
            int most = 0;
            for (const int choice : choices)
                most = juce::jmax(most, choice);
            return most > 0 ? most : fallback;
        };
        ModuleTemplate limits { "", largest(definition->ZgetInputChannelChoices(), 1),
                                largest(definition->ZgetOutputChannelChoices(), 1),
                                largest(definition->ZgetBandChoices(), 8) };
        for (const auto& entry : authoredTemplates())
            if (moduleName == entry.module)
                limits = entry;
        const int most = juce::jmax(limits.maxInputs, limits.maxOutputs, limits.maxBands);
        for (const int count : { 1, 8, most })
        {
            const int inputs = juce::jmin(count, limits.maxInputs), outputs = juce::jmin(count, limits.maxOutputs);
            const int bands = juce::jmin(count, limits.maxBands);
            SCOPED_TRACE(std::to_string(inputs) + " x " + std::to_string(outputs) + ", " + std::to_string(bands)
                         + " bands");
            auto panel = make<ZExpandableControlPanelContainer>(130021);
            ASSERT_TRUE(panel->ZloadContainerXMLFromResource(resource));
            const int widgets = panel->ZgetNumChildren();
            ASSERT_TRUE(
                panel->ZexpandMultiChannelControlElements(inputs, outputs, bands, 0, nullptr, nullptr, 0, 0, bound));
            EXPECT_GE(panel->ZgetNumChildren(), widgets);

            // Each control names a parameter of the module's definition, and no two controls (other
            // than a graph, which shows the bands' parameters too) address the same one.
            std::set<std::tuple<int, int, int>> addressed;
            for (auto* control : panel->ZgetChildrenOfType<ZControlBaseComponent>())
            {
                EXPECT_EQ(control->ZgetBoundModule(), module.get());
                for (int index = 0; index < control->ZgetParameterCount(); ++index)
                {
                    auto* identity = control->ZgetParameter(index);
                    EXPECT_EQ(identity->ZgetModuleName(), moduleName);
                    EXPECT_EQ(identity->ZgetModuleID(), 4);
                    EXPECT_NE(definition->ZgetParameterDefinition((std::int8_t) identity->ZgetParamID()), nullptr)
                        << (int) identity->ZgetParamID();
                    const auto address = std::make_tuple((int) identity->ZgetParamID(), (int) identity->ZgetChannelID(),
                                                         (int) identity->ZgetAuxID());
                    if (dynamic_cast<ZControlGraphComponent*>(control) == nullptr)
                    {
                        EXPECT_TRUE(addressed.insert(address).second)
                            << "parameter " << std::get<0>(address) << " channel " << std::get<1>(address) << " aux "
                            << std::get<2>(address) << " twice";
                    }
                }
                for (int kind = 0; kind < ZGraphControlParameters::numKinds; ++kind)
                {
                    const auto* graph = control->ZgetGraphDefinition(kind);
                    if (graph != nullptr)
                    {
                        EXPECT_EQ(graph->moduleDefinitionName, moduleName);
                        for (int slot = 0; slot < ZGraphControlParameters::numReadSlots; ++slot)
                            if (graph->parameterIds[(size_t) slot] >= 0)
                            {
                                EXPECT_NE(definition->ZgetParameterDefinition(
                                              (std::int8_t) graph->parameterIds[(size_t) slot]),
                                          nullptr)
                                    << "graph slot " << slot;
                            }
                    }
                }
            }
            int right = 0, bottom = 0;
            panel->ZgetContentExtent(right, bottom);
            EXPECT_EQ(panel->ZgetContainerWidth(), right + 10);
            EXPECT_EQ(panel->ZgetContainerHeight(), bottom + 10);

            EXPECT_EQ(overlapsOf(*panel), 0);
        }
    }
}

TEST(ModuleTemplates, everyBlockOfTheCatalogueFindsItsTemplateAndEveryTemplateItsBlock)
{
    TemplateCatalogue catalogue;
    auto& manager = ZDefinitionLibraryManager::Zget();

    // The names the parameter panels ask for: every module, block and AW module, the hardware,
    // system and CPU blocks the processors name and the panels the device models name.
    juce::StringArray wanted;
    for (const auto* definition : ZModuleTemplateBuilder::ZcatalogueModules())
        wanted.addIfNotAlreadyThere(resourceOf(definition->ZgetName()));
    EXPECT_GE(wanted.size(), 82 + 5 + 60);

    const auto nameOfBlock = [&](int id)
    {
        const auto* definition = id > 0 ? manager.ZgetDefinition(id) : nullptr;
        return definition != nullptr ? resourceOf(definition->ZgetName()) : juce::String();
    };
    juce::StringArray named;
    auto& processors = manager.ZgetLibrary(ZDefinitionLibraryManager::deviceProcessorMember);
    for (const int id : processors.ZgetDefinitionIDList())
        if (const auto* processor = dynamic_cast<const ZDeviceProcessorDefinition*>(processors.ZfindDefinition(id)))
            for (const int block :
                 { (int) processor->ZgetHardwareModuleDefinition(), (int) processor->ZgetSystemModuleDefinition(),
                   (int) processor->ZgetCPUModuleDefinition() })
                named.add(nameOfBlock(block));
    const auto addPanels = [&](const juce::String& hardware, const juce::String& system, const juce::String& cpu)
    {
        named.add(hardware);
        named.add(system);
        named.add(cpu);
    };
    auto& quarvine = manager.ZgetLibrary(ZDefinitionLibraryManager::quarvineDeviceMember);
    for (const int id : quarvine.ZgetDefinitionIDList())
        if (const auto* model = dynamic_cast<const ZQuarvineDeviceDefinition*>(quarvine.ZfindDefinition(id)))
            addPanels(model->ZgetHardwarePanelName(), model->ZgetSystemPanelName(), model->ZgetCPUPanelName());
    auto& tolven = manager.ZgetLibrary(ZDefinitionLibraryManager::tolvenDeviceMember);
    for (const int id : tolven.ZgetDefinitionIDList())
        if (const auto* model = dynamic_cast<const ZTolvenDeviceDefinition*>(tolven.ZfindDefinition(id)))
            addPanels(model->ZgetHardwarePanelName(), model->ZgetSystemPanelName(), model->ZgetCPUPanelName());
    named.removeEmptyStrings();
    EXPECT_FALSE(named.isEmpty());
    int size = 0;
    for (const auto& name : named)
    {
        EXPECT_TRUE(wanted.contains(name)) << name << " names no block of the catalogue";
        wanted.addIfNotAlreadyThere(name);
    }

    // The preamp panels under the names their requests form, and the device-resource panels.
    for (const auto& panel : ZModuleTemplateBuilder::ZmicPrePanels())
        wanted.addIfNotAlreadyThere(resourceOf(panel.name));
    for (const char* resources : { "DeviceResource", "TolvenDeviceResource", "KelbrandorDeviceResource" })
        wanted.addIfNotAlreadyThere(resourceOf(resources));

    for (const auto& name : wanted)
    {
        if (ZModuleTemplateBuilder::ZisLaidElsewhere(
                name.fromFirstOccurrenceOf("Zanvor_", false, false).dropLastCharacters(4))
            && ZgetNamedResource(name.toRawUTF8(), size) == nullptr)
            continue;
        auto panel = make<ZExpandableControlPanelContainer>(130021);
        EXPECT_TRUE(panel->ZloadContainerXMLFromResource(name)) << name << " has no template";
    }
    // No template stays behind when its block leaves the catalogue.
    juce::StringArray embeddedNames;
    for (const auto& name : wanted)
        embeddedNames.add(ZExpandableControlPanelContainer::ZembeddedLayoutName(name));
    for (int index = 0; index < ZgetNamedResourceCount(); ++index)
    {
        const juce::String name(ZgetNamedResourceName(index));
        const auto document =
            name.startsWith("Zanvor_") && name.endsWith("_xml") ? ZparseNamedResourceXML(name.toRawUTF8()) : nullptr;
        if (document != nullptr && document->getChildByName("EXPANABLE_PANEL") != nullptr)
        {
            EXPECT_TRUE(embeddedNames.contains(name)) << name << " belongs to no block";
        }
    }
}

TEST(ModuleTemplates, theGenericLayoutGivesEveryChannelAndAuxItsOwnControls)
{
    // The hand-laid mixer and equaliser are the catalogue's modules with per-channel-and-aux
    // parameters; their generic layouts show that the grids of such parameters interleave.
    TemplateCatalogue catalogue;
    struct Case
    {
        const char* module;
        int inputs, outputs, bands;
        int expectedControls;
    };
    const Case cases[] {
        // 2 x 8 x 6 crosspoints, 6 output gains and mutes, 8 input gains and mutes.
        { "MIXER__0", 8, 6, 0, 2 * 8 * 6 + 2 * 6 + 2 * 8 },
        // 5 band parameters on 2 channels and 12 bands, one bypass per channel.
        { "PEQ____0", 2, 2, 12, 5 * 2 * 12 + 2 },
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.module);
        auto* definition =
            dynamic_cast<ZDSPModuleDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(entry.module));
        ASSERT_NE(definition, nullptr);
        auto module = make<ZCompilableComponent>(definition->ZgetID());
        ASSERT_NE(module, nullptr);
        module->ZsetCompID(4);
        auto panel = make<ZExpandableControlPanelContainer>(130021);
        ASSERT_TRUE(panel->ZloadXML(*ZModuleTemplateBuilder::ZbuildLayout(*definition)));
        ASSERT_TRUE(panel->ZexpandMultiChannelControlElements(entry.inputs, entry.outputs, entry.bands, 0, nullptr,
                                                              nullptr, 0, 0, { module.get() }));
        std::set<std::tuple<int, int, int>> addressed;
        for (auto* control : panel->ZgetChildrenOfType<ZControlBaseComponent>())
        {
            ASSERT_EQ(control->ZgetParameterCount(), 1);
            const auto* identity = control->ZgetParameter(0);
            EXPECT_TRUE(addressed
                            .insert({ (int) identity->ZgetParamID(), (int) identity->ZgetChannelID(),
                                      (int) identity->ZgetAuxID() })
                            .second);
        }
        EXPECT_EQ((int) addressed.size(), entry.expectedControls);
        EXPECT_EQ(overlapsOf(*panel), 0);
    }
}

TEST(ModuleTemplates, theGraphicEqualiserShowsItsBandsAndTheMatrixItsCrosspoints)
{
    TemplateCatalogue catalogue;
    auto geq = make<ZCompilableComponent>(11);
    auto panel = make<ZExpandableControlPanelContainer>(130021);
    ASSERT_TRUE(panel->ZloadContainerXMLFromResource("Zanvor_GEQ____0_xml"));
    ASSERT_TRUE(panel->ZexpandMultiChannelControlElements(1, 1, 10, 0, nullptr, nullptr, 0, 0, { geq.get() }));
    juce::StringArray bands;
    for (auto* label : panel->ZgetChildrenOfType<ZDrawingLabelComponent>())
        if (label->ZgetDynamicLabelText() == "#GEQFrequency")
            bands.add(label->ZgetLabelText());
    EXPECT_EQ(bands.joinIntoString(" "), "31.5 63 125 250 500 1K 2K 4K 8K 16K");

    // 64 x 64 crosspoints of gain and mute, 64 output gains and mutes, 128 channel labels.
    auto matrix = make<ZCompilableComponent>(9);
    panel = make<ZExpandableControlPanelContainer>(130021);
    ASSERT_TRUE(panel->ZloadContainerXMLFromResource("Zanvor_MATRIX_0_xml"));
    ASSERT_TRUE(panel->ZexpandMultiChannelControlElements(64, 64, 0, 0, nullptr, nullptr, 0, 0, { matrix.get() }));
    EXPECT_EQ(panel->ZgetNumChildren(), 2 * 64 * 64 + 2 * 64 + 2 * 64);
}
// A source (network, logic and control inputs) has no inputs: the editor asks for its panel with
// 0 inputs and its outputs, and every output still gets its own controls.
TEST(ModuleTemplates, aSourceShowsTheControlsOfEachOfItsOutputs)
{
    TemplateCatalogue catalogue;
    int sources = 0;
    for (const auto* definition : ZModuleTemplateBuilder::ZcatalogueModules())
    {
        if (! definition->ZgetInputChannelChoices().isEmpty()
            || ZparseNamedResourceXML(resourceOf(definition->ZgetName()).toRawUTF8()) == nullptr)
            continue;
        bool perChannel = false;
        for (const auto number : definition->ZgetParameterNumbers())
            if (const auto* parameter = definition->ZgetParameterDefinition(number))
                perChannel = perChannel || parameter->ZgetDuplicatePolicy() == ZDUPLICATE_CHANNEL;
        if (! perChannel)
            continue;
        SCOPED_TRACE(definition->ZgetName().toStdString());
        ++sources;
        auto module = make<ZCompilableComponent>(definition->ZgetID());
        ASSERT_NE(module, nullptr);
        module->ZsetCompID(4);
        auto panel = make<ZExpandableControlPanelContainer>(130021);
        ASSERT_TRUE(panel->ZloadContainerXMLFromResource(resourceOf(definition->ZgetName())));
        ASSERT_TRUE(panel->ZexpandMultiChannelControlElements(0, 4, 0, 0, nullptr, nullptr, 0, 0, { module.get() }));
        std::set<int> channels;
        for (auto* control : panel->ZgetChildrenOfType<ZControlBaseComponent>())
            for (int index = 0; index < control->ZgetParameterCount(); ++index)
                channels.insert((int) control->ZgetParameter(index)->ZgetChannelID());
        EXPECT_EQ(channels, (std::set<int> { 0, 1, 2, 3 }));
    }
    EXPECT_GE(sources, 4);
}

/** The panel drawn as the parameter panel shows it, on the panel's grey. */
juce::Image drawnPanel(ZExpandableControlPanelContainer& panel, ZLookAndFeel& lookAndFeel)
{
    auto made = panel.ZcreateControlDisplay(nullptr);
    std::unique_ptr<ZControlDisplay> display(dynamic_cast<ZControlDisplay*>(made.release()));
    if (display == nullptr)
        return {};
    display->ZinstantiateContainerGUIComponent();
    display->setSize(panel.ZgetContainerWidth(), panel.ZgetContainerHeight());
    display->setLookAndFeel(&lookAndFeel);
    juce::Image picture(juce::Image::ARGB, display->getWidth(), display->getHeight(), true);
    {
        juce::Graphics g(picture);
        g.fillAll(juce::Colour(ZGUIColours::Dialogs::panelContentBackground));
        display->paintEntireComponent(g, true);
    }
    display->setLookAndFeel(nullptr);
    return picture;
}

// The panels a user meets most are laid out by hand: a framed strip per channel (per band for the
// crossovers) with its name on top and each control under its parameter's name, all inside the
// strip; the second strip stands beside the first.
TEST(ModuleTemplates, theHandLaidPanelsGiveEachChannelOrBandAFramedStrip)
{
    if (! ZhasDisplay())
        GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    TemplateCatalogue catalogue;
    ZLookAndFeel lookAndFeel;
    const juce::StringArray modules { "COMP___0", "LIMIT__0", "GATE___0", "DELAY__0", "DELAY__1",
                                      "DELAY__2", "DELAY__3", "DELAY__4", "DELAY__5", "METER__0",
                                      "PKMETER0", "XOVER2_0", "XOVER3_0", "XOVER4_0", "HISHELF0",
                                      "LOSHELF0", "HPF____0", "LPF____0", "SIGGEN_0" };
    for (const auto& name : modules)
    {
        SCOPED_TRACE(name.toStdString());
        auto* definition =
            dynamic_cast<ZDSPModuleDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(name));
        ASSERT_NE(definition, nullptr);
        ASSERT_NE(ZModuleTemplateBuilder::ZbuildHandLaidLayout(*definition), nullptr);
        auto module = make<ZCompilableComponent>(definition->ZgetID());
        ASSERT_NE(module, nullptr);
        module->ZsetCompID(4);
        const bool perBand = name.startsWith("XOVER");
        const int outputs = 2;
        auto panel = make<ZExpandableControlPanelContainer>(130021);
        ASSERT_TRUE(panel->ZloadContainerXMLFromResource(resourceOf(name)));
        ASSERT_TRUE(panel->ZexpandMultiChannelControlElements(perBand ? 1 : 2, outputs, 0, 0, nullptr, nullptr, 0, 0,
                                                              { module.get() }));

        // Every control inside a strip's frame (the signal generator has one frame for all).
        juce::Array<juce::Rectangle<int>> frames;
        for (auto* child : panel->ZgetChildren())
            if (child->ZgetDefinitionID() == 70011)
                if (auto* sizable = dynamic_cast<ZSizableComponent*>(child))
                    frames.add({ sizable->ZgetX(), sizable->ZgetY(), sizable->ZgetWidth(), sizable->ZgetHeight() });
        EXPECT_EQ(frames.size(), name == "SIGGEN_0" ? 1 : name == "PKMETER0" ? 3 : 2);
        for (auto* control : panel->ZgetChildrenOfType<ZControlBaseComponent>())
        {
            const juce::Rectangle<int> box(control->ZgetX(), control->ZgetY(), control->ZgetWidth(),
                                           control->ZgetHeight());
            EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const auto& f) { return f.contains(box); }))
                << box.toString();
        }
        juce::StringArray names;
        for (auto* label : panel->ZgetChildrenOfType<ZDrawingLabelComponent>())
            if (label->ZgetDynamicLabelText().isNotEmpty())
                names.add(label->ZgetLabelText());
        if (name != "SIGGEN_0")
        {
            EXPECT_EQ(names.joinIntoString(" "), "1 2");
        }

        const auto picture = drawnPanel(*panel, lookAndFeel);
        ASSERT_TRUE(picture.isValid());
        ZGUITest::writeSnapshotForReview(picture, ("hand-laid-" + name + ".png").toRawUTF8());
        // The frames are filled in the dialogs' colour, not left in the panel's grey.
        const auto inside = frames.getLast().getBottomLeft().translated(3, -3);
        EXPECT_NE(picture.getPixelAt(inside.x, inside.y), juce::Colour(ZGUIColours::Dialogs::panelContentBackground));
    }
}

// The configuration page of an eight-input processor as a person sees it: every input's column of
// meter, gain, mute, phantom power and preamp gain inside the page, nothing cut off at its edge.
TEST(ModuleTemplates, theAudioInputPageShowsEveryInputsColumnInsideThePage)
{
    if (! ZhasDisplay())
        GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    TemplateCatalogue catalogue;
    auto module = make<ZCompilableComponent>(3);
    ASSERT_NE(module, nullptr);
    module->ZsetCompID(4);
    auto panel = make<ZExpandableControlPanelContainer>(130021);
    ASSERT_TRUE(panel->ZloadContainerXMLFromResource("Zanvor_AUDIN__0_xml"));
    ASSERT_TRUE(panel->ZexpandMultiChannelControlElements(0, 8, 0, 0, nullptr, nullptr, 0, 0, { module.get() }));
    EXPECT_EQ(panel->ZgetChildrenOfType<ZControlBaseComponent>().size(), 5u * 8u);
    int right = 0, bottom = 0;
    panel->ZgetContentExtent(right, bottom);
    EXPECT_LE(bottom, panel->ZgetContainerHeight());
    EXPECT_EQ(panel->ZgetContainerWidth(), 80 + 8 * 60);
    juce::StringArray numbers;
    for (auto* label : panel->ZgetChildrenOfType<ZDrawingLabelComponent>())
        if (label->ZgetDynamicLabelText().isNotEmpty())
            numbers.add(label->ZgetLabelText());
    EXPECT_EQ(numbers.joinIntoString(" "), "1 2 3 4 5 6 7 8") << "each column names its input";

    auto made = panel->ZcreateControlDisplay(nullptr);
    std::unique_ptr<ZControlDisplay> display(dynamic_cast<ZControlDisplay*>(made.release()));
    ASSERT_NE(display, nullptr);
    display->ZinstantiateContainerGUIComponent();
    display->setSize(panel->ZgetContainerWidth(), panel->ZgetContainerHeight());
    ZLookAndFeel lookAndFeel;
    display->setLookAndFeel(&lookAndFeel);
    juce::Image picture(juce::Image::ARGB, display->getWidth(), display->getHeight(), true);
    {
        juce::Graphics g(picture);
        g.fillAll(juce::Colours::darkgrey);
        display->paintEntireComponent(g, true);
    }
    display->setLookAndFeel(nullptr);
    ZGUITest::writeSnapshotForReview(picture, "config-page-audio-input-8.png");
    // The last input's gain dial and mute button are drawn (something other than the background).
    EXPECT_NE(picture.getPixelAt(80 + 7 * 60 + 25, 155), juce::Colours::darkgrey);
    EXPECT_NE(picture.getPixelAt(80 + 7 * 60 + 25, 202), juce::Colours::darkgrey);
}
} // namespace ModuleTemplateTesting
