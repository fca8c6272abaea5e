#include "app/ZXMLReader.h"

#include "app/ZLog.h"

#include <pugixml.hpp>

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ZXMLReader
{
namespace
{
/** Only what the framework's reader keeps: elements, attributes, text and CDATA, with the five
    entities and character references replaced. No line-end or attribute-space normalisation: the
    framework keeps attribute values byte for byte, and stored files rely on that. */
constexpr unsigned int parseOptions = pugi::parse_cdata | pugi::parse_escapes;

struct Refusal
{
    juce::String reason;
    juce::int64 offset = -1;
};

/** Where the character references that the parser would turn into characters name a code point
    that is no character (zero, a surrogate half, beyond U+10FFFF); `size` when none does. Follows
    the parser's own reading of a reference (lower-case x for hexadecimal, wrapping arithmetic,
    anything but a digit before the semicolon leaves the reference as text). */
std::size_t findBadCharacterReference(const char* text, std::size_t size) noexcept
{
    const char* const end = text + size;
    for (const char* p = text; p < end; ++p)
    {
        p = static_cast<const char*>(std::memchr(p, '&', std::size_t(end - p)));
        if (p == nullptr)
            break;
        if (end - p < 3 || p[1] != '#')
            continue;

        const bool hexadecimal = p[2] == 'x';
        const char* q = p + (hexadecimal ? 3 : 2);
        std::uint32_t code = 0;
        int digits = 0;
        for (; q < end; ++q, ++digits)
        {
            const char c = *q;
            if (c >= '0' && c <= '9')
                code = code * (hexadecimal ? 16u : 10u) + std::uint32_t(c - '0');
            else if (hexadecimal && (c | ' ') >= 'a' && (c | ' ') <= 'f')
                code = code * 16u + std::uint32_t((c | ' ') - 'a' + 10);
            else
                break;
        }
        if (q == end || *q != ';' || digits == 0)
            continue;
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return std::size_t(p - text);
    }
    return size;
}

juce::String describe(pugi::xml_parse_status status)
{
    switch (status)
    {
        case pugi::status_out_of_memory:         return "out of memory";
        case pugi::status_unrecognized_tag:      return "malformed markup";
        case pugi::status_bad_pi:                return "malformed processing instruction";
        case pugi::status_bad_comment:           return "malformed comment";
        case pugi::status_bad_cdata:             return "malformed CDATA section";
        case pugi::status_bad_doctype:           return "malformed document type";
        case pugi::status_bad_pcdata:            return "malformed text";
        case pugi::status_bad_start_element:     return "malformed start tag";
        case pugi::status_bad_attribute:         return "malformed attribute";
        case pugi::status_bad_end_element:       return "malformed end tag";
        case pugi::status_end_element_mismatch:  return "end tag does not match its start tag";
        case pugi::status_no_document_element:   return "no document element";
        default:                                 return "not XML";
    }
}

/** Builds the framework's tree from the parsed one, without recursion (the depth is bounded, but
    the parser's own tree is not) and in linear time: children are prepended walking backwards,
    because appending walks the whole child list each time. */
class TreeBuilder
{
public:
    explicit TreeBuilder(const Limits& limitsToUse) : limits(limitsToUse) {}

    std::unique_ptr<juce::XmlElement> build(const pugi::xml_node& rootNode, Refusal& refusal)
    {
        juce::Identifier rootName;
        if (! nameOf(rootNode, rootNode.name(), rootName, refusal))
            return nullptr;

        auto root = std::make_unique<juce::XmlElement>(rootName);
        std::vector<Frame> pending { { rootNode, root.get(), 1 } };
        std::vector<pugi::xml_node> textRun;

        while (! pending.empty())
        {
            const auto frame = pending.back();
            pending.pop_back();

            if (! copyAttributes(frame.source, *frame.target, refusal))
                return nullptr;

            for (auto child = frame.source.last_child(); child; child = child.previous_sibling())
            {
                if (child.type() == pugi::node_pcdata)
                {
                    textRun.push_back(child);
                    continue;
                }
                flushText(textRun, *frame.target);

                if (child.type() == pugi::node_cdata)
                {
                    frame.target->prependChildElement(juce::XmlElement::createTextElement(utf8(child.value())));
                }
                else if (child.type() == pugi::node_element)
                {
                    if (frame.depth >= limits.maximumDepth)
                        return refuse(refusal, child, "nesting deeper than " + juce::String(limits.maximumDepth) + " levels");

                    juce::Identifier name;
                    if (! nameOf(child, child.name(), name, refusal))
                        return nullptr;

                    auto* element = new juce::XmlElement(name);
                    frame.target->prependChildElement(element);
                    pending.push_back({ child, element, frame.depth + 1 });
                }
            }
            flushText(textRun, *frame.target);
        }

        return root;
    }

private:
    struct Frame
    {
        pugi::xml_node source;
        juce::XmlElement* target;
        int depth;
    };

    static juce::String utf8(const char* text) { return juce::String(juce::CharPointer_UTF8(text)); }

    std::nullptr_t refuse(Refusal& refusal, const pugi::xml_node& node, const juce::String& reason) const
    {
        refusal.reason = reason;
        refusal.offset = node.offset_debug();
        return nullptr;
    }

    bool nameOf(const pugi::xml_node& node, const char* text, juce::Identifier& name, Refusal& refusal)
    {
        const std::string_view key(text);
        if (const auto found = names.find(key); found != names.end())
        {
            name = found->second;
            return true;
        }

        const auto candidate = utf8(text);
        if (! juce::XmlElement::isValidXmlName(candidate))
        {
            refuse(refusal, node, "invalid name \"" + candidate.substring(0, 40) + "\"");
            return false;
        }
        if ((int) names.size() >= limits.maximumDistinctNames)
        {
            refuse(refusal, node, "more than " + juce::String(limits.maximumDistinctNames) + " distinct names");
            return false;
        }

        name = juce::Identifier(candidate);
        names.emplace(key, name);
        return true;
    }

    bool copyAttributes(const pugi::xml_node& node, juce::XmlElement& target, Refusal& refusal)
    {
        int count = 0;
        for (auto attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        {
            if (++count > limits.maximumAttributesPerElement)
            {
                refuse(refusal, node, "more than " + juce::String(limits.maximumAttributesPerElement) + " attributes on one element");
                return false;
            }

            juce::Identifier name;
            if (! nameOf(node, attribute.name(), name, refusal))
                return false;
            target.setAttribute(name, utf8(attribute.value()));
        }

        if (count > 0 && target.getNumAttributes() != count)
        {
            refuse(refusal, node, "an attribute given twice");
            return false;
        }
        return true;
    }

    /** Text pieces that only comments separated form one text, with line ends folded to "\n"
        (carriage return and line feed, or a lone carriage return), as the framework reads text.
        `run` holds them last first. */
    static void flushText(std::vector<pugi::xml_node>& run, juce::XmlElement& target)
    {
        if (run.empty())
            return;

        std::string text;
        for (auto piece = run.rbegin(); piece != run.rend(); ++piece)
            for (const char* c = piece->value(); *c != 0; ++c)
            {
                if (*c == '\r')
                {
                    text += '\n';
                    if (c[1] == '\n')
                        ++c;
                    continue;
                }
                text += *c;
            }
        run.clear();
        target.prependChildElement(juce::XmlElement::createTextElement(utf8(text.c_str())));
    }

    const Limits& limits;
    std::unordered_map<std::string_view, juce::Identifier> names;
};

Result refused(const juce::String& sourceName, const juce::String& reason, juce::int64 offset)
{
    Result result;
    result.error = reason;
    result.errorOffset = offset;
    ZwriteLogString(ZLOG_ERROR, "ZXMLReader: " + sourceName + ": " + result.ZdescribeError());
    return result;
}

/** Parses the buffer in place; `buffer` must stay alive only for the call. */
Result parseOwnedBuffer(std::vector<char>& buffer, const juce::String& sourceName, const Limits& limits)
{
    if (buffer.size() > limits.maximumBytes)
        return refused(sourceName, "larger than " + juce::String((juce::int64) limits.maximumBytes) + " bytes", -1);

    std::size_t start = 0;
    if (buffer.size() >= 3 && std::memcmp(buffer.data(), "\xEF\xBB\xBF", 3) == 0)
        start = 3;

    const char* text = buffer.data() + start;
    const std::size_t size = buffer.size() - start;
    if (const auto bad = ZfindInvalidUTF8(text, size); bad < size)
        return refused(sourceName, "invalid UTF-8", juce::int64(start + bad));
    if (const auto bad = findBadCharacterReference(text, size); bad < size)
        return refused(sourceName, "character reference to no character", juce::int64(start + bad));

    pugi::xml_document parsed;
    const auto outcome = parsed.load_buffer_inplace(buffer.data() + start, size, parseOptions, pugi::encoding_utf8);
    if (! outcome)
        return refused(sourceName, describe(outcome.status), juce::int64(start) + juce::int64(outcome.offset));

    const auto rootNode = parsed.document_element();
    if (! rootNode)
        return refused(sourceName, describe(pugi::status_no_document_element), -1);

    Refusal refusal;
    TreeBuilder builder(limits);
    Result result;
    result.document = builder.build(rootNode, refusal);
    if (result.document == nullptr)
        return refused(sourceName, refusal.reason, refusal.offset >= 0 ? juce::int64(start) + refusal.offset : -1);

    return result;
}
} // namespace

juce::String Result::ZdescribeError() const
{
    if (errorOffset < 0)
        return error;
    return error + " at byte offset " + juce::String(errorOffset);
}

std::size_t ZfindInvalidUTF8(const void* data, std::size_t size) noexcept
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t i = 0;
    while (i < size)
    {
        const std::uint8_t lead = bytes[i];
        if (lead >= 0x01 && lead < 0x80)
        {
            ++i;
            continue;
        }

        int length = 0;
        std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            if (lead == 0xE0) low = 0xA0;      // no overlong forms
            if (lead == 0xED) high = 0x9F;     // no surrogate halves
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;     // nothing above U+10FFFF
        }
        else
            return i; // zero byte, continuation byte, overlong lead or lead out of range

        if (size - i < std::size_t(length) || bytes[i + 1] < low || bytes[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k)
            if ((bytes[i + std::size_t(k)] & 0xC0) != 0x80)
                return i;
        i += std::size_t(length);
    }
    return size;
}

std::string ZrepairUTF8(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    std::string repaired;
    repaired.reserve(size + 16);
    std::size_t position = 0;
    while (position < size)
    {
        const auto valid = ZfindInvalidUTF8(bytes + position, size - position);
        repaired.append(bytes + position, valid);
        position += valid;
        if (position < size)
        {
            repaired += "\xEF\xBF\xBD";
            ++position;
        }
    }
    return repaired;
}

Result ZparseBytes(const void* data, std::size_t size, const juce::String& sourceName, const Limits& limits)
{
    if (size > limits.maximumBytes)
        return refused(sourceName, "larger than " + juce::String((juce::int64) limits.maximumBytes) + " bytes", -1);

    std::vector<char> buffer(static_cast<const char*>(data), static_cast<const char*>(data) + size);
    return parseOwnedBuffer(buffer, sourceName, limits);
}

Result ZparseFile(const juce::File& file, const Limits& limits)
{
    const auto name = file.getFullPathName();
    if (name.isEmpty() || ! file.existsAsFile())
        return refused(name, "no such file", -1);

    const auto declared = file.getSize();
    if (declared < 0 || std::uint64_t(declared) > limits.maximumBytes)
        return refused(name, "larger than " + juce::String((juce::int64) limits.maximumBytes) + " bytes", -1);

    juce::FileInputStream in(file);
    if (! in.openedOk())
        return refused(name, "cannot be read", -1);

    // The file may grow while it is read; one byte more than the bound tells that it did.
    std::vector<char> buffer;
    buffer.resize(std::size_t(declared) + 1);
    std::size_t filled = 0;
    for (;;)
    {
        if (filled == buffer.size())
        {
            if (buffer.size() > limits.maximumBytes)
                return refused(name, "larger than " + juce::String((juce::int64) limits.maximumBytes) + " bytes", -1);
            buffer.resize(std::min(buffer.size() * 2, limits.maximumBytes + 1));
        }
        const int got = in.read(buffer.data() + filled, (int) std::min<std::size_t>(buffer.size() - filled, 1 << 30));
        if (got <= 0)
            break;
        filled += std::size_t(got);
    }
    buffer.resize(filled);
    return parseOwnedBuffer(buffer, name, limits);
}

std::unique_ptr<juce::XmlElement> ZreadXMLFile(const juce::File& file)
{
    return ZparseFile(file).document;
}

std::unique_ptr<juce::XmlElement> ZreadXMLText(const juce::String& text, const juce::String& sourceName)
{
    const auto* bytes = text.toRawUTF8();
    return ZparseBytes(bytes, std::strlen(bytes), sourceName).document;
}
} // namespace ZXMLReader
