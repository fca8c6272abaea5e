#include "definitions/ZObjectVocabulary.h"
#include "definitions/ZDeviceVocabulary.h"
#include "definitions/ZPanelVocabulary.h"
#include "definitions/ZSchematicVocabulary.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ZXMLVocabularyTest, prefixIsBlankKeyEqualsAndQuote)
{
    EXPECT_STREQ(ZXMLKeys::BaseObject::DEF_ID.prefix, " DEF_ID=\"");
    EXPECT_EQ(std::strlen(ZXMLKeys::BaseObject::DEF_ID.prefix), 9u);
    EXPECT_STREQ(ZXMLKeys::BaseObject::DEF_ID.name, "DEF_ID");
    EXPECT_STREQ(ZXMLKeys::closingQuote, "\"");
}

TEST(ZXMLVocabularyTest, fileFormatKeysKeepTheirCaseAndSpelling)
{
    using namespace ZXMLKeys;
    const std::pair<ZXMLKey, const char*> keys[] = {
        { DSPComponentEditingAttributes::GARPH_MIN, "GARPH_MIN" },
        { SchematicContainer::Phatom, "Phatom" },
        { SchematicContainer::Memory1, "Memory1" },
        { SchematicContainer::Memory7, "Memory7" },
        { DSPCompilableComponent::Memory, "Memory" },
        { DSPPhysicalIOCardComponent::Slot, "Slot" },
        { DSPPhysicalIOCardComponent::PointsPerCard, "PointsPerCard" },
        { DSPPhysicalIOCardComponent::TypeOrder, "TypeOrder" },
        { DSPPhysicalIOCardComponent::NameOverride, "NameOverride" },
        { ControlTouchPanelLEDComponent::LED_COLOUR, "LED_COLOUR" },
        { ControlLedComponent::LED_COLOR, "LED_COLOR" },
    };

    for (const auto& [key, text] : keys)
    {
        EXPECT_STREQ(key.name, text);
        EXPECT_EQ(juce::String(key.prefix), " " + juce::String(text) + "=\"");
    }
}

TEST(ZXMLVocabularyTest, writerFamiliesSharingAKeyWriteIdenticalPrefixes)
{
    using namespace ZXMLKeys;
    EXPECT_STREQ(ControlPanelContainer::PASSWORD.prefix, TolvenControlDevice::PASSWORD.prefix);
    EXPECT_STREQ(ControlPanelContainer::PASSWORD.prefix, ZwallDevice::PASSWORD.prefix);
    EXPECT_STREQ(SizableComponent::X.prefix, EditingAttributes::X.prefix);
    EXPECT_STREQ(NamedComponent::NAME.prefix, ControlButtonComponent::NAME.prefix);
    EXPECT_STREQ(SchematicContainer::DSP_TYPE.prefix, CompilableComponent::DSP_TYPE.prefix);
}

namespace
{
/** The text form and the stream form of one attribute must be the same bytes. */
template <typename Value>
std::string bothForms(const ZXMLKey& key, const Value& value)
{
    const auto text = ZattributeText(key, value).toStdString();
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(ZwriteAttribute(stream, key, value));
    EXPECT_EQ(stream.toString().toStdString(), text) << "written straight into the stream";
    return text;
}
} // namespace

TEST(ZXMLVocabularyTest, attributeTextsByValueKind)
{
    using namespace ZXMLKeys;
    EXPECT_EQ(bothForms(Component::COMP_ID, 12), " COMP_ID=\"12\"");
    EXPECT_EQ(bothForms(Component::DISPLAY_ORDER, -3), " DISPLAY_ORDER=\"-3\"");
    EXPECT_EQ(bothForms(Component::COMP_ID, (juce::uint16) 65535), " COMP_ID=\"65535\"");
    EXPECT_EQ(bothForms(Component::NON_EDITABLE, true), " NON_EDITABLE=\"TRUE\"");
    EXPECT_EQ(bothForms(IO::LBL, juce::String("Mic \"1\" & <2>")), " LBL=\"Mic &quot;1&quot; &amp; &lt;2&gt;\"");
    EXPECT_EQ(bothForms(IO::LBL, "it's"), " LBL=\"it&apos;s\"");
    EXPECT_EQ(bothForms(IO::LBL, juce::String()), " LBL=\"\"");
    EXPECT_EQ(bothForms(IO::LBL, juce::String(juce::CharPointer_UTF8("\xe4\xb8\xad & \xc3\xa9"))),
              " LBL=\"\xe4\xb8\xad &amp; \xc3\xa9\"");
    EXPECT_EQ(bothForms(EditingAttributes::SCALE, 0.5), " SCALE=\"0.5\"");
    EXPECT_EQ(bothForms(EditingAttributes::SCALE, 0.1f), " SCALE=\"0.10000000149011612\"");
    EXPECT_EQ(bothForms(Link::SRCID, (juce::int64) -9000000000LL), " SRCID=\"-9000000000\"");
    EXPECT_EQ(bothForms(Link::SRCID, std::numeric_limits<juce::uint64>::max()), " SRCID=\"18446744073709551615\"");
}

TEST(ZXMLVocabularyTest, realNumbersReadBackExactly)
{
    for (const double value : { 0.1, 1.0 / 3.0, -40.0, 12.5, 1e21, 123456789.125, 1e-300 })
    {
        const auto text = ZrealToXMLText(value);
        EXPECT_EQ(text.getDoubleValue(), value) << text;
    }
    EXPECT_EQ(ZrealToXMLText(40.0), "40");
    EXPECT_EQ(ZrealToXMLText(0.1f), "0.1");
}

TEST(ZXMLVocabularyTest, composedKeys)
{
    EXPECT_EQ(ZwaypointKeyPrefix(0, true), " P0X=\"");
    EXPECT_EQ(ZwaypointKeyPrefix(5, false), " P5Y=\"");
    EXPECT_EQ(ZwaypointKeyName(3, true), "P3X");
    EXPECT_EQ(ZcustomPointCountKeyPrefix(true, 4), " U_IN_4=\"");
    EXPECT_EQ(ZcustomPointCountKeyPrefix(false, 17), " U_OUT_17=\"");
    EXPECT_EQ(ZcustomPointCountKeyName(false, 17), "U_OUT_17");
    EXPECT_EQ(ZcomposedKeyPrefix("CARD_NAME_3"), " CARD_NAME_3=\"");
}

TEST(ZXMLVocabularyTest, writtenAttributeIsReadBackByTheParserUnderItsPlainKey)
{
    juce::MemoryOutputStream stream;
    ASSERT_TRUE(ZwriteText("<COMPONENT", stream));
    ASSERT_TRUE(ZwriteAttribute(stream, ZXMLKeys::NamedComponent::NAME, juce::String("A \"B\" <C> & 'D'")));
    ASSERT_TRUE(ZwriteAttribute(stream, ZXMLKeys::SchematicContainer::Phatom, 3));
    ASSERT_TRUE(ZwriteText("/>", stream));

    const auto element = juce::parseXML(stream.toString());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->getStringAttribute(ZXMLKeys::NamedComponent::NAME), "A \"B\" <C> & 'D'");
    EXPECT_EQ(element->getIntAttribute(ZXMLKeys::SchematicContainer::Phatom), 3);
}
