#include "controlblocks/ZCTLIOModuleComponent.h"

#include "app/ZNumberReading.h"
#include "app/ZSaturatingConversions.h"
#include "app/ZTextUtilities.h"
#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLControlRange.h"
#include "controlblocks/ZCTLLiveParameter.h"
#include "controlblocks/ZCTLRunStep.h"
#include "controlblocks/ZCTLRunTime.h"
#include "definitions/ZParameterDefinition.h"
#include "definitions/ZSchematicVocabulary.h"
#include "dspdata/ZDSPParamAddress.h"
#include "dspdata/ZDSPParameterID.h"

#include <cmath>

using namespace ZCTLRunTime;
namespace Keys = ZXMLKeys::CTLIOModuleComponent;

namespace
{
constexpr juce::uint8 valueModuleType = 9;
constexpr juce::uint8 blockChannel = 0xFF;

/** The range fields as files hold them: the UI range in the framework's default number text (six
    significant digits), the DSP range in decimal. */
bool writeUIValue(juce::OutputStream& stream, const ZXMLKey& key, double value)
{
    return ZwriteAttribute(stream, key, ZrealToSixDigitText(value));
}
} // namespace

ZCTLIOModuleComponent::ZCTLIOModuleComponent() = default;

ZCTLIOModuleComponent::~ZCTLIOModuleComponent()
{
    ZsetLiveProxy(nullptr);
}

void ZCTLIOModuleComponent::ZobjectInitialize()
{
    ZsetLiveProxy(nullptr);
    ZsetUIRange(defaultUIMaximum, defaultUIMinimum, defaultUIStep);
    ZsetDSPRange(defaultDSPMaximum, defaultDSPMinimum);
    ZCTLCompilableComponent::ZobjectInitialize();
}

void ZCTLIOModuleComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZCTLCompilableComponent::ZobjectClone(target, deepCopy);
    auto* block = zcloneTargetAs<ZCTLIOModuleComponent>(target, "ZCTLIOModuleComponent");
    if (block == nullptr)
        return;
    block->ZsetUIRange(uiMaximum, uiMinimum, uiStep);
    block->ZsetDSPRange(dspMaximum, dspMinimum);
}

bool ZCTLIOModuleComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZCTLCompilableComponent::ZloadXMLAttribute(element))
        return false;
    ZsetUIRange(ZreadDoubleAttribute(element, Keys::UI_MAX, defaultUIMaximum),
                ZreadDoubleAttribute(element, Keys::UI_MIN, defaultUIMinimum),
                ZreadDoubleAttribute(element, Keys::UI_STEP, defaultUIStep));
    ZsetDSPRange(ZreadIntegerAttribute<juce::int32>(element, Keys::DSP_MAX, defaultDSPMaximum),
                 ZreadIntegerAttribute<juce::int32>(element, Keys::DSP_MIN, defaultDSPMinimum));
    return true;
}

bool ZCTLIOModuleComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZCTLCompilableComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && writeUIValue(stream, Keys::UI_MAX, uiMaximum) && writeUIValue(stream, Keys::UI_MIN, uiMinimum)
        && writeUIValue(stream, Keys::UI_STEP, uiStep) && ZwriteAttribute(stream, Keys::DSP_MAX, dspMaximum)
        && ZwriteAttribute(stream, Keys::DSP_MIN, dspMinimum);
}

bool ZCTLIOModuleComponent::ZneedsProcessing(const juce::Array<juce::uint8>&)
{
    return true;
}

bool ZCTLIOModuleComponent::ZisCompatibleControl(ZCTLControlRange*)
{
    return false;
}

bool ZCTLIOModuleComponent::ZcopyControlRange(ZCTLControlRange*)
{
    return false;
}

std::unique_ptr<ZCTLIOModuleComponent> ZCTLIOModuleComponent::ZcreateForControl(ZCTLControlRange& widget,
                                                                                ZBaseObject* parent)
{
    const int kind = widget.ZgetBindingKind();
    int definitionId = numericIOId;
    if ((kind == 1 || kind == 5) && widget.ZgetParameterValueType() == ZParameterDefinition::binaryValue)
        definitionId = binaryIOId;
    else if (widget.ZisTwoState())
        definitionId = logicIOId;

    auto block = ZcreateObjectAs<ZCTLIOModuleComponent>(definitionId, parent);
    if (block == nullptr)
        return nullptr;

    // A block that cannot take the widget's range is placed unbound.
    block->ZbindToControl(widget);
    return block;
}

bool ZCTLIOModuleComponent::ZbindToControl(ZCTLControlRange& widget)
{
    if (! ZcopyControlRange(&widget) || ! ZsetParameterBinding(widget.ZgetBindingIdentity()))
        return false;
    if (auto* binding = ZgetParameterBinding())
        binding->ZsetDescName(widget.ZgetBindingDescription());
    return true;
}

//==============================================================================
void ZCTLIOModuleComponent::ZsetLiveProxy(ZCTLLiveParameter* parameter)
{
    const ZScopedLock lock(ZgetBlockLock());
    if (parameter == liveProxy)
        return;
    // The new use is taken before the old one is given back: when both are the same proxy under
    // two pointers of one object, its count never touches 0 between them.
    if (parameter != nullptr)
        parameter->ZincrementPendingCount();
    if (liveProxy != nullptr)
        liveProxy->ZdecrementPendingCount();
    liveProxy = parameter;
}

ZCTLLiveParameter* ZCTLIOModuleComponent::ZgetLiveProxy() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return liveProxy;
}

void ZCTLIOModuleComponent::ZsetUIRange(double maximum, double minimum, double step) noexcept
{
    uiMaximum = maximum;
    uiMinimum = minimum;
    uiStep = step;
}

void ZCTLIOModuleComponent::ZsetDSPRange(juce::int32 maximum, juce::int32 minimum) noexcept
{
    dspMaximum = maximum;
    dspMinimum = minimum;
}

ZCTLIOModuleComponent::TakenRange ZCTLIOModuleComponent::ztakeRange(const ZCTLControlRange& widget)
{
    TakenRange range;
    widget.ZgetOwnRange(range.top, range.bottom, range.step);
    int definitionTop = 0, definitionBottom = 0, definitionStep = 0;
    if (widget.ZgetDefinitionRange(definitionTop, definitionBottom, definitionStep))
    {
        range.top = juce::jmin(range.top, definitionTop);
        range.bottom = juce::jmax(range.bottom, definitionBottom);
        range.step =
            range.step == ZCTLControlRange::stepNotSet ? definitionStep : juce::jmax(range.step, definitionStep);
    }
    return range;
}

juce::String ZCTLIOModuleComponent::zmakeValuePath() const
{
    return ZmakeControlPath(ZgetDefinitionName(), ZgetCompID(), valueModuleType, blockChannel, 0);
}

juce::var ZCTLIOModuleComponent::zgetStartingValue() const
{
    juce::var value;
    ZgetCurrentValue(ZDSPParamAddress { valueModuleType, blockChannel, 0, 0 }.ZcomputeAddress(), value);
    return value;
}

void ZCTLIOModuleComponent::zsendWhenOnline(ZCTLLiveParameter& parameter, const juce::var& value)
{
    if (parameter.ZisOnline())
        parameter.ZsetLiveValue(value);
}

ZCTLLiveParameter* ZCTLIOModuleComponent::zliveParameterForRun(juce::Array<juce::var>& values,
                                                               juce::Array<juce::uint8>& validFlags,
                                                               juce::Array<juce::uint8>& changedFlags,
                                                               juce::StringArray& reportPaths,
                                                               juce::StringArray& reportValues)
{
    if (liveProxy == nullptr)
        ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, nullptr, reportPaths,
                                                       reportValues);
    return liveProxy;
}

bool ZCTLIOModuleComponent::ztakesInput(const ZCTLRunStep& step) const
{
    return ZgetInputBuffer(0) > emptyInputBuffer && step.ZisInputChanged(0);
}

void ZCTLIOModuleComponent::zshowDeviceValue(const ZCTLRunStep& step, const juce::var& value, bool differs,
                                             const juce::String& path, const juce::String& text)
{
    const bool tell = differs || ! step.ZisOutputValid(0);
    step.ZwriteOutputValue(0, value, tell);
    if (tell)
        step.Zreport(path, text);
}

//==============================================================================
ZCTLLogicIOModuleComponent::ZCTLLogicIOModuleComponent() = default;
ZCTLLogicIOModuleComponent::~ZCTLLogicIOModuleComponent() = default;

void ZCTLLogicIOModuleComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    path = zmakeValuePath();
    state = (bool) zgetStartingValue();
    ZCTLIOModuleComponent::ZinitializeProcessControl();
}

void ZCTLLogicIOModuleComponent::ZprocessControlModule(juce::Array<juce::var>& values,
                                                       juce::Array<juce::uint8>& validFlags,
                                                       juce::Array<juce::uint8>& changedFlags, void* unused,
                                                       juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    auto* live = zliveParameterForRun(values, validFlags, changedFlags, reportPaths, reportValues);
    if (live == nullptr)
        return;

    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const auto deviceValueOf = [this](bool flag) { return flag ? ZgetDSPMaximum() : ZgetDSPMinimum(); };

    if (ztakesInput(step))
    {
        const bool input = step.ZreadLogic(0);
        if (input != state)
        {
            state = input;
            step.ZwriteLogic(0, state, path);
        }
        // Every taken input goes to the device, the same one again too.
        zsendWhenOnline(*live, deviceValueOf(input));
    }

    if (live->ZhasValue())
    {
        const bool deviceState = ZtoInteger(live->ZgetCurrentValue()) != ZgetDSPMinimum();
        const bool differs = deviceState != state;
        state = deviceState;
        zshowDeviceValue(step, state, differs, path, ZlogicText(state));
        zsendWhenOnline(*live, deviceValueOf(state));
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

bool ZCTLLogicIOModuleComponent::ZisCompatibleControl(ZCTLControlRange* widget)
{
    return widget != nullptr && widget->ZisTwoState();
}

bool ZCTLLogicIOModuleComponent::ZcopyControlRange(ZCTLControlRange* widget)
{
    if (! ZisCompatibleControl(widget))
        return false;
    const auto range = ztakeRange(*widget);
    ZsetUIRange(range.top, range.bottom, range.step);
    ZsetDSPRange(widget->ZgetParameterMaximum(), widget->ZgetParameterMinimum());
    return true;
}

bool ZCTLLogicIOModuleComponent::ZgetState() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return state;
}

//==============================================================================
ZCTLNumericIOModuleComponent::ZCTLNumericIOModuleComponent() = default;
ZCTLNumericIOModuleComponent::~ZCTLNumericIOModuleComponent() = default;

void ZCTLNumericIOModuleComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    path = zmakeValuePath();
    lastValue = (double) zgetStartingValue();
    ZCTLIOModuleComponent::ZinitializeProcessControl();
}

void ZCTLNumericIOModuleComponent::ZprocessControlModule(juce::Array<juce::var>& values,
                                                         juce::Array<juce::uint8>& validFlags,
                                                         juce::Array<juce::uint8>& changedFlags, void* unused,
                                                         juce::StringArray& reportPaths,
                                                         juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    auto* live = zliveParameterForRun(values, validFlags, changedFlags, reportPaths, reportValues);
    if (live == nullptr)
        return;

    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    if (ztakesInput(step))
    {
        const double input = step.ZreadNumber(0);
        if (input != lastValue)
        {
            lastValue = input;
            step.ZwriteNumber(0, lastValue, path);
        }
        zsendWhenOnline(*live, ZtoDSPValue(lastValue));
    }

    if (live->ZhasValue())
    {
        const double deviceValue = ZfromDSPValue(ZtoInteger(live->ZgetCurrentValue()));
        const bool differs = deviceValue != lastValue;
        lastValue = deviceValue;
        zshowDeviceValue(step, lastValue, differs, path, ZnumberText(lastValue));
        zsendWhenOnline(*live, ZtoDSPValue(lastValue));
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

juce::int32 ZCTLNumericIOModuleComponent::ZtoDSPValue(double value) const noexcept
{
    const double uiWidth = ZgetUIMaximum() - ZgetUIMinimum();
    if (uiWidth == 0.0 || ! std::isfinite(uiWidth))
        return ZgetDSPMinimum();
    const auto dspWidth = (juce::int64) ZgetDSPMaximum() - (juce::int64) ZgetDSPMinimum();
    const double share = std::trunc((double) dspWidth * (value - ZgetUIMinimum()) / uiWidth);
    // A NaN share (a NaN input) gives 0 like every other truncation of the blocks.
    return ZSaturatingConversions::ZtruncateToInt32((double) ZgetDSPMinimum() + share);
}

double ZCTLNumericIOModuleComponent::ZfromDSPValue(juce::int32 value) const noexcept
{
    const auto dspWidth = (juce::int64) ZgetDSPMaximum() - (juce::int64) ZgetDSPMinimum();
    if (dspWidth == 0)
        return ZgetUIMinimum();
    const auto offset = (juce::int64) value - (juce::int64) ZgetDSPMinimum();
    return ZgetUIMinimum() + (ZgetUIMaximum() - ZgetUIMinimum()) * (double) offset / (double) dspWidth;
}

bool ZCTLNumericIOModuleComponent::ZisCompatibleControl(ZCTLControlRange* widget)
{
    return widget != nullptr;
}

bool ZCTLNumericIOModuleComponent::ZcopyControlRange(ZCTLControlRange* widget)
{
    if (widget == nullptr)
        return false;
    const auto range = ztakeRange(*widget);
    ZsetUIRange(widget->ZrawToDisplayValue(range.top), widget->ZrawToDisplayValue(range.bottom),
                widget->ZrawToDisplayValue(range.step));
    // A widget whose maximum follows its points has no fixed top on the device: the block's own
    // top stands for it.
    ZsetDSPRange(widget->ZmaximumFollowsPoints() ? ZSaturatingConversions::ZtruncateToInt32(ZgetUIMaximum())
                                                 : widget->ZgetParameterMaximum(),
                 widget->ZgetParameterMinimum());
    return true;
}

double ZCTLNumericIOModuleComponent::ZgetLastValue() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return lastValue;
}

//==============================================================================
ZCTLBinaryIOModuleComponent::ZCTLBinaryIOModuleComponent() = default;
ZCTLBinaryIOModuleComponent::~ZCTLBinaryIOModuleComponent() = default;

void ZCTLBinaryIOModuleComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    path = zmakeValuePath();
    stored.reset();
    ZCTLIOModuleComponent::ZinitializeProcessControl();
}

void ZCTLBinaryIOModuleComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    stored.reset();
    ZCTLIOModuleComponent::ZterminateProcessControl();
}

void ZCTLBinaryIOModuleComponent::ZprocessControlModule(juce::Array<juce::var>& values,
                                                        juce::Array<juce::uint8>& validFlags,
                                                        juce::Array<juce::uint8>& changedFlags, void* unused,
                                                        juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    auto* live = zliveParameterForRun(values, validFlags, changedFlags, reportPaths, reportValues);
    if (live == nullptr)
        return;

    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    juce::MemoryBlock input;
    if (ztakesInput(step) && step.ZreadBytes(0, input))
    {
        ZCTLByteString::Zassign(stored, input);
        ZCTLByteString::Zwrite(step, 0, stored, path);
        zsendWhenOnline(*live, juce::var(stored));
    }

    juce::MemoryBlock deviceBytes;
    if (live->ZhasValue() && ZCTLByteString::Zget(live->ZgetCurrentValue(), deviceBytes))
    {
        const bool differs = ! ZCTLByteString::Zsame(deviceBytes, stored);
        ZCTLByteString::Zassign(stored, deviceBytes);
        zshowDeviceValue(step, juce::var(stored), differs, path, ZCTLByteString::Ztext(stored));
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

bool ZCTLBinaryIOModuleComponent::ZisCompatibleControl(ZCTLControlRange* widget)
{
    return widget != nullptr;
}

bool ZCTLBinaryIOModuleComponent::ZcopyControlRange(ZCTLControlRange* widget)
{
    return widget != nullptr;
}

juce::MemoryBlock ZCTLBinaryIOModuleComponent::ZgetStoredBytes() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return stored;
}
