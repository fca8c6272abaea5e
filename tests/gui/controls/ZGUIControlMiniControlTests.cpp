#include "ZGUIControlTestSupport.h"

#include "definitions/ZDSPParameterDefinition.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/controls/ZControlSelectThumb.h"
#include "gui/controls/ZGUIControlMiniControls.h"
#include "model/ZProjectPreset.h"
#include "panels/ZControlButtonComponent.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZControlMiniControls.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZGUIControlTest;

namespace
{
// Definition ids of the placeholder models and of the dragged widgets.
constexpr int miniButtonId = 113000, miniDialId = 113001, canButtonId = 113004, canDialId = 113005;
constexpr int dialModelId = 112000, buttonModelId = 112005;
// GAIN___0 marks Gain for knobs and Mute for keys; Polarity for neither.
constexpr int miniMuteParameter = 1;

/** A DSP_CONTROL child of GAIN___0 of a DSP type on a device (its component id). */
std::string parameterXml(int parameter, int dspType, int device = 0, int channel = 0)
{
    return "<DSP_CONTROL MN=\"GAIN___0\" MID=\"1\" MT=\"0\" C=\"" + std::to_string(channel) + "\" A=\"0\" P=\""
        + std::to_string(parameter) + "\" DSP_TYPE=\"" + std::to_string(dspType) + "\""
        + (device != 0 ? " DEVICE_PERM_ID=\"" + std::to_string(device) + "\"" : std::string()) + "/>";
}

/** Marks a parameter definition of GAIN___0 as usable by keys and knobs alike. */
void markForKeysAndKnobs(ZControlBaseComponent& control)
{
    auto* definition = dynamic_cast<ZDSPParameterDefinition*>(control.ZgetDefinitionCache());
    ASSERT_NE(definition, nullptr);
    const auto element = juce::parseXML(R"(<DSP_PARAMETER ID="2" NAME="Polarity" VT="1" D_MIN="0" D_MAX="1"
        D_STEP="1" MODTYPE="0" DEFAULT="0" MINI_CONTROL_TYPE="MINI_CONTROL_DIAL_BUTTON"/>)");
    ASSERT_NE(element, nullptr);
    definition->ZloadXML(element.get());
    ASSERT_EQ(definition->ZgetMiniControlType(), ZMINI_CONTROL_DIAL_BUTTON);
}

class ZGUIControlMiniControlTest : public ControlWindowTest
{
protected:
    /** A placeholder model (white face, so that the tint shows on a known colour) and its view, made
        by the factory from the model's view type. */
    ZGUIControlComponent* placeholder(int definitionId, const std::string& parameters = {},
                                      juce::Point<int> at = { 20, 20 }, int mode = 0)
    {
        auto* model = scene.addWidget<ZControlBaseComponent>(definitionId, " COMP_COLOR=\"white\"", parameters, 80, 40);
        return model != nullptr ? scene.showMade<ZGUIControlComponent>(model, mode, at) : nullptr;
    }

    ZDragAndDropData& preset(ZProjectPreset& presetToDrag)
    {
        presetDrag.ZsetData(&presetToDrag);
        return presetDrag;
    }

    /** A real drag of the view (in drag-out mode) onto the target, released over it. */
    void dragOnto(ZGUIControlComponent& dragged, ZGUIControlComponent& target)
    {
        dragged.ZsetDisplayMode(2, true);
        window.press(dragged, { 10, 10 });
        window.dragTo(dragged, { 30, 20 }, 4);
        window.dragTo(target, { 30, 20 }, 8);
        hoveredDuringDrag = target.ZgetOverlay(ZControlSelectThumb::designCover)->ZisDragHovering();
        window.release();
        ZpumpMessages(50);
        dragged.ZsetDisplayMode(0, true);
    }

    juce::Colour centreOf(const ZGUIControlComponent& view)
    {
        view.getTopLevelComponent()->repaint();
        ZpumpMessages(10);
        const auto centre = view.getBounds().getCentre();
        return window.snapshot().getPixelAt(centre.x, centre.y);
    }

    ZDragAndDropData presetDrag { ZDragAndDropData::projectPreset };
    bool hoveredDuringDrag = false;
};

const juce::Colour assignedTint = juce::Colours::white.overlaidWith(juce::Colour(0xFF008000).withAlpha(0.5f));
const juce::Colour emptyTint = juce::Colours::white.overlaidWith(juce::Colour(0xFFFFC0CB).withAlpha(0.3f));
} // namespace

TEST_F(ZGUIControlMiniControlTest, theFactoryMakesTheViewOfEachPlaceholderModel)
{
    EXPECT_NE(dynamic_cast<ZGUIControlMiniButtonComponent*>(placeholder(miniButtonId)), nullptr);
    EXPECT_NE(dynamic_cast<ZGUIControlMiniDialComponent*>(placeholder(miniDialId)), nullptr);
    EXPECT_NE(dynamic_cast<ZGUIControlCANButtonComponent*>(placeholder(canButtonId)), nullptr);
    EXPECT_NE(dynamic_cast<ZGUIControlCANDialComponent*>(placeholder(canDialId)), nullptr);
}

TEST_F(ZGUIControlMiniControlTest, dragInterestFollowsFamilyHardwareDeviceAndParameter)
{
    auto* miniButton = placeholder(miniButtonId, {}, { 20, 20 });
    auto* miniDial = placeholder(miniDialId, {}, { 20, 80 });
    auto* canButton = placeholder(canButtonId, {}, { 20, 140 });
    auto* canDial = placeholder(canDialId, {}, { 20, 200 });
    auto* assignedMini = placeholder(miniButtonId, parameterXml(miniMuteParameter, 0), { 20, 260 });
    auto* assignedCAN = placeholder(canDialId, parameterXml(gainParameter, 1), { 120, 260 });
    ASSERT_NE(assignedCAN, nullptr);

    auto* mute = showControl(buttonModelId, {}, parameterXml(miniMuteParameter, 0), { 300, 20 });
    auto* muteToo = showControl(buttonModelId, {}, parameterXml(miniMuteParameter, 0), { 400, 20 });
    auto* muteOtherChannel = showControl(buttonModelId, {}, parameterXml(miniMuteParameter, 0, 0, 3), { 300, 80 });
    auto* gain = showControl(dialModelId, {}, parameterXml(gainParameter, 0), { 400, 80 });
    auto* polarity = showControl(buttonModelId, {}, parameterXml(polarityParameter, 0), { 300, 140 });
    auto* canMute = showControl(buttonModelId, {}, parameterXml(miniMuteParameter, 1), { 400, 140 });
    auto* canGain = showControl(dialModelId, {}, parameterXml(gainParameter, 1), { 300, 200 });
    auto* canGainElsewhere = showControl(dialModelId, {}, parameterXml(gainParameter, 2, 7), { 400, 200 });
    auto* canMuteElsewhere = showControl(buttonModelId, {}, parameterXml(miniMuteParameter, 1, 7), { 300, 260 });

    struct Case
    {
        const char* what;
        ZGUIControlComponent* target;
        std::initializer_list<ZGUIControlComponent*> dragged;
        bool accepted;
    };
    const Case cases[] = {
        { "two views of one key parameter onto an empty mini key", miniButton, { mute, muteToo }, true },
        { "two views of different parameters onto an empty mini key", miniButton, { mute, muteOtherChannel }, false },
        { "a knob parameter onto a mini key", miniButton, { gain }, false },
        { "a parameter for neither onto a mini key", miniButton, { polarity }, false },
        { "a knob parameter onto a mini knob", miniDial, { gain }, true },
        { "a key parameter onto a mini knob", miniDial, { mute }, false },
        { "a CAN control onto a mini key", miniButton, { canMute }, false },
        { "a mini control onto a CAN key", canButton, { mute }, false },
        { "a key of the page's device onto a CAN key", canButton, { canMute }, true },
        { "a key of another device onto a CAN key", canButton, { canMuteElsewhere }, false },
        { "a knob of the page's device onto a CAN knob", canDial, { canGain }, true },
        { "a knob of another device onto a CAN knob", canDial, { canGainElsewhere }, false },
        { "the assigned parameter again", assignedMini, { muteToo }, true },
        { "another parameter onto an assigned mini key", assignedMini, { muteOtherChannel }, false },
        { "another parameter onto an assigned CAN knob", assignedCAN, { canGainElsewhere }, false },
        { "nothing dragged", miniDial, {}, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.target->ZisInterestedInControlDrop(&draggingViews(c.dragged)), c.accepted) << c.what;
    EXPECT_FALSE(miniButton->ZisInterestedInControlDrop(nullptr));
}

TEST_F(ZGUIControlMiniControlTest, aParameterForKeysAndKnobsGoesOntoBothInBothFamilies)
{
    auto* miniButton = placeholder(miniButtonId, {}, { 20, 20 });
    auto* miniDial = placeholder(miniDialId, {}, { 20, 80 });
    auto* canButton = placeholder(canButtonId, {}, { 20, 140 });
    auto* canDial = placeholder(canDialId, {}, { 20, 200 });
    auto* mini = showControl(buttonModelId, {}, parameterXml(polarityParameter, 0), { 300, 20 });
    auto* can = showControl(buttonModelId, {}, parameterXml(polarityParameter, 1), { 300, 80 });
    ASSERT_NE(can, nullptr);
    markForKeysAndKnobs(*mini->ZgetControlModel());

    EXPECT_TRUE(miniButton->ZisInterestedInControlDrop(&draggingViews({ mini })));
    EXPECT_TRUE(miniDial->ZisInterestedInControlDrop(&draggingViews({ mini })));
    EXPECT_TRUE(canButton->ZisInterestedInControlDrop(&draggingViews({ can })));
    EXPECT_TRUE(canDial->ZisInterestedInControlDrop(&draggingViews({ can })));
    EXPECT_FALSE(canDial->ZisInterestedInControlDrop(&draggingViews({ mini }))) << "the family's DSP type still counts";
}

TEST_F(ZGUIControlMiniControlTest, aPresetGoesOntoAnEmptyMiniKeyOnly)
{
    scene.namePresets(6);
    auto* recalled = scene.project->ZgetPresetContainer()->ZgetProjectPreset(5);
    ASSERT_NE(recalled, nullptr);
    auto* key = placeholder(miniButtonId, {}, { 20, 20 });
    auto* assigned = placeholder(miniButtonId, parameterXml(miniMuteParameter, 0), { 20, 80 });
    auto* knob = placeholder(miniDialId, {}, { 20, 140 });
    auto* canKey = placeholder(canButtonId, {}, { 20, 200 });
    auto* canKnob = placeholder(canDialId, {}, { 20, 260 });

    EXPECT_FALSE(assigned->ZisInterestedInControlDrop(&preset(*recalled)));
    EXPECT_FALSE(assigned->ZcontrolDropped(&preset(*recalled)));
    EXPECT_EQ(assigned->ZgetControlModel()->ZgetParameterCount(), 1);
    EXPECT_FALSE(assigned->ZgetControlModel()->ZisToAllDevices());
    for (auto* refusing : { knob, canKey, canKnob })
        EXPECT_FALSE(refusing->ZisInterestedInControlDrop(&preset(*recalled)));

    ASSERT_TRUE(key->ZisInterestedInControlDrop(&preset(*recalled)));
    key->ZhandleControlDrop(1, &preset(*recalled));
    auto* model = dynamic_cast<ZControlMiniButtonComponent*>(key->ZgetControlModel());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->ZgetParameterCount(), 1);
    const auto* identity = dynamic_cast<const ZDSPZanvorParameterID*>(model->ZgetParameter(0));
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(identity->ZgetModuleName(), "CPU____0");
    EXPECT_EQ(identity->ZgetModuleID(), 1);
    EXPECT_EQ(identity->ZgetDevicePermID(), 0);
    EXPECT_EQ(identity->ZgetModuleType(), 7);
    EXPECT_EQ(identity->ZgetChannelID(), 255);
    EXPECT_EQ(identity->ZgetAuxID(), 0);
    EXPECT_EQ(identity->ZgetParamID(), 0);
    EXPECT_TRUE(model->ZisToAllDevices());
    EXPECT_EQ(model->ZgetValue(), 5);
    EXPECT_TRUE(model->ZisAction());
    EXPECT_FALSE(key->ZisInterestedInControlDrop(&preset(*recalled))) << "the key has its parameter now";
}

TEST_F(ZGUIControlMiniControlTest, anEmptyMiniKeyTakesItsSwitchingFromTheDroppedControl)
{
    struct Case
    {
        const char* what;
        int definitionId;
        std::string attributes;
        int parameter;
        bool action;
        int value;
    };
    // Mute and Polarity run from 0 to 1: a MIN inside wins, none leaves the definition's 0.
    const Case cases[] = {
        { "a toggle", buttonModelId, " BUTTON_TYPE=\"4\" VALUE=\"1\" MIN=\"1\"", miniMuteParameter, false, -1 },
        { "a momentary key", buttonModelId, " BUTTON_TYPE=\"13\" VALUE=\"1\"", miniMuteParameter, false, -1 },
        { "an action key", buttonModelId, " BUTTON_TYPE=\"1\" VALUE=\"0\" MIN=\"1\"", miniMuteParameter, true, 1 },
        { "a push key", buttonModelId, " BUTTON_TYPE=\"2\" VALUE=\"1\"", miniMuteParameter, true, 0 },
        { "an image toggle", buttonModelId, " BUTTON_TYPE=\"8\"", miniMuteParameter, false, -1 },
        { "a round momentary key", buttonModelId, " BUTTON_TYPE=\"11\"", miniMuteParameter, false, -1 },
        { "a custom push key", buttonModelId, " BUTTON_TYPE=\"9\" MIN=\"1\"", miniMuteParameter, true, 1 },
        { "a knob", dialModelId, " DIAL_TYPE=\"1\" MIN=\"1\"", polarityParameter, true, 1 },
        { "a knob without a minimum", dialModelId, " DIAL_TYPE=\"1\"", polarityParameter, true, 0 },
    };
    int y = 10;
    for (const auto& c : cases)
    {
        scene.clearCanvas();
        auto* target = placeholder(miniButtonId, {}, { 20, y });
        auto* dragged = showControl(c.definitionId, c.attributes, parameterXml(c.parameter, 0), { 300, y });
        ASSERT_NE(dragged, nullptr) << c.what;
        if (c.parameter == polarityParameter)
            markForKeysAndKnobs(*dragged->ZgetControlModel());

        ASSERT_TRUE(target->ZisInterestedInControlDrop(&draggingViews({ dragged }))) << c.what;
        target->ZhandleControlDrop(1, &draggingViews({ dragged }));
        auto* key = dynamic_cast<ZControlMiniButtonComponent*>(target->ZgetControlModel());
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->ZgetParameterCount(), 1) << c.what;
        EXPECT_EQ(key->ZisAction(), c.action) << c.what;
        EXPECT_EQ(key->ZgetValue(), c.value) << c.what;
    }
}

TEST_F(ZGUIControlMiniControlTest, realDragsAssignPlaceholdersOfBothFamiliesAndTheTintFollows)
{
    auto* miniKey = placeholder(miniButtonId, {}, { 20, 20 });
    auto* canKnob = placeholder(canDialId, {}, { 20, 120 });
    auto* toggle = showControl(buttonModelId, " BUTTON_TYPE=\"5\"", parameterXml(miniMuteParameter, 0), { 300, 20 });
    auto* canGain = showControl(dialModelId, {}, parameterXml(gainParameter, 1), { 300, 120 });
    auto* foreignGain = showControl(dialModelId, {}, parameterXml(gainParameter, 1, 9), { 300, 220 });
    ASSERT_NE(foreignGain, nullptr);

    EXPECT_TRUE(near(centreOf(*miniKey), emptyTint)) << centreOf(*miniKey).toString();
    EXPECT_TRUE(near(centreOf(*canKnob), emptyTint)) << centreOf(*canKnob).toString();

    dragOnto(*toggle, *miniKey);
    EXPECT_TRUE(hoveredDuringDrag);
    auto* key = dynamic_cast<ZControlMiniButtonComponent*>(miniKey->ZgetControlModel());
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->ZgetParameterCount(), 1);
    EXPECT_TRUE(key->ZisSameParameter(*toggle->ZgetControlModel()));
    EXPECT_FALSE(key->ZisAction());
    EXPECT_EQ(key->ZgetValue(), -1);
    // The drop selected the placeholder; the tint is checked without the selection's over it.
    EXPECT_TRUE(miniKey->ZisSelected());
    miniKey->ZsetSelected(false);
    EXPECT_TRUE(near(centreOf(*miniKey), assignedTint)) << centreOf(*miniKey).toString();

    dragOnto(*foreignGain, *canKnob);
    EXPECT_FALSE(hoveredDuringDrag) << "a control of another device";
    EXPECT_EQ(canKnob->ZgetControlModel()->ZgetParameterCount(), 0);

    dragOnto(*canGain, *canKnob);
    EXPECT_TRUE(hoveredDuringDrag);
    EXPECT_EQ(canKnob->ZgetControlModel()->ZgetParameterCount(), 1);
    canKnob->ZsetSelected(false);
    EXPECT_TRUE(near(centreOf(*canKnob), assignedTint)) << centreOf(*canKnob).toString();
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ZGUIControlMiniControlTest, clearControlIsOfferedOutsideOperateModeAndEmptiesThePlaceholder)
{
    const auto clearItem = [](ZGUIControlComponent& view) -> std::pair<bool, bool>
    {
        juce::PopupMenu menu;
        view.ZfillPopupMenu(menu);
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().itemID == ZGUIControlMiniControlComponent::clearControlItem)
                return { true, it.getItem().isEnabled };
        return { false, false };
    };

    for (const int definitionId : { miniButtonId, miniDialId, canButtonId, canDialId })
    {
        scene.clearCanvas();
        const int dspType = definitionId == miniButtonId || definitionId == miniDialId ? 0 : 1;
        auto* assigned = placeholder(definitionId, parameterXml(miniMuteParameter, dspType), { 20, 20 });
        auto* empty = placeholder(definitionId, {}, { 20, 120 });
        ASSERT_NE(empty, nullptr);

        EXPECT_EQ(clearItem(*empty), std::make_pair(true, false)) << definitionId;
        EXPECT_EQ(clearItem(*assigned), std::make_pair(true, true)) << definitionId;
        assigned->ZsetDisplayMode(1, true);
        EXPECT_FALSE(clearItem(*assigned).first) << definitionId << " in operate mode";
        assigned->ZsetDisplayMode(0, true);

        juce::PopupMenu menu;
        assigned->ZfillPopupMenu(menu);
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            if (it.getItem().itemID == ZGUIControlMiniControlComponent::clearControlItem)
            {
                EXPECT_EQ(it.getItem().text, ZgetUIText(283));
            }
        }
        assigned->ZperformPopupAction(ZGUIControlMiniControlComponent::clearControlItem);
        EXPECT_EQ(assigned->ZgetControlModel()->ZgetParameterCount(), 0) << definitionId;
        EXPECT_TRUE(near(centreOf(*assigned), emptyTint)) << definitionId << " " << centreOf(*assigned).toString();
    }
}

TEST_F(ZGUIControlMiniControlTest, theMiniLabelIsDrawnInLightGreyOverTheTint)
{
    auto* model = scene.addWidget<ZControlBaseComponent>(miniDialId, " COMP_COLOR=\"black\" MINI_LABEL=\"Volume\"",
                                                         parameterXml(gainParameter, 0), 80, 40);
    auto* labelled = scene.showMade<ZGUIControlComponent>(model, 0, { 20, 20 });
    auto* empty = placeholder(miniButtonId, {}, { 120, 20 });
    auto* canKey = placeholder(canButtonId, parameterXml(miniMuteParameter, 1), { 220, 20 });
    ASSERT_NE(canKey, nullptr);
    window.repaint();
    ZpumpMessages(20);
    const auto image = window.snapshot();
    ZWindowTest::Window::writeSnapshot(window, "mini-placeholders");

    // Some pixel of the label is the light grey itself over the dark green face.
    int grey = 0;
    for (int y = labelled->getY(); y < labelled->getBottom(); ++y)
        for (int x = labelled->getX(); x < labelled->getRight(); ++x)
            grey += near(image.getPixelAt(x, y), juce::Colour(0xFFD3D3D3), 12) ? 1 : 0;
    EXPECT_GT(grey, 5);
    EXPECT_TRUE(near(centreOf(*empty), emptyTint));
}

TEST_F(ZGUIControlMiniControlTest, aPresetDraggedFromTheLibraryMakesAnEmptyKeyRecallIt)
{
    scene.namePresets(4);
    auto* presets = scene.project->ZgetPresetContainer();
    ZComponentSelectionDisplay library(ZDefinitionLibraryManager::Zget());
    library.ZsetPresetContainer(presets);
    library.ZsetLibraryKind(ZComponentSelectionDisplay::projectPresetLibrary);
    window.place(library, { 0, 0, 250, 380 });
    window.place(scene.editor.ZgetCanvas(), { 260, 0, 340, 380 });
    auto* key = placeholder(miniButtonId, {}, { 20, 20 });
    auto* knob = placeholder(miniDialId, {}, { 20, 120 });
    ZpumpMessages(20);

    auto& root = library.ZgetTree(ZComponentSelectionDisplay::projectPresetTree);
    ASSERT_EQ(root.getNumSubItems(), 4);
    auto* leaf = root.getSubItem(2);
    const auto row = leaf->getItemPosition(true);
    const auto dragFromLeaf = [&](ZGUIControlComponent& target)
    {
        window.press(library.ZgetTreeView(), { row.getX() + 20, row.getCentreY() });
        window.dragTo(target, { 20, 10 }, 8);
        window.dragTo(target, { 30, 20 }, 4);
        window.release();
        EXPECT_TRUE(ZpumpMessagesUntil([&library] { return ! library.isDragAndDropActive(); }, 5000));
    };

    dragFromLeaf(*knob);
    EXPECT_EQ(knob->ZgetControlModel()->ZgetParameterCount(), 0) << "a knob recalls no preset";

    dragFromLeaf(*key);
    auto* model = dynamic_cast<ZControlMiniButtonComponent*>(key->ZgetControlModel());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->ZgetParameterCount(), 1);
    EXPECT_TRUE(model->ZisToAllDevices());
    EXPECT_EQ(model->ZgetValue(), 2);
    EXPECT_TRUE(model->ZisAction());
    window.removeChildComponent(&library);
}
