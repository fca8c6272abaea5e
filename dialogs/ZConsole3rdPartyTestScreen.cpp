#include "dialogs/ZConsole3rdPartyTestScreen.h"

#include "dialogs/ZConsole3rdPartyScreen.h"
#include "dialogs/detail/ZTypedValueRows.h"
#include "gui/ZGUIColours.h"
#include "text/ZTextLookup.h"

namespace
{
namespace TestUI
{
constexpr int sent = 485;
constexpr int reply = 486;
constexpr int asciiString = 461;
constexpr int hex = 478;
constexpr int controlTesting = 481;
} // namespace TestUI

constexpr int testCellWidth = Z3rdPartyByteGrid::cellWidth;
constexpr int testCellHeight = Z3rdPartyByteGrid::cellHeight;
constexpr int testSentTop = ZConsole3rdPartyTestScreen::sectionTop + 45;
constexpr int testReplyTop = ZConsole3rdPartyTestScreen::sectionTop + 195;
constexpr int testStatusTop = ZConsole3rdPartyTestScreen::sectionTop + 320;

} // namespace

ZConsole3rdPartyTestScreen::ZConsole3rdPartyTestScreen(Z3rdPartyTestRunFactory testRuns) : model(std::move(testRuns))
{
    const int texts[] {
        TestUI::sent, TestUI::asciiString, TestUI::hex, TestUI::reply, TestUI::asciiString, TestUI::hex
    };
    for (size_t i = 0; i < captions.size(); ++i)
    {
        captions[i].setText(ZgetUIText(texts[i]), juce::dontSendNotification);
        ZTypedValueRows::ZstyleLabel(captions[i]);
        captions[i].setJustificationType(juce::Justification::centredLeft);
        if (i % 3 != 0)
            captions[i].setFont(juce::Font(12.0f));
        addChildComponent(captions[i]);
    }
    setSize(initialWidth, initialHeight);
}

ZConsole3rdPartyTestScreen::~ZConsole3rdPartyTestScreen()
{
    // The model stops a still running test with its bound; the run keeps the parameter alive.
    stopTimer();
}

void ZConsole3rdPartyTestScreen::ZstartTest(std::shared_ptr<ZDSP3rdPartyParameterID> parameter, int direction)
{
    model.ZstartTest(std::move(parameter), direction);
    ZshowStartedTest();
}

void ZConsole3rdPartyTestScreen::ZshowStartedTest()
{
    stopTimer();
    const bool parameter = model.ZgetParameter() != nullptr;
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i].setVisible(parameter && (i < 3 || model.ZshowsReply()));
    setSize(getWidth(), sectionTop + 375);
    resized();
    repaint();
    if (parameter)
        startTimer(Z3rdPartyTestScreenModel::timerIntervalMs);
}

void ZConsole3rdPartyTestScreen::timerCallback()
{
    repaint();
}

juce::Rectangle<int> ZConsole3rdPartyTestScreen::ZgetCellBounds(bool reply, int row, int column)
{
    return { gridLeft + column * testCellWidth,
             (reply ? testReplyTop : testSentTop) + row * gridRowPitch + testCellHeight, testCellWidth,
             testCellHeight };
}

void ZConsole3rdPartyTestScreen::resized()
{
    const int width = juce::jmin(110, gridLeft - 72);
    captions[0].setBounds(70, sectionTop + 25, 400, 20);
    captions[1].setBounds(70, sectionTop + 45, width, testCellHeight);
    captions[2].setBounds(70, sectionTop + 59, width, testCellHeight);
    captions[3].setBounds(70, sectionTop + 175, 400, 20);
    captions[4].setBounds(70, sectionTop + 195, width, testCellHeight);
    captions[5].setBounds(70, sectionTop + 209, width, testCellHeight);
}

void ZConsole3rdPartyTestScreen::paintCells(juce::Graphics& g, const std::vector<Z3rdPartyByteCell>& cells,
                                            bool reply) const
{
    for (const auto& cell : cells)
        ZConsole3rdPartyScreen::ZpaintByteCell(g, cell, ZgetCellBounds(reply, cell.row, cell.column));
}

void ZConsole3rdPartyTestScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    g.setColour(juce::Colour(ZGUIColours::Dialogs::frameOutline));
    g.drawRoundedRectangle(
        juce::Rectangle<int>(50, sectionTop, getWidth() - 100, testStatusTop + 30 - sectionTop).toFloat(), 5.0f, 1.0f);
    g.setFont(juce::Font(12.0f));
    g.setColour(juce::Colour(ZGUIColours::Dialogs::captionText));
    g.drawText(ZgetUIText(TestUI::controlTesting), 55, sectionTop + 2, 400, 15, juce::Justification::centredLeft, true);

    if (model.ZgetParameter() == nullptr)
        return;
    paintCells(g, model.ZgetSentCells(), false);
    if (! model.ZshowsReply())
        return;
    paintCells(g, model.ZgetReplyCells(), true);
    const auto status = model.ZgetStatus();
    if (! status.visible)
        return;
    g.setFont(juce::Font(15.0f));
    g.setColour(status.error ? juce::Colour(ZGUIColours::Dialogs::errorText) : juce::Colours::black);
    g.drawText(status.text, 70, testStatusTop, 300, 20, juce::Justification::centredLeft, true);
}
