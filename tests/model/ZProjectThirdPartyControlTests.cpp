#include "ZModelTestSupport.h"
#include "ZTestSupport.h"

#include "model/ZProjectThirdPartyControlContainer.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
ZProjectThirdPartyControlComponent* addEntry(ZProjectThirdPartyControlContainer& list, const juce::String& name,
                                             juce::uint16 device, int precision = 2)
{
    auto made = ZBaseObject::ZcreateObjectAs<ZProjectThirdPartyControlComponent>(
        ZProjectThirdPartyControlComponent::definitionId, &list);
    EXPECT_NE(made, nullptr);
    auto* entry = list.ZadoptChild(std::move(made));
    entry->ZsetName(name);
    auto& parameter = entry->ZgetParameter();
    parameter.ZsetDevicePermID(device);
    parameter.ZsetModuleID(300);
    parameter.ZsetModuleName(juce::String("NGAIN"));
    parameter.ZsetModuleType(3);
    parameter.ZsetChannelID(1);
    parameter.ZsetAuxID(0);
    parameter.ZsetParamID(7);
    entry->ZsetPrecision(precision);
    return entry;
}
} // namespace

TEST(ThirdPartyControls, TranslatorLinesPadTheNameAndFormatTheDevice)
{
    auto list = make<ZProjectThirdPartyControlContainer>(ZProjectThirdPartyControlContainer::definitionId);
    ASSERT_NE(list, nullptr);
    addEntry(*list, "Vol1", 3);
    addEntry(*list, "A name that is longer than thirty-two characters", 3, 0);

    juce::MemoryOutputStream stream;
    ASSERT_TRUE(list->ZwriteTranslatorConfig(stream, { { 3, 0x1A2B } }));
    EXPECT_EQ(stream.toString(),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<TRANSLATOR_TABLE>\n"
              "<DSP CONTROL_ID=\"Vol1                            \" DEV=\"0x000000001A2B\" NAME=\"NGAIN\" MT=\"3\" MOD=\"300\""
              " CH=\"1\" AUX=\"0\" PARAM=\"7\" PRECISION=\"2\"></DSP>\n"
              "<DSP CONTROL_ID=\"A name that is longer than thirty-two characters\" DEV=\"0x000000001A2B\" NAME=\"NGAIN\""
              " MT=\"3\" MOD=\"300\" CH=\"1\" AUX=\"0\" PARAM=\"7\" PRECISION=\"0\"></DSP>\n"
              "</TRANSLATOR_TABLE>\n</ZANVOR>");

    // More than twelve digits are written whole.
    EXPECT_TRUE(list->ZwriteTranslatorConfig(stream, { { 3, 0xFEDCBA9876543210ull } }));
    EXPECT_TRUE(stream.toString().contains("DEV=\"0xFEDCBA9876543210\""));

    // An entry whose device is not mapped (or is 0) cannot be compiled.
    juce::MemoryOutputStream refused;
    EXPECT_FALSE(list->ZwriteTranslatorConfig(refused, { { 4, 1 } }));
    addEntry(*list, "Zero", 0);
    EXPECT_FALSE(list->ZwriteTranslatorConfig(refused, { { 3, 1 }, { 0, 1 } }));
}

TEST(ThirdPartyControls, SpecialCharactersRoundTripEscaped)
{
    ZTempFolder folder;
    auto list = make<ZProjectThirdPartyControlContainer>(ZProjectThirdPartyControlContainer::definitionId);
    addEntry(*list, "Say \"&<hi>", 3);
    ASSERT_TRUE(list->ZcompileTranslator(folder.ZgetFolder(), { { 3, 42 } }));

    const auto file = folder.ZgetChildFile("translator.conf");
    juce::String output;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output), 0) << output;
    auto parsed = juce::parseXML(file);
    ASSERT_NE(parsed, nullptr);
    auto* line = parsed->getChildByName("TRANSLATOR_TABLE")->getChildByName("DSP");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getStringAttribute("CONTROL_ID"), juce::String("Say \"&<hi>").paddedRight(' ', 32));

    // The list element itself reads back the same entry.
    const auto text = written(*list);
    auto element = parse(text);
    ASSERT_NE(element, nullptr);
    auto copy = make<ZProjectThirdPartyControlContainer>(ZProjectThirdPartyControlContainer::definitionId);
    ASSERT_TRUE(copy->ZloadXML(*element));
    EXPECT_EQ(written(*copy), text);
    auto* entry = dynamic_cast<ZProjectThirdPartyControlComponent*>(copy->ZgetChildAt(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ZgetName(), "Say \"&<hi>");
    EXPECT_EQ(entry->ZgetPrecision(), 2);
}

TEST(ThirdPartyControls, CloneKeepsTheParameterButNotThePrecisionAndOldKeysRead)
{
    auto list = make<ZProjectThirdPartyControlContainer>(ZProjectThirdPartyControlContainer::definitionId);
    auto* entry = addEntry(*list, "Vol", 3, 4);
    auto clone = make<ZProjectThirdPartyControlComponent>(ZProjectThirdPartyControlComponent::definitionId);
    entry->ZobjectClone(*clone, true);
    EXPECT_TRUE(clone->ZgetParameter().ZisEqual(entry->ZgetParameter()));
    EXPECT_EQ(clone->ZgetPrecision(), 0);

    auto old = parse("<THIRD_PARTY_CONTROL_OBJECT DEF_ID=\"78105\" NAME=\"x\" MOD_DEF_NAME=\"NMIX\" MOD_ID=\"9\" DEV_ID=\"2\""
                     " MOD_TYPE=\"1\" CHNL_ID=\"2\" AUX_ID=\"3\" PARAM_ID=\"260\"/>");
    ASSERT_TRUE(clone->ZloadXML(*old));
    EXPECT_EQ(clone->ZgetPrecision(), 0);
    EXPECT_EQ(clone->ZgetParameter().ZgetModuleName(), "NMIX");
    EXPECT_EQ(clone->ZgetParameter().ZgetDevicePermID(), 2);
    EXPECT_EQ(clone->ZgetParameter().ZgetParamID(), 4);   // cut to its 8 bits
}
