#pragma once

#include "dspdata/ZDSPGenericParameterID.h"
#include "services/ZGenericDSPService.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ZGenericDSPTest
{
/** A description from its attributes and children, as a protocol definition's element holds them. */
inline std::unique_ptr<ZGenericProtocolDescription> protocolOf(const std::string& attributes,
                                                               const std::string& children)
{
    auto description = std::make_unique<ZGenericProtocolDescription>();
    const auto element = juce::parseXML("<DEFINITION ID=\"1\" " + attributes + ">" + children + "</DEFINITION>");
    if (element != nullptr)
        description->ZloadXML(*element);
    return description;
}

/** The messages of the test protocols, lines ended by a carriage return: HELLO (start), LVL?
    (periodic), MUTE? (a second periodic), the reports LVL=<n> (key "LVL") and LV<text> (key "ALT",
    which also matches every LVL report), and OK (matches, reads no value). */
inline constexpr const char* lineMessages = R"(
<KEY_PARAM_ID ID="0" PARAM_ID_D_TYPE="12" NAME="Command" DEFAULT="NONE"/>
<MSG ID="1" IN_OUT="0"><FIELD ID="0" FIELD_D_TYPE="30" DEFINED_V="HELLO" WRITE_TERM="TRUE" TERM_BYTE="0d"/></MSG>
<MSG ID="2" IN_OUT="0"><FIELD ID="0" FIELD_D_TYPE="30" DEFINED_V="LVL?" WRITE_TERM="TRUE" TERM_BYTE="0d"/></MSG>
<MSG ID="3" IN_OUT="0"><FIELD ID="0" FIELD_D_TYPE="30" DEFINED_V="MUTE?" WRITE_TERM="TRUE" TERM_BYTE="0d"/></MSG>
<MSG ID="4" IN_OUT="0"><FIELD ID="0" FIELD_D_TYPE="30" WIDTH="4" DEFINED_V="SET="/><FIELD ID="1" FIELD_D_TYPE="35" IS_VALUE="TRUE"/><FIELD ID="2" FIELD_D_TYPE="0" WIDTH="1" DEFINED_V="0d"/></MSG>
<MSG ID="10" IN_OUT="1"><FIELD ID="0" FIELD_D_TYPE="30" WIDTH="4" DEFINED_V="LVL=" VALIDATE="TRUE"/><FIELD ID="1" FIELD_D_TYPE="35" IS_VALUE="TRUE" READ_TERM="TRUE" TERM_BYTE="0d"/>
  <PROCESS_PROXY ID="0" KEY_FIELDS="-1" VALUE_FIELD="1" CREATE_PROXY_IF_NEEDED="TRUE"><HARDCODE_PARAM_ID PARAM_KEY_NUM="0" FIELD_D_TYPE="30" HARDCODED_VALUE="LVL" VALUE_WIDTH="3"/></PROCESS_PROXY></MSG>
<MSG ID="11" IN_OUT="1"><FIELD ID="0" FIELD_D_TYPE="30" WIDTH="2" DEFINED_V="LV" VALIDATE="TRUE"/><FIELD ID="1" FIELD_D_TYPE="30" IS_VALUE="TRUE" READ_TERM="TRUE" TERM_BYTE="0d"/>
  <PROCESS_PROXY ID="0" KEY_FIELDS="-1" VALUE_FIELD="1"><HARDCODE_PARAM_ID PARAM_KEY_NUM="0" FIELD_D_TYPE="30" HARDCODED_VALUE="ALT" VALUE_WIDTH="3"/></PROCESS_PROXY></MSG>
<MSG ID="12" IN_OUT="1"><FIELD ID="0" FIELD_D_TYPE="30" WIDTH="2" DEFINED_V="OK" VALIDATE="TRUE"/></MSG>
)";

/** One report as a listener saw it: "<device address> <key field 0> <value>" and the create flag. */
struct Report
{
    std::string text;
    bool create = false;
};

/** Records every report; can hold the reporting thread until released, to keep a set busy. */
class ReportRecorder final : public ZGenericDSPServiceListener
{
public:
    void ZDSPGenericDataUpdated(ZDSPGenericParameterID* identity, const juce::var& value, bool create) override
    {
        juce::String key;
        identity->ZgetKeyStringValue(0, key);
        {
            const std::lock_guard<std::mutex> guard(lock);
            const auto valueText = value.isVoid() ? std::string("void") : value.toString().toStdString();
            reports.push_back(
                { identity->ZgetIPAddress().toStdString() + " " + key.toStdString() + " " + valueText, create });
            values.push_back(valueText);
            ++entered;
        }
        changed.notify_all();
        std::unique_lock<std::mutex> guard(lock);
        changed.wait_for(guard, std::chrono::seconds(10), [&] { return ! holding; });
    }

    std::vector<std::string> texts()
    {
        const std::lock_guard<std::mutex> guard(lock);
        std::vector<std::string> out;
        for (const auto& r : reports)
            out.push_back(r.text);
        return out;
    }

    /** The values alone, "void" for a void one. */
    std::vector<std::string> valueTexts()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return values;
    }

    std::vector<Report> all()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return reports;
    }

    /** Waits until count reports came (or 5 s passed). */
    bool waitForReports(size_t count, int timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return reports.size() >= count; });
    }

    void hold()
    {
        const std::lock_guard<std::mutex> guard(lock);
        holding = true;
    }

    void release()
    {
        {
            const std::lock_guard<std::mutex> guard(lock);
            holding = false;
        }
        changed.notify_all();
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Report> reports;
    std::vector<std::string> values;
    int entered = 0;
    bool holding = false;
};
} // namespace ZGenericDSPTest
