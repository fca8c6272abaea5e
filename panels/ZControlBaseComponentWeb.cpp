#include "panels/ZControlBaseComponent.h"

#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"
#include "definitions/ZParameterDefinition.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorParameterID.h"
#include "model/ZWebPageMap.h"
#include "panels/ZWebPageEntry.h"

namespace
{
using ZWebPageEntry::ZgetDeviceText;

juce::String webQuoted(const juce::String& text)
{
    return "\"" + ZescapeForJavaScriptString(text) + "\"";
}
} // namespace

bool ZControlBaseComponent::zwriteWebFields(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                            ZWebPageMap* pageMap, int& pageNumber)
{
    if (! ZDragableComponent::zwriteWebFields(htmlStream, scriptStream, pageMap, pageNumber))
        return false;

    auto& out = *scriptStream;
    // The sizable lines end with a comma already; another here would leave an empty element that
    // no browser parses, and one unbound control would break every widget of its page.
    if (parameters.empty())
        return ZwriteText("numParam:0\n", out);

    const auto list = [this](const std::function<juce::String(ZDSPParameterID&)>& item)
    {
        juce::StringArray items;
        for (auto& parameter : parameters)
            items.add(item(*parameter));
        return "[" + items.joinIntoString(", ") + "],\n";
    };

    juce::String text;
    text << "numParam:" << (int) parameters.size() << ",\n";
    text << "device:" << list([](ZDSPParameterID& p) { return ZWebPageEntry::ZgetDeviceLiteral(p.ZgetDeviceID()); });

    auto* first = parameters.front().get();
    if (dynamic_cast<ZDSPKelbrandorParameterID*>(first) != nullptr)
    {
        text << "kelbrandorControl:true,\nprotocolTarget:"
             << list(
                    [](ZDSPParameterID& p)
                    {
                        const auto* kelbrandor = dynamic_cast<ZDSPKelbrandorParameterID*>(&p);
                        return webQuoted(kelbrandor != nullptr ? kelbrandor->ZgetResourceName() : juce::String());
                    });
    }
    else if (kind == luaDriverKind && dynamic_cast<ZDSPGenericParameterID*>(first) != nullptr)
    {
        text << "kelbrandorControl:true,\nprotocolTarget:"
             << list(
                    [](ZDSPParameterID& p)
                    {
                        juce::String path;
                        if (const auto* generic = dynamic_cast<ZDSPGenericParameterID*>(&p))
                            generic->ZgetKeyStringValue(0, path);
                        return webQuoted(path);
                    });
    }
    else
    {
        text << "kelbrandorControl:false,\n";
        text << "modName:" << list([](ZDSPParameterID& p) { return webQuoted(p.ZgetModuleName()); });
        text << "modType:" << list([](ZDSPParameterID& p) { return juce::String((int) p.ZgetModuleType()); });
        text << "modNum:" << list([](ZDSPParameterID& p) { return juce::String((int) p.ZgetModuleID()); });
        text << "channel:" << list([](ZDSPParameterID& p) { return juce::String((int) p.ZgetChannelID()); });
        text << "aux:" << list([](ZDSPParameterID& p) { return juce::String((int) p.ZgetAuxID()); });
        text << "param:" << list([](ZDSPParameterID& p) { return juce::String((int) p.ZgetParamID()); });
    }
    if (! ZwriteText(text, out))
        return false;

    const int highest = ZgetMaxValue(), lowest = ZgetMinValue();
    if (definitionCache != nullptr)
    {
        const int count = ZhasDisplayNames() && highest >= lowest ? highest - lowest + 1 : 0;
        if (! definitionCache->ZwriteWebRange(out, count, ZgetDisplayNames()))
            return false;
    }

    juce::String limits;
    limits << "nonControl:" << (nonControllable ? "true," : "false,") << "\n";
    limits << "uimax:" << highest << ", uimin:" << lowest << ", uistep:" << ZgetStep()
           << ", unit:" << webQuoted(definitionCache != nullptr ? definitionCache->ZgetUnit() : juce::String())
           << ", showunit:" << (showUnit ? "true" : "false")
           << ", precision:" << (definitionCache != nullptr ? (int) definitionCache->ZgetPrecision() : 0) << "\n";
    if (! ZwriteText(limits, out))
        return false;

    if (pageMap != nullptr)
        for (auto& parameter : parameters)
            pageMap->ZaddPage(ZWebPageMap::ZmakeKey(parameter->ZgetDeviceID(), parameter->ZgetParamKey()), pageNumber);
    return true;
}

bool ZControlBaseComponent::ZwriteWebServerDSPEntry(juce::OutputStream& stream, ZWebPageMap* pageMap)
{
    if (pageMap == nullptr)
        return true;

    for (auto& parameter : parameters)
    {
        // A parameter already written by another control of the set is no longer in the map.
        std::set<int> pages;
        if (! pageMap->ZtakePages(ZWebPageMap::ZmakeKey(parameter->ZgetDeviceID(), parameter->ZgetParamKey()), pages))
            continue;

        juce::StringArray pageTexts;
        for (const int page : pages)
            pageTexts.add(juce::String(page));

        juce::String line;
        line << "<DSP DEV=\"0x" << ZgetDeviceText(parameter->ZgetDeviceID()) << "\" NAME=\""
             << ZescapeXML(parameter->ZgetModuleName()) << "\" MT=\"" << (int) parameter->ZgetModuleType()
             << "\" MOD=\"" << (int) parameter->ZgetModuleID() << "\" CH=\"" << (int) parameter->ZgetChannelID()
             << "\" AUX=\"" << (int) parameter->ZgetAuxID() << "\" PARAM=\"" << (int) parameter->ZgetParamID()
             << "\" PAGE=\"" << pageTexts.joinIntoString(", ") << "\" ></DSP>\n";
        if (! ZwriteText(line, stream))
            return false;
    }
    return true;
}
