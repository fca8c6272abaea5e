#pragma once

#include "ZGUITestSupport.h"
#include "ZWidgetTestSupport.h"
#include "gui/ZTitleBar.h"

#include <functional>
#include <string>
#include <vector>

namespace ZTitleBarTest
{
/** A panel that writes down every call of its title bar ("name call"), into a log it may share
    with other panels, and may run a step of the test from inside a call. */
class RecordingTitleBarPanel : public ZTitleBarListener
{
public:
    RecordingTitleBarPanel(std::string panelName, std::vector<std::string>& callLog)
        : name(std::move(panelName)), log(callLog)
    {
    }

    void ZtitleBarPressed() override { record("pressed"); }
    void ZtitleBarReleased() override { record("released"); }
    void ZtitleBarDragged(int dx, int dy) override
    {
        record("dragged " + std::to_string(dx) + "," + std::to_string(dy));
    }
    void ZtitleBarClicked() override { record("clicked"); }
    void ZtitleButtonActionHandler(int index) override { record("button " + std::to_string(index)); }
    void ZtitleComboBoxActionHandler(int itemId) override { record("preset " + std::to_string(itemId)); }
    void ZtitleZoomChanged(double zoom) override { record("zoom " + juce::String(zoom, 2).toStdString()); }

    std::function<void(const std::string&)> duringCall;

private:
    void record(const std::string& what)
    {
        log.push_back(name.empty() ? what : name + " " + what);
        if (duringCall)
            duringCall(what);
    }

    std::string name;
    std::vector<std::string>& log;
};

/** Clicks the button as a user would and delivers the click, which the framework posts. */
inline void click(juce::Button& button)
{
    button.triggerClick();
    ZWidgetTest::settle();
}

/** How many pixels of the area are within a few steps of the colour. */
inline int pixelsNear(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 8)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt(x, y);
            n += std::abs(p.getRed() - colour.getRed()) <= tolerance
                    && std::abs(p.getGreen() - colour.getGreen()) <= tolerance
                    && std::abs(p.getBlue() - colour.getBlue()) <= tolerance
                ? 1
                : 0;
        }
    return n;
}
} // namespace ZTitleBarTest
