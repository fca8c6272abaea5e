#include "net/ZHTTPReplyText.h"

#include "app/ZTextUtilities.h"

#include <algorithm>
#include <cstring>
#include <limits>

void ZHTTPReplyText::clear() noexcept
{
    text = {};
    used = 0;
    capacity = 0;
}

void ZHTTPReplyText::reserve(size_t bytes)
{
    if (bytes <= capacity)
        return;
    // The text is never shared while it is being filled, so this keeps the bytes written so far
    // (the framework copies the whole storage when it must move it).
    text.preallocateBytes(bytes + 1);
    capacity = bytes;
}

void ZHTTPReplyText::append(const char* data, size_t count)
{
    if (count == 0)
        return;
    if (used + count > capacity)
        reserve(std::max(used + count, capacity * 2));
    std::memcpy(text.getCharPointer().getAddress() + used, data, count);
    used += count;
}

juce::String ZHTTPReplyText::take()
{
    juce::String result;
    if (used > 0)
    {
        auto* bytes = text.getCharPointer().getAddress();
        bytes[used] = 0;
        const auto length = int(std::min<size_t>(used, size_t(std::numeric_limits<int>::max())));
        result = juce::CharPointer_UTF8::isValidString(bytes, length) && size_t(length) == used
            ? std::move(text)
            : ZtextFromUTF8Bytes(bytes, length);
    }
    clear();
    return result;
}
