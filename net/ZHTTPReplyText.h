#pragma once

#include <juce_core/juce_core.h>

/** Reply bytes gathered straight into the storage of the text they become. A reply of many
    megabytes is then neither held twice nor copied once it has arrived: the copy into a text of
    its own cost more than the whole TLS transfer, most of it in touching fresh pages.

    Not thread-safe; the transfer that owns it decides who appends. */
class ZHTTPReplyText
{
public:
    /** Forgets the bytes and gives their storage back. */
    void clear() noexcept;

    size_t size() const noexcept { return used; }

    /** Makes room for that many bytes in all, so an announced length is allocated once. */
    void reserve(size_t bytes);

    void append(const char* data, size_t count);

    /** The bytes as text, as ZtextFromUTF8Bytes reads them (UTF-8, or each byte as its character
        when they are not UTF-8), and empties this buffer. */
    juce::String take();

private:
    juce::String text; // written past its end only within the storage preallocateBytes gave it
    size_t used = 0;
    size_t capacity = 0; // bytes the text's storage holds for us, the closing zero not counted
};
