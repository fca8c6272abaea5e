#include "controlblocks/ZCTLRunTime.h"

#include "app/ZSaturatingConversions.h"
#include "app/ZTextUtilities.h"
#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLCompilableComponent.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "dspdata/ZDSPParamAddress.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "platform/ZCriticalSection.h"
#include "platform/ZPlatformTime.h"

#include <cmath>
#include <limits>

namespace
{
template <typename Element>
bool reaches(const juce::Array<Element>& array, int buffer) noexcept
{
    return juce::isPositiveAndBelow(buffer, array.size());
}

juce::uint8 moduleTypeOf(const ZCTLCompilableComponent& block, juce::uint8 parameter)
{
    const auto* definition = block.ZgetCachedModuleDefinition();
    const auto* found = definition != nullptr ? definition->ZgetParameterDefinition((std::int8_t) parameter) : nullptr;
    return found != nullptr ? (juce::uint8) found->ZgetModuleTypeCode() : (juce::uint8) 0;
}

ZCriticalSection clockLock;
std::function<juce::int64()>& clockSource()
{
    static std::function<juce::int64()> source;
    return source;
}
} // namespace

namespace ZCTLRunTime
{
bool ZisTaken(const juce::Array<juce::uint8>& validFlags, const juce::Array<juce::uint8>& changedFlags, int buffer,
              bool requireChanged)
{
    if (! reaches(validFlags, buffer) || validFlags.getUnchecked(buffer) == 0)
        return false;
    return ! requireChanged || (reaches(changedFlags, buffer) && changedFlags.getUnchecked(buffer) != 0);
}

juce::var ZgetValue(const juce::Array<juce::var>& values, int buffer)
{
    return reaches(values, buffer) ? values.getReference(buffer) : juce::var();
}

bool ZreadLogic(const juce::Array<juce::var>& values, int buffer)
{
    return (bool) ZgetValue(values, buffer);
}

double ZreadNumber(const juce::Array<juce::var>& values, int buffer)
{
    return (double) ZgetValue(values, buffer);
}

juce::int32 ZreadInteger(const juce::Array<juce::var>& values, int buffer)
{
    return ZtoInteger(ZgetValue(values, buffer));
}

juce::int32 ZtoInteger(const juce::var& value)
{
    return ZSaturatingConversions::ZtruncateToInt32((double) value);
}

bool ZreadBytes(const juce::Array<juce::var>& values, int buffer, juce::MemoryBlock& bytes)
{
    return reaches(values, buffer) && ZCTLByteString::Zget(values.getReference(buffer), bytes);
}

void ZwriteOutput(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                  juce::Array<juce::uint8>& changedFlags, int buffer, const juce::var& value)
{
    ZwriteOutputValue(values, validFlags, changedFlags, buffer, value, true);
}

void ZwriteOutputValue(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                       juce::Array<juce::uint8>& changedFlags, int buffer, const juce::var& value, bool markChanged)
{
    if (buffer == emptyInputBuffer || ! reaches(values, buffer) || ! reaches(validFlags, buffer)
        || ! reaches(changedFlags, buffer))
        return;
    values.getReference(buffer) = value;
    validFlags.set(buffer, 1);
    if (markChanged)
        changedFlags.set(buffer, 1);
}

void Zreport(juce::StringArray& reportPaths, juce::StringArray& reportValues, const juce::String& path,
             const juce::String& text)
{
    reportPaths.add(path);
    reportValues.add(text);
}

juce::String ZlogicText(bool value)
{
    return ZvarToText(ZVALUE_BOOLEAN, value);
}

juce::String ZnumberText(double value)
{
    return ZvarToText(ZVALUE_DOUBLE, value);
}

juce::String ZintegerText(juce::int64 value)
{
    return juce::String(value);
}

juce::String ZbytesText(const juce::MemoryBlock& bytes)
{
    return ZvarToText(ZVALUE_BYTES, juce::var(bytes));
}

juce::int32 ZparseInteger(const juce::String& text)
{
    auto p = text.getCharPointer();
    while (p.isWhitespace())
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    juce::int64 magnitude = 0;
    constexpr juce::int64 limit = (juce::int64) std::numeric_limits<juce::int32>::max() + 1;
    while (*p >= '0' && *p <= '9')
    {
        magnitude = juce::jmin(limit, magnitude * 10 + (juce::int64) (*p - '0'));
        ++p;
    }
    const auto value = negative ? -magnitude : magnitude;
    return (juce::int32) juce::jlimit((juce::int64) std::numeric_limits<juce::int32>::min(),
                                      (juce::int64) std::numeric_limits<juce::int32>::max(), value);
}

double ZparseNumber(const juce::String& text)
{
    return text.getDoubleValue();
}

bool ZparseLogic(const juce::String& text)
{
    return text == "1";
}

juce::MemoryBlock ZparseBytes(const juce::String& text)
{
    juce::var value;
    ZtextToVar(value, ZVALUE_BYTES, text);
    const auto* block = value.getBinaryData();
    return block != nullptr ? *block : juce::MemoryBlock();
}

bool ZholdsInThousandths(int operation, double value, double constant) noexcept
{
    const auto x = ZSaturatingConversions::ZtruncateDecimalToInt32(value * 1000.0);
    const auto k = ZSaturatingConversions::ZtruncateDecimalToInt32(constant * 1000.0);
    switch (operation)
    {
        case 0:
            return x == k;
        case 1:
            return x != k;
        case 2:
            return x > k;
        case 3:
            return x >= k;
        case 4:
            return x < k;
        case 5:
            return x <= k;
        default:
            return false;
    }
}

juce::String ZmakeControlPath(const juce::String& moduleName, juce::uint16 componentId, juce::uint8 moduleType,
                              juce::uint8 channel, juce::uint8 parameter)
{
    return ZmakeDSPParameterPath(ZDSPZanvorParameterID::controlProcessor, moduleName, componentId, moduleType, channel,
                                 0, parameter);
}

juce::var ZgetStartingValue(const ZCTLCompilableComponent& block, juce::uint8 parameter, juce::uint8 channel)
{
    juce::var value;
    block.ZgetCurrentValue(ZDSPParamAddress { moduleTypeOf(block, parameter), channel, 0, parameter }.ZcomputeAddress(),
                           value);
    return value;
}

juce::String ZmakeParameterPath(const ZCTLCompilableComponent& block, juce::uint8 parameter, juce::uint8 channel)
{
    return ZmakeControlPath(block.ZgetDefinitionName(), block.ZgetCompID(), moduleTypeOf(block, parameter), channel,
                            parameter);
}

juce::int64 ZnowMilliseconds()
{
    std::function<juce::int64()> source;
    {
        const ZScopedLock lock(clockLock);
        source = clockSource();
    }
    return source ? source() : (juce::int64) ZmonotonicMilliseconds();
}

void ZsetClockSource(std::function<juce::int64()> source)
{
    const ZScopedLock lock(clockLock);
    clockSource() = std::move(source);
}
} // namespace ZCTLRunTime
