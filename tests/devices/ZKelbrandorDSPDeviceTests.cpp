#include "ZDSPDeviceTestSupport.h"
#include "ZDSPPushTestSupport.h"
#include "ZPanelDeviceTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "app/ZNamedResources.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZKelbrandorDSPDevice.h"
#include "devices/ZWebServerFiles.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorPreset.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelKinds.h"
#include "panels/ZExpandableControlPanelContainer.h"
#include "physical/devices/ZKelbrandorDSPPhysicalDevice.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZKelbrandorSchematicContainer.h"

#include <gtest/gtest.h>

#include <set>

using namespace ZModelTest;

namespace KelbrandorDSPTest
{
constexpr int k8 = 701500;
constexpr juce::int64 processorId = 0x7150A;

using FoundKelbrandor = ZPanelDeviceTest::TestFoundPanel<ZKelbrandorDSPPhysicalDevice, ZKelbrandorDSPDeviceProxy>;

/** The style and script assets a Kelbrandor processor gets, in the order it takes them. */
const juce::StringArray& expectedAssets()
{
    static const juce::StringArray assets { "styles/Dial10X.png",
                                            "styles/Dial1X.png",
                                            "styles/Dial5X.png",
                                            "styles/DialDown.png",
                                            "styles/DialUp.png",
                                            "styles/HMeterMask.png",
                                            "styles/HorizontalThumb.png",
                                            "styles/Image.png",
                                            "styles/RotateThumb.png",
                                            "styles/ToggleButtonOff.png",
                                            "styles/ToggleButtonOn.png",
                                            "styles/VerticalThumb.png",
                                            "styles/VMeterMask.png",
                                            "styles/ZButton.css",
                                            "styles/ZHome.css",
                                            "styles/ZImage.css",
                                            "styles/ZLabel.css",
                                            "styles/ZMeter.css",
                                            "styles/ZOption.css",
                                            "styles/ZPresetButton.css",
                                            "styles/ZRectangle.css",
                                            "styles/ZSlider.css",
                                            "styles/ZTextDial.css",
                                            "styles/ZTextBox.css",
                                            "styles/ZLed.css",
                                            "javascript/ZKelbrandorBaseCore.js",
                                            "javascript/ZButton.js",
                                            "javascript/ZImage.js",
                                            "javascript/ZLabel.js",
                                            "javascript/ZMeter.js",
                                            "javascript/ZOption.js",
                                            "javascript/ZPresetButton.js",
                                            "javascript/ZRectangle.js",
                                            "javascript/ZSlider.js",
                                            "javascript/ZTextDial.js",
                                            "javascript/ZLed.js",
                                            "javascript/ZTextBox.js" };
    return assets;
}

struct KelbrandorFixture : public ZDSPDeviceTest::DSPDeviceFixture
{
    KelbrandorFixture()
    {
        ZPanelDeviceTest::restartProxyManagers();
        ZControlPanelWebContainer::ZremoveWebPanelFolder();
        project->ZupdateTimeStamp();
    }

    ~KelbrandorFixture() override
    {
        project.reset();
        ZPanelDeviceTest::restartProxyManagers();
        ZControlPanelWebContainer::ZremoveWebPanelFolder();
        ZSchematicDSPDevice::ZremoveTouchConfigFiles();
    }

    /** A new device of the model in the project, as a user places one. */
    ZKelbrandorDSPDevice* addDevice(int model, const juce::String& name)
    {
        auto made = make<ZKelbrandorDSPDevice>(model, project.get());
        EXPECT_NE(made, nullptr);
        if (made == nullptr)
            return nullptr;
        EXPECT_TRUE(made->ZreConstructIOPointsFromDefinition());
        EXPECT_NE(made->ZcreateDefaultChild(), nullptr);
        made->ZsetName(name);
        return project->ZadoptChild(std::move(made));
    }

    /** A K8 mapped to the found processor, its web pages renamed and added to the names given. */
    ZKelbrandorDSPDevice* mappedDevice(const juce::StringArray& pages)
    {
        auto* device = addDevice(k8, "Bar K8");
        EXPECT_TRUE(device->ZmapToPhysicalDevice(processorId));
        auto* webServer = device->ZgetWebServerContainer();
        for (int i = 0; i < pages.size(); ++i)
        {
            auto* page = dynamic_cast<ZControlPanelContainer*>(i == 0 ? webServer->ZgetChildAt(0)
                                                                      : webServer->ZcreateDefaultChild());
            EXPECT_NE(page, nullptr);
            if (page != nullptr)
                page->ZsetName(pages[i]);
        }
        tables.dspTargetIds.set(device->ZgetCompID(), processorId);
        return device;
    }

    void setOnline(bool online)
    {
        processor.proxy->ZsetOnlineFlag(online);
        ZpumpMessagesUntil([&] { return processor.physical->ZisOnline() == online; });
    }

    ZTestAppDataFolder appData;
    FoundKelbrandor processor { processorId, "Bar-K8" };
    std::unique_ptr<ZProjectContainer> project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    ZDeviceTables tables;
};

/** The template of a Kelbrandor model: the processor's hardware, system and CPU modules in a
    Kelbrandor schematic, an input and an output module for each kind of IO the model has, and the
    pure-AW flag of its fixed architecture; no user modules. */
std::unique_ptr<ZSchematicContainer> buildKelbrandorTemplate(const ZTolvenDeviceDefinition& model)
{
    const auto* processor = model.ZgetProcessor();
    auto schematic = ZDSPDeviceTest::processorSchematic(model, ZKelbrandorSchematicContainer::definitionId);
    auto* kelbrandor = dynamic_cast<ZKelbrandorSchematicContainer*>(schematic.get());
    if (processor == nullptr || kelbrandor == nullptr)
        return nullptr;
    schematic->ZsetChannelLimits(model.ZgetMaxHardwareChannels(), model.ZgetMaxSystemChannels(),
                                 model.ZgetMaxCPUChannels(), model.ZgetMaxMicPreampChannels(),
                                 model.ZgetMaxLogicOutputChannels());
    schematic->ZsetDSPType(model.ZgetDSPType(), processor->ZgetNumCores());
    ZDSPDeviceTest::addModelIOModules(*schematic, model);
    kelbrandor->ZsetPureAW(model.ZisFixedArchitecture());
    return schematic;
}

/** Every file entry of the list as "source -> target", the source relative to the web folder. */
juce::StringArray fileEntries(const ZQuarvineWebFileListConfig& list)
{
    juce::StringArray entries;
    const auto web = ZWebServerFiles::ZgetWebFolder();
    for (int i = 0; i < list.ZgetFileSources().size(); ++i)
        entries.add(juce::File(list.ZgetFileSources()[i]).getRelativePathFrom(web) + " -> "
                    + list.ZgetFileTargets()[i]);
    return entries;
}

/** The home page's buttons as a browser reads them (Python's HTML parser): "value -> onclick". */
juce::String homePageButtons()
{
    juce::uint32 exitCode = 1;
    const auto output = ZrunPython("import sys\nfrom html.parser import HTMLParser\n"
                                   "class Buttons(HTMLParser):\n"
                                   "    found = []\n"
                                   "    def handle_starttag(self, tag, attrs):\n"
                                   "        a = dict(attrs)\n"
                                   "        if tag == 'input' and a.get('class') == 'ZPageButton':\n"
                                   "            self.found.append(a['value'] + ' -> ' + a['onclick'])\n"
                                   "b = Buttons()\n"
                                   "b.feed(open(r'"
                                       + ZWebServerFiles::ZgetWebFolder().getChildFile("index.html").getFullPathName()
                                       + "', encoding='utf-8').read())\n"
                                         "sys.stdout.write(' | '.join(b.found))\n",
                                   exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    return output;
}
} // namespace KelbrandorDSPTest

using namespace KelbrandorDSPTest;

//==============================================================================
TEST_F(KelbrandorFixture, aNewDeviceHasItsSchematicThenAWebServerWithOnePageAndWritesTheWebOption)
{
    const auto models = ZDSPDeviceTest::modelsOfClasses({ "ZKelbrandorDSPDevice" }, true);
    ASSERT_EQ(models.size(), 2);
    for (const auto* model : models)
    {
        SCOPED_TRACE(model->ZgetName().toStdString());
        auto* device = addDevice(model->ZgetID(), "Bar & <K8>");
        ASSERT_NE(device, nullptr);
        EXPECT_TRUE(device->ZgetWebOption());
        EXPECT_TRUE(device->ZisModified());
        ASSERT_EQ(device->ZgetNumChildren(), 2);

        auto* schematic = dynamic_cast<ZKelbrandorSchematicContainer*>(device->ZgetChildAt(0));
        ASSERT_NE(schematic, nullptr);
        EXPECT_EQ(schematic->ZisPureAW(), model->ZisFixedArchitecture());
        EXPECT_EQ(schematic->ZgetTitle(), model->ZgetHardwarePanelName());
        EXPECT_EQ(schematic->ZgetDSPType(), model->ZgetDSPType());
        // At most the network audio card of a board the model names, and no other card of the
        // Tolven line (network logic and voltage, preset trigger).
        juce::Array<int> slots;
        for (auto* card : schematic->ZgetCardModules())
            slots.add(card->ZgetSlot());
        const bool audioCard = ! model->ZisDanteOptionAvailable() && ! model->ZisFixedArchitecture()
            && ZCardBasedDeviceDefinition::ZfindBoard(model->ZgetDefaultDanteCard(schematic->ZgetSamplingRateCode()))
                != nullptr;
        EXPECT_EQ(slots, audioCard ? juce::Array<int> { ZTolvenDSPDevice::networkAudioSlot } : juce::Array<int>());

        auto* webServer = dynamic_cast<ZKelbrandorWebServerContainer*>(device->ZgetChildAt(1));
        ASSERT_NE(webServer, nullptr);
        EXPECT_EQ(device->ZgetWebServerContainer(), webServer);
        EXPECT_EQ(webServer->ZgetNumChildren(), 1);
        EXPECT_EQ(ZWebServerFiles::ZgetWebPages(webServer).size(), 1);

        juce::String title;
        ZDSPIOModuleComponent* audio = nullptr;
        ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
        device->ZgetSchematicIOModules(title, audio, hardware, system, cpu);
        EXPECT_EQ(title, schematic->ZgetTitle());
        EXPECT_EQ(audio, ZDSPDeviceTest::ioModule(*schematic, 3));
        EXPECT_NE(hardware, nullptr);
        EXPECT_NE(system, nullptr);
        EXPECT_NE(cpu, nullptr);

        // Written as a Tolven DSP device with the web option; read back into a device of the class
        // the element's model makes, it writes the same bytes.
        juce::MemoryOutputStream written;
        ASSERT_TRUE(device->ZwriteXML(written, 0, 0, 0));
        const auto text = written.toString();
        EXPECT_TRUE(text.startsWith("\n<TOLVEN_DSP_DEVICE ")) << text.substring(0, 80);
        EXPECT_TRUE(text.contains(" WEB_OPTION=\"TRUE\""));
        EXPECT_TRUE(text.contains("\n<KELBRANDOR_SCHEMATIC ") && text.contains("\n<KELBRANDOR_WEB_SERVER"));
        const auto element = parse(text.toStdString());
        ASSERT_NE(element, nullptr);
        auto copy = ZBaseObject::ZcreateObjectAs<ZKelbrandorDSPDevice>(model->ZgetID(), project.get());
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->ZloadXML(*element));
        EXPECT_NE(dynamic_cast<ZKelbrandorSchematicContainer*>(copy->ZgetChildAt(0)), nullptr);
        EXPECT_NE(copy->ZgetWebServerContainer(), nullptr);
        juce::MemoryOutputStream again;
        ASSERT_TRUE(copy->ZwriteXML(again, 0, 0, 0));
        EXPECT_EQ(again.toString(), text);
    }

    // A copy into a device of another class is logged.
    auto* device = addDevice(k8, "Bar K8");
    ZTolvenDSPDevice plain;
    ZPanelDeviceTest::LineLog log;
    device->ZobjectClone(plain, true);
    EXPECT_EQ(log.count("ZKelbrandorDSPDevice::ZobjectClone: Invalid object type!"), 1);
}

// The device configuration page of a found Kelbrandor processor is the template of its schematic's
// audio input module, one column of controls per input, each bound to that module's parameters.
TEST_F(KelbrandorFixture, eachModelsAudioInputModuleHasAConfigurationTemplateThatShowsEveryInput)
{
    const auto models = ZDSPDeviceTest::modelsOfClasses({ "ZKelbrandorDSPDevice" }, true);
    ASSERT_EQ(models.size(), 2);
    for (const auto* model : models)
    {
        SCOPED_TRACE(model->ZgetName().toStdString());
        auto* device = addDevice(model->ZgetID(), "Config");
        ASSERT_NE(device, nullptr);
        juce::String title;
        ZDSPIOModuleComponent* audio = nullptr;
        ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
        device->ZgetSchematicIOModules(title, audio, hardware, system, cpu);
        ASSERT_NE(audio, nullptr);
        const int inputs = audio->ZgetNumOutputPoints(); // a source module: one output point per input
        ASSERT_GT(inputs, 0);

        auto page = ZModelTest::make<ZExpandableControlPanelContainer>(130021);
        ASSERT_TRUE(page->ZloadContainerXMLFromResource("Zanvor_" + audio->ZgetDefinitionName() + "_xml"));
        ASSERT_TRUE(page->ZexpandMultiChannelControlElements(0, inputs, 0, 0, nullptr, nullptr, 0, 0, { audio }));
        // Level, gain, mute, phantom power and preamp gain of every input.
        std::set<std::pair<int, int>> shown;
        for (auto* control : page->ZgetChildrenOfType<ZControlBaseComponent>())
        {
            EXPECT_EQ(control->ZgetBoundModule(), audio);
            for (int index = 0; index < control->ZgetParameterCount(); ++index)
                shown.insert({ (int) control->ZgetParameter(index)->ZgetParamID(),
                               (int) control->ZgetParameter(index)->ZgetChannelID() });
        }
        EXPECT_EQ(shown.size(), size_t(5 * inputs));
        for (int channel = 0; channel < inputs; ++channel)
            for (int parameter = 0; parameter < 5; ++parameter)
                EXPECT_EQ(shown.count({ parameter, channel }), 1u) << parameter << " of input " << channel;
    }
}

TEST_F(KelbrandorFixture, theDefaultSchematicsAreTheCommittedTemplates)
{
    const auto models = ZDSPDeviceTest::modelsOfClasses({ "ZKelbrandorDSPDevice" }, true);
    ASSERT_EQ(models.size(), 2);
    ZTempFolder folder;
    for (const auto* model : models)
    {
        auto schematic = buildKelbrandorTemplate(*model);
        ASSERT_NE(schematic, nullptr) << model->ZgetName();
        ZDSPDeviceTest::expectCommittedTemplate(*model, *schematic, folder);
    }
}

TEST_F(KelbrandorFixture, theCompileMakesTheKelbrandorImagesAndWebFilesWhosePagesOpenDirectly)
{
    auto* device = mappedDevice({ "Lobby", "Bar" });

    auto compiled = ZPanelDeviceTest::compilePanelDevice(*device, tables);
    ASSERT_TRUE(compiled.result) << compiled.errorText;
    EXPECT_TRUE(compiled.ready);
    EXPECT_EQ(compiled.targetName, "Bar-K8");
    EXPECT_FALSE(compiled.online);
    EXPECT_EQ(compiled.targetKind, ZpushTargetUpToDate); // off line: left as the caller had it
    EXPECT_EQ(compiled.errorText, "");

    ASSERT_NE(device->ZgetNetlistImage(), nullptr);
    EXPECT_EQ(device->ZgetNetlistImage()->ZgetDeviceID(), (juce::uint64) processorId);
    ASSERT_NE(device->ZgetPresetImage(), nullptr);
    ASSERT_NE(device->ZgetSchematicImage(), nullptr);
    EXPECT_EQ(device->ZgetSchematicImage()->ZgetProjectID(), project->ZgetProjectID());
    ASSERT_NE(device->ZgetWebUploadList(), nullptr);
    ASSERT_NE(device->ZgetWebImageList(), nullptr);
    EXPECT_TRUE(device->ZgetWebUploadList()->ZgetFileSources().isEmpty());

    // The pages and the three files of the web folder; no project list.
    for (const char* name : { "index.html", "password.conf", "webserver.conf", "Lobby.html", "Bar.html",
                              "javascript/ZObjectList_0.js", "javascript/ZObjectList_1.js" })
        EXPECT_TRUE(ZWebServerFiles::ZgetWebFolder().getChildFile(name).existsAsFile()) << name;
    EXPECT_FALSE(ZWebServerFiles::ZgetConfigFolder().getChildFile("project.conf").exists());
    EXPECT_EQ(homePageButtons(), "Lobby -> window.location='Lobby.html' | Bar -> window.location='Bar.html'");

    // On line the processor is always told it differs, even when it reports what was compiled.
    setOnline(true);
    for (int pass = 0; pass < 2; ++pass)
    {
        compiled = ZPanelDeviceTest::compilePanelDevice(*device, tables);
        ASSERT_TRUE(compiled.result) << compiled.errorText;
        EXPECT_TRUE(compiled.online);
        EXPECT_EQ(compiled.targetKind, ZpushTargetDiffers) << pass;
        processor.identity->ZsetNetlistHash(device->ZgetNetlistImage()->ZgetHash());
        processor.identity->ZsetSchematicHash(device->ZgetSchematicImage()->ZgetHash());
    }
}

TEST_F(KelbrandorFixture, aFailingWebStepAnswersFalseAndKeepsTheImages)
{
    auto* device = mappedDevice({ "Lobby" });
    // A folder where the home page goes: the web files cannot be written.
    ASSERT_TRUE(ZWebServerFiles::ZgetWebFolder().getChildFile("index.html").createDirectory().wasOk());
    ZPanelDeviceTest::LineLog log;
    const auto compiled = ZPanelDeviceTest::compilePanelDevice(*device, tables);
    EXPECT_FALSE(compiled.result);
    EXPECT_EQ(log.count("ZKelbrandorDSPDevice::zCompileWebPanels: Cannot create web files. Web Panel NOT saved!"), 1);
    EXPECT_TRUE(device->ZholdsImages());
}

TEST_F(KelbrandorFixture, thePushHandsNineArgumentsToTheLoadAndListsTheWebFilesInPageOrder)
{
    size_t performedBefore = 0;
    for (const bool loadFlag : { true, false })
    {
        SCOPED_TRACE(loadFlag);
        auto* device = mappedDevice({ "Lobby", "Bar" });
        ASSERT_TRUE(ZPanelDeviceTest::compilePanelDevice(*device, tables).result);
        const ZDSPPushTest::CompiledImages images(*device);
        const ZQuarvineWebFileListConfig::Ptr uploadList = device->ZgetWebUploadList();
        const ZQuarvinePanelImageConfig::Ptr imageList = device->ZgetWebImageList();
        ZDSPPushTest::expectHandedOver(*device, processor.physical, loadFlag);

        ASSERT_TRUE(processor.proxy->waitForPerformed(performedBefore + 1));
        const auto performed = processor.proxy->getPerformed();
        ASSERT_EQ(performed.size(), performedBefore + 1);
        const auto& arguments = performed.back().arguments;
        EXPECT_EQ(performed.back().command, loadFlag ? 14 : 13);
        ASSERT_EQ(arguments.size(), 9);
        images.expectLeading(arguments);
        EXPECT_EQ(arguments[4].getObject(), uploadList.get());
        EXPECT_EQ(arguments[5].getObject(), imageList.get());
        EXPECT_FALSE((bool) arguments[6]); // no touch panels
        EXPECT_EQ(arguments[7].toString(), "Bar K8");
        EXPECT_EQ(arguments[8].toString(), project->ZgetProjectID());

        // The web lists stay with the device; the upload list names the home page, the assets
        // and each page with its script in page order, and nothing else.
        EXPECT_EQ(device->ZgetWebUploadList(), uploadList.get());
        EXPECT_EQ(device->ZgetWebImageList(), imageList.get());
        EXPECT_EQ(
            fileEntries(*uploadList),
            juce::StringArray({ "index.html -> index.html", "Lobby.html -> Lobby.html",
                                "javascript/ZObjectList_0.js -> javascript/ZObjectList_0.js", "Bar.html -> Bar.html",
                                "javascript/ZObjectList_1.js -> javascript/ZObjectList_1.js" }));
        EXPECT_EQ(uploadList->ZgetFolderTargets(), expectedAssets());
        juce::StringArray sources;
        for (const auto& target : expectedAssets())
            sources.add(target.fromFirstOccurrenceOf("/", false, false));
        EXPECT_EQ(uploadList->ZgetFolderSources(), sources);

        // A second push without a compile has nothing to send.
        ZDSPPushTest::expectPushFails(*device, 68, loadFlag);
        EXPECT_EQ(processor.proxy->getPerformed().size(), ++performedBefore);
        project->ZremoveChild(device);
    }

    // A refused load: message 67, and no image kept.
    auto* device = mappedDevice({ "Lobby" });
    ASSERT_TRUE(ZPanelDeviceTest::compilePanelDevice(*device, tables).result);
    processor.proxy->ZabortAndWaitForCommands();
    ZDSPPushTest::expectPushFails(*device, 67);
}

TEST_F(KelbrandorFixture, withoutAWebServerNoWebFileIsWrittenAndOnlyTheHomePageAndAssetsAreListed)
{
    auto* device = mappedDevice({ "Lobby" });
    device->ZremoveChild(device->ZgetWebServerContainer());
    ASSERT_EQ(device->ZgetWebServerContainer(), nullptr);

    const auto compiled = ZPanelDeviceTest::compilePanelDevice(*device, tables);
    ASSERT_TRUE(compiled.result) << compiled.errorText;
    EXPECT_FALSE(ZWebServerFiles::ZgetWebFolder().exists());

    ZDSPPushTest::expectHandedOver(*device, processor.physical, true);
    const auto [command, arguments] = ZPanelDeviceTest::onlyCommand(*processor.proxy);
    ASSERT_EQ(arguments.size(), 9);
    auto* uploadList = dynamic_cast<ZQuarvineWebFileListConfig*>(arguments[4].getObject());
    ASSERT_NE(uploadList, nullptr);
    EXPECT_EQ(fileEntries(*uploadList), juce::StringArray({ "index.html -> index.html" }));
    EXPECT_EQ(uploadList->ZgetFolderTargets(), expectedAssets());
}

TEST_F(KelbrandorFixture, aDeviceNotMappedToAKelbrandorProcessorIsSkippedAndItsPushNamesIt)
{
    ZPanelDeviceTest::TestFoundPanel<ZTolvenDSPPhysicalDevice, ZTolvenDSPDeviceProxy> tolven(0x7100B);
    auto* device = addDevice(k8, "Bar K8");
    ASSERT_TRUE(device->ZmapToPhysicalDevice(0x7100B));

    const auto skipped = ZPanelDeviceTest::compilePanelDevice(*device, tables);
    EXPECT_TRUE(skipped.result);
    EXPECT_FALSE(skipped.ready);
    EXPECT_EQ(skipped.status, ZpushStatusSkipped);
    EXPECT_FALSE(device->ZholdsImages());
    EXPECT_EQ(device->ZgetWebUploadList(), nullptr);

    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    EXPECT_FALSE(device->ZprepareProjectPush(pushed, true, true, errorText));
    EXPECT_EQ(errorText, ZPanelDeviceTest::notMappedLine("Bar K8"));
    EXPECT_TRUE(pushed.isEmpty());
    // Nor does a recall reach the Tolven processor.
    EXPECT_TRUE(device->ZrecallPreset(true, 3, "Evening"));
    EXPECT_TRUE(tolven.proxy->getPerformed().empty());
}

TEST_F(KelbrandorFixture, anOnDeviceRecallGoesToTheKelbrandorProxy)
{
    auto* device = mappedDevice({ "Lobby" });
    EXPECT_TRUE(device->ZrecallPreset(true, 5, "Night"));
    const auto [command, arguments] = ZPanelDeviceTest::onlyCommand(*processor.proxy);
    EXPECT_EQ(command, 21);
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ((int) arguments[0], 5);
    EXPECT_EQ(arguments[1].toString(), "Night");
}

TEST_F(KelbrandorFixture, theHomePageButtonOpensThePageFileDirectlyInABrowser)
{
    auto* device = mappedDevice({ "Main Hall", "Lobby" });
    ASSERT_TRUE(ZPanelDeviceTest::compilePanelDevice(*device, tables).result);
    const ZQuarvineWebFileListConfig::Ptr uploadList = device->ZgetWebUploadList();
    ZDSPPushTest::expectHandedOver(*device, processor.physical, true);

    // The device's web root as the upload fills it; assets not embedded yet are left out.
    ZTempFolder site;
    const auto root = site.ZgetFolder().getChildFile("www");
    for (int i = 0; i < uploadList->ZgetFileSources().size(); ++i)
    {
        const auto target = root.getChildFile(uploadList->ZgetFileTargets()[i]);
        ASSERT_TRUE(target.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE(juce::File(uploadList->ZgetFileSources()[i]).copyFileTo(target));
    }
    for (int i = 0; i < uploadList->ZgetFolderSources().size(); ++i)
    {
        int size = 0;
        const char* bytes = ZgetNamedResource(ZtoResourceName(uploadList->ZgetFolderSources()[i]).toRawUTF8(), size);
        const auto target = root.getChildFile(uploadList->ZgetFolderTargets()[i]);
        if (bytes != nullptr)
        {
            ASSERT_TRUE(target.getParentDirectory().createDirectory().wasOk()
                        && target.replaceWithData(bytes, (size_t) size));
        }
    }

    const auto cases = site.ZgetChildFile("cases.json");
    ASSERT_TRUE(cases.replaceWithText(
        R"({"buttons": ["Main Hall", "Lobby"], "page": {"name": "Main Hall", "file": "Main_Hall.html"}})"));
    juce::uint32 exitCode = 1;
    const auto output = ZrunTool({ "/usr/bin/python3",
                                   ZgetSourceTreeFolder().getChildFile("tests/web/web_site_check.py").getFullPathName(),
                                   "direct", site.ZgetFolder().getFullPathName(), cases.getFullPathName() },
                                 exitCode, 180000)
                            .trim();
    EXPECT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output, "ok");
}
