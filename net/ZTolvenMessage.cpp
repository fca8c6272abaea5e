#include "net/ZTolvenMessage.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "net/ZTolvenBinaryMessage.h"
#include "net/ZTolvenNumericMessage.h"
#include "net/ZTolvenStringMessage.h"

#include <cstring>
#include <limits>
#include <string_view>

namespace
{
struct CommandWord
{
    const char* word;
    int kind;
};

constexpr CommandWord commandWords[ZTolvenMessage::numCommands] {
    { "*", ZTolvenMessage::numericValues },           { "Ok", ZTolvenMessage::numericValues },
    { "Error", ZTolvenMessage::numericValues },       { "KeepAlive", ZTolvenMessage::numericValues },
    { "DevInfo", ZTolvenMessage::stringValues },      { "HeartBeat", ZTolvenMessage::stringValues },
    { "ProjectGroup", ZTolvenMessage::binaryValues }, { "Get", ZTolvenMessage::numericValues },
    { "GetStr", ZTolvenMessage::stringValues },       { "Set", ZTolvenMessage::numericValues },
    { "SetStr", ZTolvenMessage::stringValues },       { "Subscribe", ZTolvenMessage::numericValues },
    { "Unsubscribe", ZTolvenMessage::numericValues }, { "Update", ZTolvenMessage::numericValues },
    { "UpdateStr", ZTolvenMessage::stringValues },    { "Upload", ZTolvenMessage::binaryValues },
    { "Download", ZTolvenMessage::binaryValues },     { "GetFileInfo", ZTolvenMessage::stringValues },
    { "UploadFile", ZTolvenMessage::binaryValues },   { "DownloadFile", ZTolvenMessage::binaryValues },
    { "DeleteFile", ZTolvenMessage::stringValues },   { "Lock", ZTolvenMessage::numericValues },
    { "Unlock", ZTolvenMessage::numericValues },      { "Run", ZTolvenMessage::stringValues },
    { "Reset", ZTolvenMessage::stringValues },        { "SetEthernet", ZTolvenMessage::stringValues },
};

/** The longest command word (a received word is searched for no further). */
constexpr int longestCommandWord()
{
    int longest = 0;
    for (const auto& entry : commandWords)
        longest = std::max(longest, int(std::char_traits<char>::length(entry.word)));
    return longest;
}

/** Bytes that would end a path early, or start another command, if a path held them. */
bool endsTolvenPath(char c) noexcept
{
    return c == ':' || c == ';' || c == '\r' || c == '\x1B' || c == '\0';
}

bool isRangeSeparator(char c) noexcept
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
} // namespace

const char* ZTolvenMessage::ZgetCommandWord(int id) noexcept
{
    return id >= 0 && id < numCommands ? commandWords[id].word : "";
}

int ZTolvenMessage::ZgetCommandKind(int id) noexcept
{
    return id >= 0 && id < numCommands ? commandWords[id].kind : -1;
}

bool ZTolvenMessage::zvalidateForKind(int id, int kind, const char* className)
{
    if (id <= anyCommand || id >= numCommands)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(className) + "::ZvalidateMessageCommandType: Invalid Command!");
        return false;
    }
    return id == okCommand || commandWords[id].kind == kind;
}

//==============================================================================
bool ZTolvenMessage::zmakeRoom(juce::int64 extra)
{
    const juce::int64 needed = juce::int64(length) + extra;
    if (needed <= bufferCapacity)
        return true;
    const juce::int64 rounded = (needed + bufferStep - 1) / bufferStep * bufferStep;
    if (rounded > std::numeric_limits<int>::max())
        return false;
    buffer.realloc(size_t(rounded));
    bufferCapacity = int(rounded);
    return true;
}

void ZTolvenMessage::zappend(const void* bytes, int count) noexcept
{
    if (count <= 0)
        return;
    std::memcpy(buffer.get() + length, bytes, size_t(count));
    length += count;
}

void ZTolvenMessage::zreadValueUpTo(std::string_view terminators, const char*& value, int& valueLength) noexcept
{
    value = nullptr;
    valueLength = 0;
    int end = readPosition;
    while (end < dataLength && terminators.find(data[end]) == std::string_view::npos)
        ++end;
    if (end >= dataLength)
    {
        readPosition = dataLength;
        return;
    }
    if (end > readPosition)
    {
        value = data + readPosition;
        valueLength = end - readPosition;
    }
    readPosition = end + 1;
}

bool ZTolvenMessage::zwritePlainValue(const void* value, int valueLength, std::string_view refused, bool zeroAfter)
{
    const auto* bytes = static_cast<const char*>(value);
    if (bytes == nullptr)
        valueLength = 0;
    for (int i = 0; i < valueLength; ++i)
        if (refused.find(bytes[i]) != std::string_view::npos)
            return false;

    if (! zmakeRoom(juce::int64(valueLength) + (zeroAfter ? 2 : 1)))
        return false;
    zappend(bytes, valueLength);
    if (zeroAfter)
        zappendByte(0);
    zappendByte(stopByte);
    return true;
}

bool ZTolvenMessage::zwriteData(const juce::String& value)
{
    return zwriteValue(value.toRawUTF8(), int(value.getNumBytesAsUTF8()));
}

void ZTolvenMessage::writeEmptyFrame()
{
    const char* word = commandWords[command].word;
    length = 0;
    zappendByte(startByte);
    zappend(word, int(std::strlen(word)));
    zappendByte(' ');
    zappendByte(stopByte);
    segmentCount = 0;
}

bool ZTolvenMessage::ZinitializeMessage(int id)
{
    if (! ZvalidateMessageCommandType(id))
        return false;

    const ZScopedLock sl(lock);
    command = id;
    messageNumber = 0;
    buffer.malloc(size_t(bufferStep));
    bufferCapacity = bufferStep;
    writeEmptyFrame();
    resetBudget = -1;
    return true;
}

bool ZTolvenMessage::ZresetMessage(int id)
{
    if (id != command)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenMessage::ZresetMessage: reset a message to a different command is invalid");
        return false;
    }

    const ZScopedLock sl(lock);
    if (resetBudget == 0 || buffer == nullptr)
        return ZinitializeMessage(id);

    resetBudget = resetBudget == -1 ? resetsInPlace - 1 : resetBudget - 1;
    messageNumber = 0;
    writeEmptyFrame();
    return true;
}

//==============================================================================
int ZTolvenMessage::addSegment(int id, const char* path, int pathLength, const void* value, int valueLength,
                               const juce::String* textValue)
{
    const ZScopedLock sl(lock);
    if (buffer == nullptr || ! ZvalidateMessageCommandType(id))
        return 0;

    const auto refuse = [this]
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenMessage::ZaddSegment: error writing data value");
        return segmentCount;
    };
    if (pathLength <= 0 || path == nullptr || valueLength < 0 || (value == nullptr && valueLength > 0))
        return refuse();
    // An empty path (a number outside the table) or one that ends early would not name what the
    // value is for.
    for (int i = 0; i < pathLength; ++i)
        if (endsTolvenPath(path[i]))
            return refuse();

    const int previousLength = length;
    if (! zmakeRoom(juce::int64(pathLength) + 1))
        return refuse();

    // The stop byte ends every frame: it becomes the separator, or the first path replaces it.
    if (segmentCount > 0)
        buffer[length - 1] = ';';
    else
        --length;
    zappend(path, pathLength);
    zappendByte(':');

    const bool written = textValue != nullptr ? zwriteData(*textValue) : zwriteValue(value, valueLength);
    if (! written)
    {
        length = previousLength;
        buffer[length - 1] = static_cast<char>(stopByte);
        return refuse();
    }
    return ++segmentCount;
}

int ZTolvenMessage::ZaddSegment(int id, const char* path, int pathLength, const void* value, int valueLength)
{
    return addSegment(id, path, pathLength, value, valueLength, nullptr);
}

int ZTolvenMessage::ZaddSegment(int id, int pathNumber, const void* value, int valueLength)
{
    return ZaddSegment(id, ZgetPathText(pathNumber), value, valueLength);
}

int ZTolvenMessage::ZaddSegment(int id, int pathNumber, const juce::String& value)
{
    return ZaddSegment(id, ZgetPathText(pathNumber), value);
}

int ZTolvenMessage::ZaddSegment(int id, const juce::String& path, const juce::String& value)
{
    return addSegment(id, path.toRawUTF8(), int(path.getNumBytesAsUTF8()), nullptr, 0, &value);
}

int ZTolvenMessage::ZaddSegment(int id, const juce::String& path, const void* value, int valueLength)
{
    return addSegment(id, path.toRawUTF8(), int(path.getNumBytesAsUTF8()), value, valueLength, nullptr);
}

int ZTolvenMessage::ZaddSegment(const juce::String& path, const juce::String& value)
{
    return ZaddSegment(setCommand, path, value);
}

int ZTolvenMessage::ZaddSegment(int pathNumber)
{
    return ZaddSegment(downloadCommand, pathNumber, nullptr, 0);
}

//==============================================================================
int ZTolvenMessage::ZgetCommand(const void* frame, int frameLength) noexcept
{
    const auto* bytes = static_cast<const char*>(frame);
    if (bytes == nullptr || frameLength < 2 || static_cast<juce::uint8>(bytes[0]) != startByte
        || static_cast<juce::uint8>(bytes[frameLength - 1]) != stopByte)
        return anyCommand;

    constexpr int searched = longestCommandWord() + 1;
    for (int i = 1; i <= searched && i < frameLength; ++i)
    {
        if (bytes[i] != ' ')
            continue;
        const std::string_view word(bytes + 1, size_t(i - 1));
        for (int id = okCommand; id < numCommands; ++id)
            if (word == commandWords[id].word)
                return id;
        return anyCommand;
    }
    return anyCommand;
}

bool ZTolvenMessage::ZinterpretMessageBuffer(const void* frame, int frameLength)
{
    data = nullptr;
    dataLength = 0;
    readPosition = 0;
    messageNumber = 0;

    const int id = ZgetCommand(frame, frameLength);
    if (id == anyCommand)
        return false;

    const auto* bytes = static_cast<const char*>(frame);
    int position = 1 + int(std::strlen(commandWords[id].word)) + 1;
    if (position < frameLength && bytes[position] == '<')
    {
        int close = position + 1;
        while (close < frameLength && bytes[close] != '>' && bytes[close] != '/')
            ++close;
        if (close >= frameLength || bytes[close] != '>')
        {
            ZwriteLog(ZLOG_ERROR, "ZTolvenMessage::ZinterpretMessageBuffer: cannot find message ID termination char");
            return false;
        }

        const std::string_view digits(bytes + position + 1, size_t(close - position - 1));
        bool plain = ! digits.empty() && digits.size() <= size_t(longestMessageNumber);
        for (const char c : digits)
            plain = plain && c >= '0' && c <= '9';
        juce::int64 number = 0;
        if (! plain || ! ZparseInteger(digits, number))
        {
            ZwriteLog(ZLOG_ERROR, "ZTolvenMessage::ZinterpretMessageBuffer: malformed message ID. Frame refused");
            return false;
        }
        messageNumber = number;
        position = close + 1;
    }

    data = bytes;
    dataLength = frameLength;
    readPosition = position;
    return true;
}

bool ZTolvenMessage::ZinterpretNextSegment(const char*& path, int& pathLength, const char*& value, int& valueLength)
{
    path = nullptr;
    value = nullptr;
    pathLength = 0;
    valueLength = 0;
    if (data == nullptr || readPosition < 0 || readPosition >= dataLength || data[readPosition] != '/')
        return false;

    int colon = readPosition + 1;
    while (colon < dataLength && data[colon] != ':')
    {
        if (data[colon] == ';' || data[colon] == '\r')
            return false;
        ++colon;
    }
    if (colon >= dataLength)
        return false;

    const char* foundPath = data + readPosition;
    const int foundLength = colon - readPosition;
    readPosition = colon + 1;
    if (! zreadData(value, valueLength))
    {
        value = nullptr;
        valueLength = 0;
        ZwriteLog(ZLOG_ERROR, "ZTolvenMessage::ZinterpretNextSegment: Found target, but cannot find data");
        return false;
    }

    if (readPosition < dataLength && data[readPosition] == ';')
        ++readPosition;
    path = foundPath;
    pathLength = foundLength;
    return true;
}

//==============================================================================
int ZTolvenMessage::ZdetermineTargetID(const char* path, int pathLength)
{
    juce::uint64 key = 0;
    return ZdetermineTargetID(path, pathLength, key);
}

int ZTolvenMessage::ZdetermineTargetID(const char* path, int pathLength, juce::uint64& pathKey)
{
    pathKey = 0;
    if (path == nullptr || pathLength < 1 || pathLength > longestPath)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenMessage::ZdetermineTargetID: Invalid Target Parsing");
        return ZTolvenPathTable::unknownPath;
    }
    pathKey = ZTolvenPathTable::ZgetPathKey(path, pathLength);
    return ZTolvenPathTable::ZfindNumber(path, pathLength);
}

const juce::String& ZTolvenMessage::ZgetPathText(int pathNumber)
{
    return ZTolvenPathTable::ZgetText(pathNumber);
}

bool ZTolvenMessage::ZparseRangeSuffix(const char* text, int textLength, juce::Array<juce::int64>& numbers,
                                       int& position)
{
    if (text == nullptr || textLength < 1 || text[textLength - 1] != ']')
        return false;
    position = textLength;

    const int close = textLength - 1;
    for (int open = 0; open < textLength - 2; ++open)
    {
        if (text[open] != '[')
            continue;

        // Tokens between the "[" and the final "]": separators split, double quotes group, and
        // neighbouring separators leave an empty token between them.
        std::vector<std::string_view> tokens;
        int start = open + 1;
        bool quoted = false;
        for (int i = open + 1; i <= close; ++i)
        {
            if (i < close && text[i] == '"')
                quoted = ! quoted;
            if (i == close || (! quoted && isRangeSeparator(text[i])))
            {
                tokens.emplace_back(text + start, size_t(i - start));
                start = i + 1;
            }
        }
        if (tokens.size() != 3)
            continue;

        juce::int64 values[3] {};
        for (size_t t = 0; t < 3; ++t)
        {
            ZparseInteger(tokens[t], values[t]);
            numbers.add(values[t]);
        }
        position = open;
        const auto [first, second, total] = values;
        // second > first here, so the unsigned difference is exact even where the signed one
        // would overflow.
        return first < second && second <= total
            && juce::uint64(second) - juce::uint64(first) <= juce::uint64(largestRange);
    }
    return false;
}

std::unique_ptr<ZTolvenMessage> ZTolvenMessage::ZcreateOfKind(int kind)
{
    switch (kind)
    {
        case numericValues:
            return std::make_unique<ZTolvenNumericMessage>();
        case stringValues:
            return std::make_unique<ZTolvenStringMessage>();
        case binaryValues:
            return std::make_unique<ZTolvenBinaryMessage>();
        default:
            return nullptr;
    }
}
