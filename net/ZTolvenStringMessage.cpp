#include "net/ZTolvenStringMessage.h"

using namespace std::string_view_literals;

bool ZTolvenStringMessage::ZvalidateMessageCommandType(int id)
{
    return zvalidateForKind(id, stringValues, className);
}

bool ZTolvenStringMessage::zreadData(const char*& value, int& valueLength)
{
    zreadValueUpTo("\0"sv, value, valueLength);
    return true;
}

bool ZTolvenStringMessage::zwriteValue(const void* value, int valueLength)
{
    return zwritePlainValue(value, valueLength, "\0\r\x1B"sv, true);
}
