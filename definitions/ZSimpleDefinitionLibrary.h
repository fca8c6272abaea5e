#pragma once

#include "definitions/ZObjectDefinitionLibrary.h"

/** A library whose slot 4 creates one definition class with its constructor, reads it and adds
    it; an element that does not read is logged under the library's class name and ends the
    loading of its file. Every library kind without loading rules of its own derives from it. */
template <typename Definition>
class ZSimpleDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    bool zloadComponentDefinition(const juce::XmlElement& element) override
    {
        return zloadAndAdd(std::make_unique<Definition>(), element, libraryName);
    }

protected:
    explicit ZSimpleDefinitionLibrary(const char* libraryClassName) : libraryName(libraryClassName) {}

private:
    const char* libraryName;
};
