#include "dspdata/ZDSPKelbrandorNetlist.h"

#include "app/ZLog.h"
#include "app/ZUtility.h"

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

juce::String ZDSPKelbrandorNetlist::ZescapeJSON(const juce::String& text)
{
    juce::String escaped;
    escaped.preallocateBytes(text.getNumBytesAsUTF8() + 8);
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        switch (c)
        {
            case '"': escaped << "\\\""; break;
            case '\\': escaped << "\\\\"; break;
            case '\b': escaped << "\\b"; break;
            case '\f': escaped << "\\f"; break;
            case '\n': escaped << "\\n"; break;
            case '\r': escaped << "\\r"; break;
            case '\t': escaped << "\\t"; break;
            default:
                if (c < 0x20)
                    escaped << "\\u" << juce::String::toHexString((int) c).paddedLeft('0', 4);
                else
                    escaped << juce::String::charToString(c);
        }
    }
    return escaped;
}

bool ZDSPKelbrandorNetlist::ZwriteControlJSON(const juce::String& resource, const juce::String& alias,
                                              const juce::String& dspString, int target, const juce::String& defaultValue,
                                              const juce::String& minimum, const juce::String& maximum)
{
    const auto line = [](const char* key, const juce::String& value, bool last = false) {
        return juce::String("    \"") + key + "\":\"" + ZescapeJSON(value) + (last ? "\"\n" : "\",\n");
    };
    static const char* const targets[] = { "zdsp1", "rovoz", "zdsp2" };

    // Appended to one growing stream: a design with tens of thousands of controls must not copy
    // the whole list for every entry.
    if (controlList.getDataSize() > 0)
        controlList << ",\n";
    controlList << "  {\n" << line("resource", resource) << line("alias", alias) << line("dsp string", dspString);
    if (target >= 0 && target < (int) std::size(targets))
        controlList << line("target", targets[target]);
    controlList << line("default", defaultValue) << line("min", minimum) << line("max", maximum, true) << "  }";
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
