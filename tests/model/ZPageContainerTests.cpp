#include "ZLogCapture.h"
#include "ZModelTestSupport.h"

#include "app/ZXMLFile.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZCANControllerContainer.h"
#include "model/ZPanelPageInterfaces.h"
#include "model/ZProjectWebServerContainer.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
class TestWebPage : public ZNamedContainer,
                    public ZWebPanelPageInterface
{
public:
    void ZsetWebPageKind(int kind) override { pageKind = kind; }
    void ZsetContainerTypeNumber(int number) override { typeNumber = number; }
    bool ZwriteXML(juce::OutputStream& stream, int mode, int a, int b) override
    {
        return ZwriteText("\n<WEB_PANEL", stream) && ZNamedContainer::ZwriteXML(stream, mode, a, b)
            && ZwriteText("\n</WEB_PANEL>", stream);
    }

    int pageKind = -1;
    int typeNumber = -1;
};

class TestCANPage : public ZNamedContainer,
                    public ZCANPanelPageInterface
{
public:
    void ZsetCANPanelType(int type) override { panelType = type; }
    bool ZloadContainerXMLFromResource(const juce::String& name) override { return name.startsWith("can_"); }

    int panelType = -1;
};

/** No web or CAN page class is registered: test pages stand in for their ids for one test. */
struct TestPageClasses
{
    TestPageClasses()
    {
        EXPECT_TRUE(web.ZisInstalled());
        EXPECT_TRUE(can.ZisInstalled());
    }

    ZObjectFactory::ZScopedTestClass web { ZObjectFactory::Zget(), "TestWebPage", { ZProjectWebServerContainer::webPanelDefinitionId },
                                           [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestWebPage(); } };
    ZObjectFactory::ZScopedTestClass can { ZObjectFactory::Zget(), "TestCANPage", { ZCANControllerContainer::canPanelDefinitionId },
                                           [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestCANPage(); } };
};
} // namespace

TEST(PageContainers, WebServersWriteTheirTagAndMakePagesOfTheirKind)
{
    const TestPageClasses pages;
    auto plain = make<ZProjectWebServerContainer>(ZProjectWebServerContainer::definitionId);
    auto kelbrandor = make<ZKelbrandorWebServerContainer>(ZKelbrandorWebServerContainer::definitionId);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(kelbrandor, nullptr);

    auto* page = dynamic_cast<TestWebPage*>(kelbrandor->ZcreateDefaultChild());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pageKind, 1);
    EXPECT_EQ(page->typeNumber, 8);
    auto* plainPage = dynamic_cast<TestWebPage*>(plain->ZcreateDefaultChild());
    ASSERT_NE(plainPage, nullptr);
    EXPECT_EQ(plainPage->typeNumber, 4);

    const auto text = written(*kelbrandor);
    EXPECT_EQ(text.rfind("\n<KELBRANDOR_WEB_SERVER", 0), 0u);
    EXPECT_NE(text.find("\n<WEB_PANEL"), std::string::npos);
    EXPECT_EQ(written(*plain).rfind("\n<WEB_SERVER", 0), 0u);

    // Both read their pages back from WEB_PANEL children.
    auto copy = make<ZKelbrandorWebServerContainer>(ZKelbrandorWebServerContainer::definitionId);
    ASSERT_TRUE(copy->ZloadXML(*parse(text)));
    EXPECT_EQ(copy->ZgetNumChildren(), 1);
    EXPECT_EQ(written(*copy), text);

    ZLogCapture log;
    EXPECT_EQ(plain->ZcreateObjectEditorForChild(nullptr, page), nullptr);
}

TEST(PageContainers, CANControllersMakePagesOnlyFromTemplates)
{
    const TestPageClasses pages;
    ZLogCapture log;
    auto controller = make<ZCANControllerContainer>(ZCANControllerContainer::definitionId);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->ZcreateDefaultChild(), nullptr);

    auto* page = dynamic_cast<TestCANPage*>(controller->ZcreateSpecificChild("can_keypad", "Lobby", 15));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->panelType, 15);
    EXPECT_EQ(page->ZgetName(), "Lobby");
    EXPECT_EQ(controller->ZgetNumChildren(), 1);

    EXPECT_EQ(controller->ZcreateSpecificChild("can_keypad", "Bad", 16), nullptr);
    EXPECT_EQ(controller->ZcreateSpecificChild("missing", "Bad", 2), nullptr);
    EXPECT_EQ(controller->ZgetNumChildren(), 1);

    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ZCANControllerContainer::ZcreateSpecificChild: Error creating child web panel :can_keypad ID :16"),
              lines.end());
    EXPECT_EQ(written(*controller).rfind("\n<CAN_CONTROLLER", 0), 0u);
}
