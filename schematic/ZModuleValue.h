#pragma once

#include "dspdata/ZDSPParamAddress.h"

#include <juce_core/juce_core.h>

/** One stored parameter value of a compilable block: a variant with its value type (VT: 0 integer,
    1 boolean, 2 floating point, 3 text, 4 anything else), plus the report fields the preset-data
    writer orders its value lists by.

    The report fields are copies of the texts they show (the list's group text, the block's label,
    the parameter's name), refilled on every collection: a block renamed or deleted, or a library
    reloaded, never leaves a report reading stale or freed text.

    Owned by the preset that holds it; used on the message thread only.
*/
class ZModuleValue
{
public:
    enum ValueType { integerType = 0, booleanType = 1, realType = 2, textType = 3, otherType = 4 };

    virtual ~ZModuleValue() = default;

    /** The element: its attributes (ZloadXMLAttribute). */
    virtual bool ZloadXML(const juce::XmlElement& element) = 0;
    virtual bool ZloadXMLAttribute(const juce::XmlElement& element) = 0;
    virtual bool ZwriteXML(juce::OutputStream& stream) = 0;
    virtual bool ZwriteXMLAttribute(juce::OutputStream& stream) = 0;

    /** Value type and value. */
    virtual void ZcopyFrom(const ZModuleValue& other);

    virtual juce::var& ZgetValueRef() noexcept { return value; }
    virtual int ZgetValueType() const noexcept { return valueType; }

    /** The value type follows the variant's kind, then the value is copied. */
    virtual void ZsetValue(const juce::var& newValue);

    /** The address, computed on first use and cached. */
    virtual juce::int32 ZgetAddress() = 0;
    virtual juce::int32 ZupdateAddress() = 0;

    /** Clears the report fields; value and address stay. */
    virtual void Zreset();

    const juce::var& ZgetValue() const noexcept { return value; }
    bool ZisReportFilled() const noexcept { return reportFilled; }
    const juce::String& ZgetGroupText() const noexcept { return groupText; }
    const juce::String& ZgetModuleName() const noexcept { return moduleName; }

    /** 0 for integers and 64-bit integers, 1 booleans, 2 floating point, 3 texts, 4 the rest. */
    static int ZvalueTypeOf(const juce::var& variant) noexcept;

    /** The order of a preset-data report: 0 when either is not a Zanvor value or has no report
        filled; else group text, module name (the framework's comparison, -1 0 1), then report
        channel, report aux and parameter number. */
    static int ZcompareForReport(const ZModuleValue* a, const ZModuleValue* b);

    /** Inserts into a list kept in ascending ZcompareForReport order; an equal value goes right
        behind the first equal one the binary search meets. */
    static void ZinsertSortedForReport(juce::Array<ZModuleValue*>& list, ZModuleValue* newValue);

protected:
    bool reportFilled = false;
    juce::String groupText;
    juce::String moduleName;
    juce::var value { 0 };
    int valueType = integerType;
};

/** A value addressed by the 32-bit parameter address of the maker's DSPs (module type, channel,
    aux, parameter), written as a DSP_V element. */
class ZZanvorModuleValue : public ZModuleValue
{
public:
    /** Integer 0 at the address 0/0/0/0. */
    ZZanvorModuleValue();
    ZZanvorModuleValue(juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                       const juce::var& initialValue);
    /** MT from bits 31-24, channel 23-16, aux 15-8, parameter 7-0. */
    ZZanvorModuleValue(juce::int32 address, const juce::var& initialValue);

    bool ZloadXML(const juce::XmlElement& element) override;

    /** VT (default 0), V (default empty) read by the value type, and the address in either form.
        The cached address is left alone. Always true. */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** "\n<DSP_V", MT C A P, VT when not 0, V escaped, "></DSP_V>"; false at the first refusal. */
    bool ZwriteXML(juce::OutputStream& stream) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream) override;

    /** The base copy, and the address bytes when the other value is a Zanvor value too. */
    void ZcopyFrom(const ZModuleValue& other) override;

    juce::int32 ZgetAddress() override { return address.ZgetAddress(); }
    juce::int32 ZupdateAddress() override { return address.ZupdateAddress(); }
    void Zreset() override;

    const ZDSPParamAddress& ZgetParamAddress() const noexcept { return address; }
    juce::uint8 ZgetModuleType() const noexcept { return address.moduleType; }
    juce::uint8 ZgetChannel() const noexcept { return address.channel; }
    juce::uint8 ZgetAux() const noexcept { return address.aux; }
    juce::uint8 ZgetParameter() const noexcept { return address.parameter; }

    /** Fills the report fields (all of them, each time) and marks them filled. */
    void ZfillReport(const juce::String& group, const juce::String& module, int channel, int aux,
                     const juce::String& parameter, const juce::String& shownValue);

    int ZgetReportChannel() const noexcept { return reportChannel; }
    int ZgetReportAux() const noexcept { return reportAux; }
    const juce::String& ZgetParameterName() const noexcept { return parameterName; }
    const juce::String& ZgetValueText() const noexcept { return valueText; }

private:
    int reportChannel = 0;
    int reportAux = 0;
    juce::String parameterName;
    juce::String valueText;
    ZDSPParamAddress address;

    // No leak detector: the copy buffer holds values until static destruction.
    JUCE_DECLARE_NON_COPYABLE(ZZanvorModuleValue)
};
