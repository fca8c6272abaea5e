#pragma once

#include "controlblocks/ZCTLCompilableComponent.h"

#include <memory>

class ZCTLControlRange;
class ZCTLLiveParameter;
class ZCTLRunStep;

/** The base of the logic, numeric and byte-string control IO blocks: blocks bound to a device
    parameter that a control-panel widget drives. The control-schematic editor asks a new IO block
    whether it suits a dropped widget and lets it take the widget's range before it binds it to the
    widget's parameter (ZsetParameterBinding); ZcreateForControl is that drop without the editor.

    The block keeps two ranges: its own value range (UI_MAX, UI_MIN, UI_STEP, in the widget's
    display units) and the parameter's integer range on the device (DSP_MAX, DSP_MIN). At run time
    it drives the live parameter the runner gives it (ZsetLiveProxy). It holds one use of that
    parameter for as long as it keeps the pointer, so the proxies' clean-up never deletes it under
    the block. Without a live parameter the block only clears its pending flag. Runs in every pass.

    Lock order: the block lock, then the live parameter's own lock (taken inside its operations
    only, never held across a value-set).
*/
class ZCTLIOModuleComponent : public ZCTLCompilableComponent
{
public:
    static constexpr juce::int32 defaultDSPMaximum = 2147483647;
    static constexpr juce::int32 defaultDSPMinimum = -2147483647;
    static constexpr double defaultUIMaximum = 2147483647.0;
    static constexpr double defaultUIMinimum = -2147483647.0;
    static constexpr double defaultUIStep = 2147483647.0;

    /** Definition ids of the three kinds. */
    static constexpr int logicIOId = 800000;
    static constexpr int numericIOId = 800001;
    static constexpr int binaryIOId = 800006;

    ZCTLIOModuleComponent();
    ~ZCTLIOModuleComponent() override;

    /** The live parameter let go, the five ranges at their defaults, then the block reset. */
    void ZobjectInitialize() override;

    /** The block clone, then the five ranges (a pasted block drives its parameter as its original
        did); the live parameter is not copied. A target that is no IO block is logged. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** UI_MAX, UI_MIN, UI_STEP, DSP_MAX and DSP_MIN after the block's attributes; a missing one
        reads as its default. */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** Always: the device value is looked at in every pass. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;

    /** Whether the widget suits the block; false in the base. */
    virtual bool ZisCompatibleControl(ZCTLControlRange* widget);

    /** Takes the ranges of the widget; false (nothing taken) in the base. */
    virtual bool ZcopyControlRange(ZCTLControlRange* widget);

    /** The block the control-schematic editor makes for a dropped widget: byte-string IO for a
        DSP or Kelbrandor widget whose parameter holds bytes, else logic IO for a two-state widget,
        else numeric IO. The block takes the widget's range and, only when it did, a copy of the
        widget's parameter identity with the widget's description of it. Null when the factory
        makes no IO block for the kind. */
    static std::unique_ptr<ZCTLIOModuleComponent> ZcreateForControl(ZCTLControlRange& widget,
                                                                    ZBaseObject* parent = nullptr);

    /** The block takes the widget's range and, only when it did, a copy of the widget's parameter
        identity and the widget's description of it. False when the block stays unbound. */
    bool ZbindToControl(ZCTLControlRange& widget);

    //==============================================================================
    /** The live parameter the block drives (null: none). The block takes one use of the new one
        and gives the old one's back; the block's deletion gives it back too. Any thread. */
    void ZsetLiveProxy(ZCTLLiveParameter* parameter);
    ZCTLLiveParameter* ZgetLiveProxy() const;

    //==============================================================================
    double ZgetUIMaximum() const noexcept { return uiMaximum; }
    double ZgetUIMinimum() const noexcept { return uiMinimum; }
    double ZgetUIStep() const noexcept { return uiStep; }
    juce::int32 ZgetDSPMaximum() const noexcept { return dspMaximum; }
    juce::int32 ZgetDSPMinimum() const noexcept { return dspMinimum; }
    void ZsetUIRange(double maximum, double minimum, double step) noexcept;
    void ZsetDSPRange(juce::int32 maximum, juce::int32 minimum) noexcept;

protected:
    /** The widget's range as the block takes it: the widget's own range narrowed by its parameter
        definition's, the step of the two that is coarser (the definition's when the widget's is not
        set). */
    struct TakenRange
    {
        int top = 0, bottom = 0, step = 0;
    };
    static TakenRange ztakeRange(const ZCTLControlRange& widget);

    /** The path of parameter 0 (module type 9, block level) under which the block reports. */
    juce::String zmakeValuePath() const;

    /** The block's current value of parameter 0, its starting value at run time. */
    juce::var zgetStartingValue() const;

    /** Sends the value when the parameter is on line. */
    static void zsendWhenOnline(ZCTLLiveParameter& parameter, const juce::var& value);

    /** Under the block lock: the live parameter, or null after the pending flag was cleared (the
        block has nothing to drive). */
    ZCTLLiveParameter* zliveParameterForRun(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                            juce::Array<juce::uint8>& changedFlags, juce::StringArray& reportPaths,
                                            juce::StringArray& reportValues);

    /** The input carries a value written since the last pass (and is linked). */
    bool ztakesInput(const ZCTLRunStep& step) const;

    /** The output shows a value the device reported: value and valid flag; the changed flag and
        a report only when the output held no value or `differs`. */
    static void zshowDeviceValue(const ZCTLRunStep& step, const juce::var& value, bool differs,
                                 const juce::String& path, const juce::String& text);

private:
    ZCTLLiveParameter* liveProxy = nullptr; // guarded by the block lock; one use held
    double uiMaximum = defaultUIMaximum;
    double uiMinimum = defaultUIMinimum;
    double uiStep = defaultUIStep;
    juce::int32 dspMaximum = defaultDSPMaximum;
    juce::int32 dspMinimum = defaultDSPMinimum;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLIOModuleComponent)
};

//==============================================================================
/** The logic IO block (LIN____C): true drives the parameter to DSP_MAX, false to DSP_MIN; any
    device value other than DSP_MIN reads as true. */
class ZCTLLogicIOModuleComponent : public ZCTLIOModuleComponent
{
public:
    ZCTLLogicIOModuleComponent();
    ~ZCTLLogicIOModuleComponent() override;

    void ZinitializeProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    /** A widget of two states (maximum one above minimum). */
    bool ZisCompatibleControl(ZCTLControlRange* widget) override;
    bool ZcopyControlRange(ZCTLControlRange* widget) override;

    bool ZgetState() const;

private:
    bool state = false;
    juce::String path;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLLogicIOModuleComponent)
};

//==============================================================================
/** The numeric IO block (NIN____C): a number of the UI range scaled into the DSP range (toward
    zero), and a device value scaled back. */
class ZCTLNumericIOModuleComponent : public ZCTLIOModuleComponent
{
public:
    ZCTLNumericIOModuleComponent();
    ~ZCTLNumericIOModuleComponent() override;

    void ZinitializeProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    bool ZisCompatibleControl(ZCTLControlRange* widget) override;
    bool ZcopyControlRange(ZCTLControlRange* widget) override;

    /** The DSP value of a number: DSP_MIN plus the scaled share of the DSP range, toward zero and
        held within 32 bits; DSP_MIN for a UI range of no width. Done in doubles and 64-bit
        integers, so the default ranges (whose DSP width exceeds 32 bits) cannot overflow. */
    juce::int32 ZtoDSPValue(double value) const noexcept;

    /** The number of a DSP value; UI_MIN for a DSP range of no width. */
    double ZfromDSPValue(juce::int32 value) const noexcept;

    double ZgetLastValue() const;

private:
    double lastValue = 0.0;
    juce::String path;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNumericIOModuleComponent)
};

//==============================================================================
/** The byte-string IO block (BIN____C): bytes pass to the parameter and back unchanged. */
class ZCTLBinaryIOModuleComponent : public ZCTLIOModuleComponent
{
public:
    ZCTLBinaryIOModuleComponent();
    ~ZCTLBinaryIOModuleComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    /** Any widget: the block copies no range. */
    bool ZisCompatibleControl(ZCTLControlRange* widget) override;
    bool ZcopyControlRange(ZCTLControlRange* widget) override;

    juce::MemoryBlock ZgetStoredBytes() const;

private:
    juce::MemoryBlock stored;
    juce::String path;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLBinaryIOModuleComponent)
};
