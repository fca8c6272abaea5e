#pragma once

#include "thirdparty/Z3rdPartyTestProcessorRuns.h"
#include "thirdparty/Z3rdPartyTestScreenModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ZDSP3rdPartyParameterID;

/** The page of the 3rd-party test dialog: the bytes of the write or read command that one test sent
    to the device and, over TCP/IP, the reply that came back with the value read from it.

    The model (thirdparty/Z3rdPartyTestScreenModel.h) runs the test; the page repaints what the
    model finds once a second while it is open. Message thread only. */
class ZConsole3rdPartyTestScreen final : public juce::Component, private juce::Timer
{
public:
    static constexpr int initialWidth = 680;
    static constexpr int initialHeight = 350;
    static constexpr int sectionTop = 10;
    static constexpr int gridLeft = 180;
    static constexpr int gridRowPitch = 30;

    /** The tests run through `testRuns`: the program's test processor unless given. */
    explicit ZConsole3rdPartyTestScreen(Z3rdPartyTestRunFactory testRuns = ZmakeTestProcessorRuns());
    ~ZConsole3rdPartyTestScreen() override;

    /** Starts the test of the direction (0 write, 1 read) on the parameter through the model, then
        shows it (`ZshowStartedTest`). */
    void ZstartTest(std::shared_ptr<ZDSP3rdPartyParameterID> parameter, int direction);

    /** Shows the test the model holds: the reply captions only over TCP/IP, the page 10 + 375
        high, and a repaint once a second. */
    void ZshowStartedTest();

    Z3rdPartyTestScreenModel& ZgetModel() noexcept { return model; }
    /** The six captions: sent, its "ASCII String" and "Hex", reply, its two. */
    juce::Label& ZgetCaption(int index) noexcept { return captions[(size_t) index]; }

    /** The hex part of a painted cell, in the page's coordinates. */
    static juce::Rectangle<int> ZgetCellBounds(bool reply, int row, int column);

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override;
    void paintCells(juce::Graphics& g, const std::vector<Z3rdPartyByteCell>& cells, bool reply) const;

    Z3rdPartyTestScreenModel model;
    std::array<juce::Label, 6> captions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsole3rdPartyTestScreen)
};
