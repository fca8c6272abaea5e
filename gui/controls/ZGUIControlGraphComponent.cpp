#include "gui/controls/ZGUIControlGraphComponent.h"

#include "app/ZPickLists.h"
#include "gui/controls/ZControlGraphThumb.h"
#include "gui/controls/ZGUIControlColours.h"
#include "model/ZDSPComponentEditingAttributes.h"
#include "panels/ZControlGraphComponent.h"
#include "schematic/ZCompilableComponent.h"
#include "text/ZTextLookup.h"

#include <cmath>

namespace
{
namespace G = ZGUIColours::Controls::Graph;
using GraphThumb = ZControlGraphThumb;
using Slots = ZGraphControlParameters;

namespace GraphTexts
{
constexpr int magnitude = 318;
constexpr int phase = 319;
constexpr int maximumGain = 320;
constexpr int minimumGain = 321;
} // namespace GraphTexts

constexpr int lowestFrequency = 20;
constexpr std::array<int, 4> decades { 20, 200, 2000, 20000 };
constexpr float phaseTop = 3.1416f;
constexpr float phaseSpan = 6.2832f;

/** The handle type of a graph kind; -1 for the FIR kinds, which have no handles. */
int handleTypeOf(int graphKind)
{
    switch (graphKind)
    {
        case 0:
        case 1:
        case 2:
            return GraphThumb::bandwidthHandle;
        case 3:
            return GraphThumb::angleHandle;
        case 4:
            return GraphThumb::frequencyBandwidthHandle;
        case 5:
        case 6:
            return GraphThumb::frequencyHandle;
        case 7:
            return GraphThumb::gainHandle;
        default:
            return -1;
    }
}

bool showsGain(int handleType)
{
    return handleType == GraphThumb::gainHandle || handleType == GraphThumb::gainFrequencyHandle
        || handleType == GraphThumb::bandwidthHandle;
}
} // namespace

ZGUIControlGraphComponent::ZGUIControlGraphComponent(ZComponent* model) : ZGUIControlComponent(model)
{
    if (auto* graph = ZgetGraphModel())
        graph->ZaddGraphListener(this);
    zsetMinimumSize(200, 150);
}

ZGUIControlGraphComponent::~ZGUIControlGraphComponent()
{
    if (auto* graph = ZgetGraphModel())
        graph->ZremoveGraphListener(this);
    for (auto& kind : thumbs)
        for (auto& thumb : kind)
            if (thumb != nullptr)
                removeChildComponent(thumb.get());
    maximumBox.removeListener(this);
    minimumBox.removeListener(this);
    magnitudeToggle.removeListener(this);
    phaseToggle.removeListener(this);
    magnitudeToggle.setLookAndFeel(nullptr);
    phaseToggle.setLookAndFeel(nullptr);
}

void ZGUIControlGraphComponent::ToggleLook::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button,
                                                             bool highlighted, bool down)
{
    constexpr float tickSize = 12.0f, textHeight = 12.5f;
    drawTickBox(g, button, 2.0f, ((float) button.getHeight() - tickSize) * 0.5f, tickSize, tickSize,
                button.getToggleState(), button.isEnabled(), highlighted, down);
    g.setColour(button.findColour(juce::ToggleButton::textColourId));
    g.setFont(textHeight);
    g.drawFittedText(button.getButtonText(),
                     button.getLocalBounds().withTrimmedLeft((int) tickSize + 6).withTrimmedRight(1),
                     juce::Justification::centredLeft, 1, 0.9f);
}

ZControlGraphComponent* ZGUIControlGraphComponent::ZgetGraphModel() const
{
    return dynamic_cast<ZControlGraphComponent*>(ZgetDataModel());
}

//==============================================================================
void ZGUIControlGraphComponent::ZobjectInitialize()
{
    pointCount = plotHeight = 0;
    displayedMaximum = initialMaximum;
    displayedMinimum = initialMinimum;
    showMagnitude = showPhase = true;
    present.fill(false);
    freeCurves();
    ZGUIControlComponent::ZobjectInitialize();
}

void ZGUIControlGraphComponent::copyPresence()
{
    auto* graph = ZgetGraphModel();
    if (graph == nullptr)
        return;
    const auto flags = graph->ZgetBandFlags();
    for (int kind = 0; kind < numKinds; ++kind)
    {
        present[(size_t) kind] = flags[(size_t) kind] != 0;
        bandCounts[(size_t) kind] = graph->ZgetBandCount(kind);
    }
}

void ZGUIControlGraphComponent::ZobtainDataFromModel()
{
    auto* graph = ZgetGraphModel();
    copyPresence();

    int magnitudeMode = 0, phaseMode = 0;
    auto* module = graph != nullptr ? graph->ZgetBoundModule() : nullptr;
    if (auto* attributes = module != nullptr
            ? dynamic_cast<ZDSPComponentEditingAttributes*>(module->ZgetStoredEditingAttributes())
            : nullptr)
    {
        const double maximum = attributes->ZgetGraphMaximum(), minimum = attributes->ZgetGraphMinimum();
        // A damaged file's range (inverted, empty, no number) would divide by zero: the view
        // keeps its own until the boxes snap it to one of theirs.
        if (std::isfinite(maximum) && std::isfinite(minimum) && maximum > minimum)
        {
            displayedMaximum = maximum;
            displayedMinimum = minimum;
        }
        magnitudeMode = attributes->ZgetShowMagnitude();
        phaseMode = attributes->ZgetShowPhase();
    }
    const auto any = [this](std::initializer_list<int> kinds)
    {
        for (const int kind : kinds)
            if (present[(size_t) kind])
                return true;
        return false;
    };
    showMagnitude = magnitudeMode == showMode ? true
        : magnitudeMode == hideMode           ? false
                                              : any({ 0, 1, 2, 5, 6, 7, 8, 9 });
    showPhase = phaseMode == showMode ? true : phaseMode == hideMode ? false : any({ 3, 4, 5, 6 });

    ZGUIControlComponent::ZobtainDataFromModel();

    if (graph == nullptr)
        return;
    // The base may have laid the view out anew; curves of kinds that just came are made here.
    allocateCurves();
    computeAll();
    ZrebuildBandThumbs(readOnly);
    ZplaceBandThumbs();
    repaint();
}

void ZGUIControlGraphComponent::ZattachGUI()
{
    ZGUIControlComponent::ZattachGUI();

    maximumBox.clear(juce::dontSendNotification);
    for (size_t row = 0; row < ZgetGraphUpperRanges().size(); ++row)
        maximumBox.addItem(ZgetGraphUpperRanges()[row].text, (int) row + 1);
    minimumBox.clear(juce::dontSendNotification);
    for (size_t row = 0; row < ZgetGraphLowerRanges().size(); ++row)
        minimumBox.addItem(ZgetGraphLowerRanges()[row].text, (int) row + 1);
    // Told later, so that the displayed range snaps to the chosen items and is stored.
    maximumBox.setSelectedId(ZselectGraphUpperRangeItem(displayedMaximum), juce::sendNotificationAsync);
    minimumBox.setSelectedId(ZselectGraphLowerRangeItem(displayedMinimum), juce::sendNotificationAsync);
    maximumBox.addListener(this);
    minimumBox.addListener(this);

    magnitudeToggle.setLookAndFeel(&toggleLook);
    phaseToggle.setLookAndFeel(&toggleLook);
    magnitudeToggle.setColour(juce::ToggleButton::textColourId, juce::Colour(G::magnitude));
    magnitudeToggle.setColour(juce::ToggleButton::tickColourId, juce::Colour(G::magnitude));
    phaseToggle.setColour(juce::ToggleButton::tickColourId, juce::Colour(G::phase));
    for (auto* toggle : { &magnitudeToggle, &phaseToggle })
        toggle->setColour(juce::ToggleButton::tickDisabledColourId, juce::Colour(G::captions));
    phaseToggle.setColour(juce::ToggleButton::textColourId, juce::Colour(G::phase));
    magnitudeToggle.setButtonText(ZgetUIText(GraphTexts::magnitude));
    phaseToggle.setButtonText(ZgetUIText(GraphTexts::phase));
    magnitudeToggle.setToggleState(showMagnitude, juce::dontSendNotification);
    phaseToggle.setToggleState(showPhase, juce::dontSendNotification);
    magnitudeToggle.addListener(this);
    phaseToggle.addListener(this);

    for (juce::Component* control :
         std::initializer_list<juce::Component*> { &magnitudeToggle, &phaseToggle, &maximumBox, &minimumBox })
        addAndMakeVisible(control);
    // The mode's overlay stays over the controls.
    ZrebuildControl();

    copyPresence();
    computeAll();
}

//==============================================================================
void ZGUIControlGraphComponent::freeCurves()
{
    for (auto& curve : magnitudes)
        curve = {};
    for (auto& curve : phases)
        curve = {};
    totalMagnitude = {};
    totalPhase = {};
}

void ZGUIControlGraphComponent::allocateCurves()
{
    if (pointCount <= 0)
        return;
    for (int kind = 0; kind < numKinds; ++kind)
    {
        const size_t size = present[(size_t) kind] ? (size_t) pointCount : 0;
        if (magnitudes[(size_t) kind].size() != size)
        {
            magnitudes[(size_t) kind].assign(size, 0.0);
            phases[(size_t) kind].assign(size, 0.0);
        }
    }
    if (totalMagnitude.size() != (size_t) pointCount)
    {
        totalMagnitude.assign((size_t) pointCount, 0.0);
        totalPhase.assign((size_t) pointCount, 0.0);
    }
}

bool ZGUIControlGraphComponent::ZhasCurves(int graphKind) const noexcept
{
    return graphKind >= 0 && graphKind < numKinds && ! magnitudes[(size_t) graphKind].empty();
}

void ZGUIControlGraphComponent::ZcomputeGraphResponse(int graphKind)
{
    auto* graph = ZgetGraphModel();
    if (graph == nullptr || pointCount <= 0 || ! ZhasCurves(graphKind))
        return;
    ZGraphResponse::ZcomputeGraphResponse(*graph, graphKind, bandCounts[(size_t) graphKind], pointCount,
                                          magnitudes[(size_t) graphKind].data(), phases[(size_t) graphKind].data());
}

void ZGUIControlGraphComponent::ZsumGraphResponses()
{
    if (pointCount <= 0 || totalMagnitude.size() != (size_t) pointCount)
        return;
    std::array<const double*, numKinds> m {}, p {};
    std::array<bool, numKinds> filled {};
    for (int kind = 0; kind < numKinds; ++kind)
        if (ZhasCurves(kind))
        {
            filled[(size_t) kind] = true;
            m[(size_t) kind] = magnitudes[(size_t) kind].data();
            p[(size_t) kind] = phases[(size_t) kind].data();
        }
    ZGraphResponse::ZsumGraphResponses(filled, m, p, pointCount, displayedMaximum, displayedMinimum,
                                       totalMagnitude.data(), totalPhase.data());
}

void ZGUIControlGraphComponent::computeAll()
{
    for (int kind = 0; kind < numKinds; ++kind)
        if (present[(size_t) kind])
            ZcomputeGraphResponse(kind);
    ZsumGraphResponses();
}

void ZGUIControlGraphComponent::ZrefreshGraphKind(int graphKind)
{
    ZcomputeGraphResponse(graphKind);
    ZsumGraphResponses();
    ZplaceBandThumbs();
    repaint();
}

//==============================================================================
void ZGUIControlGraphComponent::resized()
{
    ZGUIControlComponent::resized();

    const int n = juce::jmax(0, getWidth() - columnWidth);
    if (n != pointCount)
    {
        freeCurves();
        pointCount = n;
        // The curves are filled at once: a resize never shows or sums empty ones.
        allocateCurves();
        computeAll();
        ZrebuildBandThumbs(readOnly);
    }
    plotHeight = getHeight() - marginHeight;

    const int column = pointCount + 70;
    magnitudeToggle.setBounds(column, 30, 70, 20);
    maximumBox.setBounds(column, 70, 70, 20);
    minimumBox.setBounds(column, 110, 70, 20);
    phaseToggle.setBounds(column, 145, 70, 20);

    ZplaceBandThumbs();
    repaint();
}

int ZGUIControlGraphComponent::ZgetFrequencyX(double frequency) const noexcept
{
    const auto& axis = ZgetGraphFrequencyAxis();
    // No handle has a frequency below the axis; a zero from an empty value must not reach log10.
    const double f = std::max(frequency, (double) lowestFrequency);
    return (int) ((std::log10(f) - axis.logMinimum) * pointCount / axis.logSpan + plotLeft);
}

int ZGUIControlGraphComponent::ZgetGainY(double gain) const noexcept
{
    return (int) ((displayedMaximum - gain) * plotHeight / (displayedMaximum - displayedMinimum) + plotTop);
}

void ZGUIControlGraphComponent::paint(juce::Graphics& g)
{
    // The grid and captions are light: without a colour of its own the graph lies on black.
    const auto colour = ZgetComponentColourValue();
    zsetFill(colour.isTransparent() ? juce::Colours::black : colour, false, juce::Colours::black);
    ZGUIControlComponent::paint(g);

    const auto column = (float) pointCount;
    g.setColour(juce::Colour(G::magnitude));
    g.drawRoundedRectangle(column + 65.0f, 25.0f, 80.0f, 110.0f, 5.0f, 1.0f);
    g.setColour(juce::Colour(G::phase));
    g.drawRoundedRectangle(column + 65.0f, 140.0f, 80.0f, 30.0f, 5.0f, 1.0f);

    g.setColour(juce::Colour(G::captions));
    g.setFont(15.0f);
    g.drawText(ZgetUIText(GraphTexts::maximumGain), pointCount + 70, 50, 70, 20, juce::Justification::centredLeft,
               true);
    g.drawText(ZgetUIText(GraphTexts::minimumGain), pointCount + 70, 90, 70, 20, juce::Justification::centredLeft,
               true);

    // The handles are placed wherever the values or the layout change, never while painting.
    ZdrawGraphGrid(g);
    ZdrawResponseCurves(g);
}

void ZGUIControlGraphComponent::ZdrawGraphGrid(juce::Graphics& g)
{
    const int n = pointCount, h = plotHeight;
    const double range = displayedMaximum - displayedMinimum;
    g.setColour(juce::Colour(G::grid));
    g.drawRect(plotLeft, plotTop, n, h, 1);

    g.setFont(15.0f);
    if (showMagnitude)
    {
        const int step = (int) (h * 10 / range);
        g.setColour(juce::Colour(G::magnitude));
        int y = plotTop;
        for (int v = (int) displayedMaximum; v >= displayedMinimum; v -= 10, y += step)
        {
            if (n > 0)
                g.fillRect(plotLeft, y, n, 1);
            g.drawText(juce::String(v), 5, y - 10, 23, 20, juce::Justification::centredRight, true);
        }
    }
    if (showPhase)
    {
        const int step = (int) (h * 90 / 360);
        g.setColour(juce::Colour(G::phase));
        int y = plotTop;
        for (int a = -180; a <= 180; a += 90, y += step)
        {
            if (n > 0)
                g.fillRect(plotLeft, y, n, 1);
            g.drawText(juce::String(a), n + 35, y - 10, 30, 20, juce::Justification::centredLeft, true);
        }
    }

    zeroLine = computeZeroLine();
    g.setColour(juce::Colour(G::grid));
    for (const int decade : decades)
    {
        const int x = ZgetFrequencyX(decade);
        g.fillRect(x, plotTop, 1, h);
        g.drawText(juce::String(decade), x - 20, h + plotTop, 40, 20, juce::Justification::centred, false);
        if (decade >= 20000)
            continue;
        for (int multiple = 1; multiple <= 9; ++multiple)
        {
            // One whole pixel column, like the decades': a line centred on the column's edge
            // would smear over two.
            g.fillRect(ZgetFrequencyX((double) decade * multiple), plotTop, 1, h);
        }
    }
}

void ZGUIControlGraphComponent::ZdrawResponseCurves(juce::Graphics& g)
{
    const int n = pointCount;
    if (n <= 0 || totalMagnitude.size() != (size_t) n)
        return;
    const double h = plotHeight, range = displayedMaximum - displayedMinimum;
    if (showMagnitude)
    {
        juce::Path path;
        path.startNewSubPath((float) plotLeft, (float) (zeroLine + plotTop));
        for (int i = 0; i < n; ++i)
            path.lineTo((float) (plotLeft + i),
                        (float) ((displayedMaximum - totalMagnitude[(size_t) i]) * h / range + plotTop));
        path.lineTo((float) (n + plotLeft - 1), (float) (zeroLine + plotTop));
        path.closeSubPath();
        g.setColour(juce::Colour(G::magnitude).withAlpha(G::curveFillOpacity));
        g.fillPath(path);
        g.setColour(juce::Colour(G::magnitudeStroke));
        g.strokePath(path, juce::PathStrokeType(1.0f));
    }
    if (showPhase)
    {
        juce::Path path;
        path.startNewSubPath((float) plotLeft, (float) (h / 2 + plotTop));
        for (int i = 0; i < n; ++i)
            path.lineTo((float) (plotLeft + i),
                        (float) (((double) phaseTop - totalPhase[(size_t) i]) * h / (double) phaseSpan + plotTop));
        path.lineTo((float) (n + plotLeft - 1), (float) (h / 2 + plotTop));
        path.closeSubPath();
        g.setColour(juce::Colour(G::phase).withAlpha(G::curveFillOpacity));
        g.fillPath(path);
        g.setColour(juce::Colour(G::phaseStroke));
        g.strokePath(path, juce::PathStrokeType(1.0f));
    }
}

//==============================================================================
void ZGUIControlGraphComponent::ZrebuildBandThumbs(bool readOnlyHandles)
{
    for (int kind = 0; kind < numKinds; ++kind)
    {
        const int type = handleTypeOf(kind);
        const bool hasHandles = present[(size_t) kind] && type >= 0;
        const int count = hasHandles ? ZGraphResponse::ZlimitBandCount(kind, bandCounts[(size_t) kind]) : 0;
        for (int band = 0; band < maximumBands; ++band)
        {
            auto& thumb = thumbs[(size_t) kind][(size_t) band];
            if (band < count && thumb == nullptr)
            {
                thumb = std::make_unique<GraphThumb>(type, this, readOnlyHandles, kind, band);
                addAndMakeVisible(thumb.get());
            }
            else if (band >= count && thumb != nullptr)
            {
                removeChildComponent(thumb.get());
                thumb.reset();
            }
        }
    }
    ZrebuildControl();
}

void ZGUIControlGraphComponent::updateSideValue(GraphThumb& thumb)
{
    auto* graph = ZgetGraphModel();
    if (graph == nullptr || ! thumb.ZhasSideHandles())
        return;
    const int kind = thumb.ZgetGraphKind(), band = thumb.ZgetBand();
    const double value = thumb.ZgetHandleType() == GraphThumb::angleHandle
        ? ZGraphResponse::ZgetRealBandValue(*graph, kind, Slots::angleSlot, band) / 179.9
        : (ZGraphResponse::ZgetRealBandValue(*graph, kind, Slots::bandSlot, band) - (double) 0.01f) / (double) 3.99f;
    thumb.ZsetSideValue(value);
}

int ZGUIControlGraphComponent::computeZeroLine() const noexcept
{
    const int h = plotHeight;
    if (showMagnitude)
        return (int) (h - (0.0 - displayedMinimum) * h / (displayedMaximum - displayedMinimum));
    if (showPhase)
        return h - h * 180 / 360;
    return h / 2;
}

void ZGUIControlGraphComponent::ZplaceBandThumbs()
{
    auto* graph = ZgetGraphModel();
    if (graph == nullptr)
        return;
    zeroLine = computeZeroLine();
    for (int kind = 0; kind < numKinds; ++kind)
    {
        if (! present[(size_t) kind])
            continue;
        for (int band = 0; band < maximumBands; ++band)
        {
            auto* thumb = thumbs[(size_t) kind][(size_t) band].get();
            if (thumb == nullptr)
                continue;
            const int type = thumb->ZgetHandleType();
            double frequency = ZGraphResponse::ZgetRealBandValue(*graph, kind, Slots::frequencySlot, band);
            int y;
            if (showsGain(type))
            {
                if (frequency < lowestFrequency)
                {
                    frequency = lowestFrequency;
                    graph->ZstoreGraphValue(kind, Slots::frequencySlot, band,
                                            graph->ZrealToDSPValue(frequency, kind, Slots::frequencySlot));
                }
                y = ZgetGainY(ZGraphResponse::ZgetRealBandValue(*graph, kind, Slots::gainSlot, band));
            }
            else
            {
                y = zeroLine + plotTop;
            }
            if (thumb->ZisSelected())
                updateSideValue(*thumb);
            const int x = juce::jlimit(plotLeft, plotLeft + pointCount, ZgetFrequencyX(frequency));
            thumb->ZsetThumbCentre(x, juce::jlimit(plotTop, plotTop + plotHeight, y));
        }
    }
}

void ZGUIControlGraphComponent::ZselectBand(int graphKind, int band)
{
    for (int kind = 0; kind < numKinds; ++kind)
        for (int b = 0; b < maximumBands; ++b)
        {
            auto* thumb = thumbs[(size_t) kind][(size_t) b].get();
            if (thumb == nullptr)
                continue;
            if (kind == graphKind && b == band)
            {
                updateSideValue(*thumb);
                if (! thumb->ZisSelected())
                    thumb->ZsetSelected(true);
            }
            else if (thumb->ZisSelected())
            {
                thumb->ZsetSelected(false);
            }
        }
    repaint();
}

void ZGUIControlGraphComponent::zcontrolMouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        ZselectBand(allGraphKinds, 0);
}

//==============================================================================
void ZGUIControlGraphComponent::sendBandValue(int graphKind, int slot, int band, double value)
{
    if (auto* graph = ZgetGraphModel())
        graph->ZupdateNetworkDSPValue(graphKind, slot, band, graph->ZrealToDSPValue(value, graphKind, slot));
}

void ZGUIControlGraphComponent::ZperformBandAction(int action, int handleType, int graphKind, int band, double dx,
                                                   double dy)
{
    if (action != dragAction || ZgetGraphModel() == nullptr || pointCount <= 0 || plotHeight <= 0)
        return;
    if (showsGain(handleType))
    {
        const double yy = juce::jlimit(0.0, (double) plotHeight, dragOrigin.y + dy - plotTop);
        sendBandValue(graphKind, Slots::gainSlot, band,
                      displayedMaximum - (displayedMaximum - displayedMinimum) * yy / plotHeight);
    }
    if (handleType >= GraphThumb::frequencyHandle && handleType <= GraphThumb::frequencyBandwidthHandle)
    {
        const auto& axis = ZgetGraphFrequencyAxis();
        const double xx = juce::jlimit(0.0, (double) pointCount, dragOrigin.x + dx - plotLeft);
        sendBandValue(graphKind, Slots::frequencySlot, band,
                      std::pow(10.0, axis.logSpan * xx / pointCount + axis.logMinimum));
    }
    ZrefreshGraphKind(graphKind);
}

//==============================================================================
void ZGUIControlGraphComponent::ZgraphValuesChanged(ZControlBaseComponent&, int graphKind)
{
    if (graphKind == allGraphKinds)
    {
        // Band counts may have changed with the values: the handles follow them.
        copyPresence();
        allocateCurves();
        for (int kind = 0; kind < numKinds; ++kind)
            if (present[(size_t) kind])
                ZcomputeGraphResponse(kind);
        ZrebuildBandThumbs(readOnly);
    }
    else
    {
        ZcomputeGraphResponse(graphKind);
    }
    ZsumGraphResponses();
    ZplaceBandThumbs();
    repaint();
}

void ZGUIControlGraphComponent::applyRange()
{
    if (auto* graph = ZgetGraphModel())
        graph->ZapplyGraphRange(showMagnitude ? showMode : hideMode, showPhase ? showMode : hideMode, displayedMaximum,
                                displayedMinimum);
}

void ZGUIControlGraphComponent::comboBoxChanged(juce::ComboBox* box)
{
    const int id = box->getSelectedId();
    if (box == &maximumBox && id >= 1 && id <= (int) ZgetGraphUpperRanges().size())
        displayedMaximum = ZgetGraphUpperRanges()[(size_t) id - 1].dB;
    else if (box == &minimumBox && id >= 1 && id <= (int) ZgetGraphLowerRanges().size())
        displayedMinimum = ZgetGraphLowerRanges()[(size_t) id - 1].dB;
    else
        return;
    // The totals are held in the displayed range: summed again, so that a curve clipped at the old
    // top does not stay flat under the new one. The kinds' own curves are unchanged.
    ZsumGraphResponses();
    ZplaceBandThumbs();
    repaint();
    applyRange();
}

void ZGUIControlGraphComponent::buttonClicked(juce::Button* button)
{
    if (button == &magnitudeToggle)
        showMagnitude = magnitudeToggle.getToggleState();
    else if (button == &phaseToggle)
        showPhase = phaseToggle.getToggleState();
    else
        return;
    applyRange();
    ZplaceBandThumbs();
    repaint();
}

//==============================================================================
ZControlGraphThumb* ZGUIControlGraphComponent::ZgetThumb(int graphKind, int band) const noexcept
{
    if (graphKind < 0 || graphKind >= numKinds || band < 0 || band >= maximumBands)
        return nullptr;
    return thumbs[(size_t) graphKind][(size_t) band].get();
}

int ZGUIControlGraphComponent::ZgetThumbCount() const noexcept
{
    int count = 0;
    for (const auto& kind : thumbs)
        for (const auto& thumb : kind)
            count += thumb != nullptr ? 1 : 0;
    return count;
}
