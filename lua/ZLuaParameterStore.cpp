#include "lua/ZLuaParameterStore.h"

#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZLuaParameterVocabulary.h"
#include "platform/ZSafeFileWriter.h"

#include <limits>
#include <set>

bool ZLuaParameterStore::ZgetValue(const juce::String& name, juce::String& value) const
{
    const ZScopedLock sl(lock);
    const int index = names.indexOf(name);
    if (index < 0)
        return false;

    value = values[index];
    return true;
}

void ZLuaParameterStore::ZsetValue(const juce::String& name, const juce::String& value)
{
    ZsetValueWithin(name, value, std::numeric_limits<std::size_t>::max());
}

bool ZLuaParameterStore::ZsetValueWithin(const juce::String& name, const juce::String& value, std::size_t limitBytes)
{
    const ZScopedLock sl(lock);
    const int index = names.indexOf(name);
    const std::size_t added = value.getNumBytesAsUTF8() + (index >= 0 ? 0 : name.getNumBytesAsUTF8());
    const std::size_t dropped = index >= 0 ? values[index].getNumBytesAsUTF8() : 0;
    if (sizeInBytes - dropped + added > limitBytes && added > dropped)
        return false;

    sizeInBytes = sizeInBytes - dropped + added;
    if (index >= 0)
    {
        values.set(index, value);
        return true;
    }

    names.add(name);
    values.add(value);
    return true;
}

bool ZLuaParameterStore::ZremoveValue(const juce::String& name)
{
    const ZScopedLock sl(lock);
    const int index = names.indexOf(name);
    if (index < 0)
        return false;

    sizeInBytes -= names[index].getNumBytesAsUTF8() + values[index].getNumBytesAsUTF8();
    names.remove(index);
    values.remove(index);
    return true;
}

void ZLuaParameterStore::ZclearAll()
{
    const ZScopedLock sl(lock);
    names.clear();
    values.clear();
    sizeInBytes = 0;
}

void ZLuaParameterStore::ZgetAll(juce::StringArray& namesOut, juce::StringArray& valuesOut) const
{
    const ZScopedLock sl(lock);
    namesOut = names;
    valuesOut = values;
}

bool ZLuaParameterStore::ZwriteXML(juce::OutputStream& stream) const
{
    namespace Keys = ZXMLKeys::LuaParameter;
    juce::StringArray allNames, allValues;
    ZgetAll(allNames, allValues);

    bool written = ZwriteXMLFileHeader(stream, ZXML_TYPE_PROJECT);
    for (int i = 0; written && i < allNames.size(); ++i)
        written = ZwriteText(juce::String("\n<") + Keys::element + " " + ZattributeText(Keys::NAME, allNames[i])
                                 + ZattributeText(Keys::VALUE, allValues[i]) + "></" + Keys::element + ">",
                             stream);
    return written && ZwriteXMLFileFooter(stream);
}

bool ZLuaParameterStore::ZsaveToFile(const juce::File& file) const
{
    ZSafeFileWriter writer(file);
    return writer.ZisOpen() && ZwriteXML(writer.ZgetStream()) && writer.Zcommit();
}

void ZLuaParameterStore::ZreadXML(const juce::XmlElement& document, std::size_t limitBytes)
{
    namespace Keys = ZXMLKeys::LuaParameter;
    // Built aside with a set of the names seen, so a file of many entries reads in n log n.
    juce::StringArray readNames, readValues;
    std::set<juce::String> seen;
    std::size_t readBytes = 0;
    int dropped = 0;
    for (const auto* entry : document.getChildWithTagNameIterator(Keys::element))
    {
        const auto name = entry->getStringAttribute(Keys::NAME);
        const auto value = entry->getStringAttribute(Keys::VALUE);
        if (name.isEmpty() || value.isEmpty() || seen.count(name) != 0)
            continue;
        seen.insert(name);
        const auto bytes = name.getNumBytesAsUTF8() + value.getNumBytesAsUTF8();
        if (readBytes + bytes > limitBytes)
        {
            ++dropped;
            continue;
        }
        readBytes += bytes;
        readNames.add(name);
        readValues.add(value);
    }
    if (dropped > 0)
        ZwriteLogString(ZLOG_WARNING,
                        "ZLuaParameterStore->ZreadXML: " + juce::String(dropped)
                            + " parameters left out: the store holds at most " + juce::String((juce::int64) limitBytes)
                            + " bytes");

    const ZScopedLock sl(lock);
    names.swapWith(readNames);
    values.swapWith(readValues);
    sizeInBytes = readBytes;
}

bool ZLuaParameterStore::ZloadFromFile(const juce::File& file, std::size_t limitBytes)
{
    ZclearAll();
    if (! file.existsAsFile())
        return false;
    const auto document = ZXMLReader::ZreadXMLFile(file);
    if (document == nullptr)
        return false;
    ZreadXML(*document, limitBytes);
    return true;
}

ZCriticalSection& ZLuaParameterStore::ZgetPlugInLogLock()
{
    static ZCriticalSection plugInLogLock;
    return plugInLogLock;
}

ZLuaParameterStore& ZLuaParameterStore::ZgetBlockParameters()
{
    static ZLuaParameterStore store;
    return store;
}

ZLuaParameterStore& ZLuaParameterStore::ZgetApplicationParameters()
{
    static ZLuaParameterStore store;
    return store;
}
