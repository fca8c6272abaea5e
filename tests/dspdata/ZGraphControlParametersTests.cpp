#include "dspdata/ZGraphControlParameters.h"
#include "model/ZModelTestSupport.h"

#include <gtest/gtest.h>

namespace
{
std::string writtenRecord(const ZGraphControlParameters& record)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(record.ZwriteXML(stream));
    return stream.toString().toStdString();
}

using Slots = std::array<juce::int16, ZGraphControlParameters::numSlots>;

Slots readInto(ZGraphControlParameters& record, const std::string& element)
{
    auto parsed = ZModelTest::parse(element);
    EXPECT_NE(parsed, nullptr);
    if (parsed != nullptr)
    {
        EXPECT_TRUE(record.ZloadXML(*parsed));
    }
    return record.parameterIds;
}
} // namespace

TEST(ZGraphControlParametersTest, aNewRecordWritesOnlyKindModuleAndName)
{
    ZGraphControlParameters record;
    EXPECT_EQ(writtenRecord(record),
              "\n<GRAPH_CONTROL GRAPH_TYPE=\"0\" GRAPH_MODULE_ID=\"0\" GRAPH_MODULE_DEF_NAME=\"\">\n</GRAPH_CONTROL>");

    for (size_t cut = 0; cut < writtenRecord(record).size(); ++cut)
    {
        ZModelTest::FillingStream stream(cut);
        EXPECT_FALSE(record.ZwriteXML(stream)) << cut;
    }
}

TEST(ZGraphControlParametersTest, theBandCountFollowsTheKind)
{
    struct Case
    {
        const char* element;
        int bandCount;
    };
    const Case cases[] = {
        { "<GRAPH_CONTROL GRAPH_TYPE=\"5\"/>", 1 },
        { "<GRAPH_CONTROL GRAPH_TYPE=\"6\" GRAPH_NUM_BAND=\"9\"/>", 1 },
        { "<GRAPH_CONTROL GRAPH_TYPE=\"2\"/>", 0 },
        { "<GRAPH_CONTROL GRAPH_TYPE=\"2\" GRAPH_NUM_BAND=\"260\"/>", 4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        ZGraphControlParameters record;
        record.bandCount = 77;
        readInto(record, c.element);
        EXPECT_EQ(record.bandCount, c.bandCount);
    }
}

TEST(ZGraphControlParametersTest, fixedIdsComeFromTheKindAndAreNeverWritten)
{
    ZGraphControlParameters record;
    const auto slots = readInto(record, "<GRAPH_CONTROL GRAPH_TYPE=\"8\" GRAPH_MODULE_ID=\"3\" GRAPH_MODULE_DEF_NAME=\"GEQ\""
                                        " GRAPH_GAIN_PARAM_ID=\"5\"/>");
    EXPECT_EQ(slots, (Slots { -1, -1, -1, -1, -1, -1, -1, 0, 1, 3, 4, -1 }));
    EXPECT_EQ(writtenRecord(record), "\n<GRAPH_CONTROL GRAPH_TYPE=\"8\" GRAPH_MODULE_ID=\"3\" GRAPH_MODULE_DEF_NAME=\"GEQ\">"
                                     "\n</GRAPH_CONTROL>");

    ZGraphControlParameters nine;
    EXPECT_EQ(readInto(nine, "<GRAPH_CONTROL GRAPH_TYPE=\"9\"/>")[11], 6);
}

TEST(ZGraphControlParametersTest, theOlderFormKeepsTheOwnersKindAndReadsItsKeys)
{
    struct Case
    {
        int ownerKind;
        const char* element;
        Slots slots;
        int bandCount;
    };
    const Case cases[] = {
        { 6, "<GRAPH_CONTROL GRAPH_TYPE=\"12\" GRAPH_LP_FREQ_PARAM_ID=\"1\" GRAPH_LP_SLOPE_PARAM_ID=\"2\""
             " GRAPH_LP_TYPE_PARAM_ID=\"4\" GRAPH_HP_FREQ_PARAM_ID=\"9\" GRAPH_FREQ_PARAM_ID=\"9\"/>",
          { -1, 1, -1, 2, -1, -1, 4, -1, -1, -1, -1, -1 }, 1 },
        { 5, "<GRAPH_CONTROL GRAPH_TYPE=\"-1\" GRAPH_HP_FREQ_PARAM_ID=\"3\" GRAPH_HP_BYPASS_PARAM_ID=\"8\"/>",
          { -1, 3, -1, -1, -1, 8, -1, -1, -1, -1, -1, -1 }, 1 },
        { 0, "<GRAPH_CONTROL GRAPH_TYPE=\"10\" GRAPH_GAIN_PARAM_ID=\"1\" GRAPH_FREQ_PARAM_ID=\"2\" GRAPH_BAND_PARAM_ID=\"3\""
             " GRAPH_BYPASS_PARAM_ID=\"4\" GRAPH_SLOPE_PARAM_ID=\"5\"/>",
          { 1, 2, 3, -1, -1, 4, -1, -1, -1, -1, -1, -1 }, 8 },
        { 3, "<GRAPH_CONTROL GRAPH_TYPE=\"10\" GRAPH_FREQ_PARAM_ID=\"2\"/>",
          { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        ZGraphControlParameters record;
        record.graphKind = c.ownerKind;
        EXPECT_EQ(readInto(record, c.element), c.slots);
        EXPECT_EQ(record.graphKind, c.ownerKind);
        EXPECT_EQ(record.bandCount, c.bandCount);
    }
}

TEST(ZGraphControlParametersTest, everyKindRoundTripsAndNamesAreEscaped)
{
    std::string body;
    for (int kind = 0; kind < ZGraphControlParameters::numKinds; ++kind)
    {
        SCOPED_TRACE(kind);
        ZGraphControlParameters record;
        record.graphKind = kind;
        record.moduleId = (juce::uint16) (65535 - kind);
        record.moduleDefinitionName = juce::String::fromUTF8("EQ \"&<'> \xc3\xa4");
        const auto& row = ZGraphControlParameters::kindTable[(size_t) kind];
        for (int slot = 0; slot < ZGraphControlParameters::numReadSlots; ++slot)
            if (row[(size_t) slot])
                record.parameterIds[(size_t) slot] = (juce::int16) (slot * 100 + kind);
        record.bandCount = ZGraphControlParameters::ZhasSingleBand(kind) ? 1 : (juce::uint8) (kind * 3);

        const auto text = writtenRecord(record);
        body += text;
        ZGraphControlParameters read;
        readInto(read, text);
        for (int slot = ZGraphControlParameters::numReadSlots; slot < ZGraphControlParameters::numSlots; ++slot)
            record.parameterIds[(size_t) slot] = read.parameterIds[(size_t) slot]; // fixed ids are the kind's
        EXPECT_EQ(read.graphKind, kind);
        EXPECT_EQ(read.moduleId, record.moduleId);
        EXPECT_EQ(read.moduleDefinitionName, record.moduleDefinitionName);
        EXPECT_EQ(read.parameterIds, record.parameterIds);
        EXPECT_EQ(read.bandCount, record.bandCount);
        EXPECT_EQ(writtenRecord(read), text);

        ZGraphControlParameters copy;
        copy.ZcopyFrom(&read);
        copy.ZcopyFrom(nullptr);
        EXPECT_EQ(writtenRecord(copy), text);
    }
    EXPECT_EQ(ZModelTest::xmllintComplaint(body), "");
}
