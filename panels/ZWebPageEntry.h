#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** What every widget's entry in a web page's object list shares, and the names the pages and their
    buttons agree on. The browser runtime reads the entries as one script, so a text that reaches it
    unescaped would break every widget of the page, not only its own. Stateless; message thread
    (the page generation runs there). */
namespace ZWebPageEntry
{
/** The longest page file name without ".html" that the device's log-in script takes. */
inline constexpr int longestPageFileName = 200;

/** The page's file name without ".html", by the one rule the device's log-in script checks
    (resources/web/ZLogin.php): ASCII letters, digits, "_", "-" and "."; the first character a
    letter, a digit or "_"; no dot after another or at the end; at most longestPageFileName
    characters. Every character the rule refuses becomes "_" (blanks too, so "Main Hall" gives
    "Main_Hall"), and an empty name gives "_". No page name can so write or upload a file outside
    the web folder, hide it there, break the pages and lists that name it or be refused by the
    log-in. Names of letters, digits, "-", "_" and inner dots come back unchanged. */
juce::String ZgetPageFileName(const juce::String& pageName);

/** The page's file name with ".html", as the pages, their buttons and the index link it. */
juce::String ZgetPageFileNameWithExtension(const juce::String& pageName);

/** "\"" + the text escaped for a script string + "\"". */
juce::String Zquoted(const juce::String& text);

/** Every line break (CR LF, CR or LF) as one blank: a label's lines side by side. */
juce::String ZjoinLines(const juce::String& text);

/** A device id as the pages and the device's scripts read it: twelve upper-case hex digits at
    least (a negative id keeps all sixteen of its two's complement). */
juce::String ZgetDeviceText(juce::int64 deviceId);

/** A device id as it stands in a page's script: the string "0x" + ZgetDeviceText. A script
    number holds 53 bits exactly, and the ids of driver devices and of 3rd-party peers use all 64,
    so the id never goes in as a number. */
juce::String ZgetDeviceLiteral(juce::int64 deviceId);

/** "Z_" + the component id + the suffix ("_Obj", "_Name", ...). */
juce::String ZgetElementId(juce::uint16 componentId, const char* suffix = "");

/** Writes one entry: takes the next object index, writes the head ("G_objectList[n] =\n{\n" and
    the type and name line), lets `baseLines` write the lines of the widget's bases (the sizable
    lines at least; false stops), then `ownFields` and "\n};\n" to the script, and `htmlBlocks` to
    the page. Missing streams go to `baseLines` alone, whose sizable lines refuse them with their
    log line. */
bool Zwrite(juce::OutputStream* html, juce::OutputStream* script, int& objectIndex, const juce::String& objectType,
            juce::uint16 componentId, const std::function<bool()>& baseLines, const juce::String& ownFields,
            const juce::String& htmlBlocks);

/** The blocks of a widget with an outer block only: the comment and one element of that class. */
juce::String ZgetSingleBlock(const char* title, const char* blockClass, juce::uint16 componentId);

/** Builds the page blocks of one widget line by line, each element named by the widget's id and
    a suffix, in the exact spacing the device's pages have always had. */
class Fragment
{
public:
    /** How an element line ends after its id attribute: opened (" >"), closed with a blank
        (" ></div>"), closed tight ("></div>"), or opened tight (">", a holder whose field
        follows). */
    enum class Tail
    {
        open,
        spaced,
        tight,
        holder
    };

    explicit Fragment(juce::uint16 componentId) : id(componentId) {}

    Fragment& comment(const juce::String& text);
    Fragment& element(const juce::String& blockClass, const char* suffix, Tail tail, int indent = 3);
    Fragment& line(const char* text);

    /** The value field; a page that may not operate the control shows it read-only. */
    Fragment& valueLine(const juce::String& blockClass, bool readOnly);
    Fragment& selectLine(bool readOnly);

    /** The "_Off" cover and the end of the outer block; the whole fragment. */
    juce::String close();

    /** The end of the outer block alone, for a widget without a cover; the whole fragment. */
    juce::String finish();

private:
    juce::uint16 id;
    juce::String html;
};
} // namespace ZWebPageEntry
