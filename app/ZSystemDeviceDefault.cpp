#include "app/ZSystemDeviceDefault.h"

juce::String ZgetDefaultSystemDeviceXML()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
           "<ZANVOR>\n"
           "  <ZANVOR_HEADER XML_TYPE=\"4\" XML_MOD_TIME=\"10/29/2010 1:07:23 AM\"></ZANVOR_HEADER>\n"
           "  <DEVICE ID=\"101\" NAME=\"TOLVEN_CONSOLE\" MODEL_NAME=\"TOLVEN_CONSOLE\" VIRTUAL=\"FALSE\""
           " IP=\"192.168.0.21\" MAC=\"00:00:00:00:00:65\" GATEWAY=\"0.0.0.0\" SUBNET_MASK=\"0.0.0.0\""
           " DHCP=\"FALSE\" ACTIVE_PRESET=\"0\" PRESET_CHANGED=\"FALSE\" PRESET0=\"preset 1\" PRESET1=\"preset 2\""
           " PRESET2=\"\" PRESET3=\"\" PRESET4=\"\" PRESET5=\"\" PRESET6=\"\" PRESET7=\"\" PRESET8=\"\">\n"
           "  </DEVICE>\n"
           "</ZANVOR>\n";
}
