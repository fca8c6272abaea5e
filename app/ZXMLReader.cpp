#include "app/ZXMLReader.h"

#include "app/ZLog.h"
#include "platform/ZReleasableMemory.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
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
    because appending walks the whole child list each time.

    The same walk, without a tree, only checks (ZcheckOnly), in the same order, so a document read
    in parts is refused for the same reason as one read whole, before any part is handed out.
    Elements that the part rule names are built without their content; ZfillPart builds it. */
class TreeBuilder
{
public:
    explicit TreeBuilder(const Limits& limitsToUse) : limits(limitsToUse) {}

    /** The rule and the list that collects the elements built empty; none by default. */
    void ZsetParts(const PartRule* rule, std::vector<std::pair<juce::XmlElement*, pugi::xml_node>>* found)
    {
        partRule = rule;
        parts = found;
    }

    std::unique_ptr<juce::XmlElement> build(const pugi::xml_node& rootNode, Refusal& refusal)
    {
        juce::Identifier rootName;
        if (! nameOf(rootNode, rootNode.name(), rootName, refusal))
            return nullptr;

        auto root = std::make_unique<juce::XmlElement>(rootName);
        return walk({ rootNode, root.get(), 1, true }, refusal) ? std::move(root) : nullptr;
    }

    bool ZcheckOnly(const pugi::xml_node& rootNode, Refusal& refusal)
    {
        juce::Identifier rootName;
        return nameOf(rootNode, rootNode.name(), rootName, refusal) && walk({ rootNode, nullptr, 1, true }, refusal);
    }

    /** Checks an element read on its own that stands at `depth` of its document. */
    bool ZcheckPart(const pugi::xml_node& node, int depth, Refusal& refusal)
    {
        return walk({ node, nullptr, depth, true }, refusal);
    }

    /** Forgets the names and values seen, so that a second reading counts as the first did. */
    void Zreset()
    {
        names.clear();
        values.clear();
    }

    /** Builds the content of an element that was built empty (its attributes are there). With
        `consume`, the parsed nodes are removed from their document as soon as they are built, so
        that the parser's pages go back while the framework's tree grows: a large part then never
        exists twice over in full. */
    bool ZfillPart(const pugi::xml_node& node, juce::XmlElement& element, int depth, Refusal& refusal, bool consume)
    {
        return walk({ node, &element, depth, false }, refusal, consume);
    }

private:
    struct Frame
    {
        pugi::xml_node source;
        juce::XmlElement* target; // null while only checking
        int depth;
        bool withAttributes;
    };

    bool walk(const Frame& start, Refusal& refusal, bool consume = false)
    {
        std::vector<Frame> pending { start };
        std::vector<pugi::xml_node> textRun;

        while (! pending.empty())
        {
            const auto frame = pending.back();
            pending.pop_back();

            // Elements are built in document order: whatever precedes this one among its siblings
            // is built with everything inside it, and its nodes are needed no more.
            if (consume && frame.source != start.source)
                for (auto parent = frame.source.parent(); auto done = frame.source.previous_sibling();)
                    parent.remove_child(done);

            if (frame.withAttributes && ! copyAttributes(frame.source, frame.target, refusal))
                return false;

            for (auto child = frame.source.last_child(); child; child = child.previous_sibling())
            {
                if (child.type() == pugi::node_pcdata)
                {
                    textRun.push_back(child);
                    continue;
                }
                flushText(textRun, frame.target);

                if (child.type() == pugi::node_cdata)
                {
                    if (frame.target != nullptr)
                        frame.target->prependChildElement(juce::XmlElement::createTextElement(utf8(child.value())));
                }
                else if (child.type() == pugi::node_element)
                {
                    if (frame.depth >= limits.maximumDepth)
                        return refuse(refusal, child, "nesting deeper than " + juce::String(limits.maximumDepth) + " levels");

                    juce::Identifier name;
                    if (! nameOf(child, child.name(), name, refusal))
                        return false;

                    juce::XmlElement* element = nullptr;
                    if (frame.target != nullptr)
                    {
                        element = new juce::XmlElement(name);
                        frame.target->prependChildElement(element);
                        if (isPart(frame.depth + 1, name))
                        {
                            if (! copyAttributes(child, element, refusal))
                                return false;
                            parts->emplace_back(element, child);
                            continue;
                        }
                    }
                    pending.push_back({ child, element, frame.depth + 1, true });
                }
            }
            flushText(textRun, frame.target);
        }
        return true;
    }

    bool isPart(int depth, const juce::Identifier& name) const
    {
        return partRule != nullptr && parts != nullptr && depth == partRule->depth
            && partRule->tags.contains(name.toString());
    }

    /** Every text the parser gives comes from bytes checked as UTF-8 (character references too), so
        it is taken over byte for byte instead of being decoded and encoded again. */
    static juce::String utf8(std::string_view text) { return juce::String::fromUTF8(text.data(), (int) text.size()); }

    static bool refuse(Refusal& refusal, const pugi::xml_node& node, const juce::String& reason)
    {
        refusal.reason = reason;
        refusal.offset = node.offset_debug();
        return false;
    }

    bool nameOf(const pugi::xml_node& node, const char* text, juce::Identifier& name, Refusal& refusal)
    {
        const std::string_view key(text);
        if (const auto found = names.find(key); found != names.end())
        {
            name = found->second;
            return true;
        }

        const auto candidate = utf8(key);
        if (! juce::XmlElement::isValidXmlName(candidate))
            return refuse(refusal, node, "invalid name \"" + candidate.substring(0, 40) + "\"");
        if ((int) names.size() >= limits.maximumDistinctNames)
            return refuse(refusal, node, "more than " + juce::String(limits.maximumDistinctNames) + " distinct names");

        name = juce::Identifier(candidate);
        names.emplace(std::string(key), name);
        return true;
    }

    /** Copies the attributes to the element, or, while only checking, finds what copying them
        would refuse. A name given twice is found by its pooled text, which is what the element's
        own attribute list compares. */
    bool copyAttributes(const pugi::xml_node& node, juce::XmlElement* target, Refusal& refusal)
    {
        int count = 0;
        checkedNames.clear();
        for (auto attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        {
            if (++count > limits.maximumAttributesPerElement)
                return refuse(refusal, node,
                              "more than " + juce::String(limits.maximumAttributesPerElement)
                                  + " attributes on one element");

            juce::Identifier name;
            if (! nameOf(node, attribute.name(), name, refusal))
                return false;
            if (target != nullptr)
                target->setAttribute(name, valueOf(attribute.value()));
            else
                checkedNames.push_back(name.getCharPointer().getAddress());
        }

        bool repeated = false;
        if (target != nullptr)
            repeated = count > 0 && target->getNumAttributes() != count;
        else if (checkedNames.size() > 1)
        {
            std::sort(checkedNames.begin(), checkedNames.end());
            repeated = std::adjacent_find(checkedNames.begin(), checkedNames.end()) != checkedNames.end();
        }
        return ! repeated || refuse(refusal, node, "an attribute given twice");
    }

    /** The value as a text; short values that repeat (colours, type ids, small numbers: most of
        a large file) share one copy, as the framework's texts are shared by counting. */
    juce::String valueOf(const char* text)
    {
        const std::string_view key(text);
        if (key.size() > maximumSharedLength)
            return utf8(key);
        if (const auto found = values.find(key); found != values.end())
            return found->second;

        auto value = utf8(key);
        if (values.size() < maximumSharedValues)
            values.emplace(std::string(key), value);
        return value;
    }

    /** Text pieces that only comments separated form one text, with line ends folded to "\n"
        (carriage return and line feed, or a lone carriage return), as the framework reads text.
        `run` holds them last first. */
    static void flushText(std::vector<pugi::xml_node>& run, juce::XmlElement* target)
    {
        if (run.empty())
            return;
        if (target == nullptr)
        {
            run.clear();
            return;
        }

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
        target->prependChildElement(juce::XmlElement::createTextElement(utf8(text)));
    }

    const Limits& limits;
    const PartRule* partRule = nullptr;
    std::vector<std::pair<juce::XmlElement*, pugi::xml_node>>* parts = nullptr;
    /** Keys own their text: a document read in parts gives the pages of its input back while
        names and values are still looked up. */
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>()(text); }
    };
    std::unordered_map<std::string, juce::Identifier, TextHash, std::equal_to<>> names;
    static constexpr std::size_t maximumSharedLength = 24, maximumSharedValues = 1 << 16;
    std::unordered_map<std::string, juce::String, TextHash, std::equal_to<>> values;
    std::vector<const char*> checkedNames;
};

/** Where an element that a part rule names begins and ends in the input: its "<", the ">" that
    closes its start tag, and the end of its end tag. */
struct PartBytes
{
    std::size_t begin, tagEnd, end;
    bool selfClosing;
};

/** Finds the parts of a document by its markup alone, without building anything: comments,
    processing instructions, CDATA sections, quoted attribute values and the nesting of start and
    end tags. False for anything it does not expect of a file this program writes (a document type,
    markup cut short, end tags without start tags); the caller then reads the document whole,
    which refuses it with the reason and place a reader of the whole document gives. */
bool findParts(const char* text, std::size_t size, const PartRule& rule, std::vector<PartBytes>& found)
{
    const auto find = [text, size](std::size_t from, const char* what) -> std::size_t
    {
        const std::string_view all(text, size);
        const auto at = all.find(what, from);
        return at == std::string_view::npos ? size : at;
    };
    const auto startsWith = [text, size](std::size_t at, const char* what)
    {
        const auto length = std::strlen(what);
        return size - at >= length && std::memcmp(text + at, what, length) == 0;
    };

    int depth = 0; // elements open
    bool inPart = false;
    PartBytes part {};
    std::size_t i = 0;
    while (i < size)
    {
        if (text[i] != '<')
        {
            const auto* next = static_cast<const char*>(std::memchr(text + i, '<', size - i));
            i = next == nullptr ? size : std::size_t(next - text);
            continue;
        }

        if (startsWith(i, "<!--"))
        {
            const auto close = find(i + 4, "-->");
            if (close == size)
                return false;
            i = close + 3;
        }
        else if (startsWith(i, "<![CDATA["))
        {
            const auto close = find(i + 9, "]]>");
            if (close == size || depth == 0)
                return false;
            i = close + 3;
        }
        else if (startsWith(i, "<?"))
        {
            const auto close = find(i + 2, "?>");
            if (close == size)
                return false;
            i = close + 2;
        }
        else if (startsWith(i, "<!"))
            return false;
        else if (startsWith(i, "</"))
        {
            const auto* close = static_cast<const char*>(std::memchr(text + i, '>', size - i));
            if (close == nullptr || --depth < 0)
                return false;
            i = std::size_t(close - text) + 1;
            if (inPart && depth == rule.depth - 1)
            {
                part.end = i;
                found.push_back(part);
                inPart = false;
            }
        }
        else
        {
            auto j = i + 1;
            while (j < size && text[j] != '>' && text[j] != '/' && text[j] != ' ' && text[j] != '\t' && text[j] != '\n'
                   && text[j] != '\r')
                ++j;
            const std::string_view name(text + i + 1, j - i - 1);
            for (; j < size && text[j] != '>'; ++j)
                if (text[j] == '"' || text[j] == '\'')
                {
                    const auto* quote = static_cast<const char*>(std::memchr(text + j + 1, text[j], size - j - 1));
                    if (quote == nullptr)
                        return false;
                    j = std::size_t(quote - text);
                }
            if (j == size || name.empty())
                return false;

            const bool selfClosing = text[j - 1] == '/';
            if (! inPart && depth + 1 == rule.depth
                && rule.tags.contains(juce::String::fromUTF8(name.data(), (int) name.size())))
            {
                part = { i, j, j + 1, selfClosing };
                if (selfClosing)
                    found.push_back(part);
                else
                    inPart = true;
            }
            if (! selfClosing)
                ++depth;
            i = j + 1;
        }
    }
    return depth == 0 && ! inPart;
}

/** The one element a part's own bytes hold, or a null node when they hold anything else. */
pugi::xml_node onlyElementOf(const pugi::xml_document& document)
{
    const auto element = document.first_child();
    return element.type() == pugi::node_element && ! element.next_sibling() ? element : pugi::xml_node();
}

Result refused(const juce::String& sourceName, const juce::String& reason, juce::int64 offset)
{
    Result result;
    result.error = reason;
    result.errorOffset = offset;
    ZwriteLogString(ZLOG_ERROR, "ZXMLReader: " + sourceName + ": " + result.ZdescribeError());
    return result;
}

juce::String tooLarge(const Limits& limits)
{
    return "larger than " + juce::String((juce::int64) limits.maximumBytes) + " bytes";
}

/** Checks the bytes and parses them in place into `parsed`, whose text then lives in `buffer`.
    An empty reason when it parsed; offsets count from the start of the buffer. */
Refusal parseInPlace(char* bytes, std::size_t byteCount, const Limits& limits, pugi::xml_document& parsed,
                     std::size_t& start)
{
    if (byteCount > limits.maximumBytes)
        return { tooLarge(limits), -1 };

    start = 0;
    if (byteCount >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0)
        start = 3;

    char* text = bytes + start;
    const std::size_t size = byteCount - start;
    if (const auto bad = ZfindInvalidUTF8(text, size); bad < size)
        return { "invalid UTF-8", juce::int64(start + bad) };
    if (const auto bad = findBadCharacterReference(text, size); bad < size)
        return { "character reference to no character", juce::int64(start + bad) };

    const auto outcome = parsed.load_buffer_inplace(text, size, parseOptions, pugi::encoding_utf8);
    if (! outcome)
        return { describe(outcome.status), juce::int64(start) + juce::int64(outcome.offset) };

    if (! parsed.document_element())
        return { describe(pugi::status_no_document_element), -1 };
    return {};
}

Result refused(const juce::String& sourceName, const Refusal& refusal, std::size_t start)
{
    return refused(sourceName, refusal.reason, refusal.offset >= 0 ? juce::int64(start) + refusal.offset : -1);
}

/** Parses the buffer in place; `buffer` must stay alive only for the call. */
Result parseOwnedBuffer(std::vector<char>& buffer, const juce::String& sourceName, const Limits& limits)
{
    pugi::xml_document parsed;
    std::size_t start = 0;
    if (const auto refusal = parseInPlace(buffer.data(), buffer.size(), limits, parsed, start);
        refusal.reason.isNotEmpty())
        return refused(sourceName, refusal.reason, refusal.offset);

    Refusal refusal;
    TreeBuilder builder(limits);
    Result result;
    result.document = builder.build(parsed.document_element(), refusal);
    if (result.document == nullptr)
        return refused(sourceName, refusal, start);

    return result;
}

/** The file's bytes, refused unread when the file is larger than the bound. `Bytes` is a
    std::vector<char> or a ZReleasableMemory. */
bool resizeBytes(std::vector<char>& buffer, std::size_t size)
{
    buffer.resize(size);
    return true;
}

bool resizeBytes(ZReleasableMemory& buffer, std::size_t size)
{
    return buffer.Zresize(size);
}

char* bytesOf(std::vector<char>& buffer)
{
    return buffer.data();
}
char* bytesOf(ZReleasableMemory& buffer)
{
    return buffer.Zdata();
}
std::size_t sizeOf(const std::vector<char>& buffer)
{
    return buffer.size();
}
std::size_t sizeOf(const ZReleasableMemory& buffer)
{
    return buffer.Zsize();
}

template <typename Bytes>
Refusal readFileBytes(const juce::File& file, const Limits& limits, Bytes& buffer)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return { "no such file", -1 };

    const auto declared = file.getSize();
    if (declared < 0 || std::uint64_t(declared) > limits.maximumBytes)
        return { tooLarge(limits), -1 };

    juce::FileInputStream in(file);
    if (! in.openedOk())
        return { "cannot be read", -1 };

    // The file may grow while it is read; one byte more than the bound tells that it did.
    if (! resizeBytes(buffer, std::size_t(declared) + 1))
        return { "out of memory", -1 };
    std::size_t filled = 0;
    for (;;)
    {
        if (filled == sizeOf(buffer))
        {
            if (sizeOf(buffer) > limits.maximumBytes)
                return { tooLarge(limits), -1 };
            if (! resizeBytes(buffer, std::min(sizeOf(buffer) * 2, limits.maximumBytes + 1)))
                return { "out of memory", -1 };
        }
        const int got =
            in.read(bytesOf(buffer) + filled, (int) std::min<std::size_t>(sizeOf(buffer) - filled, 1 << 30));
        if (got <= 0)
            break;
        filled += std::size_t(got);
    }
    resizeBytes(buffer, filled);
    return {};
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
        // Files are nearly all ASCII: eight bytes at a time while none has the top bit set and
        // none is zero.
        constexpr std::uint64_t ones = 0x0101010101010101ull, tops = 0x8080808080808080ull;
        while (size - i >= 8)
        {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            if (((word | ((word - ones) & ~word)) & tops) != 0)
                break;
            i += 8;
        }
        if (i == size)
            break;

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
        return refused(sourceName, tooLarge(limits), -1);

    std::vector<char> buffer(static_cast<const char*>(data), static_cast<const char*>(data) + size);
    return parseOwnedBuffer(buffer, sourceName, limits);
}

Result ZparseFile(const juce::File& file, const Limits& limits)
{
    std::vector<char> buffer;
    if (const auto refusal = readFileBytes(file, limits, buffer); refusal.reason.isNotEmpty())
        return refused(file.getFullPathName(), refusal.reason, refusal.offset);
    return parseOwnedBuffer(buffer, file.getFullPathName(), limits);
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

//==============================================================================
struct PartedDocument::Parsed
{
    explicit Parsed(const Limits& limitsToUse) : limits(limitsToUse), builder(limits) {}

    enum class PartState
    {
        empty,
        filled,
        released
    };

    /** A part and the bytes of the input it was read from: from its "<" to the next part's. */
    struct Part
    {
        juce::XmlElement* element; // the document owns it; callers see it as const
        pugi::xml_node node; // in the whole tree; null for a part read on its own
        PartState state;
        std::size_t begin, end;
        std::size_t elementEnd = 0; // the end of its end tag, for a part read on its own
        std::size_t checkedHash = 0; // of the bytes from begin to elementEnd, for a part read on its own
    };

    bool readInParts(const PartRule& rule, std::unique_ptr<juce::XmlElement>& document);
    bool fillAlone(Part& part, int depth, Refusal& refusal);

    /** Once every part is checked, the parts' bytes are read again from the file when each is
        filled, and the input gives all its pages back: a large file does not stay in memory next
        to the model built from it. The bytes read again must be the bytes checked (their hash):
        a file changed in the meantime is refused. */
    void readPartsFromFile(const juce::File& file);
    bool readPartBytes(const Part& part, std::vector<char>& bytes, Refusal& refusal);

    bool isLive(std::size_t index) const { return parts[index].state != PartState::released; }

    /** Gives back the input's pages that only released parts used (everything outside the parts
        was built when the document was read). Pages are collected into runs first: one call per
        run, not one per part. */
    void giveBackInput(std::size_t index)
    {
        if (! offsetsKnown || fromFile != nullptr)
            return;

        const auto page = ZReleasableMemory::ZpageSize();
        auto low = parts[index].begin / page * page;
        auto high = (parts[index].end + page - 1) / page * page;
        for (auto j = index; j-- > 0 && parts[j].end > low;)
            if (isLive(j))
            {
                low = std::max(low, (parts[j].end + page - 1) / page * page);
                break;
            }
        for (auto j = index + 1; j < parts.size() && parts[j].begin < high; ++j)
            if (isLive(j))
            {
                high = std::min(high, parts[j].begin / page * page);
                break;
            }
        if (low >= high)
            return;

        if (runEnd != low)
            flushRun();
        if (runBegin == runEnd)
            runBegin = low;
        runEnd = high;
        if (runEnd - runBegin >= runSize)
            flushRun();
    }

    void flushRun()
    {
        if (runBegin < runEnd)
            buffer.ZgiveBack(runBegin, runEnd);
        runBegin = runEnd = 0;
    }

    static constexpr std::size_t runSize = std::size_t(1) << 20;

    Limits limits;
    ZReleasableMemory buffer;
    pugi::xml_document parsed; // the whole tree, unless the parts are read on their own
    bool partsAlone = false;
    TreeBuilder builder;
    std::vector<Part> parts; // in the order of the input
    std::unordered_map<const juce::XmlElement*, std::size_t> partIndex;
    std::unique_ptr<juce::FileInputStream> fromFile; // set when the parts are read again from the file
    bool offsetsKnown = true;
    std::size_t runBegin = 0, runEnd = 0;
};

/** The parser's tree of a whole file takes about three times the file, and with it a large project
    would exist twice over while it loads. A file that is well formed part by part is read part by
    part instead: the markup between the parts (with each part as its bare start tag) is parsed
    alone, every part is parsed once to be checked and dropped, and again from the input when it is
    filled. Anything else falls back to the whole read, whose refusals are the ones to give. */
bool PartedDocument::Parsed::readInParts(const PartRule& rule, std::unique_ptr<juce::XmlElement>& document)
{
    auto* bytes = buffer.Zdata();
    const auto byteCount = buffer.Zsize();
    if (byteCount > limits.maximumBytes || rule.depth < 2)
        return false;

    const std::size_t start = byteCount >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    const char* text = bytes + start;
    const std::size_t size = byteCount - start;
    std::vector<PartBytes> found;
    if (ZfindInvalidUTF8(text, size) < size || findBadCharacterReference(text, size) < size
        || ! findParts(text, size, rule, found))
        return false;

    std::string skeleton;
    std::size_t at = 0;
    for (const auto& part : found)
    {
        skeleton.append(text + at, part.begin - at);
        if (part.selfClosing)
            skeleton.append(text + part.begin, part.end - part.begin);
        else
            skeleton.append(text + part.begin, part.tagEnd - part.begin).append("/>");
        at = part.end;
    }
    skeleton.append(text + at, size - at);

    pugi::xml_document outline;
    if (! outline.load_buffer_inplace(skeleton.data(), skeleton.size(), parseOptions, pugi::encoding_utf8))
        return false;
    const auto rootNode = outline.document_element();
    Refusal refusal;
    if (! rootNode || ! builder.ZcheckOnly(rootNode, refusal))
        return false;

    std::vector<char> copy;
    std::vector<std::size_t> hashes;
    hashes.reserve(found.size());
    for (const auto& part : found)
    {
        hashes.push_back(std::hash<std::string_view> {}(std::string_view(text + part.begin, part.end - part.begin)));
        copy.assign(text + part.begin, text + part.end);
        pugi::xml_document alone;
        if (! alone.load_buffer_inplace(copy.data(), copy.size(), parseOptions, pugi::encoding_utf8))
            return false;
        const auto node = onlyElementOf(alone);
        if (! node || ! builder.ZcheckPart(node, rule.depth, refusal))
            return false;
    }

    std::vector<std::pair<juce::XmlElement*, pugi::xml_node>> elements;
    builder.ZsetParts(&rule, &elements);
    document = builder.build(rootNode, refusal);
    builder.ZsetParts(nullptr, nullptr);
    if (document == nullptr || elements.size() != found.size())
    {
        document.reset();
        return false;
    }

    // The builder meets the parts in no particular order; the outline's offsets give theirs.
    std::sort(elements.begin(), elements.end(),
              [](const auto& a, const auto& b) { return a.second.offset_debug() < b.second.offset_debug(); });
    parts.reserve(found.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        parts.push_back({ elements[i].first, pugi::xml_node(), PartState::empty, start + found[i].begin, 0,
                          start + found[i].end, hashes[i] });
    partsAlone = true;
    return true;
}

void PartedDocument::Parsed::readPartsFromFile(const juce::File& file)
{
    auto stream = std::make_unique<juce::FileInputStream>(file);
    if (! stream->openedOk() || stream->getTotalLength() != (juce::int64) buffer.Zsize())
        return;

    fromFile = std::move(stream);
    buffer.ZgiveBack(0, buffer.Zsize());
}

bool PartedDocument::Parsed::readPartBytes(const Part& part, std::vector<char>& bytes, Refusal& refusal)
{
    const auto size = part.elementEnd - part.begin;
    bytes.resize(size);
    if (! fromFile->setPosition((juce::int64) part.begin) || fromFile->read(bytes.data(), (int) size) != (int) size
        || std::hash<std::string_view> {}(std::string_view(bytes.data(), size)) != part.checkedHash)
    {
        refusal.reason = "the file changed while it was read";
        refusal.offset = (juce::int64) part.begin;
        return false;
    }
    return true;
}

bool PartedDocument::Parsed::fillAlone(Part& part, int depth, Refusal& refusal)
{
    // Each part is parsed once, in place: its bytes are not needed again.
    std::vector<char> reread;
    if (fromFile != nullptr && ! readPartBytes(part, reread, refusal))
        return false;
    auto* bytes = fromFile != nullptr ? reread.data() : buffer.Zdata() + part.begin;

    pugi::xml_document alone;
    const auto outcome =
        alone.load_buffer_inplace(bytes, part.elementEnd - part.begin, parseOptions, pugi::encoding_utf8);
    const auto node = onlyElementOf(alone);
    if (! outcome || ! node)
    {
        refusal.reason = outcome ? juce::String("it is not one element") : describe(outcome.status);
        return false;
    }
    return builder.ZfillPart(node, *part.element, depth, refusal, true);
}

PartedDocument::PartedDocument(const juce::File& file, const PartRule& rule, const Limits& limits)
    : parsed(std::make_unique<Parsed>(limits)), partDepth(rule.depth)
{
    const auto name = file.getFullPathName();
    if (const auto refusal = readFileBytes(file, limits, parsed->buffer); refusal.reason.isNotEmpty())
    {
        outcome = refused(name, refusal.reason, refusal.offset);
        parsed.reset();
        return;
    }

    if (parsed->readInParts(rule, outcome.document))
    {
        auto& parts = parsed->parts;
        parsed->partIndex.reserve(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            parts[i].end = i + 1 < parts.size() ? parts[i + 1].begin : parsed->buffer.Zsize();
            parsed->partIndex.emplace(parts[i].element, i);
        }
        parsed->readPartsFromFile(file);
        return;
    }
    parsed->parts.clear();
    parsed->builder.Zreset();

    std::size_t start = 0;
    if (const auto refusal =
            parseInPlace(parsed->buffer.Zdata(), parsed->buffer.Zsize(), limits, parsed->parsed, start);
        refusal.reason.isNotEmpty())
    {
        outcome = refused(name, refusal.reason, refusal.offset);
        parsed.reset();
        return;
    }

    // Everything a whole read would refuse is found before the first part is handed out.
    Refusal refusal;
    const auto rootNode = parsed->parsed.document_element();
    if (! parsed->builder.ZcheckOnly(rootNode, refusal))
    {
        outcome = refused(name, refusal, start);
        parsed.reset();
        return;
    }

    std::vector<std::pair<juce::XmlElement*, pugi::xml_node>> found;
    parsed->builder.ZsetParts(&rule, &found);
    outcome.document = parsed->builder.build(rootNode, refusal);
    parsed->builder.ZsetParts(nullptr, nullptr);
    jassert(outcome.document != nullptr);
    if (outcome.document == nullptr)
    {
        outcome = refused(name, refusal, start);
        parsed.reset();
        return;
    }

    auto& parts = parsed->parts;
    parts.reserve(found.size());
    for (const auto& [element, node] : found)
    {
        // The element's name follows its "<" in the input.
        const auto offset = node.offset_debug();
        parsed->offsetsKnown = parsed->offsetsKnown && offset > 0;
        const auto begin = offset > 0 ? start + std::size_t(offset) - 1 : 0;
        parts.push_back({ element, node, Parsed::PartState::empty, begin, 0 });
    }
    std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.begin < b.begin; });
    parsed->partIndex.reserve(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        parts[i].end = i + 1 < parts.size() ? parts[i + 1].begin : parsed->buffer.Zsize();
        parsed->partIndex.emplace(parts[i].element, i);
    }
}

PartedDocument::~PartedDocument() = default;

bool PartedDocument::ZfillPart(const juce::XmlElement& part)
{
    if (parsed == nullptr)
        return true;
    const auto found = parsed->partIndex.find(&part);
    if (found == parsed->partIndex.end())
        return true;

    auto& entry = parsed->parts[found->second];
    if (entry.state == Parsed::PartState::filled)
        return true;
    Refusal refusal;
    if (entry.state == Parsed::PartState::released)
        refusal.reason = "it was released";
    else if (parsed->partsAlone ? parsed->fillAlone(entry, partDepth, refusal)
                                : parsed->builder.ZfillPart(entry.node, *entry.element, partDepth, refusal, false))
    {
        entry.state = Parsed::PartState::filled;
        return true;
    }
    ZwriteLogString(ZLOG_ERROR, "ZXMLReader: a part of a checked document cannot be built: " + refusal.reason);
    return false;
}

void PartedDocument::ZreleasePart(const juce::XmlElement& part)
{
    if (parsed == nullptr)
        return;
    const auto found = parsed->partIndex.find(&part);
    if (found == parsed->partIndex.end() || parsed->parts[found->second].state == Parsed::PartState::released)
        return;

    // The parser's nodes go back to its allocator, the elements and the input's pages to the
    // system, where the objects built from the next part take their place.
    auto& entry = parsed->parts[found->second];
    entry.element->deleteAllChildElements();
    if (entry.node)
        entry.node.parent().remove_child(entry.node);
    entry.node = {};
    entry.state = Parsed::PartState::released;
    parsed->giveBackInput(found->second);
}

bool PartedDocument::ZreadsPartsOnTheirOwn() const noexcept
{
    return parsed != nullptr && parsed->partsAlone;
}

bool PartedDocument::ZfillAllParts()
{
    if (parsed == nullptr)
        return true;
    for (const auto& entry : parsed->parts)
        if (! ZfillPart(*entry.element))
            return false;
    return true;
}
} // namespace ZXMLReader
