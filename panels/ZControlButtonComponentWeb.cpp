#include "panels/ZControlButtonComponent.h"

#include "panels/ZWebPageEntry.h"

juce::String ZControlButtonComponent::zwebFields() const
{
    using ZWebPageEntry::Zquoted;
    // Every text goes into the page's script, where an unescaped quote would end the string and
    // break every widget of the page.
    juce::String fields;
    if (ZhasOnImage(buttonType))
        fields << ",\nimage:" << Zquoted(offPicture.ZgetName()) << ", onImage:" << Zquoted(onPicture.ZgetName());
    else if (ZhasOffImage(buttonType))
        fields << ",\nimage:" << Zquoted(offPicture.ZgetName());

    const auto group = ZgetGroup(buttonType);
    if (group == Group::action)
    {
        fields << ",\nobjLabel:" << Zquoted(offLabel) << ", actionValue:" << ZgetValue() << "\n";
    }
    else
    {
        fields << ",\nobjLabel:" << Zquoted(offLabel) << ", objOnLabel:" << Zquoted(onLabel)
               << ", objOffColor:" << Zquoted(offColour) << ", reverse:" << (reversed ? "true" : "false");
        // A round momentary button has the page type of the round toggle; the page's widget
        // needs to know that it springs back.
        if (group == Group::momentary)
            fields << ", momentary:true";
        fields << "\n";
    }
    return fields;
}

juce::String ZControlButtonComponent::zpageFragment() const
{
    const auto group = ZgetGroup(buttonType);
    const char* comment = group == Group::action ? "Action Button"
        : group == Group::toggle                 ? "Toggle Button"
                                                 : "Momentary Button";
    const auto id = ZgetCompID();
    const auto block = [id](const char* blockClass, const char* suffix, const char* tail)
    {
        return juce::String("   <div class=\"") + blockClass + "\" id=\"" + ZWebPageEntry::ZgetElementId(id, suffix)
            + "\"" + tail + "\n";
    };
    return juce::String("   <!-- ") + comment + " -->\n" + block("ZButtonObject", "_Obj", " >")
        + block("ZButtonOffMask", "_OffMask", "></div>") + block("ZButtonName", "_Name", "></div>")
        + block("ZButtonAction", "_Action", "></div>") + block("ZControlOff", "_Off", "></div>") + "   </div>\n";
}

bool ZControlButtonComponent::ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                ZWebPageMap* pageMap, int& pageNumber, int& objectIndex)
{
    // A type without behaviour keeps its entry (placed, bound) but gets no fields and no blocks.
    const bool known = ZgetGroup(buttonType) != Group::none;
    return ZWebPageEntry::Zwrite(
        htmlStream, scriptStream, objectIndex, ZgetWebTypeName(buttonType), ZgetCompID(),
        [&] { return ZControlBaseComponent::zwriteWebFields(htmlStream, scriptStream, pageMap, pageNumber); },
        known ? zwebFields() : juce::String(), known ? zpageFragment() : juce::String());
}
