#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZDefinitionTestSupport.h"
#include "ZGenericProtocolChecker.h"
#include "ZTestSupport.h"
#include "app/ZNamedResources.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZGenericProtocolDefinitionLibrary.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "thirdparty/protocol/ZGenericMessage.h"

#include <gtest/gtest.h>

using Manager = ZDefinitionLibraryManager;

namespace
{
constexpr const char* embeddedLibrary = "ZanvorGenericProtocolConf_xml";

/** Every test starts with empty libraries and no user files, and leaves them so. */
class ZGenericProtocolDefinitionTest : public ::testing::Test
{
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }

    static void clear()
    {
        ZObjectDefinitionLibrary::ZgetConfigFolder().deleteRecursively();
        Manager::Zget().ZclearDefinitionLibraries();
    }

    static void writeUserFile(const juce::String& definitions)
    {
        const auto folder = ZObjectDefinitionLibrary::ZgetConfigFolder();
        ASSERT_TRUE(folder.createDirectory());
        ASSERT_TRUE(folder.getChildFile(ZGenericProtocolDefinitionLibrary::customFileName)
                        .replaceWithText(ZDefinitionTest::libraryText(definitions)));
    }

    static std::string written(const ZObjectDefinition& definition)
    {
        juce::MemoryOutputStream stream;
        return definition.ZwriteXMLAttribute(stream) ? stream.toString().toStdString() : "<refused/>";
    }
};

/** A small custom protocol: one outgoing message with a value table, one reply. */
juce::String customProtocol(int id, const juce::String& name, bool custom = true)
{
    return "<DEFINITION ID=\"" + juce::String(id) + "\" NAME=\"" + name + "\" DESC=\"Custom &amp; &lt;test&gt;\" CAT1=\"GENERIC_PROTOCOL\" "
           "MANUFACTURER=\"Someone\" OEM=\"OEM_ALL\" REGION=\"All\"" + (custom ? " CUSTOM=\"TRUE\"" : "")
           + " REMOTE_PORT=\"5000\" TRANSPORT=\"1\" FRAME_TYPE=\"4\" PROCESS_MESSAGE_ID_LIST=\"2\">"
             "<VALUE_TABLE TABLE_ID=\"3\" NUM_DECIMAL=\"0\"><ENTRY DSP=\"0\" UI=\"0\" DS=\"Off\"/></VALUE_TABLE>"
             "<VALUE_TABLE TABLE_ID=\"4\" NUM_DECIMAL=\"1\"><ENTRY DSP=\"0\" UI=\"0\" DS=\"0.0\"/></VALUE_TABLE>"
             "<MSG ID=\"1\" NAME=\"Write\" DESC=\"\" IN_OUT=\"0\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\" IS_VALUE=\"TRUE\"/></MSG>"
             "<MSG ID=\"2\" NAME=\"Reply\" DESC=\"\" LOOKUP_TABLE=\"3\" IN_OUT=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\" IS_VALUE=\"TRUE\"/></MSG>"
             "<MSG ID=\"5\" NAME=\"Read\" DESC=\"\" LOOKUP_TABLE=\"4\" IN_OUT=\"0\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\" DEFINED_V=\"1\"/></MSG>"
             "<MSG ID=\"6\" NAME=\"Orphan\" DESC=\"\" LOOKUP_TABLE=\"9\" IN_OUT=\"0\"/>"
             "</DEFINITION>";
}

juce::File resourceFile(const ZTempFolder& folder, const char* name)
{
    int size = 0;
    const char* data = ZgetNamedResource(name, size);
    const auto file = folder.ZgetChildFile(name);
    if (data != nullptr)
        file.replaceWithData(data, (size_t) size);
    return file;
}

/** The whole library: each protocol on its own, every device protocol named by a 3rd-party
    device, and every frame, field, checksum and table kind in use somewhere. */
constexpr auto libraryChecks = R"PY(
protocols = ET.parse(protocol_path).getroot().find("LIBRARY").findall("DEFINITION")
devices = ET.parse(device_path).getroot().find("LIBRARY").findall("DEFINITION")
problems, kinds = check_protocols(protocols)
ids = kinds["ids"]

named = set()
for d in devices:
    if "CTL_PCOL" in d.attrib and int(d.get("CTL_DRIVER_TYPE", "0")) == 0:
        pid = int(d.get("CTL_PCOL"))
        named.add(pid)
        if pid not in ids: problems.append("device %s names protocol %d" % (d.get("ID"), pid))
for pid in sorted(ids - named): problems.append("no device names protocol %d" % pid)

wanted_fields = {0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 30, 31, 32, 33, 34, 35, 40, 41, 42, 100}
for what, have, wanted in (("frame types", kinds["frame types"], set(range(7))), ("field types", kinds["field types"], wanted_fields),
                           ("checksum types", kinds["checksum types"], {0, 1, 2, 3}), ("transports", kinds["transport"], {0, 1})):
    if not wanted <= have: problems.append("%s missing: %s" % (what, sorted(wanted - have)))
for key in ("udp server", "tcp start", "tcp periodic", "udp periodic", "hard-coded keys", "bit masks", "value tables", "string tables"):
    if not kinds[key]: problems.append("no " + key)
for key in ("key parameters", "device parameters"):
    if len(kinds[key]) < 3: problems.append("few kinds of " + key)
print(len(protocols), len(named))
for line in problems: print(line)
)PY";
} // namespace

// The embedded protocols load without a log line, and an independent reader of the files finds
// them coherent: ids and names unique and in range, every message, table and protocol that one
// names existing, every device protocol named by a 3rd-party device, and every frame, field and
// checksum type in use.
TEST_F(ZGenericProtocolDefinitionTest, theEmbeddedProtocolsLoadQuietlyAndPassAnIndependentCheck)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    ZGenericProtocolDefinitionLibrary library;
    ASSERT_TRUE(library.ZloadLibraryXML(embeddedLibrary));
    EXPECT_EQ(library.ZgetNumDefinitions(), 10);
    EXPECT_EQ(log.lines(), std::vector<std::string> {});

    ZTempFolder folder;
    const auto protocols = resourceFile(folder, embeddedLibrary);
    const auto devices = resourceFile(folder, "Zanvor3rdPartyDeviceConf_xml");
    juce::String output;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", protocols.getFullPathName() }, output), 0) << output;

    juce::uint32 exitCode = 0;
    output = ZrunPython("protocol_path = " + juce::JSON::toString(protocols.getFullPathName())
                            + "\ndevice_path = " + juce::JSON::toString(devices.getFullPathName())
                            + ZGenericProtocolChecker::protocolChecks + libraryChecks,
                        exitCode);
    ASSERT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output, "10 10");
}

// Every outgoing message of every embedded protocol generates from the protocol's default keys,
// and every incoming message matches the bytes that a device sending it builds and reads through
// each of its process proxies.
TEST_F(ZGenericProtocolDefinitionTest, everyEmbeddedMessageGeneratesAndEveryIncomingMessageMatches)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    ZGenericProtocolDefinitionLibrary library;
    ASSERT_TRUE(library.ZloadLibraryXML(embeddedLibrary));

    int generated = 0, matched = 0, read = 0;
    for (const int id : library.ZgetDefinitionIDList())
    {
        const auto* protocol = dynamic_cast<const ZGenericProtocolDefinition*>(library.ZfindDefinition(id));
        ASSERT_NE(protocol, nullptr) << id;
        const auto& description = protocol->ZgetDescription();
        ZDSPGenericParameterID identity;
        description.ZbuildDefaultKeyParamID(&identity);
        juce::int32 counter = 0;
        const juce::Array<juce::var> proxies { 1, 2, 3 };

        for (const auto& [messageID, message] : description.ZgetMessages())
        {
            ZGenericMessage sent(message.get());
            int length = 0;
            const bool loaded = sent.ZloadMessageParamID(&identity, &proxies, 1, description.ZgetLocalUDPPort(), counter);
            const auto* bytes = sent.ZgenerateMessageBuffer(length);
            if (! loaded || bytes == nullptr || length <= 0)
            {
                ADD_FAILURE() << protocol->ZgetName() << " message " << messageID << " does not generate";
                continue;
            }
            ++generated;
            if (std::find(description.ZgetIncomingMessages().begin(), description.ZgetIncomingMessages().end(), message.get())
                == description.ZgetIncomingMessages().end())
                continue;

            ZGenericMessage matcher(message.get());
            if (! matcher.ZinterpretMessageBuffer(bytes, length))
            {
                ADD_FAILURE() << protocol->ZgetName() << " message " << messageID << " does not match " << ZgetHexBytesText(length, bytes);
                continue;
            }
            ++matched;
            for (int p = 0; p < message->ZgetNumProcessProxies(); ++p)
            {
                ZDSPGenericParameterID target;
                description.ZbuildDefaultKeyParamID(&target);
                juce::var value;
                read += matcher.ZreadMessageProxyParam(message->ZgetProcessProxy(p), &target, value) && ! value.isVoid();
            }
        }
    }
    EXPECT_EQ(generated, 43);
    EXPECT_EQ(matched, 14);
    EXPECT_EQ(read, 19);
    EXPECT_EQ(log.lines(), std::vector<std::string> {});
}

TEST_F(ZGenericProtocolDefinitionTest, customProtocolsRaiseTheHighestCustomIdOnlyUpward)
{
    struct Case
    {
        int id;
        const char* customText;
        bool custom;
        juce::uint32 highestAtLeast;
    };
    const Case cases[] {
        { 2400000, "TRUE", true, 2500000 },
        { 2600000, "TRUE", true, 2600000 },
        { 2700000, "true", false, 2600000 },   // not custom: the flag is "TRUE" exactly
        { 2800000, nullptr, false, 2600000 },
    };
    for (const auto& c : cases)
    {
        const auto before = ZGenericProtocolDefinition::ZgetHighestCustomProtocolID();
        const auto xml = "<DEFINITION ID=\"" + juce::String(c.id) + "\" NAME=\"P\""
                         + (c.customText != nullptr ? " CUSTOM=\"" + juce::String(c.customText) + "\"" : juce::String()) + "/>";
        int result = 0;
        const auto definition = ZDefinitionTest::read<ZGenericProtocolDefinition>(xml, &result);
        const auto after = ZGenericProtocolDefinition::ZgetHighestCustomProtocolID();
        EXPECT_EQ(result, c.id);
        EXPECT_EQ(definition->ZisCustom(), c.custom) << c.id;
        EXPECT_EQ(after, std::max(before, c.custom ? (juce::uint32) c.id : before)) << c.id;
        EXPECT_GE(after, c.highestAtLeast) << c.id;
    }
}

TEST_F(ZGenericProtocolDefinitionTest, lookupsIntoTheProtocol)
{
    const auto protocol = ZDefinitionTest::read<ZGenericProtocolDefinition>(customProtocol(2500001, "Lookups"));

    // The value table of the first message, in the order write, read, write reply, read reply,
    // whose message names a table that exists.
    struct Case
    {
        int write, writeReply, read, readReply;
        int table;
    };
    const Case cases[] {
        { 0, 0, 2, 0, 3 },      // write id 0 is skipped
        { 1, 2, 5, 0, 4 },      // message 1 names no table; the read message comes before the write reply
        { 1, 2, 0, 0, 3 },
        { 6, 0, 0, 5, 4 },      // message 6 names a table that is missing
        { 0, 0, 0, 0, -1 },
        { 7, 8, 9, 1, -1 },     // no such messages, or none with a table
    };
    for (const auto& c : cases)
    {
        const auto* table = protocol->ZfindValueTable(c.write, c.writeReply, c.read, c.readReply);
        EXPECT_EQ(table != nullptr ? table->ZgetTableID() : -1, c.table) << c.write << " " << c.writeReply << " " << c.read << " " << c.readReply;
    }

    juce::Array<int> ids { 99 };
    juce::StringArray names { "stale" };
    protocol->ZfillMessageLists(ids, names);
    EXPECT_EQ(ids, juce::Array<int>({ 1, 2, 5, 6 }));
    EXPECT_EQ(names, juce::StringArray({ "Write", "Reply", "Read", "Orphan" }));
    EXPECT_EQ(protocol->ZfindMessageDescription(5)->ZgetName(), "Read");
    EXPECT_EQ(protocol->ZfindMessageDescription(3), nullptr);
}

TEST_F(ZGenericProtocolDefinitionTest, theWriterWritesTheWholeElementAndStopsAtARefusedWrite)
{
    const auto custom = ZDefinitionTest::read<ZGenericProtocolDefinition>(customProtocol(2500002, "Writer"));
    const auto builtIn = ZDefinitionTest::read<ZGenericProtocolDefinition>(customProtocol(2000100, "Built in", false));
    const auto text = written(*custom);
    EXPECT_EQ(text.rfind("\n<DEFINITION ID=\"2500002\" NAME=\"Writer\" DESC=\"Custom &amp; &lt;test&gt;\" CAT1=\"GENERIC_PROTOCOL\" "
                         "CAT2=\"\" MANUFACTURER=\"Someone\" OEM=\"OEM_ALL\" REGION=\"All\" CUSTOM=\"TRUE\" ", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 14), "\n</DEFINITION>");
    EXPECT_EQ(written(*builtIn).find("CUSTOM"), std::string::npos);

    // What is written reads back into the same definition, and a copy writes the same bytes.
    const auto reread = ZDefinitionTest::read<ZGenericProtocolDefinition>(juce::String::fromUTF8(text.c_str()));
    EXPECT_EQ(written(*reread), text);
    ZGenericProtocolDefinition copy;
    custom->ZcopyDefinition(&copy);
    EXPECT_EQ(written(copy), text);

    for (size_t capacity : { (size_t) 0, (size_t) 10, text.size() / 2, text.size() - 1 })
    {
        ZModelTest::FillingStream full(capacity);
        EXPECT_FALSE(custom->ZwriteXMLAttribute(full)) << capacity;
    }
}

// The user's file holds the custom protocols only, is rewritten to identical bytes through a
// temporary file that does not stay, and reads back with the same protocols; a library without
// custom protocols writes the empty frame.
TEST_F(ZGenericProtocolDefinitionTest, theUserFileHoldsTheCustomProtocolsAndIsRewrittenIdentically)
{
    auto& manager = Manager::Zget();
    writeUserFile({});
    ASSERT_TRUE(manager.ZloadDefinitionLibraries());
    ASSERT_TRUE(manager.ZupdateCustomGenericProtocolXML());
    const auto file = ZGenericProtocolDefinitionLibrary::ZgetCustomProtocolFile();
    juce::MemoryOutputStream empty;
    ZwriteXMLFileHeader(empty, 4);
    empty << "\n<LIBRARY>\n\n</LIBRARY>\n";
    ZwriteXMLFileFooter(empty);
    EXPECT_EQ(ZreadFileBytes(file), empty.toString().toStdString());

    clear();
    writeUserFile(customProtocol(2500010, "First") + customProtocol(2500011, "Second") + customProtocol(2000200, "Not custom", false));
    ASSERT_TRUE(manager.ZloadDefinitionLibraries());
    EXPECT_TRUE(manager.ZhasGenericProtocol("Not custom"));
    ASSERT_TRUE(manager.ZupdateCustomGenericProtocolXML());
    const auto first = ZreadFileBytes(file);
    ASSERT_TRUE(manager.ZupdateCustomGenericProtocolXML());
    EXPECT_EQ(ZreadFileBytes(file), first);
    EXPECT_EQ(ZObjectDefinitionLibrary::ZgetConfigFolder().findChildFiles(juce::File::findFiles, false).size(), 1);
    juce::String output;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output), 0) << output;

    ZGenericProtocolDefinitionLibrary reread;
    ASSERT_TRUE(reread.ZloadLibraryConfigFile(file.getFullPathName()));
    EXPECT_EQ(reread.ZgetNumDefinitions(), 2);
    for (const int id : { 2500010, 2500011 })
    {
        const auto* original = dynamic_cast<ZGenericProtocolDefinition*>(manager.ZgetDefinition(id));
        const auto* copy = dynamic_cast<ZGenericProtocolDefinition*>(reread.ZfindDefinition(id));
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->ZisCustom());
        EXPECT_EQ(written(*copy), written(*original));
    }
}

// A user's file cannot add or shadow a definition of another kind: an id outside the protocol range
// is refused with the invalid-definition line and the rest loads; a definition that does not read
// ends the file there.
TEST_F(ZGenericProtocolDefinitionTest, aUserFileRefusesIdsOutsideTheRangeAndStopsAtABrokenDefinition)
{
    writeUserFile(customProtocol(2500020, "Kept") + customProtocol(950000, "Shadow") + customProtocol(4000001, "Driver")
                  + customProtocol(2500021, "Also kept") + "<DEFINITION NAME=\"No id\"/>" + customProtocol(2500022, "After the broken one"));
    ZLogCapture log;
    auto& manager = Manager::Zget();
    EXPECT_FALSE(manager.ZloadDefinitionLibraries());

    const std::string invalid = "ZGenericProtocolDefinitionLibrary->zloadComponentDefinition: Invalid definition detected!! Skipping definition!";
    std::vector<std::string> lines;
    for (const auto& line : log.lines())
        if (line.find("Config file not found") == std::string::npos)
            lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], invalid);
    EXPECT_EQ(lines[1], invalid);
    EXPECT_NE(lines[2].find("ID"), std::string::npos) << lines[2];   // the definition without an id
    EXPECT_EQ(lines[3], invalid);
    EXPECT_EQ(lines[4], "ZDefinitionLibraryManager::ZloadDefinitionLibraries: Skipping user definition file that failed to load : "
                        "CustomGenericProtocolConf.xml");

    EXPECT_TRUE(manager.ZhasGenericProtocol("Kept"));
    EXPECT_TRUE(manager.ZhasGenericProtocol("Also kept"));
    EXPECT_FALSE(manager.ZhasGenericProtocol("After the broken one"));
    EXPECT_FALSE(manager.ZhasGenericProtocol("Shadow"));
    EXPECT_EQ(dynamic_cast<ZGenericProtocolDefinition*>(manager.ZgetDefinition(950000)), nullptr);
    EXPECT_NE(manager.ZgetDefinition(950000), nullptr);   // the projector device stays
    EXPECT_EQ(manager.ZgetGenericProtocolDescriptions().size(), 12);
}

TEST_F(ZGenericProtocolDefinitionTest, anExportOfThreeProtocolsPassesXmllintAndLoadsBack)
{
    auto& manager = Manager::Zget();
    ASSERT_TRUE(manager.ZloadDefinitionLibraries());
    auto& library = manager.ZgetGenericProtocolLibrary();

    juce::MemoryOutputStream stream;
    ASSERT_TRUE(library.ZexportGenericProtocolXMLHeader(stream));
    for (const int id : { 2000000, 2000004, 2000009 })
    {
        ASSERT_TRUE(library.ZexportGenericProtocolXML(stream, id));
    }
    EXPECT_FALSE(library.ZexportGenericProtocolXML(stream, 2999999));
    ASSERT_TRUE(library.ZexportGenericProtocolXMLFooter(stream));

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("ControlGenericProtocol.xml");
    ASSERT_TRUE(file.replaceWithData(stream.getData(), stream.getDataSize()));
    juce::String output;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output), 0) << output;

    ZGenericProtocolDefinitionLibrary reread;
    ASSERT_TRUE(reread.ZloadLibraryConfigFile(file.getFullPathName()));
    EXPECT_EQ(reread.ZgetNumDefinitions(), 3);
    for (const int id : { 2000000, 2000004, 2000009 })
    {
        const auto* original = library.ZfindDefinition(id);
        const auto* copy = reread.ZfindDefinition(id);
        ASSERT_NE(copy, nullptr) << id;
        EXPECT_EQ(copy->ZgetName(), original->ZgetName());
        EXPECT_EQ(copy->ZgetDescription(), original->ZgetDescription());
        EXPECT_EQ(written(*copy), written(*original));
    }

    for (size_t capacity : { (size_t) 0, (size_t) 40 })
    {
        ZModelTest::FillingStream full(capacity);
        ZLogCapture log;
        EXPECT_FALSE(library.ZexportGenericProtocolXMLHeader(full));
        EXPECT_FALSE(library.ZexportGenericProtocolXML(full, 2000000));
        EXPECT_FALSE(library.ZexportGenericProtocolXMLFooter(full));
        EXPECT_EQ(log.lines().size(), 3u);
    }
}

TEST_F(ZGenericProtocolDefinitionTest, theManagerForwardsNamesRemovalAndReplacement)
{
    auto& manager = Manager::Zget();
    ASSERT_TRUE(manager.ZloadDefinitionLibraries());
    EXPECT_EQ(manager.ZgetGenericProtocolDescriptions().size(), 10);
    EXPECT_TRUE(manager.ZhasGenericProtocol("HA_PROJECTOR_TCP"));
    EXPECT_TRUE(manager.ZisProtocolNameUsed("ha_projector_tcp"));
    EXPECT_EQ(manager.ZmakeUniqueProtocolName("HA_PROJECTOR_TCP"), "HA_PROJECTOR_TCP-1");
    EXPECT_EQ(manager.ZmakeUniqueProtocolName("New protocol"), "New protocol");

    // Replacing keeps the name table in step; a name of another protocol is refused.
    auto renamed = ZDefinitionTest::read<ZGenericProtocolDefinition>(customProtocol(2000009, "ZP renamed"));
    EXPECT_TRUE(manager.ZreplaceGenericProtocol(2000009, std::move(renamed)));
    EXPECT_FALSE(manager.ZisProtocolNameUsed("ZP_LEGACY_SERIES"));
    EXPECT_TRUE(manager.ZisProtocolNameUsed("ZP renamed"));
    EXPECT_FALSE(manager.ZreplaceGenericProtocol(2000009, ZDefinitionTest::read<ZGenericProtocolDefinition>(customProtocol(2000009, "HA_MATRIX_SERIAL"))));
    EXPECT_FALSE(manager.ZreplaceGenericProtocol(950000, ZDefinitionTest::read<ZGenericProtocolDefinition>(customProtocol(950000, "Outside"))));

    EXPECT_TRUE(manager.ZremoveGenericProtocol(2000009));
    EXPECT_FALSE(manager.ZremoveGenericProtocol(2000009));
    EXPECT_FALSE(manager.ZisProtocolNameUsed("ZP renamed"));
    EXPECT_EQ(manager.ZgetGenericProtocolDescriptions().size(), 9);
}

TEST_F(ZGenericProtocolDefinitionTest, loadTimeOfTheProtocolLibraryWithinTheWholeStartUp)
{
    auto& manager = Manager::Zget();
    const auto start = ZthreadCPUMilliseconds();
    ASSERT_TRUE(manager.ZloadDefinitionLibraries());
    const auto whole = ZthreadCPUMilliseconds() - start;

    ZGenericProtocolDefinitionLibrary library;
    const auto protocolStart = ZthreadCPUMilliseconds();
    ASSERT_TRUE(library.ZloadLibraryXML(embeddedLibrary));
    const auto protocols = ZthreadCPUMilliseconds() - protocolStart;
    std::cout << "[ load time ] generic protocols " << protocols << " ms of all definition libraries " << whole << " ms" << std::endl;
    EXPECT_LT(protocols, whole);
}
