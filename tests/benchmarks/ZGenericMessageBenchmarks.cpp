#include "app/ZXMLReader.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "thirdparty/protocol/ZGenericMessage.h"

#include <benchmark/benchmark.h>

namespace
{
/** A 16-field message as a device protocol describes a level command: framing bytes, keys of
    several widths, the value as binary numbers, as fixed-width texts, in base-96 and as a truth
    word, a hex byte, a quoted name ended by a semicolon, a sequence number and a CRC over
    everything before it. Every field delimits itself, so the message matches what it generates. */
constexpr auto sixteenFields = R"(<MSG ID="1" NAME="Set level">
<FIELD FIELD_D_TYPE="0" WIDTH="2" DEFINED_V="aa 55" VALIDATE="TRUE" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="10" IS_KEY="TRUE" PARAM_NUM="0" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="11" IS_KEY="TRUE" PARAM_NUM="1" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="12" IS_KEY="TRUE" PARAM_NUM="2" BYTE_ORDER_LE="TRUE" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="15" IS_VALUE="TRUE" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="18" IS_VALUE="TRUE" VALUE_NUM_DEC="1" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="33" IS_KEY="TRUE" PARAM_NUM="0" WIDTH="2" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="35" IS_VALUE="TRUE" WIDTH="6" STR_FORMAT="%+06d" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="30" DEFINED_V="," WIDTH="1" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="34" IS_VALUE="TRUE" WIDTH="8" STR_FORMAT="%8.1f" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="40" IS_VALUE="TRUE" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="42" IS_KEY="TRUE" PARAM_NUM="0" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="32" IS_KEY="TRUE" PARAM_NUM="3" WRITE_TERM="TRUE" READ_TERM="TRUE" TERM_BYTE="3B" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="10" IS_SEQUENCE_NUMBER="TRUE" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="20" IS_VALUE="TRUE" WIDTH="4" CS_REQ="TRUE" CS_TYPE="2"/>
<FIELD FIELD_D_TYPE="100" WIDTH="2" CS_TYPE="2"/>
</MSG>)";

struct Fixture
{
    Fixture()
    {
        if (const auto element = ZXMLReader::ZreadXMLText(sixteenFields, "benchmark"))
            description.ZloadXML(*element);
        addKeys(identity);
        bool changed = false;
        identity.ZsetDecimal(1, changed);
        proxy.ZsetKeyFields({ 1, 2, 3, 12 });
        proxy.ZsetValueField(4);
    }

    static void addKeys(ZDSPGenericParameterID& keys)
    {
        keys.ZaddKeyUInt8Value(5);
        keys.ZaddKeyUInt16Value(0x0102);
        keys.ZaddKeyUInt32Value(70000);
        keys.ZaddTextValue("Hall A");
    }

    ZGenericMessageDescription description;
    ZDSPGenericParameterID identity;
    ZGenericProcessProxy proxy;
};

/** Building one message: staging from the identity and encoding with the CRC, as a parameter
    write over UDP does for every change. */
void generateSixteenFieldMessage(benchmark::State& state)
{
    Fixture fixture;
    ZGenericMessage message(&fixture.description);
    juce::int32 counter = 0;
    int length = 0;
    for (auto _ : state)
    {
        message.ZloadMessageParamID(&fixture.identity, nullptr, 1234, {}, counter);
        benchmark::DoNotOptimize(message.ZgenerateMessageBuffer(length));
    }
    if (length <= 0)
        state.SkipWithError("the message did not generate");
}

/** Matching one received message and reading it through a process proxy, as the service does for
    every received datagram of the protocol. */
void matchSixteenFieldMessage(benchmark::State& state)
{
    Fixture fixture;
    ZGenericMessage sent(&fixture.description);
    juce::int32 counter = 0;
    int length = 0;
    sent.ZloadMessageParamID(&fixture.identity, nullptr, 1234, {}, counter);
    const auto* bytes = sent.ZgenerateMessageBuffer(length);
    const juce::MemoryBlock received(bytes, (size_t) length);

    ZGenericMessage matcher(&fixture.description);
    ZDSPGenericParameterID target;
    Fixture::addKeys(target);
    juce::var value;
    bool matched = true;
    for (auto _ : state)
    {
        matched = matcher.ZinterpretMessageBuffer(received.getData(), (int) received.getSize()) && matched;
        matcher.ZreadMessageProxyParam(&fixture.proxy, &target, value);
        benchmark::DoNotOptimize(value);
    }
    if (! matched || (int) value != 1234)
        state.SkipWithError("the message did not match");
}
} // namespace

BENCHMARK(generateSixteenFieldMessage);
BENCHMARK(matchSixteenFieldMessage);
