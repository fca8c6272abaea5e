#include "ZUpdateFuzzTargets.h"

#include "ZTestSupport.h"
#include "net/ZVersionFileInfo.h"

#include <string_view>

namespace ZFuzz
{
std::string ZrunVersionFileTarget(const std::uint8_t* data, std::size_t size)
{
    ZVersionFileInfo first, second;
    const bool read = first.ZreadFromBytes(data, size, "fuzz input");
    const bool readAgain = second.ZreadFromBytes(data, size, "fuzz input");
    if (read != readAgain || first.note != second.note || first.softwareVersion != second.softwareVersion)
        return "two reads of one input differ";
    if (! read)
        return first.note.isEmpty() && first.softwareVersion.isEmpty() ? "" : "a refused file left fields behind";

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.find("</TOLVEN_CONSOLE_VERSION>") == std::string_view::npos)
        return "read without the end marker";
    if (size_t(first.note.getNumBytesAsUTF8()) > size)
        return "a note longer than the input";
    ZVersionFileInfo::ZisNewerThanProgram(first.softwareVersion);
    return {};
}

void ZwriteVersionFileSeeds(const juce::File& folder)
{
    const auto fixture = ZgetSourceTreeFolder().getChildFile("tests/net/fixtures/updates/ZanvorDesignerVersion.xml");
    fixture.copyFileTo(folder.getChildFile("fixture.xml"));
    folder.getChildFile("bare.xml").replaceWithText("<TOLVEN_CONSOLE_VERSION></TOLVEN_CONSOLE_VERSION>");
    folder.getChildFile("notes.xml")
        .replaceWithText("<?xml version=\"1.0\"?>\n<TOLVEN_CONSOLE_VERSION CONSOLE_SOFTWARE_VERSION=\"4.14.0.1\">"
                         "<NOTE TEXT=\"a &amp; b \"/><NOTE/><NOTE TEXT=\"&#x4e2d;&#x6587;\"/><OTHER TEXT=\"x\"/>"
                         "</TOLVEN_CONSOLE_VERSION>\n");
    folder.getChildFile("other-root.xml")
        .replaceWithText("<FIRMWARE_LIST><!-- </TOLVEN_CONSOLE_VERSION> --></FIRMWARE_LIST>");
}
} // namespace ZFuzz
