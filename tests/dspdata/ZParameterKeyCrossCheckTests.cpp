#include "dspdata/ZDSPKelbrandorParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/** Letters of several widths in UTF-8 and UTF-16, including one beyond the 16-bit plane. */
constexpr juce::juce_wchar nameLetters[] = { 'A', 'Z', 'a', 'q', '0', '9', '_', ' ', '&', '<', '"', 0xE4, 0xFF,
                                             0x20AC, 0x4E2D, 0x1F600 };

juce::String randomName(juce::Random& random, juce::var& codePoints)
{
    juce::String name;
    const int length = random.nextInt(11);
    for (int i = 0; i < length; ++i)
    {
        const auto letter = nameLetters[random.nextInt((int) std::size(nameLetters))];
        name += juce::String::charToString(letter);
        codePoints.append((int) letter);
    }
    return name;
}
} // namespace

// The key formulas are recomputed by an independent program from the identities' plain fields.
TEST(ZParameterKeyCrossCheck, keysEqualThoseComputedByPython)
{
    juce::Random random(18);
    juce::Array<juce::var> records;
    std::vector<juce::int64> keys, addresses;

    for (int i = 0; i < 300; ++i)
    {
        juce::DynamicObject::Ptr record = new juce::DynamicObject();
        juce::var codePoints { juce::Array<juce::var>() };
        const auto name = randomName(random, codePoints);
        const int dspType = random.nextInt(3);
        const int processorKind = random.nextInt(5) - 1;
        const auto moduleId = (juce::uint16) random.nextInt(65536);
        const juce::uint8 fields[4] { (juce::uint8) random.nextInt(256), (juce::uint8) random.nextInt(256),
                                      (juce::uint8) random.nextInt(256), (juce::uint8) random.nextInt(256) };

        ZDSPZanvorParameterID identity;
        identity.ZsetModuleName(name);
        identity.ZsetModuleID(moduleId);
        identity.ZsetModuleType(fields[0]);
        identity.ZsetChannelID(fields[1]);
        identity.ZsetAuxID(fields[2]);
        identity.ZsetParamID(fields[3]);
        identity.ZsetDSPType(dspType);
        identity.ZsetProcessorKind(processorKind);
        keys.push_back(identity.ZgetParamKey());
        addresses.push_back(identity.ZgetAddress());

        record->setProperty("family", "zanvor");
        record->setProperty("name", codePoints);
        record->setProperty("dsp", dspType);
        record->setProperty("kind", processorKind);
        record->setProperty("mid", (int) moduleId);
        record->setProperty("fields", juce::Array<juce::var> { fields[0], fields[1], fields[2], fields[3] });
        records.add(juce::var(record.get()));
    }

    for (int i = 0; i < 100; ++i)
    {
        juce::DynamicObject::Ptr record = new juce::DynamicObject();
        juce::var moduleLetters { juce::Array<juce::var>() }, controlLetters { juce::Array<juce::var>() };
        ZDSPKelbrandorParameterID identity;
        identity.ZsetAWModuleName(randomName(random, moduleLetters));
        identity.ZsetAWControlName(randomName(random, controlLetters));
        const auto offset = (juce::uint8) random.nextInt(256);
        identity.ZsetAWOffset(offset);
        keys.push_back(identity.ZgetParamKey());
        addresses.push_back(identity.ZgetAddress());

        record->setProperty("family", "kelbrandor");
        record->setProperty("module", moduleLetters);
        record->setProperty("control", controlLetters);
        record->setProperty("offset", (int) offset);
        records.add(juce::var(record.get()));
    }

    ZTempFolder folder;
    const auto data = folder.ZgetChildFile("identities.json");
    ASSERT_TRUE(data.replaceWithText(juce::JSON::toString(juce::var(records))));

    const juce::String script = "data_path = " + juce::JSON::toString(data.getFullPathName()) + R"PY(
import json

def hash_text(text, multiplier, bits):
    h = 0
    for c in text:
        h = (h * multiplier + ord(c)) % (1 << bits)
    return h

def signed(value, bits):
    return value - (1 << bits) if value >= (1 << (bits - 1)) else value

prefixes = {0: "/DSP/", 1: "/CTL/", 2: "/D_B/"}
for r in json.load(open(data_path, encoding="utf-8")):
    if r["family"] == "zanvor":
        name = "".join(map(chr, r["name"]))
        mt, ch, aux, p = r["fields"]
        address = (mt << 24) | (ch << 16) | (aux << 8) | p
        if r["dsp"] == 0:
            key = ((hash_text(str(r["mid"]) + name, 31, 32) << 32) + signed(address, 32)) % (1 << 64)
        else:
            path = prefixes.get(r["kind"], "/DSP/") + name + "/%d/%d/%d/%d/%d" % (r["mid"], mt, ch, aux, p)
            key = hash_text(path, 101, 64)
        print(signed(key, 64), signed(address, 32))
    else:
        text = "/rovoz/" + "".join(map(chr, r["module"])) + "/" + "".join(map(chr, r["control"])) + "/%d" % r["offset"]
        print(signed(hash_text(text, 101, 64), 64), signed(hash_text(text, 31, 32), 32))
)PY";

    juce::uint32 exitCode = 0;
    const auto output = ZrunPython(script, exitCode);
    ASSERT_EQ(exitCode, 0u) << output;

    const auto lines = juce::StringArray::fromLines(output.trim());
    ASSERT_EQ(lines.size(), (int) keys.size()) << output;
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto parts = juce::StringArray::fromTokens(lines[i], " ", "");
        ASSERT_EQ(parts.size(), 2) << lines[i];
        EXPECT_EQ(parts[0].getLargeIntValue(), keys[(size_t) i]) << "identity " << i;
        EXPECT_EQ(parts[1].getLargeIntValue(), addresses[(size_t) i]) << "identity " << i;
    }
}
