#include "ZLogCapture.h"
#include "ZModelTestSupport.h"

#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZLuaDriverContainer.h"
#include "model/ZObjectPropertySet.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
/** No Lua page class is registered yet: this page stands in for its id for one test. It knows the
    driver keys it was given and the driver it was bound to. */
class TestLuaPage : public ZNamedContainer,
                    public ZLuaPanelPageInterface
{
public:
    void ZrebindToDriver(int driverId) override { boundDriver = driverId; }
    void ZaddDriverParameterKeys(juce::StringArray& keys) const override { keys.addArray(pageKeys); }
    bool ZwriteXML(juce::OutputStream& stream, int mode, int a, int b) override
    {
        return ZwriteText("\n<LUA_PANEL", stream) && ZNamedContainer::ZwriteXML(stream, mode, a, b)
            && ZwriteText("\n</LUA_PANEL>", stream);
    }

    int boundDriver = -1;
    juce::StringArray pageKeys;
};

struct TestLuaPageClass
{
    TestLuaPageClass() { EXPECT_TRUE(page.ZisInstalled()); }

    ZObjectFactory::ZScopedTestClass page { ZObjectFactory::Zget(), "TestLuaPage", { ZLuaDriverContainer::luaPanelDefinitionId },
                                            [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestLuaPage(); } };
};

std::unique_ptr<ZLuaDriverContainer> makeDriverDocument()
{
    auto document = make<ZLuaDriverContainer>(ZLuaDriverContainer::definitionId);
    EXPECT_NE(document, nullptr);
    return document;
}

std::string fileText(const juce::File& file)
{
    return ZreadFileBytes(file);
}
} // namespace

TEST(ZLuaDriverContainerTest, settersMarkTheDocumentOnlyOnAChange)
{
    const ZLuaDeviceDriverDefinitionLibrary names; // fresh driver-name tables
    auto document = makeDriverDocument();
    document->ZsetModifiedFlag(false);

    document->ZsetDriverID(4500123);
    EXPECT_TRUE(document->ZisModified());
    EXPECT_EQ(document->ZgetDriverDefinition().ZgetControlProtocolID(), 4500123) << "a driver is its own protocol";

    using Setter = std::function<void(ZLuaDriverContainer&)>;
    const std::vector<std::pair<const char*, Setter>> unchanged {
        { "id", [](auto& d) { d.ZsetDriverID(4500123); } },
        { "name", [](auto& d) { d.ZsetDriverName(d.ZgetDriverName()); } },
        { "script", [](auto& d) { d.ZsetScriptText(d.ZgetScriptText()); } },
        { "inputs", [](auto& d) { d.ZsetNumInputs(0); } },
        { "network inputs", [](auto& d) { d.ZsetNumNetInputs(0); } },
        { "adding a parameter", [](auto& d) { int index = 0; d.ZaddParameter(index); } },
    };
    for (const auto& [what, set] : unchanged)
    {
        document->ZsetModifiedFlag(false);
        set(*document);
        EXPECT_FALSE(document->ZisModified()) << what;
    }

    const std::vector<std::pair<const char*, Setter>> changed {
        { "name", [](auto& d) { d.ZsetDriverName("Projector"); } },
        { "description", [](auto& d) { d.ZsetDriverDescription("A projector"); } },
        { "categories", [](auto& d) { d.ZsetFirstCategory("Video"); } },
        { "second category", [](auto& d) { d.ZsetSecondCategory("Projectors"); } },
        { "maker", [](auto& d) { d.ZsetManufacturer("Me"); } },
        { "version", [](auto& d) { d.ZsetDriverVersion("2.0"); } },
        { "author", [](auto& d) { d.ZsetDriverAuthor("ann"); } },
        { "script", [](auto& d) { d.ZsetScriptText("return"); } },
        { "outputs", [](auto& d) { d.ZsetNumOutputs(4); } },
    };
    for (const auto& [what, set] : changed)
    {
        document->ZsetModifiedFlag(false);
        set(*document);
        EXPECT_TRUE(document->ZisModified()) << what;
    }

    // The network flag follows both network counts.
    document->ZsetNumNetOutputs(2);
    document->ZsetNumNetInputs(0);
    EXPECT_TRUE(document->ZhasNetwork());
    document->ZsetNumNetOutputs(0);
    EXPECT_FALSE(document->ZhasNetwork());
}

TEST(ZLuaDriverContainerTest, aSavedDriverLoadsBackAndASecondSaveDiffersOnlyInItsModifiedDate)
{
    const TestLuaPageClass pageClass;
    ZTempFolder folder;
    auto document = makeDriverDocument();
    document->ZsetDriverID(4500200);
    document->ZsetDriverName("Projector");
    document->ZsetScriptText("local a = \"<&>\"\nreturn a\n");
    for (int i = 0; i < 3; ++i)
    {
        int index = -1;
        EXPECT_EQ(document->ZaddParameter(index)->ZgetID(), i);
        EXPECT_EQ(index, i);
    }
    auto* page = dynamic_cast<TestLuaPage*>(document->ZcreateDefaultChild());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ZgetName(), "Page 1");
    document->ZgetDriverDefinition().ZsetModifiedDate("2000-01-01 00:00:00");

    const auto target = folder.ZgetChildFile("Projector.xml");
    ASSERT_TRUE(document->ZsaveDriverXML(target));
    EXPECT_FALSE(document->ZisModified());
    EXPECT_EQ(page->boundDriver, 4500200) << "pages are bound to the driver on saving";
    EXPECT_NE(document->ZgetModifiedDate(), "2000-01-01 00:00:00");
    EXPECT_EQ(document->ZgetDriverDefinition().ZgetSignature(),
              ZLuaDeviceDriverDefinition::ZmakeSignature(document->ZgetDriverDescription(), document->ZgetManufacturer(),
                                                         document->ZgetDriverAuthor(), document->ZgetCreatedDate()));
    juce::uint32 exitCode = 1;
    const auto lint = ZrunTool({ "xmllint", "--noout", target.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << lint;
    EXPECT_EQ(folder.ZgetFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1) << "no temporary left";
    EXPECT_FALSE(juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).getChildFile("temp_LuaDriver.xml").exists());

    const auto first = fileText(target);
    auto reloaded = makeDriverDocument();
    ASSERT_TRUE(reloaded->ZloadDriverXML(target.getFullPathName()));
    EXPECT_FALSE(reloaded->ZisModified());
    EXPECT_EQ(reloaded->ZgetScriptText(), "local a = \"<&>\"\nreturn a\n");
    EXPECT_EQ(reloaded->ZgetParameterCount(), 3);
    EXPECT_EQ(reloaded->ZgetNumChildren(), 1);

    // Saved again a second later, only M_DATE differs.
    juce::Thread::sleep(1100);
    const auto second = folder.ZgetChildFile("Again.xml");
    ASSERT_TRUE(reloaded->ZsaveDriverXML(second));
    auto withoutModifiedDate = [](std::string text) {
        const auto at = text.find(" M_DATE=\"");
        return at == std::string::npos ? text : text.erase(at, std::string(" M_DATE=\"2000-01-01 00:00:00\"").size());
    };
    EXPECT_NE(fileText(second), first);
    EXPECT_EQ(withoutModifiedDate(fileText(second)), withoutModifiedDate(first));

    // The file installs into the driver library as it is.
    ZLuaDeviceDriverDefinitionLibrary library;
    EXPECT_TRUE(library.ZinstallLuaDriverXML(target.getFullPathName()));
    ASSERT_NE(library.ZfindDriver(4500200), nullptr);
    EXPECT_EQ(library.ZfindDriverByName(document->ZgetDriverDefinition().ZgetSignature()), 4500200);
}

TEST(ZLuaDriverContainerTest, aFailedSaveKeepsTheTargetAndTheModifiedFlag)
{
    ZLogCapture log;
    ZTempFolder folder;
    auto document = makeDriverDocument();
    document->ZsetDriverID(4500201);
    const auto target = folder.ZgetChildFile("Kept.xml");
    ASSERT_TRUE(target.replaceWithText("old"));
    ASSERT_TRUE(target.setReadOnly(true));
    EXPECT_FALSE(document->ZsaveDriverXML(target));
    EXPECT_TRUE(document->ZisModified());
    target.setReadOnly(false);
    EXPECT_EQ(fileText(target), "old");
    EXPECT_FALSE(document->ZsaveDriverXML(folder.ZgetFolder())) << "a folder is no target";
}

TEST(ZLuaDriverContainerTest, driverFilesWithoutTheirPartsAreRefusedWithTheirLogLines)
{
    ZLogCapture log;
    ZTempFolder folder;
    const auto frame = [](const std::string& library) {
        return "<?xml version=\"1.0\"?>\n<ZANVOR><ZANVOR_HEADER XML_TYPE=\"15\"/>" + library + "</ZANVOR>";
    };
    struct Case
    {
        const char* what;
        std::string text; // empty: no file
        std::vector<std::string> lines;
        int loadedId; // the definition's id afterwards
    };
    const auto path = folder.ZgetChildFile("dir\\Driver.xml").getFullPathName();
    const Case cases[] {
        { "missing", "", { ("ZLuaDriverContainer::ZloadDriverXML: Driver file does not exists :" + path).toStdString() }, 0 },
        { "not XML", "<ZANVOR>", { "" /* the reader's own line */, "ZLuaDriverContainer::ZloadDriverXML: Cannot Parse XML from file:Driver.xml *** Error : " }, 0 },
        { "another root", "<OTHER><LIBRARY/></OTHER>", {}, 0 },
        { "no library", frame(""), {}, 0 },
        { "no driver", frame("<LIBRARY><LUA_INTERFACE_DEF/></LIBRARY>"), { "ZLuaDriverContainer::ZloadXML: Driver tag not found!" }, 0 },
        { "a built-in id", frame("<LIBRARY><DRIVER_DEF><DEFINITION ID=\"80000\"/></DRIVER_DEF><LUA_INTERFACE_DEF/></LIBRARY>"),
          { "ZLuaDriverContainer::ZloadXML: Driver tag not found!" }, 0 },
        { "no interface", frame("<LIBRARY><DRIVER_DEF><DEFINITION ID=\"4500300\"/></DRIVER_DEF></LIBRARY>"),
          { "ZLuaDriverContainer::ZloadXML: Interface tag not found!" }, 4500300 },
    };
    for (const auto& c : cases)
    {
        const juce::File file(path);
        file.deleteFile();
        if (! c.text.empty())
            file.replaceWithData(c.text.data(), c.text.size());
        auto document = makeDriverDocument();
        log.clear();
        EXPECT_FALSE(document->ZloadDriverXML(path)) << c.what;
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), c.lines.size()) << c.what;
        for (size_t i = 0; i < lines.size(); ++i)
        {
            if (! c.lines[i].empty())
            {
                EXPECT_EQ(lines[i].substr(0, c.lines[i].size()), c.lines[i]) << c.what;
            }
        }
        EXPECT_EQ(document->ZgetDriverID(), c.loadedId) << c.what;
    }
}

TEST(ZLuaDriverContainerTest, keysEditorsCopiesAndTheKeyListRow)
{
    const TestLuaPageClass pageClass;
    auto document = makeDriverDocument();
    document->ZsetDriverID(4500400);
    auto* first = dynamic_cast<TestLuaPage*>(document->ZcreateDefaultChild());
    auto* second = dynamic_cast<TestLuaPage*>(document->ZcreateDefaultChild());
    ASSERT_TRUE(first != nullptr && second != nullptr);

    ZObjectPropertySet properties;
    ASSERT_TRUE(document->ZfillPropertyList(properties, true, false));
    ASSERT_TRUE(properties.ZhasValue(ZLuaDriverContainer::keyListPropertyId)) << "shown even when empty";
    EXPECT_EQ(properties.ZgetSlot(ZLuaDriverContainer::keyListPropertyId)->ZgetValue().toString(), "");
    for (const int hidden : { 1, 3, 4, 5, 6, 7, 8, 9, 22 })
        EXPECT_FALSE(properties.ZhasValue(hidden)) << hidden;

    first->pageKeys = { "Power", "Input" };
    second->pageKeys = { "Input", "Volume" };
    document->ZupdateKeyList();
    EXPECT_EQ(document->ZgetKeyListText(), "Input\nPower\nVolume\n");

    // No editor class is built yet: the list stays empty rather than holding nulls.
    ZLogCapture log;
    int panelType = 0;
    juce::OwnedArray<ZBaseObject> editors;
    EXPECT_TRUE(document->ZcreateObjectEditor(nullptr, panelType, editors));
    EXPECT_EQ(panelType, 1);
    EXPECT_EQ(editors.size(), 0);
    log.clear();
    EXPECT_EQ(document->ZcreateObjectEditorForChild(nullptr, document.get()), nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string> { "ZLuaDriverContainer::ZcreateObjectEditorForChild: Child not found!" });

    // A copy into another driver document takes the pages and the definition.
    document->ZsetScriptText("return 7");
    auto copy = makeDriverDocument();
    ASSERT_TRUE(document->ZcloneChildrenInto(*copy));
    EXPECT_EQ(copy->ZgetNumChildren(), 2);
    EXPECT_EQ(copy->ZgetDriverID(), 4500400);
    EXPECT_EQ(copy->ZgetScriptText(), "return 7");
}

TEST(ZLuaDriverContainerTest, withoutAPageClassTheDefaultPageIsRefused)
{
    ZLogCapture log;
    auto document = makeDriverDocument();
    EXPECT_EQ(document->ZcreateDefaultChild(), nullptr);
    const auto lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "ZLuaDriverContainer::ZcreateDefaultChild: Error creating child panel");
}
