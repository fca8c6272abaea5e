#include "panels/ZControlDialComponent.h"

#include "app/ZXMLFile.h"
#include "panels/ZWebPageEntry.h"

namespace
{
using DialFragment = ZWebPageEntry::Fragment;
using DialTail = ZWebPageEntry::Fragment::Tail;

/** Sliders: object, slit, thumb, value holder and value field. */
juce::String sliderFragment(DialFragment& page, const char* title, const char* prefix, const char* thumbClass,
                            bool readOnly)
{
    const auto named = [prefix](const char* part) { return juce::String(prefix) + part; };
    page.comment(title)
        .element(named("SliderObject"), "_Obj", DialTail::open)
        .element(named("SliderSlit"), "_Slit", DialTail::tight)
        .element(thumbClass, "_Thumb", DialTail::tight)
        .element(named("SliderValueHolder"), "_ValueHolder", DialTail::holder)
        .valueLine(named("SliderValue"), readOnly);
    return page.close();
}

DialFragment& upDownLines(DialFragment& page)
{
    return page.element("ZDialUp", "_Up", DialTail::spaced).element("ZDialDown", "_Down", DialTail::spaced);
}

juce::String dialValueLines(DialFragment& page, bool readOnly)
{
    page.element("ZDialValueHolder", "_ValueHolder", DialTail::holder).valueLine("ZDialValue", readOnly);
    return page.close();
}
} // namespace

juce::String ZControlDialComponent::zoptionLine() const
{
    if (dialType != optionBox || ZgetKind() != luaDriverKind || optionLabel.isEmpty())
        return {};
    if (optionLabel == "dynamic")
        return "dynamicOptions:true,\n";

    // Every separator ends a token, so two in a row give an empty one: the position of each text
    // is the value it stands for.
    juce::StringArray tokens;
    juce::String token;
    for (const auto c : optionLabel)
    {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        {
            tokens.add(ZWebPageEntry::Zquoted(token));
            token.clear();
        }
        else
        {
            token += juce::String::charToString(c);
        }
    }
    tokens.add(ZWebPageEntry::Zquoted(token));
    return "mapStr:true, str:[" + tokens.joinIntoString(", ") + "],\n";
}

juce::String ZControlDialComponent::zpageFragment() const
{
    const bool readOnly = ! ZisControllable();
    DialFragment page(ZgetCompID());
    switch (dialType)
    {
        case horizontalSlider:
            return sliderFragment(page, "Horizontal Slider", "ZHorizontal", "ZHorizontalSliderThumb", readOnly);
        case verticalSlider:
            return sliderFragment(page, "Vertical Slider", "ZVertical", "ZVerticalSliderThumb", readOnly);
        case horizontalCustomSlider:
            return sliderFragment(page, "Horizontal Simple Slider", "ZHorizontal", "ZHorizontalSimpleSliderThumb",
                                  readOnly);
        case verticalCustomSlider:
            return sliderFragment(page, "Vertical Simple Slider", "ZVertical", "ZVerticalSimpleSliderThumb", readOnly);
        case roundDial:
            page.comment("Round Dial")
                .element("ZDialObject", "_Obj", DialTail::open)
                .element("ZDialRotateThumb", "_RotateThumb", DialTail::spaced);
            return dialValueLines(upDownLines(page), readOnly);
        case customRoundDial:
            page.comment("Simple Round Dial")
                .element("ZDialObject", "_Obj", DialTail::open)
                .element("ZDialSimpleRotateThumb", "_RotateThumb", DialTail::open)
                .element("ZDialSimpleRotateMark", "_RotateMark", DialTail::spaced, 8)
                .line("</div>");
            return dialValueLines(upDownLines(page), readOnly);
        case textDial:
        case compactDial:
            page.comment("Text Dial")
                .element("ZDialObject", "_Obj", DialTail::open)
                .element("ZDialThumb", "_Thumb", DialTail::spaced)
                .element("ZDialIndicator", "_Indicator", DialTail::spaced);
            return dialValueLines(page, readOnly);
        case upDownDial:
            page.comment("Up Down Dial").element("ZDialObject", "_Obj", DialTail::open);
            return dialValueLines(upDownLines(page), readOnly);
        case upDownScaleDial:
            page.comment("Up Down Scale Dial").element("ZDialObject", "_Obj", DialTail::open);
            upDownLines(page)
                .element("ZDial1X", "_1X", DialTail::spaced)
                .element("ZDial5X", "_5X", DialTail::spaced)
                .element("ZDial10X", "_10X", DialTail::spaced);
            return dialValueLines(page, readOnly);
        case optionBox:
        case radioList:
            return page.comment(dialType == optionBox ? "Option Dial" : "Radio Button Dial TEMP use Option menu")
                .element("ZOptionObject", "_Obj", DialTail::open)
                .selectLine(readOnly)
                .close();
        default:
            return {};
    }
}

bool ZControlDialComponent::ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                              ZWebPageMap* pageMap, int& pageNumber, int& objectIndex)
{
    const auto baseLines = [&]
    {
        const auto options = zoptionLine();
        return (options.isEmpty() || scriptStream == nullptr || ZwriteText(options, *scriptStream))
            && ZControlBaseComponent::zwriteWebFields(htmlStream, scriptStream, pageMap, pageNumber);
    };
    // The colours go into the page's script, where an unescaped quote would end the string.
    const auto colours = ZisCustomType() ? ",\nobjKnobColor:" + ZWebPageEntry::Zquoted(knobColour)
            + ", objRailColor:" + ZWebPageEntry::Zquoted(railColour)
                                         : juce::String();
    return ZWebPageEntry::Zwrite(htmlStream, scriptStream, objectIndex, ZgetWebTypeName(dialType), ZgetCompID(),
                                 baseLines, colours, zpageFragment());
}
