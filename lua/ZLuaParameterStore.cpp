#include "lua/ZLuaParameterStore.h"

#include <limits>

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
