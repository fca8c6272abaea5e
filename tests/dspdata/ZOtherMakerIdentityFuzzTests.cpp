#include "definitions/ZParameterIDVocabulary.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"

#include "ZFuzzSupport.h"
#include "ZIdentityTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using ZIdentityTest::written;

namespace
{
/** Random attribute text from what these readers look for: switches, small and extreme numbers,
    hexadecimal pieces, separators and characters XML must escape. */
juce::String randomValueText(juce::Random& random)
{
    static const char* const pieces[] = { "TRUE", "FALSE", "true", "0", "1", "2", "3", "4", "5", "6", "7", "12", "-1",
                                          "-7", "255", "256", "2147483647", "-2147483648", "99999999999999999999",
                                          "0x", "ff", "a", " ", " ", ",", "\t", "\n", "&", "<", "\"", "'", ".", "e" };
    static const juce::juce_wchar letters[] = { 0xE4, 0x20AC, 0x1F600, 0xFFFD };
    juce::String text;
    const int count = random.nextInt(6);
    for (int i = 0; i < count; ++i)
        text += random.nextInt(12) == 0 ? juce::String::charToString(letters[random.nextInt((int) std::size(letters))])
                                        : juce::String(pieces[random.nextInt((int) std::size(pieces))]);
    return text;
}

std::unique_ptr<juce::XmlElement> randomIdentityElement(juce::Random& random, const char* tag,
                                                        std::initializer_list<const ZXMLKey*> keys)
{
    auto element = std::make_unique<juce::XmlElement>(tag);
    for (const auto* key : keys)
        if (random.nextInt(3) != 0)
            element->setAttribute(juce::Identifier(key->name), randomValueText(random));
    return element;
}

template <typename Identity>
void expectStableRoundTrip(Identity& identity)
{
    const auto text = written(identity);
    auto parsed = juce::parseXML(juce::String::fromUTF8(text.c_str()));
    ASSERT_NE(parsed, nullptr) << text;
    Identity again;
    again.ZloadXML(*parsed);
    ASSERT_EQ(written(again), text);
}

std::unique_ptr<ZDSP3rdPartyParameterID> randomThirdParty(juce::Random& random)
{
    using namespace ZXMLKeys::ThirdPartyParameterID;
    const auto xml = randomIdentityElement(random, ZXMLKeys::ThirdPartyParameterID::element,
                                           { &IP,
                                             &PORT,
                                             &TRANSPORT,
                                             &TCP_KEEP,
                                             &PERIODIC_READ,
                                             &CHECK_SUM,
                                             &CHECK_SUM_START,
                                             &CHECK_SUM_LENGTH,
                                             &WRITE_ENABLE,
                                             &READ_ENABLE,
                                             &STRING_FORMAT,
                                             &VALUE_FORMAT,
                                             &DSP_MAX,
                                             &DSP_MIN,
                                             &DSP_DECIMAL,
                                             &DSP_UNIT,
                                             &START_TYPE,
                                             &START_RAW,
                                             &END_TYPE,
                                             &END_RAW,
                                             &WRITE_RAW,
                                             &WRITE_VALUE_START,
                                             &WRITE_VALUE_LENGTH,
                                             &READ_RAW,
                                             &READ_RESULT_RAW,
                                             &READ_RESULT_VALUE_START,
                                             &READ_RESULT_VALUE_LENGTH });
    auto identity = std::make_unique<ZDSP3rdPartyParameterID>();
    EXPECT_TRUE(identity->ZloadXML(*xml));
    return identity;
}

juce::MemoryBlock randomBytes(juce::Random& random, const juce::MemoryBlock& like)
{
    juce::MemoryBlock bytes(like);
    if (bytes.isEmpty() || random.nextInt(4) == 0)
        bytes.setSize((size_t) random.nextInt(24));
    for (int i = random.nextInt(4); --i >= 0 && ! bytes.isEmpty();)
        bytes[(size_t) random.nextInt((int) bytes.getSize())] = (char) random.nextInt(256);
    return bytes;
}
} // namespace

TEST(ZOtherMakerIdentityFuzz, thirdPartyElementsLoadBuildAndWriteWhatTheyRead)
{
    Zfuzz(311, 4000, [](juce::Random& random) {
        auto identity = randomThirdParty(random);
        identity->ZupdateParamKey();
        identity->ZupdateAddress();
        expectStableRoundTrip(*identity);

        // Whatever the settings, a message the program builds passes the program's own check.
        juce::MemoryBlock message;
        if (identity->ZbuildWriteMessage(message, random.nextInt()) && identity->ZgetCheckSum() != 0)
        {
            ASSERT_TRUE(identity->ZverifyChecksum(message)) << written(*identity);
        }
        if (identity->ZbuildReadMessage(message) && identity->ZgetCheckSum() != 0)
        {
            ASSERT_TRUE(identity->ZverifyChecksum(message)) << written(*identity);
        }

        int limits[4] {};
        identity->ZgetWriteValueLimits(limits[0], limits[1], limits[2], limits[3]);
        identity->ZgetReadResultValueLimits(limits[0], limits[1], limits[2], limits[3]);
        identity->ZgetCheckSumLimits(limits[0], limits[1], limits[2], limits[3]);
        identity->ZgetRangeValueText(random.nextInt(), random.nextInt(), random.nextInt());
        identity->ZrangeRealToDSPValue((random.nextDouble() - 0.5) * 1e12, random.nextInt(), random.nextInt());
    });
}

TEST(ZOtherMakerIdentityFuzz, rawTextsRepliesAndChecksumsStayInsideTheirBytes)
{
    Zfuzz(312, 6000, [](juce::Random& random) {
        auto identity = randomThirdParty(random);

        juce::MemoryBlock bytes;
        juce::StringArray tokens;
        const auto text = randomValueText(random) + randomValueText(random);
        if (identity->ZconvertRawText(text, bytes, tokens, random.nextBool()))
        {
            ASSERT_LE(bytes.getSize(), text.getNumBytesAsUTF8() + 3);
            if (identity->ZgetCheckSum() != 0 && ! bytes.isEmpty()) // an empty text is no message
            {
                ASSERT_TRUE(identity->ZverifyChecksum(bytes)) << text << "\n" << written(*identity);
            }
        }

        // Replies near the expected one, and cut or grown ones.
        const auto reply = randomBytes(random, identity->ZgetReadResultBytes());
        juce::int32 value = 0;
        if (identity->ZreadValueFromReply(reply, value))
        {
            ASSERT_TRUE(identity->ZverifyChecksum(reply));
            ASSERT_TRUE(identity->ZmatchesReadResult(reply.getData(), (int) reply.getSize()));
        }
        identity->ZverifyChecksum(reply);

        juce::MemoryBlock field((size_t) random.nextInt(12));
        const int length = random.nextInt(14) - 2;
        const int format = random.nextInt(8) - 1;
        if (length <= (int) field.getSize())
        {
            identity->ZencodeRawValue(format, static_cast<juce::uint8*>(field.getData()), length, random.nextInt());
            identity->ZdecodeRawValue(format, static_cast<const juce::uint8*>(field.getData()), length, value);
        }
    });
}

TEST(ZOtherMakerIdentityFuzz, genericElementsWithAnyKeyFieldsWriteWhatTheyRead)
{
    using namespace ZXMLKeys::GenericParameterID;

    Zfuzz(313, 4000,
          [](juce::Random& random)
          {
              auto xml = randomIdentityElement(random, ZXMLKeys::GenericParameterID::element,
                                               { &IP, &PERIODIC_READ, &DEVICE_PERM_ID, &PROTOCOL, &WRITE_MSG_ID,
                                                 &WRITE_REPLY_ID, &READ_MSG_ID, &READ_REPLY_ID, &DSP_MAX, &DSP_MIN,
                                                 &DSP_DECIMAL, &DSP_UNIT });
              for (int i = random.nextInt(6); --i >= 0;)
              {
                  auto* child = xml->createNewChildElement(
                      random.nextBool() ? "KEY_ATTR" : (random.nextBool() ? "DEV_ATTR" : "OTHER"));
                  if (random.nextInt(5) != 0)
                      child->setAttribute(
                          "T", random.nextInt(5) == 0 ? randomValueText(random) : juce::String(random.nextInt(16) - 1));
                  if (random.nextInt(5) != 0)
                      child->setAttribute("V", randomValueText(random));
              }

              ZDSPGenericParameterID identity;
              identity.ZloadXML(*xml);
              identity.ZupdateParamKey();
              identity.ZgetAddress();
              expectStableRoundTrip(identity);

              identity.ZgetDSPValueText(random.nextInt());
              identity.ZmapRangeToDSPValue(random.nextInt(), random.nextInt(), random.nextInt());
              identity.ZrangeRealToDSPValue((random.nextDouble() - 0.5) * 1e12, random.nextInt(), random.nextInt());
              ZsnapToStep(random.nextInt(), random.nextInt(), random.nextInt(), random.nextInt());
          });
}
