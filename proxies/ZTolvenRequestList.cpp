#include "proxies/ZTolvenRequestList.h"

ZTolvenRequestList& ZTolvenRequestList::Zadd(Word word, const juce::String& path, const juce::String& value)
{
    return Zadd(word, juce::StringArray(path), juce::StringArray(value));
}

ZTolvenRequestList& ZTolvenRequestList::Zadd(Word word, const juce::StringArray& paths, const juce::StringArray& values)
{
    jassert(paths.size() == values.size());
    requests.push_back({ word, paths, values });
    return *this;
}

ZTolvenRequestList::Ptr ZTolvenRequestList::ZfromArgument(const juce::var& argument)
{
    return dynamic_cast<ZTolvenRequestList*>(argument.getObject());
}
