#include "thirdparty/protocol/ZGenericOutMessage.h"

#include "app/ZXMLFile.h"
#include "thirdparty/protocol/ZGenericProtocolXML.h"
#include "thirdparty/protocol/detail/ZProtocolAttributes.h"

using ZProtocolAttributes::zwriteAttribute;

bool ZGenericOutMessage::ZloadXML(const juce::XmlElement& element)
{
    using namespace ZGenericProtocolXML::OutMessage;
    messageID = ZProtocolAttributes::zreadInt(element, MESSAGE_ID, -1);
    period = ZProtocolAttributes::zreadInt(element, PERIODIC_TIME, -1);
    startOffset = ZProtocolAttributes::zreadInt(element, MSG_START_OFFSET, -1);
    sendGap = ZProtocolAttributes::zreadInt(element, MSG_SEND_GAP, -1);
    return true;
}

bool ZGenericOutMessage::ZsaveXML(juce::OutputStream& stream) const
{
    using namespace ZGenericProtocolXML;

    if (! ZwriteText(juce::String("\n<") + OUT_MESSAGE, stream))
        return false;

    const std::pair<const char*, int> numbers[] { { OutMessage::MESSAGE_ID, messageID },
                                                  { OutMessage::PERIODIC_TIME, period },
                                                  { OutMessage::MSG_SEND_GAP, sendGap },
                                                  { OutMessage::MSG_START_OFFSET, startOffset } };
    for (const auto& [key, value] : numbers)
        if (value != -1 && ! zwriteAttribute(stream, key, value))
            return false;

    return ZwriteText(juce::String("></") + OUT_MESSAGE + ">", stream);
}

void ZGenericOutMessage::ZcopyTo(ZGenericOutMessage* target) const
{
    if (target == nullptr)
        return;

    target->messageID = messageID;
    target->period = period;
    target->startOffset = startOffset;
    target->sendGap = sendGap;
}
