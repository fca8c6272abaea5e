#pragma once

#include "controlblocks/ZCTLRunStep.h"

/** The enable input of the holder blocks: data pass in a step in which the enable is valid and
    true and either was written in that step (rising-edge mode; a repeated write of true passes
    again) or the gate is in level mode. An enable that is not valid counts as false; a change of
    the enable state is reported. Guarded by the owning block's lock. */
struct ZCTLEnableGate
{
    bool enabled = false;
    bool levelMode = false;
    juce::String path;

    /** Reads the enable input of this step; whether data pass. */
    bool Zpasses(const ZCTLRunStep& step, int input)
    {
        const bool enable = step.ZisInputValid(input) && step.ZreadLogic(input);
        if (enable != enabled)
        {
            enabled = enable;
            step.Zreport(path, ZCTLRunTime::ZlogicText(enable));
        }
        return enable && (levelMode || step.ZisInputChanged(input));
    }
};
