#include "app/ZAlerts.h"
#include "text/ZTextLookup.h"
#include "ZTestSupport.h"
#include "../model/ZLogCapture.h"

#include <gtest/gtest.h>

TEST(ZAlerts, boxesCarryTheirTitleAndMapTheAnswers)
{
    ZScriptedAlerts alerts;
    for (int answer : { 1, 0, 1, 0, 1, 0, 2 })
        alerts.ZqueueAnswer(answer);

    EXPECT_TRUE(ZwarnOkCancel("w"));
    EXPECT_FALSE(ZaskYesNo("q1"));
    EXPECT_TRUE(ZaskOkCancel("q2"));
    EXPECT_FALSE(ZaskYesCancel("q3"));
    EXPECT_EQ(ZaskYesNoCancel("q4"), 1);
    EXPECT_EQ(ZaskYesNoCancel("q5"), 0);
    EXPECT_EQ(ZaskYesNoCancel("q6"), 2);

    ASSERT_EQ(alerts.shown.size(), 7u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[0].title, ZgetUIText(341));
    EXPECT_EQ(alerts.shown[0].title, "Warning Detected.");
    EXPECT_EQ(alerts.shown[1].kind, ZAlertHandler::Kind::askYesNo);
    EXPECT_EQ(alerts.shown[1].title, "Please Select");
    EXPECT_EQ(alerts.shown[6].text, "q6");
}

TEST(ZAlerts, aClosedBoxIsNeverTakenAsOk)
{
    ZScriptedAlerts alerts; // answers 0, as a box closed with Escape or its close button
    EXPECT_FALSE(ZwarnOkCancel("w"));
    EXPECT_FALSE(ZaskYesNo("q"));
    EXPECT_NE(ZaskYesNoCancel("q"), 1);
    EXPECT_NE(ZaskYesNoCancel("q"), 2);
}

TEST(ZAlerts, withoutAHandlerABoxIsLoggedAndAnsweredAsClosed)
{
    ZLogCapture log;
    auto* installed = ZsetAlertHandler(nullptr);
    const bool answer = ZaskYesNo("Save the project?");
    ZsetAlertHandler(installed);

    EXPECT_FALSE(answer);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZAlerts: No alert handler for: Save the project?" }));
}
