#include "ZScriptFileFuzzTargets.h"

#include "app/ZXMLReader.h"
#include "gui/controls/ZGUIControlCTLTextEditorComponent.h"

#include <cstring>

namespace ZFuzz
{
namespace
{
using Editor = ZGUIControlCTLTextEditorComponent;
using Read = Editor::ScriptFileRead;

std::string checkRead(const std::uint8_t* data, std::size_t size, Read outcome, const juce::String& script)
{
    const juce::String untouched("untouched");
    const bool valid = ZXMLReader::ZfindInvalidUTF8(data, size) == size;
    if (outcome != Read::loaded)
    {
        if (script != untouched)
            return "a file that did not load changed the script";
        if (outcome == Read::empty && size != 0)
            return "a file of " + std::to_string(size) + " bytes read as empty";
        if (outcome == Read::tooLarge && size <= (std::size_t) Editor::maximumScriptFileBytes)
            return "a file within the bound read as too large";
        if (outcome == Read::notUTF8 && valid)
            return "valid UTF-8 was refused";
        if (outcome == Read::unreadable)
            return "the input file could not be read";
        return {};
    }

    if (size == 0 || size > (std::size_t) Editor::maximumScriptFileBytes || ! valid)
        return "a file that must be refused loaded";
    if (script.getNumBytesAsUTF8() != size || std::memcmp(script.toRawUTF8(), data, size) != 0)
        return "the script is not the file's bytes";
    // The stored form cannot tell a typed backslash-r from a line end: only scripts without one
    // must come back unchanged.
    if (! script.contains("\\r") && Editor::ZfromStoredForm(Editor::ZtoStoredForm(script)) != script)
        return "the stored form does not turn back into the script";
    return {};
}
} // namespace

std::string ZrunScriptFileTarget(const std::uint8_t* data, std::size_t size, const juce::File& scratch)
{
    const auto file = scratch.getChildFile("input.lua");
    // The framework deletes a file it is to replace with no bytes: an empty input is created.
    if (! file.deleteFile() || ! file.create().wasOk() || (size > 0 && ! file.replaceWithData(data, size)))
        return "the input could not be written";
    juce::String script("untouched");
    const auto outcome = Editor::ZreadScriptFile(file, script);
    return checkRead(data, size, outcome, script);
}

void ZwriteScriptFileSeeds(const juce::File& folder)
{
    folder.createDirectory();
    const char* scripts[] = {
        "-- level follows the input\nlocal level = Controls.Inputs[1].Value\nprint(level)\n",
        "if x then\r\n  y = 1\r\nend\r\n",
        "-- Gr\xc3\xbc\xc3\x9f"
        "e \xe4\xb8\x96\xe7\x95\x8c\nprint('\\r is not a line end')\n",
    };
    int index = 0;
    for (const char* text : scripts)
        folder.getChildFile("seed" + juce::String(index++) + ".lua").replaceWithData(text, std::strlen(text));
}
} // namespace ZFuzz
