#pragma once

#include "controlblocks/ZCTLFeedbackModuleComponent.h"
#include "lua/ZCTLULUA___CComponent.h"
#include "lua/ZLuaBlockState.h"

#include <algorithm>
#include <set>
#include <vector>

namespace ZControlBlockTest
{
/** A runner of control blocks as a controller would run them: the value store and both flag
    arrays over every buffer number the blocks hold (and the compile's running maximum), passes
    in increasing run-order number (DYNAMIC_ID) over the blocks that ask to run, feedback blocks by
    their own rule (their step first in a pass, their latch after the pass that wrote their
    inputs), the changed flags cleared after each pass and the reports and the output buffers
    written in the last pass kept.

    Buffer numbers come from files: a block holding a negative number or one above 0xFFFF makes
    the runner refuse the schematic (ZisUsable false), so neither an index outside the store nor an
    unbounded store can follow. Updates may be delivered from any thread. */
class TestControlRunner
{
public:
    explicit TestControlRunner(std::vector<ZCTLCompilableComponent*> blocksToRun, int highestBuffer = 1)
        : blocks(std::move(blocksToRun))
    {
        int highest = juce::jmax(1, highestBuffer);
        for (auto* block : blocks)
        {
            for (int n = 0; n < ZCTLCompilableComponent::maxBufferedPoints; ++n)
            {
                for (const auto buffer : { block->ZgetInputBuffer(n), block->ZgetOutputBuffer(n) })
                {
                    if (buffer < 0 || buffer > 0xFFFF)
                        usable = false;
                    highest = juce::jmax(highest, buffer);
                }
                outputBuffers.insert(block->ZgetOutputBuffer(n));
            }
        }
        if (! usable)
            return;

        values.resize(highest + 1);
        valid.insertMultiple(0, 0, highest + 1);
        changed.insertMultiple(0, 0, highest + 1);
        std::stable_sort(blocks.begin(), blocks.end(), [](auto* a, auto* b)
                         { return a->ZgetModuleSequenceNumber() < b->ZgetModuleSequenceNumber(); });
    }

    bool ZisUsable() const noexcept { return usable; }

    /** The shared Lua state of the script blocks first, as a controller makes it before its first
        pass; then every block's run-time state. */
    void start()
    {
        ZLuaBlockState::Zcreate();
        for (auto* block : blocks)
            block->ZinitializeProcessControl();
    }

    /** One pass; the reports of the pass stay in `paths` and `texts`. */
    void pass()
    {
        paths.clear();
        texts.clear();
        ran.clear();
        for (auto* block : blocks)
            if (dynamic_cast<ZCTLFeedbackModuleComponent*>(block) != nullptr)
                run(*block);
        for (auto* block : blocks)
            if (dynamic_cast<ZCTLFeedbackModuleComponent*>(block) == nullptr && block->ZneedsProcessing(changed))
                run(*block);
        for (auto* block : blocks)
            if (auto* feedback = dynamic_cast<ZCTLFeedbackModuleComponent*>(block))
                feedback->ZlatchFeedbackInputs(values, valid, changed, nullptr, paths, texts);
        written.clear();
        for (const auto buffer : outputBuffers)
            if (buffer > 1 && buffer < changed.size() && changed[buffer] != 0)
                written.push_back(buffer);
        for (auto& flag : changed)
            flag = 0;
    }

    void stop()
    {
        for (auto* block : blocks)
            block->ZterminateProcessControl();
    }

    /** Puts a value into a buffer as an upstream block would. */
    void write(int buffer, const juce::var& value)
    {
        values.set(buffer, value);
        valid.set(buffer, 1);
        changed.set(buffer, 1);
    }

    juce::Array<juce::var> values;
    juce::Array<juce::uint8> valid, changed;
    juce::StringArray paths, texts;
    std::vector<ZCTLCompilableComponent*> ran;
    /** The blocks' output buffers (above the empty buffers 0 and 1) whose changed flag the last
        pass left set, in increasing order. */
    std::vector<int> written;

private:
    void run(ZCTLCompilableComponent& block)
    {
        ran.push_back(&block);
        block.ZprocessControlModule(values, valid, changed, nullptr, paths, texts);
    }

    std::vector<ZCTLCompilableComponent*> blocks;
    std::set<int> outputBuffers;
    bool usable = true;
};
} // namespace ZControlBlockTest
