#include "panels/ZWebPageEntry.h"

#include "app/ZFileUtilities.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"

namespace ZWebPageEntry
{
juce::String ZgetPageFileName(const juce::String& pageName)
{
    // The name also stands in addresses, in the index page's script and in the device's password
    // list, none of which escapes it; what has a meaning there becomes "_" as well.
    auto name = ZtoPlainFileName(ZblanksToUnderscores(pageName)).replaceCharacters("<>\"'&%?#;`", "__________");
    // A leading dot hides the page from the device's web server and, as "..", could name the
    // folder above once a later step joins the name onto a path.
    int dots = 0;
    while (name[dots] == '.')
        ++dots;
    return juce::String::repeatedString("_", dots) + name.substring(dots);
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
} // namespace ZWebPageEntry
