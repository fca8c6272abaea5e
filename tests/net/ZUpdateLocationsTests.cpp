#include "net/ZUpdateLocations.h"

#include "app/ZUpdateServerSetting.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

TEST(ZUpdateLocations, takesSchemeHostAndPortOnlyFromAnHttpsServerSetting)
{
    const juce::String list = "https://update.zanvor.example/designer/Software/FirmwareVersion.xml";
    struct Case
    {
        const char* server;
        const char* location;
        bool refused;
    };
    const Case cases[] {
        { "", "https://update.zanvor.example/designer/Software/FirmwareVersion.xml", false },
        { "https://10.77.0.2:8443", "https://10.77.0.2:8443/designer/Software/FirmwareVersion.xml", false },
        { " HTTPS://mirror.site.example/ignored/path?q=1 ",
          "https://mirror.site.example/designer/Software/FirmwareVersion.xml", false },
        { "http://10.77.0.2:8080", "https://update.zanvor.example/designer/Software/FirmwareVersion.xml", true },
        { "ftp://mirror.site.example", "https://update.zanvor.example/designer/Software/FirmwareVersion.xml", true },
        { "mirror.site.example", "https://update.zanvor.example/designer/Software/FirmwareVersion.xml", true },
        { "https://", "https://update.zanvor.example/designer/Software/FirmwareVersion.xml", true },
        { "https://user:secret@mirror.site.example",
          "https://update.zanvor.example/designer/Software/FirmwareVersion.xml", true },
    };
    for (const auto& c : cases)
    {
        ZLogCapture log;
        EXPECT_EQ(ZUpdateLocations::ZwithServer(list, c.server), c.location) << c.server;
        const auto lines = log.lines();
        EXPECT_EQ(lines.size(), c.refused ? 1u : 0u) << c.server;
        for (const auto& line : lines)
        {
            EXPECT_NE(line.find("Refused the update server setting"), std::string::npos) << line;
            EXPECT_EQ(line.find("secret"), std::string::npos) << "never a password in the log";
        }
    }
}

TEST(ZUpdateLocations, pointsEveryListAndTheHelpPackageAtTheSettingAndBack)
{
    const auto previous = ZgetUpdateServerSetting();
    for (int list = 0; list < ZNUM_UPDATE_LISTS; ++list)
    {
        const auto ownRow = ZUpdateLocations::ZgetUpdateListLocation(ZUpdateList(list));
        EXPECT_TRUE(ownRow.startsWith("https://update.zanvor.example/designer/Software/")) << ownRow;
        ZsetUpdateServerSetting("https://10.77.0.2:9443");
        EXPECT_EQ(ZUpdateLocations::ZgetUpdateListLocation(ZUpdateList(list)),
                  ownRow.replace("https://update.zanvor.example", "https://10.77.0.2:9443"));
        ZsetUpdateServerSetting(previous);
    }
    ZsetUpdateServerSetting("https://10.77.0.2:9443");
    EXPECT_EQ(ZUpdateLocations::ZgetHelpPackageLocation(0),
              "https://10.77.0.2:9443/designer/ZanvorDesignerHelp/TolvenHelp.zip");
    ZsetUpdateServerSetting(previous);
}
