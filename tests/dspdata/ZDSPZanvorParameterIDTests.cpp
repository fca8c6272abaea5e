#include "ZIdentityTestSupport.h"
#include "ZTestSupport.h"
#include "dspdata/ZDSPKelbrandorParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ZIdentityTest::written;

namespace
{
std::unique_ptr<ZDSPZanvorParameterID> makeIdentity(int dspType, int processorKind, const juce::String& name,
                                                     juce::uint16 moduleId, juce::uint8 moduleType, juce::uint8 channel,
                                                     juce::uint8 aux, juce::uint8 parameter)
{
    auto identity = std::make_unique<ZDSPZanvorParameterID>();
    identity->ZsetModuleName(name);
    identity->ZsetModuleID(moduleId);
    identity->ZsetModuleType(moduleType);
    identity->ZsetChannelID(channel);
    identity->ZsetAuxID(aux);
    identity->ZsetParamID(parameter);
    identity->ZsetDSPType(dspType);
    identity->ZsetProcessorKind(processorKind);
    return identity;
}

juce::uint64 upperHalf(juce::int64 key) { return (juce::uint64) key >> 32; }
} // namespace

TEST(ZDSPZanvorParameterIDTest, aNewIdentityHasTheKeyOfModuleText0)
{
    ZDSPZanvorParameterID identity;
    EXPECT_EQ(identity.ZgetDSPType(), 0);
    EXPECT_EQ(identity.ZgetParameterPath(), "");
    EXPECT_EQ(identity.ZgetParamKey(), 48ll << 32); // the 32-bit hash of "0" is 48
    EXPECT_EQ(identity.ZupdateParamKey(), 48ll << 32);
}

TEST(ZDSPZanvorParameterIDTest, theAddressPutsTheModuleTypeInTheTopByteAndANegativeAddressBorrowsFromTheKey)
{
    auto identity = makeIdentity(0, 0, "GAIN", 12, 200, 1, 2, 3);
    EXPECT_EQ((juce::uint32) identity->ZgetAddress(), 0xC8010203u);
    EXPECT_LT(identity->ZgetAddress(), 0);

    const auto moduleHash = (juce::uint32) juce::String("12GAIN").hashCode();
    EXPECT_EQ(upperHalf(identity->ZupdateParamKey()), (juce::uint32) (moduleHash - 1));
    EXPECT_EQ((juce::uint32) identity->ZgetParamKey(), 0xC8010203u);

    identity->ZsetModuleType(3);
    EXPECT_EQ(upperHalf(identity->ZupdateParamKey()), moduleHash);
}

TEST(ZDSPZanvorParameterIDTest, parsingAPathStoresWhatItReadsUntilItFails)
{
    struct Case
    {
        int dspType;
        const char* path;
        bool accepted;
        int processorKind;
        const char* name;
        int moduleId, moduleType, channel, aux, parameter;
        const char* rebuilt; // the path afterwards
    };
    // Every identity starts as kind 1, KEEP, 99, 9/9/9/9 with the path built from that.
    const Case cases[] = {
        { 1, "/CTL/NADD/12/3/0/1/7", true, 1, "NADD", 12, 3, 0, 1, 7, "/CTL/NADD/12/3/0/1/7" },
        { 2, "/D_B/X/1/2/3/4/5", true, 2, "X", 1, 2, 3, 4, 5, "/D_B/X/1/2/3/4/5" },
        { 0, "/CTL/NADD/12/3/0/1/7", false, 1, "KEEP", 99, 9, 9, 9, 9, "" },
        { 1, "/DSP/GAIN/5", false, 0, "GAIN", 99, 9, 9, 9, 9, "/CTL/KEEP/99/9/9/9/9" },
        { 1, "/dsp/GAIN/5/1/0/0/2", false, 1, "KEEP", 99, 9, 9, 9, 9, "/CTL/KEEP/99/9/9/9/9" },
        { 1, "/DSP/GAIN/5/1/0/0/", false, 0, "GAIN", 5, 1, 0, 0, 9, "/CTL/KEEP/99/9/9/9/9" },
        { 1, "/DSP/", false, 0, "KEEP", 99, 9, 9, 9, 9, "/CTL/KEEP/99/9/9/9/9" },
        { 1, "/DSP/GAIN/5/300/0/0/2", true, 0, "GAIN", 5, 44, 0, 0, 2, "/DSP/GAIN/5/44/0/0/2" },
        { 1, "/DSP/GAIN/70000/-1/ 7x/+8/260", true, 0, "GAIN", 4464, 255, 7, 8, 4, "/DSP/GAIN/4464/255/7/8/4" },
        { 1, "/DSP/G\xc3\xa4in\xe2\x82\xac/1/2/3/4/5", true, 0, "G\xc3\xa4in\xe2\x82\xac", 1, 2, 3, 4, 5,
          "/DSP/G\xc3\xa4in\xe2\x82\xac/1/2/3/4/5" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        auto identity = makeIdentity(c.dspType, 1, "KEEP", 99, 9, 9, 9, 9);
        identity->ZupdatePath();
        const auto keyBefore = identity->ZupdateParamKey();

        EXPECT_EQ(identity->ZsetFromParameterPath(juce::String::fromUTF8(c.path)), c.accepted);
        EXPECT_EQ(identity->ZgetProcessorKind(), c.processorKind);
        EXPECT_EQ(identity->ZgetModuleName(), juce::String::fromUTF8(c.name));
        EXPECT_EQ(identity->ZgetModuleID(), c.moduleId);
        EXPECT_EQ(identity->ZgetModuleType(), c.moduleType);
        EXPECT_EQ(identity->ZgetChannelID(), c.channel);
        EXPECT_EQ(identity->ZgetAuxID(), c.aux);
        EXPECT_EQ(identity->ZgetParamID(), c.parameter);
        EXPECT_EQ(identity->ZgetParameterPath(), juce::String::fromUTF8(c.rebuilt));
        EXPECT_EQ(identity->ZgetParamKey(), keyBefore); // the caller updates the key
        if (c.accepted)
        {
            EXPECT_EQ(identity->ZupdateParamKey(), juce::String::fromUTF8(c.rebuilt).hashCode64());
        }
    }
}

TEST(ZDSPZanvorParameterIDTest, anEmptyModuleNameIsEqualToNothingNotEvenItsCopy)
{
    auto named = makeIdentity(1, 0, "GAIN", 5, 1, 0, 0, 2);
    ZDSPZanvorParameterID copy;
    copy.ZcopyFrom(named.get());
    EXPECT_TRUE(named->ZisEqual(copy));
    EXPECT_TRUE(copy.ZisEqual(*named));

    ZDSPZanvorParameterID unnamed;
    unnamed.ZsetDSPType(1);
    ASSERT_TRUE(unnamed.ZsetFromParameterPath("/DSP//5/1/0/0/2"));
    EXPECT_EQ(unnamed.ZgetModuleName(), "");
    ZDSPZanvorParameterID unnamedCopy;
    unnamedCopy.ZcopyFrom(&unnamed);
    EXPECT_FALSE(unnamed.ZisEqual(unnamed));
    EXPECT_FALSE(unnamed.ZisEqual(unnamedCopy));
    EXPECT_FALSE(unnamed.ZisSameModuleName(unnamedCopy));
    EXPECT_FALSE(unnamed.ZisSameParameterKind(unnamedCopy));
    EXPECT_TRUE(unnamed.ZisSameModuleID(unnamedCopy));
}

TEST(ZDSPZanvorParameterIDTest, comparisonsLookAtTheirOwnFieldsOnly)
{
    auto a = makeIdentity(1, 0, "GAIN", 5, 3, 1, 2, 7);
    struct Case
    {
        const char* change;
        std::function<void(ZDSPZanvorParameterID&)> apply;
        bool equal, sameName, sameDevice, sameModule, sameKind, sameChannel, sameAux, sameParameter;
    };
    const Case cases[] = {
        { "description", [](auto& b) { b.ZsetDescName("other"); }, true, true, true, true, true, true, true, true },
        { "dsp type", [](auto& b) { b.ZsetDSPType(2); }, false, true, true, true, true, true, true, true },
        { "processor", [](auto& b) { b.ZsetProcessorKind(1); }, false, true, true, true, true, true, true, true },
        { "device", [](auto& b) { b.ZsetDeviceID(4); }, false, true, false, true, true, true, true, true },
        { "perm", [](auto& b) { b.ZsetDevicePermID(4); }, false, true, false, true, true, true, true, true },
        { "module id", [](auto& b) { b.ZsetModuleID(6); }, false, true, true, false, true, true, true, true },
        { "name case", [](auto& b) { b.ZsetModuleName(juce::String("gain")); }, false, false, true, true, false, true, true, true },
        { "type", [](auto& b) { b.ZsetModuleType(4); }, false, true, true, true, false, true, true, true },
        { "channel", [](auto& b) { b.ZsetChannelID(0); }, false, true, true, true, true, false, true, true },
        { "aux", [](auto& b) { b.ZsetAuxID(0); }, false, true, true, true, true, true, false, true },
        { "parameter", [](auto& b) { b.ZsetParamID(0); }, false, true, true, true, false, true, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        ZDSPZanvorParameterID b;
        b.ZcopyFrom(a.get());
        c.apply(b);
        EXPECT_EQ(a->ZisEqual(b), c.equal);
        EXPECT_EQ(a->ZisSameModuleName(b), c.sameName);
        EXPECT_EQ(a->ZisSameDevice(b), c.sameDevice);
        EXPECT_EQ(a->ZisSameModuleID(b), c.sameModule);
        EXPECT_EQ(a->ZisSameParameterKind(b), c.sameKind);
        EXPECT_EQ(a->ZisSameChannel(b), c.sameChannel);
        EXPECT_EQ(a->ZisSameAux(b), c.sameAux);
        EXPECT_EQ(a->ZisSameParameter(b), c.sameParameter);
    }

    // Another family is never the same, and gives only its description.
    ZDSPKelbrandorParameterID other;
    other.ZsetDescName("from elsewhere");
    EXPECT_FALSE(a->ZisEqual(other));
    EXPECT_FALSE(a->ZisSameChannel(other));
    a->ZcopyFrom(&other);
    EXPECT_EQ(a->ZgetDescName(), "from elsewhere");
    EXPECT_EQ(a->ZgetModuleName(), "GAIN");
    a->ZcopyFrom(nullptr);
    EXPECT_EQ(a->ZgetDescName(), "from elsewhere");
}

TEST(ZDSPZanvorParameterIDTest, cachesAreNeitherInvalidatedBySettersNorCopied)
{
    auto identity = makeIdentity(0, 0, "GAIN", 1, 2, 0, 0, 3);
    const auto address = identity->ZgetAddress();
    const auto key = identity->ZgetParamKey();
    identity->ZsetParamID(4);
    EXPECT_EQ(identity->ZgetAddress(), address);
    EXPECT_EQ(identity->ZgetParamKey(), key);
    EXPECT_EQ(identity->ZupdateAddress(), address + 1);
    EXPECT_EQ(identity->ZgetAddress(), address + 1);

    // A copy keeps its own caches: a fresh one computes them lazily from the copied fields.
    ZDSPZanvorParameterID stale;
    stale.ZsetParamID(9);
    const auto staleAddress = stale.ZgetAddress();
    const auto staleKey = stale.ZgetParamKey();
    stale.ZcopyFrom(identity.get());
    EXPECT_EQ(stale.ZgetAddress(), staleAddress);
    EXPECT_EQ(stale.ZgetParamKey(), staleKey);
    EXPECT_EQ(stale.ZupdateParamKey(), identity->ZupdateParamKey());
}

TEST(ZDSPZanvorParameterIDTest, theProcessorKindAlwaysRecomputesTheKeyAndAChangeRebuildsThePrefix)
{
    auto identity = makeIdentity(1, 0, "NADD", 12, 3, 0, 1, 7);
    EXPECT_EQ(identity->ZgetParameterPath(), "/DSP/NADD/12/3/0/1/7");

    identity->ZsetParamID(8);
    EXPECT_EQ(identity->ZgetParamKey(), juce::String("/DSP/NADD/12/3/0/1/7").hashCode64());
    identity->ZsetProcessorKind(0);
    EXPECT_EQ(identity->ZgetParamKey(), juce::String("/DSP/NADD/12/3/0/1/8").hashCode64());

    identity->ZsetProcessorKind(1);
    EXPECT_EQ(identity->ZgetParameterPath(), "/CTL/NADD/12/3/0/1/8");
    identity->ZsetProcessorKind(7);
    EXPECT_EQ(identity->ZgetParameterPath(), "/DSP/NADD/12/3/0/1/8");

    // DSP type 0 has no path; an unknown type keeps its key.
    identity->ZsetDSPType(0);
    EXPECT_EQ(identity->ZgetParameterPath(), "/DSP/NADD/12/3/0/1/8");
    const auto key = identity->ZgetParamKey();
    identity->ZsetParamID(9);
    identity->ZsetDSPType(5);
    EXPECT_EQ(identity->ZupdateParamKey(), key);
}

TEST(ZDSPZanvorParameterIDTest, moduleNamesFromDeviceBytesTakeAtMostEightLatin1Bytes)
{
    struct Case
    {
        std::vector<char> bytes; // exactly what the device field holds, no terminator added
        const char* expected;    // UTF-8
    };
    const Case cases[] = {
        { { 'L', 'O', 'N', 'G', 'M', 'O', 'D', 'U', 'L', 'E', '1', 0 }, "LONGMODU" },
        { { 'G', 'A', 'I', 'N', 0 }, "GAIN" },
        { { 'E', 'X', 'A', 'C', 'T', 'L', 'Y', '8' }, "EXACTLY8" }, // unterminated: the sanitizer watches the 9th
        { { 'A', 'B', '\xff', 'C', 'D', 'E', 'F', 'G', 'H' }, "AB" },
        { { '\xe9', 't', '\xe9', 0 }, "\xc3\xa9t\xc3\xa9" },
        { { 0 }, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        auto bytes = std::make_unique<char[]>(c.bytes.size());
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.get());
        ZDSPZanvorParameterID identity;
        identity.ZsetModuleName(bytes.get());
        EXPECT_EQ(identity.ZgetModuleName(), juce::String::fromUTF8(c.expected));
    }

    ZDSPZanvorParameterID identity;
    identity.ZsetModuleName(static_cast<const char*>(nullptr));
    EXPECT_EQ(identity.ZgetModuleName(), "");
    identity.ZsetModuleName(juce::String("A text object of any length"));
    EXPECT_EQ(identity.ZgetModuleName(), "A text object of any length");
}

TEST(ZDSPZanvorParameterIDTest, theElementIsWrittenByteExact)
{
    auto control = makeIdentity(1, 1, "NADD", 12, 3, 0, 1, 7);
    EXPECT_EQ(written(*control),
              "\n<DSP_CONTROL TOL_PROC_T=\"1\" DSP_TYPE=\"1\" MN=\"NADD\" MID=\"12\" MT=\"3\""
              " C=\"0\" A=\"1\" P=\"7\">\n</DSP_CONTROL>");

    ZDSPZanvorParameterID empty;
    EXPECT_EQ(written(empty),
              "\n<DSP_CONTROL DSP_TYPE=\"0\" MN=\"\" MT=\"0\" C=\"0\" A=\"0\" P=\"0\">\n</DSP_CONTROL>");

    auto full = makeIdentity(2, -3, "A\"&<'>", 0, 255, 2, 0, 1);
    full->ZsetDeviceID(-1);
    full->ZsetDevicePermID(65535);
    full->ZsetDescName("Gain <L&R>");
    EXPECT_EQ(written(*full),
              "\n<DSP_CONTROL TOL_PROC_T=\"-3\" DSP_TYPE=\"2\" MN=\"A&quot;&amp;&lt;&apos;&gt;\""
              " DEVICE_PHYSICAL_ID=\"18446744073709551615\" DEVICE_PERM_ID=\"65535\" MT=\"255\" C=\"2\" A=\"0\" P=\"1\""
              " DESC_NAME=\"Gain &lt;L&amp;R&gt;\">\n</DSP_CONTROL>");

    // A refused write at any point fails the whole element.
    const auto total = written(*full).size();
    for (size_t cut = 0; cut < total; ++cut)
    {
        ZModelTest::FillingStream stream(cut);
        EXPECT_FALSE(full->ZwriteXML(stream)) << cut;
    }
}

TEST(ZDSPZanvorParameterIDTest, theOlderFormIsReadAndTheCurrentFormWritten)
{
    auto element = ZModelTest::parse("<DSP_CONTROL MOD_DEF_NAME=\"EQ\" MOD_ID=\"4\" DEV_ID=\"7\" MOD_TYPE=\"2\" CHNL_ID=\"1\""
                                     " AUX_ID=\"0\" PARAM_ID=\"9\" MN=\"IGNORED\" MT=\"5\" DEVICE_PHYSICAL_ID=\"8\"/>");
    ASSERT_NE(element, nullptr);
    ZDSPZanvorParameterID identity;
    identity.ZsetDeviceID(3);
    ASSERT_TRUE(identity.ZloadXML(*element));
    EXPECT_EQ(identity.ZgetModuleName(), "EQ");
    EXPECT_EQ(identity.ZgetModuleID(), 4);
    EXPECT_EQ(identity.ZgetDevicePermID(), 7);
    EXPECT_EQ(identity.ZgetDeviceID(), 0);
    EXPECT_EQ(identity.ZgetModuleType(), 2);
    EXPECT_EQ(identity.ZgetChannelID(), 1);
    EXPECT_EQ(identity.ZgetAuxID(), 0);
    EXPECT_EQ(identity.ZgetParamID(), 9);
    EXPECT_EQ(written(identity),
              "\n<DSP_CONTROL DSP_TYPE=\"0\" MN=\"EQ\" MID=\"4\" DEVICE_PERM_ID=\"7\" MT=\"2\""
              " C=\"1\" A=\"0\" P=\"9\">\n</DSP_CONTROL>");

    // Numbers are read the C way and cut to their field; a missing key is 0.
    auto odd = ZModelTest::parse("<DSP_CONTROL DSP_TYPE=\" +1x\" MN=\"M\" MID=\"65537\" MT=\"-1\" C=\"1e3\" A=\"abc\""
                                 " DEVICE_PHYSICAL_ID=\"99999999999999999999999\"/>");
    ASSERT_TRUE(identity.ZloadXML(*odd));
    EXPECT_EQ(identity.ZgetDSPType(), 1);
    EXPECT_EQ(identity.ZgetModuleID(), 1);
    EXPECT_EQ(identity.ZgetModuleType(), 255);
    EXPECT_EQ(identity.ZgetChannelID(), 1);
    EXPECT_EQ(identity.ZgetAuxID(), 0);
    EXPECT_EQ(identity.ZgetParamID(), 0);
    EXPECT_EQ((juce::uint64) identity.ZgetDeviceID(), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(identity.ZgetParameterPath(), "/DSP/M/1/255/1/0/0"); // reading brings the path up to date
}

TEST(ZDSPZanvorParameterIDTest, readingAnotherProcessorKindRebuildsThePath)
{
    auto identity = makeIdentity(1, 0, "NADD", 12, 3, 0, 1, 7);
    const auto before = identity->ZgetParameterPath();
    auto element = ZModelTest::parse("<DSP_CONTROL TOL_PROC_T=\"1\" DSP_TYPE=\"1\" MN=\"NADD\" MID=\"12\" MT=\"3\" C=\"0\""
                                     " A=\"1\" P=\"7\"/>");
    ASSERT_TRUE(identity->ZloadXML(*element));
    EXPECT_EQ(before, "/DSP/NADD/12/3/0/1/7");
    EXPECT_EQ(identity->ZgetParameterPath(), "/CTL/NADD/12/3/0/1/7");
    EXPECT_EQ(identity->ZupdateParamKey(), juce::String("/CTL/NADD/12/3/0/1/7").hashCode64());
}

TEST(ZDSPZanvorParameterIDTest, elementsPassXmllintAndReadBackEqualAndByteIdentical)
{
    std::vector<std::unique_ptr<ZDSPZanvorParameterID>> identities;
    identities.push_back(makeIdentity(0, 0, "GAIN", 1, 2, 3, 4, 5));
    identities.push_back(makeIdentity(1, 1, "NADD", 12, 3, 0, 1, 7));
    identities.push_back(makeIdentity(2, 2, "\"&<", 65535, 255, 255, 255, 255));
    identities.push_back(makeIdentity(1, 0, juce::String::fromUTF8("G\xc3\xa4in \xe4\xb8\xad \xf0\x9f\x98\x80"), 7, 1, 0, 0, 0));
    identities.back()->ZsetDescName("Level 'main' > \"sub\" & <aux>");
    identities.back()->ZsetDeviceID(std::numeric_limits<juce::int64>::min());
    identities.back()->ZsetDevicePermID(3);

    std::string body;
    for (auto& identity : identities)
        body += written(*identity);
    EXPECT_EQ(ZModelTest::xmllintComplaint(body), "");

    for (auto& identity : identities)
    {
        const auto text = written(*identity);
        SCOPED_TRACE(text);
        auto element = ZModelTest::parse(text);
        ASSERT_NE(element, nullptr);
        ZDSPZanvorParameterID read;
        ASSERT_TRUE(read.ZloadXML(*element));
        EXPECT_TRUE(read.ZisEqual(*identity));
        EXPECT_EQ(read.ZgetDescName(), identity->ZgetDescName());
        EXPECT_EQ(read.ZupdateParamKey(), identity->ZupdateParamKey());
        EXPECT_EQ(written(read), text);
    }
}
