#include "ZPanelTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "app/ZMemoryBlockText.h"
#include "app/ZSystemSettings.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZControlButtonComponent.h"
#include "panels/ZControlDialComponent.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZModelTest;
using Button = ZControlButtonComponent;

namespace
{
// Module names are eight bytes at most. 0: a level of 0 to 100; 1: four named steps.
const char* const buttonTestModule = R"(<DEFINITION ID="9200140" NAME="BTN___0">
  <DSP_PARAMETER ID="0" NAME="Level" D_MIN="0" D_MAX="100" PRECISION="0"/>
  <DSP_PARAMETER ID="1" NAME="Mode" D_MIN="0" D_MAX="3" MAP_STR="TRUE" STR_0="Off" STR_1="Low" STR_2="Mid" STR_3="High"/>
</DEFINITION>)";

constexpr int buttonIds[] { 112005, 112017, 112018, 112019, 112020, 115000, 116000 };

class ButtonDefinitions : public ZPanelTest::ModuleDefinitions
{
public:
    ButtonDefinitions() : ModuleDefinitions(buttonTestModule)
    {
        for (const int id : buttonIds)
            define(id);
        define(112000);
    }
};

std::unique_ptr<Button> loadedButton(const std::string& attributes)
{
    return ZPanelTest::loadedControl<Button>(112005, attributes, 60, 40);
}

std::unique_ptr<Button> boundButton(int parameter, const std::string& attributes)
{
    auto button = loadedButton(attributes);
    ZPanelTest::bindToModule(*button, "BTN___0", parameter);
    return button;
}

/** The attributes the button writes after the base's, with the definition-name flag. */
std::string buttonOwnAttributes(Button& button)
{
    juce::MemoryOutputStream all, base;
    EXPECT_TRUE(button.ZwriteXMLAttribute(all, 0, 1));
    EXPECT_TRUE(button.ZControlBaseComponent::ZwriteXMLAttribute(base, 0, 1));
    return all.toString().substring(base.toString().length()).toStdString();
}

bool hasRow(Button& button, int row)
{
    ZObjectPropertySet properties;
    EXPECT_TRUE(button.ZfillPropertyList(properties, true, true));
    const auto* slot = properties.ZgetSlot(row);
    return slot != nullptr && slot->ZhasValue();
}

std::string pngText()
{
    return ZMemoryBlockText::ZtoText(pngOf(2, 2)).toStdString();
}
} // namespace

//==============================================================================
TEST(ControlButtons, EveryButtonIdMakesAnUnconnectedPushButtonThatRepeatsItsSends)
{
    ButtonDefinitions definitions;
    for (const int id : buttonIds)
    {
        auto button = make<Button>(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->ZgetButtonType(), Button::pushButton);
        EXPECT_TRUE(button->ZisRepeatSend());
        EXPECT_FALSE(button->ZisConnected());
        EXPECT_TRUE(button->ZisOffImageSystem());
        EXPECT_TRUE(button->ZisOnImageSystem());
        EXPECT_EQ(button->ZgetMinHoldTime(), 50);
        EXPECT_EQ(button->ZgetRepeatTime(), 0);
    }
    EXPECT_EQ(Button::ZgetButtonTypeOrder(), juce::Array<int>({ 1, 2, 3, 7, 9, 4, 5, 6, 8, 10, 11, 12, 13 }));
    EXPECT_EQ(Button::ZgetButtonTypeLabels()[3], "Image Push/Action Button");
}

TEST(ControlButtons, ReadingTakesLabelsFromTheNameAndTypesFromLibraryNames)
{
    ButtonDefinitions definitions;
    const struct
    {
        std::string attributes;
        int type;
        const char *offLabel, *onLabel;
    } cases[] = {
        { "", 0, "", "" },
        { " NAME=\"Mute\"", 0, "Mute", "Mute" },
        { " BUTTON_TEXT=\"Off\" NAME=\"Mute\"", 0, "Off", "" },
        { " BUTTON_ON_TEXT=\"On\" NAME=\"Mute\"", 0, "", "On" },
        { " DEF_NAME=\"ActionButton\"", 1, "", "" },
        { " DEF_NAME=\"ActionColourButton\"", 2, "", "" },
        { " DEF_NAME=\"ToggleButton\"", 4, "", "" },
        { " DEF_NAME=\"ToggleRoundButton\"", 6, "", "" },
        { " DEF_NAME=\"togglebutton\"", 0, "", "" },
        { " DEF_NAME=\"ToggleImageButton\"", 0, "", "" }, // the later kinds never had a name
        { " BUTTON_TYPE=\"9\" DEF_NAME=\"ToggleButton\"", 9, "", "" },
        { " BUTTON_TYPE=\"99\"", 99, "", "" },
    };
    for (const auto& c : cases)
    {
        auto button = loadedButton(c.attributes);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ZgetButtonType(), c.type) << c.attributes;
        EXPECT_EQ(button->ZgetOffLabel(), c.offLabel) << c.attributes;
        EXPECT_EQ(button->ZgetOnLabel(), c.onLabel) << c.attributes;
        // A made button repeats its sends from its initialisation; a toggle read keeps that.
        EXPECT_TRUE(button->ZisRepeatSend()) << c.attributes;
    }

    // A button that stopped repeating (it became a toggle) keeps that for a toggle kind read into
    // it; a push kind repeats again.
    const struct
    {
        std::string attributes;
        bool repeats;
    } reads[] = {
        { " DEF_NAME=\"ToggleButton\"", false },
        { " BUTTON_TYPE=\"10\"", false },
        { " DEF_NAME=\"ActionRoundButton\"", true },
        { " BUTTON_TYPE=\"7\"", true },
        { " BUTTON_TYPE=\"9\"", true },
    };
    for (const auto& r : reads)
    {
        auto button = loadedButton("");
        ASSERT_TRUE(button->ZsetPropertyValue(Button::buttonTypeRow, Button::toggleButton));
        ASSERT_FALSE(button->ZisRepeatSend());
        const auto element = parse("<COMPONENT DEF_ID=\"112005\"" + r.attributes + "/>");
        ASSERT_TRUE(button->ZloadXMLAttribute(*element));
        EXPECT_EQ(button->ZisRepeatSend(), r.repeats) << r.attributes;
    }
}

TEST(ControlButtons, EveryTypeReadsBackAsItWasWritten)
{
    ButtonDefinitions definitions;
    const auto png = pngText();
    const std::string common = " BUTTON_TEXT=\"Off &amp; &lt;out&gt;\" BUTTON_ON_TEXT=\"&quot;On&quot;\""
                               " BUTTON_OFF_COLOR=\"Red\" BUTTON_IMG_NAME=\"off.png\" BUTTON_ON_IMG_NAME=\"on.png\""
                               " BUTTON_IMG_DATA=\""
        + png + "\" BUTTON_ON_IMG_DATA=\"" + png
        + "\" IMG_SYS=\"TRUE\" REVERSE=\"TRUE\" BUTTON_MIN_HOLD_TIME=\"80\""
          " BUTTON_REPEAT_TIME=\"250\" DEF_NAME=\"Lib &amp; &quot;x&quot;\"";
    for (int type = 0; type <= 14; ++type)
    {
        auto first = loadedButton(" BUTTON_TYPE=\"" + std::to_string(type) + "\"" + common);
        const auto text = ZPanelTest::writtenWithName(*first);
        EXPECT_EQ(xmllintComplaint(text), "") << text;
        auto second = make<Button>(112005);
        ASSERT_TRUE(second->ZloadXML(*parse(text)));
        EXPECT_EQ(ZPanelTest::writtenWithName(*second), text);
        EXPECT_EQ(second->ZgetDefinitionName(), "Lib & \"x\"");
        EXPECT_EQ(second->ZgetOffLabel(), "Off & <out>");

        // Pictures only for the image kinds, the on picture only for those with two.
        const bool offImage = type == 7 || type == 8 || type == 12, onImage = type == 8 || type == 12;
        EXPECT_EQ(text.find(" BUTTON_IMG_NAME=") != std::string::npos, offImage) << type;
        EXPECT_EQ(text.find(" BUTTON_IMG_DATA=") != std::string::npos, offImage) << type;
        EXPECT_EQ(text.find(" IMG_SYS=") != std::string::npos, offImage) << type;
        EXPECT_EQ(text.find(" BUTTON_ON_IMG_NAME=") != std::string::npos, onImage) << type;
        EXPECT_EQ(text.find(" BUTTON_ON_IMG_DATA=") != std::string::npos, onImage) << type;
        EXPECT_EQ(text.find(" ON_IMG_SYS=") != std::string::npos, false) << type; // read as not "TRUE"
        if (offImage)
        {
            EXPECT_EQ(second->ZgetOffImageData(), pngOf(2, 2));
        }
    }

    // The order of the button's own attributes; NAME and DEF_NAME only with the definition-name
    // flag.
    auto image = loadedButton(" BUTTON_TYPE=\"12\" BUTTON_TEXT=\"A\" BUTTON_ON_TEXT=\"B\" BUTTON_OFF_COLOR=\"Red\""
                              " BUTTON_IMG_NAME=\"o&quot;ff.png\" BUTTON_ON_IMG_NAME=\"on.png\" BUTTON_IMG_DATA=\""
                              + png + "\" BUTTON_ON_IMG_DATA=\"" + png
                              + "\" IMG_SYS=\"TRUE\" ON_IMG_SYS=\"TRUE\" REVERSE=\"TRUE\" BUTTON_MIN_HOLD_TIME=\"51\""
                                " BUTTON_REPEAT_TIME=\"1\" DEF_NAME=\"Lib\"");
    EXPECT_EQ(buttonOwnAttributes(*image),
              " BUTTON_TEXT=\"A\" BUTTON_ON_TEXT=\"B\" BUTTON_OFF_COLOR=\"Red\" BUTTON_IMG_NAME=\"o&quot;ff.png\""
              " BUTTON_ON_IMG_NAME=\"on.png\" BUTTON_IMG_DATA=\""
                  + png + "\" BUTTON_ON_IMG_DATA=\"" + png
                  + "\" IMG_SYS=\"TRUE\" ON_IMG_SYS=\"TRUE\" BUTTON_TYPE=\"12\" NAME=\"A\" REVERSE=\"TRUE\""
                    " BUTTON_MIN_HOLD_TIME=\"51\" BUTTON_REPEAT_TIME=\"1\" DEF_NAME=\"Lib\"");
    const auto plain = written(*image);
    EXPECT_EQ(plain.find(" NAME=\"A\""), std::string::npos) << plain;
    EXPECT_EQ(plain.find("DEF_NAME"), std::string::npos) << plain;

    // Every cut of the writer fails the whole write.
    EXPECT_TRUE(failsAtEveryCut(*image, written(*image).size()));
}

TEST(ControlButtons, AHostileImageBlockIsLeftOutAndTheButtonStillLoads)
{
    ButtonDefinitions definitions;
    ZLogCapture log;
    auto button = loadedButton(" BUTTON_TYPE=\"8\" BUTTON_IMG_NAME=\"a.png\" BUTTON_IMG_DATA=\"2000000000.AAAA\""
                               " BUTTON_ON_IMG_DATA=\"12.\" BUTTON_TEXT=\"Still here\"");
    EXPECT_EQ(button->ZgetButtonType(), 8);
    EXPECT_EQ(button->ZgetOffLabel(), "Still here");
    EXPECT_EQ(button->ZgetOffImageData().getSize(), 0u);
    EXPECT_EQ(button->ZgetOnImageData().getSize(), 0u);
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line)
                            { return line.rfind("ZControlButtonComponent::ZloadXMLAttribute", 0) == 0; }),
              2);
}

TEST(ControlButtons, HoldTimesAboveTheShortestAreWrittenAndShorterOnesRaised)
{
    ButtonDefinitions definitions;
    const struct
    {
        int row;
        juce::var value;
        bool taken;
        int stored;
        const char* writtenKey;
    } edits[] = {
        { 176, 20, true, 50, nullptr },
        { 176, 50, false, 50, nullptr },
        { 176, 51, true, 51, " BUTTON_MIN_HOLD_TIME=\"51\"" },
        { 176, 1e12, true, 2147483647, " BUTTON_MIN_HOLD_TIME" },
        { 177, 0, false, 0, nullptr },
        { 177, 40, true, 40, " BUTTON_REPEAT_TIME=\"40\"" },
    };
    for (const auto& edit : edits)
    {
        auto button = loadedButton(" BUTTON_TYPE=\"13\"");
        EXPECT_EQ(button->ZsetPropertyValue(edit.row, edit.value), edit.taken)
            << edit.row << " " << edit.value.toString();
        EXPECT_EQ(edit.row == 176 ? button->ZgetMinHoldTime() : button->ZgetRepeatTime(), edit.stored);
        const auto text = written(*button);
        const char* key = edit.row == 176 ? " BUTTON_MIN_HOLD_TIME" : " BUTTON_REPEAT_TIME";
        EXPECT_EQ(text.find(edit.writtenKey != nullptr ? edit.writtenKey : key) != std::string::npos,
                  edit.writtenKey != nullptr)
            << text;
    }
}

//==============================================================================
TEST(ControlButtons, PicturesComeFromTheProgramOrAFileAndOnlyAFilesBytesAreSaved)
{
    ButtonDefinitions definitions;
    ZTempFolder folder;
    const auto png = pngOf(3, 3);
    const auto file = folder.ZgetChildFile("logo.png");
    ASSERT_TRUE(file.replaceWithData(png.getData(), png.getSize()));

    auto button = loadedButton(" BUTTON_TYPE=\"8\"");
    juce::String error;
    EXPECT_FALSE(button->ZloadOffImage(error));
    EXPECT_EQ(error, "No image name specified. Please retry.");

    // An embedded picture is taken from the program again: no bytes in the file.
    ASSERT_TRUE(button->ZsetPropertyValue(Button::offImageRow, "Pot_png"));
    EXPECT_TRUE(button->ZisOffImagePending());
    EXPECT_FALSE(button->ZisOffImageReady());
    EXPECT_TRUE(button->ZloadOffImage(error)) << error;
    EXPECT_TRUE(button->ZisOffImageReady());
    EXPECT_EQ(written(*button).find("BUTTON_IMG_DATA"), std::string::npos);

    // A user's picture (by its plain name in the data folder) is saved with the button.
    const juce::File dataFolder(ZSystemSettings::Zget().ZgetApplicationDataFolder());
    ASSERT_TRUE(dataFolder.createDirectory());
    const auto name = "logo-" + juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()) + ".png";
    ASSERT_TRUE(file.copyFileTo(dataFolder.getChildFile(name)));
    ASSERT_TRUE(button->ZsetPropertyValue(Button::onImageRow, name));
    EXPECT_FALSE(button->ZisOnImageReady());
    EXPECT_TRUE(button->ZloadOnImage(error)) << error;
    EXPECT_TRUE(dataFolder.getChildFile(name).deleteFile());
    EXPECT_TRUE(button->ZisOnImageReady());
    EXPECT_NE(written(*button).find(" BUTTON_ON_IMG_DATA=\"" + ZMemoryBlockText::ZtoText(png).toStdString() + "\""),
              std::string::npos);

    // A name nothing holds leaves the bytes and the pending flag.
    ASSERT_TRUE(button->ZsetPropertyValue(Button::onImageRow, "nowhere.png"));
    EXPECT_FALSE(button->ZloadOnImage(error));
    EXPECT_TRUE(error.startsWith("Image File Not Found:")) << error;
    EXPECT_TRUE(button->ZisOnImagePending());
    EXPECT_EQ(button->ZgetOnImageData(), png);

    // The one picture reader's limit: 2 MiB is taken, a byte more refused with the size.
    auto padded = png;
    padded.setSize(2097152, true);
    ASSERT_TRUE(file.replaceWithData(padded.getData(), padded.getSize()));
    EXPECT_TRUE(button->ZreadOffImageFile(file.getFullPathName(), error)) << error;
    EXPECT_EQ(button->ZgetOffImageData().getSize(), 2097152u);
    padded.setSize(2097153, true);
    ASSERT_TRUE(file.replaceWithData(padded.getData(), padded.getSize()));
    EXPECT_FALSE(button->ZreadOnImageFile(file.getFullPathName(), error));
    EXPECT_EQ(error, "Image File larger than 2M image size limit, size =2097153");
    EXPECT_EQ(button->ZgetOnImageData(), png);

    // Text named like a picture is no picture.
    const auto notes = folder.ZgetChildFile("notes.png");
    ASSERT_TRUE(notes.replaceWithText("password=1"));
    EXPECT_FALSE(button->ZreadOnImageFile(notes.getFullPathName(), error));
    EXPECT_EQ(button->ZgetOnImageData(), png);
}

TEST(ControlButtons, APanelExportTakesTheOffThenTheOnPictureAndNothingOfATextButton)
{
    ButtonDefinitions definitions;
    const auto png = pngText();
    ZQuarvinePanelImageConfig images;
    int warning = 0;
    juce::String messages;

    auto text = loadedButton(" BUTTON_TYPE=\"4\" BUTTON_TEXT=\"Mute\"");
    EXPECT_TRUE(text->ZexportPanelImages(images, warning, messages));
    EXPECT_EQ(images.ZgetImages().size(), 0);

    auto toggle = loadedButton(" BUTTON_TYPE=\"8\" BUTTON_IMG_NAME=\"off.png\" BUTTON_ON_IMG_NAME=\"on.png\""
                               " BUTTON_IMG_DATA=\""
                               + png + "\" BUTTON_ON_IMG_DATA=\"" + png + "\"");
    ASSERT_FALSE(toggle->ZisOffImageSystem());
    EXPECT_TRUE(toggle->ZexportPanelImages(images, warning, messages));
    EXPECT_EQ(toggle->ZgetOffImageName(), "PanelImage_1.img");
    EXPECT_EQ(toggle->ZgetOnImageName(), "PanelImage_2.img");
    EXPECT_TRUE(toggle->ZisOffImageSystem());
    EXPECT_TRUE(toggle->ZisOnImageSystem());
    EXPECT_EQ(warning, 0);

    // A named picture without bytes is reported, whatever the kind, and the export goes on.
    auto unread = loadedButton(" BUTTON_TYPE=\"1\" BUTTON_IMG_NAME=\"gone.png\" BUTTON_ON_IMG_NAME=\"gone2.png\"");
    EXPECT_TRUE(unread->ZexportPanelImages(images, warning, messages));
    EXPECT_EQ(warning, 1);
    EXPECT_EQ(messages, "Empty Image detected. Image name:gone.png\nEmpty Image detected. Image name:gone2.png\n");
    EXPECT_EQ(images.ZgetImages().size(), 2);
}

TEST(ControlButtons, ACloneTakesEverythingButTheDefinitionName)
{
    ButtonDefinitions definitions;
    const auto png = pngText();
    auto button = loadedButton(" BUTTON_TYPE=\"12\" BUTTON_TEXT=\"A\" BUTTON_ON_TEXT=\"B\" BUTTON_OFF_COLOR=\"Red\""
                               " BUTTON_IMG_NAME=\"off.png\" BUTTON_ON_IMG_NAME=\"on.png\" BUTTON_IMG_DATA=\""
                               + png
                               + "\" IMG_SYS=\"TRUE\" REVERSE=\"TRUE\" BUTTON_MIN_HOLD_TIME=\"90\""
                                 " BUTTON_REPEAT_TIME=\"30\" DEF_NAME=\"Lib\"");
    ASSERT_TRUE(button->ZsetPropertyValue(Button::onImageRow, "other.png"));
    auto copy = make<Button>(112005);
    button->ZobjectClone(*copy, true);
    EXPECT_EQ(writtenAttributes(*copy), writtenAttributes(*button));
    EXPECT_EQ(copy->ZgetOffImageData(), pngOf(2, 2));
    EXPECT_TRUE(copy->ZisOnImagePending());
    EXPECT_EQ(copy->ZgetDefinitionName(), "");

    // A clone into itself keeps everything.
    button->ZobjectClone(*button, true);
    EXPECT_EQ(button->ZgetOffImageData(), pngOf(2, 2));

    ZLogCapture log;
    auto other = make<ZControlDialComponent>(112000);
    ASSERT_NE(other, nullptr);
    button->ZobjectClone(*other, true);
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ZControlButtonComponent::ZobjectClone: Invalid object type!"),
              lines.end());
}

//==============================================================================
TEST(ControlButtons, RowsFollowTheType)
{
    ButtonDefinitions definitions;
    const struct
    {
        int type;
        std::vector<int> shown, hidden;
    } cases[] = {
        { 1, { 88, 79, 32, 26 }, { 78, 80, 81, 82, 176, 177 } },
        { 2, { 79, 26 }, { 78, 82 } },
        { 4, { 78, 79, 32 }, { 26, 27, 80, 81, 82, 176 } },
        { 5, { 78, 79, 82 }, { 26, 176 } },
        { 7, { 81, 26 }, { 78, 79, 80, 82 } },
        { 8, { 80, 81 }, { 78, 79, 26 } },
        { 10, { 78, 79, 82 }, { 176 } },
        { 11, { 78, 79, 82, 176, 177 }, { 26, 80 } },
        { 12, { 80, 81, 176, 177 }, { 78, 79, 82 } },
        { 13, { 78, 79, 82, 176, 177 }, { 26 } },
        { 99, { 88, 79, 32 }, { 78, 26, 27, 82, 176 } },
    };
    for (const auto& c : cases)
    {
        auto button = loadedButton(" BUTTON_TYPE=\"" + std::to_string(c.type) + "\"");
        for (const int row : c.shown)
            EXPECT_TRUE(hasRow(*button, row)) << row << " of type " << c.type;
        for (const int row : c.hidden)
            EXPECT_FALSE(hasRow(*button, row)) << row << " of type " << c.type;
    }

    // A parameter with value names offers them for the action value.
    auto named = boundButton(1, " BUTTON_TYPE=\"1\" VALUE=\"2\"");
    named->ZsetValue(2);
    ZObjectPropertySet properties;
    ASSERT_TRUE(named->ZfillPropertyList(properties, true, true));
    EXPECT_FALSE(hasRow(*named, 26));
    const auto* slot = properties.ZgetSlot(27);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->ZgetValue().toString(), "Mid");
    EXPECT_EQ(slot->ZgetChoiceNames(), juce::StringArray({ "Off", "Low", "Mid", "High" }));
    EXPECT_EQ(slot->ZgetChoiceValues(), juce::Array<int>({ 1, 2, 3, 4 }));
}

TEST(ControlButtons, ATypeChangeSetsTheActionValueAndTheRange)
{
    ButtonDefinitions definitions;
    const auto range = std::string(" MAX=\"90\" MIN=\"20\" STEP=\"5\" VALUE=\"40\"");
    const struct
    {
        int from, to;
        int value;
        bool rangeReset, repeats;
    } cases[] = {
        { 4, 1, 20, true, true }, // toggle to push: the lowest value, taken before the reset
        { 11, 7, 20, true, true }, // momentary to push
        { 1, 4, -1, false, false }, // push to toggle: no action value
        { 9, 12, -1, false, false }, { 2, 3, 40, true, true }, // push to push keeps the value
        { 4, 8, 40, false, false },
    };
    for (const auto& c : cases)
    {
        auto button = loadedButton(" BUTTON_TYPE=\"" + std::to_string(c.from) + "\"" + range);
        ASSERT_EQ(button->ZgetValue(), 40);
        ASSERT_EQ(button->ZgetControlMinimum(), 20);
        button->ZsetModifiedFlag(false);
        EXPECT_TRUE(button->ZsetPropertyValue(Button::buttonTypeRow, c.to));
        EXPECT_TRUE(button->ZisModified());
        EXPECT_EQ(button->ZgetButtonType(), c.to);
        EXPECT_EQ(button->ZgetValue(), c.value) << c.from << " to " << c.to;
        EXPECT_EQ(button->ZgetControlMinimum(), c.rangeReset ? ZControlBaseComponent::noMinimum : 20);
        EXPECT_EQ(button->ZgetControlMaximum(), c.rangeReset ? ZControlBaseComponent::noMaximum : 90);
        EXPECT_EQ(button->ZgetControlStep(), c.rangeReset ? ZControlBaseComponent::noStep : 5);
        EXPECT_EQ(button->ZisRepeatSend(), c.repeats) << c.from << " to " << c.to;
        EXPECT_FALSE(button->ZsetPropertyValue(Button::buttonTypeRow, c.to));
    }
}

TEST(ControlButtons, EditsTakeTheirValues)
{
    ButtonDefinitions definitions;
    auto button = boundButton(0, " BUTTON_TYPE=\"1\" BUTTON_TEXT=\"Go\"");
    const struct
    {
        int row;
        juce::var value;
        bool taken;
    } edits[] = {
        { 79, "Go", true },   { 78, "On", true }, { 78, "On", true },    { 82, "Blue", true },  { 82, "DEFAULT", true },
        { 32, true, true },   { 32, true, true }, { 81, "a.png", true }, { 80, "b.png", true }, { 26, "abc", false },
        { 26, "1e2", false }, { 26, "30", true }, { 26, "30", false },   { 27, "Mid", false },  { 999, 1, false },
    };
    for (const auto& edit : edits)
    {
        button->ZsetModifiedFlag(false);
        EXPECT_EQ(button->ZsetPropertyValue(edit.row, edit.value), edit.taken)
            << edit.row << " " << edit.value.toString();
        EXPECT_EQ(button->ZisModified(), edit.taken) << edit.row;
    }
    EXPECT_EQ(button->ZgetOffLabel(), "Go");
    EXPECT_EQ(button->ZgetOnLabel(), "On");
    EXPECT_EQ(button->ZgetOffColour(), "");
    EXPECT_TRUE(button->ZisReversed());
    EXPECT_EQ(button->ZgetOffImageName(), "a.png");
    EXPECT_TRUE(button->ZisOffImagePending());
    EXPECT_TRUE(button->ZisOnImagePending());
    EXPECT_EQ(button->ZgetValue(), 30);

    auto named = boundButton(1, " BUTTON_TYPE=\"2\"");
    EXPECT_TRUE(named->ZsetPropertyValue(27, "High"));
    EXPECT_EQ(named->ZgetValue(), 3);
    EXPECT_FALSE(named->ZsetPropertyValue(27, "High"));
    EXPECT_FALSE(named->ZsetPropertyValue(27, "high"));
}
