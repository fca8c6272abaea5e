#include "dante/ZDanteDeviceProxy.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupDialog.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupTestSupport.h"
#include "dialogs/devicesetup/ZDeviceForceDanteSetupDialog.h"
#include "dialogs/devicesetup/ZDeviceSetupBluetoothScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupCardConfigScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupDialog.h"
#include "dialogs/devicesetup/ZDeviceSetupDialogChoice.h"
#include "dialogs/devicesetup/ZDeviceSetupFeldiAmpScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupForceDanteNetworkScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupGeneralScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupNetworkScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupResourceScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupUSBScreen.h"
#include "dialogs/devicesetup/ZDeviceWithDanteSetupDialog.h"
#include "dialogs/devicesetup/ZIP232DeviceSetupDialog.h"
#include "dialogs/devicesetup/ZOptionCardTestSupport.h"
#include "dialogs/devicesetup/ZQuarvineDanteTestSupport.h"
#include "dialogs/devicesetup/ZSetupTabbedDialogTestSupport.h"
#include "dialogs/devicesetup/ZWallPlateTestSupport.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "model/ZComponent.h"
#include "physical/devices/ZDantePhysicalDevice.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ZSetupDialogTest;

namespace
{
/** The Tolven model declares the Dante option and the device reports a Dante card, while no Dante
    module of it is on the network. */
constexpr const char* danteDeclaringModel = R"(DANTE="TRUE" DANTE_OPTION_AVAILABLE="TRUE")";

std::string danteCardIdentity()
{
    return ZOptionCardTest::identityOf({}, ZOptionCardTest::dante32, "0");
}

/** The dialogs are deleted by the sweep after every test, so each starts with new ones. */
struct SweepAfterTest
{
    ~SweepAfterTest() { ZdestroyConsoleDialogs(); }
};

/** Tells when the object is destroyed, and what the page held at that moment. */
struct DisposalWatch final : ZComponentDestroyedListener
{
    DisposalWatch(ZDanteConnectionDetailDevice& object, ZDanteDeviceSetupScreen& watchedPage,
                  std::vector<std::string>& eventLog)
        : page(watchedPage), log(eventLog), watched(&object)
    {
        watched->ZaddListener(this);
    }

    ~DisposalWatch() override
    {
        if (watched != nullptr)
            watched->ZremoveListener(this);
    }

    void ZcomponentDestroyed(ZComponent& component) override
    {
        if (&component != watched)
            return;
        log.push_back(page.ZgetDanteDevice() == nullptr ? "disposed after the page let go"
                                                        : "disposed while the page held it");
        watched = nullptr;
    }

    ZDanteDeviceSetupScreen& page;
    std::vector<std::string>& log;
    ZComponent* watched;
};

juce::StringArray titlesOf(std::initializer_list<int> ids)
{
    juce::StringArray titles;
    for (int id : ids)
        titles.add(ZgetUIText(id));
    return titles;
}

juce::StringArray makerTitles(const juce::String& modelTitle)
{
    return { ZgetUIText(214), ZgetUIText(215), ZgetUIText(674), modelTitle };
}
} // namespace

//==============================================================================
TEST(ZDeviceSetupDialog, reopenedForAnotherDeviceItLeavesTheFirstAndShowsTheGeneralTab)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    SweepAfterTest sweep;
    ZDeviceSetupTest::DeviceNetwork network;
    ASSERT_TRUE(network.start());
    auto* tolven = network.tolven();
    auto* quarvine = network.quarvine();

    EXPECT_EQ(ZDeviceSetupDialog::ZgetExistingInstance(), nullptr);
    auto& dialog = *ZDeviceSetupDialog::ZgetInstance();
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZDeviceSetupDialog::ZdeleteInstance));
    EXPECT_EQ(dialog.getNumTabs(), 0) << "the tabs come with a device";
    EXPECT_EQ(dialog.getTabBarDepth(), 25);
    EXPECT_EQ(dialog.ZgetNumPages(), 7);
    EXPECT_EQ(dialog.ZgetDoneButton().getButtonText(), ZgetUIText(219));
    ShownDialog shown(dialog);

    dialog.ZsetDevice(tolven);
    EXPECT_EQ(dialog.getTabNames(), makerTitles(ZgetUIText(102)));
    EXPECT_EQ(dialog.getCurrentTabIndex(), 0);
    EXPECT_EQ(dialog.ZgetGeneralScreen().ZgetDevice(), tolven);
    shown.clickTab(ZDeviceSetupDialog::optionCardTab);
    ASSERT_EQ(dialog.ZgetAttachedIndex(), ZDeviceSetupDialog::optionCardTab);
    EXPECT_EQ(dialog.ZgetCardConfigScreen().ZgetDevice(), tolven);
    EXPECT_EQ(pagesRegisteredWith(dialog, *tolven), 1);
    ZGUITest::writeSnapshotForReview(shown.window.snapshot(), "device-setup-options.png");

    AttachmentLog log(dialog);
    dialog.ZsetDevice(quarvine);
    EXPECT_EQ(dialog.ZgetCardConfigScreen().ZgetDevice(), nullptr);
    EXPECT_EQ(pagesRegisteredWith(dialog, *tolven), 0) << "nothing is left with the first device";
    EXPECT_EQ(dialog.getCurrentTabIndex(), ZDeviceSetupDialog::generalTab);
    EXPECT_EQ(dialog.ZgetAttachedIndex(), ZDeviceSetupDialog::generalTab);
    EXPECT_EQ(dialog.ZgetGeneralScreen().ZgetDevice(), quarvine);
    EXPECT_EQ(attachedPages(dialog), std::vector<int> { 0 });
    EXPECT_EQ(log.events.front(), AttachmentLog::Event(ZDeviceSetupDialog::optionCardTab, false))
        << "the first device's page lets go first";
    EXPECT_LE(log.mostAttached, 1);

    // "Done" lets go of everything.
    shown.clickTab(ZDeviceSetupDialog::networkTab);
    EXPECT_EQ(dialog.ZgetNetworkScreen().ZgetDevice(), quarvine);
    shown.clickDone();
    EXPECT_EQ(pagesRegisteredWith(dialog, *quarvine), 0);
    EXPECT_TRUE(nothingAttached(dialog));
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
    // A tab change without a device attaches nothing.
    shown.clickTab(ZDeviceSetupDialog::generalTab);
    EXPECT_TRUE(nothingAttached(dialog));
}

TEST(ZSetupTabbedDialogs, everyTabChangeDetachesThePageLeftBeforeItAttachesThePageShown)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    SweepAfterTest sweep;
    ZDeviceSetupTest::DeviceNetwork network;
    ASSERT_TRUE(network.start());
    auto* tolven = network.tolven();

    const struct
    {
        const char* name;
        std::function<ZSetupTabbedDialog&()> open;
        int tabs;
    } dialogs[] = {
        { "device-setup",
          [&]() -> ZSetupTabbedDialog&
          {
              auto* dialog = ZDeviceSetupDialog::ZgetInstance();
              dialog->ZsetDevice(tolven);
              return *dialog;
          },
          4 },
        { "device-with-dante",
          [&]() -> ZSetupTabbedDialog&
          {
              auto* dialog = ZDeviceWithDanteSetupDialog::ZgetInstance();
              dialog->ZsetDevice(tolven);
              EXPECT_NE(dialog->ZgetDanteDetail(), nullptr);
              return *dialog;
          },
          8 },
        { "forced-dante",
          [&]() -> ZSetupTabbedDialog&
          {
              auto* dialog = ZDeviceForceDanteSetupDialog::ZgetInstance();
              dialog->ZsetDevice(tolven);
              return *dialog;
          },
          5 },
    };
    for (const auto& d : dialogs)
    {
        SCOPED_TRACE(d.name);
        auto& dialog = d.open();
        ASSERT_EQ(dialog.getNumTabs(), d.tabs);
        ShownDialog shown(dialog);
        // Titles of one word keep their width; longer ones take two lines when the bar is short.
        const juce::Font tabFont(ZSetupTabbedDialog::tabBarDepth * 0.6f);
        for (int tab = 0; tab < d.tabs; ++tab)
        {
            const auto title = dialog.getTabNames()[tab];
            const int width = dialog.getTabbedButtonBar().getTabButton(tab)->getWidth();
            EXPECT_TRUE(title.containsChar(' ') || width >= tabFont.getStringWidth(title)) << title;
        }
        AttachmentLog log(dialog);
        shown.clickThroughEveryTabChange(log);
        for (int tab = 0; tab < d.tabs; ++tab)
        {
            shown.clickTab(tab);
            ZGUITest::writeSnapshotForReview(shown.window.snapshot(),
                                             (std::string(d.name) + "-" + std::to_string(tab) + ".png").c_str());
        }

        // From Network to the model page: Network lets go before the model page attaches.
        shown.clickTab(1);
        log.events.clear();
        shown.clickTab(3);
        EXPECT_EQ(log.events, (std::vector<AttachmentLog::Event> { { 1, false }, { 3, true } }));

        shown.clickDone();
        EXPECT_EQ(pagesRegisteredWith(dialog, *tolven), 0);
        EXPECT_TRUE(nothingAttached(dialog));
        EXPECT_LE(log.mostAttached, 1);
    }
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::ZgetInstance()->ZgetDanteDetail(), nullptr) << "Done disposed of it";
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::ZgetInstance()->ZgetDevice(), nullptr);
}

TEST(ZDeviceSetupDialog, theModelPageFollowsTheExactModelNameWithItsTitleInEveryLanguage)
{
    SweepAfterTest sweep;
    const struct
    {
        const char* model;
        std::function<juce::Component*(ZMakerDeviceSetupDialog&)> page;
        std::function<juce::String()> title;
    } models[] = {
        { "ZWP-IO-BT", [](ZMakerDeviceSetupDialog& d) -> juce::Component* { return d.ZgetBluetoothScreen(); },
          [] { return ZgetUIText(962); } },
        { "ZWP-IO-USB", [](ZMakerDeviceSetupDialog& d) -> juce::Component* { return d.ZgetUSBScreen(); },
          [] { return juce::String("USB Config"); } },
        { "FELDI-AMP", [](ZMakerDeviceSetupDialog& d) -> juce::Component* { return d.ZgetFeldiAmpScreen(); },
          [] { return juce::String("Amp Config"); } },
        { "zwp-io-usb", [](ZMakerDeviceSetupDialog& d) -> juce::Component* { return &d.ZgetResourceScreen(); },
          [] { return ZgetUIText(102); } },
    };
    const int language = ZgetUITextLanguage();
    for (const auto& m : models)
    {
        SCOPED_TRACE(m.model);
        ZWallPlateTest::PlateNetwork plates(m.model, "");
        ASSERT_TRUE(plates.start());
        ASSERT_EQ(plates.plate()->ZgetModelName(), m.model);
        for (int slot = 0; slot < ZNUM_LANGUAGES; ++slot)
        {
            SCOPED_TRACE(testing::Message() << "language " << slot);
            ZsetUITextLanguage(slot);
            for (ZMakerDeviceSetupDialog* dialog :
                 { (ZMakerDeviceSetupDialog*) ZDeviceSetupDialog::ZgetInstance(),
                   (ZMakerDeviceSetupDialog*) ZDeviceWithDanteSetupDialog::ZgetInstance() })
            {
                if (auto* plain = dynamic_cast<ZDeviceSetupDialog*>(dialog))
                    plain->ZsetDevice(plates.plate());
                else
                    dynamic_cast<ZDeviceWithDanteSetupDialog*>(dialog)->ZsetDevice(plates.plate());
                EXPECT_EQ(dialog->getTabNames()[ZMakerDeviceSetupDialog::modelTab], m.title());
                EXPECT_EQ(dialog->getTabContentComponent(ZMakerDeviceSetupDialog::modelTab),
                          dialog->ZgetScrollWindowOf(*m.page(*dialog)));
                EXPECT_EQ((juce::Component*) dialog->ZgetModelScreen(), m.page(*dialog));
                EXPECT_EQ(dialog->getTabNames()[0], ZgetUIText(214));
                dialog->ZdetachDevice();
            }
        }
        ZsetUITextLanguage(language);
    }
}

TEST(ZSetupTabbedDialogs, pagesKeep480PixelsUpToADialogWidthOf503AndFollowTheWidthFrom504)
{
    SweepAfterTest sweep;
    const struct
    {
        const char* name;
        ZSetupTabbedDialog* dialog;
        int margin;
    } dialogs[] = {
        { "device setup", ZDeviceSetupDialog::ZgetInstance(), 24 },
        { "device with Dante", ZDeviceWithDanteSetupDialog::ZgetInstance(), 24 },
        { "forced Dante", ZDeviceForceDanteSetupDialog::ZgetInstance(), 24 },
        { "Dante device", ZDanteDeviceSetupDialog::ZgetInstance(), 20 },
    };
    for (const auto& d : dialogs)
    {
        SCOPED_TRACE(d.name);
        auto& dialog = *d.dialog;
        EXPECT_EQ(dialog.getWidth(), 600);
        EXPECT_EQ(dialog.getHeight(), 460);
        EXPECT_EQ(dialog.getTabBarDepth(), 25);
        for (int i = 0; i < dialog.ZgetNumPages(); ++i)
            EXPECT_EQ(dialog.ZgetPage(i).getWidth(), 600 - d.margin) << "page " << i;
        const struct
        {
            int width;
            int pageWidth;
        } widths[] = { { 450, 480 },
                       { 503, 480 },
                       { 504, 504 - d.margin },
                       { 505, 505 - d.margin },
                       { 800, 800 - d.margin },
                       { 600, 600 - d.margin } };
        for (const auto& w : widths)
        {
            SCOPED_TRACE(testing::Message() << "width " << w.width);
            dialog.setSize(w.width, 500);
            for (int i = 0; i < dialog.ZgetNumPages(); ++i)
            {
                EXPECT_EQ(dialog.ZgetPage(i).getWidth(), w.pageWidth) << "page " << i;
                EXPECT_EQ(dialog.ZgetScrollWindow(i).getWidth(), w.width - 4);
                EXPECT_EQ(dialog.ZgetScrollWindow(i).getHeight(), 500 - 79);
            }
            EXPECT_EQ(dialog.ZgetDoneButton().getBounds(), juce::Rectangle<int>((w.width - 74) / 2, 456, 70, 30));
        }
    }
    // The outline around the whole dialog.
    auto& dialog = *ZDeviceForceDanteSetupDialog::ZgetInstance();
    dialog.setSize(600, 460);
    const auto picture = dialog.createComponentSnapshot(dialog.getLocalBounds());
    const juce::Colour outline(ZSetupTabbedDialog::outlineColour);
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 0, 440, outline));
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 599, 440, outline));
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 300, 459, outline));
}

TEST(ZDeviceForceDanteSetupDialog, keepsItsFiveTabsAndReopensOnTheTabItWasLeftOnForTheNextDevice)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    SweepAfterTest sweep;
    ZDeviceSetupTest::DeviceNetwork network(danteDeclaringModel, { danteCardIdentity() });
    ASSERT_TRUE(network.start());
    auto* tolven = network.tolven();
    auto* quarvine = network.quarvine();
    ASSERT_TRUE(tolven->ZisDanteDeclared());

    auto& dialog = *ZDeviceForceDanteSetupDialog::ZgetInstance();
    EXPECT_EQ(dialog.getTabNames(), titlesOf({ 214, 215, 674, 102, 187 }));
    EXPECT_EQ(dialog.ZgetNumPages(), 5);
    EXPECT_EQ(attachedPages(dialog), std::vector<int> {}) << "made without a device";
    ShownDialog shown(dialog);
    dialog.ZsetDevice(tolven);
    EXPECT_EQ(dialog.ZgetGeneralScreen().ZgetDevice(), tolven);
    shown.clickTab(ZDeviceForceDanteSetupDialog::danteNetworkTab);
    EXPECT_EQ(dialog.ZgetForceDanteNetworkScreen().ZgetDevice(), tolven);
    EXPECT_TRUE(dialog.ZgetForceDanteNetworkScreen().ZisSectionShown());
    ZGUITest::writeSnapshotForReview(shown.window.snapshot(), "device-setup-forced-dante.png");
    shown.clickTab(3);
    EXPECT_EQ(dialog.ZgetResourceScreen().ZgetDevice(), tolven);
    shown.clickDone();
    EXPECT_EQ(attachedPages(dialog), std::vector<int> {});

    dialog.ZsetDevice(quarvine);
    EXPECT_EQ(dialog.getCurrentTabIndex(), 3);
    EXPECT_EQ(dialog.ZgetAttachedIndex(), 3);
    EXPECT_EQ(dialog.ZgetResourceScreen().ZgetDevice(), quarvine);
    EXPECT_EQ(attachedPages(dialog), std::vector<int> { 3 });
    EXPECT_EQ(dialog.getNumTabs(), 5);
}

//==============================================================================
TEST(ZshowDeviceSetupDialog, givesEachKindOfDeviceItsDialogAndTitle)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    using Kind = ZDeviceSetupDialogKind;

    /** The device of a row, found on the row's own simulated network. */
    struct Site
    {
        virtual ~Site() = default;
        virtual ZPhysicalDevice* device() = 0;
    };
    struct DanteSite final : Site
    {
        ZDanteSetupTest::DanteNetwork network;
        ZPhysicalDevice* device() override { return network.device("Stage-Box"); }
    };
    struct QuarvineDanteSite final : Site
    {
        ZQuarvineDanteTest::MakerDevices devices { true };
        ZPhysicalDevice* device() override { return devices.start() ? devices.quarvine() : nullptr; }
    };
    struct MakerSite final : Site
    {
        enum Which
        {
            tolven,
            quarvine,
            bridge
        };
        MakerSite(const juce::String& model, std::vector<std::string> preparation, bool control, Which wanted)
            : network(model, preparation), which(wanted)
        {
            if (control)
                ZOptionCardTest::setModel(network, model, false);
        }
        ZPhysicalDevice* device() override
        {
            if (! network.start())
                return nullptr;
            if (which == bridge)
            {
                const auto id = network.net.bridgeId();
                auto* manager = ZPhysicalDeviceManager::ZgetInstance();
                ZpumpMessagesUntil([&] { return manager->ZgetPhysicalDevice(id) != nullptr; }, 10000);
                return manager->ZgetPhysicalDevice(id);
            }
            return which == quarvine ? network.quarvine() : network.tolven();
        }
        ZDeviceSetupTest::DeviceNetwork network;
        Which which;
    };

    const struct
    {
        const char* name;
        std::function<std::unique_ptr<Site>()> site;
        Kind kind;
        int title;
        std::function<bool(ZPhysicalDevice*)> shows;
    } rows[] = {
        { "a Dante device", [] { return std::make_unique<DanteSite>(); }, Kind::danteDevice, 185,
          [](ZPhysicalDevice* d)
          {
              auto* dialog = ZDanteDeviceSetupDialog::ZgetExistingInstance();
              return dialog != nullptr && dialog->ZgetDevice() == d && dialog->ZgetOwnDetail() != nullptr
                  && dialog->ZgetOwnDetail()->ZgetMappedPhysicalDevice() == d;
          } },
        { "a Quarvine device with its Dante part", [] { return std::make_unique<QuarvineDanteSite>(); },
          Kind::deviceWithDante, 216,
          [](ZPhysicalDevice* d)
          {
              auto* dialog = ZDeviceWithDanteSetupDialog::ZgetExistingInstance();
              return dialog != nullptr && dialog->ZgetDevice() == d && dialog->getNumTabs() == 8;
          } },
        { "a Tolven device that declares Dante without a Dante part",
          []
          {
              return std::make_unique<MakerSite>(danteDeclaringModel, std::vector { danteCardIdentity() }, false,
                                                 MakerSite::tolven);
          },
          Kind::deviceForceDante, 216,
          [](ZPhysicalDevice* d)
          {
              auto* dialog = ZDeviceForceDanteSetupDialog::ZgetExistingInstance();
              return dialog != nullptr && dialog->ZgetDevice() == d;
          } },
        { "a plain Quarvine device",
          [] {
              return std::make_unique<MakerSite>(juce::String(), std::vector<std::string> {}, false,
                                                 MakerSite::quarvine);
          },
          Kind::device, 216,
          [](ZPhysicalDevice* d)
          {
              auto* dialog = ZDeviceSetupDialog::ZgetExistingInstance();
              return dialog != nullptr && dialog->ZgetDevice() == d && dialog->getNumTabs() == 4;
          } },
        { "a Tolven control device",
          [] {
              return std::make_unique<MakerSite>("IOCARD_MAX=\"0\"", std::vector<std::string> {}, true,
                                                 MakerSite::tolven);
          },
          Kind::device, 216,
          [](ZPhysicalDevice* d)
          {
              auto* dialog = ZDeviceSetupDialog::ZgetExistingInstance();
              return dialog != nullptr && dialog->ZgetDevice() == d
                  && dynamic_cast<ZTolvenControlPhysicalDevice*>(d) != nullptr;
          } },
        { "a serial bridge",
          [] {
              return std::make_unique<MakerSite>(juce::String(), std::vector<std::string> {}, false, MakerSite::bridge);
          },
          Kind::serialBridge, 216,
          [](ZPhysicalDevice* d)
          {
              auto* dialog = ZIP232DeviceSetupDialog::ZgetExistingInstance();
              return dialog != nullptr && dialog->ZgetDevice() == d;
          } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto site = row.site();
        auto* device = site->device();
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(ZchooseDeviceSetupDialog(device), row.kind);
        EXPECT_EQ(ZshowDeviceSetupDialog(device), row.kind);
        EXPECT_TRUE(row.shows(device));
        // The dialog shown is the one in a window with the row's title.
        juce::DialogWindow* window = nullptr;
        for (auto* dialog : std::initializer_list<ZBaseDialog*> {
                 ZDanteDeviceSetupDialog::ZgetExistingInstance(), ZDeviceWithDanteSetupDialog::ZgetExistingInstance(),
                 ZDeviceForceDanteSetupDialog::ZgetExistingInstance(), ZDeviceSetupDialog::ZgetExistingInstance(),
                 ZIP232DeviceSetupDialog::ZgetExistingInstance() })
            if (dialog != nullptr && dialog->ZgetDialogWindow() != nullptr)
                window = dialog->ZgetDialogWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getName(), ZgetUIText(row.title));
        EXPECT_TRUE(window->isResizable());
        EXPECT_TRUE(window->escapeKeyPressed()) << "Escape closes it";
        ZpumpMessages(50);
        ZdestroyConsoleDialogs();
    }
    EXPECT_EQ(ZchooseDeviceSetupDialog(nullptr), Kind::none);
    EXPECT_EQ(ZshowDeviceSetupDialog(nullptr), Kind::none);
}

//==============================================================================
TEST(ZDanteDeviceSetupDialog, anotherDevicesObjectReplacesTheFirstOnlyAfterThePageLetGoOfIt)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    SweepAfterTest sweep;
    ZDanteSetupTest::DanteNetwork network;
    auto* box = network.device("Stage-Box");
    auto* plate = network.device("Wall-Plate");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(plate, nullptr);

    auto& dialog = *ZDanteDeviceSetupDialog::ZgetInstance();
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZDanteDeviceSetupDialog::ZdeleteInstance));
    EXPECT_EQ(dialog.getTabNames(), titlesOf({ 186, 187, 354, 190 }));
    ShownDialog shown(dialog);
    // Before any device a tab change attaches nothing.
    shown.clickTab(ZDanteDeviceSetupDialog::configTab);
    EXPECT_EQ(dialog.getCurrentTabIndex(), ZDanteDeviceSetupDialog::configTab);
    EXPECT_TRUE(nothingAttached(dialog));
    shown.clickTab(ZDanteDeviceSetupDialog::generalTab);

    dialog.ZsetDevice(box);
    auto* first = dialog.ZgetOwnDetail();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ZgetMappedPhysicalDevice(), box);
    auto& page = dialog.ZgetScreen(ZDanteDeviceSetupDialog::generalTab);
    EXPECT_EQ(page.ZgetDanteDevice(), first);
    ZGUITest::writeSnapshotForReview(shown.window.snapshot(), "dante-device-setup-general.png");

    std::vector<std::string> events;
    DisposalWatch watch(*first, page, events);
    dialog.onPageAttachment = [&](int tab, bool attached)
    {
        events.push_back((attached ? "attach " : "detach ") + std::to_string(tab));
        EXPECT_LE(attachedPages(dialog).size(), 1u);
    };
    dialog.ZsetDevice(plate);
    EXPECT_EQ(events, (std::vector<std::string> { "detach 0", "disposed after the page let go", "attach 0" }));
    ASSERT_NE(dialog.ZgetOwnDetail(), nullptr);
    EXPECT_EQ(dialog.ZgetOwnDetail()->ZgetMappedPhysicalDevice(), plate);
    EXPECT_EQ(page.ZgetDanteDevice(), dialog.ZgetOwnDetail());
    dialog.onPageAttachment = nullptr;

    AttachmentLog log(dialog);
    shown.clickThroughEveryTabChange(log);
    for (int tab = 0; tab < ZDanteDeviceSetupDialog::numTabs; ++tab)
    {
        shown.clickTab(tab);
        ZGUITest::writeSnapshotForReview(shown.window.snapshot(),
                                         ("dante-device-setup-" + std::to_string(tab) + ".png").c_str());
    }

    // "Done" after a tab change lets go of the current tab's page and disposes of the object.
    shown.clickTab(ZDanteDeviceSetupDialog::channelTab);
    EXPECT_EQ(dialog.ZgetScreen(ZDanteDeviceSetupDialog::channelTab).ZgetDanteDevice(), dialog.ZgetOwnDetail());
    shown.clickDone();
    EXPECT_TRUE(nothingAttached(dialog));
    EXPECT_EQ(dialog.ZgetOwnDetail(), nullptr);
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
}

TEST(ZDanteDeviceSetupDialog, aProjectsObjectIsShownWithoutBeingOwnedAndForgottenWhenItGoes)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    SweepAfterTest sweep;
    ZDanteSetupTest::DanteNetwork network;
    auto* box = network.device("Stage-Box");
    ASSERT_NE(box, nullptr);
    auto* detail = network.detail(*box);
    ASSERT_NE(detail, nullptr);

    auto& dialog = *ZDanteDeviceSetupDialog::ZgetInstance();
    ShownDialog shown(dialog);
    dialog.ZsetDevice(box);
    ASSERT_NE(dialog.ZgetOwnDetail(), nullptr);
    shown.clickTab(ZDanteDeviceSetupDialog::networkTab);

    dialog.ZsetDanteDevice(detail);
    EXPECT_EQ(dialog.ZgetOwnDetail(), nullptr) << "the object made for the device went";
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
    EXPECT_EQ(dialog.ZgetShownDetail(), detail);
    EXPECT_EQ(dialog.ZgetAttachedIndex(), ZDanteDeviceSetupDialog::networkTab) << "opened on the current tab";
    EXPECT_EQ(dialog.ZgetScreen(ZDanteDeviceSetupDialog::networkTab).ZgetDanteDevice(), detail);

    shown.clickTab(ZDanteDeviceSetupDialog::configTab);
    shown.clickDone();
    EXPECT_EQ(attachedPages(dialog), std::vector<int> {});
    EXPECT_EQ(dialog.ZgetShownDetail(), nullptr);
    EXPECT_EQ(network.container->ZgetChildrenOfType<ZDanteConnectionDetailDevice>().size(), 1)
        << "the project's object stays";

    // The project's object going while shown: the dialog forgets it, and the next tab change
    // attaches nothing.
    ZDanteDeviceSetupDialog::ZopenForDanteDevice(detail);
    ASSERT_NE(dialog.ZgetDialogWindow(), nullptr);
    EXPECT_EQ(dialog.ZgetDialogWindow()->getName(), ZgetUIText(185));
    EXPECT_EQ(attachedPages(dialog), std::vector<int> { ZDanteDeviceSetupDialog::configTab });
    dialog.ZleaveModalState();
    shown.window.place(dialog, { 0, 0, ZSetupTabbedDialog::dialogWidth, ZSetupTabbedDialog::dialogHeight });
    network.container.reset();
    EXPECT_EQ(attachedPages(dialog), std::vector<int> {});
    EXPECT_EQ(dialog.ZgetShownDetail(), nullptr);
    shown.clickTab(ZDanteDeviceSetupDialog::generalTab);
    EXPECT_TRUE(nothingAttached(dialog));
}

//==============================================================================
TEST(ZSetupTabbedDialogs, aDeviceRemovedWhileShownIsForgottenWithWhatWasMadeForIt)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    SweepAfterTest sweep;
    const struct
    {
        const char* name;
        std::function<ZSetupTabbedDialog&(ZPhysicalDevice*)> open;
        int tab;
    } dialogs[] = {
        { "device setup",
          [](ZPhysicalDevice* d) -> ZSetupTabbedDialog&
          {
              ZDeviceSetupDialog::ZgetInstance()->ZsetDevice(d);
              return *ZDeviceSetupDialog::ZgetInstance();
          },
          ZMakerDeviceSetupDialog::networkTab },
        { "device with Dante",
          [](ZPhysicalDevice* d) -> ZSetupTabbedDialog&
          {
              ZDeviceWithDanteSetupDialog::ZgetInstance()->ZsetDevice(d);
              return *ZDeviceWithDanteSetupDialog::ZgetInstance();
          },
          ZDeviceWithDanteSetupDialog::firstDanteTab + 1 },
        { "forced Dante",
          [](ZPhysicalDevice* d) -> ZSetupTabbedDialog&
          {
              ZDeviceForceDanteSetupDialog::ZgetInstance()->ZsetDevice(d);
              return *ZDeviceForceDanteSetupDialog::ZgetInstance();
          },
          ZMakerDeviceSetupDialog::networkTab },
    };
    for (const auto& d : dialogs)
    {
        SCOPED_TRACE(d.name);
        ZDeviceSetupTest::DeviceNetwork network;
        ASSERT_TRUE(network.start());
        const auto id = network.net.tolvenId();
        auto& dialog = d.open(network.tolven());
        ShownDialog shown(dialog);
        shown.clickTab(d.tab);
        ASSERT_EQ(attachedPages(dialog).size(), 1u);

        ASSERT_TRUE(ZPhysicalDeviceManager::ZgetInstance()->ZremovePhysicalDevice(id));
        EXPECT_TRUE(nothingAttached(dialog));
        if (auto* withDante = dynamic_cast<ZDeviceWithDanteSetupDialog*>(&dialog))
        {
            EXPECT_EQ(withDante->ZgetDanteDetail(), nullptr);
            EXPECT_EQ(withDante->ZgetDevice(), nullptr);
        }
        else
            EXPECT_EQ(dynamic_cast<ZMakerDeviceSetupDialog&>(dialog).ZgetDevice(), nullptr);
        // Nothing is attached to the device that went.
        shown.clickTab(0);
        EXPECT_EQ(attachedPages(dialog), std::vector<int> {});
        shown.clickDone();
    }

    // The Dante dialog, its Stage-Box polling statistics on the network tab.
    ZDanteSetupTest::DanteNetwork dante;
    auto* box = dante.device("Stage-Box");
    ASSERT_NE(box, nullptr);
    auto& dialog = *ZDanteDeviceSetupDialog::ZgetInstance();
    ShownDialog shown(dialog);
    dialog.ZsetDevice(box);
    shown.clickTab(ZDanteDeviceSetupDialog::networkTab);
    ASSERT_NE(box->ZgetDanteDeviceProxy(), nullptr);
    EXPECT_TRUE(box->ZgetDanteDeviceProxy()->ZisStatisticsPolling());
    auto* proxy = box->ZgetDanteDeviceProxy();
    ASSERT_TRUE(ZPhysicalDeviceManager::ZgetInstance()->ZremovePhysicalDevice(box->ZgetDeviceID64()));
    EXPECT_FALSE(proxy->ZisStatisticsPolling()) << "nobody shows the device's statistics any more";
    EXPECT_EQ(attachedPages(dialog), std::vector<int> {});
    EXPECT_EQ(dialog.ZgetOwnDetail(), nullptr);
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
    shown.clickTab(ZDanteDeviceSetupDialog::generalTab);
    EXPECT_EQ(attachedPages(dialog), std::vector<int> {});
}

TEST(ZSetupTabbedDialogs, theSweepDeletesTheFourDialogsFromTheirSlots)
{
    ZdestroyConsoleDialogs();
    ZDeviceSetupDialog::ZgetInstance();
    ZDeviceForceDanteSetupDialog::ZgetInstance();
    ZDeviceWithDanteSetupDialog::ZgetInstance();
    ZDanteDeviceSetupDialog::ZgetInstance();
    for (auto deleter : { &ZDeviceSetupDialog::ZdeleteInstance, &ZDeviceForceDanteSetupDialog::ZdeleteInstance,
                          &ZDeviceWithDanteSetupDialog::ZdeleteInstance, &ZDanteDeviceSetupDialog::ZdeleteInstance })
        EXPECT_TRUE(ZisConsoleDialogRegistered(deleter));
    ZdestroyConsoleDialogs();
    EXPECT_EQ(ZDeviceSetupDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZDeviceForceDanteSetupDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZDanteDeviceSetupDialog::ZgetExistingInstance(), nullptr);
    EXPECT_FALSE(ZisConsoleDialogRegistered(&ZDanteDeviceSetupDialog::ZdeleteInstance));
}
