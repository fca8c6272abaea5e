#include "ZWindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/** Writes down every mouse and key event it gets, with the position in its own coordinates. */
class RecordingTarget final : public juce::Component, public juce::KeyListener
{
public:
    std::vector<std::string> events;

    void mouseDown(const juce::MouseEvent& e) override { record("down", e); }
    void mouseDrag(const juce::MouseEvent& e) override { record("drag", e); }
    void mouseUp(const juce::MouseEvent& e) override { record("up", e); }
    void mouseDoubleClick(const juce::MouseEvent& e) override { record("double", e); }
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override
    {
        record(wheel.deltaY > 0 ? "wheelUp" : "wheelDown", e);
    }
    bool keyPressed(const juce::KeyPress& key, juce::Component*) override
    {
        events.push_back("key " + key.getTextDescription().toStdString());
        return true;
    }

private:
    void record(const char* what, const juce::MouseEvent& e)
    {
        events.push_back(std::string(what) + " " + std::to_string(e.x) + "," + std::to_string(e.y)
                         + (e.mods.isPopupMenu() ? " popup" : ""));
    }
};
} // namespace

TEST(ZWindowTest, deliversPointerAndKeyEventsThroughTheWindowAsTheEventLoopWould)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;

    ZWindowTest::Window window;
    RecordingTarget target, neighbour;
    window.place(target, { 100, 50, 200, 100 });
    window.place(neighbour, { 320, 50, 100, 100 });
    window.addKeyListener(&target);

    // A drag that leaves the pressed component stays with it (mouse capture), in its coordinates.
    window.press(target, { 10, 20 });
    window.dragTo(neighbour, { 50, 50 }, 2);
    window.release();
    window.click(target, { 30, 30 }, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
    window.doubleClick(target, { 40, 40 });
    window.wheel(target, { 5, 5 }, 50.0f / 256.0f);
    window.pressKey(juce::KeyPress::returnKey);
    window.typeText("a");

    const std::vector<std::string> expected { "down 10,20",       "drag 140,35",    "drag 270,50",  "up 270,50",
                                              "down 30,30 popup", "up 30,30 popup", "down 40,40",   "up 40,40",
                                              "down 40,40",       "up 40,40",       "double 40,40", "wheelUp 5,5",
                                              "key return",       "key A" };
    EXPECT_EQ(target.events, expected);
    EXPECT_TRUE(neighbour.events.empty());
    EXPECT_FALSE(juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown());
    window.removeKeyListener(&target);
}
