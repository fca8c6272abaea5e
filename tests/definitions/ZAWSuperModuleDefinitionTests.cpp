#include "app/ZSystemSettings.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZAWSuperModuleDefinitionLibrary.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/detail/ZDefinitionReading.h"
#include "../model/ZLogCapture.h"
#include "ZDefinitionTestSupport.h"
#include "ZFuzzSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

/** The sub-modules in list order, each as name:classid:id{control=handle/mask/size ...}. */
std::string describe(const ZAWSuperModuleDefinition& definition)
{
    juce::StringArray parts;
    for (int i = 0; i < definition.ZgetNumSubModules(); ++i)
    {
        const auto* sub = definition.ZgetSubModule(i);
        juce::StringArray controls;
        for (int c = 0; c < sub->ZgetNumControls(); ++c)
        {
            const auto* control = sub->ZgetControl(c);
            controls.add(control->ZgetName() + "=" + juce::String::toHexString(int(control->ZgetHandle())) + "/"
                         + juce::String::toHexString(int(control->ZgetMask())) + "/"
                         + juce::String::toHexString(int(control->ZgetSize())));
        }
        parts.add(sub->ZgetName() + ":" + juce::String::toHexString(int(sub->ZgetClassID())) + ":"
                  + juce::String(sub->ZgetID()) + "{" + controls.joinIntoString(" ") + "}");
    }
    return parts.joinIntoString(" ").toStdString();
}

/** Every test starts and ends with an empty AW schematic store and no user library files. */
class ZAWSuperModuleTest : public ::testing::Test
{
protected:
    void SetUp() override { removeFiles(); }
    void TearDown() override
    {
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
        removeFiles();
    }

    static juce::File appFolder() { return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()); }
    static juce::File store() { return appFolder().getChildFile("AWSchematicStore"); }

    static void removeFiles()
    {
        store().deleteRecursively();
        ZObjectDefinitionLibrary::ZgetConfigFolder().deleteRecursively();
    }

    static void writeFile(const juce::File& file, const juce::String& text)
    {
        ASSERT_TRUE(file.getParentDirectory().createDirectory());
        ASSERT_TRUE(file.replaceWithText(text, false, false, "\n"));
    }

    static std::unique_ptr<ZAWSuperModuleDefinition> load(const juce::String& name, int* result = nullptr)
    {
        juce::XmlElement element("DEFINITION");
        element.setAttribute("ID", 9100);
        element.setAttribute("NAME", name);
        auto definition = std::make_unique<ZAWSuperModuleDefinition>();
        const int id = definition->ZloadXML(&element);
        if (result != nullptr)
            *result = id;
        return definition;
    }
};

const char* const fullList = R"([
  {"mod_name": "Tone", "classID": "0xBEEF0809", "ID": 12,
   "ctrlList": [{"ctrl_name": "lowGain", "handle": "0x0C000001", "mask": "0xFFFFFFFF", "size": "0x1"},
                {"ctrl_name": "highGain", "handle": "0C000002", "mask": "1", "size": "2"}]},
  {"mod_name": "Level", "classID": "BEEF0813", "ID": "7",
   "ctrlList": [{"ctrl_name": "gain", "handle": "0x0D000001", "mask": "0xFF", "size": "0x1"}]}
])";
const char* const fullDescription =
    "Tone:beef0809:12{lowGain=c000001/ffffffff/1 highGain=c000002/1/2} Level:beef0813:7{gain=d000001/ff/1}";

juce::String quoted(const juce::String& json)
{
    return "\"" + json.replace("\"", "\\\"") + "\"";
}
} // namespace

TEST_F(ZAWSuperModuleTest, controlListShapesReadAsTheFormatSays)
{
    const juce::String path = store().getChildFile("Amp.controlList").getFullPathName();
    const auto paddedTo = [](juce::int64 bytes)
    {
        const juce::String list(fullList);
        return list + juce::String::repeatedString(" ", int(bytes) - list.length());
    };
    constexpr auto largest = ZAWSuperModuleDefinition::maxControlListBytes;
    struct Case
    {
        const char* label;
        juce::String text;
        std::string expected;
        Lines log;
    };
    const Case cases[] = {
        { "plain array", fullList, fullDescription, {} },
        { "the array as one quoted string", quoted(fullList), fullDescription, {} },
        { "object root", R"({"mod_name": "Tone", "classID": "1"})", "", {} },
        { "duplicate sub-module: the second and its controls dropped",
          R"([{"mod_name": "A", "classID": "1", "ID": 1, "ctrlList": [{"ctrl_name": "x", "handle": "1", "mask": "1", "size": "1"}]},
              {"mod_name": "A", "classID": "2", "ID": 2, "ctrlList": [{"ctrl_name": "y", "handle": "2", "mask": "2", "size": "2"}]}])",
          "A:1:1{x=1/1/1}", { "ZAWSuperModuleDefinition::ZaddSubModule: Duplicate sub module name : A" } },
        { "duplicate control in one sub-module, the same control name in another",
          R"([{"mod_name": "A", "classID": "1", "ctrlList": [{"ctrl_name": "x", "handle": "1", "mask": "1", "size": "1"},
                                                              {"ctrl_name": "x", "handle": "2", "mask": "2", "size": "2"}]},
              {"mod_name": "B", "classID": "2", "ctrlList": [{"ctrl_name": "x", "handle": "3", "mask": "3", "size": "3"}]}])",
          "A:1:0{x=1/1/1} B:2:0{x=3/3/3}", { "ZAWSubModuleDefinition::ZaddControl: Duplicate control name : x" } },
        { "incomplete entries skipped silently, ctrlList not an array ignored",
          R"([{"mod_name": "NoClass"}, {"classID": "1"}, 5, "text",
              {"mod_name": "A", "classID": "1", "ctrlList": [{"ctrl_name": "x", "handle": "1", "mask": "1"}, 3,
                                                              {"ctrl_name": "y", "handle": "1", "mask": "1", "size": "4"}]},
              {"mod_name": "B", "classID": "2", "ctrlList": {"ctrl_name": "z", "handle": "1", "mask": "1", "size": "1"}}])",
          "A:1:0{y=1/1/4} B:2:0{}", {} },
        { "numbers: hex digits of a JSON number, leading decimal digits of ID, clamped ID",
          R"([{"mod_name": "A", "classID": 10, "ID": "12abc"}, {"mod_name": "B", "classID": "0xbeef086B", "ID": "-3"},
              {"mod_name": "C", "classID": "g0x1z", "ID": "99999999999"}])",
          "A:10:12{} B:beef086b:-3{} C:1:2147483647{}", {} },
        { "not JSON", "[{\"mod_name\": ", "",
          { "ZAWSuperModuleDefinition::ZloadSuperModuleControlList: Error loading in control list : "
            "1:15: error: Syntax error",
            "ZAWSuperModuleDefinition->ZloadXML: Error loading super module control list." } },
        { "empty file", "", "", {} },
        { "the largest list read", paddedTo(largest), fullDescription, {} },
        { "a byte more", paddedTo(largest + 1), "",
          { "ZAWSuperModuleDefinition::ZloadSuperModuleControlList: Control list larger than 4194304 bytes, not read : "
                + path.toStdString(),
            "ZAWSuperModuleDefinition->ZloadXML: Error loading super module control list." } },
        { "what the framework's parser would assert on", R"([{"": 1}, -x])", "",
          { "ZAWSuperModuleDefinition::ZloadSuperModuleControlList: Error loading in control list : Empty property name",
            "ZAWSuperModuleDefinition->ZloadXML: Error loading super module control list." } },
        { "nesting too deep for the parser's stack", juce::String::repeatedString("[", 200000), "",
          { "ZAWSuperModuleDefinition::ZloadSuperModuleControlList: Error loading in control list : "
            "Nesting deeper than 64 levels",
            "ZAWSuperModuleDefinition->ZloadXML: Error loading super module control list." } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        writeFile(store().getChildFile("Amp.controlList"), c.text);
        ZLogCapture log;
        int result = 0;
        const auto definition = load("Amp", &result);
        EXPECT_EQ(result, 9100) << "a control list never refuses the definition";
        EXPECT_EQ(describe(*definition), c.expected);
        EXPECT_EQ(log.lines(), c.log);
    }

    store().deleteRecursively();
    ZLogCapture log;
    int result = 0;
    EXPECT_EQ(describe(*load("Amp", &result)), "");
    EXPECT_EQ(result, 9100);
    EXPECT_EQ(log.lines(), (Lines { "ZAWSuperModuleDefinition::ZloadSuperModuleControlList: File Not Found : " + path.toStdString(),
                                    "ZAWSuperModuleDefinition->ZloadXML: Error loading super module control list." }));
}

TEST_F(ZAWSuperModuleTest, aNameThatIsNoPlainFileNameOpensNothingOutsideTheStore)
{
    // Readable lists wait where each refused name would lead.
    writeFile(appFolder().getChildFile("x.controlList"), fullList);
    writeFile(store().getChildFile("a/b.controlList"), fullList);
    writeFile(store().getChildFile("...controlList"), fullList);

    for (const juce::String name : { "../x", "a/b", "a\\b", "..", "line\nbreak", "C:x", "" })
    {
        SCOPED_TRACE(name.toStdString());
        ZLogCapture log;
        int result = 0;
        const auto definition = load(name, &result);
        EXPECT_EQ(definition->ZgetNumSubModules(), 0);
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("ZAWSuperModuleDefinition::ZloadSuperModuleControlList: Module name is not a plain file "
                                 "name, no control list read : ", 0),
                  0u);
        EXPECT_FALSE(definition->ZloadSuperModuleControlList());
    }

    // A name with dots that stays inside the store is a plain name.
    writeFile(store().getChildFile("v1..2.controlList"), fullList);
    EXPECT_EQ(describe(*load("v1..2")), fullDescription);
}

TEST_F(ZAWSuperModuleTest, namesWithTheSameHashStayTwo)
{
    const auto first = juce::String(juce::CharPointer_UTF8("A\xc4\xac")); // U+012C
    const auto second = juce::String(juce::CharPointer_UTF8("B\xc3\x87")); // U+00C7
    ASSERT_EQ(ZDefinitionReading::zhashName(first), ZDefinitionReading::zhashName(second));

    ZAWSuperModuleDefinition definition;
    for (const auto& name : { first, second })
    {
        auto sub = std::make_unique<ZAWSubModuleDefinition>(name, 1, 1);
        EXPECT_TRUE(sub->ZaddControl(std::make_unique<ZAWControlDefinition>(first, 1, 1, 1)));
        EXPECT_TRUE(sub->ZaddControl(std::make_unique<ZAWControlDefinition>(second, 2, 2, 2)));
        EXPECT_EQ(sub->ZgetNumControls(), 2);
        EXPECT_TRUE(definition.ZaddSubModule(std::move(sub)));
    }
    ASSERT_EQ(definition.ZgetNumSubModules(), 2);
    EXPECT_EQ(definition.ZfindSubModule(second)->ZgetName(), second);
    EXPECT_EQ(definition.ZfindSubModule(first)->ZfindControl(second)->ZgetHandle(), 2u);
    EXPECT_EQ(definition.ZgetSubModule(2), nullptr);
    EXPECT_EQ(definition.ZgetSubModule(-1), nullptr);
}

TEST_F(ZAWSuperModuleTest, theLibraryLoadsAtStartUpAndEverySubModuleFindsItsAWModule)
{
    writeFile(ZObjectDefinitionLibrary::ZgetConfigFolder().getChildFile("AWSuperModuleComponentList.xml"),
              ZDefinitionTest::libraryText(R"(<DEFINITION ID="9101" NAME="ChannelStrip" DESC="Channel strip"></DEFINITION>
    <DEFINITION ID="9102" NAME="MeteredMute" DESC="Metered mute"></DEFINITION>)"));
    writeFile(store().getChildFile("ChannelStrip.controlList"), quoted(R"([
  {"mod_name": "Tone1", "classID": "0xBEEF0809", "ID": 21, "ctrlList": [
    {"ctrl_name": "lowGain", "handle": "0x15000001", "mask": "0xFFFFFFFF", "size": "0x1"},
    {"ctrl_name": "highFreq", "handle": "0x15000004", "mask": "0xFFFFFFFF", "size": "0x1"}]},
  {"mod_name": "Gain1", "classID": "0xBEEF0813", "ID": 22, "ctrlList": [
    {"ctrl_name": "gain", "handle": "0x16000001", "mask": "0xFFFFFFFF", "size": "0x1"},
    {"ctrl_name": "smoothingTime", "handle": "0x16000002", "mask": "0xFFFFFFFF", "size": "0x1"}]},
  {"mod_name": "Trim1", "classID": "0xBEEF0814", "ID": 23, "ctrlList": [
    {"ctrl_name": "gain", "handle": "0x17000001", "mask": "0xFFFFFFFF", "size": "0x8"}]}
])"));
    writeFile(store().getChildFile("MeteredMute.controlList"), R"([
  {"mod_name": "Mute1", "classID": "0xBEEF081C", "ID": 31, "ctrlList": [
    {"ctrl_name": "isMuted", "handle": "0x1F000001", "mask": "0x1", "size": "0x1"}]},
  {"mod_name": "Meter1", "classID": "0xBEEF086B", "ID": 32, "ctrlList": [
    {"ctrl_name": "value", "handle": "0x20000001", "mask": "0xFFFFFFFF", "size": "0x2"},
    {"ctrl_name": "meterType", "handle": "0x20000002", "mask": "0xFFFFFFFF", "size": "0x1"}]}
])");

    auto& manager = ZDefinitionLibraryManager::Zget();
    ZLogCapture log;
    ASSERT_TRUE(manager.ZloadDefinitionLibraries());
    EXPECT_EQ(log.lines(), Lines {});

    auto& library = manager.ZgetAWSuperModuleLibrary();
    ASSERT_EQ(library.ZgetNumDefinitions(), 2);
    int subModules = 0, controls = 0;
    for (const int id : { 9101, 9102 })
    {
        const auto* definition = dynamic_cast<const ZAWSuperModuleDefinition*>(manager.ZgetDefinition(id));
        ASSERT_NE(definition, nullptr);
        for (int i = 0; i < definition->ZgetNumSubModules(); ++i, ++subModules)
        {
            const auto* sub = definition->ZgetSubModule(i);
            const auto* module = manager.ZgetAWDSPLibrary().ZgetDefinitionByClassID(sub->ZgetClassID());
            ASSERT_NE(module, nullptr) << sub->ZgetName();
            for (int c = 0; c < sub->ZgetNumControls(); ++c, ++controls)
                EXPECT_NE(module->ZfindParameterByName(sub->ZgetControl(c)->ZgetName()), nullptr)
                    << sub->ZgetName() << "." << sub->ZgetControl(c)->ZgetName();
        }
    }
    EXPECT_EQ(subModules, 5);
    EXPECT_EQ(controls, 8);
}

TEST_F(ZAWSuperModuleTest, aDefinitionTheModuleReaderRefusesIsLoggedUnderTheLibrary)
{
    ZAWSuperModuleDefinitionLibrary library;
    ZLogCapture log;
    EXPECT_FALSE(library.zloadComponentDefinition(*ZDefinitionTest::element(R"(<DEFINITION NAME="NoId"/>)")));
    EXPECT_EQ(library.ZgetNumDefinitions(), 0);
    const auto lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "ZAWSuperModuleDefinitionLibrary->zloadComponentDefinition: Invalid definition detected!! "
                            "Skipping definition!");
}

TEST(ZAWSuperModuleFuzz, mangledControlListsNeverFailUnsafely)
{
    const std::string base = juce::String(fullList).toStdString();
    const std::string quotedBase = quoted(fullList).toStdString();
    static const char pieces[] = "[]{}\"\\,:0123456789abcdefx-.eE \n\x01\xc3\xff";
    Zfuzz(23, 4000, [&](juce::Random& random) {
        std::string text = random.nextBool() ? base : quotedBase;
        for (int edits = 1 + random.nextInt(8); --edits >= 0 && ! text.empty();)
        {
            const auto at = size_t(random.nextInt(int(text.size())));
            switch (random.nextInt(4))
            {
                case 0: text.erase(at, size_t(1 + random.nextInt(6))); break;
                case 1: text.insert(at, size_t(1 + random.nextInt(3)), pieces[random.nextInt(int(sizeof(pieces) - 1))]); break;
                case 2: text[at] = pieces[random.nextInt(int(sizeof(pieces) - 1))]; break;
                default: text.resize(at); break;
            }
        }
        if (random.nextInt(50) == 0)
            text.insert(0, size_t(random.nextInt(300)), random.nextBool() ? '[' : '{');

        ZAWSuperModuleDefinition definition;
        definition.ZreadControlListText(ZtextFromUTF8Bytes(text.data(), int(text.size())));
        std::set<juce::String> names;
        for (int i = 0; i < definition.ZgetNumSubModules(); ++i)
        {
            const auto* sub = definition.ZgetSubModule(i);
            ASSERT_TRUE(names.insert(sub->ZgetName()).second) << text;
            ASSERT_EQ(definition.ZfindSubModule(sub->ZgetName()), sub);
            std::set<juce::String> controlNames;
            for (int c = 0; c < sub->ZgetNumControls(); ++c)
                ASSERT_TRUE(controlNames.insert(sub->ZgetControl(c)->ZgetName()).second) << text;
        }
    });
}
