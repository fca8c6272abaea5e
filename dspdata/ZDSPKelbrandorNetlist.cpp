#include "dspdata/ZDSPKelbrandorNetlist.h"

#include "app/ZLog.h"
#include "app/ZUtility.h"

#include <cstdio>

ZDSPKelbrandorNetlist::ZDSPKelbrandorNetlist() : ZDSPCardFamilyNetlist(ZDSPNetlistFamilies::kelbrandor) {}

ZDSPKelbrandorNetlist::~ZDSPKelbrandorNetlist() = default;

void ZDSPKelbrandorNetlist::ZinitializeNetlistHeader(juce::uint64 deviceIdToUse, unsigned int cores)
{
    if (! ZinitializeCardFamily(deviceIdToUse, cores))
        return;
    controlList.reset();
    awDesignPath.clear();
}

juce::String ZDSPKelbrandorNetlist::ZgenerateHash()
{
    hash = ZUtility::ZgetMD5HexText(controlList.getData(), controlList.getDataSize());
    return hash;
}

juce::String ZDSPKelbrandorNetlist::ZgenerateLocalImageHash()
{
    juce::uint32 size = 0;
    const auto* data = ZgetNetlistData(size);
    localImageHash = ZUtility::ZgetMD5HexText(data, data == nullptr ? 0 : size);
    return localImageHash;
}

namespace
{
/** The UTF-8 bytes of the text with quote, backslash and control characters escaped. Bytes of
    multi-byte characters are never below 0x80, so they pass through as they are; runs without an
    escape are written in one piece. */
void writeEscapedJSON(juce::OutputStream& out, const juce::String& text)
{
    const char* run = text.toRawUTF8();
    const char* p = run;
    for (; *p != 0; ++p)
    {
        const auto c = (unsigned char) *p;
        char hex[8] = {};
        const char* code = hex;
        switch (c)
        {
            case '"':
                code = "\\\"";
                break;
            case '\\':
                code = "\\\\";
                break;
            case '\b':
                code = "\\b";
                break;
            case '\f':
                code = "\\f";
                break;
            case '\n':
                code = "\\n";
                break;
            case '\r':
                code = "\\r";
                break;
            case '\t':
                code = "\\t";
                break;
            default:
                if (c >= 0x20)
                    continue;
                std::snprintf(hex, sizeof(hex), "\\u%04x", (unsigned) c);
        }
        out.write(run, (size_t) (p - run));
        out << code;
        run = p + 1;
    }
    out.write(run, (size_t) (p - run));
}
} // namespace

juce::String ZDSPKelbrandorNetlist::ZescapeJSON(const juce::String& text)
{
    juce::MemoryOutputStream escaped(text.getNumBytesAsUTF8() + 8);
    writeEscapedJSON(escaped, text);
    return escaped.toUTF8();
}

bool ZDSPKelbrandorNetlist::ZwriteControlJSON(const juce::String& resource, const juce::String& alias,
                                              const juce::String& dspString, int target, const juce::String& defaultValue,
                                              const juce::String& minimum, const juce::String& maximum)
{
    static const char* const targets[] = { "zdsp1", "rovoz", "zdsp2" };

    // Written straight into one growing stream: a design with tens of thousands of controls must
    // neither copy the whole list nor build throw-away strings for every entry.
    const auto line = [this](const char* key, const juce::String& value, bool last = false)
    {
        controlList << "    \"" << key << "\":\"";
        writeEscapedJSON(controlList, value);
        controlList << (last ? "\"\n" : "\",\n");
    };
    if (controlList.getDataSize() > 0)
        controlList << ",\n";
    controlList << "  {\n";
    line("resource", resource);
    line("alias", alias);
    line("dsp string", dspString);
    if (target >= 0 && target < (int) std::size(targets))
        line("target", targets[target]);
    line("default", defaultValue);
    line("min", minimum);
    line("max", maximum, true);
    controlList << "  }";
    return true;
}

juce::String ZDSPKelbrandorNetlist::ZgetControlListText() const
{
    return controlList.toUTF8();
}

bool ZDSPKelbrandorNetlist::ZwriteDebugDump()
{
    return ZwriteDataFile("DSP_KelbrandorParam.txt", "ZDSPKelbrandorNetlist::ZwriteDebugDump",
                          [this](juce::OutputStream& stream) { return ZwriteDebugDumpText(stream); });
}

bool ZDSPKelbrandorNetlist::ZwriteDebugDumpText(juce::OutputStream& stream) const
{
    std::string text(static_cast<const char*>(controlList.getData()), controlList.getDataSize());
    return ZwriteDumpText(stream, text + "]");
}
