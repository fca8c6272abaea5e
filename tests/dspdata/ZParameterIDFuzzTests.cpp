#include "definitions/ZParameterIDVocabulary.h"
#include "dspdata/ZDSPKelbrandorLocalParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "dspdata/ZGraphControlParameters.h"

#include "ZFuzzSupport.h"
#include "ZIdentityTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using ZIdentityTest::written;

namespace
{
/** Random text biased towards what the parsers look for: separators, prefixes, signs, digits. */
juce::String randomText(juce::Random& random, int maximumLength)
{
    static const juce::juce_wchar alphabet[] = { '/', '/', '/', '0', '1', '2', '5', '9', '-', '+', ' ', 'x',
                                                 'D', 'S', 'P', 'C', 'T', 'L', '_', 'B', 'r', 'o', 'v', 'z',
                                                 '&', '<', '>', '"', '\'', 0xE4, 0xFF, 0x20AC, 0x1F600 };
    static const char* const pieces[] = { "/DSP/", "/CTL/", "/D_B/", "/rovoz/", "/zdsp/", "0x", "4294967296",
                                          "-2147483648", "99999999999999999999" };
    juce::String text;
    const int length = random.nextInt(maximumLength + 1);
    while (text.length() < length)
    {
        if (random.nextInt(8) == 0)
            text += pieces[random.nextInt((int) std::size(pieces))];
        else
            text += juce::String::charToString(alphabet[random.nextInt((int) std::size(alphabet))]);
    }
    return text;
}

std::string written(const ZGraphControlParameters& record)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(record.ZwriteXML(stream));
    return stream.toString().toStdString();
}

/** An element with a random choice of the keys, each with a random value. */
std::unique_ptr<juce::XmlElement> randomElement(juce::Random& random, const char* tag,
                                                std::initializer_list<const ZXMLKey*> keys)
{
    auto element = std::make_unique<juce::XmlElement>(tag);
    for (const auto* key : keys)
        if (random.nextBool())
            element->setAttribute(juce::Identifier(key->name), randomText(random, 24));
    return element;
}

/** Reading what was written gives an object that writes the same bytes. */
template <typename Object>
void expectStableRoundTrip(Object& first, Object& second)
{
    const auto text = written(first);
    auto parsed = juce::parseXML(juce::String::fromUTF8(text.c_str()));
    ASSERT_NE(parsed, nullptr) << text;
    ASSERT_TRUE(second.ZloadXML(*parsed));
    ASSERT_EQ(written(second), text);
}
} // namespace

TEST(ZParameterIDFuzz, pathParsingStaysInsideTheTextAndRebuildsWhatItAccepts)
{
    Zfuzz(181, 20000, [](juce::Random& random) {
        ZDSPZanvorParameterID identity;
        identity.ZsetDSPType(random.nextInt(4));
        const auto text = randomText(random, 40);
        if (! identity.ZsetFromParameterPath(text))
            return;

        const auto path = identity.ZgetParameterPath();
        ASSERT_EQ(identity.ZupdateParamKey(), path.hashCode64()) << text;
        ZDSPZanvorParameterID again;
        again.ZsetDSPType(identity.ZgetDSPType());
        ASSERT_TRUE(again.ZsetFromParameterPath(path)) << path;
        ASSERT_EQ(again.ZgetParameterPath(), path);
    });
}

TEST(ZParameterIDFuzz, resourceTextsParseOnlyWhenWellFormedAndRebuildStably)
{
    Zfuzz(182, 20000, [](juce::Random& random) {
        ZDSPKelbrandorParameterID identity;
        const auto text = randomText(random, 40);
        if (! identity.ZsetFromResourceName(text))
        {
            ASSERT_TRUE(identity.ZgetDescriptor().ZisEqual(ZDSPKelbrandorParameterID().ZgetDescriptor())) << text;
            return;
        }

        identity.ZupdateResourceName();
        ZDSPKelbrandorParameterID again;
        ASSERT_TRUE(again.ZsetFromResourceName(identity.ZgetResourceName())) << identity.ZgetResourceName();
        ASSERT_TRUE(again.ZgetDescriptor().ZisEqual(identity.ZgetDescriptor())) << text;

        ZDSPKelbrandorLocalParameterID local;
        ASSERT_TRUE(local.ZsetFromResourceName(text));
        ASSERT_EQ(local.ZupdateParamKey(), text.hashCode64());
    });
}

TEST(ZParameterIDFuzz, moduleNameBytesAreNeverReadPastTheField)
{
    Zfuzz(183, 20000, [](juce::Random& random) {
        // A device field: either 8 bytes or more without a terminator, or a shorter terminated one.
        const bool terminated = random.nextBool();
        const int size = terminated ? 1 + random.nextInt(8) : 8 + random.nextInt(4);
        auto bytes = std::make_unique<char[]>((size_t) size);
        for (int i = 0; i < size; ++i)
            bytes[(size_t) i] = (char) random.nextInt(256);
        if (terminated)
            bytes[(size_t) size - 1] = 0;

        ZDSPZanvorParameterID identity;
        identity.ZsetModuleName(bytes.get());
        ASSERT_LE(identity.ZgetModuleName().length(), 8);
    });
}

TEST(ZParameterIDFuzz, elementReadersTakeAnyAttributesAndWriteWhatTheyRead)
{
    using namespace ZXMLKeys::DSPParameterID;
    namespace K = ZXMLKeys::KelbrandorParameterID;
    namespace G = ZXMLKeys::GraphControlParameters;

    Zfuzz(184, 4000, [](juce::Random& random) {
        const auto control = randomElement(random, "DSP_CONTROL",
                                           { &DESC_NAME, &TOL_PROC_T, &DSP_TYPE, &MN, &MID, &DEVICE_PHYSICAL_ID,
                                             &DEVICE_PERM_ID, &MT, &C, &A, &P, &MOD_DEF_NAME, &MOD_ID, &DEV_ID,
                                             &MOD_TYPE, &CHNL_ID, &AUX_ID, &PARAM_ID });
        ZDSPZanvorParameterID zanvor, zanvorAgain;
        ASSERT_TRUE(zanvor.ZloadXML(*control));
        zanvor.ZupdateParamKey();
        expectStableRoundTrip(zanvor, zanvorAgain);

        const auto kelbrandorElement = randomElement(random, "KELBRANDOR_CONTROL",
                                                     { &DESC_NAME, &MN, &MID, &DEVICE_PHYSICAL_ID, &DEVICE_PERM_ID,
                                                       &MOD_DEF_NAME, &MOD_ID, &DEV_ID, &K::INST, &K::MOD, &K::CTL_NAME,
                                                       &K::HANDLE, &K::MASK, &K::OFFSET });
        ZDSPKelbrandorParameterID kelbrandor, kelbrandorAgain;
        ASSERT_TRUE(kelbrandor.ZloadXML(*kelbrandorElement));
        kelbrandor.ZgetParamKey();
        kelbrandor.ZgetDescriptor().ZgetControlKey();
        expectStableRoundTrip(kelbrandor, kelbrandorAgain);
        ZDSPKelbrandorLocalParameterID local, localAgain;
        ASSERT_TRUE(local.ZloadXML(*kelbrandorElement));
        expectStableRoundTrip(local, localAgain);

        const auto graphElement = randomElement(random, "GRAPH_CONTROL",
                                                { &G::GRAPH_TYPE, &G::GRAPH_MODULE_ID, &G::GRAPH_MODULE_DEF_NAME,
                                                  &G::GRAPH_GAIN_PARAM_ID, &G::GRAPH_FREQ_PARAM_ID,
                                                  &G::GRAPH_BAND_PARAM_ID, &G::GRAPH_SLOPE_PARAM_ID,
                                                  &G::GRAPH_ANGLE_PARAM_ID, &G::GRAPH_BYPASS_PARAM_ID,
                                                  &G::GRAPH_TYPE_PARAM_ID, &G::GRAPH_NUM_BAND, &G::GRAPH_HP_FREQ_PARAM_ID,
                                                  &G::GRAPH_HP_SLOPE_PARAM_ID, &G::GRAPH_HP_BYPASS_PARAM_ID,
                                                  &G::GRAPH_HP_TYPE_PARAM_ID, &G::GRAPH_LP_FREQ_PARAM_ID,
                                                  &G::GRAPH_LP_SLOPE_PARAM_ID, &G::GRAPH_LP_BYPASS_PARAM_ID,
                                                  &G::GRAPH_LP_TYPE_PARAM_ID });
        ZGraphControlParameters graph, graphAgain;
        graph.graphKind = random.nextInt(12) - 1;
        ASSERT_TRUE(graph.ZloadXML(*graphElement));
        graphAgain.graphKind = graph.graphKind;
        expectStableRoundTrip(graph, graphAgain);
    });
}
