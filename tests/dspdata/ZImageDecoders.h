#pragma once

#include "ZTestSupport.h"

#include <gtest/gtest.h>

/** The python decoders of the device images (the decoder scripts in tests/dspdata), run on an image file;
    their output (the test fails when python does). */
inline juce::String ZrunDecoderScript(const char* script, const juce::StringArray& arguments)
{
    juce::StringArray command { "/usr/bin/python3",
                                ZgetSourceTreeFolder().getChildFile("tests/dspdata").getChildFile(script).getFullPathName() };
    command.addArray(arguments);
    juce::uint32 exitCode = 0;
    const auto output = ZrunTool(command, exitCode).trim();
    EXPECT_EQ(exitCode, 0u) << output;
    return output;
}

/** Preset cache file: one line per filled slot, "number|flag|name|hash|values"; kind "segment"
    (Tolven, Kelbrandor) or "quarvine". */
inline juce::String ZrunPresetDecoder(const char* kind, const juce::File& file)
{
    return ZrunDecoderScript("preset_decoder.py", { kind, file.getFullPathName() });
}

/** Netlist image of the family ("tolven", "kelbrandor", "quarvine") and core count: headers, records,
    lists, action triggers, parameter segments or sections, and the md5 of the core regions. */
inline juce::String ZrunNetlistDecoder(const char* family, int cores, const juce::File& file)
{
    return ZrunDecoderScript("netlist_decoder.py", { family, juce::String(cores), file.getFullPathName() });
}

/** Kelbrandor control list text in a file: one line per control, "resource|alias|dsp string|target|
    default|min|max", then "md5: " and the text's MD5. */
inline juce::String ZrunControlListDecoder(const juce::File& file)
{
    return ZrunDecoderScript("control_list_decoder.py", { file.getFullPathName() });
}
