#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "model/ZObjectPropertySet.h"
#include "panels/ZDrawingEllipseComponent.h"
#include "panels/ZDrawingImageComponent.h"
#include "panels/ZDrawingLabelComponent.h"
#include "panels/ZDrawingLineComponent.h"
#include "panels/ZDrawingPageLogoutButtonComponent.h"
#include "panels/ZDrawingPanelLogoutButtonComponent.h"
#include "panels/ZDrawingRectangleComponent.h"
#include "panels/ZDrawingWebBrowserComponent.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <functional>

using namespace ZModelTest;

namespace
{
/** A COMPONENT element as the writers write it, with the base attributes every case shares. */
std::string element(int definitionId, const std::string& ownAttributes)
{
    return "\n<COMPONENT DEF_ID=\"" + std::to_string(definitionId)
        + "\" COMP_ID=\"4\" X=\"10\" Y=\"20\" WIDTH=\"60\" HEIGHT=\"40\" COMP_COLOR=\"Red\" BORDER_COLOR=\"Blue\""
          " TEXT_COLOR=\"White\""
        + ownAttributes + ">\n</COMPONENT>";
}

std::unique_ptr<ZDrawingComponent> loaded(const std::string& xml)
{
    auto parsed = parse(xml);
    EXPECT_NE(parsed, nullptr) << xml;
    if (parsed == nullptr)
        return nullptr;

    auto made = make<ZDrawingComponent>(ZBaseObject::ZreadDefinitionID(*parsed));
    EXPECT_NE(made, nullptr) << xml;
    if (made != nullptr)
    {
        EXPECT_TRUE(made->ZloadXML(*parsed));
    }
    return made;
}

/** The own rows of an element: "id=value", "*" after a disabled one, in id order. */
juce::String ownRows(ZDrawingComponent& element, bool editable = true, bool interactive = true)
{
    ZObjectPropertySet properties;
    EXPECT_TRUE(element.ZfillPropertyList(properties, editable, interactive));
    juce::StringArray rows;
    for (int id : { 21, 31, 33, 71, 72, 83, 84, 85, 89, 147, 148, 149, 150, 151 })
        if (const auto* slot = properties.ZgetSlot(id); slot != nullptr && slot->ZhasValue())
            rows.add(juce::String(id) + "=" + slot->ZgetValue().toString() + (slot->ZisReadOnly() ? "*" : ""));
    return rows.joinIntoString(" ");
}

template <typename Class>
bool isA(const ZBaseObject* object)
{
    return dynamic_cast<const Class*>(object) != nullptr;
}
} // namespace

TEST(DrawingElements, EachIdMakesItsClassWithItsDefaults)
{
    struct Case
    {
        int definitionId;
        std::function<bool(const ZBaseObject*)> isRightClass;
        int optionBits;
        int width, height;
    };
    const Case cases[] = {
        { 70010, isA<ZDrawingLabelComponent>, 0x1DB, 60, 20 },
        { 112100, isA<ZDrawingLabelComponent>, 0x1DB, 60, 20 },
        { 70011, isA<ZDrawingRectangleComponent>, 0x1DB, 60, 60 },
        { 112102, isA<ZDrawingRectangleComponent>, 0x1DB, 60, 60 },
        { 70015, isA<ZDrawingImageComponent>, 0xD9, 60, 60 },
        { 112101, isA<ZDrawingImageComponent>, 0xD9, 60, 60 },
        { 70016, isA<ZDrawingLineComponent>, 0x1DB, 60, 20 },
        { 112103, isA<ZDrawingLineComponent>, 0x1DB, 60, 20 },
        { 70017, isA<ZDrawingEllipseComponent>, 0x1DB, 60, 40 },
        { 112104, isA<ZDrawingEllipseComponent>, 0x1DB, 60, 40 },
        { 112105, isA<ZDrawingWebBrowserComponent>, 0xD9, 300, 200 },
        { 112016, isA<ZDrawingPageButtonComponent>, 0xD9, 80, 40 },
        { 112022, isA<ZDrawingPageLogoutButtonComponent>, 0xD9, 80, 40 },
        { 112023, isA<ZDrawingPanelLogoutButtonComponent>, 0xD9, 80, 40 },
    };
    for (const auto& c : cases)
    {
        auto made = make<ZDrawingComponent>(c.definitionId);
        ASSERT_NE(made, nullptr) << c.definitionId;
        EXPECT_TRUE(c.isRightClass(made.get())) << c.definitionId;
        EXPECT_EQ(made->ZgetOptionFlags(), c.optionBits) << c.definitionId;
        EXPECT_EQ(made->ZgetWidth(), c.width) << c.definitionId;
        EXPECT_EQ(made->ZgetHeight(), c.height) << c.definitionId;
        EXPECT_FALSE(made->ZdrawsDXFBlock()) << c.definitionId;
    }

    auto line = make<ZDrawingLineComponent>(70016);
    EXPECT_EQ(line->ZgetLineType(), 1);
    EXPECT_EQ(line->ZgetLineThickness(), 1);
    auto image = make<ZDrawingImageComponent>(70015);
    EXPECT_TRUE(image->ZgetPicture().ZisSystemImage());
    EXPECT_FALSE(image->ZgetPicture().ZisPending());
    auto button = make<ZDrawingPageButtonComponent>(112016);
    EXPECT_EQ(button->ZgetButtonType(), ZDrawingPageButtonComponent::textButton);
    EXPECT_TRUE(button->ZgetPicture().ZisSystemImage());
}

TEST(DrawingElements, HandWrittenElementsReadAndWriteTheSameBytes)
{
    const auto png = pngOf(3, 2).toBase64Encoding().toStdString();
    struct Case
    {
        std::string input;
        std::string firstWrite; // empty: the input itself
    };
    const Case cases[] = {
        { element(70011, " LINE_THICKNESS=\"3\" FILL_AREA=\"TRUE\""), "" },
        { element(112104, " LINE_THICKNESS=\"1\""), "" },
        // A line writes thickness and type also at their defaults.
        { element(70016, ""), element(70016, " LINE_THICKNESS=\"1\" LINE_TYPE=\"1\"") },
        { element(112103, " LINE_THICKNESS=\"4\" LINE_TYPE=\"12\""), "" },
        // A label of an older file kept its text in NAME; it is saved as LABEL_TEXT.
        { element(70010, " NAME=\"Gain &amp; &lt;Mute&gt;\""),
          element(70010, " LABEL_TEXT=\"Gain &amp; &lt;Mute&gt;\"") },
        { element(112100, " LABEL_TEXT=\"Out\" DYNAMIC_LABEL_TEXT=\"Out #o\""), "" },
        { element(70015, " IMAGE=\"pictures/logo.png\" IMAGE_DATA=\"" + png + "\" SYS=\"TRUE\""), "" },
        // A picture named like an embedded resource is taken from the program again: no bytes saved.
        { element(112101, " IMAGE=\"Pot_png\" IMAGE_DATA=\"" + png + "\""), element(112101, " IMAGE=\"Pot_png\"") },
        { element(112105,
                  " WEB_URL=\"http://10.77.0.1/a?b=1&amp;c=&quot;2&quot;\" WEB_MENU=\"TRUE\" WEB_BACK=\"TRUE\""),
          "" },
        { element(112016,
                  " BUTTON_TYPE=\"2\" PAGE_NAME=\"Home\" NAME=\"Go\" IMAGE=\"b.png\" IMAGE_DATA=\"" + png + "\""),
          "" },
        { element(112016, " BUTTON_TYPE=\"3\" PAGE_NAME=\"Home\""), "" },
        // The type is kept also as 0, which would otherwise read back as a text button.
        { element(112016, " BUTTON_TYPE=\"0\" SYS=\"TRUE\""), "" },
        { element(112022, " BUTTON_TYPE=\"1\" NAME=\"Log out\""), "" },
        { element(112023, " BUTTON_TYPE=\"1\" NAME=\"Leave\" SYS=\"TRUE\""), "" },
    };
    for (const auto& c : cases)
    {
        auto first = loaded(c.input);
        ASSERT_NE(first, nullptr);
        const auto once = written(*first);
        EXPECT_EQ(once, c.firstWrite.empty() ? c.input : c.firstWrite);
        EXPECT_EQ(xmllintComplaint(once), "") << once;

        auto second = loaded(once);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(written(*second), once);
    }
}

TEST(DrawingElements, RefusedImageDataLeavesTheElementWithoutItsPicture)
{
    for (int definitionId : { 70015, 112016 })
    {
        ZLogCapture log;
        // The count claims two gigabytes that four characters cannot carry: refused before any
        // allocation of that size (the sanitizers would report one).
        auto element = loaded(::element(definitionId, " IMAGE=\"big.png\" IMAGE_DATA=\"2000000000.AAAA\""));
        ASSERT_NE(element, nullptr);
        const auto* picture = definitionId == 70015
            ? &dynamic_cast<ZDrawingImageComponent&>(*element).ZgetPicture()
            : &dynamic_cast<ZDrawingPageButtonComponent&>(*element).ZgetPicture();
        EXPECT_FALSE(picture->ZhasData());
        EXPECT_EQ(picture->ZgetName(), "big.png");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("IMAGE_DATA: image data refused: byte count 2000000000"), std::string::npos)
            << log.lines()[0];
    }
}

TEST(DrawingElements, PropertyRowsFollowTheEditorFlagsAndTheElementState)
{
    struct Case
    {
        std::string xml;
        bool editable, interactive, nonEditable;
        const char* rows;
    };
    const Case cases[] = {
        { element(70011, " LINE_THICKNESS=\"2\" FILL_AREA=\"TRUE\""), true, true, false, "71=2 72=1" },
        { element(70017, " LINE_THICKNESS=\"2\""), false, true, false, "71=2* 72=0*" },
        { element(70016, ""), true, false, false, "71=1* 89=1*" },
        { element(70010, " LABEL_TEXT=\"A\""), true, true, true, "33=A*" },
        { element(70015, " IMAGE=\"x.png\""), true, true, false, "31=x.png" },
        { element(112105, " WEB_URL=\"u\" WEB_BACK=\"TRUE\""), true, true, false, "147=u 148=0 149=0* 150=0* 151=0*" },
        { element(112105, " WEB_MENU=\"TRUE\" WEB_BACK=\"TRUE\""), true, true, false, "147= 148=1 149=1 150=0 151=0" },
        { element(112105, " WEB_MENU=\"TRUE\" WEB_BACK=\"TRUE\""), false, true, false,
          "147=* 148=1* 149=1* 150=0* 151=0*" },
        { element(112016, " BUTTON_TYPE=\"1\" PAGE_NAME=\"P\" NAME=\"Go\" IMAGE=\"i.png\""), true, true, false,
          "21=P 83=Go 85=1" },
        { element(112016, " BUTTON_TYPE=\"2\" PAGE_NAME=\"P\" NAME=\"Go\" IMAGE=\"i.png\""), true, true, false,
          "21=P 84=i.png 85=2" },
        { element(112016, " BUTTON_TYPE=\"3\" PAGE_NAME=\"P\" NAME=\"Go\""), true, true, false, "21=P 85=3" },
        { element(112022, " BUTTON_TYPE=\"1\" NAME=\"Go\""), true, true, false, "83=Go 85=1" },
        { element(112023, " BUTTON_TYPE=\"2\" IMAGE=\"i.png\""), true, true, true, "84=i.png* 85=2*" },
    };
    for (const auto& c : cases)
    {
        auto made = loaded(c.xml);
        ASSERT_NE(made, nullptr);
        made->ZsetNonEditable(c.nonEditable);
        EXPECT_EQ(ownRows(*made, c.editable, c.interactive), c.rows) << c.xml;
    }
}

TEST(DrawingElements, EditsAreTakenAsTheRowsSayAndMarkTheElementModified)
{
    // The browser's buttons exist only with its menu.
    auto browser = make<ZDrawingWebBrowserComponent>(112105);
    EXPECT_TRUE(browser->ZsetPropertyValue(ZDrawingWebBrowserComponent::menuRow, true));
    EXPECT_TRUE(browser->ZisModified());
    EXPECT_FALSE(browser->ZsetPropertyValue(ZDrawingWebBrowserComponent::menuRow, true));
    for (int row : { ZDrawingWebBrowserComponent::reloadRow, ZDrawingWebBrowserComponent::backRow,
                     ZDrawingWebBrowserComponent::forwardRow })
    {
        EXPECT_TRUE(browser->ZsetPropertyValue(row, true));
        EXPECT_FALSE(browser->ZsetPropertyValue(row, true));
    }
    EXPECT_TRUE(browser->ZsetPropertyValue(ZDrawingWebBrowserComponent::menuRow, false));
    EXPECT_TRUE(browser->ZsetPropertyValue(ZDrawingWebBrowserComponent::menuRow, true));
    EXPECT_FALSE(browser->ZhasReloadButton() || browser->ZhasBackButton() || browser->ZhasForwardButton());
    EXPECT_FALSE(browser->ZsetPropertyValue(ZPropertyIds::count - 1, true));

    // An image name edited leaves the picture pending; an emptied one lets go of the bytes.
    auto image =
        loaded(element(70015, " IMAGE=\"a.png\" IMAGE_DATA=\"" + pngOf(3, 2).toBase64Encoding().toStdString() + "\""));
    auto& picture = dynamic_cast<ZDrawingImageComponent&>(*image).ZgetPicture();
    EXPECT_TRUE(image->ZsetPropertyValue(ZDrawingImageComponent::imageNameRow, "b.png"));
    EXPECT_TRUE(picture.ZisPending());
    EXPECT_TRUE(picture.ZhasData());
    EXPECT_TRUE(image->ZsetPropertyValue(ZDrawingImageComponent::imageNameRow, ""));
    EXPECT_FALSE(picture.ZisPending());
    EXPECT_FALSE(picture.ZhasData());

    // A page button's image name is pending even when emptied; its type only changes.
    auto button = make<ZDrawingPageButtonComponent>(112016);
    EXPECT_FALSE(button->ZsetPropertyValue(ZDrawingPageButtonComponent::buttonTypeRow, 1));
    EXPECT_FALSE(button->ZisModified());
    EXPECT_TRUE(button->ZsetPropertyValue(ZDrawingPageButtonComponent::buttonTypeRow, 2));
    EXPECT_TRUE(button->ZsetPropertyValue(ZDrawingPageButtonComponent::imageNameRow, ""));
    EXPECT_TRUE(button->ZgetPicture().ZisPending());
    EXPECT_TRUE(button->ZsetPropertyValue(ZDrawingPageButtonComponent::targetPageRow, "Next"));
    EXPECT_TRUE(button->ZsetPropertyValue(ZDrawingPageButtonComponent::labelRow, "Go"));
    EXPECT_EQ(button->ZgetTargetPage(), "Next");
    EXPECT_EQ(button->ZgetLabel(), "Go");

    auto line = make<ZDrawingLineComponent>(70016);
    EXPECT_TRUE(line->ZsetPropertyValue(ZDrawingLineComponent::lineTypeRow, 7));
    EXPECT_TRUE(line->ZsetPropertyValue(ZDrawingLineComponent::lineThicknessRow, 3));
    EXPECT_EQ(line->ZgetLineType() * 10 + line->ZgetLineThickness(), 73);
    auto rectangle = make<ZDrawingRectangleComponent>(70011);
    EXPECT_TRUE(rectangle->ZsetPropertyValue(ZDrawingShapeComponent::filledRow, true));
    EXPECT_TRUE(rectangle->ZisFilled());
    auto label = make<ZDrawingLabelComponent>(70010);
    EXPECT_TRUE(label->ZsetPropertyValue(ZDrawingLabelComponent::labelTextRow, "Mix"));
    EXPECT_EQ(label->ZgetLabelText(), "Mix");
}

TEST(DrawingElements, ClonesKeepTheWholeElementAndRefuseAnotherClass)
{
    const auto png = pngOf(3, 2).toBase64Encoding().toStdString();
    const std::pair<std::string, const char*> sources[] = {
        { element(70011, " LINE_THICKNESS=\"3\" FILL_AREA=\"TRUE\""), "ZDrawingRectangleComponent" },
        { element(70017, " LINE_THICKNESS=\"2\" FILL_AREA=\"TRUE\""), "ZDrawingEllipseComponent" },
        { element(70016, " LINE_THICKNESS=\"5\" LINE_TYPE=\"4\""), "ZDrawingLineComponent" },
        { element(70010, " LABEL_TEXT=\"In\" DYNAMIC_LABEL_TEXT=\"In #i\""), "ZDrawingLabelComponent" },
        { element(70015, " IMAGE=\"a.png\" IMAGE_DATA=\"" + png + "\""), "ZDrawingImageComponent" },
        // A pasted browser keeps its menu, a pasted image button its type, picture and flags.
        { element(112105, " WEB_URL=\"u\" WEB_MENU=\"TRUE\" WEB_RELOAD=\"TRUE\" WEB_FORWARD=\"TRUE\""),
          "ZDrawingWebBrowserComponent" },
        { element(112016, " BUTTON_TYPE=\"2\" PAGE_NAME=\"P\" NAME=\"N\" IMAGE=\"b.png\" IMAGE_DATA=\"" + png + "\""),
          "ZDrawingPageButtonComponent" },
        { element(112022, " BUTTON_TYPE=\"2\" IMAGE=\"c.png\" IMAGE_DATA=\"" + png + "\" SYS=\"TRUE\""),
          "ZDrawingPageButtonComponent" },
    };
    for (const auto& [xml, className] : sources)
    {
        auto source = loaded(xml);
        ASSERT_NE(source, nullptr);
        if (source->ZgetDefinitionID() == 70015)
            source->ZsetPropertyValue(ZDrawingImageComponent::imageNameRow, "pending.png");

        auto copy = make<ZDrawingComponent>(source->ZgetDefinitionID());
        source->ZobjectClone(*copy, true);
        EXPECT_EQ(written(*copy), written(*source));
        if (source->ZgetDefinitionID() == 70015)
        {
            EXPECT_TRUE(dynamic_cast<ZDrawingImageComponent&>(*copy).ZgetPicture().ZisPending());
        }

        // Into an element of another class: the log line, and the target keeps its own fields.
        const int otherId = source->ZgetDefinitionID() == 70016 ? 70010 : 70016;
        auto other = loaded(
            element(otherId, otherId == 70016 ? " LINE_THICKNESS=\"9\" LINE_TYPE=\"9\"" : " LABEL_TEXT=\"Keep\""));
        const auto before = written(*other);
        ZLogCapture log;
        source->ZobjectClone(*other, true);
        EXPECT_EQ(log.lines(),
                  std::vector<std::string> { std::string(className) + "::ZobjectClone: Invalid object type!" });
        EXPECT_EQ(written(*other), before) << className;
    }
}

TEST(DrawingElements, ExpandedLabelsTakeTheirChannelTexts)
{
    const juce::StringArray inputs { "Mic", "", "Line" }, outputs { "L", "R" };
    struct Case
    {
        const char* pattern;
        int count, outer, inner;
        const char* text;
    };
    const Case cases[] = {
        { "In #i", 2, 0, 0, "Mic" },
        { "In #i", 2, 1, 0, "In 2" },
        { "In #i", 2, 7, 0, "In 8" },
        { "#o out", 2, 0, 1, "R" },
        { "#o out", 2, 0, 4, "5 out" },
        { "#i to #o", 2, 0, 1, "R" },
        { "Band #f", 2, 0, 0, "Band 1" },
        { "#GEQFrequency", 15, 0, 0, "25" },
        { "#GEQFrequency", 31, 0, 30, "20K" },
        { "#GEQFrequency", 7, 0, 5, "20" },
        // More bands than the equaliser has, or no pattern: the text stays.
        { "#GEQFrequency", 10, 0, 10, "before" },
        { "", 2, 0, 0, "before" },
    };
    for (const auto& c : cases)
    {
        auto label = loaded(element(
            70010,
            " LABEL_TEXT=\"before\""
                + (*c.pattern != 0 ? std::string(" DYNAMIC_LABEL_TEXT=\"") + c.pattern + "\"" : std::string())));
        dynamic_cast<ZDrawingLabelComponent&>(*label).ZapplyChannelText(c.count, c.outer, c.inner, &inputs, &outputs);
        EXPECT_EQ(dynamic_cast<ZDrawingLabelComponent&>(*label).ZgetLabelText(), c.text) << c.pattern << " " << c.inner;
    }

    juce::StringArray bands;
    auto label = loaded(element(70010, " DYNAMIC_LABEL_TEXT=\"#GEQFrequency\""));
    for (int band = 0; band < 10; ++band)
    {
        dynamic_cast<ZDrawingLabelComponent&>(*label).ZapplyChannelText(10, 0, band, nullptr, nullptr);
        bands.add(dynamic_cast<ZDrawingLabelComponent&>(*label).ZgetLabelText());
    }
    EXPECT_EQ(bands.joinIntoString(" "), "31.5 63 125 250 500 1K 2K 4K 8K 16K");
}
