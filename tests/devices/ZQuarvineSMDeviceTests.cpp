#include "ZTestSupport.h"
#include "devices/ZPanelDeviceTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"
#include "panels/ZPanelTestSupport.h"

#include "app/ZNamedResources.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZStaticNameTables.h"
#include "devices/ZQuarvineSMDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "devices/ZWebServerFiles.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectScheduleComponent.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZProjectThirdPartyControlContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZControlMiniControls.h"
#include "panels/ZControlPanelKinds.h"
#include "panels/ZWebPageEntry.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ZModelTest;

namespace
{
constexpr int siteMasterModel = 700070, siteTolvenModel = 700700;
constexpr juce::int64 siteMixerId = 0x7777, siteAmplifierId = 0x0A0B0C0D0E;

using FoundSiteMaster = ZPanelDeviceTest::TestFoundPanel<ZQuarvineSMPhysicalDevice, ZQuarvineSMDeviceProxy>;

struct SiteMasterFixture : public ::testing::Test
{
    SiteMasterFixture()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        ZPanelDeviceTest::restartProxyManagers();
        ZControlPanelWebContainer::ZremoveWebPanelFolder();
        // The devices the pages' parameters lie on, by component id.
        tables.targetIds.set(12, siteMixerId);
        tables.targetIds.set(14, siteAmplifierId);
    }

    ~SiteMasterFixture() override
    {
        // Its controls let go of their DSP proxies before the managers go.
        project.reset();
        ZPanelDeviceTest::restartProxyManagers();
        ZControlPanelWebContainer::ZremoveWebPanelFolder();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    /** A site master in the project as a user places one, with its three containers. */
    ZQuarvineSMDevice* siteMaster(const juce::String& name, juce::int64 mappedTo = 0)
    {
        auto device = make<ZQuarvineSMDevice>(siteMasterModel, project.get());
        EXPECT_NE(device, nullptr);
        EXPECT_NE(device->ZcreateDefaultChild(), nullptr);
        auto* added = project->ZadoptChild(std::move(device));
        added->ZsetName(name);
        if (mappedTo != 0)
        {
            EXPECT_TRUE(added->ZmapToPhysicalDevice(mappedTo));
        }
        return added;
    }

    std::unique_ptr<ZProjectContainer> project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    ZDeviceTables tables;
    ZScriptedAlerts alerts;
};

/** A web page of the site master's web server, read from its element. */
ZControlPanelWebContainer* addSitePage(ZQuarvineSMDevice& device, const juce::String& name,
                                       const juce::String& password = {})
{
    auto page = make<ZControlPanelWebContainer>(ZProjectWebServerContainer::webPanelDefinitionId);
    const auto element = parse("<WEB_PANEL DEF_ID=\"130015\" NAME=\"" + ZescapeXML(name).toStdString()
                               + "\" PASSWORD=\"" + ZescapeXML(password).toStdString() + "\"/>");
    EXPECT_TRUE(page->ZloadXML(*element));
    return device.ZgetWebServerContainer()->ZadoptChild(std::move(page));
}

/** A control of class `definitionId` on the page, bound to parameter `parameter` of module "Gain"
    of the device with that component id (not yet re-mapped). */
template <typename Control>
void addSiteControl(ZControlPanelWebContainer& page, int definitionId, const std::string& attributes,
                    juce::uint16 deviceCompId, int parameter)
{
    auto control = make<Control>(definitionId);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(
        control->ZloadXML(*parse("<COMPONENT DEF_ID=\"" + std::to_string(definitionId) + "\" " + attributes + "/>")));
    auto identity = ZPanelTest::zanvorParameter("Gain", parameter, 0);
    identity->ZsetDevicePermID(deviceCompId);
    identity->ZupdateParamKey();
    control->ZaddDSPParameter(*identity);
    page.ZadoptChild(std::move(control));
}

/** A web dial with step buttons on the page (see addSiteControl). */
void addSiteDial(ZControlPanelWebContainer& page, juce::uint16 deviceCompId, int parameter, int componentId = 1)
{
    addSiteControl<ZControlDialComponent>(page, 112000,
                                          "COMP_ID=\"" + std::to_string(componentId)
                                              + "\" X=\"10\" Y=\"20\" WIDTH=\"90\" HEIGHT=\"150\" DIAL_TYPE=\"1\"",
                                          deviceCompId, parameter);
}

/** A wall panel's dial, which has no web form, on the page (see addSiteControl). */
void addWallDial(ZControlPanelWebContainer& page, juce::uint16 deviceCompId, int parameter)
{
    addSiteControl<ZControlMiniControlComponent>(page, 113001, "X=\"120\" Y=\"20\" WIDTH=\"60\" HEIGHT=\"40\"",
                                                 deviceCompId, parameter);
}

juce::File siteWebFile(const char* name)
{
    return ZWebServerFiles::ZgetWebFolder().getChildFile(name);
}

juce::File siteConfigFile(const char* name)
{
    return ZWebServerFiles::ZgetConfigFolder().getChildFile(name);
}

/** What Python's parsers make of the generated files: the page list's pages and passwords, the
    parameter list's lines, and the home page's buttons (value and onclick as a browser reads
    them); one line each, "|"-joined. */
juce::String siteFilesReading()
{
    juce::uint32 exitCode = 1;
    const auto output = ZrunPython("import sys, xml.etree.ElementTree as ET\nfrom html.parser import HTMLParser\n"
                                   "web = r'"
                                       + ZWebServerFiles::ZgetWebFolder().getFullPathName() + "'\n" + R"PY(
out = []
pages = ET.parse(web + '/password.conf').getroot()
out.append('pages: ' + ', '.join(p.find('PAGE_NAME').text + '=' + p.find('PASSWORD').text for p in pages))
dsp = ET.parse(web + '/webserver.conf').getroot().find('DSP_DATA')
out.append('dsp: ' + ', '.join(d.get('DEV') + ' ' + d.get('NAME') + ' ' + d.get('PARAM') + ' [' + d.get('PAGE') + ']'
                               for d in dsp))
class Buttons(HTMLParser):
    found = []
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'input' and a.get('class') == 'ZPageButton':
            self.found.append(a['value'] + ' -> ' + a['onclick'])
b = Buttons()
b.feed(open(web + '/index.html', encoding='utf-8').read())
out.append('buttons: ' + ', '.join(b.found))
sys.stdout.write(' | '.join(out))
)PY",
                                   exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    return output;
}

/** What the site master makes of "project.conf", "scheduler.conf" and "translator.conf" in the
    folder (tests/devices/site_master_conf.py, a reader written from the file formats): one line
    per project, event and translation; "exit N: <complaint>" when a file breaks its format. */
juce::String siteConfReading(const juce::File& folder)
{
    juce::String output;
    const int exitCode = ZrunProcess(
        { "python3", ZgetSourceTreeFolder().getChildFile("tests/devices/site_master_conf.py").getFullPathName(),
          folder.getFullPathName() },
        output);
    return exitCode == 0 ? output : "exit " + juce::String(exitCode) + ": " + output.trim();
}

juce::String siteXmllint(const juce::File& file)
{
    juce::String output;
    return ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output) == 0 ? juce::String() : output;
}
} // namespace

//==============================================================================
TEST_F(SiteMasterFixture, aNewSiteMasterHoldsItsThreeContainersAndOpensTheirEditorsInOnePanel)
{
    for (const int model : { siteMasterModel, 700164 })
    {
        auto made = make<ZQuarvineSMDevice>(model);
        ASSERT_NE(made, nullptr) << model;
        EXPECT_EQ(made->ZgetGUITypeID(), 400006);
    }

    auto* device = siteMaster("Site");
    EXPECT_EQ(device->ZgetElementTag(), "QUARVINE_SITE_MASTER_DEVICE");
    ASSERT_EQ(device->ZgetNumChildren(), 3);
    auto* webServer = device->ZgetWebServerContainer();
    ASSERT_NE(webServer, nullptr);
    EXPECT_EQ(device->ZgetChildAt(0), webServer);
    EXPECT_EQ(device->ZgetChildAt(1), dynamic_cast<ZBaseObject*>(device->ZgetThirdPartyControlContainer()));
    EXPECT_EQ(device->ZgetChildAt(2), dynamic_cast<ZBaseObject*>(device->ZgetScheduleContainer()));
    EXPECT_EQ(ZWebServerFiles::ZgetWebPages(webServer).size(), 1);
    EXPECT_EQ(device->ZgetDataImage(), nullptr);
    EXPECT_EQ(device->ZgetSecondImage(), nullptr);

    // The element keeps the three containers through a load, byte for byte.
    auto loaded = make<ZQuarvineSMDevice>(siteMasterModel);
    ASSERT_TRUE(loaded->ZloadXML(*parse(written(*device))));
    const auto text = written(*loaded);
    EXPECT_EQ(xmllintComplaint(text), "");
    const auto parsed = parse(text);
    ASSERT_NE(parsed, nullptr);
    juce::StringArray tags;
    for (auto* child : parsed->getChildIterator())
        tags.add(child->getTagName());
    EXPECT_EQ(tags.joinIntoString(","), "WEB_SERVER,THIRD_PARTY_CONTROL,SCHEDULER");
    auto again = make<ZQuarvineSMDevice>(siteMasterModel);
    ASSERT_TRUE(again->ZloadXML(*parsed));
    EXPECT_EQ(written(*again), text);
    EXPECT_NE(again->ZgetScheduleContainer(), nullptr);

    // Each container opens its own editors, all in the site-manager panel; a child alone none.
    struct TestSiteEditor : ZBaseObject
    {
        explicit TestSiteEditor(ZBaseObject* shown) : shown(shown) {}
        ZBaseObject* shown;
    };
    ZObjectFactory::ZScopedTestClass editors { ZObjectFactory::Zget(),
                                               "TestSiteEditor",
                                               { 220013, 220014, 220015 },
                                               [](const ZFactoryArgument& argument) -> ZFactoryObject*
                                               { return new TestSiteEditor(argument.object); } };
    addSitePage(*device, "Bar");
    juce::OwnedArray<ZBaseObject> made;
    int panelType = -1;
    ASSERT_TRUE(device->ZcreateObjectEditor(nullptr, panelType, made));
    EXPECT_EQ(panelType, 2);
    if (editors.ZisInstalled())
    {
        juce::Array<ZBaseObject*> shown;
        for (auto* editor : made)
            shown.add(dynamic_cast<TestSiteEditor*>(editor)->shown);
        const auto pages = ZWebServerFiles::ZgetWebPages(webServer);
        EXPECT_EQ(shown,
                  (juce::Array<ZBaseObject*> { pages[0], pages[1],
                                               dynamic_cast<ZBaseObject*>(device->ZgetScheduleContainer()),
                                               dynamic_cast<ZBaseObject*>(device->ZgetThirdPartyControlContainer()) }));
    }
    EXPECT_EQ(device->ZcreateObjectEditorForChild(nullptr, webServer), nullptr);
}

TEST_F(SiteMasterFixture, aSiteMasterInTheProjectTakesTheSchedulerFromEveryTolvenDSPDevice)
{
    auto* before = project->ZadoptChild(make<ZTolvenDSPDevice>(siteTolvenModel, project.get()));
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(before->ZgetScheduleOption());
    EXPECT_FALSE(project->ZhasSiteMasterDevice());

    siteMaster("Site");
    EXPECT_TRUE(project->ZhasSiteMasterDevice());
    EXPECT_FALSE(before->ZgetScheduleOption());
    auto* after = project->ZadoptChild(make<ZTolvenDSPDevice>(siteTolvenModel, project.get()));
    EXPECT_FALSE(after->ZgetScheduleOption());
    EXPECT_FALSE(project->ZhasOptionDevice(0));
}

//==============================================================================
TEST_F(SiteMasterFixture, theCompileSkipsADeviceThatIsNoSiteMasterAndNeedsItsContainers)
{
    ZPanelDeviceTest::TestFoundPanel<ZQuarvineTouchPhysicalDevice, ZQuarvineTouchDeviceProxy> touch(0x72001);
    for (const juce::int64 mappedTo : { (juce::int64) 0, touch.id })
    {
        SCOPED_TRACE(mappedTo);
        auto* device = siteMaster("Site", mappedTo);
        const auto skipped = ZPanelDeviceTest::compilePanelDevice(*device);
        EXPECT_TRUE(skipped.result);
        EXPECT_FALSE(skipped.ready);
        EXPECT_EQ(skipped.status, ZpushStatusSkipped);
        EXPECT_EQ(skipped.targetName, "unchanged");
        EXPECT_EQ(device->ZgetDataImage(), nullptr);
    }
    EXPECT_FALSE(ZWebServerFiles::ZgetWebFolder().exists());

    // Without one of its containers the compile fails without a line of its own.
    FoundSiteMaster found(0x72002, "Site-QSM1");
    auto* device = siteMaster("Site", found.id);
    device->ZremoveChild(dynamic_cast<ZBaseObject*>(device->ZgetScheduleContainer()));
    const auto failed = ZPanelDeviceTest::compilePanelDevice(*device);
    EXPECT_FALSE(failed.result);
    EXPECT_TRUE(failed.ready);
    EXPECT_EQ(failed.targetName, "Site-QSM1");
    EXPECT_EQ(failed.errorText, "");
    EXPECT_EQ(device->ZgetDataImage(), nullptr);
}

TEST_F(SiteMasterFixture, withoutPagesTheHomePageSaysSoAndTheParameterListIsEmpty)
{
    FoundSiteMaster found(0x72011, "Site-QSM1");
    auto* device = siteMaster("Site", found.id);
    device->ZgetWebServerContainer()->ZremoveAllChildren();
    for (const bool online : { false, true })
    {
        found.proxy->ZsetOnlineFlag(online);
        const auto outcome = ZPanelDeviceTest::compilePanelDevice(*device, tables);
        ASSERT_TRUE(outcome.result) << outcome.errorText;
        EXPECT_TRUE(outcome.ready);
        EXPECT_EQ(outcome.targetName, "Site-QSM1");
        EXPECT_EQ(outcome.targetKind, ZpushTargetByID);
        EXPECT_EQ(outcome.online, online);
        EXPECT_EQ(outcome.status, ZpushStatusNone);
    }
    ASSERT_NE(device->ZgetDataImage(), nullptr);
    ASSERT_NE(device->ZgetSecondImage(), nullptr);
    EXPECT_TRUE(device->ZgetDataImage()->ZgetFileSources().isEmpty());

    EXPECT_EQ(ZreadFileBytes(siteWebFile("index.html")),
              "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
              "<meta charset=\"utf-8\" name=\"viewport\" content=\"width=device-width; initial-scale=1.0; "
              "maximum-scale=1.0;\">\n"
              "<title>Z Web Control Home</title>\n<link rel=\"stylesheet\" href=\"styles/ZHome.css\" />\n</head>\n"
              "<body bgcolor=\"black\">\n<div class=\"ZHeader\">\n<p>Z Web Control Home</p></div>\n"
              "<div class=\"ZButtonList\" align=\"center\">\n<div class=\"ZMessage\">\n"
              "<p>No control page defined!</p></div>\n<div class=\"ZMessage\">\n"
              "<p>Please use \"Tolven\" to setup web control page</p></div>\n</div>\n</body>\n</html>\n");
    EXPECT_EQ(ZreadFileBytes(siteWebFile("webserver.conf")),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<DSP_DATA>\n</DSP_DATA>\n</ZANVOR>");
    EXPECT_EQ(ZreadFileBytes(siteWebFile("password.conf")), "<ZANVOR>\n</ZANVOR>");
    EXPECT_EQ(ZreadFileBytes(siteConfigFile("scheduler.conf")),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<SCHEDULE_LIST>\n</SCHEDULE_LIST>\n</ZANVOR>");
    EXPECT_EQ(ZreadFileBytes(siteConfigFile("translator.conf")),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<TRANSLATOR_TABLE>\n</TRANSLATOR_TABLE>\n"
              "</ZANVOR>");
    EXPECT_TRUE(siteConfigFile("project.conf").existsAsFile());
    for (const auto& file : { siteWebFile("webserver.conf"), siteConfigFile("scheduler.conf"),
                              siteConfigFile("translator.conf"), siteConfigFile("project.conf") })
        EXPECT_EQ(siteXmllint(file), "") << file.getFileName();
    EXPECT_EQ(siteFilesReading(), "pages:  | dsp:  | buttons:");
}

TEST_F(SiteMasterFixture, pagesGiveButtonsPasswordsAndOneParameterLineWithAllItsPages)
{
    FoundSiteMaster found(0x72021, "Site-QSM1");
    auto* device = siteMaster("Site", found.id);
    auto* webServer = device->ZgetWebServerContainer();
    webServer->ZremoveAllChildren();
    // Page 0 and page 2 show the same mixer parameter; page 1 another one of the amplifier.
    const juce::String oddName = "Bar \"&<2>'";
    addSiteDial(*addSitePage(*device, "Main Hall", "a<b&c"), 12, 4);
    addSiteDial(*addSitePage(*device, "Lobby"), 14, 9);
    auto* bar = addSitePage(*device, oddName, "x");
    addSiteDial(*bar, 12, 4);
    addSiteDial(*bar, 12, 5, 2);

    const auto outcome = ZPanelDeviceTest::compilePanelDevice(*device, tables);
    ASSERT_TRUE(outcome.result) << outcome.errorText;

    const auto barFile = ZWebPageEntry::ZgetPageFileNameWithExtension(oddName);
    EXPECT_TRUE(barFile.containsOnly("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.")) << barFile;
    for (const auto& name : { juce::String("Main_Hall.html"), juce::String("Lobby.html"), barFile })
        EXPECT_TRUE(siteWebFile(name.toRawUTF8()).existsAsFile()) << name;
    EXPECT_EQ(ZreadFileBytes(siteWebFile("password.conf")),
              "<ZANVOR>\n<PAGE>\n  <PAGE_NAME>Main_Hall.html</PAGE_NAME>\n  <PASSWORD>a&lt;b&amp;c</PASSWORD>\n"
              "</PAGE>\n<PAGE>\n  <PAGE_NAME>"
                  + barFile.toStdString() + "</PAGE_NAME>\n  <PASSWORD>x</PASSWORD>\n</PAGE>\n</ZANVOR>");
    EXPECT_EQ(ZreadFileBytes(siteWebFile("webserver.conf")),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<DSP_DATA>\n"
              "<DSP DEV=\"0x000000007777\" NAME=\"Gain\" MT=\"7\" MOD=\"3\" CH=\"1\" AUX=\"2\" PARAM=\"4\""
              " PAGE=\"0, 2\" ></DSP>\n"
              "<DSP DEV=\"0x000A0B0C0D0E\" NAME=\"Gain\" MT=\"7\" MOD=\"3\" CH=\"1\" AUX=\"2\" PARAM=\"9\""
              " PAGE=\"1\" ></DSP>\n"
              "<DSP DEV=\"0x000000007777\" NAME=\"Gain\" MT=\"7\" MOD=\"3\" CH=\"1\" AUX=\"2\" PARAM=\"5\""
              " PAGE=\"2\" ></DSP>\n"
              "</DSP_DATA>\n</ZANVOR>");
    const auto index = juce::String(ZreadFileBytes(siteWebFile("index.html")));
    EXPECT_TRUE(index.contains("\n<div><input class=\"ZPageButton\" type=\"button\" value=\"Main Hall\" "
                               "onClick=\"window.location='cgi/ZLogin.php?PAGE=Main_Hall.html'\"></div>\n"
                               "<div><input class=\"ZPageButton\" type=\"button\" value=\"Lobby\" "
                               "onClick=\"window.location='cgi/ZLogin.php?PAGE=Lobby.html'\"></div>\n"))
        << index;
    EXPECT_FALSE(index.contains("ZMessage"));
    EXPECT_EQ(siteXmllint(siteWebFile("webserver.conf")), "");

    // What a browser and the device read: the names as typed, the password as typed.
    EXPECT_EQ(siteFilesReading(),
              "pages: Main_Hall.html=a<b&c, " + barFile
                  + "=x | dsp: 0x000000007777 Gain 4 [0, 2], 0x000A0B0C0D0E Gain 9 "
                    "[1], 0x000000007777 Gain 5 [2] | buttons: Main Hall -> window.location='cgi/ZLogin.php?PAGE="
                    "Main_Hall.html', Lobby -> window.location='cgi/ZLogin.php?PAGE=Lobby.html', "
                  + oddName + " -> window.location='cgi/ZLogin.php?PAGE=" + barFile + "'");

    // The pages' pictures would go with the images; none here.
    EXPECT_EQ(device->ZgetSecondImage()->ZgetImages().size(), 0);
}

TEST_F(SiteMasterFixture, theScheduleAndThe3rdPartyListBecomeTheDevicesConfigurationFiles)
{
    ScopedTimeZone zone("UTC");
    FoundSiteMaster found(0x72031, "Site-QSM1");
    project->ZsetName("Hall & Bar");
    project->ZadoptChild(make<ZTolvenDSPDevice>(siteTolvenModel, project.get())); // never mapped
    auto* device = siteMaster("Site", found.id);
    auto* schedule = device->ZgetScheduleContainer();
    auto event = make<ZProjectScheduleComponent>(ZProjectScheduleComponent::definitionId);
    event->ZsetDateTime(1709623800000); // Tuesday 5 March 2024, 07:30
    event->ZsetEndDate(0);
    event->ZsetPresetID(3);
    schedule->ZadoptChild(std::move(event));
    auto weekly = make<ZProjectScheduleComponent>(ZProjectScheduleComponent::definitionId);
    weekly->ZsetDateTime(1705219500000); // Sunday 14 January 2024, 08:05
    weekly->ZsetScheduleType(2);
    weekly->ZsetEndDate(1735603200000); // 31 December 2024
    weekly->ZsetPresetID(1005);
    schedule->ZadoptChild(std::move(weekly));
    // A child that is no event is left out.
    schedule->ZadoptChild(make<ZProjectThirdPartyControlComponent>(ZProjectThirdPartyControlComponent::definitionId));

    auto* list = device->ZgetThirdPartyControlContainer();
    auto volume = make<ZProjectThirdPartyControlComponent>(ZProjectThirdPartyControlComponent::definitionId);
    volume->ZsetName("Volume");
    volume->ZgetParameter().ZsetModuleName(juce::String("Gain"));
    volume->ZgetParameter().ZsetDevicePermID(12);
    volume->ZsetPrecision(1);
    list->ZadoptChild(std::move(volume));

    ASSERT_TRUE(ZPanelDeviceTest::compilePanelDevice(*device, tables).result);
    EXPECT_EQ(ZreadFileBytes(siteConfigFile("scheduler.conf")),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<SCHEDULE_LIST>\n"
              "<SCHEDULE TYPE=\"OneTime\" PRESET=\"3\" START_DATE=\"2024-03-05\" END_DATE=\"2024-03-05\" TIME=\"07:30\""
              " MONTH=\"3\" DAY=\"5\" DAY_OF_WEEK=\"2\"></SCHEDULE>\n"
              "<SCHEDULE TYPE=\"Weekly\" PRESET=\"1005\" START_DATE=\"2024-01-14\" END_DATE=\"2024-12-31\""
              " TIME=\"08:05\" MONTH=\"1\" DAY=\"14\" DAY_OF_WEEK=\"0\"></SCHEDULE>\n</SCHEDULE_LIST>\n</ZANVOR>");
    const auto translator = ZreadFileBytes(siteConfigFile("translator.conf"));
    EXPECT_NE(
        translator.find("<DSP CONTROL_ID=\"Volume                          \" DEV=\"0x000000007777\" NAME=\"Gain\""),
        std::string::npos)
        << translator;
    for (const char* name : { "scheduler.conf", "translator.conf", "project.conf" })
        EXPECT_EQ(siteXmllint(siteConfigFile(name)), "") << name;

    // What the site master reads from its three configuration files.
    EXPECT_EQ(siteConfReading(ZWebServerFiles::ZgetConfigFolder()),
              "project \"Hall & Bar\" devices 0x000000000000\n"
              "schedule OneTime preset 3 2024-03-05..2024-03-05 07:30 Tuesday\n"
              "schedule Weekly preset 1005 2024-01-14..2024-12-31 08:05 Sunday\n"
              "translator \"Volume\" -> 0x000000007777 Gain mt 0 mod 0 ch 0 aux 0 param 0 decimals 1");
    // ... and the reader refuses a file that breaks its format.
    struct Break
    {
        const char *file, *from, *to, *complaint;
    };
    const Break breaks[] = {
        { "scheduler.conf", "DAY_OF_WEEK=\"2\"", "DAY_OF_WEEK=\"3\"", "DAY_OF_WEEK is not the start date's" },
        { "translator.conf", "Volume                          \"", "Volume\"", "CONTROL_ID shorter than 32" },
        { "project.conf", "0x000000000000", "0x0", "project.conf: device id 0x0" },
    };
    for (const auto& b : breaks)
    {
        SCOPED_TRACE(b.file);
        ZTempFolder copy;
        for (const char* name : { "scheduler.conf", "translator.conf", "project.conf" })
        {
            auto bytes = juce::String(ZreadFileBytes(siteConfigFile(name)));
            if (juce::String(name) == b.file)
                bytes = bytes.replace(b.from, b.to);
            ASSERT_TRUE(copy.ZgetChildFile(name).replaceWithText(bytes, false, false, "\n"));
        }
        const auto reading = siteConfReading(copy.ZgetFolder());
        EXPECT_TRUE(reading.startsWith("exit 1: " + juce::String(b.complaint))) << reading;
    }

    // An element on a device the compile does not know fails the step; the last good file stays.
    auto lost = make<ZProjectThirdPartyControlComponent>(ZProjectThirdPartyControlComponent::definitionId);
    lost->ZsetName("Lost");
    lost->ZgetParameter().ZsetDevicePermID(99);
    list->ZadoptChild(std::move(lost));
    const auto failed = ZPanelDeviceTest::compilePanelDevice(*device, tables);
    EXPECT_FALSE(failed.result);
    EXPECT_EQ(failed.status, ZpushStatusFailed);
    EXPECT_EQ(failed.errorText, "\nError generating config file.");
    EXPECT_EQ(ZreadFileBytes(siteConfigFile("translator.conf")), translator);
    EXPECT_EQ(device->ZgetDataImage(), nullptr);
}

//==============================================================================
TEST_F(SiteMasterFixture, thePushListsEveryFileAndAssetAndHandsThemToTheSiteMaster)
{
    FoundSiteMaster found(0x72041, "Site-QSM1");
    auto* device = siteMaster("Site", found.id);
    auto* webServer = device->ZgetWebServerContainer();
    webServer->ZremoveAllChildren();
    // A first child that is no web page does not count: the pages are numbered from 0.
    webServer->ZadoptChild(make<ZControlPanelContainer>(130013));
    addSitePage(*device, "Lobby");
    addSitePage(*device, "Bar");
    ASSERT_TRUE(ZPanelDeviceTest::compilePanelDevice(*device, tables).result);
    auto* list = device->ZgetDataImage();
    auto* images = device->ZgetSecondImage();

    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    ASSERT_TRUE(device->ZprepareProjectPush(pushed, true, false, errorText)) << errorText;
    EXPECT_EQ(errorText, "");
    EXPECT_EQ(pushed, juce::Array<ZPhysicalDevice*> { found.physical });
    EXPECT_EQ(found.physical->ZgetState(), 3);
    const auto [command, arguments] = ZPanelDeviceTest::onlyCommand(*found.proxy);
    EXPECT_EQ(command, 20);
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(arguments[0].getObject(), device->ZgetDataImage());
    EXPECT_EQ(arguments[1].getObject(), images);
    EXPECT_EQ(arguments[2].toString(), "Site");
    // The device keeps both images until its next compile.
    ASSERT_NE(device->ZgetDataImage(), nullptr);
    EXPECT_EQ(device->ZgetSecondImage(), images);
    list = device->ZgetDataImage();

    // The list as the device's table gives it, made by Python from the table alone.
    juce::StringArray ours;
    for (int i = 0; i < list->ZgetFileSources().size(); ++i)
        ours.add("file " + list->ZgetFileSources()[i] + " -> " + list->ZgetFileTargets()[i]);
    for (int i = 0; i < list->ZgetFolderSources().size(); ++i)
        ours.add("asset " + list->ZgetFolderSources()[i] + " -> " + list->ZgetFolderTargets()[i]);
    juce::uint32 exitCode = 1;
    const auto expected =
        ZrunPython("import sys\nconf = r'" + ZWebServerFiles::ZgetConfigFolder().getFullPathName() + "'\n" + R"PY(
web = conf + '/web'
files = [(conf + '/project.conf', '../conf/project.conf'), (web + '/webserver.conf', '../conf/webserver.conf'),
         (conf + '/translator.conf', '../conf/translator.conf'), (conf + '/scheduler.conf', '../conf/scheduler.conf'),
         (web + '/index.html', 'index.html'), (web + '/password.conf', '../conf/password.conf')]
for n, page in enumerate(['Lobby', 'Bar']):
    files += [(web + '/' + page + '.html', page + '.html'),
              (web + '/javascript/ZObjectList_%d.js' % n, 'javascript/ZObjectList_%d.js' % n)]
styles = ['Dial10X.png', 'Dial1X.png', 'Dial5X.png', 'DialDown.png', 'DialUp.png', 'HMeterMask.png',
          'HorizontalThumb.png', 'Image.png', 'RotateThumb.png', 'ToggleButtonOff.png', 'ToggleButtonOn.png',
          'VerticalThumb.png', 'VMeterMask.png', 'ZButton.css', 'ZHome.css', 'ZImage.css', 'ZLabel.css', 'ZMeter.css',
          'ZOption.css', 'ZPresetButton.css', 'ZRectangle.css', 'ZSlider.css', 'ZTextDial.css', 'ZTextBox.css',
          'ZLed.css']
scripts = ['ZBaseCore.js', 'ZKelbrandorBaseCore.js', 'ZButton.js', 'ZImage.js', 'ZLabel.js', 'ZMeter.js',
           'ZOption.js', 'ZPresetButton.js', 'ZRectangle.js', 'ZSlider.js', 'ZTextDial.js', 'ZLed.js', 'ZTextBox.js']
cgi = ['ZDSPRead.php', 'ZDSPReadPage.php', 'ZDSPUpdate.php', 'ZDSPWrite.php', 'ZLogin.php']
assets = [(n, 'styles/' + n) for n in styles] + [(n, 'javascript/' + n) for n in scripts] + [(n, 'cgi/' + n) for n in cgi]
lines = ['file %s -> %s' % f for f in files] + ['asset %s -> %s' % a for a in assets]
assert len(assets) == 43
sys.stdout.write('\n'.join(lines))
)PY",
                   exitCode);
    ASSERT_EQ(exitCode, 0u) << expected;
    EXPECT_EQ(ours.joinIntoString("\n"), expected);

    // Every listed file was written by the compile, every asset is embedded, and every style and
    // script a page loads is on the device.
    for (const auto& source : list->ZgetFileSources())
        EXPECT_TRUE(juce::File(source).existsAsFile()) << source;
    for (const auto& name : list->ZgetFolderSources())
    {
        int size = 0;
        EXPECT_NE(ZgetNamedResource(ZtoResourceName(name).toRawUTF8(), size), nullptr) << name;
    }
    const auto page = juce::String(ZreadFileBytes(siteWebFile("Lobby.html")));
    for (const auto* attribute : { "href=\"", "src=\"" })
        for (int at = page.indexOf(attribute); at >= 0; at = page.indexOf(at + 1, attribute))
        {
            const auto start = at + (int) strlen(attribute);
            const auto loaded = page.substring(start, page.indexOfChar(start, '"'));
            EXPECT_TRUE(list->ZgetFileTargets().contains(loaded) || list->ZgetFolderTargets().contains(loaded))
                << loaded;
        }
}

TEST_F(SiteMasterFixture, aPushThatCannotReachASiteMasterSaysWhy)
{
    FoundSiteMaster found(0x72051, "Site-QSM1");
    ZPanelDeviceTest::TestFoundPanel<ZQuarvineSMPhysicalDevice, ZQuarvineTouchDeviceProxy> odd(0x72052, "Odd");
    FoundSiteMaster refusing(0x72053, "Closing");
    refusing.proxy->ZabortAndWaitForCommands();

    const auto push = [](ZQuarvineSMDevice& device, juce::String& errorText)
    {
        juce::Array<ZPhysicalDevice*> pushed;
        return device.ZprepareProjectPush(pushed, true, false, errorText);
    };

    const struct
    {
        const char* what;
        juce::int64 mappedTo;
        bool compile, dropWebServer;
        juce::String line;
    } rows[] = {
        { "not mapped", 0, false, false, ZPanelDeviceTest::notMappedLine("Site") },
        { "no web server", found.id, true, true, "Error getting web server config container" },
        { "no compile", found.id, false, false, "" },
        { "a proxy of another kind", odd.id, true, false, ZgetMessageText(75) + "Site\n" },
        { "a proxy that refuses", refusing.id, true, false, ZgetMessageText(75) + "Site\n" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        auto* device = siteMaster("Site", row.mappedTo);
        if (row.compile)
        {
            ASSERT_TRUE(ZPanelDeviceTest::compilePanelDevice(*device).result);
        }
        if (row.dropWebServer)
            device->ZremoveChild(device->ZgetWebServerContainer());
        juce::String errorText;
        EXPECT_FALSE(push(*device, errorText));
        EXPECT_EQ(errorText, row.line);
    }
    EXPECT_TRUE(found.proxy->getPerformed().empty());
    EXPECT_TRUE(odd.proxy->getPerformed().empty());
    EXPECT_NE(refusing.physical->ZgetState(), 3);

    // The load step checks the physical device it is handed, whoever calls it.
    ZQuarvineWebFileListConfig::Ptr list = new ZQuarvineWebFileListConfig();
    ZQuarvinePanelImageConfig::Ptr images = new ZQuarvinePanelImageConfig();
    ZPanelDeviceTest::TestFoundPanel<ZQuarvineTouchPhysicalDevice, ZQuarvineTouchDeviceProxy> touch(0x72054);
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    EXPECT_FALSE(ZQuarvineSMDevice::ZloadWebFilesToDevice("Site", touch.physical, nullptr, list.get(), images.get(),
                                                          pushed, errorText));
    EXPECT_EQ(errorText, ZPanelDeviceTest::notMappedLine("Site"));
    EXPECT_TRUE(pushed.isEmpty());
    EXPECT_TRUE(list->ZgetFileSources().isEmpty());
}

//==============================================================================
namespace
{
/** What the site master makes of an upload: every listed file and embedded asset at its device
    path, the web root in "www" and the configuration in "conf" beside it. */
void unpackSiteUpload(const ZQuarvineWebFileListConfig& list, const juce::File& site)
{
    const auto placeOf = [&site](const juce::String& devicePath)
    {
        return devicePath.startsWith("../") ? site.getChildFile(devicePath.substring(3))
                                            : site.getChildFile("www").getChildFile(devicePath);
    };
    for (int i = 0; i < list.ZgetFileSources().size(); ++i)
    {
        const auto target = placeOf(list.ZgetFileTargets()[i]);
        ASSERT_TRUE(target.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE(juce::File(list.ZgetFileSources()[i]).copyFileTo(target)) << list.ZgetFileSources()[i];
    }
    for (int i = 0; i < list.ZgetFolderSources().size(); ++i)
    {
        int size = 0;
        const char* bytes = ZgetNamedResource(ZtoResourceName(list.ZgetFolderSources()[i]).toRawUTF8(), size);
        ASSERT_NE(bytes, nullptr) << list.ZgetFolderSources()[i];
        const auto target = placeOf(list.ZgetFolderTargets()[i]);
        ASSERT_TRUE(target.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE(target.replaceWithData(bytes, (size_t) size));
    }
}
} // namespace

TEST_F(SiteMasterFixture, theHomePageOpensEveryPageThroughTheLoginWhichGuardsTheProtectedOnes)
{
    FoundSiteMaster found(0x72061, "Site-QSM1");
    auto* device = siteMaster("Site", found.id);
    device->ZgetWebServerContainer()->ZremoveAllChildren();
    // Names the log-in's rule for file names refuses as they stand; a wall panel's dial copied onto
    // a page has no web form and must not break the page's script.
    addSiteDial(*addSitePage(*device, "Stage (Main)", "a<b&c"), 12, 4);
    auto* bar = addSitePage(*device, "Bar+Grill");
    addSiteDial(*bar, 12, 5);
    addWallDial(*bar, 12, 6);
    ASSERT_TRUE(ZPanelDeviceTest::compilePanelDevice(*device, tables).result);
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    ASSERT_TRUE(device->ZprepareProjectPush(pushed, true, false, errorText)) << errorText;

    ZTempFolder site;
    unpackSiteUpload(*device->ZgetDataImage(), site.ZgetFolder());
    const auto cases = site.ZgetChildFile("cases.json");
    ASSERT_TRUE(cases.replaceWithText(R"JSON({"buttons": ["Stage (Main)", "Bar+Grill"],
        "protected": {"name": "Stage (Main)", "file": "Stage__Main_.html", "index": 0, "password": "a<b&c"},
        "open": {"file": "Bar_Grill.html"},
        "pages": [{"file": "Stage__Main_.html", "index": 0, "objects": 1},
                  {"file": "Bar_Grill.html", "index": 1, "objects": 1}]})JSON"));
    juce::uint32 exitCode = 1;
    const auto output = ZrunTool({ "/usr/bin/python3",
                                   ZgetSourceTreeFolder().getChildFile("tests/web/web_site_check.py").getFullPathName(),
                                   "login", site.ZgetFolder().getFullPathName(), cases.getFullPathName() },
                                 exitCode, 180000)
                            .trim();
    EXPECT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output, "ok");
}
