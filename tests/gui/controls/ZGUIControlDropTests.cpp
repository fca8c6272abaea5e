#include "ZGUIControlTestSupport.h"

#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/ZGUIDragableComponent.h"
#include "gui/controls/ZControlSelectThumb.h"
#include "gui/controls/ZGUIControlColours.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZGUIControlTest;

namespace
{
/** `count` Gain parameters of GAIN___0, on channels from `firstChannel` on. */
std::string gainChannels(int firstChannel, int count)
{
    std::string xml;
    for (int channel = firstChannel; channel < firstChannel + count; ++channel)
        xml += gainParameterXml(gainParameter, 0, channel);
    return xml;
}

class ZGUIControlDropTest : public ControlWindowTest
{
protected:
    /** A real drag of the view (in drag-out mode) onto the target, released over it. */
    void dragOnto(ZGUIControlComponent& source, ZGUIControlComponent& target)
    {
        source.ZsetDisplayMode(2, true);
        window.press(source, { 10, 10 });
        window.dragTo(source, { 30, 20 }, 4);
        window.dragTo(target, { 30, 20 }, 8);
        hoveredDuringDrag = target.ZgetOverlay(ZControlSelectThumb::designCover)->ZisDragHovering();
        const auto middle = target.getBounds().getCentre();
        pixelDuringDrag = window.snapshot().getPixelAt(middle.x, middle.y);
        pixelBeside = window.snapshot().getPixelAt(middle.x, target.getBottom() + 20);
        window.release();
        ZpumpMessages(50);
    }

    bool hoveredDuringDrag = false;
    juce::Colour pixelDuringDrag, pixelBeside;
};
} // namespace

TEST_F(ZGUIControlDropTest, droppedControlViewsMergeUpToTheLimitCheckedBeforeEachView)
{
    auto* target = scene.addControl(gainChannels(0, 31), 1);
    // Its first parameter is the target's, the five after it are new.
    auto* source = scene.addControl(gainChannels(0, 1) + gainChannels(40, 5), 2);
    auto* more = scene.addControl(gainChannels(0, 1) + gainChannels(60, 2), 3);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(more, nullptr);
    auto* targetView = scene.show(target, 0, { 20, 20 });
    auto* sourceView = scene.show(source, 0, { 300, 20 });
    auto* moreView = scene.show(more, 0, { 300, 200 });
    ASSERT_EQ(target->ZgetParameterCount(), 31);

    dragOnto(*sourceView, *targetView);
    EXPECT_TRUE(hoveredDuringDrag) << "the cover turned green under the drag";
    namespace C = ZGUIColours::Controls;
    EXPECT_TRUE(near(pixelDuringDrag, blended(pixelBeside, C::dropHover, C::dropHoverOpacity)))
        << pixelDuringDrag.toString() << " over " << pixelBeside.toString();
    EXPECT_FALSE(targetView->ZgetOverlay(ZControlSelectThumb::designCover)->ZisDragHovering());
    EXPECT_EQ(target->ZgetParameterCount(), 36) << "the limit holds before a view, not per parameter";
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(targetView->ZisSelected()) << "the target asks to be selected";
    EXPECT_FALSE(sourceView->ZisSelected());

    dragOnto(*moreView, *targetView);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(358));
    EXPECT_EQ(target->ZgetParameterCount(), 36);
}

TEST_F(ZGUIControlDropTest, viewsOfAnotherParameterAreNotAcceptedAndAViewGoneBeforeTheDropIsSkipped)
{
    auto* target = scene.addControl(gainChannels(0, 2), 1);
    auto* other = scene.addControl(gainParameterXml(polarityParameter), 2);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(other, nullptr);
    auto* targetView = scene.show(target, 0, { 20, 20 });
    auto* otherView = scene.show(other, 0, { 300, 20 });

    dragOnto(*otherView, *targetView);
    EXPECT_FALSE(hoveredDuringDrag);
    EXPECT_EQ(target->ZgetParameterCount(), 2);

    // The dragged list holds its views weakly: one deleted before the drop is never read.
    auto* gone = scene.addControl(gainChannels(0, 1) + gainChannels(10, 3), 3);
    auto* goneView = scene.show(gone, 0, { 300, 200 });
    auto& dragged = ZDraggedViews::ZgetShared();
    dragged.Zclear();
    dragged.Zadd(goneView);
    ZDragAndDropData data(ZDragAndDropData::draggedViews);
    data.ZsetData(&dragged);
    EXPECT_TRUE(targetView->ZisInterestedInControlDrop(&data));
    scene.editor.ZremoveChild(goneView);
    scene.views.pop_back();
    EXPECT_TRUE(targetView->ZcontrolDropped(&data));
    EXPECT_EQ(target->ZgetParameterCount(), 2);
}
