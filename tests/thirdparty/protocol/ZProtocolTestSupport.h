#pragma once

#include "app/ZTextUtilities.h"
#include "app/ZXMLReader.h"
#include "model/ZModelTestSupport.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include <juce_core/juce_core.h>

#include <string>

/** Helpers shared by the tests of the generic protocol records. */
namespace ZProtocolTest
{
/** What a record's writer puts into a stream (ZsaveXML(stream, extra...)). */
template <typename Record, typename... Extra>
std::string written(const Record& record, const Extra&... extra)
{
    juce::MemoryOutputStream stream;
    if (! record.ZsaveXML(stream, extra...))
        return "<refused/>";
    return stream.toString().toStdString();
}

/** The bytes as blank-separated lower-case hex pairs, for readable comparisons. */
inline std::string hexOf(const juce::MemoryBlock& block)
{
    return ZgetHexBytesText((int) block.getSize(), block.getData()).toStdString();
}

/** The element of the text, read as every outside file is; null when the reader refuses it. */
inline std::unique_ptr<juce::XmlElement> element(const std::string& xml)
{
    return ZXMLReader::ZreadXMLText(juce::String::fromUTF8(xml.c_str()), "protocol test");
}

/** A record of the class loaded from the text (a default one when the text is refused). */
template <typename Record>
std::unique_ptr<Record> loaded(const std::string& xml)
{
    auto record = std::make_unique<Record>();
    if (const auto parsed = element(xml))
        record->ZloadXML(*parsed);
    return record;
}

/** A protocol definition's element around a description's attributes and children, as the
    definition writes it: "<DEFINITION" + what ZsaveXML wrote + "\n</DEFINITION>". */
inline std::string definitionElement(const std::string& descriptionText)
{
    return "<DEFINITION DEF_ID=\"7000001\"" + descriptionText + "\n</DEFINITION>";
}

/** The description's element as its definition writes it. */
inline std::string savedDefinition(const ZGenericProtocolDescription& description)
{
    return definitionElement(written(description));
}

/** A description over UDP with length and start/stop framing that holds every child kind and
    every attribute of its records: out messages of the three lists (one naming no message), key
    and device parameters, value and string tables, an outgoing message with a field of each role,
    a terminated text field, a checksum and a proxy field with its field proxy, and an incoming
    message with a process proxy and hard-coded keys. Texts carry markup and non-ASCII characters. */
inline std::string richDescriptionXML()
{
    return R"(<DEFINITION DEF_ID="7000001" REMOTE_PORT="4001" TRANSPORT="1" LOCAL_UDP_PORT="4002" UDP_SERVER_PORT="4003" NEED_UDP_SERVER="TRUE" FRAME_TYPE="6" START_BYTES="02 1b" STOP_BYTES="0x0D 0A" LENGTH_START="2" LENGTH_SIZE="2" FIXED_LENGTH="9" PROCESS_MESSAGE_ID_LIST="2" ZP_SPECIAL_HANDLE="TRUE">
<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID="1" MSG_SEND_GAP="50"/></TCP_START_MESSAGE>
<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID="2" PERIODIC_TIME="1000" MSG_START_OFFSET="200"/><OUT_MESSAGE MESSAGE_ID="1" PERIODIC_TIME="3000"/></TCP_PERIODIC_MESSAGE>
<UDP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID="9" PERIODIC_TIME="500" MSG_SEND_GAP="5" MSG_START_OFFSET="1"/></UDP_PERIODIC_MESSAGE>
<KEY_PARAM_ID ID="0" PARAM_ID_D_TYPE="2" NAME="Channel &amp; &quot;zone&quot;" DEFAULT="1"/>
<KEY_PARAM_ID ID="1" PARAM_ID_D_TYPE="12" NAME="Name" DEFAULT="Gr&#252;&#223;e"/>
<DEVICE_PARAM_ID ID="0" PARAM_ID_D_TYPE="1" NAME="Address" DEFAULT="0a 0b"/>
<VALUE_TABLE TABLE_ID="4" NUM_DECIMAL="1"><ENTRY DSP="0" UI="0" DS="-0.5 dB"/><ENTRY DSP="1" UI="1" DS="A&amp;B"/></VALUE_TABLE>
<STRING_TO_INT_TABLE TABLE_ID="3"><ENTRY DSP_STR="ON" DSP_INT="1"/><ENTRY DSP_STR="OFF" DSP_INT="0"/></STRING_TO_INT_TABLE>
<MSG ID="1" NAME="Set &lt;level&gt;" DESC="Sets the level" IN_OUT="0">
<FIELD ID="0" WIDTH="2" FIELD_D_TYPE="0" DEFINED_V="aa 55" CS_REQ="TRUE" VALIDATE="TRUE"/>
<FIELD ID="1" IS_KEY="TRUE" PARAM_NUM="0" WIDTH="1" FIELD_D_TYPE="10" CS_REQ="TRUE"/>
<FIELD ID="2" IS_DEVICE_KEY="TRUE" PARAM_NUM="0" WIDTH="2" FIELD_D_TYPE="0"/>
<FIELD ID="3" IS_VALUE="TRUE" WIDTH="2" BYTE_ORDER_LE="TRUE" FIELD_D_TYPE="11" VALUE_NUM_DEC="1"/>
<FIELD ID="4" IS_SEQUENCE_NUMBER="TRUE" WIDTH="1" FIELD_D_TYPE="10"/>
<FIELD ID="5" IS_DYNAMIC_UDP_PORT="TRUE" WIDTH="2" FIELD_D_TYPE="11"/>
<FIELD ID="6" IS_PROXY="TRUE" WIDTH="1" FIELD_D_TYPE="10"><FIELD_PROXY><HARDCODE_PARAM_ID PARAM_KEY_NUM="1" FIELD_D_TYPE="30" HARDCODED_VALUE="a&amp;b" VALUE_WIDTH="3"/></FIELD_PROXY></FIELD>
<FIELD ID="7" WRITE_TERM="TRUE" TERM_BYTE="0D" STR_FORMAT="%s &lt;%d&gt; &#8364;" FIELD_D_TYPE="31" STRING_LOOKUP_TABLE="3"/>
<FIELD ID="8" READ_TERM="TRUE" TERM_BYTE="3b" FIELD_D_TYPE="34" DEFINED_V="-1.5"/>
<FIELD ID="9" WIDTH="2" FIELD_D_TYPE="100" CS_TYPE="2"/>
</MSG>
<MSG ID="2" NAME="Level report" DESC="" LOOKUP_TABLE="4" IN_OUT="1">
<FIELD ID="0" WIDTH="1" FIELD_D_TYPE="10" DEFINED_V="85" VALIDATE="TRUE"/>
<FIELD ID="1" IS_KEY="TRUE" PARAM_NUM="0" WIDTH="1" FIELD_D_TYPE="10"/>
<FIELD ID="2" IS_VALUE="TRUE" WIDTH="4" FIELD_D_TYPE="16"/>
<FIELD ID="3" READ_TERM="TRUE" TERM_BYTE="0a" FIELD_D_TYPE="30" STRING_LOOKUP_TABLE="3"/>
<PROCESS_PROXY ID="4" KEY_FIELDS="1 -1" VALUE_FIELD="2" VALUE_BIT_MASK="0x0f" VALUE_BIT_SHIFT="2" CREATE_PROXY_IF_NEEDED="TRUE"><HARDCODE_PARAM_ID PARAM_KEY_NUM="1" FIELD_D_TYPE="30" HARDCODED_VALUE="main" VALUE_WIDTH="4"/></PROCESS_PROXY>
</MSG>
</DEFINITION>)";
}

/** One description of each frame type, each with the framing attributes of every type, so a
    writer that drops or adds one shows. Over TCP with the connection kept. */
inline std::string frameTypeDescriptionXML(int frameType)
{
    return "<DEFINITION DEF_ID=\"7000002\" REMOTE_PORT=\"23\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\""
           + std::to_string(frameType)
           + "\" START_BYTES=\"02\" STOP_BYTES=\"0d 0a\" FIXED_LENGTH=\"12\" LENGTH_START=\"1\" LENGTH_SIZE=\"2\">"
             "\n<MSG ID=\"5\" NAME=\"Poll\" DESC=\"\" IN_OUT=\"0\">\n<FIELD ID=\"0\" WIDTH=\"1\" FIELD_D_TYPE=\"10\" "
             "DEFINED_V=\"7\"></FIELD>\n</MSG>\n</DEFINITION>";
}

} // namespace ZProtocolTest
