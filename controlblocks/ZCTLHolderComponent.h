#pragma once

#include "controlblocks/ZCTLEnableGate.h"
#include "controlblocks/ZCTLKindPoints.h"

#include <vector>

/** How a holder block reads its stored enable state at initialise. */
enum class ZCTLStoredEnable
{
    exactlyOne, // true only for the integer 1
    nonZero     // true for any value that converts to true
};

/** A holder block of one value kind (Points: ZCTLBytePoints or ZCTLNumericPoints): a gate for its
    data inputs. Input 0 (logic) enables; data input c + 1 passes to output c when the enable is
    valid and true and, in rising-edge mode (parameter 3 false), was written in this step (a
    repeated write of true passes again), or in level mode in every step that runs while it holds
    true. An enable that is not valid counts as false; an update alone never copies. Data inputs
    are reported when they differ from the remembered value, the enable when its state changes. */
template <typename Points>
class ZCTLHolderComponent : public ZCTLCompilableComponent
{
public:
    ~ZCTLHolderComponent() override;

    /** The enable state from the stored (9, 255, 0, 0) (as `storedEnable` says), the mode from the
        stored (0, 255, 0, 3) (level only for 1), per channel the input (9, c, 0, 1) and the output
        path (9, c, 0, 2); then pending. */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255 or one of `updateChannels`: parameter 3 sets the mode (level for exactly "1"). */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

protected:
    ZCTLHolderComponent(ZCTLStoredEnable storedEnable, ZCTLFirstInput firstInput, ZCTLUpdateChannels updateChannels);

private:
    static constexpr int enableInput = 0;
    static constexpr juce::uint8 enableParameter = 0;
    static constexpr juce::uint8 inputParameter = 1;
    static constexpr juce::uint8 outputParameter = 2;
    static constexpr juce::uint8 modeParameter = 3;

    struct Channel
    {
        typename Points::Input input;
        typename Points::Output output;
    };

    const ZCTLStoredEnable storedEnable;
    const ZCTLFirstInput firstInput;
    const ZCTLUpdateChannels updateChannels;
    ZCTLEnableGate gate;
    std::vector<Channel> channels;
};

extern template class ZCTLHolderComponent<ZCTLBytePoints>;
extern template class ZCTLHolderComponent<ZCTLNumericPoints>;
