#include "ZIdentityTestSupport.h"
#include "dspdata/ZDSPKelbrandorLocalParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZModelTestSupport.h"

#include <gtest/gtest.h>

using ZIdentityTest::written;

namespace
{
void describe(ZDSPKelbrandorParameterID& identity, const juce::String& module, const juce::String& control,
              juce::uint8 offset)
{
    identity.ZsetAWModuleName(module);
    identity.ZsetAWControlName(control);
    identity.ZsetAWOffset(offset);
}
} // namespace

TEST(ZDSPKelbrandorParameterIDTest, resourceTextsParseToTheDescriptorOrAreRefusedWhole)
{
    struct Case
    {
        const char* text;
        bool accepted;
        const char* module;
        const char* control;
        int offset;
        const char* rebuilt;
    };
    // Every identity starts as /rovoz/Keep/keep/9 with instance 0.
    const Case cases[] = {
        { "/rovoz/Gain1/gain/3", true, "Gain1", "gain", 3, "/rovoz/Gain1/gain/3" },
        { "/rovoz/Gain1/gain/260", true, "Gain1", "gain", 4, "/rovoz/Gain1/gain/4" },
        { "/rovoz/Gain1/gain/", true, "Gain1", "gain", 0, "/rovoz/Gain1/gain/0" },
        { "/rovoz/G/c/-1", true, "G", "c", 255, "/rovoz/G/c/255" },
        { "/rovoz/M\xc3\xa4x/\xe4\xb8\xad/2", true, "M\xc3\xa4x", "\xe4\xb8\xad", 2, "/rovoz/M\xc3\xa4x/\xe4\xb8\xad/2" },
        { "/zdsp/Gain1/gain/3", false, "Keep", "keep", 9, nullptr },
        { "/ROVOZ/Gain1/gain/3", false, "Keep", "keep", 9, nullptr },
        { "/rovoz/Gain1", false, "Keep", "keep", 9, nullptr },
        { "/rovoz/Gain1/gain", false, "Keep", "keep", 9, nullptr },
        { "/rovoz/", false, "Keep", "keep", 9, nullptr },
        { "/rovoz//", false, "Keep", "keep", 9, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        ZDSPKelbrandorParameterID identity;
        describe(identity, "Keep", "keep", 9);
        const auto keyBefore = identity.ZupdateParamKey();

        EXPECT_EQ(identity.ZsetFromResourceName(juce::String::fromUTF8(c.text)), c.accepted);
        const auto& descriptor = identity.ZgetDescriptor();
        EXPECT_EQ(descriptor.moduleName, juce::String::fromUTF8(c.module));
        EXPECT_EQ(descriptor.controlName, juce::String::fromUTF8(c.control));
        EXPECT_EQ(descriptor.offset, c.offset);
        EXPECT_EQ(descriptor.instance, c.accepted ? 1 : 0);
        EXPECT_EQ(identity.ZgetResourceName(), "/rovoz/Keep/keep/9"); // rebuilding is the caller's step
        EXPECT_EQ(identity.ZgetParamKey(), keyBefore);

        if (c.accepted)
        {
            const auto rebuilt = juce::String::fromUTF8(c.rebuilt);
            EXPECT_EQ(identity.ZupdateParamKey(), rebuilt.hashCode64());
            EXPECT_EQ(identity.ZgetResourceName(), rebuilt);
            EXPECT_EQ(identity.ZgetAddress(), rebuilt.hashCode());
        }
    }
}

TEST(ZDSPKelbrandorParameterIDTest, theLocalIdentityKeepsAnyTextAsItsResource)
{
    ZDSPKelbrandorLocalParameterID local;
    EXPECT_TRUE(local.ZsetFromResourceName("/zdsp/Gain1/gain/3"));
    local.ZupdateResourceName();
    EXPECT_EQ(local.ZgetResourceName(), "/zdsp/Gain1/gain/3");
    EXPECT_EQ(local.ZupdateParamKey(), juce::String("/zdsp/Gain1/gain/3").hashCode64());
    EXPECT_EQ(local.ZgetDeviceID(), 0);
    EXPECT_EQ(local.ZgetDescriptor().moduleName, "");
}

TEST(ZDSPKelbrandorParameterIDTest, theSettersRebuildTheResourceTextOnlyOnAChange)
{
    ZDSPKelbrandorParameterID identity;
    describe(identity, "Gain1", "gain", 0);
    EXPECT_EQ(identity.ZgetResourceName(), "/rovoz/Gain1/gain/0");

    // A descriptor change made around the setters stays unseen until a setter changes something.
    identity.ZgetDescriptor().offset = 5;
    identity.ZsetAWControlName("gain");
    EXPECT_EQ(identity.ZgetResourceName(), "/rovoz/Gain1/gain/0");
    EXPECT_EQ(identity.ZgetAddress(), juce::String("/rovoz/Gain1/gain/0").hashCode()); // the stale text, uncached
    identity.ZsetAWControlName("mute");
    EXPECT_EQ(identity.ZgetResourceName(), "/rovoz/Gain1/mute/5");
    EXPECT_EQ(identity.ZupdateAddress(), juce::String("/rovoz/Gain1/mute/5").hashCode());
}

TEST(ZDSPKelbrandorParameterIDTest, equalityAndCopyFollowTheFamily)
{
    auto element = ZModelTest::parse("<KELBRANDOR_CONTROL MN=\"AW1\" MID=\"5\" DEVICE_PERM_ID=\"2\" INST=\"1\" MOD=\"Gain1\""
                                      " CTL_NAME=\"gain\" HANDLE=\"0x0000abcd\" MASK=\"0xffffffff\" OFFSET=\"3\"/>");
    ZDSPKelbrandorParameterID a;
    ASSERT_TRUE(a.ZloadXML(*element));
    EXPECT_EQ(a.ZgetModuleID(), 0); // a control is named by its descriptor
    EXPECT_EQ(a.ZgetModuleType(), 0);
    EXPECT_EQ(a.ZgetModuleName(), "AW1");
    a.ZsetModuleID(7);
    a.ZsetParamID(7);
    EXPECT_EQ(a.ZgetParamID(), 0);

    ZDSPKelbrandorParameterID b;
    b.ZcopyFrom(&a);
    EXPECT_TRUE(a.ZisEqual(b));
    EXPECT_TRUE(a.ZisSameDevice(b));
    EXPECT_FALSE(a.ZisSameModuleName(b)); // left at the base
    b.ZgetDescriptor().mask = 1;
    EXPECT_FALSE(a.ZisEqual(b));

    ZDSPKelbrandorParameterID unnamed;
    EXPECT_FALSE(unnamed.ZisEqual(unnamed));

    ZDSPZanvorParameterID zanvor;
    EXPECT_FALSE(a.ZisEqual(zanvor));
    EXPECT_FALSE(zanvor.ZisEqual(a));

    // Locals compare by their own fields against locals, and as Kelbrandor identities otherwise.
    ZDSPKelbrandorLocalParameterID local1, local2;
    local1.ZsetFromResourceName("/zdsp/one");
    local2.ZsetFromResourceName("/rovoz/two/x/1");
    EXPECT_TRUE(local1.ZisEqual(local2));
    local2.maximum = 3;
    EXPECT_FALSE(local1.ZisEqual(local2));
    local2.ZcopyFrom(&local1);
    EXPECT_TRUE(local1.ZisEqual(local2));
    EXPECT_EQ(local2.ZgetResourceName(), "/zdsp/one");

    EXPECT_FALSE(local1.ZisEqual(a));
    local1.ZcopyFrom(&a);
    EXPECT_TRUE(local1.ZisEqual(a));
    EXPECT_TRUE(a.ZisEqual(local1));
    EXPECT_EQ(local1.maximum, 0); // a plain identity has no local fields to give
}

TEST(ZDSPKelbrandorParameterIDTest, localValuesAreCheckedByKind)
{
    ZDSPKelbrandorLocalParameterID local;
    local.minimum = -10;
    local.maximum = 10;
    struct Case
    {
        int kind;
        juce::var value;
        bool valid;
    };
    const Case cases[] = {
        { 0, 10, true },         { 0, -10, true },      { 0, 11, false },     { 0, (juce::int64) 5, true },
        { 0, true, false },      { 0, 2.0, false },     { 0, "3", false },    { 1, true, true },
        { 1, 1, false },         { 2, "text", true },   { 2, 1, false },      { 3, 1, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.kind) + " " + c.value.toString());
        local.valueKind = c.kind;
        EXPECT_EQ(local.ZisValidValue(c.value), c.valid);
    }
    EXPECT_TRUE(ZDSPKelbrandorParameterID().ZisValidValue(juce::var()));
}

TEST(ZDSPKelbrandorParameterIDTest, theElementIsWrittenByteExactAndReadsBack)
{
    ZDSPKelbrandorParameterID identity;
    describe(identity, "Gain\"&<1", "gain", 2);
    auto& descriptor = identity.ZgetDescriptor();
    descriptor.instance = 1;
    descriptor.handle = 0x00ABCDEF;
    descriptor.mask = 0xFFFFFFFF;
    identity.ZsetDevicePermID(4);
    identity.ZsetDescName("Main & aux");
    const auto key = descriptor.ZupdateControlKey();

    const auto text = written(identity);
    EXPECT_EQ(text, "\n<KELBRANDOR_CONTROL MN=\"\" DEVICE_PERM_ID=\"4\" INST=\"1\" MOD=\"Gain&quot;&amp;&lt;1\""
                    " CTL_NAME=\"gain\" HANDLE=\"0x00abcdef\" MASK=\"0xffffffff\" OFFSET=\"2\""
                    " DESC_NAME=\"Main &amp; aux\">\n</KELBRANDOR_CONTROL>");
    EXPECT_EQ(ZModelTest::xmllintComplaint(text), "");

    ZDSPKelbrandorParameterID read;
    ASSERT_TRUE(read.ZloadXML(*ZModelTest::parse(text)));
    EXPECT_TRUE(read.ZgetDescriptor().ZisEqual(descriptor));
    EXPECT_EQ(read.ZgetDescriptor().ZgetControlKey(), key);
    EXPECT_EQ(read.ZgetResourceName(), ""); // reading does not rebuild it; the key does
    EXPECT_EQ(read.ZgetParamKey(), identity.ZupdateParamKey());
    EXPECT_EQ(written(read), text);

    // The module address is read in either form.
    ZDSPKelbrandorParameterID older;
    ASSERT_TRUE(older.ZloadXML(*ZModelTest::parse("<KELBRANDOR_CONTROL MOD_DEF_NAME=\"AW\" MOD_ID=\"5\" DEV_ID=\"6\"/>")));
    EXPECT_EQ(older.ZgetModuleName(), "AW");
    EXPECT_EQ(older.ZgetDevicePermID(), 6);
    EXPECT_EQ(older.ZgetModuleAddress().moduleId, 5);
    EXPECT_EQ(older.ZgetModuleID(), 0);
}

TEST(ZDSPKelbrandorParameterIDTest, controlKeysAreRecordedWithTheirFields)
{
    ZAWControlDescriptor descriptor;
    descriptor.instance = 1;
    descriptor.moduleName = "Gain1";
    descriptor.controlName = "gain";
    descriptor.handle = 0x80000001;
    descriptor.mask = 7;
    const auto first = descriptor.ZgetControlKey();
    EXPECT_EQ(first, juce::String("1/Gain1/gain/2147483649/7/0").hashCode());

    descriptor.offset = 1;
    EXPECT_EQ(descriptor.ZgetControlKey(), first); // cached until updated
    const auto second = descriptor.ZupdateControlKey();
    EXPECT_NE(second, first);

    const auto recorded = descriptor.ZfindControlKey(first);
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(recorded->offset, 0);
    EXPECT_EQ(recorded->handle, 0x80000001u);
    EXPECT_EQ(descriptor.ZfindControlKey(second)->offset, 1);
    EXPECT_FALSE(descriptor.ZfindControlKey(12345).has_value());

    // Copies take the fields, not the records or the cache.
    ZAWControlDescriptor copy;
    copy.ZcopyFrom(descriptor);
    EXPECT_TRUE(copy.ZisEqual(descriptor));
    EXPECT_FALSE(copy.ZfindControlKey(first).has_value());
    EXPECT_EQ(copy.ZgetControlKey(), second);
}
