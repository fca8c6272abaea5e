#include "net/ZTolvenNumericMessage.h"

using namespace std::string_view_literals;

bool ZTolvenNumericMessage::ZvalidateMessageCommandType(int id)
{
    return zvalidateForKind(id, numericValues, className);
}

bool ZTolvenNumericMessage::zreadData(const char*& value, int& valueLength)
{
    zreadValueUpTo(";\r"sv, value, valueLength);
    return true;
}

bool ZTolvenNumericMessage::zwriteValue(const void* value, int valueLength)
{
    return zwritePlainValue(value, valueLength, ";\r\x1B"sv, false);
}
