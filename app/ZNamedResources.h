#pragma once

#include "app/ZFileUtilities.h" // ZtoResourceName: the name under which a file is embedded

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

/** The program's embedded named resources: files built into the program (definition libraries,
    default documents, templates, images, web-panel files), found by name.

    A name is the file's name with "." and "-" written as "_" ("BOM_Excel.xlsx" is "BOM_Excel_xlsx");
    names are ASCII and case-sensitive. The bytes are constant for the life of the process, start on
    an 8-byte boundary and are followed by one zero byte that the size does not count, so a text
    resource is also a zero-terminated text. Nothing is copied or allocated by a lookup, and any
    thread may call these functions at any time, also before the application object exists.
*/

/** The 32-bit hash under which resources are indexed: h = h * 31 + byte, each byte taken as a
    signed 8-bit value, modulo 2^32. */
constexpr std::uint32_t ZhashResourceName(const char* name) noexcept
{
    std::uint32_t hash = 0;
    for (; *name != 0; ++name)
        hash = hash * 31u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*name)));
    return hash;
}

/** The bytes of the resource with exactly this name, and its size in `size`; null with size 0
    when there is none (also for a null or empty name, and for a name that only shares a
    resource's hash). */
const char* ZgetNamedResource(const char* name, int& size) noexcept;

/** The number of embedded resources, and the name of one by position (for checks and listings;
    an empty text outside 0..count-1). */
int ZgetNamedResourceCount() noexcept;
const char* ZgetNamedResourceName(int index) noexcept;

/** Parses embedded XML from its bytes with the framework's parser, which reads the quirks of the
    shipped documents: attributes run together without white space, a repeated attribute (the
    first value counts) and a comment ahead of the XML declaration. Null when no document results. */
std::unique_ptr<juce::XmlElement> ZparseEmbeddedXML(const void* data, int size, juce::String& error);

/** The named resource parsed as XML; null with a log line when it is missing or does not parse. */
std::unique_ptr<juce::XmlElement> ZparseNamedResourceXML(const char* name);
