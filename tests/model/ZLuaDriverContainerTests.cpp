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
