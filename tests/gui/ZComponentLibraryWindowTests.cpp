#include "ZComponentLibraryTestSupport.h"
#include "ZTestSupport.h"
#include "ZWindowTestSupport.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZDragAndDropData.h"
#include "text/ZTextLookup.h"

#include "../model/ZLogCapture.h"
#include "../net/ZNetworkTestSupport.h"
#include "../net/ZTestHTTPServer.h"
#include "../net/ZUpdateTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace ZComponentLibraryTest;
using Library = ZComponentSelectionDisplay;

// The library in a real window: drags, double clicks and typing come through the window's peer as
// a user's would.
namespace
{
constexpr int luaDevice = 900004;
constexpr int luaDriver = 4000001;
constexpr const char* luaDeviceState = "(Devices)(Devices->Velmora)(Devices->Velmora->Audio Processors)";

const std::vector<Definition> windowCatalogue {
    { Library::deviceLibraryKind,
      R"d(ID="700001" NAME="A" DESC="Big processor" CAT1="Zanvor" CAT2="PROCESSOR" DISPLAY_ORDER="20" MANUFACTURER="Zanvor")d" },
    { Library::deviceLibraryKind,
      R"d(ID="700002" NAME="B" DESC="Small amplifier" CAT1="Zanvor" CAT2="AMPLIFIER" DISPLAY_ORDER="10" MANUFACTURER="Zanvor")d" },
    { Library::deviceLibraryKind,
      R"d(ID="700005" NAME="E" DESC="Tolven amplifier" CAT1="Zanvor" CAT2="AMPLIFIER" DISPLAY_ORDER="5" EXCLUDE_PROJECT_TYPE="(Quarvine)")d" },
    { Library::deviceLibraryKind,
      R"d(ID="700003" NAME="C" DESC="Ceiling speaker" CAT1="Halvoran" CAT2="SPEAKER" DISPLAY_ORDER="1" MANUFACTURER="Halvoran")d" },
    { Library::systemLibrary, R"d(ID="70010" NAME="L" DESC="Label" CAT1="DRAWING_ELEMENTS" DISPLAY_ORDER="2")d" },
    { Library::deviceLibraryKind,
      R"d(ID="900004" NAME="V" DESC="Audio matrix" CAT1="Velmora" CAT2="AUDIO_PROCESSOR" DISPLAY_ORDER="3" MANUFACTURER="Velmora" CTL_DRIVER_TYPE="1" CTL_PCOL="4000001")d" },
};

/** A driver file: XML type 15 with one definition of the driver. */
juce::String driverFile(int xmlType = 15, int definitionId = luaDriver)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n  <ZANVOR_HEADER XML_TYPE=\"" + juce::String(xmlType)
        + "\"></ZANVOR_HEADER>\n<LIBRARY>\n<DRIVER_DEF>\n<DEFINITION ID=\"" + juce::String(definitionId)
        + "\" NAME=\"VM16\" DESC=\"Audio matrix driver\" "
          "VERSION=\"1.0.0\"/>\n</DRIVER_DEF>\n<LUA_INTERFACE_DEF/>\n</LIBRARY>\n</ZANVOR>\n";
}

/** Writes a zip with the entries (name, text) made by Python's zipfile. */
void writeZip(const juce::File& zip, const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    zip.getParentDirectory().createDirectory();
    juce::String script = "import zipfile\nwith zipfile.ZipFile(r'''" + zip.getFullPathName() + "''', 'w') as z:\n";
    for (const auto& [name, text] : entries)
        script << "    z.writestr(r'''" << name << "''', r'''" << text << "''')\n";
    juce::uint32 exitCode = 1;
    const auto output = ZrunPython(script, exitCode);
    ASSERT_EQ(exitCode, 0u) << output;
}

/** Receives drops and keeps the kind and data of the last one. */
class RecordingDropTarget final : public juce::Component, public juce::DragAndDropTarget
{
public:
    bool isInterestedInDragSource(const SourceDetails&) override { return true; }
    void itemDropped(const SourceDetails& details) override
    {
        if (auto* data = ZDragAndDropData::ZfromDescription(details.description))
        {
            kind = data->ZgetKind();
            payload = data->ZgetData();
        }
        ++drops;
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::lightgrey); }

    int drops = 0;
    int kind = -1;
    void* payload = nullptr;
};

class ZComponentLibraryWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        cacheFolder().createDirectory();
        cacheFile().deleteFile();
    }

    void TearDown() override
    {
        library.reset();
        window.reset();
        cacheFile().deleteFile();
    }

    void show(const juce::String& driverURL = {})
    {
        catalogue = std::make_unique<Catalogue>(windowCatalogue);
        if (driverURL.isNotEmpty())
            catalogue->addDriver("ID=\"4000001\" NAME=\"VM16\" DESC=\"Audio matrix driver\" VERSION=\"1.0.0\" DL_URL=\""
                                 + driverURL + "\"");
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 560, 460));
        library = std::make_unique<Library>(catalogue->manager);
        window->place(*library, { 0, 0, 300, 460 });
        library->ZsetLibraryKind(Library::deviceLibrary);
        Library::ZrestoreBranchState(library->ZgetTree(Library::quarvineBrandTree), luaDeviceState);
        ZWidgetTest::settle();
    }

    /** The tree's entry of the definition, as it is now (a rebuild makes new ones). */
    ZLibraryEntryItem* entryOf(int definitionId) const
    {
        return findEntry(library->ZgetTree(Library::quarvineBrandTree),
                         [definitionId](ZLibraryEntryItem& entry) {
                             return entry.ZgetDefinition() != nullptr
                                 && entry.ZgetDefinition()->ZgetID() == definitionId;
                         });
    }

    /** A point on the entry's row, in the tree view's coordinates. */
    juce::Point<int> pointOn(ZLibraryEntryItem& entry) const
    {
        const auto row = entry.getItemPosition(true);
        return { row.getX() + 20, row.getCentreY() };
    }

    void doubleClickEntry(int definitionId)
    {
        auto* entry = entryOf(definitionId);
        ASSERT_NE(entry, nullptr);
        window->doubleClick(library->ZgetTreeView(), pointOn(*entry));
    }

    bool waitForTheInstallationToEnd()
    {
        return ZpumpMessagesUntil(
            [this] { return library->ZgetNumPendingInstallations() == 0 && ! driver().ZisDownloadPending(); }, 30000);
    }

    ZLuaDeviceDriverDefinition& driver() const
    {
        return *catalogue->manager.ZgetLuaDriverLibrary().ZfindDriver(luaDriver);
    }

    static juce::File cacheFolder() { return juce::File(ZSystemSettings::Zget().ZgetLuaDriverCacheFolder()); }
    static juce::File cacheFile() { return cacheFolder().getChildFile("Lua_4000001.xml"); }

    // The downloads come from the TLS test server: waits that its handshake survives on a machine
    // loaded by the whole suite.
    const ZScopedNetworkTiming timing { ZhttpTestTiming() };
    ScopedLibrarySettings settings;
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<ZWindowTest::Window> window;
    std::unique_ptr<Library> library;
};
} // namespace

TEST_F(ZComponentLibraryWindowTest, aDoubleClickInstallsTheDriverAndTheEntryBecomesDraggable)
{
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    writeZip(server.ZgetServedFile("drivers/vm16.zip"), { { "Lua_4000001.xml", driverFile() } });
    show(server.ZgetURL("/drivers/vm16.zip"));

    auto* entry = entryOf(luaDevice);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ZgetItemText(), "Audio matrix - Not Installed Yet.");
    EXPECT_FALSE(entry->ZisEnabled());
    EXPECT_EQ(entry->getTooltip(), ZgetStatusText(211));

    doubleClickEntry(luaDevice);
    entry = entryOf(luaDevice);
    EXPECT_EQ(entry->ZgetItemText(), "Audio matrix - Loading ...");
    EXPECT_FALSE(entry->ZisEnabled());
    doubleClickEntry(luaDevice); // while loading: nothing more is queued

    ASSERT_TRUE(waitForTheInstallationToEnd());
    entry = entryOf(luaDevice);
    EXPECT_EQ(entry->ZgetItemText(), "Audio matrix");
    EXPECT_TRUE(entry->ZisEnabled());
    EXPECT_EQ(entry->getTooltip(), ZgetStatusText(9));
    EXPECT_TRUE(driver().ZisCacheFileValid());
    EXPECT_EQ(server.ZgetServer().ZreadRequests(1).size(), 1u);
    ZWindowTest::Window::writeSnapshot(*library, "component-library-driver-installed");
}

TEST_F(ZComponentLibraryWindowTest, aFailedDownloadLeavesTheEntryNotInstalledAndNothingOutsideTheCache)
{
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    const struct
    {
        const char* name;
        std::vector<std::pair<juce::String, juce::String>> entries; // empty: nothing served (404)
        bool cacheFileStays;
    } cases[] = {
        { "an entry outside the folder", { { "Lua_4000001.xml", driverFile() }, { "../x", "escaped" } }, false },
        { "a file of another XML type", { { "Lua_4000001.xml", driverFile(3) } }, true },
        { "a driver definition that does not read", { { "Lua_4000001.xml", driverFile(15, 0) } }, false },
        { "HTTP 404", {}, false },
    };
    int served = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        cacheFile().deleteFile();
        cacheFolder().getSiblingFile("x").deleteFile();
        const auto path = "drivers/case" + juce::String(++served) + ".zip";
        if (! c.entries.empty())
            writeZip(server.ZgetServedFile(path), c.entries);
        show(server.ZgetURL("/" + path));

        doubleClickEntry(luaDevice);
        ASSERT_TRUE(waitForTheInstallationToEnd());
        auto* entry = entryOf(luaDevice);
        EXPECT_EQ(entry->ZgetItemText(), "Audio matrix - Not Installed Yet.");
        EXPECT_FALSE(entry->ZisEnabled());
        EXPECT_FALSE(driver().ZisCacheFileValid());
        EXPECT_FALSE(cacheFolder().getSiblingFile("x").exists());
        EXPECT_EQ(cacheFile().existsAsFile(), c.cacheFileStays);
        library.reset();
        window.reset();
    }
}

TEST_F(ZComponentLibraryWindowTest, aDownloadAddressThatIsNotHttpsIsRefusedWithALogLine)
{
    for (const char* url : { "http://10.77.0.2:1/vm16.zip", "file:///etc/passwd" })
    {
        SCOPED_TRACE(url);
        const ZLogCapture log;
        show(url);
        doubleClickEntry(luaDevice);
        EXPECT_EQ(library->ZgetNumPendingInstallations(), 0);
        EXPECT_FALSE(driver().ZisDownloadPending());
        EXPECT_EQ(entryOf(luaDevice)->ZgetItemText(), "Audio matrix - Not Installed Yet.");
        const auto lines = log.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&url](const std::string& line)
                                {
                                    return line
                                        == std::string("ZComponentSelectionDisplay::ZtreeItemDoubleClicked: Refused "
                                                       "driver download URL that is not https: ")
                                        + url;
                                }));
        library.reset();
        window.reset();
    }
}

TEST_F(ZComponentLibraryWindowTest, aRebuildDuringTheDownloadLeavesNoStaleEntryAndTheNewEntryEndsInstalled)
{
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    writeZip(server.ZgetServedFile("drivers/vm16.zip"), { { "Lua_4000001.xml", driverFile() } });
    show(server.ZgetURL("/drivers/vm16.zip"));

    doubleClickEntry(luaDevice);
    auto* before = entryOf(luaDevice);
    // The completion waits for the message thread, so the rebuild surely comes first.
    library->ZbuildLibraryTrees(true);
    auto* rebuilt = entryOf(luaDevice);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->ZgetItemText(), "Audio matrix - Loading ...");
    EXPECT_TRUE(driver().ZisDownloadPending());
    EXPECT_NE(before, nullptr);

    ASSERT_TRUE(waitForTheInstallationToEnd());
    rebuilt = entryOf(luaDevice);
    EXPECT_EQ(rebuilt->ZgetItemText(), "Audio matrix");
    EXPECT_TRUE(rebuilt->ZisEnabled());
    for (const auto& search : library->ZgetSearchList(Library::quarvineDeviceSearch))
        if (search->ZgetDefinition() == rebuilt->ZgetDefinition())
        {
            EXPECT_EQ(search->ZgetItemText(), "Velmora - Audio matrix");
        }
}

TEST_F(ZComponentLibraryWindowTest, aMouseDragFromAnEntryDeliversItsDropKindAndDefinition)
{
    show();
    RecordingDropTarget target;
    window->place(target, { 320, 20, 220, 400 });

    const struct
    {
        int definitionId;
        int kind;
    } cases[] = {
        { 700003, ZDragAndDropData::deviceDefinition },
        { 70010, ZDragAndDropData::systemComponentDefinition },
        { luaDevice, ZDragAndDropData::deviceDefinition }, // no driver known: an ordinary entry
    };
    Library::ZrestoreBranchState(library->ZgetTree(Library::quarvineBrandTree),
                                 juce::String(luaDeviceState)
                                     + "(Devices->Halvoran)(Devices->Halvoran->Speakers)(Other System Components)"
                                       "(Other System Components->Drawing Elements)");
    ZWidgetTest::settle();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.definitionId);
        auto* entry = entryOf(c.definitionId);
        ASSERT_NE(entry, nullptr);
        const int drops = target.drops;
        window->press(library->ZgetTreeView(), pointOn(*entry));
        window->dragTo(target, { 60, 100 }, 8);
        window->dragTo(target, { 80, 120 }, 4);
        window->release();
        // The drag image leaves after the drop; the next drag can start only then.
        EXPECT_TRUE(ZpumpMessagesUntil([this] { return ! library->isDragAndDropActive(); }, 5000));
        ASSERT_EQ(target.drops, drops + 1);
        EXPECT_EQ(target.payload, entry->ZgetDefinition());
        EXPECT_EQ(target.kind, c.kind);
    }
}

//==============================================================================
namespace
{
/** Typing into the search box needs the real keyboard focus: a display of its own. */
class ZComponentLibraryFocusTest : public ZComponentLibraryWindowTest
{
protected:
    void SetUp() override
    {
        if (std::string reason; ! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        ZComponentLibraryWindowTest::SetUp();
    }

    std::vector<std::string> results() const { return describe(library->ZgetSearchResultBranch()); }
};
} // namespace

TEST_F(ZComponentLibraryFocusTest, theSearchShowsMatchesOfTheFamilyAndEndsWithEscapeEmptyTextOrATab)
{
    show();
    auto& view = library->ZgetTreeView();
    auto& brand = library->ZgetTree(Library::quarvineBrandTree);
    const auto openBefore = openState(brand);
    ASSERT_TRUE(ZWindowTest::Window::focus(library->ZgetSearchBox()));

    window->typeText("A");
    EXPECT_TRUE(library->ZisSearchActive());
    EXPECT_EQ(view.getRootItem(), &library->ZgetSearchResultBranch());
    EXPECT_TRUE(library->ZgetDoneButton().isEnabled());
    // Quarvine only (not the Tolven amplifier), by display order, the maker's name searched too.
    EXPECT_EQ(results(),
              (std::vector<std::string> { "Halvoran - Ceiling speaker", "Label", "Velmora - Audio matrix",
                                          "Zanvor - Small amplifier", "Zanvor - Big processor" }));
    window->typeText("mp");
    EXPECT_EQ(results(), (std::vector<std::string> { "Zanvor - Small amplifier" }));
    ZWindowTest::Window::writeSnapshot(*library, "component-library-search");

    for (int i = 0; i < 3; ++i)
        window->pressKey(juce::KeyPress::backspaceKey);
    EXPECT_FALSE(library->ZisSearchActive());
    EXPECT_EQ(view.getRootItem(), &brand);
    EXPECT_EQ(openState(brand), openBefore);

    window->pressKey(juce::KeyPress::returnKey);
    EXPECT_TRUE(library->ZisSearchActive());
    EXPECT_TRUE(results().empty()) << "Return with an empty box shows an empty result";

    window->pressKey(juce::KeyPress::escapeKey);
    EXPECT_FALSE(library->ZisSearchActive());
    EXPECT_EQ(view.getRootItem(), &brand);
    EXPECT_EQ(openState(brand), openBefore);

    ASSERT_TRUE(ZWindowTest::Window::focus(library->ZgetSearchBox()));
    window->typeText("a");
    ASSERT_TRUE(library->ZisSearchActive());
    window->click(library->ZgetTypeTab());
    EXPECT_FALSE(library->ZisSearchActive());
    EXPECT_EQ(view.getRootItem(), &library->ZgetTree(Library::quarvineTypeTree));
    EXPECT_TRUE(library->ZgetSearchBox().isEmpty());

    library->ZsetLibraryKind(Library::projectPresetLibrary);
    ASSERT_TRUE(ZWindowTest::Window::focus(library->ZgetSearchBox()));
    window->typeText("a");
    EXPECT_TRUE(results().empty()) << "the presets are not searched";
}

TEST_F(ZComponentLibraryWindowTest, theWidgetsSitWhereTheKindPutsThemAndTheBackgroundIsTheSidePanels)
{
    show();
    const auto background = juce::Colour(Library::backgroundColour);
    struct Case
    {
        int kind;
        juce::Rectangle<int> tree;
        bool tabs;
    };
    for (const auto& c : { Case { Library::deviceLibrary, { 0, 45, 300, 415 }, true },
                           Case { Library::dspModuleLibrary, { 0, 25, 300, 435 }, false } })
    {
        SCOPED_TRACE(c.kind);
        library->ZsetLibraryKind(c.kind);
        ZWidgetTest::settle();
        EXPECT_EQ(library->ZgetTreeView().getBounds(), c.tree);
        EXPECT_EQ(library->ZgetManufacturerTab().isVisible(), c.tabs);
        if (c.tabs)
        {
            EXPECT_EQ(library->ZgetManufacturerTab().getBounds(), juce::Rectangle<int>(0, 25, 150, 20));
            EXPECT_EQ(library->ZgetTypeTab().getBounds(), juce::Rectangle<int>(150, 25, 150, 20));
        }
        EXPECT_EQ(library->ZgetSearchLabel().getBounds(), juce::Rectangle<int>(0, 4, 37, 18));
        EXPECT_EQ(library->ZgetSearchBox().getX(), 40);
        EXPECT_LE(library->ZgetSearchBox().getRight(), library->ZgetDoneButton().getX());
        EXPECT_FALSE(library->ZgetDoneButton().isEnabled());

        const auto drawn = library->createComponentSnapshot(library->getLocalBounds(), true, 1.0f);
        EXPECT_EQ(drawn.getPixelAt(38, 12), background) << "between the label and the box";
        EXPECT_EQ(drawn.getPixelAt(299, 1), background) << "above the Done button";
    }
}
