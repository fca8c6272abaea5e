#include "lua/ZLuaParameterStore.h"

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
    const ZScopedLock sl(lock);
    const int index = names.indexOf(name);
    if (index >= 0)
    {
        values.set(index, value);
        return;
    }

    names.add(name);
    values.add(value);
}

bool ZLuaParameterStore::ZremoveValue(const juce::String& name)
{
    const ZScopedLock sl(lock);
    const int index = names.indexOf(name);
    if (index < 0)
        return false;

    names.remove(index);
    values.remove(index);
    return true;
}

void ZLuaParameterStore::ZclearAll()
{
    const ZScopedLock sl(lock);
    names.clear();
    values.clear();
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
