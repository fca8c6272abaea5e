#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "app/ZNamedResources.h"
#include "app/ZPickLists.h"
#include "app/ZXMLFile.h"
#include "model/ZCANControllerContainer.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "panels/ZControlMiniControls.h"
#include "panels/ZControlPanelKinds.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
struct TemplateKey
{
    bool knob;
    int x, y;
    const char* label;
};

struct CANTemplate
{
    const char* file;
    std::vector<TemplateKey> keys;
};

/** The keypads as the hardware has them: up to four keys in a row, the knob to their right. */
const std::vector<CANTemplate>& canTemplates()
{
    static const std::vector<CANTemplate> templates {
        { "CAN_S4K1.xml",
          { { false, 40, 60, "Key 1" },
            { false, 120, 60, "Key 2" },
            { false, 200, 60, "Key 3" },
            { false, 280, 60, "Key 4" },
            { true, 380, 40, "Knob" } } },
        { "CAN_S4.xml",
          { { false, 40, 60, "Key 1" },
            { false, 120, 60, "Key 2" },
            { false, 200, 60, "Key 3" },
            { false, 280, 60, "Key 4" } } },
        { "CAN_K1.xml", { { true, 40, 40, "Knob" } } },
    };
    return templates;
}

/** The template file as the program's own writers write it. */
std::string writtenTemplate(const CANTemplate& layout)
{
    auto panel = make<ZControlPanelCANContainer>(130024);
    EXPECT_NE(panel, nullptr);
    panel->ZsetName("CAN Panel");
    int controlId = 0;
    for (const auto& key : layout.keys)
    {
        auto element = parse("<COMPONENT DEF_ID=\"" + std::string(key.knob ? "113005" : "113004") + "\" X=\""
                             + std::to_string(key.x) + "\" Y=\"" + std::to_string(key.y) + "\" WIDTH=\""
                             + (key.knob ? "80" : "60") + "\" HEIGHT=\"" + (key.knob ? "80" : "40") + "\" CTRL_DESC=\""
                             + key.label + "\" CONTROL_ID=\"" + std::to_string(controlId++) + "\"/>");
        auto control = make<ZControlCANControlComponent>(key.knob ? 113005 : 113004);
        EXPECT_NE(control, nullptr);
        EXPECT_TRUE(control->ZloadXML(*element));
        panel->ZadoptChild(std::move(control));
    }

    juce::MemoryOutputStream stream;
    EXPECT_TRUE(ZwriteXMLFileHeader(stream, 6));
    EXPECT_TRUE(panel->ZwriteXML(stream, 1, 0, 0));
    EXPECT_TRUE(ZwriteXMLFileFooter(stream));
    return stream.toString().toStdString();
}
} // namespace

TEST(PanelPages, CANTemplatesAreWhatThePanelWriterWrites)
{
    // ZANVOR_WRITE_CAN_TEMPLATES=<resources/panels folder> writes them after a layout change.
    const auto target = juce::SystemStats::getEnvironmentVariable("ZANVOR_WRITE_CAN_TEMPLATES", {});
    for (const auto& layout : canTemplates())
    {
        const auto bytes = writtenTemplate(layout);
        if (target.isNotEmpty())
            juce::File(target).getChildFile(layout.file).replaceWithText(bytes, false, false, nullptr);

        const auto resourceName = juce::String(layout.file).replaceCharacter('.', '_');
        int size = 0;
        const char* embedded = ZgetNamedResource(resourceName.toRawUTF8(), size);
        ASSERT_NE(embedded, nullptr) << resourceName;
        // The frame names the version that wrote it; the page is compared from its element on.
        const auto kept = std::string(embedded, (size_t) size);
        EXPECT_NE(kept.find(" XML_TYPE=\"6\""), std::string::npos);
        EXPECT_EQ(kept.substr(juce::jmin(kept.size(), kept.find("\n<CAN_PANEL"))),
                  bytes.substr(bytes.find("\n<CAN_PANEL")))
            << resourceName;

        const auto start = bytes.find("\n<CAN_PANEL");
        ASSERT_NE(start, std::string::npos);
        EXPECT_EQ(xmllintComplaint(bytes.substr(start, bytes.rfind("</ZANVOR>") - start)), "");
    }
}

TEST(PanelPages, CANControllersMakeNumberedPagesFromEveryTemplate)
{
    auto controller = make<ZCANControllerContainer>(ZCANControllerContainer::definitionId);
    ASSERT_NE(controller, nullptr);

    for (int layout = 0; layout < ZNUM_CAN_PANEL_LAYOUTS; ++layout)
    {
        const juce::String resource = ZgetCANPanelLayoutResource(layout);
        SCOPED_TRACE(resource);
        auto* page = dynamic_cast<ZControlPanelCANContainer*>(controller->ZcreateSpecificChild(resource, "Lobby", 3));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ZgetName(), "Lobby (ID:3)");
        EXPECT_EQ(page->ZgetCANBusNumber(), 3);
        EXPECT_EQ(page->ZgetResource(), resource);

        const auto controls = page->ZgetChildrenOfType<ZControlCANControlComponent>();
        EXPECT_EQ(controls.size(), (int) canTemplates()[(size_t) layout].keys.size());
        for (int i = 0; i < controls.size(); ++i)
            EXPECT_EQ((int) controls[i]->ZgetControlID(), i);

        const auto text = written(*page);
        EXPECT_NE(text.find(" BUS_ID=\"3\" RESOURCE=\"" + resource.toStdString() + "\""), std::string::npos) << text;
        EXPECT_EQ(xmllintComplaint(text), "");
    }

    ZLogCapture log;
    EXPECT_EQ(controller->ZcreateSpecificChild("CAN_K1_xml", "Bad", 16), nullptr);
    EXPECT_EQ(controller->ZcreateSpecificChild("missing", "Bad", 2), nullptr);
    EXPECT_EQ(controller->ZgetNumChildren(), ZNUM_CAN_PANEL_LAYOUTS);
    const auto lines = log.lines();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  "ZCANControllerContainer::ZcreateSpecificChild: Error creating child web panel :CAN_K1_xml ID :16"),
        lines.end());
    EXPECT_EQ(written(*controller).rfind("\n<CAN_CONTROLLER", 0), 0u);
}

TEST(PanelPages, WebServersMakePagesOfTheirKindWithTheirLibrary)
{
    auto plain = make<ZProjectWebServerContainer>(ZProjectWebServerContainer::definitionId);
    auto kelbrandor = make<ZKelbrandorWebServerContainer>(ZKelbrandorWebServerContainer::definitionId);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(kelbrandor, nullptr);

    auto* page = dynamic_cast<ZControlPanelWebContainer*>(kelbrandor->ZcreateDefaultChild());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ZgetPanelType(), 1);
    EXPECT_EQ(page->ZgetLibraryKind(), 8);
    auto* plainPage = dynamic_cast<ZControlPanelWebContainer*>(plain->ZcreateDefaultChild());
    ASSERT_NE(plainPage, nullptr);
    EXPECT_EQ(plainPage->ZgetPanelType(), 0);
    EXPECT_EQ(plainPage->ZgetLibraryKind(), 4);

    const auto text = written(*kelbrandor);
    EXPECT_EQ(text.rfind("\n<KELBRANDOR_WEB_SERVER", 0), 0u);
    EXPECT_NE(text.find("\n<WEB_PANEL"), std::string::npos);
    EXPECT_NE(text.find(" PANEL_TYPE=\"1\""), std::string::npos);
    EXPECT_EQ(written(*plain).rfind("\n<WEB_SERVER", 0), 0u);

    // Both read their pages back from WEB_PANEL children.
    auto copy = make<ZKelbrandorWebServerContainer>(ZKelbrandorWebServerContainer::definitionId);
    ASSERT_TRUE(copy->ZloadXML(*parse(text)));
    EXPECT_EQ(copy->ZgetNumChildren(), 1);
    EXPECT_EQ(written(*copy), text);

    ZLogCapture log;
    EXPECT_EQ(plain->ZcreateObjectEditorForChild(nullptr, page), nullptr);
}

TEST(PanelPages, TheProjectSeesTheBusNumbersOfItsCANPages)
{
    auto project = make<ZProjectContainer>(130001);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->ZgetFreeCANPanelNumber(), 0);
    for (int busId : { 0, 1, 3 })
    {
        auto page = make<ZControlPanelCANContainer>(130024, project.get());
        ASSERT_NE(page, nullptr);
        page->ZsetBusID((juce::uint8) busId);
        project->ZadoptChild(std::move(page));
    }
    EXPECT_EQ(project->ZgetFreeCANPanelNumber(), 2);
    EXPECT_FALSE(project->ZisCANPanelNumberFree(3));
    EXPECT_TRUE(project->ZisCANPanelNumberFree(4));
}
