#pragma once

#include "controlblocks/ZBoundedQueue.h"
#include "controlblocks/ZCTLCompilableComponent.h"
#include "controlblocks/ZCTLRunStep.h"

#include <optional>
#include <vector>

/** What the logic blocks (gates, flip-flop, timed blocks) share: the remembered state of each
    input and output with the path it is reported under, built from the block's stored values when
    the block starts and released when it stops. A remembered input is reported only when an input
    value differs from it; an output is reported every time it is written, also with an unchanged
    value. The remembered states and a subclass's held state are guarded by the block lock, so
    updates may arrive from another thread while the runner steps the block. */
class ZCTLLogicComponent : public ZCTLCompilableComponent
{
public:
    ZCTLLogicComponent();
    ~ZCTLLogicComponent() override;

    /** Releases the remembered states; subclasses release their own state and call this. */
    void ZterminateProcessControl() override;

    /** The remembered state of an input or output (false when not running or beyond them). */
    bool ZgetInputState(int index) const;
    bool ZgetOutputState(int index) const;
    bool ZisRunning() const;

protected:
    /** Appends a remembered input (or output) state: the boolean of the stored value of the
        parameter at the channel (255 block level), reported under that parameter's path. */
    void zrememberInput(juce::uint8 parameter, juce::uint8 channel);
    void zrememberOutput(juce::uint8 parameter, juce::uint8 channel);

    /** Ends an initialisation: running, then pending (under the block lock). */
    void zstartRunning();

    /** The points that repeat per channel or input, at most the 64 that carry buffer numbers. */
    int zgetInputCount() const;

    int zgetRememberedInputCount() const noexcept { return (int) inputs.size(); }
    int zgetRememberedOutputCount() const noexcept { return (int) outputs.size(); }

    /** Reads input `index` when its buffer is valid (and, with `requireChanged`, changed). A value
        that differs from the remembered state becomes it and is reported. False when not taken. */
    bool zreadInput(const ZCTLRunStep& step, int index, bool requireChanged, bool& value);

    /** Writes output `index` (its buffer, valid and changed flags), remembers and reports it. */
    void zwriteOutput(const ZCTLRunStep& step, int index, bool value);

    /** Sets a remembered state without writing or reporting (run-time updates). */
    void zsetInputState(int index, bool value);
    void zsetOutputState(int index, bool value);

    /** The integer of a stored setting, truncated toward zero and saturated. */
    juce::int32 zgetStoredInteger(juce::uint8 parameter, juce::uint8 channel = moduleChannel) const;

    /** A due time `delay` milliseconds from `now`, saturated (a clock or a setting from outside
        never wraps a due time round into the past). */
    static juce::int64 zdueTime(juce::int64 now, juce::int32 delay) noexcept;

    /** The scan of due-time queues in one step: the latest consumed entry so far and the level
        it gave. */
    struct DueScan
    {
        std::optional<juce::int64> latest;
        bool level = false;
        bool decided = false;
    };

    /** Consumes the entries of `queue` due at `now`, keeping the others in order; an entry later
        than the scan's latest (strictly, so a queue scanned before wins a tie) becomes the latest
        and sets the scan's level to `level`. */
    static void zconsumeDue(ZBoundedQueue<juce::int64>& queue, juce::int64 now, bool level, DueScan& scan);

    /** Whether an update for `channel` may apply: 255, or below the input count. */
    bool zacceptsChannel(juce::uint8 channel) const;

private:
    struct RememberedState
    {
        bool state = false;
        juce::String path;
    };
    void remember(std::vector<RememberedState>& list, juce::uint8 parameter, juce::uint8 channel);

    std::vector<RememberedState> inputs, outputs;
    bool running = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLLogicComponent)
};
