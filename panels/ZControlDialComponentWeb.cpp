#include "panels/ZControlDialComponent.h"

#include "app/ZXMLFile.h"
#include "panels/ZWebPageEntry.h"

namespace
{
/** How an element line ends after its id attribute. */
enum class DialTail
{
    open,
    spaced,
    tight,
    holder
};

class DialFragment
{
public:
    explicit DialFragment(juce::uint16 componentId) : id(componentId) {}

    DialFragment& comment(const char* text)
    {
        html << "   <!-- " << text << " -->\n";
        return *this;
    }

    DialFragment& element(const char* blockClass, const char* suffix, DialTail tail, int indent = 3)
    {
        static constexpr const char* tails[] { " >", " ></div>", "></div>", ">" };
        html << juce::String::repeatedString(" ", indent) << "<div class=\"" << blockClass << "\" id=\""
             << ZWebPageEntry::ZgetElementId(id, suffix) << "\"" << tails[(int) tail] << "\n";
        return *this;
    }

    DialFragment& line(const char* text)
    {
        html << text << "\n";
        return *this;
    }

    /** The value field; a page that may not operate the control shows it read-only. */
    DialFragment& valueLine(const char* blockClass, bool readOnly)
    {
        html << "   <input class=\"" << blockClass << "\" id=\"" << ZWebPageEntry::ZgetElementId(id, "_Value")
             << "\" type=\"text\" " << (readOnly ? "readonly" : "") << "></div>\n";
        return *this;
    }

    DialFragment& selectLine(bool readOnly)
    {
        html << "   <select class=\"ZOptionSelect\" id=\"" << ZWebPageEntry::ZgetElementId(id, "_Select") << "\" "
             << (readOnly ? "disabled" : "") << "></select>\n";
        return *this;
    }

    juce::String close()
    {
        element("ZControlOff", "_Off", DialTail::tight);
        html << "   </div>\n";
        return html;
    }

    /** Sliders: object, slit, thumb, value holder and value field. */
    juce::String slider(const char* title, const char* prefix, const char* thumbClass, bool readOnly)
    {
        const auto named = [prefix](const char* part) { return juce::String(prefix) + part; };
        comment(title)
            .element(named("SliderObject").toRawUTF8(), "_Obj", DialTail::open)
            .element(named("SliderSlit").toRawUTF8(), "_Slit", DialTail::tight)
            .element(thumbClass, "_Thumb", DialTail::tight)
            .element(named("SliderValueHolder").toRawUTF8(), "_ValueHolder", DialTail::holder)
            .valueLine(named("SliderValue").toRawUTF8(), readOnly);
        return close();
    }

    DialFragment& upDown()
    {
        return element("ZDialUp", "_Up", DialTail::spaced).element("ZDialDown", "_Down", DialTail::spaced);
    }

    juce::String dialValue(bool readOnly)
    {
        element("ZDialValueHolder", "_ValueHolder", DialTail::holder).valueLine("ZDialValue", readOnly);
        return close();
    }

private:
    juce::uint16 id;
    juce::String html;
};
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
            return page.slider("Horizontal Slider", "ZHorizontal", "ZHorizontalSliderThumb", readOnly);
        case verticalSlider:
            return page.slider("Vertical Slider", "ZVertical", "ZVerticalSliderThumb", readOnly);
        case horizontalCustomSlider:
            return page.slider("Horizontal Simple Slider", "ZHorizontal", "ZHorizontalSimpleSliderThumb", readOnly);
        case verticalCustomSlider:
            return page.slider("Vertical Simple Slider", "ZVertical", "ZVerticalSimpleSliderThumb", readOnly);
        case roundDial:
            return page.comment("Round Dial")
                .element("ZDialObject", "_Obj", DialTail::open)
                .element("ZDialRotateThumb", "_RotateThumb", DialTail::spaced)
                .upDown()
                .dialValue(readOnly);
        case customRoundDial:
            return page.comment("Simple Round Dial")
                .element("ZDialObject", "_Obj", DialTail::open)
                .element("ZDialSimpleRotateThumb", "_RotateThumb", DialTail::open)
                .element("ZDialSimpleRotateMark", "_RotateMark", DialTail::spaced, 8)
                .line("</div>")
                .upDown()
                .dialValue(readOnly);
        case textDial:
        case compactDial:
            return page.comment("Text Dial")
                .element("ZDialObject", "_Obj", DialTail::open)
                .element("ZDialThumb", "_Thumb", DialTail::spaced)
                .element("ZDialIndicator", "_Indicator", DialTail::spaced)
                .dialValue(readOnly);
        case upDownDial:
            return page.comment("Up Down Dial")
                .element("ZDialObject", "_Obj", DialTail::open)
                .upDown()
                .dialValue(readOnly);
        case upDownScaleDial:
            return page.comment("Up Down Scale Dial")
                .element("ZDialObject", "_Obj", DialTail::open)
                .upDown()
                .element("ZDial1X", "_1X", DialTail::spaced)
                .element("ZDial5X", "_5X", DialTail::spaced)
                .element("ZDial10X", "_10X", DialTail::spaced)
                .dialValue(readOnly);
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
            && ZControlBaseComponent::ZgenerateWebFiles(htmlStream, scriptStream, pageMap, pageNumber, objectIndex);
    };
    // The colours go into the page's script, where an unescaped quote would end the string.
    const auto colours = ZisCustomType() ? ",\nobjKnobColor:" + ZWebPageEntry::Zquoted(knobColour)
            + ", objRailColor:" + ZWebPageEntry::Zquoted(railColour)
                                         : juce::String();
    return ZWebPageEntry::Zwrite(htmlStream, scriptStream, objectIndex, ZgetWebTypeName(dialType), ZgetCompID(),
                                 baseLines, colours, zpageFragment());
}
