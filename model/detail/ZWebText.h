#pragma once

#include <juce_core/juce_core.h>

/** A text made safe to stand between double quotes in a generated page's script: backslash, both
    quotes, "<", ">", "&" and control characters become escapes, so that a name or colour from a
    file or a user can neither end the string nor the script. Plain text comes out unchanged. */
inline juce::String ZescapeForJavaScriptString(const juce::String& text)
{
    juce::String escaped;
    escaped.preallocateBytes(text.getNumBytesAsUTF8() + 8);

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        switch (c)
        {
            case '\\': escaped << "\\\\"; break;
            case '"':  escaped << "\\\""; break;
            case '\'': escaped << "\\'"; break;
            case '\n': escaped << "\\n"; break;
            case '\r': escaped << "\\r"; break;
            case '\t': escaped << "\\t"; break;
            case '<':  escaped << "\\x3C"; break;
            case '>':  escaped << "\\x3E"; break;
            case '&':  escaped << "\\x26"; break;
            default:
                if (c < 0x20 || c == 0x2028 || c == 0x2029)
                    escaped << "\\u" << juce::String::toHexString((int) c).paddedLeft('0', 4);
                else
                    escaped += c;
        }
    }

    return escaped;
}
