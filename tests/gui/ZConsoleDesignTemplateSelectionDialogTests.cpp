#include "ZRealInputSupport.h"
#include "ZTestSupport.h"
#include "ZWidgetTestSupport.h"
#include "app/ZUpdateListTestSupport.h"
#include "devices/ZDSPDeviceTestSupport.h"

#include "app/ZDSPDesignInfo.h"
#include "app/ZUpdateListVocabulary.h"
#include "app/ZZipUtilities.h"
#include "devices/ZTolvenDSPDevice.h"
#include "gui/ZConsoleDesignTemplateSelectionDialog.h"
#include "gui/ZConsoleDesignTemplateSelectionScreen.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "gui/ZTreeLeafItem.h"
#include "net/ZTestCertificates.h"
#include "net/ZTestHTTPServer.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Screen = ZConsoleDesignTemplateSelectionScreen;
using Dialog = ZConsoleDesignTemplateSelectionDialog;
using ZModelTest::make;

constexpr int tolvenTD1616 = 700700; // takes any design
constexpr int tolvenTD0808 = 701008; // fixed architecture: only signed designs

/** The template list of the fixtures in a fresh application folder, with the named templates
    unpacked as if downloaded; the definition libraries loaded for the devices. */
class ZConsoleDesignTemplateDialogTest : public ZDSPDeviceTest::DSPDeviceFixture
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZDesignListXML::fileName));
    }

    void TearDown() override
    {
        Dialog::ZdeleteInstance();
        ZDSPDesignInfo::ZgetInstance().ZclearDesignList();
    }

    juce::File templateFolder() const { return folder.ZgetChildFile("DSPDesignTemplate"); }

    bool unpack(const juce::String& name) const { return ZUpdateListTest::unpackTemplate(folder.ZgetFolder(), name); }

    void loadList() const { ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder.ZgetFolder()); }

    std::unique_ptr<ZTolvenDSPDevice> device(int model, const juce::String& name = "Room Processor") const
    {
        auto made = make<ZTolvenDSPDevice>(model);
        EXPECT_NE(made, nullptr);
        if (made != nullptr)
        {
            made->ZsetName(name);
            EXPECT_NE(made->ZcreateDefaultChild(), nullptr);
        }
        return made;
    }

    /** The schematic as the schematic writer puts it in a file. */
    static std::string schematicBytes(ZTolvenDSPDevice& owner, const ZTempFolder& scratch, const char* name)
    {
        auto* schematic = dynamic_cast<ZSchematicContainer*>(owner.ZgetChildAt(0));
        EXPECT_NE(schematic, nullptr);
        const auto file = scratch.ZgetChildFile(name);
        if (schematic == nullptr || ! schematic->ZsaveSchematicXML(file, true))
            return {};
        return ZreadFileBytes(file);
    }

    /** The name of the device's schematic, which a design file brings. */
    static juce::String schematicName(ZTolvenDSPDevice& owner)
    {
        auto* schematic = dynamic_cast<ZSchematicContainer*>(owner.ZgetChildAt(0));
        return schematic != nullptr ? schematic->ZgetName() : juce::String();
    }

    ZTempFolder folder;
};

juce::StringArray itemTexts(Screen& screen)
{
    juce::StringArray texts;
    if (auto* blank = screen.ZgetBlankDesignItem())
        texts.add(blank->ZgetItemText());
    for (int i = 0; i < screen.ZgetNumTemplates(); ++i)
        texts.add(screen.ZgetTemplateItem(i)->ZgetItemText());
    return texts;
}

int indexOf(Screen& screen, const juce::String& name)
{
    for (int i = 0; i < screen.ZgetNumTemplates(); ++i)
        if (screen.ZgetTemplate(i)->name == name)
            return i;
    return -1;
}

juce::Image snapshotOf(juce::Component& component)
{
    return ZGUITest::snapshotInProgramLook(component);
}

/** Clicks the button as a click would reach it (the framework posts the click) and delivers it. */
void clickAndSettle(juce::Button& button)
{
    button.triggerClick();
    ZpumpMessages(30);
}

/** The preview fixtures are one colour with a band of half its brightness across the middle. */
const juce::Colour meetingRoomBand(35, 65, 90);
} // namespace

TEST_F(ZConsoleDesignTemplateDialogTest, placesItsPartsAsTheLayoutSays)
{
    Dialog dialog;
    auto* screen = Dialog::ZgetScreen();
    EXPECT_EQ(screen, nullptr) << "only the process-wide instance is reached through the pointer";
    EXPECT_EQ(dialog.getWidth(), 730);
    EXPECT_EQ(dialog.getHeight(), 330);
    EXPECT_EQ(dialog.ZgetScrollWindow().getBounds(), juce::Rectangle<int>(1, 1, 726, 276));
    EXPECT_EQ(dialog.ZgetOkButton().getBounds(), juce::Rectangle<int>(328, 291, 70, 30));
    EXPECT_EQ(dialog.ZgetCancelCode(), 0);

    auto& page = *dynamic_cast<Screen*>(dialog.ZgetScrollWindow().getViewedComponent());
    EXPECT_EQ(page.getWidth(), 706);
    ASSERT_TRUE(unpack("TD0808_MeetingRoom"));
    loadList();
    auto processor = device(tolvenTD0808);
    dialog.ZsetTemplates(processor.get());
    EXPECT_EQ(page.getHeight(), 250);
    EXPECT_EQ(page.ZgetHeaderLabel().getBounds(), juce::Rectangle<int>(20, 10, 516, 40));
    EXPECT_EQ(page.ZgetUpdateAllButton().getBounds(), juce::Rectangle<int>(546, 5, 150, 25));
    EXPECT_EQ(page.ZgetClearCacheButton().getBounds(), juce::Rectangle<int>(546, 35, 150, 25));
    EXPECT_EQ(page.ZgetTreeView().getBounds(), juce::Rectangle<int>(60, 65, 300, 115));
    EXPECT_EQ(page.ZgetPreview().getBounds(), juce::Rectangle<int>(370, 65, 266, 115));
    EXPECT_EQ(page.ZgetDescriptionLabel().getBounds(), juce::Rectangle<int>(60, 180, 586, 80));

    // A narrow window keeps the page 460 wide and scrolls it.
    dialog.setSize(400, 300);
    EXPECT_EQ(page.getWidth(), 460);
    dialog.setSize(600, 300);
    EXPECT_EQ(page.getWidth(), 576);
}

TEST_F(ZConsoleDesignTemplateDialogTest, aModelWithoutTemplatesShowsOnlyTheHeaderAndOkImportsNothing)
{
    ASSERT_TRUE(
        ZUpdateListTest::placeList(folder.ZgetFolder(), ZDesignListXML::fileName,
                                   "<L><DESIGN_LIST><DESIGN NAME=\"X\" DESIGN_CACHE_LOCATION=\"x.sxml\" "
                                   "IMAGE_CACHE_LOCATION=\"x.png\" SUPPORTED_MODEL=\"(TC-7)\"/></DESIGN_LIST></L>"));
    loadList();
    auto processor = device(tolvenTD1616, "Hall");
    auto* dialog = Dialog::ZgetInstance();
    dialog->ZsetTemplates(processor.get());
    auto& page = *Dialog::ZgetScreen();
    EXPECT_EQ(page.ZgetHeaderLabel().getText(),
              "The following design templates are available for device \"Hall\"\n"
              "Please select the design template to apply to device.");
    EXPECT_EQ(page.getNumChildComponents(), 1) << "only the header";
    EXPECT_EQ(page.ZgetNumTemplates(), 0);
    EXPECT_EQ(page.ZgetBlankDesignItem(), nullptr);
    EXPECT_EQ(page.getHeight(), 250);

    ZTempFolder scratch;
    const auto before = schematicBytes(*processor, scratch, "before.xml");
    clickAndSettle(dialog->ZgetOkButton());
    EXPECT_FALSE(dialog->ZwasTemplateApplied());
    EXPECT_EQ(schematicBytes(*processor, scratch, "after.xml"), before);
}

TEST_F(ZConsoleDesignTemplateDialogTest, listsBlankDesignFirstAndMarksTemplatesThatAreNotDownloaded)
{
    ASSERT_TRUE(unpack("TD0808_MeetingRoom"));
    loadList();
    auto processor = device(tolvenTD0808, "Board Room");
    auto* dialog = Dialog::ZgetInstance();
    dialog->ZsetTemplates(processor.get());
    auto& page = *Dialog::ZgetScreen();

    EXPECT_EQ(itemTexts(page),
              (juce::StringArray { "Blank Design", "Meeting Room", "Unsigned Room (Design Not Downloaded Yet)",
                                   "Conference (Design Not Downloaded Yet)" }));
    struct Row
    {
        ZTreeLeafItem* item;
        bool enabled;
        juce::uint32 disabledColour;
        const char* tooltip;
    };
    const Row rows[] = {
        { page.ZgetBlankDesignItem(), true, 0xFF121212, "Select DSP design template to use." },
        { page.ZgetTemplateItem(0), true, 0xFFFF0000, "Select DSP design template to use." },
        { page.ZgetTemplateItem(1), false, 0xFFFF0000,
          "Design not loaded yet. Click Update All Design Template to download template from Web site." },
    };
    for (const auto& row : rows)
    {
        ASSERT_NE(row.item, nullptr);
        SCOPED_TRACE(row.item->ZgetItemText().toStdString());
        EXPECT_EQ(row.item->ZisEnabled(), row.enabled);
        EXPECT_EQ(row.item->getTooltip(), row.tooltip);
    }
    EXPECT_TRUE(page.ZgetBlankDesignItem()->isSelected());
    EXPECT_EQ(page.ZgetSelectedDesignPath(), "");
    EXPECT_EQ(page.ZgetDescriptionLabel().getText(), "Blank Design - User can design from scratch.");
    EXPECT_FALSE(page.ZgetPreview().getImage().isValid());
    EXPECT_TRUE(page.ZgetUpdateAllButton().isEnabled());
    EXPECT_TRUE(page.ZgetClearCacheButton().isEnabled());
    EXPECT_EQ(page.ZgetUpdateAllButton().getButtonText(), "Update All Design Templates");
    EXPECT_EQ(page.ZgetClearCacheButton().getButtonText(), "Clear All Design Template Cache");

    // The disabled line draws in red, the enabled ones in their dark grey.
    dialog->setSize(730, 330);
    ZpumpMessages(50); // the tree lays out its lines on a message of its own
    const auto picture = snapshotOf(page.ZgetTreeView());
    int red = 0;
    for (int y = 2 * ZTreeLeafItem::itemHeight; y < 3 * ZTreeLeafItem::itemHeight; ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            red += picture.getPixelAt(x, y).getRed() > 200 && picture.getPixelAt(x, y).getGreen() < 80 ? 1 : 0;
    EXPECT_GT(red, 20) << "the third line (Unsigned Room) is red";

    ZGUITest::writeSnapshotForReview(snapshotOf(*dialog), "dialog-design-template.png");
}

TEST_F(ZConsoleDesignTemplateDialogTest, selectingAMissingTemplateFallsBackToBlankDesign)
{
    ASSERT_TRUE(unpack("TD0808_MeetingRoom"));
    loadList();
    auto processor = device(tolvenTD0808);
    auto* dialog = Dialog::ZgetInstance();
    dialog->ZsetTemplates(processor.get());
    auto& page = *Dialog::ZgetScreen();

    page.ZgetTemplateItem(0)->setSelected(true, true);
    EXPECT_EQ(page.ZgetSelectedDesignPath(),
              templateFolder().getChildFile("TD0808_MeetingRoom.sxml").getFullPathName());
    EXPECT_EQ(page.ZgetDescriptionLabel().getText(), page.ZgetTemplate(0)->description);
    ASSERT_TRUE(page.ZgetPreview().getImage().isValid());
    EXPECT_EQ(page.ZgetPreview().getImage().getPixelAt(60, 30), meetingRoomBand);
    dialog->setSize(730, 330);
    ZpumpMessages(50);
    ZGUITest::writeSnapshotForReview(snapshotOf(*dialog), "dialog-design-template-selected.png");

    page.ZgetTemplateItem(1)->setSelected(true, true);
    EXPECT_TRUE(page.ZgetBlankDesignItem()->isSelected());
    EXPECT_FALSE(page.ZgetTemplateItem(1)->isSelected());
    EXPECT_EQ(page.ZgetSelectedDesignPath(), "");
    EXPECT_FALSE(page.ZgetPreview().getImage().isValid());
}

TEST_F(ZConsoleDesignTemplateDialogTest, finishedDownloadsEnableOnlyTemplatesWhoseBothFilesArrived)
{
    // Both entries point at a template whose archive brings only one of its files, or both.
    ASSERT_TRUE(ZUpdateListTest::placeList(
        folder.ZgetFolder(), ZDesignListXML::fileName,
        "<L><DESIGN_LIST>"
        "<DESIGN NAME=\"Whole\" DESC=\"both files\" DESIGN_CACHE_LOCATION=\"TD1616_Conference.sxml\" "
        "IMAGE_CACHE_LOCATION=\"TD1616_Conference.png\" DESIGN_DOWNLOAD_URL=\"https://10.77.0.2:1/w.zip\" "
        "SUPPORTED_MODEL=\"(TD-1616)\"/>"
        "<DESIGN NAME=\"Half\" DESC=\"one file\" DESIGN_CACHE_LOCATION=\"TD1616_DesignOnly.sxml\" "
        "IMAGE_CACHE_LOCATION=\"TD1616_DesignOnly.png\" DESIGN_DOWNLOAD_URL=\"https://10.77.0.2:1/h.zip\" "
        "SUPPORTED_MODEL=\"(TD-1616)\"/>"
        "</DESIGN_LIST></L>"));
    loadList();
    auto processor = device(tolvenTD1616);
    auto* dialog = Dialog::ZgetInstance();
    dialog->ZsetTemplates(processor.get());
    auto& page = *Dialog::ZgetScreen();
    EXPECT_FALSE(page.ZgetClearCacheButton().isEnabled());

    // Checked before any message is delivered: the page's loader reports its own (failed) tries on
    // the message thread too, and only the files decide.
    page.buttonClicked(&page.ZgetUpdateAllButton());
    EXPECT_FALSE(page.ZgetUpdateAllButton().isEnabled());
    EXPECT_TRUE(page.ZgetClearCacheButton().isEnabled());
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(page.ZgetTemplate(i)->downloadRequested.load());

    // The files arrive as the loader would unpack them; the loader's thread reports both.
    ASSERT_TRUE(unpack("TD1616_Conference"));
    ASSERT_TRUE(unpack("TD1616_DesignOnly"));
    std::thread loaderThread(
        [&page, this]
        {
            page.ZfileDownloaded(templateFolder().getChildFile("TD1616_Conference.sxml").getFullPathName(), true);
            page.ZfileDownloaded(templateFolder().getChildFile("TD1616_DesignOnly.sxml").getFullPathName(), true);
        });
    loaderThread.join();
    ASSERT_TRUE(ZpumpMessagesUntil([&page] { return page.ZgetTemplateItem(0)->ZisEnabled(); }));
    ZpumpMessages(50);

    EXPECT_EQ(itemTexts(page), (juce::StringArray { "Blank Design", "Whole", "Half (Design Not Downloaded Yet)" }));
    EXPECT_FALSE(page.ZgetTemplateItem(1)->ZisEnabled());
    EXPECT_FALSE(page.ZgetTemplate(0)->downloadRequested.load());
    EXPECT_TRUE(page.ZgetTemplate(0)->previewLoaded);
    EXPECT_TRUE(page.ZgetUpdateAllButton().isEnabled()) << "Half is still missing";
    EXPECT_TRUE(page.ZgetClearCacheButton().isEnabled());
}

TEST_F(ZConsoleDesignTemplateDialogTest, clearingTheCacheAsksFirstAndThenDeletesTheFiles)
{
    ASSERT_TRUE(unpack("TD0808_MeetingRoom"));
    ASSERT_TRUE(unpack("TD1616_Conference"));
    loadList();
    auto processor = device(tolvenTD0808);
    auto* dialog = Dialog::ZgetInstance();
    dialog->ZsetTemplates(processor.get());
    auto& page = *Dialog::ZgetScreen();
    page.ZgetTemplateItem(0)->setSelected(true, true);
    const auto design = templateFolder().getChildFile("TD0808_MeetingRoom.sxml");

    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(0); // No
    clickAndSettle(page.ZgetClearCacheButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(426));
    EXPECT_TRUE(design.existsAsFile());

    alerts.ZqueueAnswer(1); // Yes
    clickAndSettle(page.ZgetClearCacheButton());
    EXPECT_FALSE(design.existsAsFile());
    EXPECT_FALSE(templateFolder().getChildFile("TD0808_MeetingRoom.png").existsAsFile());
    EXPECT_FALSE(templateFolder().getChildFile("TD1616_Conference.sxml").existsAsFile());
    EXPECT_EQ(
        itemTexts(page),
        (juce::StringArray { "Blank Design", "Meeting Room (Design Not Downloaded Yet)",
                             "Unsigned Room (Design Not Downloaded Yet)", "Conference (Design Not Downloaded Yet)" }));
    EXPECT_TRUE(page.ZgetBlankDesignItem()->isSelected()) << "the selected template's files are gone";
    ASSERT_TRUE(ZpumpMessagesUntil([&page] { return ! page.ZgetClearCacheButton().isEnabled(); }));
    EXPECT_TRUE(page.ZgetUpdateAllButton().isEnabled());
}

TEST_F(ZConsoleDesignTemplateDialogTest, okImportsASignedTemplateAndRefusesAnUnsignedOneOnAFixedDevice)
{
    ASSERT_TRUE(unpack("TD0808_MeetingRoom"));
    ASSERT_TRUE(unpack("TD0808_Unsigned"));
    loadList();
    ZTempFolder scratch;

    struct Case
    {
        const char* name;
        int model;
        bool applied;
        bool warned;
    };
    const Case cases[] = {
        { "Unsigned Room", tolvenTD0808, false, true },
        { "Meeting Room", tolvenTD0808, true, false },
        { "Conference", tolvenTD1616, false, false }, // not downloaded: Blank Design stays
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto processor = device(c.model);
        const auto before = schematicBytes(*processor, scratch, "before.xml");
        auto* dialog = Dialog::ZgetInstance();
        dialog->ZsetTemplates(processor.get());
        auto& page = *Dialog::ZgetScreen();
        const int index = indexOf(page, c.name);
        ASSERT_GE(index, 0);
        page.ZgetTemplateItem(index)->setSelected(true, true);

        ZScriptedAlerts alerts;
        clickAndSettle(dialog->ZgetOkButton());
        EXPECT_EQ(dialog->ZwasTemplateApplied(), c.applied);
        ASSERT_EQ(alerts.shown.size(), c.warned ? 1u : 0u);
        if (c.warned)
        {
            EXPECT_EQ(alerts.shown[0].text,
                      "Selected application design does not have proper signature.\n"
                      "It cannot be imported into non Drag & Drop devices.");
        }
        const auto after = schematicBytes(*processor, scratch, "after.xml");
        if (! c.applied)
        {
            EXPECT_EQ(after, before);
            continue;
        }
        // The device now holds the template's design, as a direct import of the file gives it.
        auto reference = device(c.model);
        juce::String error;
        ASSERT_TRUE(reference->ZimportSchematic(page.ZgetTemplate(index)->designFile, error)) << error;
        EXPECT_EQ(after, schematicBytes(*reference, scratch, "reference.xml"));
        EXPECT_NE(after, before);
        EXPECT_EQ(schematicName(*processor), "Meeting Room");
    }
}

TEST_F(ZConsoleDesignTemplateDialogTest, aReloadOfTheListWhileShownRebuildsThePageFromTheNewEntries)
{
    ASSERT_TRUE(unpack("TD0808_MeetingRoom"));
    // Downloads that fail at once: nothing listens at that port.
    ASSERT_TRUE(
        ZUpdateListTest::placeList(folder.ZgetFolder(), ZDesignListXML::fileName,
                                   ZUpdateListTest::listServedFrom(ZDesignListXML::fileName, "https://10.77.0.2:1")));
    loadList();
    auto processor = device(tolvenTD0808);
    auto* dialog = Dialog::ZgetInstance();
    dialog->ZsetTemplates(processor.get());
    auto& page = *Dialog::ZgetScreen();
    page.ZgetTemplateItem(0)->setSelected(true, true);
    clickAndSettle(page.ZgetUpdateAllButton());

    // A new list with one template less arrives and is loaded on the message thread.
    ASSERT_TRUE(ZUpdateListTest::placeList(
        folder.ZgetFolder(), ZDesignListXML::fileName,
        "<L><DESIGN_LIST><DESIGN NAME=\"Meeting Room\" DESC=\"new\" DESIGN_CACHE_LOCATION=\"TD0808_MeetingRoom.sxml\" "
        "IMAGE_CACHE_LOCATION=\"TD0808_MeetingRoom.png\" SUPPORTED_MODEL=\"(TD-0808)\"/></DESIGN_LIST></L>"));
    ZDSPDesignInfo::ZgetInstance().ZrequestReload(folder.ZgetFolder());
    ASSERT_TRUE(ZpumpMessagesUntil([&page] { return page.ZgetNumTemplates() == 1; }));
    EXPECT_EQ(page.ZgetTemplate(0)->description, "new");

    // Reports for the old entries' targets still arrive and find nothing freed.
    page.ZfileDownloaded(templateFolder().getChildFile("TD0808_Unsigned.sxml").getFullPathName(), false);
    ZpumpMessages(50);
    page.ZgetTemplateItem(0)->setSelected(true, true);
    EXPECT_EQ(page.ZgetDescriptionLabel().getText(), "new");
    clickAndSettle(dialog->ZgetOkButton());
    EXPECT_TRUE(dialog->ZwasTemplateApplied());
}

TEST_F(ZConsoleDesignTemplateDialogTest, updateAllDownloadsTheMissingTemplatesOverHTTPSAndLeavesAFailedOneMissing)
{
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    ZTestHTTPServer server(ZTestHTTPServer::Security::trustedDevice,
                           { "--files", ZUpdateListTest::fixtureFolder().getFullPathName() });
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    // The server serves the fixture folder; Conference's archive is not there (404).
    const auto text = ZUpdateListTest::listServedFrom(ZDesignListXML::fileName, server.ZgetURL(""))
                          .replace("TD1616_Conference.zip", "NoSuchTemplate.zip");
    ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZDesignListXML::fileName, text));
    loadList();
    auto processor = device(tolvenTD0808);
    auto* dialog = Dialog::ZgetInstance();
    dialog->ZsetTemplates(processor.get());
    auto& page = *Dialog::ZgetScreen();
    ASSERT_EQ(page.ZgetNumTemplates(), 3);
    EXPECT_FALSE(page.ZgetClearCacheButton().isEnabled());

    clickAndSettle(page.ZgetUpdateAllButton());
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&page]
        {
            for (int i = 0; i < page.ZgetNumTemplates(); ++i)
                if (page.ZgetTemplate(i)->downloadRequested)
                    return false;
            return true;
        },
        30000));
    ZpumpMessages(50);

    EXPECT_EQ(itemTexts(page),
              (juce::StringArray { "Blank Design", "Meeting Room", "Unsigned Room",
                                   "Conference (Design Not Downloaded Yet)" }));
    EXPECT_TRUE(page.ZgetTemplateItem(0)->ZisEnabled());
    EXPECT_TRUE(page.ZgetTemplateItem(1)->ZisEnabled());
    EXPECT_FALSE(page.ZgetTemplateItem(2)->ZisEnabled());
    EXPECT_FALSE(templateFolder().getChildFile("TD1616_Conference.sxml").exists());
    EXPECT_TRUE(page.ZgetUpdateAllButton().isEnabled()) << "Conference is still missing";
    EXPECT_TRUE(page.ZgetClearCacheButton().isEnabled());

    page.ZgetTemplateItem(0)->setSelected(true, true);
    ASSERT_TRUE(page.ZgetPreview().getImage().isValid());
    EXPECT_EQ(page.ZgetPreview().getImage().getPixelAt(60, 30), meetingRoomBand);
    clickAndSettle(dialog->ZgetOkButton());
    EXPECT_TRUE(dialog->ZwasTemplateApplied());
}

TEST_F(ZConsoleDesignTemplateDialogTest, theSweepClearsThePageBeforeTheDialogGoes)
{
    loadList();
    auto processor = device(tolvenTD0808);
    Dialog::ZgetInstance()->ZsetTemplates(processor.get());
    EXPECT_TRUE(ZisConsoleDialogRegistered(&Dialog::ZdeleteInstance));
    ZdestroyConsoleDialogs();
    EXPECT_EQ(Dialog::ZgetExistingInstance(), nullptr);
    EXPECT_FALSE(ZisConsoleDialogRegistered(&Dialog::ZdeleteInstance));
}

//==============================================================================
namespace
{
class ZConsoleDesignTemplateRealInputTest : public ZConsoleDesignTemplateDialogTest
{
protected:
    void SetUp() override
    {
        const auto reason = ZGUITest::realInputUnavailableReason();
        if (! reason.empty())
            GTEST_SKIP() << reason;
        ZConsoleDesignTemplateDialogTest::SetUp();
    }
};

/** The middle of the tree's line on the screen. */
juce::StringArray clickRow(juce::TreeView& tree, int row)
{
    return ZGUITest::clickTreeLine(tree, row, ZTreeLeafItem::itemHeight);
}
} // namespace

TEST_F(ZConsoleDesignTemplateRealInputTest, aClickOnATemplateShowsItsPictureAndAMissingOneLeavesBlankDesign)
{
    ASSERT_TRUE(unpack("TD0808_MeetingRoom"));
    loadList();
    auto processor = device(tolvenTD0808);
    Dialog::ZshowForDevice(processor.get(), 17);
    auto* dialog = Dialog::ZgetInstance();
    auto& page = *Dialog::ZgetScreen();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    auto& tree = page.ZgetTreeView();

    ASSERT_TRUE(ZGUITest::runXdotool(ZGUITest::focusWindowThen(tree, clickRow(tree, 2))));
    ZGUITest::deliverUntil(
        tree, [] { return false; }, 600);
    EXPECT_TRUE(page.ZgetBlankDesignItem()->isSelected()) << "Unsigned Room is not downloaded";
    EXPECT_EQ(page.ZgetSelectedDesignPath(), "");

    ASSERT_TRUE(ZGUITest::runXdotool(ZGUITest::focusWindowThen(tree, clickRow(tree, 1))));
    ASSERT_TRUE(ZGUITest::deliverUntil(tree, [&page] { return page.ZgetSelectedDesignPath().isNotEmpty(); }));
    EXPECT_EQ(page.ZgetDescriptionLabel().getText(), page.ZgetTemplate(0)->description);

    // The picture shows in the middle of the preview box: its dark band.
    ZpumpMessages(100);
    const auto picture = snapshotOf(page);
    const auto centre = page.ZgetPreview().getBounds().getCentre();
    EXPECT_EQ(picture.getPixelAt(centre.x, centre.y), meetingRoomBand);
    const auto blankBackground = picture.getPixelAt(page.ZgetPreview().getX() + 2, page.ZgetPreview().getY() + 2);
    EXPECT_EQ(blankBackground, juce::Colour(ZGUIColours::Dialogs::background)) << "the picture is not stretched";

    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(*dialog, [dialog] { return ! dialog->isShowing(); }));
    EXPECT_TRUE(dialog->ZwasTemplateApplied());
    EXPECT_EQ(schematicName(*processor), "Meeting Room");
}
