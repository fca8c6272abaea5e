#pragma once

#include "ZControlBlockTestSupport.h"
#include "ZTestControlRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ZControlBlockTest
{
/** Numeric blocks wired by hand: point i of the inputs reads buffer 10 + i, output j writes
    buffer 100 + j. */
constexpr int inputBuffer(int input) noexcept
{
    return 10 + input;
}

constexpr int outputBuffer(int output) noexcept
{
    return 100 + output;
}

/** A block of the library through the factory (its registered class), component id 7, with
    `channels` channels and the buffers above on every numbered point. */
template <typename Block = ZCTLCompilableComponent>
std::unique_ptr<Block> wiredBlock(int definitionId, int channels)
{
    auto block = ZModelTest::make<Block>(definitionId);
    if (block == nullptr)
        return nullptr;
    block->ZsetCompID(7);
    block->ZsetInputChannelCount(channels);
    block->ZreConstructIOPointsFromDefinition();
    for (int n = 0; n < ZCTLCompilableComponent::maxBufferedPoints; ++n)
    {
        block->ZsetInputBuffer(n, inputBuffer(n));
        block->ZsetOutputBuffer(n, outputBuffer(n));
    }
    return block;
}

/** The reports of the runner's last pass, each as "type/channel/aux/parameter=text" (the path
    without "/CTL/", the block name and the component id). */
inline std::vector<std::string> reports(const TestControlRunner& runner)
{
    std::vector<std::string> list;
    for (int i = 0; i < runner.paths.size(); ++i)
    {
        auto pieces = juce::StringArray::fromTokens(runner.paths[i], "/", {});
        pieces.removeRange(0, 4);
        list.push_back((pieces.joinIntoString("/") + "=" + runner.texts[i]).toStdString());
    }
    return list;
}

/** One pass of a timed or stepped sequence: values written to inputs before it, and the reports
    it must make. */
struct Pass
{
    std::vector<std::pair<int, juce::var>> writes;
    std::vector<std::string> reports;
};

/** Writes each pass's inputs, runs it and compares its reports; `before` runs ahead of each pass
    with the pass index (a clock step, an update). */
template <typename Before>
void runPasses(TestControlRunner& runner, const std::vector<Pass>& passes, Before&& before)
{
    for (size_t p = 0; p < passes.size(); ++p)
    {
        before(p);
        for (const auto& [input, value] : passes[p].writes)
            runner.write(inputBuffer(input), value);
        runner.pass();
        EXPECT_EQ(reports(runner), passes[p].reports) << "pass " << p;
    }
}

inline void runPasses(TestControlRunner& runner, const std::vector<Pass>& passes)
{
    runPasses(runner, passes, [](size_t) {});
}

/** The current-value address of a block parameter. */
inline juce::int32 parameterAddress(int moduleType, int channel, int parameter)
{
    return (juce::int32) ((juce::uint32) moduleType << 24 | (juce::uint32) channel << 16 | (juce::uint32) parameter);
}
} // namespace ZControlBlockTest
