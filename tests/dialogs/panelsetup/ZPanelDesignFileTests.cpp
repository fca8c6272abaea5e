#include "ZPanelDesignTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZXMLReader.h"
#include "controlblocks/ZControlBlockTestSupport.h"
#include "dialogs/panelsetup/ZPanelDesignFile.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace
{
using Outcome = ZPanelDesignFile::ApplyOutcome;
using ZPanelDesignTest::Design;

/** The definition libraries, a scratch application folder and a design file from the compile. */
struct PanelDesignFixture : public ::testing::Test
{
    juce::File compiled(const std::vector<Design>& designs, const juce::String& name = "designs.xml")
    {
        juce::String failure;
        const auto bytes = ZPanelDesignTest::compileDesignFile(designs, failure);
        EXPECT_GT(bytes.getSize(), 0u) << failure;
        const auto file = appData.ZgetFolder().getChildFile(name);
        file.replaceWithData(bytes.getData(), bytes.getSize());
        return file;
    }

    juce::File target() const { return appData.ZgetFolder().getChildFile("ControlPanelConfig.xml"); }

    ZControlBlockTest::BlockFixture blocks;
    ZScriptedAlerts alerts;
    ZTestAppDataFolder appData;
};

TEST_F(PanelDesignFixture, listsEveryDesignOfTheFileInOrderAndNothingOfAFileTheReaderRefuses)
{
    // The compile's file lists its designs in order, passwords with them.
    const auto file = compiled({ { "Lobby", "" }, { "Stage", "1234" }, { "Lobby", "x\"y" } });
    EXPECT_EQ(ZPanelDesignFile::ZreadDesigns(file),
              (std::vector<Design> { { "Lobby", "" }, { "Stage", "1234" }, { "Lobby", "x\"y" } }));

    // Other elements between designs are passed over; a design without NAME is an empty name.
    const struct
    {
        const char* name;
        const char* text;
        std::vector<Design> expected;
    } cases[] = {
        { "others between",
          R"(<ZANVOR><ZANVOR_HEADER XML_TYPE="4"/><TOLVEN_CONTROL_DEVICE NAME="A"/><X NAME="no"/>)"
          R"(<TOLVEN_CONTROL_DEVICE NAME="B" LOAD_PASSWORD="p"/><Y/><TOLVEN_CONTROL_DEVICE NAME="C"/>)"
          R"(<Z><TOLVEN_CONTROL_DEVICE NAME="nested"/></Z></ZANVOR>)",
          { { "A", "" }, { "B", "p" }, { "C", "" } } },
        { "no name", R"(<ZANVOR><TOLVEN_CONTROL_DEVICE LOAD_PASSWORD="p"/></ZANVOR>)", { { "", "p" } } },
        { "no design", R"(<ZANVOR><ZANVOR_HEADER XML_TYPE="4"/></ZANVOR>)", {} },
        { "broken", R"(<ZANVOR><TOLVEN_CONTROL_DEVICE NAME="A">)", {} },
        { "not text", "\xff\xfe<ZANVOR/>", {} },
    };
    const auto other = appData.ZgetFolder().getChildFile("other.xml");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        other.replaceWithData(c.text, std::strlen(c.text));
        EXPECT_EQ(ZPanelDesignFile::ZreadDesigns(other), c.expected);
    }
    EXPECT_TRUE(ZPanelDesignFile::ZreadDesigns(appData.ZgetFolder().getChildFile("missing.xml")).empty());
}

TEST_F(PanelDesignFixture, writesTheChosenDesignPrivatelyAsTheOneDeviceOfTheConfiguration)
{
    const auto file = compiled({ { "Lobby", "" }, { "Stage", "1234" }, { "Lobby", "" } });
    ZLogCapture log;

    // Two designs of one name: each position applies its own design.
    for (const int position : { 0, 2 })
    {
        SCOPED_TRACE(position);
        ASSERT_EQ(ZPanelDesignFile::ZapplyDesign(file, position, "Lobby", "anything", target()), Outcome::written);
        EXPECT_EQ(ZPanelDesignTest::fileMode(target()), 0600);
        juce::String output;
        EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", target().getFullPathName() }, output), 0) << output;
        EXPECT_EQ(ZrunProcess({ "xmllint", "--xpath",
                                "concat(//ZANVOR_HEADER/@XML_TYPE, ' ', count(/ZANVOR/TOLVEN_CONTROL_DEVICE))",
                                target().getFullPathName() },
                              output),
                  0);
        EXPECT_EQ(output.trim(), "3 1");

        // It loads back as the chosen design: the compile's element of that position, not mapped.
        const auto chosen = ZXMLReader::ZreadXMLFile(file);
        ASSERT_NE(chosen, nullptr);
        int index = 0;
        const juce::XmlElement* element = nullptr;
        for (auto* child : chosen->getChildWithTagNameIterator("TOLVEN_CONTROL_DEVICE"))
            if (index++ == position)
                element = child;
        ASSERT_NE(element, nullptr);
        auto expected = ZModelTest::make<ZTolvenControlDevice>(ZPanelDesignTest::panelModel);
        expected->ZdisableMapOnLoad();
        ASSERT_TRUE(expected->ZloadXML(*element));
        auto loaded = ZModelTest::make<ZTolvenControlDevice>(ZPanelDesignTest::panelModel);
        loaded->ZdisableMapOnLoad();
        ASSERT_TRUE(loaded->ZloadTolvenControlDeviceXML(target()));
        EXPECT_EQ(ZModelTest::written(*loaded), ZModelTest::written(*expected));
        EXPECT_EQ(loaded->ZgetMappedPhysicalDevice(), nullptr);
    }

    // The password design takes its password only; a wrong one, a moved design, another name
    // and a missing file write nothing.
    const auto before = ZreadFileBytes(target());
    const struct
    {
        const char* name;
        int position;
        const char* designName;
        const char* password;
        Outcome expected;
    } refusals[] = {
        { "wrong password", 1, "Stage", "123", Outcome::wrongPassword },
        { "empty password", 1, "Stage", "", Outcome::wrongPassword },
        { "another name at the position", 1, "Lobby", "1234", Outcome::notFound },
        { "past the end", 3, "Lobby", "", Outcome::notFound },
        { "no position", -1, "Lobby", "", Outcome::notFound },
    };
    for (const auto& r : refusals)
    {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ZPanelDesignFile::ZapplyDesign(file, r.position, r.designName, r.password, target()), r.expected);
        EXPECT_EQ(ZreadFileBytes(target()), before);
    }
    EXPECT_EQ(ZPanelDesignFile::ZapplyDesign(file, 1, "Stage", "1234", target()), Outcome::written);
    EXPECT_EQ(ZPanelDesignFile::ZreadDesigns(target()), (std::vector<Design> { { "Stage", "1234" } }));
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("1234"), std::string::npos) << line;
    EXPECT_EQ(appData.ZgetFolder().findChildFiles(juce::File::findFiles, false, "temp_*").size(), 0);
}

TEST_F(PanelDesignFixture, aFullDiskLeavesTheEarlierConfigurationAndNoTemporaryFile)
{
    const auto file = compiled({ { "Lobby", "" } });
    ASSERT_EQ(ZPanelDesignFile::ZapplyDesign(file, 0, "Lobby", "", target()), Outcome::written);
    const auto before = ZreadFileBytes(target());
    ZLogCapture log;
    rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = before.size() / 2;
    setrlimit(RLIMIT_FSIZE, &limited);
    const auto outcome = ZPanelDesignFile::ZapplyDesign(file, 0, "Lobby", "", target());
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(outcome, Outcome::writeFailed);
    EXPECT_EQ(ZreadFileBytes(target()), before);
    EXPECT_EQ(appData.ZgetFolder().findChildFiles(juce::File::findFiles, false, "temp_*").size(), 0);
    EXPECT_FALSE(log.lines().empty());
}
} // namespace
