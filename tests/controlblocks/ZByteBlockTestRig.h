#pragma once

#include "controlblocks/ZCTLByteString.h"
#include "dspdata/ZDSPParamAddress.h"

#include "ZControlBlockTestSupport.h"
#include "ZTestControlRunner.h"

#include <initializer_list>
#include <memory>

namespace ZControlBlockTest
{
/** Bytes written as a list of byte values. */
inline juce::MemoryBlock bytesOf(std::initializer_list<int> list)
{
    juce::MemoryBlock bytes;
    for (const int b : list)
    {
        const auto byte = (juce::uint8) b;
        bytes.append(&byte, 1);
    }
    return bytes;
}

/** One byte-string block of the library with N channels, wired by hand (input i reads buffer
    10 + i, output j writes buffer 200 + j) and run alone by the test runner. */
template <typename Block>
struct ByteBlockRig
{
    static constexpr int firstInput = 10;
    static constexpr int firstOutput = 200;
    static constexpr juce::uint16 componentId = 7;

    ByteBlockRig(int definitionId, int channels)
    {
        block = ZModelTest::make<Block>(definitionId);
        if (block == nullptr)
            return;
        block->ZsetCompID(componentId);
        block->ZsetInputChannelCount(channels);
        block->ZreConstructIOPointsFromDefinition();
        for (int i = 0; i < block->ZgetNumInputPoints(); ++i)
            block->ZsetInputBuffer(i, firstInput + i);
        for (int j = 0; j < block->ZgetNumOutputPoints(); ++j)
            block->ZsetOutputBuffer(j, firstOutput + j);
        runner = std::make_unique<TestControlRunner>(std::vector<ZCTLCompilableComponent*> { block.get() },
                                                     firstOutput + 70);
    }

    /** A stored current value at (module type, channel, aux 0, parameter). */
    void store(int moduleType, int channel, int parameter, const juce::var& value)
    {
        block->ZsetCurrentValue(ZDSPParamAddress { (juce::uint8) moduleType, (juce::uint8) channel, 0,
                                                   (juce::uint8) parameter }
                                    .ZcomputeAddress(),
                                value);
    }

    void update(int channel, int parameter, const juce::String& text)
    {
        block->ZupdateControlParameter((juce::uint8) channel, 0, (juce::uint8) parameter, text);
    }

    void in(int input, const juce::var& value) { runner->write(firstInput + input, value); }

    /** The output's bytes as text; "-" while the output holds no value, "?" for a value that is
        no byte string. */
    juce::String out(int output) const
    {
        const int buffer = firstOutput + output;
        if (runner->valid[buffer] == 0)
            return "-";
        const auto held = runner->values[buffer];
        const auto* bytes = held.getBinaryData();
        return bytes != nullptr ? ZCTLByteString::Ztext(*bytes) : juce::String("?");
    }

    juce::var value(int output) const { return runner->values[firstOutput + output]; }

    /** The reports of the last pass as "path=text" lines, each path shortened to what follows
        the block's name and component id ("module type/channel/aux/parameter"); a path of
        another block stays whole. */
    juce::StringArray reports() const
    {
        const auto prefix = "/CTL/" + block->ZgetDefinitionName() + "/" + juce::String(componentId) + "/";
        juce::StringArray lines;
        for (int k = 0; k < runner->paths.size(); ++k)
        {
            const auto& full = runner->paths[k];
            lines.add((full.startsWith(prefix) ? full.substring(prefix.length()) : full) + "=" + runner->texts[k]);
        }
        return lines;
    }

    std::unique_ptr<Block> block;
    std::unique_ptr<TestControlRunner> runner;
};
} // namespace ZControlBlockTest
