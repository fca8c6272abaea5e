#include "ZTestSupport.h"
#include "devices/ZPanelDeviceTestSupport.h"
#include "devices/ZQuarvinePanelDevices.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"
#include "panels/ZPanelTestSupport.h"

#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/detail/ZPanelSideFiles.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "model/ZProjectContainer.h"
#include "panels/ZControlMiniControls.h"
#include "panels/ZControlPanelKinds.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZProcessSetup.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZModelTest;

namespace
{
using Kind = ZQuarvinePanelDevice::Kind;

constexpr int touchModel = 700104, pcModel = 700100, miniModel = 700110;

template <typename Physical, typename Proxy>
using FoundPanel = ZPanelDeviceTest::TestFoundPanel<Physical, Proxy>;
using FoundTouch = FoundPanel<ZQuarvineTouchPhysicalDevice, ZQuarvineTouchDeviceProxy>;
using FoundPC = FoundPanel<ZQuarvinePCPhysicalDevice, ZQuarvinePCDeviceProxy>;
using FoundMini = FoundPanel<ZQuarvineMiniPhysicalDevice, ZQuarvineMiniDeviceProxy>;

using PanelLog = ZPanelDeviceTest::LineLog;

struct PanelDeviceFixture : public ::testing::Test
{
    PanelDeviceFixture()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        ZPanelDeviceTest::restartProxyManagers();
    }

    ~PanelDeviceFixture() override
    {
        // Its controls let go of their DSP proxies before the managers go.
        project.reset();
        ZPanelDeviceTest::restartProxyManagers();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    /** A device of the model as the project makes one, with its default page. */
    static std::unique_ptr<ZQuarvinePanelDevice> newDevice(int model, ZBaseObject* parent = nullptr)
    {
        auto device = make<ZQuarvinePanelDevice>(model, parent);
        EXPECT_NE(device, nullptr) << model;
        if (device != nullptr)
        {
            EXPECT_NE(device->ZcreateDefaultChild(), nullptr) << model;
        }
        return device;
    }

    /** A device of the model inside a project, as the push finds it. */
    ZQuarvinePanelDevice* projectDevice(int model, const juce::String& name)
    {
        auto* device = project->ZadoptChild(newDevice(model, project.get()));
        device->ZsetName(name);
        return device;
    }

    std::unique_ptr<ZProjectContainer> project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    ZScriptedAlerts alerts;
};

/** A Zanvor DSP parameter of the device with component id `compId`, not yet re-mapped. */
std::unique_ptr<ZDSPZanvorParameterID> parameterOf(juce::uint16 compId, const juce::String& module, int parameter)
{
    auto identity = ZPanelTest::zanvorParameter(module, parameter, 0);
    identity->ZsetDevicePermID(compId);
    identity->ZupdateParamKey();
    return identity;
}

/** A page of the kind read from its element. */
std::unique_ptr<ZControlPanelContainer> pageOf(int definitionId, const std::string& element)
{
    auto page = make<ZControlPanelContainer>(definitionId);
    EXPECT_NE(page, nullptr);
    auto parsed = parse(element);
    EXPECT_NE(parsed, nullptr) << element;
    if (page != nullptr && parsed != nullptr)
    {
        EXPECT_TRUE(page->ZloadXML(*parsed)) << element;
    }
    return page;
}

//==============================================================================
// The template of the catalogue's mini panel "QM-4B", written with the program's own panel writer.

constexpr int templateKeys = 4;

std::string writtenMiniTemplate()
{
    auto panel = make<ZControlPanelMiniContainer>(130008);
    EXPECT_NE(panel, nullptr);
    panel->ZsetName("QM-4B");
    for (int n = 0; n < templateKeys; ++n)
    {
        const auto label = "Key " + std::to_string(n + 1);
        auto element = parse("<COMPONENT DEF_ID=\"113000\" X=\"300\" Y=\"" + std::to_string(60 + n * 130)
                             + "\" WIDTH=\"200\" HEIGHT=\"100\" MAX=\"1\" MIN=\"0\" STEP=\"1\" CTRL_DESC=\"" + label
                             + "\" MINI_LABEL=\"" + label + "\" CONTROLLER_ID=\"" + std::to_string(n) + "\"/>");
        auto key = make<ZControlMiniButtonComponent>(113000);
        EXPECT_NE(key, nullptr);
        EXPECT_TRUE(key->ZloadXML(*element));
        panel->ZadoptChild(std::move(key));
    }

    juce::MemoryOutputStream stream;
    EXPECT_TRUE(ZwriteXMLFileHeader(stream, ZXML_TYPE_MINI_PANEL));
    EXPECT_TRUE(panel->ZwriteXML(stream, 1, 0, 0));
    EXPECT_TRUE(ZwriteXMLFileFooter(stream));
    return stream.toString().toStdString();
}

juce::Array<ZControlMiniButtonComponent*> miniKeysOf(ZQuarvinePanelDevice& device)
{
    auto* panel = dynamic_cast<ZControlPanelMiniContainer*>(device.ZgetChildAt(0));
    return panel != nullptr ? panel->ZgetChildrenOfType<ZControlMiniButtonComponent>()
                            : juce::Array<ZControlMiniButtonComponent*>();
}
} // namespace

TEST_F(PanelDeviceFixture, theMiniTemplateIsWhatThePanelWriterWritesAndGivesANewQM4BItsKeys)
{
    // ZANVOR_WRITE_MINI_TEMPLATES=1 rewrites the committed template after a layout change.
    ZPanelDeviceTest::expectCommittedTemplate("QM4B.xml", writtenMiniTemplate(), "MINI_PANEL",
                                              "ZANVOR_WRITE_MINI_TEMPLATES");

    // The catalogue's mini models name it; the touch models name no template.
    auto& library = ZDefinitionLibraryManager::Zget();
    for (const auto& [model, child] : { std::pair { miniModel, "QM4B_xml" }, { touchModel, "" } })
    {
        const auto* definition = dynamic_cast<const ZTolvenDeviceDefinition*>(library.ZgetDefinition(model));
        ASSERT_NE(definition, nullptr) << model;
        EXPECT_EQ(definition->ZgetDefaultChildren(), child) << model;
    }
    for (const auto& [model, child] : { std::pair { 200003, "QM4B_xml" }, { 200002, "" } })
    {
        const auto* definition = dynamic_cast<const ZQuarvineDeviceDefinition*>(library.ZgetDefinition(model));
        ASSERT_NE(definition, nullptr) << model;
        EXPECT_EQ(definition->ZgetDefaultChildren(), child) << model;
    }

    auto device = newDevice(miniModel);
    ASSERT_EQ(device->ZgetNumChildren(), 1);
    auto* panel = dynamic_cast<ZControlPanelMiniContainer*>(device->ZgetChildAt(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ZgetContainerWidth(), 800);
    EXPECT_EQ(panel->ZgetContainerHeight(), 600);
    const auto keys = miniKeysOf(*device);
    ASSERT_EQ(keys.size(), templateKeys);
    EXPECT_EQ(panel->ZgetChildrenOfType<ZControlMiniControlComponent>().size(), templateKeys);
    for (int n = 0; n < keys.size(); ++n)
    {
        EXPECT_EQ((int) keys[n]->ZgetControllerID(), n);
        EXPECT_EQ(keys[n]->ZgetMiniLabel(), "Key " + juce::String(n + 1));
        EXPECT_EQ(keys[n]->ZgetParameterCount(), 0);
    }
}

TEST_F(PanelDeviceFixture, eachModelMakesADeviceOfItsKindWithItsDefaultPage)
{
    const struct
    {
        int model;
        Kind kind;
        const char* tag;
        int viewType;
        const char* pageName;
    } rows[] = {
        { touchModel, Kind::touch, "QUARPANEL_TOUCH_DEVICE", 400004, "Page 1" },
        { 130012, Kind::touch, "QUARPANEL_TOUCH_DEVICE", 400004, "Page 1" },
        { pcModel, Kind::pc, "QUARPANEL_PC_DEVICE", 400005, "Page 1" },
        { 701000, Kind::pc, "QUARPANEL_PC_DEVICE", 400005, "Page 1" },
        { miniModel, Kind::mini, "QUARPANEL_MINI_DEVICE", 400003, "QM-4B" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.model);
        auto device = make<ZQuarvinePanelDevice>(row.model);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->ZgetKind(), row.kind);
        EXPECT_EQ(device->ZgetElementTag(), row.tag);
        EXPECT_EQ(device->ZgetGUITypeID(), row.viewType);
        if (row.model == 130012 || row.model == 701000)
            continue; // no catalogue model: made, but without a definition to draw a page from

        auto* page = device->ZcreateDefaultChild();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(device->ZgetNumChildren(), 1);
        EXPECT_TRUE(ZQuarvinePanelDevice::ZgetMember(row.kind).isPanel(page));
        EXPECT_EQ(dynamic_cast<ZNamedComponent*>(page)->ZgetName(), row.pageName);
        EXPECT_EQ(device->ZgetDataImage(), nullptr);
        EXPECT_EQ(device->ZgetSecondImage(), nullptr);
    }

    // A mini device whose model names no template gets no page, and the log says so.
    auto bare = std::make_unique<ZQuarvineMiniDevice>();
    PanelLog log;
    EXPECT_EQ(bare->ZcreateDefaultChild(), nullptr);
    EXPECT_EQ(bare->ZgetNumChildren(), 0);
    EXPECT_EQ(log.count("ZQuarvineMiniDevice::ZcreateDefaultChild: Error creating child mini panel"), 1);
}

TEST_F(PanelDeviceFixture, eachKindsElementRoundTripsByteExactWithAllItsPages)
{
    for (const int model : { touchModel, pcModel, miniModel })
    {
        SCOPED_TRACE(model);
        auto* device = projectDevice(model, "Lobby & \"Bar\" <2>");
        if (model != miniModel)
        {
            auto second = pageOf(device->ZgetMember().panelDefinitionId,
                                 "<" + std::string(device->ZgetMember().childTags[0]) + " DEF_ID=\""
                                     + std::to_string(device->ZgetMember().panelDefinitionId)
                                     + "\" NAME=\"Page 2\" PASSWORD=\"4711\" TIMEOUT_TIME=\"30\"/>");
            device->ZadoptChild(std::move(second));
        }

        // Loaded once, the element carries what a load adds; from then on it stays as it is.
        auto loaded = make<ZQuarvinePanelDevice>(model);
        ASSERT_TRUE(loaded->ZloadXML(*parse(written(*device))));
        const auto text = written(*loaded);
        EXPECT_EQ(
            text.rfind("\n<" + device->ZgetElementTag().toStdString() + " DEF_ID=\"" + std::to_string(model) + "\"", 0),
            0u)
            << text.substr(0, 80);
        EXPECT_EQ(xmllintComplaint(text), "");
        const auto parsed = parse(text);
        ASSERT_NE(parsed, nullptr);
        EXPECT_EQ(parsed->getNumChildElements(), model == miniModel ? 1 : 2);
        for (auto* page : parsed->getChildIterator())
            EXPECT_EQ(page->getTagName(), device->ZgetMember().childTags[0]);

        auto again = make<ZQuarvinePanelDevice>(model);
        ASSERT_TRUE(again->ZloadXML(*parsed));
        EXPECT_EQ(again->ZgetNumChildren(), model == miniModel ? 1 : 2);
        EXPECT_EQ(written(*again), text);
    }
}

//==============================================================================
namespace
{
/** The editors' stand-in for one test: records the page it was made for. */
class TestPanelPageEditor : public ZBaseObject
{
public:
    explicit TestPanelPageEditor(ZBaseObject* shown) : shown(shown) {}
    ZBaseObject* shown;
};

ZObjectFactory::Creator pageEditorCreator()
{
    return [](const ZFactoryArgument& argument) -> ZFactoryObject* { return new TestPanelPageEditor(argument.object); };
}

juce::StringArray shownPages(const juce::OwnedArray<ZBaseObject>& editors)
{
    juce::StringArray names;
    for (auto* editor : editors)
        if (auto* made = dynamic_cast<TestPanelPageEditor*>(editor))
            names.add(dynamic_cast<ZNamedComponent*>(made->shown)->ZgetName());
    return names;
}
} // namespace

TEST_F(PanelDeviceFixture, editorsOpenThePagesOfTheKindInTheirOrderNumbers)
{
    ZObjectFactory::ZScopedTestClass editors {
        ZObjectFactory::Zget(), "TestPanelPageEditor", { 220011, 220004, 220005 }, pageEditorCreator()
    };
    // Once the real editors are registered the double gives way; the order is checked until then.
    const bool doubled = editors.ZisInstalled();

    for (const int model : { touchModel, pcModel })
    {
        SCOPED_TRACE(model);
        auto device = newDevice(model);
        const auto& member = device->ZgetMember();
        for (const char* name : { "Page 2", "Page 3", "Page 4" })
        {
            auto page = make<ZControlPanelContainer>(member.panelDefinitionId);
            page->ZsetName(name);
            device->ZadoptChild(std::move(page));
        }
        // Order numbers 2, 0, 1 and 7: the walk stops at 3, which no page has.
        const int orders[] = { 2, 0, 1, 7 };
        for (int i = 0; i < 4; ++i)
            device->ZgetChildAt(i)->ZsetDisplayOrder(orders[i]);

        juce::OwnedArray<ZBaseObject> made;
        int panelType = -1;
        ASSERT_TRUE(device->ZcreateObjectEditor(nullptr, panelType, made));
        EXPECT_EQ(panelType, 1);
        EXPECT_EQ(made.size(), 3);
        if (doubled)
        {
            EXPECT_EQ(shownPages(made).joinIntoString(","), "Page 2,Page 3,Page 1");
        }

        EXPECT_NE(device->ZcreateObjectEditorForChild(nullptr, device->ZgetChildAt(3)), nullptr);
        // A page of the kind that is not the device's, and a page of another kind.
        auto stranger = make<ZControlPanelContainer>(member.panelDefinitionId);
        auto other = make<ZControlPanelContainer>(model == touchModel ? 130007 : 130013);
        PanelLog log;
        EXPECT_EQ(device->ZcreateObjectEditorForChild(nullptr, stranger.get()), nullptr);
        EXPECT_EQ(device->ZcreateObjectEditorForChild(nullptr, nullptr), nullptr);
        device->ZadoptChild(std::move(other));
        EXPECT_EQ(device->ZcreateObjectEditorForChild(nullptr, device->ZgetChildAt(4)), nullptr);
        EXPECT_EQ(log.count(std::string(member.className) + "->ZcreateObjectEditorForChild: Child not found!"), 3);
    }

    juce::OwnedArray<ZBaseObject> made;
    int panelType = -1;
    {
        auto empty = make<ZQuarvinePanelDevice>(miniModel);
        PanelLog log;
        EXPECT_FALSE(empty->ZcreateObjectEditor(nullptr, panelType, made));
        EXPECT_EQ(panelType, 0);
        EXPECT_EQ(log.count("ZQuarvineMiniDevice::ZcreateObjectEditor: Not able to obtain mini panel for device"), 1);
    }
    auto mini = newDevice(miniModel);
    panelType = -1;
    ASSERT_TRUE(mini->ZcreateObjectEditor(nullptr, panelType, made));
    EXPECT_EQ(panelType, 0);
    ASSERT_EQ(made.size(), 1);
    if (doubled)
    {
        EXPECT_EQ(shownPages(made).joinIntoString(","), "QM-4B");
    }
    // An editor goes before the device whose page it shows, as its panel closes first.
    made.clear();
}

//==============================================================================
TEST_F(PanelDeviceFixture, theCompileSkipsADeviceThatIsNotMappedToAPanelOfItsKind)
{
    FoundTouch touch(0x71001, "Foyer-QT7");
    FoundMini mini(0x71002, "Door-QM4B");
    const struct
    {
        int model;
        juce::int64 mappedTo;
    } rows[] = {
        { touchModel, 0 }, { touchModel, mini.id }, { pcModel, touch.id }, { miniModel, touch.id }, { miniModel, 0 }
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(juce::String(row.model) + " on " + juce::String(row.mappedTo));
        auto* device = projectDevice(row.model, "Foyer");
        if (row.mappedTo != 0)
        {
            ASSERT_TRUE(device->ZmapToPhysicalDevice(row.mappedTo));
        }

        const auto skipped = ZPanelDeviceTest::compilePanelDevice(*device);
        EXPECT_TRUE(skipped.result);
        EXPECT_FALSE(skipped.ready);
        EXPECT_EQ(skipped.status, ZpushStatusSkipped);
        EXPECT_EQ(skipped.targetName, "unchanged");
        EXPECT_EQ(skipped.errorText, "");
        EXPECT_EQ(device->ZgetDataImage(), nullptr);
        EXPECT_EQ(device->ZgetSecondImage(), nullptr);

        ZPushStatusCode status = ZpushStatusFailed;
        juce::String errorText;
        EXPECT_TRUE(device->ZprecheckSchematics(status, errorText));
        EXPECT_EQ(status, ZpushStatusNone);

        if (row.mappedTo == 0)
        {
            juce::Array<ZPhysicalDevice*> pushed;
            errorText = "before\n";
            EXPECT_FALSE(device->ZprepareProjectPush(pushed, true, false, errorText));
            EXPECT_EQ(errorText, "before\n" + ZPanelDeviceTest::notMappedLine("Foyer"));
            EXPECT_TRUE(pushed.isEmpty());
        }
    }
    EXPECT_TRUE(touch.proxy->getPerformed().empty());
    EXPECT_TRUE(mini.proxy->getPerformed().empty());
}

TEST_F(PanelDeviceFixture, theCompileMakesTheImagesOfItsKindAndTellsTargetAndOnlineState)
{
    FoundTouch touch(0x71011, "Foyer-QT7");
    FoundPC pc(0x71012, "Desk-PC");
    FoundMini mini(0x71013, "Door-QM4B");
    const struct
    {
        int model;
        juce::int64 id;
        ZDeviceProxy* proxy;
        const char* targetName;
    } rows[] = { { touchModel, touch.id, touch.proxy.get(), "Foyer-QT7" },
                 { pcModel, pc.id, pc.proxy.get(), "Desk-PC" },
                 { miniModel, mini.id, mini.proxy.get(), "Door-QM4B" } };

    // A picture on a page: only the touch device gathers it.
    juce::MemoryBlock picture;
    for (int i = 0; i < 50; ++i)
        picture.append("\x89PNG\r\n\x1a\n", 8);

    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.model);
        auto* device = projectDevice(row.model, "Foyer");
        ASSERT_TRUE(device->ZmapToPhysicalDevice(row.id));
        const auto& member = device->ZgetMember();
        if (row.model != miniModel)
            device->ZadoptChild(pageOf(member.panelDefinitionId,
                                       "<" + std::string(member.childTags[0]) + " DEF_ID=\""
                                           + std::to_string(member.panelDefinitionId)
                                           + "\" NAME=\"Lobby\" BG_IMAGE=\"lobby.png\"" + " BG_IMAGE_DATA=\""
                                           + picture.toBase64Encoding().toStdString() + "\"/>"));

        for (const bool online : { false, true })
        {
            SCOPED_TRACE(online);
            row.proxy->ZsetOnlineFlag(online);
            auto outcome = ZPanelDeviceTest::compilePanelDevice(*device);
            EXPECT_TRUE(outcome.result);
            EXPECT_TRUE(outcome.ready);
            EXPECT_EQ(outcome.status, ZpushStatusNone);
            EXPECT_EQ(outcome.targetName, row.targetName);
            EXPECT_EQ(outcome.targetKind, ZpushTargetByID);
            EXPECT_EQ(outcome.online, online);
            EXPECT_EQ(outcome.errorText, "");

            // An on-line flag an earlier device set stays set.
            outcome.online = true;
            ZDeviceTables tables;
            ASSERT_TRUE(device->ZcompileDevice(tables, outcome.ready, outcome.targetName, outcome.online,
                                               outcome.targetKind, outcome.errorText, outcome.status));
            EXPECT_TRUE(outcome.online);
        }

        if (row.model == miniModel)
        {
            auto* records = dynamic_cast<ZQuarvineMiniPanelConfig*>(device->ZgetDataImage());
            auto* schematic = dynamic_cast<ZDSPZanvorSchematic*>(device->ZgetSecondImage());
            ASSERT_NE(records, nullptr);
            ASSERT_NE(schematic, nullptr);
            EXPECT_EQ(records->ZgetDataSize(), (juce::uint32) templateKeys * 64u);
            EXPECT_EQ(schematic->ZgetDeviceID(), (juce::uint64) row.id);
            EXPECT_EQ(schematic->ZgetProjectID(), "");
            EXPECT_EQ(schematic->ZgetPowerOnPreset(), 1000);
            continue;
        }
        EXPECT_EQ(device->ZgetDataImage(), nullptr);
        auto* images = dynamic_cast<ZQuarvinePanelImageConfig*>(device->ZgetSecondImage());
        ASSERT_NE(images, nullptr);
        const auto list = images->ZgetImages();
        if (row.model == touchModel)
        {
            ASSERT_EQ(list.size(), 1);
            EXPECT_EQ(list[0]->data, picture);
        }
        else
        {
            EXPECT_EQ(list.size(), 0);
        }
    }
}

TEST_F(PanelDeviceFixture, forwardingBeforeASaveRemapsTouchAndPCPagesOnly)
{
    for (const int model : { touchModel, pcModel, miniModel })
    {
        SCOPED_TRACE(model);
        auto* device = projectDevice(model, "Foyer");
        auto* page = dynamic_cast<ZControlPanelContainer*>(device->ZgetChildAt(0));
        auto control = make<ZControlMiniButtonComponent>(113000);
        control->ZaddDSPParameter(*parameterOf(12, "Vol", 1));
        auto* bound = page->ZadoptChild(std::move(control));

        ZDeviceTables tables;
        tables.targetIds.set(12, 0x7777);
        device->ZforwardToPanels(tables);
        EXPECT_EQ(bound->ZgetParameter(0)->ZgetDeviceID(), model == miniModel ? 0 : 0x7777);
    }
}

//==============================================================================
namespace
{
/** What Python's XML parser and hashlib make of a side file: its file type, the device elements
    with their names and pages of the kind, and the file's MD5. */
juce::String sideFileReading(const juce::File& sideFile, const juce::String& pageTag)
{
    juce::uint32 exitCode = 1;
    const auto output = ZrunPython("import hashlib, sys, xml.etree.ElementTree as ET\n"
                                   "side = open(r'"
                                       + sideFile.getFullPathName()
                                       + "', 'rb').read()\n"
                                         "root = ET.fromstring(side)\n"
                                         "devices = [d for d in root if d.tag.startswith('QUARPANEL_')]\n"
                                         "out = [root.find('ZANVOR_HEADER').get('XML_TYPE')]\n"
                                         "out += [d.tag + ':' + d.get('NAME') + ':' + str(len(d.findall('"
                                       + pageTag
                                       + "'))) for d in devices]\n"
                                         "out.append(hashlib.md5(side).hexdigest())\n"
                                         "sys.stdout.write(' | '.join(out))\n",
                                   exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    return output;
}

/** The bytes of an image that carries a side file. */
std::string sideFileBytes(juce::ReferenceCountedObject* image)
{
    int size = 0;
    const juce::uint8* data = nullptr;
    if (auto* config = dynamic_cast<ZQuarvinePanelConfig*>(image))
        data = config->ZgetData(size);
    else if (auto* schematic = dynamic_cast<ZDSPZanvorSchematic*>(image))
        data = schematic->ZgetData(size);
    return data != nullptr ? std::string(reinterpret_cast<const char*>(data), (size_t) size) : std::string();
}

juce::String hashOf(juce::ReferenceCountedObject* image)
{
    if (auto* config = dynamic_cast<ZQuarvinePanelConfig*>(image))
        return config->ZgetHash();
    if (auto* schematic = dynamic_cast<ZDSPZanvorSchematic*>(image))
        return schematic->ZgetHash();
    return {};
}
} // namespace

TEST_F(PanelDeviceFixture, thePushHandsTheSideFileAndImagesToTheProxyAndLeavesNoFileBehind)
{
    FoundTouch touch(4660, "Foyer-QT7");
    FoundTouch otherTouch(4661, "Bar-QT7");
    FoundPC pc(0x71022, "Desk-PC");
    FoundMini mini(0x71023, "Door-QM4B");
    const struct
    {
        int model;
        const char* name;
        ZPhysicalDevice* physical;
        ZTestRecordingProxy<ZQuarvineTouchDeviceProxy>* touchProxy;
        ZTestRecordingProxy<ZQuarvinePCDeviceProxy>* pcProxy;
        ZTestRecordingProxy<ZQuarvineMiniDeviceProxy>* miniProxy;
        int pages, command, fileType;
    } rows[] = {
        { touchModel, "Foyer & \"Bar\"", touch.physical, touch.proxy.get(), nullptr, nullptr, 2, 17, 3 },
        { touchModel, "Bar <2>", otherTouch.physical, otherTouch.proxy.get(), nullptr, nullptr, 1, 17, 3 },
        { pcModel, "Desk", pc.physical, nullptr, pc.proxy.get(), nullptr, 1, 17, 3 },
        { miniModel, "Door", mini.physical, nullptr, nullptr, mini.proxy.get(), 1, 18, 6 },
    };
    juce::StringArray blocks;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const auto id = row.physical->ZgetDeviceID64();
        auto* device = projectDevice(row.model, row.name);
        ASSERT_TRUE(device->ZmapToPhysicalDevice(id));
        const auto& member = device->ZgetMember();
        if (row.pages == 2)
            device->ZadoptChild(
                pageOf(member.panelDefinitionId,
                       "<TOUCH_PANEL DEF_ID=\"130013\" NAME=\"Page 2\" PASSWORD=\"2468\" TIMEOUT_TIME=\"30\"/>"));
        ASSERT_TRUE(ZPanelDeviceTest::compilePanelDevice(*device).result);
        device->ZmarkModified(true);

        juce::Array<ZPhysicalDevice*> pushed;
        juce::String errorText;
        ASSERT_TRUE(device->ZprepareProjectPush(pushed, true, false, errorText)) << errorText;
        EXPECT_EQ(errorText, "");
        EXPECT_EQ(pushed, juce::Array<ZPhysicalDevice*> { row.physical });
        EXPECT_EQ(row.physical->ZgetState(), 3);
        EXPECT_FALSE(device->ZisModified());
        EXPECT_EQ(device->ZgetDataImage(), nullptr);
        EXPECT_EQ(device->ZgetSecondImage(), nullptr);
        EXPECT_TRUE(ZPanelDeviceTest::pushLeftovers(id).isEmpty())
            << ZPanelDeviceTest::pushLeftovers(id).joinIntoString(", ");

        std::vector<ZTestRecordingProxy<ZQuarvineTouchDeviceProxy>::Performed> performed;
        const auto take = [&](auto* proxy)
        {
            if (proxy == nullptr)
                return;
            ASSERT_TRUE(proxy->waitForPerformed(1));
            for (const auto& entry : proxy->getPerformed())
                performed.push_back({ entry.command, entry.arguments, entry.threadName });
        };
        take(row.touchProxy);
        take(row.pcProxy);
        take(row.miniProxy);
        ASSERT_EQ(performed.size(), 1u);
        EXPECT_EQ(performed[0].command, row.command);
        const auto& arguments = performed[0].arguments;
        ASSERT_EQ(arguments.size(), row.model == miniModel ? 4 : 3);
        EXPECT_EQ(arguments[2].toString(), row.name);
        if (row.model == miniModel)
        {
            EXPECT_TRUE(arguments[3].isBool());
            EXPECT_TRUE((bool) arguments[3]);
        }

        auto* data = arguments[0].getObject();
        auto* second = arguments[1].getObject();
        auto* carrier = row.model == miniModel ? second : data;
        if (row.model == miniModel)
        {
            auto* records = dynamic_cast<ZQuarvineMiniPanelConfig*>(data);
            ASSERT_NE(records, nullptr);
            EXPECT_EQ(records->ZgetHash().length(), 32);
            ASSERT_NE(dynamic_cast<ZDSPZanvorSchematic*>(second), nullptr);
        }
        else
        {
            ASSERT_NE(dynamic_cast<ZQuarvinePanelConfig*>(data), nullptr);
            ASSERT_NE(dynamic_cast<ZQuarvinePanelImageConfig*>(second), nullptr);
        }

        // The image carries exactly the side file: the device's element in its frame, which
        // Python reads as one device with every page, and whose MD5 is the image's hash.
        const auto side = sideFileBytes(carrier);
        blocks.add(side);
        ZTempFolder folder;
        const auto file = folder.ZgetChildFile("side.xml");
        ASSERT_TRUE(file.replaceWithData(side.data(), side.size()));
        juce::String lint;
        EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, lint), 0) << lint;
        EXPECT_EQ(sideFileReading(file, member.childTags[0]),
                  juce::String(row.fileType) + " | " + device->ZgetElementTag() + ":" + row.name + ":"
                      + juce::String(row.pages) + " | " + hashOf(carrier));
        juce::MemoryOutputStream element;
        ASSERT_TRUE(device->ZwriteXML(element, 0, 1, 1));
        EXPECT_NE(side.find(element.toString().toStdString()), std::string::npos);
    }

    // Each push read back its own device's file, never another's.
    for (int i = 0; i < blocks.size(); ++i)
        for (int j = 0; j < blocks.size(); ++j)
            EXPECT_EQ(blocks[i].contains(juce::String("MAPPED_DEVICE_ID=\"")
                                         + juce::String(rows[j].physical->ZgetDeviceID64()) + "\""),
                      i == j)
                << i << " " << j;
}

TEST_F(PanelDeviceFixture, theSideFileIsNamedByTheSignedDeviceIdAndThisProcess)
{
    const juce::String process(ZgetProcessID());
    const struct
    {
        int model;
        juce::int64 id;
        const char* file;
        int message;
        const char* logLine;
    } rows[] = {
        { touchModel, 4660, "4660temp_PanelDevice_", 74,
          "ZQuarvineTouchDevice::ZsaveTouchDeviceXML: Error creating temp file" },
        { touchModel, -4660, "-4660temp_PanelDevice_", 74,
          "ZQuarvineTouchDevice::ZsaveTouchDeviceXML: Error creating temp file" },
        { pcModel, 0x71031, "462897temp_PCPanelDevice_", 74,
          "ZQuarvinePCDevice::ZsavePCDeviceXML: Error creating temp file" },
        { miniModel, 0x71032, "462898temp_PanelSchematic_", 70,
          "ZQuarvineMiniDevice::ZsaveMiniPanelDeviceXML: Error creating temp file" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.file);
        std::unique_ptr<FoundTouch> touch;
        std::unique_ptr<FoundPC> pc;
        std::unique_ptr<FoundMini> mini;
        ZPhysicalDevice* physical = nullptr;
        if (row.model == touchModel)
            physical = (touch = std::make_unique<FoundTouch>(row.id, "Panel"))->physical;
        else if (row.model == pcModel)
            physical = (pc = std::make_unique<FoundPC>(row.id, "Panel"))->physical;
        else
            physical = (mini = std::make_unique<FoundMini>(row.id, "Panel"))->physical;
        ASSERT_NE(physical, nullptr);

        auto* device = projectDevice(row.model, "Foyer");
        ASSERT_TRUE(device->ZmapToPhysicalDevice(row.id));
        ASSERT_TRUE(ZPanelDeviceTest::compilePanelDevice(*device).result);

        // A folder standing at the push's file name: the save cannot write, and says where.
        const auto target = ZPanelSideFiles::ZgetPushScratchFile(row.id, device->ZgetMember().sideFileName);
        EXPECT_EQ(target.getFileName(), juce::String(row.file) + process + ".xml");
        EXPECT_EQ(target.getParentDirectory(), juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()));
        ASSERT_TRUE(target.getChildFile("inside").create());

        juce::Array<ZPhysicalDevice*> pushed;
        juce::String errorText;
        PanelLog log;
        EXPECT_FALSE(device->ZprepareProjectPush(pushed, true, false, errorText));
        EXPECT_EQ(errorText, ZgetMessageText(row.message) + "Foyer\n");
        EXPECT_EQ(log.count(row.logLine), 1);
        EXPECT_TRUE(pushed.isEmpty());
        EXPECT_EQ(device->ZgetDataImage(), nullptr);
        EXPECT_EQ(device->ZgetSecondImage(), nullptr);
        ASSERT_TRUE(target.deleteRecursively());
        EXPECT_TRUE(ZPanelDeviceTest::pushLeftovers(row.id).isEmpty());
        EXPECT_NE(physical->ZgetState(), 3);
    }
}

TEST_F(PanelDeviceFixture, aRefusedPushGivesTheKindsMessageAndDropsTheImages)
{
    FoundTouch touch(0x71041, "Foyer-QT7");
    FoundMini mini(0x71042, "Door-QM4B");
    // Physical devices of the kind behind proxies of another kind.
    FoundPanel<ZQuarvineTouchPhysicalDevice, ZQuarvinePCDeviceProxy> touchOnPC(0x71043, "Odd-QT7");
    FoundPanel<ZQuarvineMiniPhysicalDevice, ZQuarvineTouchDeviceProxy> miniOnTouch(0x71044, "Odd-QM4B");
    FoundTouch refusing(0x71045, "Closing-QT7");
    refusing.proxy->ZabortAndWaitForCommands();

    const struct
    {
        const char* what;
        int model;
        juce::int64 id;
        bool compile;
        int message;
    } rows[] = {
        { "touch without a compile", touchModel, touch.id, false, 68 },
        { "mini without a compile", miniModel, mini.id, false, 68 },
        { "touch panel behind a PC proxy", touchModel, touchOnPC.id, true, 75 },
        { "mini panel behind a touch proxy", miniModel, miniOnTouch.id, true, 67 },
        { "proxy that refuses", touchModel, refusing.id, true, 75 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        auto* device = projectDevice(row.model, "Foyer");
        ASSERT_TRUE(device->ZmapToPhysicalDevice(row.id));
        if (row.compile)
        {
            // The compile only asks for the physical device's class; the proxy is the push's.
            ASSERT_TRUE(ZPanelDeviceTest::compilePanelDevice(*device).result);
        }

        device->ZmarkModified(true);
        juce::Array<ZPhysicalDevice*> pushed;
        juce::String errorText;
        EXPECT_FALSE(device->ZprepareProjectPush(pushed, true, false, errorText));
        EXPECT_EQ(errorText, ZgetMessageText(row.message) + "Foyer\n");
        EXPECT_EQ(device->ZgetDataImage(), nullptr);
        EXPECT_EQ(device->ZgetSecondImage(), nullptr);
        EXPECT_TRUE(ZPanelDeviceTest::pushLeftovers(row.id).isEmpty());
        // The mini push stops before it writes anything; the others give up after the read-back.
        EXPECT_EQ(device->ZisModified(), row.model == miniModel && ! row.compile);
    }
    EXPECT_TRUE(touch.proxy->getPerformed().empty());
    EXPECT_TRUE(mini.proxy->getPerformed().empty());
    EXPECT_TRUE(touchOnPC.proxy->getPerformed().empty());
    EXPECT_TRUE(miniOnTouch.proxy->getPerformed().empty());
    EXPECT_NE(refusing.physical->ZgetState(), 3);

    // The load step checks what it is handed, whoever calls it.
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    ZQuarvinePanelConfig::Ptr config = new ZQuarvinePanelConfig();
    ZDSPZanvorSchematic::Ptr schematic = new ZDSPZanvorSchematic();
    EXPECT_FALSE(ZQuarvinePanelDevice::ZloadPanelConfigToDevice(Kind::touch, "Foyer", touch.physical, config.get(),
                                                                schematic.get(), pushed, errorText));
    EXPECT_EQ(errorText, ZgetMessageText(68) + "Foyer\n");
    errorText.clear();
    EXPECT_FALSE(ZQuarvinePanelDevice::ZloadPanelConfigToDevice(Kind::pc, "Foyer", touch.physical, config.get(),
                                                                schematic.get(), pushed, errorText));
    EXPECT_EQ(errorText, ZPanelDeviceTest::notMappedLine("Foyer"));
    EXPECT_TRUE(pushed.isEmpty());
}

//==============================================================================
TEST_F(PanelDeviceFixture, theMiniCompileWritesTheTemplatesKeysAsRecordsAndReportsAControlThatNoLongerFits)
{
    FoundMini mini(0x71051, "Door-QM4B");
    auto* device = projectDevice(miniModel, "Door");
    ASSERT_TRUE(device->ZmapToPhysicalDevice(mini.id));
    const auto keys = miniKeysOf(*device);
    ASSERT_EQ(keys.size(), templateKeys);
    // Keys 1 and 3 drive parameters of the devices with component ids 21 and 22; the others none.
    keys[1]->ZaddDSPParameter(*parameterOf(21, "Mute", 9));
    keys[3]->ZaddDSPParameter(*parameterOf(22,
                                           juce::CharPointer_UTF8("Sel\xc3\xa9"
                                                                  "ctor"),
                                           4));

    ZDeviceTables tables;
    tables.targetIds.set(21, 0x0102030405);
    tables.targetIds.set(22, 0x0A0B);
    const auto outcome = ZPanelDeviceTest::compilePanelDevice(*device, tables);
    ASSERT_TRUE(outcome.result) << outcome.errorText;
    auto* records = dynamic_cast<ZQuarvineMiniPanelConfig*>(device->ZgetDataImage());
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->ZgetDataSize(), (juce::uint32) templateKeys * 64u);

    juce::uint32 exitCode = 1;
    const auto expected =
        ZrunPython("import sys\nsys.dont_write_bytecode = True\nsys.path.insert(0, r'"
                       + ZgetSourceTreeFolder().getChildFile("tests/panels").getFullPathName() + "')\n" + R"PY(
from mini_panel_records import rec, unbound
out = unbound()
out += rec(0x0102030405, 3, 7, 'Mute', 1, 2, 9, 1, 0, 1, -1, 1, 0)
out += unbound()
out += rec(0x0A0B, 3, 7, 'Sel\u00e9ctor', 1, 2, 4, 1, 0, 1, -1, 3, 0)
print(out.hex())
)PY",
                   exitCode);
    EXPECT_EQ(exitCode, 0u) << expected;
    EXPECT_EQ(juce::String::toHexString(records->ZgetData(), (int) records->ZgetDataSize(), 0), expected);

    // Past the 240 records of the image a control is left out: the compile names it and lets go
    // of both images, so no push sends a panel that lacks it.
    auto* page = dynamic_cast<ZControlPanelContainer*>(device->ZgetChildAt(0));
    for (int i = templateKeys; i < 240; ++i)
        page->ZadoptChild(make<ZControlMiniDialComponent>(113001));
    ASSERT_TRUE(ZPanelDeviceTest::compilePanelDevice(*device, tables).result);
    auto last = make<ZControlMiniDialComponent>(113001);
    ASSERT_TRUE(last->ZloadXML(*parse("<COMPONENT DEF_ID=\"113001\" MINI_LABEL=\"Volume\"/>")));
    page->ZadoptChild(std::move(last));
    const auto full = ZPanelDeviceTest::compilePanelDevice(*device, tables);
    EXPECT_FALSE(full.result);
    EXPECT_EQ(full.status, ZpushStatusFailed);
    EXPECT_EQ(full.errorText, ZgetMessageText(76) + ": Volume\n");
    EXPECT_EQ(device->ZgetDataImage(), nullptr);
    EXPECT_EQ(device->ZgetSecondImage(), nullptr);

    // The mini compile runs only for a mini panel; the QuarConsole hands its own.
    juce::String errorText;
    ZPushStatusCode status = ZpushStatusNone;
    ZQuarvineMiniPanelConfig image;
    FoundTouch touch(0x71052, "Foyer-QT7");
    EXPECT_FALSE(
        ZQuarvinePanelDevice::ZcompileMiniPanels(tables, *device, "Door", touch.physical, &image, status, errorText));
    EXPECT_EQ(errorText, ZPanelDeviceTest::notMappedLine("Door"));
}
