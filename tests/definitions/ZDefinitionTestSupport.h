#pragma once

#include "definitions/ZSimpleDefinitionLibrary.h"

#include <juce_core/juce_core.h>

#include <memory>

/** Test helpers for definitions: an element from XML text, a library file written from a body,
    and a library of any definition class. */
namespace ZDefinitionTest
{
inline std::unique_ptr<juce::XmlElement> element(const juce::String& xml)
{
    auto parsed = juce::parseXML(xml);
    jassert(parsed != nullptr);
    return parsed;
}

/** A framed library file (XML_TYPE 4 unless told otherwise) holding the given LIBRARY body. */
inline juce::String libraryText(const juce::String& definitions, int xmlType = 4)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n  <ZANVOR_HEADER XML_TYPE=\"" + juce::String(xmlType)
         + "\"></ZANVOR_HEADER>\n  <LIBRARY>\n" + definitions + "\n  </LIBRARY>\n</ZANVOR>\n";
}

template <typename Definition>
class Library final : public ZSimpleDefinitionLibrary<Definition>
{
public:
    Library() : ZSimpleDefinitionLibrary<Definition>("TestLibrary") {}
};

/** Reads one definition of the class from XML text; the definition and the reader's result. */
template <typename Definition>
std::unique_ptr<Definition> read(const juce::String& xml, int* result = nullptr)
{
    auto definition = std::make_unique<Definition>();
    const auto parsed = element(xml);
    const int id = definition->ZloadXML(parsed.get());
    if (result != nullptr)
        *result = id;
    return definition;
}
} // namespace ZDefinitionTest
