#include "services/ZQuarvineCPUFileLoadBeginMessage.h"

using FileLoadBegin = ZQuarvineCPUFileLoadBeginPayload;

ZQuarvineCPUFileLoadBeginMessage::ZQuarvineCPUFileLoadBeginMessage()
{
    zsetPayload(std::make_unique<ZQuarvineCPUFileLoadBeginPayload>());
}

void ZQuarvineCPUFileLoadBeginMessage::ZloadFileLoadInfo(const juce::String& fileName, std::uint32_t size,
                                                         const juce::String& text)
{
    if (const auto* payload = zpayloadOfClass<FileLoadBegin>())
    {
        auto* body = payload->ZgetBody();
        ZQuarvineFields::ZwriteText(body + FileLoadBegin::nameAt, FileLoadBegin::nameWidth, fileName);
        ZQuarvineFields::ZwriteText(body + FileLoadBegin::textAt, FileLoadBegin::textWidth, text);
        ZQuarvineFields::ZwriteUInt32(body + FileLoadBegin::sizeAt, size);
    }
}
