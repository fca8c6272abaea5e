#pragma once

#include "model/ZGoOnlineRecord.h"
#include "model/ZProjectDeviceInterfaces.h"

#include <juce_core/juce_core.h>

class ZBaseObject;
class ZProjectContainer;

//==============================================================================
/** The compile before going on line, one step at a time: every device is a step of its own (the
    Tolven control devices first, then the others in child order), and the project's shared
    documents with the record's final marks are the last step. The synchronous compile runs every
    step at once; the project panel runs one step per turn of the message loop, so the window
    repaints and a cancel is seen between two devices.
    Message thread only. The project must outlive this object; a device taken out of the project
    between two steps is passed over. The record is filled afresh by the constructor's first
    step on and belongs to the caller. */
class ZProjectCompile
{
public:
    /** What a step left behind. */
    enum class Step
    {
        more, // steps remain
        done, // every step compiled; the record is complete
        failed // a step failed: the message says why; no further step runs
    };

    /** Prepares the compile: the record cleared (its skip-Dante choice kept), the device tables
        built and the devices put in compile order. */
    ZProjectCompile(ZProjectContainer& project, ZGoOnlineRecord& record);

    /** Runs the next step. The texts for the user are appended to the message, the worst status
        (0, 1 or 2) goes to the severity. After done or failed, answers that again. */
    Step ZcompileNext(juce::String& message, int& severity);

    /** The steps there are: one per device and the project's own. */
    int ZgetStepCount() const noexcept { return order.size() + 1; }

    /** The steps run so far. */
    int ZgetStepsDone() const noexcept { return next; }

    /** The name of the device the next step compiles; empty for the project's own step. */
    juce::String ZgetNextDeviceName() const;

private:
    bool compileDevice(ZBaseObject& child, juce::String& message, int& severity);

    ZProjectContainer& project;
    ZGoOnlineRecord& record;
    ZDeviceTables tables;
    juce::Array<ZBaseObject*> order;
    int next = 0;
    Step state = Step::more;

    JUCE_DECLARE_NON_COPYABLE(ZProjectCompile)
};
