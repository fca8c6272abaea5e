// The compile passes of a compilable block: hop counts, the signal-loop check, buffer assignment
// and release.
//
// Each pass follows the links from block to block. Called recursively, a chain of the largest
// design (three cores of 1024 blocks) nests thousands of frames, too deep for the stack of an
// instrumented build. So every pass keeps its own work list of frames, one per block in progress,
// and asks each next block through its virtual operation as a recursion would, in the same order:
// a block that keeps the base behaviour recognises that the running walk asked it and joins the
// walk as a new frame instead of nesting; a block kind that overrides the operation answers
// directly. An override that calls the base implementation while the walk asks it joins the walk
// too, and then its answer is the walk's.

#include "schematic/ZCompilableComponent.h"

#include "app/ZLog.h"
#include "dspdata/ZUniqueAudioIOBufferID.h"
#include "dspdata/ZUniqueLogicIOBufferID.h"
#include "schematic/ZCompilableIO.h"
#include "schematic/ZCompilableLink.h"

#include <vector>

namespace
{
ZCompilableIO* compilablePoint(ZIO* point)
{
    return dynamic_cast<ZCompilableIO*>(point);
}

ZCompilableIO* connectedOutput(const ZCompilableComponent& block, int index)
{
    auto* point = compilablePoint(block.ZgetOutputPoint(index));
    return point != nullptr && point->ZhasLinks() ? point : nullptr;
}

ZCompilableIO* connectedInput(const ZCompilableComponent& block, int index)
{
    auto* point = compilablePoint(block.ZgetInputPoint(index));
    return point != nullptr && point->ZhasLinks() ? point : nullptr;
}

/** One running walk of a pass: its frames, and the block it is asking right now. Walks nest when
    an overriding block starts one of its own, so each remembers the one it interrupted. */
template <typename Frame>
struct Walk
{
    explicit Walk(Walk*& activeToUse) : active(activeToUse), previous(activeToUse) { active = this; }
    ~Walk() { active = previous; }

    /** Asks the block through `ask`; true when the block joined the walk (its answer comes when its
        frame ends), false when it answered directly. */
    template <typename Ask>
    bool askJoins(const ZConnectivityComponent* block, Ask&& ask)
    {
        const auto depth = frames.size();
        asking = block;
        ask();
        asking = nullptr;
        return frames.size() != depth;
    }

    /** For the asked block: true when this walk asked it (and stops asking, so that it joins once). */
    bool takeTurn(const ZConnectivityComponent* block) noexcept
    {
        if (asking != block)
            return false;
        asking = nullptr;
        return true;
    }

    std::vector<Frame> frames;
    const ZConnectivityComponent* asking = nullptr;
    Walk*& active;
    Walk* previous;

    JUCE_DECLARE_NON_COPYABLE (Walk)
};
} // namespace

/** The three walks; a friend of the block and point classes, whose compile state they step. */
struct ZCompileWalks
{
    //==============================================================================
    struct HopFrame
    {
        ZCompilableComponent* block = nullptr;         // null: a walk started at one point
        juce::Array<juce::uint16>* callerList = nullptr; // the destination list of that point's caller
        juce::Array<juce::uint16> ownList;             // the list of the block's own call
        int nextPoint = 0;
        ZCompilableIO* point = nullptr;                // the output point whose links are asked
        int nextLink = 0;

        juce::Array<juce::uint16>& destinations() noexcept { return callerList != nullptr ? *callerList : ownList; }
    };
    using HopWalk = Walk<HopFrame>;
    static inline HopWalk* activeHopWalk = nullptr;

    /** Ends the top frame with its answer: the caller's point learns it, or it is the walk's. */
    static void endHopFrame(HopWalk& walk, bool answer, bool& walkAnswer)
    {
        walk.frames.pop_back();
        if (walk.frames.empty())
            walkAnswer = answer;
        else if (! answer)
            walk.frames.back().point->destinationsCompiled = false;
    }

    static bool runHopWalk(HopFrame first)
    {
        HopWalk walk(activeHopWalk);
        walk.frames.push_back(std::move(first));
        bool walkAnswer = true;

        while (! walk.frames.empty())
        {
            auto& frame = walk.frames.back();
            if (frame.point != nullptr)
            {
                const auto& links = frame.point->ZgetOutputLinks();
                if (frame.nextLink < links.size())
                {
                    auto* link = dynamic_cast<ZCompilableLink*>(links.getUnchecked(frame.nextLink++));
                    if (link == nullptr || frame.destinations().contains(link->ZgetDestinationID()))
                        continue;
                    frame.destinations().add(link->ZgetDestinationID());

                    auto* destination = link->ZgetCompilableDestination();
                    if (destination == nullptr)
                    {
                        link->ZcompileDestinationObject(); // logs the destination that does not compile
                        continue;
                    }

                    bool answer = true;
                    if (! walk.askJoins(destination, [&] { answer = destination->ZcompileHopCount(); }) && ! answer)
                        walk.frames.back().point->destinationsCompiled = false;
                    continue;
                }

                auto* point = frame.point;
                if (frame.block == nullptr)
                {
                    endHopFrame(walk, point->destinationsCompiled, walkAnswer);
                    continue;
                }
                if (! point->destinationsCompiled)
                    frame.block->hopCountDone = false;
                frame.point = nullptr;
                continue;
            }

            if (frame.nextPoint < frame.block->ZgetNumOutputPoints())
            {
                auto* point = connectedOutput(*frame.block, frame.nextPoint++);
                if (point == nullptr || point->destinationsCompiled)
                    continue;
                point->destinationsCompiled = true;
                frame.point = point;
                frame.nextLink = 0;
                continue;
            }

            endHopFrame(walk, frame.block->hopCountDone, walkAnswer);
        }
        return walkAnswer;
    }

    /** The block's hop-count walk, or its frame in the walk that asked it. */
    static bool walkHopsFrom(ZCompilableComponent& block)
    {
        HopFrame frame;
        frame.block = &block;
        if (activeHopWalk != nullptr && activeHopWalk->takeTurn(&block))
        {
            activeHopWalk->frames.push_back(std::move(frame));
            return true;
        }
        return runHopWalk(std::move(frame));
    }

    static bool walkHopsFrom(ZCompilableIO& point, juce::Array<juce::uint16>& destinations)
    {
        HopFrame frame;
        frame.callerList = &destinations;
        frame.point = &point;
        return runHopWalk(std::move(frame));
    }

    //==============================================================================
    struct LoopFrame
    {
        ZCompilableComponent* block = nullptr;
        int nextPoint = 0;
        ZIO* point = nullptr;
        int nextLink = 0;
    };
    using LoopWalk = Walk<LoopFrame>;
    static inline LoopWalk* activeLoopWalk = nullptr;

    static bool walkLoopFrom(ZCompilableComponent& block, ZConnectivityComponent* start, int tag, int stamp)
    {
        if (activeLoopWalk != nullptr && activeLoopWalk->takeTurn(&block))
        {
            activeLoopWalk->frames.push_back({ &block });
            return true;
        }

        LoopWalk walk(activeLoopWalk);
        walk.frames.push_back({ &block });
        const auto asksLoop = [&](ZConnectivityComponent& next)
        {
            bool answer = true;
            return walk.askJoins(&next, [&] { answer = next.ZcheckSignalLoop(start, tag, stamp); }) || answer;
        };

        while (! walk.frames.empty())
        {
            auto& frame = walk.frames.back();
            if (frame.point != nullptr)
            {
                const auto& links = frame.point->ZgetOutputLinks();
                if (frame.nextLink < links.size())
                {
                    if (auto* destination = links.getUnchecked(frame.nextLink++)->ZgetDestinationComponent())
                        if (! asksLoop(*destination))
                            return false;
                    continue;
                }
                frame.point = nullptr;
                continue;
            }

            if (frame.nextPoint < frame.block->ZgetNumOutputPoints())
            {
                auto* point = frame.block->ZgetOutputPoint(frame.nextPoint++);
                if (point == nullptr)
                    continue;
                if (point->ZgetDirection() == ZIO::output)
                {
                    frame.point = point;
                    frame.nextLink = 0;
                }
                else if (auto* owner = dynamic_cast<ZConnectivityComponent*>(point->ZgetOwnerComponent()))
                {
                    if (! asksLoop(*owner))
                        return false;
                }
                continue;
            }
            walk.frames.pop_back();
        }
        return true;
    }

    //==============================================================================
    struct ReleaseFrame
    {
        ZCompilableComponent* block = nullptr;
        int nextInput = 0;
    };
    using ReleaseWalk = Walk<ReleaseFrame>;
    static inline ReleaseWalk* activeReleaseWalk = nullptr;

    static void walkReleaseFrom(ZCompilableComponent& block)
    {
        if (activeReleaseWalk != nullptr && activeReleaseWalk->takeTurn(&block))
        {
            activeReleaseWalk->frames.push_back({ &block });
            return;
        }

        ReleaseWalk walk(activeReleaseWalk);
        walk.frames.push_back({ &block });
        const auto askRelease = [&](ZCompilableComponent& next) { walk.askJoins(&next, [&] { next.ZreleaseIOBuffers(); }); };

        while (! walk.frames.empty())
        {
            auto& frame = walk.frames.back();
            if (frame.nextInput >= frame.block->ZgetNumInputPoints())
            {
                walk.frames.pop_back();
                continue;
            }

            auto* point = connectedInput(*frame.block, frame.nextInput++);
            if (point == nullptr)
                continue;
            point->ZmarkBufferReleased();
            if (point->ZgetDirection() == ZIO::input)
            {
                if (auto* link = point->ZgetCompilableInputLink())
                {
                    link->ZmarkLinkReleased();
                    if (auto* source = link->ZgetCompilableSource())
                        askRelease(*source);
                }
            }
            else if (auto* owner = dynamic_cast<ZCompilableComponent*>(point->ZgetOwnerComponent()))
            {
                askRelease(*owner);
            }
        }
    }
};

//==============================================================================
bool ZCompilableComponent::zstartHopCount(bool& answer)
{
    answer = true;
    if (hopCountDone)
        return false;

    if (ZisSignalSourceModule())
    {
        inputsResolved = true;
        highestInputHopCount = 0;
    }
    else if (! inputsResolved)
    {
        inputsResolved = true;
        highestInputHopCount = 0;
        for (int i = 0; i < ZgetNumInputPoints(); ++i)
        {
            const auto* point = connectedInput(*this, i);
            if (point == nullptr)
                continue;
            const int hop = point->ZgetInputHopCount(); // logs a point that is not an input
            if (hop < 0)
            {
                inputsResolved = false;
                answer = false;
                return false;
            }
            highestInputHopCount = juce::jmax(highestInputHopCount, hop);
        }
    }

    hopCount = highestInputHopCount + 1;
    for (int i = 0; i < ZgetNumOutputPoints(); ++i)
        if (auto* point = connectedOutput(*this, i))
            point->ZsetOutputHopCount(hopCount);

    hopCountDone = true;
    return true;
}

bool ZCompilableComponent::ZcompileHopCount()
{
    bool answer = true;
    if (! zstartHopCount(answer))
        return answer;
    return ZCompileWalks::walkHopsFrom(*this);
}

bool ZCompilableIO::ZcompileDestinationObject(juce::Array<juce::uint16>& destinations)
{
    if (destinationsCompiled)
        return true;
    destinationsCompiled = true;
    return ZCompileWalks::walkHopsFrom(*this, destinations);
}

bool ZCompilableComponent::ZcheckSignalLoop(ZConnectivityComponent* start, int tag, int stamp)
{
    if (stamp == loopVisitStamp)
        return true;
    loopVisitStamp = stamp;
    if (start == this)
        return false;
    return ZCompileWalks::walkLoopFrom(*this, start, tag, stamp);
}

bool ZCompilableComponent::zreleaseOutputs()
{
    if (buffersReleased)
        return false;
    buffersReleased = true;

    for (int i = 0; i < ZgetNumOutputPoints(); ++i)
    {
        auto* point = connectedOutput(*this, i);
        if (point == nullptr || point->ZisBufferReleased())
            continue;
        if (point->ZisAllOutputLinkReleased()) // logs (and answers true for) a point that is not an output
        {
            ZreleaseIOBuffer(point->ZgetPointType(), point->ZgetIOBuffer());
            point->ZmarkBufferReleased();
        }
        else
        {
            buffersReleased = false;
        }
    }
    return true;
}

void ZCompilableComponent::ZreleaseIOBuffers()
{
    if (zreleaseOutputs())
        ZCompileWalks::walkReleaseFrom(*this);
}

void ZCompilableComponent::ZassignIOBuffer(int hopLevel, juce::uint16& highestAudio, juce::uint16& highestLogic)
{
    if (hopLevel != hopCount)
        return;
    if (! readyForAssignment)
    {
        ZwriteLog(ZLOG_ERROR, "ZCompilableComponent::ZassignIOBuffer: Module not ready for assignment");
        return;
    }

    for (int i = 0; i < ZgetNumInputPoints(); ++i)
        if (auto* point = compilablePoint(ZgetInputPoint(i)); point != nullptr && ! point->ZhasLinks())
            point->ZsetIOBuffer(ZgetEmptyInputIOBuffer(point->ZgetPointType(), highestAudio, highestLogic));

    for (int i = 0; i < ZgetNumOutputPoints(); ++i)
        if (auto* point = compilablePoint(ZgetOutputPoint(i)))
            point->ZsetIOBuffer(point->ZhasLinks() ? ZgetNextIOBuffer(point->ZgetPointType(), highestAudio, highestLogic)
                                                   : ZgetEmptyOutputIOBuffer(point->ZgetPointType(), highestAudio,
                                                                             highestLogic));
    buffersReleased = false;
    ZreleaseIOBuffers();
}

//==============================================================================
bool ZCompilableComponent::ZresetCompileState()
{
    hopCount = -1;
    highestInputHopCount = 0;
    inputsResolved = ZgetNumInputPoints() == 0;
    hopCountDone = false;
    readyForAssignment = false;
    buffersReleased = false;

    bool initialised = true;
    for (const auto& points : { ZgetInputPoints(), ZgetOutputPoints() })
        for (auto* point : points)
            if (auto* compilable = compilablePoint(point))
                initialised = compilable->ZcompileInitialization() && initialised;
    return initialised;
}

ZCompilableIO* ZCompilableComponent::ZfindConnectedInput(int inputIndex, const char* operation) const
{
    const juce::String prefix = juce::String("ZCompilableComponent::") + operation;
    if (inputIndex < 0 || inputIndex >= ZgetNumInputPoints())
    {
        ZwriteLogString(ZLOG_ERROR, prefix + ": Invalid Input point index!");
        return nullptr;
    }

    auto* point = connectedInput(*this, inputIndex);
    if (point == nullptr)
        ZwriteLogString(ZLOG_ERROR, prefix + ": Invalid Input point or non connected input point!");
    return point;
}

void ZCompilableComponent::ZsetComponentInputIOBuffer(int inputIndex, juce::uint16 buffer)
{
    if (auto* point = ZfindConnectedInput(inputIndex, "ZsetComponentInputIOBuffer"))
        point->ZsetIOBuffer(buffer);
}

void ZCompilableComponent::ZsetComponentInputHopCount(int inputIndex, int count)
{
    if (auto* point = ZfindConnectedInput(inputIndex, "ZsetComponentInputHopCount"))
        point->ZsetInputHopCount(count);
}

bool ZCompilableComponent::ZhasNoConnectedInput() const
{
    for (int i = 0; i < ZgetNumInputPoints(); ++i)
        if (connectedInput(*this, i) != nullptr)
            return false;
    return true;
}

juce::uint16 ZCompilableComponent::ZgetIOBufferForPhysicalPoint(int) const
{
    return ZCompilableIO::noBuffer;
}

void ZCompilableComponent::ZsetIOBufferAllocators(ZUniqueAudioIOBufferID* audio, ZUniqueLogicIOBufferID* logic) noexcept
{
    ZUniqueAudioIOBufferID::ZsetCurrent(audio);
    ZUniqueLogicIOBufferID::ZsetCurrent(logic);
}

void ZCompilableComponent::ZclearIOBufferAllocators() noexcept
{
    ZsetIOBufferAllocators(nullptr, nullptr);
}
