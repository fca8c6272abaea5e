#include "definitions/ZAWDSPDefinitionLibrary.h"
#include "definitions/ZCTLParameterDefinition.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDSPParameterDefinition.h"
#include "../model/ZLogCapture.h"
#include "ZDefinitionTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

using namespace ZDefinitionTest;

namespace
{
std::unique_ptr<ZDSPParameterDefinition> parameter(const juce::String& attributes)
{
    return read<ZDSPParameterDefinition>("<DSP_PARAMETER " + attributes + "/>");
}
} // namespace

TEST(ZParameterDefinitionTest, numberZeroLoadsAndDefaultsFollowTheValueType)
{
    int result = -1;
    auto zero = read<ZDSPParameterDefinition>(R"(<DSP_PARAMETER ID="0" NAME="Gain" DEFAULT="0.0"/>)", &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(zero->ZgetName(), "Gain");
    EXPECT_TRUE(zero->ZgetDefaultValue().isInt());
    EXPECT_EQ((int) zero->ZgetDefaultValue(), 0);
    EXPECT_EQ(zero->ZgetMaximum(), 1);
    EXPECT_EQ(zero->ZgetStep(), 1);

    EXPECT_FALSE((bool) parameter(R"(ID="1" VT="1" DEFAULT="TRUE")")->ZgetDefaultValue());
    EXPECT_TRUE((bool) parameter(R"(ID="1" VT="1" DEFAULT="1")")->ZgetDefaultValue());
    EXPECT_DOUBLE_EQ((double) parameter(R"(ID="1" VT="2" DEFAULT="-3.25")")->ZgetDefaultValue(), -3.25);
    EXPECT_EQ(parameter(R"(ID="1" VT="3" DEFAULT="abc")")->ZgetDefaultValue().toString(), "abc");
    const auto binary = parameter(R"(ID="1" VT="4" DEFAULT="0A ff:1")");
    const auto* bytes = binary->ZgetDefaultValue().getBinaryData();
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, juce::MemoryBlock("\x0a\xff", 2)); // the lone last digit makes no byte
    EXPECT_EQ((int) parameter(R"(ID="1" VT="9" DEFAULT="7")")->ZgetDefaultValue(), 0);
}

TEST(ZParameterDefinitionTest, displayFormats)
{
    struct Case
    {
        int precision, step;
        const char* format;
        int decimals;
    };
    const Case cases[] = { { 3, 100, "%.1f", 1 }, { 3, 10, "%.2f", 2 }, { 3, 1, "%.3f", 3 }, { 3, 1000, "%.0f", 0 },
                           { 0, 1, "%.0f", 0 }, { 0, 0, "%.0f", 0 }, { 4, 10, "%.3f", 3 }, { 4, 1, "%.0f", 0 },
                           { 2, -5, "%.2f", 2 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.precision) + " " + juce::String(c.step));
        auto definition = parameter("ID=\"1\" PRECISION=\"" + juce::String(c.precision) + "\" D_STEP=\"" + juce::String(c.step) + "\"");
        EXPECT_EQ(definition->ZgetDisplayFormat(), c.format);
        EXPECT_EQ(definition->ZgetDisplayDecimals(), c.decimals);
    }
}

TEST(ZParameterDefinitionTest, decimalTiesRoundAsTheirTextSays)
{
    // Ties that a binary double cannot hold exactly land just beside the half once scaled.
    struct Case
    {
        int precision;
        double real;
        int raw;
    };
    const Case toRaw[] = { { 2, 1.005, 101 }, { 2, 1.255, 126 }, { 2, 2.675, 268 }, { 2, 1.25, 125 },
                           { 2, -1.005, -100 }, { 3, 0.0005, 1 }, { 0, 2.5, 3 }, { 0, -2.5, -2 } };
    for (const auto& c : toRaw)
        EXPECT_EQ(parameter("ID=\"1\" PRECISION=\"" + juce::String(c.precision) + "\"")->ZgetRawValue(c.real), c.raw)
            << c.precision << " " << c.real;

    // Shown at two decimals (step 10 at precision 3): the half rounds away from zero on both sides.
    auto shown = parameter(R"(ID="1" D_MIN="-100000" D_MAX="100000" D_STEP="10" PRECISION="3")");
    ASSERT_EQ(shown->ZgetDisplayDecimals(), 2);
    EXPECT_DOUBLE_EQ(shown->ZgetRoundedValue(1005), 1.01);
    EXPECT_DOUBLE_EQ(shown->ZgetRoundedValue(-1005), -1.01);
    EXPECT_DOUBLE_EQ(shown->ZgetRoundedValue(2675), 2.68);
    EXPECT_DOUBLE_EQ(shown->ZgetRoundedValue(1004), 1.0);
    EXPECT_DOUBLE_EQ(shown->ZgetRoundedValue(-1004), -1.0);
}

TEST(ZParameterDefinitionTest, conversionsRoundingAndMappedTexts)
{
    auto gain = parameter(R"(ID="1" D_MIN="-100000" D_MAX="12000" D_STEP="100" PRECISION="3")");
    EXPECT_DOUBLE_EQ(gain->ZgetRoundedValue(-1250), -1.3);
    EXPECT_DOUBLE_EQ(gain->ZgetRoundedValue(1250), 1.3);
    EXPECT_DOUBLE_EQ(gain->ZgetScaledValue(-12500), -12.5);
    EXPECT_EQ(gain->ZgetRawValue(-12.5), -12500);
    EXPECT_EQ(gain->ZgetRawValue(1e12), 2147483647);
    EXPECT_EQ(gain->ZgetScaleFactor(), 1000);
    EXPECT_EQ(gain->ZgetMappedString(-1250), "-1.2"); // printf rounds the binary value -1.25 to even
    EXPECT_EQ(gain->ZgetMappedString(6000), "6.0");
    EXPECT_EQ(gain->ZgetMinValueText(), "-100.0");
    EXPECT_EQ(gain->ZgetLowerClampedValueText(-200000), "-100.0");
    EXPECT_EQ(gain->ZgetUpperClampedValueText(20000), "12.0");
    EXPECT_EQ(parameter(R"(ID="1" PRECISION="0")")->ZgetScaleFactor(), 1);
    EXPECT_EQ(parameter(R"(ID="1" PRECISION="40")")->ZgetScaleFactor(), 1000000000);

    auto mapped = parameter(R"(ID="2" MAP_STR="TRUE" D_MIN="0" D_MAX="3" STR_0="Off" STR_2="Two")");
    EXPECT_EQ(mapped->ZgetValueListTexts(), juce::StringArray("Off", "", "Two", ""));
    EXPECT_EQ(mapped->ZgetValueListItemIDs(), (juce::Array<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(mapped->ZgetValueTexts().size(), 2u);
    EXPECT_EQ(mapped->ZgetMappedString(1), "1");
    EXPECT_EQ(mapped->ZgetMappedString(2), "Two");
    EXPECT_EQ(mapped->ZgetMappedString(300), "300");

    auto negative = parameter(R"(ID="3" MAP_STR="TRUE" D_MIN="-5" D_MAX="1" STR_0="a" STR_1="b")");
    EXPECT_EQ(negative->ZgetValueListItemIDs(), (juce::Array<int> { 1, 2 }));
}

TEST(ZParameterDefinitionTest, plainValueListsStayShortAndNeverLoop)
{
    EXPECT_EQ(parameter(R"(ID="1" D_MIN="1" D_MAX="4")")->ZgetValueListTexts(), juce::StringArray("1", "2", "3", "4"));
    EXPECT_EQ(parameter(R"(ID="1" D_MIN="1" D_MAX="4")")->ZgetValueListItemIDs(), (juce::Array<int> { 2, 3, 4, 5 }));
    EXPECT_TRUE(parameter(R"(ID="1" D_MIN="0" D_MAX="20")")->ZgetValueListTexts().isEmpty());
    EXPECT_EQ(parameter(R"(ID="1" D_MIN="0" D_MAX="19")")->ZgetValueListTexts().size(), 20);
    EXPECT_TRUE(parameter(R"(ID="1" D_MIN="0" D_MAX="4" PRECISION="1")")->ZgetValueListTexts().isEmpty());
    EXPECT_TRUE(parameter(R"(ID="1" D_MIN="0" D_MAX="4" D_STEP="0")")->ZgetValueListTexts().isEmpty());
    EXPECT_TRUE(parameter(R"(ID="1" D_MIN="0" D_MAX="4" D_STEP="-1")")->ZgetValueListTexts().isEmpty());
    EXPECT_EQ(parameter(R"(ID="1" D_MIN="2147483640" D_MAX="2147483647" D_STEP="5")")->ZgetValueListTexts().size(), 2);
}

TEST(ZParameterDefinitionTest, effectiveRangeAndSnapping)
{
    auto definition = parameter(R"(ID="1" D_MIN="0" D_MAX="5000" D_STEP="10")");
    EXPECT_EQ(definition->ZsnapToStep(1037, 2000, 0, ZParameterDefinition::noStep), 1030);
    EXPECT_EQ(definition->ZsnapToStep(1037, 2000, 0, 50), 1000);
    EXPECT_EQ(definition->ZsnapToStep(0, 2000, 0, ZParameterDefinition::noStep), 0);
    EXPECT_EQ(definition->ZsnapToStep(2000, 2000, 0, ZParameterDefinition::noStep), 2000);
    EXPECT_EQ(definition->ZsnapToStep(-7, 2000, 0, 5), -7);
    EXPECT_EQ(definition->ZgetEffectiveStep(5), 10);
    EXPECT_EQ(definition->ZgetEffectiveStep(50), 50);
    EXPECT_EQ(definition->ZgetEffectiveStep(ZParameterDefinition::noStep), 10);
    EXPECT_EQ(definition->ZgetEffectiveMin(-10), 0);
    EXPECT_EQ(definition->ZgetEffectiveMax(9000), 5000);

    // A step of 0 never divides.
    EXPECT_EQ(parameter(R"(ID="1" D_MIN="0" D_MAX="100" D_STEP="0")")->ZsnapToStep(37, 100, 0, ZParameterDefinition::noStep), 37);
}

TEST(ZParameterDefinitionTest, webRangeLines)
{
    auto onOff = parameter(R"(ID="1" MAP_STR="TRUE" D_MIN="0" D_MAX="1" STR_0="Off" STR_1="On")");
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(onOff->ZwriteWebRange(stream, 0, {}));
    EXPECT_EQ(stream.toString(), "max:1, min:0, step:1,\nmapStr:true, str:[\"Off\", \"On\"],\n");

    juce::MemoryOutputStream own;
    onOff->ZwriteWebRange(own, 3, juce::StringArray("A", "B"));
    EXPECT_EQ(own.toString(), "max:1, min:0, step:1,\nmapStr:true, str:[\"A\", \"B\"],\n");

    juce::MemoryOutputStream plain;
    parameter(R"(ID="1" D_MIN="-100" D_MAX="100" D_STEP="5")")->ZwriteWebRange(plain, 0, {});
    EXPECT_EQ(plain.toString(), "max:100, min:-100, step:5,\n");

    juce::MemoryOutputStream huge;
    parameter(R"(ID="1" MAP_STR="TRUE" D_MIN="-2147483647" D_MAX="2147483647")")->ZwriteWebRange(huge, 0, {});
    EXPECT_LT(huge.getDataSize(), 20000u);
}

TEST(ZParameterDefinitionTest, webRangeTextsStayInsideTheirScriptStrings)
{
    // The texts come from a definition file and from the control; either may hold what ends a
    // string or the page's script.
    const juce::StringArray labels { "Say \"hi\"", "C:\\path\\", "</script><script>alert(1)</script>",
                                     juce::String(juce::CharPointer_UTF8("Lautst\xc3\xa4rke")) };
    auto definition = parameter(R"(ID="1" MAP_STR="TRUE" D_MIN="0" D_MAX="3" STR_0="Say &quot;hi&quot;" STR_1="C:\path\")"
                                R"( STR_2="&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;" STR_3="Lautst&#228;rke")");

    for (const bool own : { false, true })
    {
        juce::MemoryOutputStream stream;
        definition->ZwriteWebRange(stream, own ? labels.size() : 0, own ? labels : juce::StringArray());
        const auto text = stream.toString();
        EXPECT_FALSE(text.containsIgnoreCase("</script")) << text;

        // A reader of string literals of its own reads the list back: every label as it was.
        const auto list = text.fromFirstOccurrenceOf("str:", false, false).upToLastOccurrenceOf("]", true, false);
        juce::uint32 exitCode = 1;
        const auto answer = ZrunTool({ "/usr/bin/python3", "-c",
                                       "import ast, sys\n"
                                       "items = ast.literal_eval(sys.argv[1])\n"
                                       "print('same' if items == sys.argv[2:] else repr(items))",
                                       list, labels[0], labels[1], labels[2], labels[3] },
                                     exitCode).trim();
        EXPECT_EQ(answer, "same") << list;
    }
}

TEST(ZParameterDefinitionTest, policiesMiniControlsAndThirdPartyFields)
{
    EXPECT_EQ(ZParameterDefinition::ZparseDuplicatePolicy("PER_AUX_CHNL0"), ZDUPLICATE_NONE);
    EXPECT_EQ(ZParameterDefinition::ZparseDuplicatePolicy("AUX_CHNL0"), ZDUPLICATE_AUX_CHNL0);
    EXPECT_EQ(ZParameterDefinition::ZparseDuplicatePolicy("CHANNEL_AUX"), ZDUPLICATE_CHANNEL_AUX);
    EXPECT_EQ(ZParameterDefinition::ZparseDuplicatePolicy("module"), ZDUPLICATE_NONE);

    auto definition = parameter(R"(ID="4" MODTYPE="261" PRECISION="65537" MINI_CONTROL_TYPE="MINI_CONTROL_DIAL_BUTTON"
        THIRD_TYPE="3" THIRD_STRING_TYPE="6" THIRD_TOGGLE="TRUE" LIMIT="TRUE" NO_PRESET="TRUE" MIC_PRE_PARAM="TRUE")");
    EXPECT_EQ(definition->ZgetModuleTypeCode(), 5);
    EXPECT_EQ(definition->ZgetPrecision(), 1);
    EXPECT_EQ(definition->ZgetMiniControlType(), ZMINI_CONTROL_DIAL_BUTTON);
    EXPECT_EQ(definition->ZgetThirdPartyType(), 3);
    EXPECT_EQ(definition->ZgetThirdPartyStringType(), 6);
    EXPECT_TRUE(definition->ZisThirdPartyToggle());
    EXPECT_FALSE(definition->ZisThirdPartyIncrement());
    EXPECT_TRUE(definition->ZisLimited());
    EXPECT_FALSE(definition->ZisPresetParameter());
    EXPECT_TRUE(definition->ZisCurrentValueParameter());
    EXPECT_TRUE(definition->ZisMicPreampParameter());
}

TEST(ZDSPModuleDefinitionTest, parameterTableKeepsTheFirstOfANumberAndRefusesNegativeKeys)
{
    ZLogCapture log;
    auto module = read<ZDSPModuleDefinition>(R"(<DEFINITION ID="20" NAME="Gain___0">
        <DSP_PARAMETER ID="0" NAME="Gain"/><DSP_PARAMETER ID="1" NAME="Mute"/><DSP_PARAMETER ID="1" NAME="Again"/>
        <DSP_PARAMETER ID="200" NAME="Wrapped"/><CTL_PARAMETER ID="2" NAME="Block"/><DSP_PARAMETER ID="258" NAME="Two"/>
      </DEFINITION>)");
    EXPECT_EQ(module->ZgetParameterNumbers(), (juce::Array<std::int8_t> { 0, 1, 2 }));
    EXPECT_EQ(module->ZgetParameterDefinition(1)->ZgetName(), "Mute");
    // 258 wraps onto 2 and is read before the CTL_PARAMETERs, which then find 2 taken.
    EXPECT_EQ(module->ZgetParameterDefinition(2)->ZgetName(), "Two");
    EXPECT_EQ(module->ZgetParameterDefinition(3), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string> { "ZDSPModuleDefinition->ZloadXML: Duplicate parameter ID :1",
                                                       "ZDSPModuleDefinition->ZloadXML: Duplicate parameter ID :-56",
                                                       "ZDSPModuleDefinition->ZloadXML: Duplicate parameter ID :2" }));
}

TEST(ZDSPModuleDefinitionTest, blockParametersAreControlParameters)
{
    auto block = read<ZDSPModuleDefinition>(R"(<DEFINITION ID="800100"><CTL_PARAMETER ID="0" NAME="In State" VT="1" NO_PRESET="TRUE"/></DEFINITION>)");
    ASSERT_NE(dynamic_cast<ZCTLParameterDefinition*>(block->ZgetParameterDefinition(0)), nullptr);
    EXPECT_TRUE(block->ZgetParameterDefinition(0)->ZisNoPreset());
}

TEST(ZDSPModuleDefinitionTest, excludedSamplingRatesAreWholeNumbers)
{
    const struct
    {
        const char* excluded;
        int rate;
        bool allowed;
    } cases[] = {
        { "11", 1, true },  { "11", 11, false }, { "12", 2, true },    { "1 2", 0, true }, { "1\t2", 2, false },
        { "  2", 0, true }, { "", 0, true },     { "10 0", 0, false }, { "2x", 2, false }, { "-1", 1, true },
    };
    for (const auto& c : cases)
    {
        auto module = read<ZDSPModuleDefinition>("<DEFINITION ID=\"53\" EXCLUDED_SAMPLING_RATE=\""
                                                 + std::string(c.excluded) + "\"/>");
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->ZisSampleRateAllowed(c.rate), c.allowed) << '"' << c.excluded << "\" " << c.rate;
    }
}

TEST(ZDSPModuleDefinitionTest, processorsRatesFiguresAndChoices)
{
    auto module = read<ZDSPModuleDefinition>(R"x(<DEFINITION ID="53" SUPPORTED_PROCESSOR="(A)(B)" EXCLUDED_PROCESSOR="(A)"
        EXCLUDED_SAMPLING_RATE="1 2" EXCLUSIVE_MOD_ID="55 151" IS_MULTI_FREQUENCY="TRUE" AUX_NAME="Bands">
        <DSP_TOLVEN_MIPS PER_CORE_LIMIT="2" MIPS_BASE="10" MIPS_1_CH="5" MIPS_ADD_CH="3" MEM_BASE="1 2 3" MEM_1_CH="1 2 3 4 5 6 7 8 9"
          SINGLE_MIPS="TRUE" SINGLE_MIPS_GROUP="53"/>
        <DSP_FREQUENCY FRQ_10="TRUE" FRQ_15="TRUE" FRQ_31="TRUE" FRQ_33="TRUE"/>
        <DSP_DELAY DELAY_2="TRUE"/>
      </DEFINITION>)x");
    EXPECT_TRUE(module->ZisProcessorSupported("A"));
    EXPECT_TRUE(module->ZisProcessorSupported("B"));
    EXPECT_FALSE(module->ZisProcessorSupported("C"));
    EXPECT_FALSE(module->ZisProcessorSupported(""));
    EXPECT_TRUE(module->ZisSampleRateAllowed(0));
    EXPECT_FALSE(module->ZisSampleRateAllowed(1));
    EXPECT_FALSE(module->ZisSampleRateAllowed(2));
    EXPECT_EQ(module->ZgetExclusiveModuleIDs(), (juce::Array<int> { 55, 151 }));
    EXPECT_EQ(module->ZgetPerCoreLimit(1), 2);
    EXPECT_EQ(module->ZgetMIPSAddedChannel(1), 3);
    EXPECT_EQ(module->ZgetMIPSBase(0), 0);
    EXPECT_EQ(module->ZgetMemoryBase(1, 2), 3);
    EXPECT_EQ(module->ZgetMemoryBase(1, 3), 0);
    EXPECT_EQ(module->ZgetMemoryFirstChannel(1, 6), 7);
    EXPECT_EQ(module->ZgetMemoryBase(5, 0), 0);
    EXPECT_TRUE(module->ZgetFamilyFigures(1).singleMIPS);
    EXPECT_EQ(module->ZgetBandChoices(), (juce::Array<int> { 10, 15, 31 }));
    EXPECT_EQ(module->ZgetBandChoiceTexts(), juce::StringArray("10", "15", "31"));
    EXPECT_EQ(module->ZgetDelayChoices(), juce::Array<int> { 2 });

    auto excludedOnly = read<ZDSPModuleDefinition>(R"x(<DEFINITION ID="1" EXCLUDED_PROCESSOR="(A)"/>)x");
    EXPECT_FALSE(excludedOnly->ZisProcessorSupported("A"));
    EXPECT_TRUE(excludedOnly->ZisProcessorSupported("B"));

    juce::String longList;
    for (int i = 0; i < 400; ++i)
        longList << i << " ";
    EXPECT_EQ(read<ZDSPModuleDefinition>("<DEFINITION ID=\"1\" EXCLUSIVE_MOD_ID=\"" + longList + "\"/>")->ZgetExclusiveModuleIDs().size(),
              ZDSPModuleDefinition::maximumExclusiveModules);
}

TEST(ZAWDSPModuleDefinitionTest, classIdAndParametersByName)
{
    ZLogCapture log;
    ZTempFolder folder;
    ZAWDSPDefinitionLibrary library;
    const auto file = folder.ZgetChildFile("aw.xml");
    file.replaceWithText(libraryText(R"(<DEFINITION ID="2057" NAME="ToneCtl" CLASS_ID="0xBEEF0809">
          <DSP_PARAMETER ID="0" NAME="Gain"/>
          <AW_DSP_PARAMETER ID="0" NAME="Bass"/><AW_DSP_PARAMETER ID="1" NAME="Bass"/><AW_DSP_PARAMETER ID="2" NAME="Treble" PRECISION="o"/>
        </DEFINITION>
        <DEFINITION ID="2058" NAME="Other" CLASS_ID="0xBEEF0809"/>
        <DEFINITION ID="2059" NAME="NoClass" CLASS_ID="zz"/>)"));
    ASSERT_TRUE(library.ZloadLibraryConfigFile(file.getFullPathName()));

    auto* tone = dynamic_cast<ZAWDSPModuleDefinition*>(library.ZfindDefinition(2057));
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->ZgetClassID(), 0xBEEF0809u);
    EXPECT_EQ(tone->ZfindParameterByName("Bass"), tone->ZgetParameterDefinition(1));
    EXPECT_EQ(tone->ZfindParameterByName("Gain"), nullptr); // DSP_PARAMETERs are found by number only
    EXPECT_EQ(tone->ZgetParameterDefinition(2)->ZgetPrecision(), 0);
    EXPECT_EQ(library.ZgetDefinitionByClassID(0xBEEF0809)->ZgetID(), 2058);
    EXPECT_EQ(library.ZgetDefinitionByClassID(0)->ZgetID(), 2059);
    EXPECT_EQ(log.lines(), std::vector<std::string> { "ZAWDSPModuleDefinition->ZloadXML: Duplicate parameter ID :0" });
}
