#include "panels/ZWebPageEntry.h"

#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"

namespace ZWebPageEntry
{
juce::String ZgetPageFileName(const juce::String& pageName)
{
    // The device's log-in script opens a page only when its file name passes the same rule (see
    // resources/web/ZLogin.php), and the name also stands unescaped in the device's password list
    // and in addresses. Whatever the rule refuses becomes "_"; the page keeps its name as typed.
    juce::String name;
    for (auto p = pageName.getCharPointer(); ! p.isEmpty() && name.length() < longestPageFileName; ++p)
    {
        const auto c = *p;
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // A leading dot hides the page from the web server and, as "..", names the folder above;
        // the rule has no dot at the start, none after another and none at the end.
        const bool dot = c == '.' && name.isNotEmpty() && ! name.endsWithChar('.') && p[1] != 0;
        const bool mark = c == '_' || (c == '-' && name.isNotEmpty());
        name += (letterOrDigit || dot || mark) ? c : juce::juce_wchar('_');
    }
    if (name.endsWithChar('.'))
        name = name.dropLastCharacters(1) + "_";
    return name.isEmpty() ? juce::String("_") : name;
}

juce::String ZgetPageFileNameWithExtension(const juce::String& pageName)
{
    return ZgetPageFileName(pageName) + ".html";
}

juce::String Zquoted(const juce::String& text)
{
    return "\"" + ZescapeForJavaScriptString(text) + "\"";
}

juce::String ZjoinLines(const juce::String& text)
{
    return text.replace("\r\n", " ").replaceCharacters("\r\n", "  ");
}

juce::String ZgetDeviceText(juce::int64 deviceId)
{
    return juce::String::toHexString(deviceId).toUpperCase().paddedLeft('0', 12);
}

juce::String ZgetDeviceLiteral(juce::int64 deviceId)
{
    return "\"0x" + ZgetDeviceText(deviceId) + "\"";
}

juce::String ZgetElementId(juce::uint16 componentId, const char* suffix)
{
    return "Z_" + juce::String(componentId) + suffix;
}

bool Zwrite(juce::OutputStream* html, juce::OutputStream* script, int& objectIndex, const juce::String& objectType,
            juce::uint16 componentId, const std::function<bool()>& baseLines, const juce::String& ownFields,
            const juce::String& htmlBlocks)
{
    if (html == nullptr || script == nullptr)
        return baseLines();

    const int index = objectIndex++;
    const auto head = "G_objectList[" + juce::String(index) + "] =\n{\nobjType:" + Zquoted(objectType) + ", objName:\""
        + ZgetElementId(componentId) + "\", \n";
    return ZwriteText(head, *script) && baseLines() && ZwriteText(ownFields + "\n};\n", *script)
        && ZwriteText(htmlBlocks, *html);
}

juce::String ZgetSingleBlock(const char* title, const char* blockClass, juce::uint16 componentId)
{
    return juce::String("   <!-- ") + title + " -->\n   <div class=\"" + blockClass + "\" id=\""
        + ZgetElementId(componentId, "_Obj") + "\" ></div>\n";
}

Fragment& Fragment::comment(const juce::String& text)
{
    html << "   <!-- " << text << " -->\n";
    return *this;
}

Fragment& Fragment::element(const juce::String& blockClass, const char* suffix, Tail tail, int indent)
{
    static constexpr const char* tails[] { " >", " ></div>", "></div>", ">" };
    html << juce::String::repeatedString(" ", indent) << "<div class=\"" << blockClass << "\" id=\""
         << ZgetElementId(id, suffix) << "\"" << tails[(int) tail] << "\n";
    return *this;
}

Fragment& Fragment::line(const char* text)
{
    html << text << "\n";
    return *this;
}

Fragment& Fragment::valueLine(const juce::String& blockClass, bool readOnly)
{
    html << "   <input class=\"" << blockClass << "\" id=\"" << ZgetElementId(id, "_Value") << "\" type=\"text\" "
         << (readOnly ? "readonly" : "") << "></div>\n";
    return *this;
}

Fragment& Fragment::selectLine(bool readOnly)
{
    html << "   <select class=\"ZOptionSelect\" id=\"" << ZgetElementId(id, "_Select") << "\" "
         << (readOnly ? "disabled" : "") << "></select>\n";
    return *this;
}

juce::String Fragment::close()
{
    element("ZControlOff", "_Off", Tail::tight);
    return finish();
}

juce::String Fragment::finish()
{
    html << "   </div>\n";
    return html;
}
} // namespace ZWebPageEntry
