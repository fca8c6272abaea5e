#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The Tolven requests that one queued command sends to a device, in order (remote command 46).

    Each request is a Set or a SetStr with its path and value segments; the proxy sends each
    through the service's own send for that shape. Built on the message thread and read-only once
    queued. */
class ZTolvenRequestList : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZTolvenRequestList>;

    enum class Word
    {
        set,
        setString
    };

    struct Request
    {
        Word word = Word::set;
        juce::StringArray paths, values;
    };

    /** Adds a request with one segment. */
    ZTolvenRequestList& Zadd(Word word, const juce::String& path, const juce::String& value);
    /** Adds a request with a segment per pair (the lists are as long as each other). */
    ZTolvenRequestList& Zadd(Word word, const juce::StringArray& paths, const juce::StringArray& values);

    const std::vector<Request>& ZgetRequests() const noexcept { return requests; }

    /** The list inside a command's argument, null when the argument holds none. */
    static Ptr ZfromArgument(const juce::var& argument);

private:
    std::vector<Request> requests;
};
