#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

/** What the update server's software version file ("ZanvorDesignerVersion.xml") says. Missing
    attributes read as empty texts. */
struct ZVersionFileInfo
{
    juce::String softwareVersion; // CONSOLE_SOFTWARE_VERSION: the newest program
    juce::String firmwareListVersion; // FIRMWARE_FILE_VERSION
    juce::String designListVersion; // DESIGN_TEMPLATE_VERSION
    juce::String luaDriverListVersion; // LUA_DRIVER_LIST_VERSION
    juce::String helpFileVersion; // HELP_FILE_VERSION
    juce::String softwareURL; // WIN_SOFTWARE_URL
    /** The TEXT of every NOTE child, joined in document order with nothing between them. */
    juce::String note;

    /** Reads a downloaded or kept version file. False, leaving the fields empty, unless the bytes
        hold the file's end marker and parse (app/ZXMLReader, refusals logged under sourceName)
        to a TOLVEN_CONSOLE_VERSION document. Any thread. */
    bool ZreadFromBytes(const void* bytes, std::size_t size, const juce::String& sourceName);

    /** True when the version is newer than this program's own by the three-field version rule;
        an empty text or an equal or older version is not. */
    static bool ZisNewerThanProgram(const juce::String& version);
};
