#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

class ZControlGraphComponent;

/** The frequency response that a response graph draws: for each graph kind of a graph control a
    magnitude curve (dB) and a phase curve (radians) over the graph's frequency points, and their
    sums over every kind present. Pure computation with no window, so that the graph view, tests
    and benchmarks share it.

    Kinds: 0 parametric peaking equaliser, 1 high shelf, 2 low shelf, 3 first-order all-pass set
    by an angle, 4 second-order all-pass, 5 high-pass and 6 low-pass crossover (Butterworth,
    Linkwitz-Riley or Bessel), 7 graphic equaliser, 8 linear-phase FIR designed from two switches
    and two cut-offs, 9 FIR of a loaded coefficient block. The equalisers, shelves, all-passes and
    FIR filters are evaluated as digital filters at 48 kHz, the crossovers at 96 kHz, whatever the
    device runs: the curves are what the device's filters do at those rates.

    Magnitudes of a kind's sections are added in dB; each section adds the negated principal
    argument of its response, so a kind's phase is neither wrapped nor unwrapped. No curve ever
    holds a NaN or an infinity: a point where a response is exactly zero counts as -80 dB.

    Any thread may call the functions; they keep no state between calls. */
namespace ZGraphResponse
{
inline constexpr int numKinds = 10;
inline constexpr int maximumBands = 32;

/** The dB value shown where a response is exactly zero. */
inline constexpr double silentDB = -80.0;

/** The totals' phase limit; a single-precision constant, as the drawing uses it. */
inline constexpr float phaseLimit = 3.1416f;

/** The values of one graph kind as the computation reads them: real values for gain, frequency,
    bandwidth, angle and the two FIR cut-offs, whole numbers for the rest. */
struct Band
{
    double gain = 0.0; ///< dB (slot 0)
    double frequency = 0.0; ///< Hz (slot 1)
    double bandwidth = 0.0; ///< octaves (slot 2)
    int slope = 0; ///< crossover order - 1 (slot 3)
    double angle = 0.0; ///< degrees (slot 4)
    int bypass = 0; ///< 1 = bypassed (slot 5)
    int family = 0; ///< crossover family: 1 Butterworth, 2 Linkwitz-Riley, else Bessel (slot 6)
    int highPassOn = 0; ///< FIR high-pass switch (slot 7)
    int lowPassOn = 0; ///< FIR low-pass switch (slot 8)
    double cutoff1 = 0.0; ///< FIR first cut-off, Hz (slot 9)
    double cutoff2 = 0.0; ///< FIR second cut-off, Hz (slot 10)
};

struct KindValues
{
    /** As the model holds it; for kinds 8 and 9 the FIR length index. */
    int bandCount = 0;
    std::array<Band, maximumBands> bands {};
    /** Kind 9: big-endian single-precision coefficients (slot 11 of band 0). */
    juce::MemoryBlock coefficients;
};

/** One digital section: (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2). */
struct Section
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

/** What one kind's computation leaves besides its curves. */
struct KindResult
{
    /** Kind 7: the centre frequency of each band, which the graph stores as the band's frequency. */
    std::vector<double> graphicCentres;
};

//==============================================================================
/** The frequency of point k of `pointCount`: 20 Hz times 10^(k / D), D = pointCount / 3 whole
    (at least 1, so that a graph of one or two points still has finite frequencies). */
double ZgetPointFrequency(int k, int pointCount) noexcept;

/** The band count the kind uses: kinds 0 to 7 held in the kind's band range, kinds 8 and 9 the FIR
    length index held in 1 to 10 (indexes above 10 name no other filter). */
int ZlimitBandCount(int kind, int bandCount) noexcept;

/** Taps of FIR length index 0 to 12 (127 to 4095; 0 for index 0). */
int ZgetTapLength(int lengthIndex) noexcept;

/** The lowest first and second cut-offs of a designed FIR of `tapCount` taps. */
void ZgetFIRMinimumCutoffs(int tapCount, int& minimumCutoff1, int& minimumCutoff2) noexcept;

/** The zeroth-order modified Bessel function of the first kind, by the polynomial
    approximations of Abramowitz and Stegun 9.8.1 and 9.8.2, in single precision. */
float ZbesselI0(float x) noexcept;

/** The first M + 1 = L / 2 + 1 values of the Kaiser window of odd length L (the rest mirror them),
    beta 12.265, in single precision. */
std::vector<float> ZkaiserWindow(int length);

/** The taps of the designed FIR of kind 8 from band 0 of its values (cut-offs raised to their
    minima). Kind 0 (neither switch) is a unit impulse; a band-pass whose second cut-off is not
    above the first is all zeros. */
std::vector<float> ZdesignFIRFilter(const KindValues& values);

/** Kind 9's taps: the block read as big-endian single-precision values, at most tap length + 1 of
    them; the rest are zero. A value that is no finite number counts as 0 (one log line a block). */
std::vector<float> ZloadFIRCoefficients(const KindValues& values);

/** One crossover prototype section (P0 .. P3 of its table row, first order or second) moved to the
    cut-off `frequency` at 96 kHz; `gain` multiplies its numerator. */
Section ZtransformPrototypeSection(const std::array<double, 4>& prototype, bool firstOrder, double frequency,
                                   bool highPass, double gain) noexcept;

/** The sections of kinds 0 to 7 (band by band, crossover pass by pass), bypassed bands left out.
    Kind 7's centres go into `result`. */
std::vector<Section> ZgetSections(int kind, const KindValues& values, KindResult* result = nullptr);

//==============================================================================
/** Fills both curves (pointCount values each) of one kind; nothing when pointCount is 0 or less. */
KindResult ZcomputeGraphResponse(int kind, const KindValues& values, int pointCount, double* magnitude, double* phase);

/** The values of one kind as the graph holds them: the real value of gain, frequency, bandwidth,
    angle and the cut-offs (the raw value for a slot without a definition), raw values for the
    others, the block of slot 11; `bandCount` is the view's copy of the kind's count. */
KindValues ZreadKindValues(const ZControlGraphComponent& graph, int kind, int bandCount);

/** A band value as the computation reads it: the real value where the slot has a definition,
    else the raw value. */
double ZgetRealBandValue(const ZControlGraphComponent& graph, int kind, int slot, int band);

/** The graph's kind computed from its values; a graphic equaliser's centres are stored back into
    the graph as the bands' frequencies (nothing is sent). Message thread. */
void ZcomputeGraphResponse(ZControlGraphComponent& graph, int kind, int bandCount, int pointCount, double* magnitude,
                           double* phase);

/** The totals: a copy of the one present kind, else the point-by-point sum of every present kind
    (0 without any); magnitudes held in minimum .. maximum, phases in -3.1416 .. 3.1416. */
void ZsumGraphResponses(const std::array<bool, numKinds>& present,
                        const std::array<const double*, numKinds>& magnitudes,
                        const std::array<const double*, numKinds>& phases, int pointCount, double maximum,
                        double minimum, double* totalMagnitude, double* totalPhase);
} // namespace ZGraphResponse
