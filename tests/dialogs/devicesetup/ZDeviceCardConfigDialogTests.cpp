#include "ZTestSupport.h"
#include "app/ZUpdateListTestSupport.h"
#include "dialogs/devicesetup/ZOptionCardTestSupport.h"
#include "editors/ZLibraryDragSupport.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZWidgetTestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "model/ZModelTestSupport.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZTestCertificates.h"
#include "net/ZTestHTTPServer.h"

#include "app/ZDSPDesignInfo.h"
#include "app/ZUpdateListVocabulary.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZTolvenDSPDevice.h"
#include "dialogs/devicesetup/ZDeviceCardConfigDialog.h"
#include "dialogs/devicesetup/ZDeviceCardConfigScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupRegistrations.h"
#include "editors/ZEditorDialogRequests.h"
#include "editors/ZProjectEditor.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "gui/ZSideDisplays.h"
#include "gui/ZTreeLeafItem.h"
#include "model/ZProjectContainer.h"
#include "platform/ZPlatformTime.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <thread>

// The folder's test files build as one unity batch: this file keeps its names in a namespace of its own.
namespace ZDeviceCardConfigDialogTests
{
namespace
{
using Dialog = ZDeviceCardConfigDialog;
using Screen = ZDeviceCardConfigScreen;
using Picker = ZDesignTemplatePicker;
using ZModelTest::make;

constexpr int cardProcessor = 700700; // TD-1616: 4 slots, Dante option, scheduler and controller
constexpr int fixedProcessor = 701008; // TD-0808: fixed architecture, only signed designs
constexpr int madeUpModelId = 700701; // made as a Tolven DSP device, absent from the libraries
constexpr int danteDeviceModel = 701002;
constexpr int screenWidth = 750; // the dialog's width, which the screen takes

/** The attributes of TD-1616 under another name, with other slots and without some options. */
juce::String modelLike(const juce::String& name, int slots, bool dante, bool scheduler, bool controller)
{
    auto attributes = ZOptionCardTest::seedModelAttributes("TD-1616")
                          .replace(" NAME=\"TD-1616\"", " NAME=\"" + name + "\"")
                          .replace("IOCARD_MAX=\"4\"", "IOCARD_MAX=\"" + juce::String(slots) + "\"");
    if (! dante)
        attributes = attributes.replace(" DANTE_OPTION_AVAILABLE=\"TRUE\"", "");
    if (! scheduler)
        attributes = attributes.replace(" SCHEDULER=\"TRUE\"", "");
    if (! controller)
        attributes = attributes.replace(" CONTROLLER=\"TRUE\"", "");
    return "<DEFINITION ID=\"" + juce::String(madeUpModelId) + "\"" + attributes + "/>";
}

/** The fixtures' template list served from the base, with the made-up models added to Conference. */
juce::String templateList(const juce::String& base)
{
    return ZUpdateListTest::listServedFrom(ZDesignListXML::fileName, base)
        .replace("SUPPORTED_MODEL=\"(TD-1616)(TD-0808)\"",
                 "SUPPORTED_MODEL=\"(TD-1616)(TD-0808)(TD-3232)(TD-CTL)(TD-TPL)\"");
}

/** The design-template list of the fixtures in a fresh application folder, the catalogue loaded. */
class ZDeviceCardConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        loadedLibraries = true;
        placeList("https://10.77.0.2:1");
    }

    void TearDown() override
    {
        if (auto* dialog = Dialog::ZgetExistingInstance())
            if (auto* shown = dynamic_cast<ZModalDialogWindow*>(dialog->getTopLevelComponent()))
                shown->closeButtonPressed();
        ZpumpMessages(30);
        Dialog::ZdeleteInstance();
        ZDSPDesignInfo::ZgetInstance().ZclearDesignList();
        project.reset();
        if (loadedLibraries)
            ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    void placeList(const juce::String& base)
    {
        ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZDesignListXML::fileName, templateList(base)));
        ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder.ZgetFolder());
    }

    juce::File templateFolder() const { return folder.ZgetChildFile("DSPDesignTemplate"); }
    bool unpack(const juce::String& name) const { return ZUpdateListTest::unpackTemplate(folder.ZgetFolder(), name); }

    /** A device of the model in a project of its own, with its default schematic. */
    ZTolvenDSPDevice* projectDevice(int model)
    {
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        auto* device = project->ZadoptChild(make<ZTolvenDSPDevice>(model, project.get()));
        EXPECT_NE(device, nullptr);
        if (device != nullptr)
        {
            EXPECT_NE(device->ZcreateDefaultChild(), nullptr);
        }
        return device;
    }

    /** The dialog prepared for the device. */
    Screen& prepare(ZBaseDevice* device)
    {
        auto& screen = Dialog::ZgetInstance()->ZgetScreen();
        screen.ZsetDevice(device);
        return screen;
    }

    static juce::String schematicName(ZTolvenDSPDevice& owner)
    {
        auto* schematic = dynamic_cast<ZSchematicContainer*>(owner.ZgetChildAt(0));
        return schematic != nullptr ? schematic->ZgetName() : juce::String();
    }

    static juce::StringArray itemTexts(Picker& picker)
    {
        juce::StringArray texts;
        if (auto* blank = picker.ZgetBlankDesignItem())
            texts.add(blank->ZgetItemText());
        for (int i = 0; i < picker.ZgetNumTemplates(); ++i)
            texts.add(picker.ZgetTemplateItem(i)->ZgetItemText());
        return texts;
    }

    static int indexOf(Picker& picker, const juce::String& name)
    {
        for (int i = 0; i < picker.ZgetNumTemplates(); ++i)
            if (picker.ZgetTemplate(i)->name == name)
                return i;
        return -1;
    }

    static bool downloadsFinished(Picker& picker)
    {
        for (int i = 0; i < picker.ZgetNumTemplates(); ++i)
            if (picker.ZgetTemplate(i)->downloadRequested)
                return false;
        return true;
    }

    ZScriptedAlerts alerts;
    ZTempFolder folder;
    std::unique_ptr<ZProjectContainer> project;
    bool loadedLibraries = false;
};

juce::Image snapshotOf(juce::Component& component)
{
    return ZGUITest::snapshotInProgramLook(component);
}

/** The results a dialog reports, in order. */
struct RecordedResults final : ZModalDialogResultListener
{
    std::vector<std::pair<int, int>> results;
    void ZmodalDialogResultCallback(int dialogId, int result) override { results.emplace_back(dialogId, result); }
};

/** Clicks the button as a click reaches it (the framework posts the click) and delivers it. */
void clickAndSettle(juce::Button& button)
{
    button.triggerClick();
    ZpumpMessages(30);
}

int shownSlotChoices(Screen& screen)
{
    int shown = 0;
    for (int slot = 0; slot < Screen::maxSlots; ++slot)
        shown += screen.ZgetSlotChoice(slot).ZgetComponent()->getParentComponent() == &screen ? 1 : 0;
    return shown;
}

/** Whether some pixel in the area is within the tolerance of the colour: small text is drawn with
    soft edges, so its strokes only come near the colour. */
bool hasInkNear(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt(x, y);
            if (std::abs(p.getRed() - colour.getRed()) <= tolerance
                && std::abs(p.getGreen() - colour.getGreen()) <= tolerance
                && std::abs(p.getBlue() - colour.getBlue()) <= tolerance)
                return true;
        }
    return false;
}

bool onScreen(Screen& screen, juce::Component& control)
{
    return control.getParentComponent() == &screen && control.isVisible();
}
} // namespace

//==============================================================================
TEST_F(ZDeviceCardConfigTest, theSectionsStackAsTheModelHasThem)
{
    struct Case
    {
        const char* name;
        int slots;
        bool dante, scheduler, controller;
        Screen::Section templates, cards, danteCard, system;
        int height;
    };
    const Case cases[] = {
        { "TD-3232", 8, true, false, false, { true, 80, 200 }, { true, 290, 230 }, { true, 530, 55 }, {}, 595 },
        { "TD-CTL", 0, false, false, true, { true, 80, 200 }, {}, {}, { true, 290, 180 }, 480 },
        { "TD-TPL", 0, false, false, false, { true, 80, 200 }, {}, {}, {}, 290 },
        { "TD-NOTPL", 2, false, true, false, {}, { true, 80, 80 }, {}, { true, 170, 105 }, 285 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZModelTest::ExtraDeviceAccess model(modelLike(c.name, c.slots, c.dante, c.scheduler, c.controller).toRawUTF8());
        ASSERT_EQ(model.id, madeUpModelId);
        auto* device = projectDevice(madeUpModelId);
        ASSERT_NE(device, nullptr);
        auto& screen = prepare(device);

        for (const auto& [shown, expected] : { std::pair { &screen.ZgetTemplateSection(), &c.templates },
                                               std::pair { &screen.ZgetCardSection(), &c.cards },
                                               std::pair { &screen.ZgetDanteSection(), &c.danteCard },
                                               std::pair { &screen.ZgetSystemSection(), &c.system } })
        {
            EXPECT_EQ(shown->shown, expected->shown);
            if (expected->shown)
            {
                EXPECT_EQ(shown->top, expected->top);
                EXPECT_EQ(shown->height, expected->height);
            }
        }
        EXPECT_EQ(screen.getHeight(), c.height);
        EXPECT_EQ(screen.getWidth(), screenWidth);
        EXPECT_EQ(shownSlotChoices(screen), c.slots);
        EXPECT_EQ(onScreen(screen, *screen.ZgetDanteChoice().ZgetComponent()), c.dante);
        EXPECT_EQ(onScreen(screen, *screen.ZgetSchedulerChoice().ZgetComponent()), c.scheduler);
        EXPECT_EQ(onScreen(screen, screen.ZgetSchedulerText()), c.scheduler);
        EXPECT_EQ(onScreen(screen, *screen.ZgetControllerChoice().ZgetComponent()), c.controller);
        EXPECT_EQ(onScreen(screen, screen.ZgetControllerText()), c.controller);
        EXPECT_EQ(onScreen(screen, screen.ZgetTemplates().ZgetTreeView()), c.templates.shown);
        EXPECT_EQ(screen.ZgetIntroLabel().getBounds(), juce::Rectangle<int>(20, 10, 710, 70));

        if (c.slots > 0)
        {
            const int top = c.cards.top;
            EXPECT_EQ(screen.ZgetSlotChoice(0).ZgetComponent()->getBounds(),
                      juce::Rectangle<int>(195, top + 25, 485, 20));
            EXPECT_EQ(screen.ZgetSlotChoice(c.slots - 1).ZgetComponent()->getBounds(),
                      juce::Rectangle<int>(195, top + 25 * c.slots, 485, 20));
            EXPECT_EQ(screen.ZgetSlotLabelBounds(c.slots), juce::Rectangle<int>(75, top + 25 * c.slots, 120, 20));
            EXPECT_EQ(screen.ZgetSlotChoice(0).ZgetPropertyID(), 114);
            EXPECT_EQ(screen.ZgetSlotChoice(c.slots - 1).ZgetPropertyID(), 113 + c.slots);
            EXPECT_TRUE(screen.ZgetSlotChoice(0).ZgetBox().isEnabled());
        }
        if (c.dante)
        {
            EXPECT_EQ(screen.ZgetDanteChoice().ZgetComponent()->getBounds(),
                      juce::Rectangle<int>(195, c.danteCard.top + 25, 485, 20));
        }
        if (c.controller)
        {
            const int top = c.system.top;
            EXPECT_EQ(screen.ZgetControllerLabelBounds(),
                      juce::Rectangle<int>(75, top + (c.scheduler ? 100 : 25), 120, 20));
            EXPECT_EQ(screen.ZgetControllerChoice().ZgetComponent()->getBounds(),
                      juce::Rectangle<int>(195, top + 100, 485, 20));
            EXPECT_EQ(screen.ZgetControllerText().getBounds(), juce::Rectangle<int>(195, top + 120, 485, 50));
        }
        if (c.templates.shown)
        {
            auto& templates = screen.ZgetTemplates();
            EXPECT_EQ(templates.ZgetUpdateAllButton().getBounds(), juce::Rectangle<int>(540, 85, 150, 25));
            EXPECT_EQ(templates.ZgetClearCacheButton().getBounds(), juce::Rectangle<int>(385, 85, 150, 25));
            EXPECT_EQ(templates.ZgetTreeView().getBounds(), juce::Rectangle<int>(60, 115, 300, 115));
            EXPECT_EQ(templates.ZgetPreview().getBounds(), juce::Rectangle<int>(370, 115, 310, 115));
            EXPECT_EQ(templates.ZgetDescriptionLabel().getBounds(), juce::Rectangle<int>(60, 230, 630, 50));
        }

        // Headings and labels where the sections are; the controller's label at its place.
        ZpumpMessages(50); // the tree lays out its lines on a message of its own
        const auto picture = snapshotOf(screen);
        ZGUITest::writeSnapshotForReview(picture, (juce::String("card-config-") + c.name + ".png").toRawUTF8());
        const juce::Colour heading(ZGUIColours::DeviceSetup::sectionHeadingText);
        const juce::Colour label(ZGUIColours::DeviceSetup::labelText);
        EXPECT_TRUE(hasInkNear(picture, { 55, 82, 120, 15 }, heading, 24));
        if (c.controller)
        {
            EXPECT_TRUE(hasInkNear(picture, screen.ZgetControllerLabelBounds(), label, 24));
        }
        EXPECT_FALSE(ZOptionCardTest::hasInk(picture, { 55, 22, 400, 15 }, juce::Colours::red));
        // The made-up model goes with this case: nothing may hold a device of it afterwards.
        screen.ZsetDevice(nullptr);
        project.reset();
    }
}

TEST_F(ZDeviceCardConfigTest, withoutAToolvenModelTheScreenIs45HighAndSaysSoInRed)
{
    auto dante = make<ZBaseDevice>(danteDeviceModel);
    ASSERT_NE(dante, nullptr);
    for (auto* device : { static_cast<ZBaseDevice*>(nullptr), dante.get() })
    {
        SCOPED_TRACE(device == nullptr ? "no device" : "a Dante device");
        auto& screen = prepare(device);
        EXPECT_EQ(screen.getHeight(), 45);
        EXPECT_EQ(screen.ZgetModel(), nullptr);
        EXPECT_EQ(shownSlotChoices(screen), 0);
        EXPECT_FALSE(onScreen(screen, screen.ZgetTemplates().ZgetTreeView()));
        EXPECT_FALSE(onScreen(screen, screen.ZgetIntroLabel())) << "it would cover the red line";
        const auto picture = snapshotOf(screen);
        EXPECT_TRUE(ZOptionCardTest::hasInk(picture, { 55, 22, 400, 15 }, juce::Colours::red));
        EXPECT_EQ(picture.getPixelAt(600, 5), juce::Colour(ZGUIColours::DeviceSetup::pageBackground));
    }
}

TEST_F(ZDeviceCardConfigTest, aCardProcessorOffersItsCardsAndShowsWhatTheDeviceHas)
{
    ASSERT_TRUE(unpack("TD1616_Conference"));
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder.ZgetFolder());
    auto* device = projectDevice(cardProcessor);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->ZsetSlotCard(1, ZOptionCardTest::eightMicIn));
    auto& screen = prepare(device);

    EXPECT_EQ(screen.ZgetTemplateSection().top, 80);
    EXPECT_EQ(screen.ZgetCardSection().top, 290);
    EXPECT_EQ(screen.ZgetCardSection().height, 130);
    EXPECT_EQ(screen.ZgetDanteSection().top, 430);
    EXPECT_EQ(screen.ZgetSystemSection().top, 495);
    EXPECT_EQ(screen.ZgetSystemSection().height, 180);
    EXPECT_EQ(screen.getHeight(), 685);

    const auto* model = dynamic_cast<const ZTolvenDeviceDefinition*>(device->ZgetDefinition());
    ASSERT_NE(model, nullptr);
    const auto& choices = model->ZgetCardChoices(1, 0);
    EXPECT_EQ(screen.ZgetSlotChoice(1).ZgetItemTexts(), choices.descriptions);
    EXPECT_EQ(screen.ZgetSlotChoice(1).ZgetItemIDs(), choices.ids);
    EXPECT_EQ(screen.ZgetDanteChoice().ZgetItemTexts(), model->ZgetDanteCardChoices(0).descriptions);
    EXPECT_EQ(screen.ZgetSchedulerChoice().ZgetItemTexts(), (juce::StringArray { "Disable", "Enable as Master" }));
    EXPECT_EQ(screen.ZgetSchedulerChoice().ZgetItemIDs(), (juce::Array<int> { 1, 2 }));

    // The boxes show the device's cards: the one set, "None" elsewhere, the default Dante card.
    const int chosen = choices.names.indexOf(device->ZgetSlotCardName(1));
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(screen.ZgetSlotChoice(1).ZgetBox().getText(), choices.descriptions[chosen]);
    EXPECT_EQ(screen.ZgetSlotChoice(0).ZgetBox().getText(), "None");
    EXPECT_EQ(screen.ZgetDanteChoice().ZgetBox().getText(),
              model->ZgetDanteCardChoices(0)
                  .descriptions[model->ZgetDanteCardChoices(0).names.indexOf(device->ZgetDanteOptionName())]);
    EXPECT_EQ(screen.ZgetSchedulerChoice().ZgetBox().getText(),
              device->ZgetScheduleOption() ? "Enable as Master" : "Disable");
    EXPECT_EQ(screen.ZgetControllerChoice().ZgetBox().getText(),
              device->ZgetControllerOption() ? "Enable as Master" : "Disable");
    EXPECT_EQ(screen.ZgetSchedulerText().getText(), ZgetMessageText(347));
    EXPECT_EQ(screen.ZgetControllerText().getText(), ZgetMessageText(348));
    EXPECT_TRUE(screen.ZgetIntroLabel().getText().startsWith("This device is I/O card configurable"));

    // Blank Design first and selected, Conference downloaded.
    auto& templates = screen.ZgetTemplates();
    EXPECT_EQ(itemTexts(templates), (juce::StringArray { "Blank Design", "Conference" }));
    EXPECT_TRUE(templates.ZgetBlankDesignItem()->isSelected());
    EXPECT_EQ(templates.ZgetDescriptionLabel().getText(), "Blank Design - User can design from scratch.");
    EXPECT_FALSE(templates.ZgetUpdateAllButton().isEnabled()) << "every template is downloaded";
    EXPECT_TRUE(templates.ZgetClearCacheButton().isEnabled());

    // A template chosen, then the screen prepared again: Blank Design again.
    templates.ZgetTemplateItem(0)->setSelected(true, true);
    EXPECT_EQ(templates.ZgetDescriptionLabel().getText(), templates.ZgetTemplate(0)->description);
    screen.ZsetDevice(device);
    EXPECT_TRUE(screen.ZgetTemplates().ZgetBlankDesignItem()->isSelected());
    EXPECT_EQ(screen.ZgetTemplates().ZgetSelectedDesignPath(), "");
}

TEST_F(ZDeviceCardConfigTest, aSlotChoiceBeyondTheAnalogueLimitIsRefusedAndAnAcceptedOneReachesTheDevice)
{
    auto* device = projectDevice(cardProcessor);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->ZsetSlotCard(0, ZOptionCardTest::eightMicIn));
    ASSERT_TRUE(device->ZsetSlotCard(1, ZOptionCardTest::eightMicIn));
    auto& screen = prepare(device);
    const auto* model = dynamic_cast<const ZTolvenDeviceDefinition*>(device->ZgetDefinition());
    ASSERT_NE(model, nullptr);
    const auto& choices = model->ZgetCardChoices(2, 0);
    const auto eightInputs = choices.descriptions[choices.names.indexOf("CARD_8MIC_IN")];
    const auto eightOutputs = choices.descriptions[choices.names.indexOf("CARD_8LINE_OUT")];

    // A third card of eight inputs makes 24 of the 16 the model allows.
    juce::var value(eightInputs);
    screen.ZpropertyDataChangedHandler(116, value);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(412) + "16" + ZgetMessageText(414));
    EXPECT_EQ(alerts.shown[0].text, "The number of analog input channels is limited to a maximum of 16.");
    EXPECT_EQ(device->ZgetSlotCardName(2), "");
    EXPECT_EQ(screen.ZgetSlotChoice(2).ZgetBox().getText(), "None");

    value = eightOutputs;
    screen.ZpropertyDataChangedHandler(116, value);
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(device->ZgetSlotCardName(2), "CARD_8LINE_OUT");
    EXPECT_EQ(screen.ZgetSlotChoice(2).ZgetBox().getText(), eightOutputs);

    // The master roles go to the device (and through it to the project).
    value = juce::var("Enable as Master");
    screen.ZpropertyDataChangedHandler(166, value);
    EXPECT_TRUE(device->ZgetScheduleOption());
    EXPECT_EQ(screen.ZgetSchedulerChoice().ZgetBox().getText(), "Enable as Master");
    screen.ZpropertyDataChangedHandler(167, value);
    EXPECT_TRUE(device->ZgetControllerOption());

    // The device element written now holds the new card, as a reader of the file sees it.
    const auto file = folder.ZgetChildFile("device.xml");
    ASSERT_TRUE(file.replaceWithText("<?xml version=\"1.0\"?>\n" + juce::String(ZModelTest::written(*device))));
    juce::uint32 exitCode = 1;
    const auto card = ZrunTool({ "xmllint", "--xpath", "string(/*/@CARD_NAME_2)", file.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(card.trim(), "CARD_8LINE_OUT");
}

TEST_F(ZDeviceCardConfigTest, okImportsADownloadedTemplateAndNothingForBlankDesignOrAMissingFile)
{
    ASSERT_TRUE(unpack("TD1616_Conference"));
    ASSERT_TRUE(unpack("TD0808_MeetingRoom"));
    ASSERT_TRUE(unpack("TD0808_Unsigned"));
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder.ZgetFolder());

    struct Case
    {
        const char* name;
        int model;
        const char* selected; // null: Blank Design
        bool clearFirst;
        const char* warning;
        bool imported;
    };
    const Case cases[] = {
        { "Blank Design", cardProcessor, nullptr, false, nullptr, false },
        { "a downloaded template", cardProcessor, "Conference", false, nullptr, true },
        { "an unsigned design on a fixed device", fixedProcessor, "Unsigned Room", false,
          "Selected application design does not have proper signature.\n"
          "It cannot be imported into non Drag & Drop devices.",
          false },
        { "a signed design on a fixed device", fixedProcessor, "Meeting Room", false, nullptr, true },
        { "a selection whose cache was cleared", cardProcessor, "Conference", true, nullptr, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* device = projectDevice(c.model);
        ASSERT_NE(device, nullptr);
        const auto before = schematicName(*device);
        auto* dialog = Dialog::ZgetInstance();
        auto& screen = prepare(device);
        auto& templates = screen.ZgetTemplates();
        if (c.selected != nullptr)
        {
            const int index = indexOf(templates, c.selected);
            ASSERT_GE(index, 0);
            templates.ZgetTemplateItem(index)->setSelected(true, true);
            ASSERT_TRUE(templates.ZgetSelectedDesignPath().isNotEmpty());
        }
        if (c.clearFirst)
        {
            alerts.ZqueueAnswer(1);
            templates.ZclearTemplateCache();
            EXPECT_TRUE(templates.ZgetSelectedDesignPath().isNotEmpty()) << "the selection stays";
            EXPECT_FALSE(juce::File(templates.ZgetSelectedDesignPath()).exists());
        }
        alerts.shown.clear();

        RecordedResults results;
        dialog->ZaddResultListener(&results);
        dialog->ZsetDialogId(Dialog::dialogId);
        dialog->ZgetOkButton().triggerClick();
        ZpumpMessages(30);
        dialog->ZremoveResultListener(&results);
        EXPECT_EQ(results.results, (std::vector<std::pair<int, int>> { { Dialog::dialogId, 0 } }));

        ASSERT_EQ(alerts.shown.size(), c.warning != nullptr ? 1u : 0u);
        if (c.warning != nullptr)
        {
            EXPECT_EQ(alerts.shown[0].text, c.warning);
        }
        if (c.imported)
        {
            EXPECT_EQ(schematicName(*device), c.selected);
        }
        else
        {
            EXPECT_EQ(schematicName(*device), before);
        }
        screen.ZsetDevice(nullptr);
    }
}

TEST_F(ZDeviceCardConfigTest, aDesignTheImporterRefusesShowsItsTextAndLeavesTheDevice)
{
    ASSERT_TRUE(unpack("TD1616_Conference"));
    ASSERT_TRUE(templateFolder().getChildFile("TD1616_Conference.sxml").replaceWithText("<NOT_A_DESIGN/>"));
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder.ZgetFolder());
    auto* device = projectDevice(cardProcessor);
    ASSERT_NE(device, nullptr);
    const auto before = schematicName(*device);
    auto& templates = prepare(device).ZgetTemplates();
    ASSERT_EQ(indexOf(templates, "Conference"), 0);
    templates.ZgetTemplateItem(0)->setSelected(true, true);

    // What the importer itself says of the file.
    juce::String expected;
    auto reference = make<ZTolvenDSPDevice>(cardProcessor);
    ASSERT_NE(reference->ZcreateDefaultChild(), nullptr);
    ASSERT_FALSE(reference->ZimportSchematic(templateFolder().getChildFile("TD1616_Conference.sxml"), expected));
    ASSERT_TRUE(expected.isNotEmpty());
    alerts.shown.clear();

    clickAndSettle(Dialog::ZgetInstance()->ZgetOkButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, expected);
    EXPECT_EQ(schematicName(*device), before);
}

//==============================================================================
namespace
{
/** The test HTTPS server of the test namespace, trusted through the test authority, serving a folder. */
struct TemplateServer
{
    explicit TemplateServer(const juce::File& served)
        : authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName()),
          server(ZTestHTTPServer::Security::trustedDevice, { "--files", served.getFullPathName() })
    {
    }

    ZScopedDeviceCAFile authority;
    ZTestHTTPServer server;
};

/** One template of the list, for the TD-0808 models. */
juce::String designElement(const juce::String& name, const juce::String& cacheName, const juce::String& url)
{
    return "<DESIGN NAME=\"" + name + "\" DESC=\"" + name + " design\" DESIGN_CACHE_LOCATION=\"" + cacheName
        + ".sxml\" IMAGE_CACHE_LOCATION=\"" + cacheName + ".png\" DESIGN_DOWNLOAD_URL=\"" + url
        + "\" SUPPORTED_MODEL=\"(TD-0808)\"/>";
}

/** A zip archive whose entries are stored under the given names, each holding its name. */
bool writeArchive(const juce::File& target, const juce::StringArray& entryNames)
{
    juce::ZipFile::Builder builder;
    for (const auto& name : entryNames)
        builder.addEntry(new juce::MemoryInputStream(name.toRawUTF8(), (size_t) name.getNumBytesAsUTF8(), true), 0,
                         name, juce::Time::getCurrentTime());
    target.getParentDirectory().createDirectory();
    juce::FileOutputStream out(target);
    if (! out.openedOk())
        return false;
    out.truncate();
    return builder.writeToStream(out, nullptr);
}
} // namespace

TEST_F(ZDeviceCardConfigTest, updateAllDownloadsTheMissingTemplatesAndAFailedOneStaysMissing)
{
    // The test server is a Python process: on a loaded machine it answers later than a device does.
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    TemplateServer served(ZUpdateListTest::fixtureFolder());
    ASSERT_TRUE(served.server.ZisReady()) << served.server.ZgetStartOutput();
    // Conference's archive is not on the server (404).
    ASSERT_TRUE(ZUpdateListTest::placeList(
        folder.ZgetFolder(), ZDesignListXML::fileName,
        templateList(served.server.ZgetURL("")).replace("TD1616_Conference.zip", "NoSuchTemplate.zip")));
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder.ZgetFolder());
    auto* device = projectDevice(fixedProcessor);
    ASSERT_NE(device, nullptr);
    auto& templates = prepare(device).ZgetTemplates();
    ASSERT_EQ(templates.ZgetNumTemplates(), 3);
    EXPECT_EQ(
        itemTexts(templates),
        (juce::StringArray { "Blank Design", "Meeting Room (Design Not Downloaded Yet)",
                             "Unsigned Room (Design Not Downloaded Yet)", "Conference (Design Not Downloaded Yet)" }));
    EXPECT_EQ(templates.ZgetTemplateItem(0)->getTooltip(), ZgetStatusText(200));
    EXPECT_TRUE(templates.ZgetUpdateAllButton().isEnabled());
    EXPECT_FALSE(templates.ZgetClearCacheButton().isEnabled()) << "nothing is downloaded";
    templates.ZgetTemplateItem(0)->setSelected(true, true);
    EXPECT_TRUE(templates.ZgetBlankDesignItem()->isSelected()) << "a template not downloaded cannot be chosen";
    EXPECT_EQ(templates.ZgetSelectedDesignPath(), "");

    clickAndSettle(templates.ZgetUpdateAllButton());
    EXPECT_FALSE(downloadsFinished(templates));
    ASSERT_TRUE(ZpumpMessagesUntil([&templates] { return downloadsFinished(templates); }, 30000));
    ZpumpMessages(50);

    EXPECT_EQ(itemTexts(templates),
              (juce::StringArray { "Blank Design", "Meeting Room", "Unsigned Room",
                                   "Conference (Design Not Downloaded Yet)" }));
    EXPECT_TRUE(templates.ZgetTemplateItem(0)->ZisEnabled());
    EXPECT_EQ(templates.ZgetTemplateItem(0)->getTooltip(), ZgetStatusText(199));
    EXPECT_FALSE(templates.ZgetTemplateItem(2)->ZisEnabled()) << "drawn red";
    EXPECT_FALSE(templateFolder().getChildFile("TD1616_Conference.sxml").exists());
    EXPECT_TRUE(templates.ZgetUpdateAllButton().isEnabled()) << "Conference is still missing";
    EXPECT_TRUE(templates.ZgetClearCacheButton().isEnabled());

    // The downloaded template is chosen and imported by "Ok".
    templates.ZgetTemplateItem(0)->setSelected(true, true);
    EXPECT_EQ(templates.ZgetDescriptionLabel().getText(), templates.ZgetTemplate(0)->description);
    EXPECT_TRUE(templates.ZgetPreview().getImage().isValid());
    ZpumpMessages(50);
    ZGUITest::writeSnapshotForReview(snapshotOf(*Dialog::ZgetInstance()), "card-config-dialog-downloads.png");
    Dialog::ZgetInstance()->ZgetOkButton().triggerClick();
    ZpumpMessages(30);
    EXPECT_EQ(schematicName(*device), "Meeting Room");
}

TEST_F(ZDeviceCardConfigTest, anArchiveWithEntriesOutsideTheFolderWritesNothingThere)
{
    // The test server is a Python process: on a loaded machine it answers later than a device does.
    const ZScopedNetworkTiming timing(ZhttpTestTiming());
    ZTempFolder servedFolder;
    const auto outside = folder.ZgetChildFile("outside");
    const juce::StringArray entries { "../evil.txt", "../../evil.txt",
                                      outside.getChildFile("evil.txt").getFullPathName(), "Evil.sxml", "Evil.png" };
    ASSERT_TRUE(writeArchive(servedFolder.ZgetChildFile("templates/Evil.zip"), entries));
    TemplateServer served(servedFolder.ZgetFolder());
    ASSERT_TRUE(served.server.ZisReady()) << served.server.ZgetStartOutput();
    ASSERT_TRUE(ZUpdateListTest::placeList(
        folder.ZgetFolder(), ZDesignListXML::fileName,
        "<L><DESIGN_LIST>" + designElement("Evil", "Evil", served.server.ZgetURL("/templates/Evil.zip"))
            + "</DESIGN_LIST></L>"));
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder.ZgetFolder());
    auto* device = projectDevice(fixedProcessor);
    ASSERT_NE(device, nullptr);
    auto& templates = prepare(device).ZgetTemplates();
    ASSERT_EQ(templates.ZgetNumTemplates(), 1);

    clickAndSettle(templates.ZgetUpdateAllButton());
    EXPECT_FALSE(downloadsFinished(templates));
    ASSERT_TRUE(ZpumpMessagesUntil([&templates] { return downloadsFinished(templates); }, 30000));
    ZpumpMessages(50);
    EXPECT_FALSE(folder.ZgetChildFile("evil.txt").exists());
    EXPECT_FALSE(folder.ZgetFolder().getParentDirectory().getChildFile("evil.txt").exists());
    EXPECT_FALSE(outside.getChildFile("evil.txt").exists());
    // The entries that stay inside land there; the files, not the refused request, decide the state.
    EXPECT_TRUE(templateFolder().getChildFile("Evil.sxml").existsAsFile());
    juce::StringArray inFolder;
    for (const auto& file : templateFolder().findChildFiles(juce::File::findFilesAndDirectories, true))
        inFolder.add(file.getRelativePathFrom(templateFolder()));
    inFolder.sort(false);
    EXPECT_EQ(inFolder, (juce::StringArray { "Evil.png", "Evil.sxml" }));
}

TEST_F(ZDeviceCardConfigTest, clearingTheCacheRemovesALinkWithoutFollowingIt)
{
    ASSERT_TRUE(unpack("TD0808_MeetingRoom"));
    ASSERT_TRUE(unpack("TD1616_Conference"));
    // Meeting Room's picture is a link to a file outside the cache.
    const auto sentinel = folder.ZgetChildFile("sentinel.png");
    const auto picture = templateFolder().getChildFile("TD0808_MeetingRoom.png");
    ASSERT_TRUE(picture.moveFileTo(sentinel));
    ASSERT_TRUE(sentinel.createSymbolicLink(picture, true));
    ASSERT_TRUE(picture.isSymbolicLink());
    const auto sentinelBytes = ZreadFileBytes(sentinel);
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder.ZgetFolder());
    auto* device = projectDevice(fixedProcessor);
    ASSERT_NE(device, nullptr);
    auto& templates = prepare(device).ZgetTemplates();
    EXPECT_EQ(itemTexts(templates),
              (juce::StringArray { "Blank Design", "Meeting Room", "Unsigned Room (Design Not Downloaded Yet)",
                                   "Conference" }));
    EXPECT_TRUE(templates.ZgetClearCacheButton().isEnabled());

    alerts.ZqueueAnswer(0); // No
    templates.ZgetClearCacheButton().triggerClick();
    ZpumpMessages(30);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(426));
    EXPECT_TRUE(templateFolder().getChildFile("TD1616_Conference.sxml").existsAsFile());

    alerts.ZqueueAnswer(1); // Yes
    templates.ZgetClearCacheButton().triggerClick();
    ASSERT_TRUE(ZpumpMessagesUntil([&templates] { return ! templates.ZgetClearCacheButton().isEnabled(); }));
    EXPECT_FALSE(picture.isSymbolicLink());
    EXPECT_FALSE(picture.exists());
    ASSERT_TRUE(sentinel.existsAsFile());
    EXPECT_EQ(ZreadFileBytes(sentinel), sentinelBytes);
    EXPECT_FALSE(templateFolder().getChildFile("TD0808_MeetingRoom.sxml").exists());
    EXPECT_FALSE(templateFolder().getChildFile("TD1616_Conference.sxml").exists());
    EXPECT_EQ(
        itemTexts(templates),
        (juce::StringArray { "Blank Design", "Meeting Room (Design Not Downloaded Yet)",
                             "Unsigned Room (Design Not Downloaded Yet)", "Conference (Design Not Downloaded Yet)" }));
    EXPECT_TRUE(templates.ZgetUpdateAllButton().isEnabled());
}

TEST_F(ZDeviceCardConfigTest, theDialogGoesWithinTheLoadersBoundWhileADownloadStalls)
{
    ZNetworkTiming stallTiming = ZhttpTestTiming();
    stallTiming.replyWaitMs = 120000;
    const ZScopedNetworkTiming timing(stallTiming);
    TemplateServer served(ZUpdateListTest::fixtureFolder());
    ASSERT_TRUE(served.server.ZisReady()) << served.server.ZgetStartOutput();
    ASSERT_TRUE(ZUpdateListTest::placeList(
        folder.ZgetFolder(), ZDesignListXML::fileName,
        "<L><DESIGN_LIST>" + designElement("Slow", "Slow", served.server.ZgetURL("/stall/Slow.zip"))
            + designElement("Queued", "Queued", served.server.ZgetURL("/templates/TD0808_MeetingRoom.zip"))
            + "</DESIGN_LIST></L>"));
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder.ZgetFolder());
    auto* device = projectDevice(fixedProcessor);
    ASSERT_NE(device, nullptr);
    auto& templates = prepare(device).ZgetTemplates();
    templates.ZgetUpdateAllButton().triggerClick();
    ZpumpMessages(30);
    ASSERT_FALSE(served.server.ZreadLinesStartingWith("STALLED", 1, 30000).empty());

    const auto before = ZmonotonicMilliseconds();
    Dialog::ZdeleteInstance();
    EXPECT_LT(ZmonotonicMilliseconds() - before, stallTiming.threadStopLimitMs);
    // Results of the stopped loader reached nobody; a new dialog starts clean.
    ZpumpMessages(50);
    EXPECT_EQ(Dialog::ZgetExistingInstance(), nullptr);
    EXPECT_FALSE(ZisConsoleDialogRegistered(&Dialog::ZdeleteInstance));
    auto& again = prepare(device);
    EXPECT_EQ(again.ZgetTemplates().ZgetNumTemplates(), 2);
}

TEST_F(ZDeviceCardConfigTest, theSweepDeletesTheDialogFromItsSlot)
{
    Dialog::ZgetInstance();
    EXPECT_TRUE(ZisConsoleDialogRegistered(&Dialog::ZdeleteInstance));
    ZdestroyConsoleDialogs();
    EXPECT_EQ(Dialog::ZgetExistingInstance(), nullptr);
    auto* dialog = Dialog::ZgetInstance();
    EXPECT_EQ(dialog->getWidth(), 750);
    EXPECT_EQ(dialog->getHeight(), 760);
    EXPECT_EQ(dialog->ZgetOkButton().getBounds(), juce::Rectangle<int>(340, 720, 70, 30));
    EXPECT_EQ(dialog->ZgetOkButton().getButtonText(), "Ok");
    EXPECT_EQ(dialog->ZgetScrollWindow().getBounds().getHeight(), 720);
    EXPECT_EQ(dialog->ZgetCancelCode(), 0);
}

//==============================================================================
namespace
{
/** The option-card request of the program installed for the test, the one found put back after. */
struct InstalledCardDialogRequest
{
    InstalledCardDialogRequest() : previous(ZEditorDialogRequests::Zuninstall(ZEditorDialogRequests::optionCardConfig))
    {
        ZregisterDeviceSetupDialogs(ZObjectFactory::Zget());
    }
    ~InstalledCardDialogRequest()
    {
        ZEditorDialogRequests::Zinstall(ZEditorDialogRequests::optionCardConfig, std::move(previous));
    }

    std::unique_ptr<ZEditorDialogRequests> previous;
};

ZModalDialogWindow* shownCardDialogWindow()
{
    auto* dialog = Dialog::ZgetExistingInstance();
    return dialog != nullptr && dialog->isShowing() ? dynamic_cast<ZModalDialogWindow*>(dialog->getTopLevelComponent())
                                                    : nullptr;
}
} // namespace

TEST_F(ZDeviceCardConfigTest, theProjectEditorOpensTheDialogForAPlacedCardProcessorAndRefreshesAfterOk)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    const InstalledCardDialogRequest request;
    ZWindowTest::Window window({ 10, 10, 1000, 560 });
    ZComponentSelectionDisplay library(ZDefinitionLibraryManager::Zget());
    window.place(library, { 0, 0, 300, 560 });
    library.ZsetProductFamily(ZComponentSelectionDisplay::tolvenFamily);
    library.ZsetLibraryKind(ZComponentSelectionDisplay::deviceLibrary);
    ZsetSharedComponentLibrary(&library);
    project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    project->ZsetProjectType(1);
    project->ZsetContainerSize(1000, 700);
    ZProjectEditor editor(project.get());
    editor.ZinstantiateContainerGUIComponent();
    juce::Component holder;
    window.place(holder, { 310, 0, 680, 560 });
    holder.addAndMakeVisible(editor);
    editor.setBounds(0, 0, editor.ZgetContainerWidth(), editor.ZgetContainerHeight());
    ZWidgetTest::settle();

    ZLibraryDrag::dragEntry(window, library, cardProcessor, editor, { 214, 158 });
    ASSERT_EQ(project->ZgetNumChildren(), 1);
    auto* placed = dynamic_cast<ZTolvenDSPDevice*>(project->ZgetChildAt(0));
    ASSERT_NE(placed, nullptr);
    ASSERT_TRUE(ZpumpMessagesUntil([] { return shownCardDialogWindow() != nullptr; }));
    auto* shown = shownCardDialogWindow();
    EXPECT_EQ(shown->getName(), "Device Option Configuration");
    EXPECT_TRUE(shown->isResizable());
    auto& screen = Dialog::ZgetInstance()->ZgetScreen();
    EXPECT_EQ(screen.ZgetDevice(), placed);
    EXPECT_EQ(screen.ZgetSlotCount(), 4);
    EXPECT_TRUE(ZisModalDialogResultListenerRegistered(&editor));
    ZWindowTest::Window::writeSnapshot(*shown, "card-config-dialog-from-editor");

    // The dialog's choice reaches the placed device; "Ok" ends it and the editor refreshes its panels.
    juce::var value(juce::String("Enable as Master"));
    screen.ZpropertyDataChangedHandler(167, value);
    EXPECT_TRUE(placed->ZgetControllerOption());
    library.ZsetLibraryKind(ZComponentSelectionDisplay::dspModuleLibrary);
    Dialog::ZgetInstance()->ZgetOkButton().triggerClick();
    EXPECT_TRUE(ZpumpMessagesUntil([] { return shownCardDialogWindow() == nullptr; }, 3000));
    EXPECT_TRUE(ZpumpMessagesUntil([&editor] { return ! ZisModalDialogResultListenerRegistered(&editor); }, 3000));
    EXPECT_EQ(library.ZgetLibraryKind(), ZComponentSelectionDisplay::deviceLibrary);
    EXPECT_TRUE(ZpumpMessagesUntil([&screen] { return screen.ZgetDevice() == nullptr; }, 3000))
        << "the closed dialog lets go of the device";

    ZsetSharedComponentLibrary(nullptr);
    holder.removeChildComponent(&editor);
}

//==============================================================================
namespace
{
class ZDeviceCardConfigRealInputTest : public ZDeviceCardConfigTest
{
protected:
    void SetUp() override
    {
        const auto reason = ZGUITest::realInputUnavailableReason();
        if (! reason.empty())
            GTEST_SKIP() << reason;
        ZDeviceCardConfigTest::SetUp();
    }
};

} // namespace

TEST_F(ZDeviceCardConfigRealInputTest, clicksChooseTheTemplateAndTheCardsAndOkImports)
{
    ASSERT_TRUE(unpack("TD1616_Conference"));
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder.ZgetFolder());
    auto* device = projectDevice(cardProcessor);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->ZsetSlotCard(0, ZOptionCardTest::eightMicIn));
    ASSERT_TRUE(device->ZsetSlotCard(1, ZOptionCardTest::eightMicIn));
    const InstalledCardDialogRequest request;
    RecordedResults results;
    ASSERT_TRUE(ZEditorDialogRequests::ZopenOptionCardConfig(*device, results));
    auto* dialog = Dialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    auto& screen = dialog->ZgetScreen();
    auto& templates = screen.ZgetTemplates();
    auto& tree = templates.ZgetTreeView();

    ASSERT_TRUE(ZGUITest::runXdotool(
        ZGUITest::focusWindowThen(tree, ZGUITest::clickTreeLine(tree, 1, ZTreeLeafItem::itemHeight))));
    ASSERT_TRUE(ZGUITest::deliverUntil(tree, [&] { return templates.ZgetSelectedDesignPath().isNotEmpty(); }));
    EXPECT_EQ(templates.ZgetDescriptionLabel().getText(), templates.ZgetTemplate(0)->description);

    // A third card of eight inputs is refused; eight outputs are taken.
    const auto* model = screen.ZgetModel();
    ASSERT_NE(model, nullptr);
    const auto& choices = model->ZgetCardChoices(2, 0);
    auto& third = screen.ZgetSlotChoice(2);
    const auto itemOf = [&](const char* name)
    {
        const int index = choices.names.indexOf(name);
        return third.ZgetBox().getItemId(third.ZgetItemTexts().indexOf(choices.descriptions[index]) + 1);
    };
    ASSERT_TRUE(ZOptionCardTest::chooseWithMouse(third.ZgetBox(), itemOf("CARD_8MIC_IN")));
    ASSERT_TRUE(ZGUITest::deliverUntil(third.ZgetBox(), [this] { return ! alerts.shown.empty(); }));
    EXPECT_EQ(alerts.shown[0].text, "The number of analog input channels is limited to a maximum of 16.");
    EXPECT_EQ(device->ZgetSlotCardName(2), "");
    EXPECT_EQ(third.ZgetBox().getText(), "None");

    ASSERT_TRUE(ZOptionCardTest::chooseWithMouse(third.ZgetBox(), itemOf("CARD_8LINE_OUT")));
    ASSERT_TRUE(ZGUITest::deliverUntil(third.ZgetBox(), [device] { return device->ZgetSlotCardName(2).isNotEmpty(); }));
    EXPECT_EQ(device->ZgetSlotCardName(2), "CARD_8LINE_OUT");
    EXPECT_EQ(alerts.shown.size(), 1u);

    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(*dialog, [dialog] { return ! dialog->isShowing(); }));
    ASSERT_TRUE(ZpumpMessagesUntil([&results] { return ! results.results.empty(); }, 3000));
    EXPECT_EQ(results.results, (std::vector<std::pair<int, int>> { { 2, 0 } }));
    EXPECT_EQ(schematicName(*device), "Conference");
}
} // namespace ZDeviceCardConfigDialogTests
