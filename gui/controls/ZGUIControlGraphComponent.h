#pragma once

#include "gui/controls/ZGUIControlComponent.h"
#include "panels/ZControlGraphComponentListener.h"
#include "panels/ZGraphResponse.h"

#include <array>
#include <memory>
#include <vector>

class ZControlGraphComponent;
class ZControlGraphThumb;

/** The view of a response graph control: the magnitude and phase curves of every graph kind the
    control has, summed, over a log frequency axis from 20 Hz to 20 kHz, with one handle per band
    that the user drags to change the band.

    The plot lies at (30, 20), N = width - 150 pixels wide (one frequency point per pixel) and
    H = height - 50 high; to its right two toggles show or hide the magnitude and phase curves and
    two boxes pick the top and bottom of the dB scale, which are stored in the bound module's
    editing attributes. The curves are recomputed from the model whenever it reports new band
    values, and for the dragged band's kind only while a handle moves.

    In design mode the control base's cover takes the mouse; in operate mode a read-only control
    shows handles that ignore presses. The view owns its handles, curves and controls; it follows
    its model as a graph listener from construction to destruction. Message thread only. */
class ZGUIControlGraphComponent : public ZGUIControlComponent,
                                  public ZControlGraphComponentListener,
                                  public juce::Button::Listener,
                                  public juce::ComboBox::Listener
{
public:
    static constexpr int numKinds = ZGraphResponse::numKinds;
    static constexpr int maximumBands = ZGraphResponse::maximumBands;

    /** Plot geometry: left and top edges, and what the controls column and captions take. */
    static constexpr int plotLeft = 30;
    static constexpr int plotTop = 20;
    static constexpr int columnWidth = 150;
    static constexpr int marginHeight = 50;

    static constexpr double initialMaximum = 40.0;
    static constexpr double initialMinimum = -40.0;

    /** The one band action handles perform: a drag of the main handle. */
    static constexpr int dragAction = 2;

    /** Editing-attribute display modes. */
    static constexpr int showMode = 2;
    static constexpr int hideMode = 1;

    explicit ZGUIControlGraphComponent(ZComponent* model);
    ~ZGUIControlGraphComponent() override;

    //==============================================================================
    void ZobjectInitialize() override;
    void ZattachGUI() override;
    void ZobtainDataFromModel() override;

    /** A left press on the plot deselects every band (Ctrl-presses are the base's). */
    void zcontrolMouseDown(const juce::MouseEvent& event) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    void ZgraphValuesChanged(ZControlBaseComponent& graph, int graphKind) override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    //==============================================================================
    /** Selects the band's handle and deselects all others; kind 10 deselects all. */
    void ZselectBand(int graphKind, int band);

    /** Action 2: the main handle of the band dragged by dx, dy pixels from the drag origin (already
        divided by the fine-drag divisor); sends gain and/or frequency as the handle type has them,
        then redraws the kind. Other actions do nothing. */
    void ZperformBandAction(int action, int handleType, int graphKind, int band, double dx, double dy);

    /** Makes the handles of every present kind's bands (none for kinds 8 and 9), removes those
        beyond the band counts; existing handles stay. */
    void ZrebuildBandThumbs(bool readOnlyHandles);

    /** Places every handle at its band's frequency and gain (or on the zero line). A frequency below
        20 Hz of a handle that shows gain is stored back as 20 Hz. */
    void ZplaceBandThumbs();

    void ZdrawGraphGrid(juce::Graphics& g);
    void ZdrawResponseCurves(juce::Graphics& g);

    /** Recomputes one kind's curves from the model; nothing before the first layout. */
    void ZcomputeGraphResponse(int graphKind);
    void ZsumGraphResponses();

    /** One kind recomputed, summed, handles placed, repainted: what a changed band needs. */
    void ZrefreshGraphKind(int graphKind);

    /** The centre of the dragged handle at the press; (0, 0) when no drag is going on. */
    void ZsetDragOrigin(juce::Point<double> origin) noexcept { dragOrigin = origin; }
    juce::Point<double> ZgetDragOrigin() const noexcept { return dragOrigin; }

    //==============================================================================
    ZControlGraphComponent* ZgetGraphModel() const;
    int ZgetPointCount() const noexcept { return pointCount; }
    int ZgetPlotHeight() const noexcept { return plotHeight; }
    double ZgetDisplayedMaximum() const noexcept { return displayedMaximum; }
    double ZgetDisplayedMinimum() const noexcept { return displayedMinimum; }
    int ZgetZeroLine() const noexcept { return zeroLine; }
    bool ZisShowingMagnitude() const noexcept { return showMagnitude; }
    bool ZisShowingPhase() const noexcept { return showPhase; }
    bool ZhasCurves(int graphKind) const noexcept;
    const std::vector<double>& ZgetTotalMagnitude() const noexcept { return totalMagnitude; }
    const std::vector<double>& ZgetTotalPhase() const noexcept { return totalPhase; }
    ZControlGraphThumb* ZgetThumb(int graphKind, int band) const noexcept;
    int ZgetThumbCount() const noexcept;
    juce::ComboBox& ZgetMaximumBox() noexcept { return maximumBox; }
    juce::ComboBox& ZgetMinimumBox() noexcept { return minimumBox; }
    juce::ToggleButton& ZgetMagnitudeToggle() noexcept { return magnitudeToggle; }
    juce::ToggleButton& ZgetPhaseToggle() noexcept { return phaseToggle; }

    /** Where a frequency (Hz) and a gain (dB) lie in the view. */
    int ZgetFrequencyX(double frequency) const noexcept;
    int ZgetGainY(double gain) const noexcept;

private:
    void copyPresence();
    void allocateCurves();
    void freeCurves();
    void computeAll();
    void sendBandValue(int graphKind, int slot, int band, double value);
    void updateSideValue(ZControlGraphThumb& thumb);
    void applyRange();
    /** The 0 dB line (or the phase's middle, or the plot's) from the plot top. */
    int computeZeroLine() const noexcept;

    int pointCount = 0;
    int plotHeight = 0;
    double displayedMaximum = initialMaximum;
    double displayedMinimum = initialMinimum;
    int zeroLine = 0;
    bool showMagnitude = true;
    bool showPhase = true;
    std::array<bool, numKinds> present {};
    std::array<int, numKinds> bandCounts {};
    std::array<std::vector<double>, numKinds> magnitudes;
    std::array<std::vector<double>, numKinds> phases;
    std::vector<double> totalMagnitude, totalPhase;
    juce::Point<double> dragOrigin;
    std::array<std::array<std::unique_ptr<ZControlGraphThumb>, maximumBands>, numKinds> thumbs;

    /** The toggles' words at a height that fits the 70-pixel column. */
    class ToggleLook final : public juce::LookAndFeel_V4
    {
    public:
        void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;
    };

    // Declared before the toggles, which use it until they go.
    ToggleLook toggleLook;
    juce::ComboBox maximumBox;
    juce::ComboBox minimumBox;
    juce::ToggleButton magnitudeToggle;
    juce::ToggleButton phaseToggle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIControlGraphComponent)
};
