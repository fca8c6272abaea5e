#include "panels/ZGraphResponse.h"

#include "app/ZLog.h"
#include "panels/ZControlGraphComponent.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>

namespace ZGraphResponse
{
namespace
{
using Row = std::array<std::array<double, 4>, 4>; // four sections of P0, P1, P2, P3

// Digital low-pass prototypes with their cut-off at a quarter of the sample rate, one row per
// slope index (order = index + 1): G (1 + P3 z^-1 + P2 z^-2) / (1 - P1 z^-1 - P0 z^-2). Rows of
// even index start with a first-order section. Kept exactly as the devices' tables.
constexpr std::array<double, 8> butterworthGains { 0.5,
                                                   0.29289321881345,
                                                   0.16666666666667,
                                                   0.09398085143379,
                                                   0.05278640450004,
                                                   0.02958822363866,
                                                   0.01656529381997,
                                                   0.00926728558409 };

constexpr std::array<Row, 8> butterworthRows { {
    { { { 0, 0, 0, 1.0 } } },
    { { { -0.17157287525381, 0, 1.0, 2.0 } } },
    { { { 0, 0, 0, 0.99999355358615 }, { -0.33333333333333, 0, 1.00000644645541, 2.00000644641385 } } },
    { { { -0.03956612989658, 0, 1.00022093312721, 2.0002209087228 },
        { -0.44646269217169, 0, 0.99977911567345, 1.9997790912772 } } },
    { { { 0, 0, 0, 0.99909115029337 },
        { -0.10557280900008, 0, 1.00147283669477, 2.001472008539 },
        { -0.52786404500042, 0, 0.99943766799426, 1.99943684116763 } } },
    { { { -0.017332380121, 0, 1.00547998758214, 2.0054699997854 },
        { -0.17157287525381, 0, 0.99999448865228, 1.99998454322776 },
        { -0.58879070648086, 0, 0.9945553603536, 1.99454545698684 } } },
    { { { 0, 0, 0, 1.0073742906477 },
        { -0.05209508360169, 0, 1.00918143375029, 2.00912727891265 },
        { -0.23191411347962, 0, 0.99671821350378, 1.99666455600004 },
        { -0.63596380597559, 0, 0.98688714181414, 1.98683387443961 } } },
    { { { -0.00970055653526, 0, 1.00014639027911, 2.00026829614123 },
        { -0.09201921045557, 0, 1.01573592035324, 2.01561191281211 },
        { -0.28570215445541, 0, 0.99985362335448, 1.99973173916826 },
        { -0.67351367771599, 0, 0.98450787035941, 1.98438805187841 } } },
} };

constexpr std::array<double, 8> besselGains { 0.5,
                                              0.26794919243112,
                                              0.14494659203348,
                                              0.07863751918265,
                                              0.04271674025391,
                                              0.02321932371665,
                                              0.01262600649202,
                                              0.00686731185442 };

// The first-order sections of the even rows keep their real pole in P1.
constexpr std::array<Row, 8> besselRows { {
    { { { 0, 0, 0, 1.0 } } },
    { { { -0.07179676972449, 0, 1.0, 2.0 } } },
    { { { 0, 0.03007827187305, 0, 1.00000387857164 },
        { -0.16062275450442, -0.03490952675204, 0.9999961214434, 1.99999612142836 } } },
    { { { -0.0222795566903, 0.05836254016518, 0.99999998669674, 2.0000000077272 },
        { -0.23480373352421, -0.07049567021299, 1.00000001330326, 1.99999999227281 } } },
    { { { 0, 0.03818330354992, 0, 0.99932690480944 },
        { -0.06016006273788, 0.04351669452695, 1.00108953360396, 2.00108908055799 },
        { -0.29545636012909, -0.10247915491313, 0.99958446768532, 1.99958401463258 } } },
    { { { -0.01160061056321, 0.07528031736186, 1.00000634204414, 2.00001695033541 },
        { -0.1001958707308, 0.02504569644997, 1.00325914082033, 2.00324850500353 },
        { -0.3456200289754, -0.13054861015659, 0.99674512527084, 1.99673454466106 } } },
    { { { 0, 0.04194497687261, 0, 0.99362893173158 },
        { -0.03240015043829, 0.0671414669925, 1.01164767940731, 2.01160608144291 },
        { -0.13854757195486, 0.00588148495324, 1.00282009654651, 2.00277886316429 },
        { -0.38776582275944, -0.15514175112202, 0.99202691028051, 1.99198612366122 } } },
    { { { -0.00766516845325, 0.08319248506883, 1.00021142677972, 2.00033343603152 },
        { -0.05695654049672, 0.05600881542157, 1.01574443759679, 2.01561979262407 },
        { -0.17416444795019, -0.01287740938279, 0.99978869164355, 1.99966667404518 },
        { -0.42370748844835, -0.17679082911154, 0.98449953476383, 1.98438009729923 } } },
} };

// The third-octave preferred frequencies of ISO 266.
constexpr std::array<double, 31> isoCentres { 20,   25,   31.5, 40,   50,   63,    80,    100,   125,  160,  200,
                                              250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                                              3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000 };

constexpr std::array<int, 13> tapLengths { 0, 127, 255, 383, 511, 639, 767, 1023, 2047, 3071, 4095, 4095, 4095 };

struct MinimumCutoffs
{
    int taps, cutoff1, cutoff2;
};
constexpr std::array<MinimumCutoffs, 10> minimumCutoffs { { { 127, 1200, 607 },
                                                            { 255, 400, 209 },
                                                            { 383, 335, 180 },
                                                            { 511, 250, 139 },
                                                            { 639, 180, 102 },
                                                            { 767, 155, 91 },
                                                            { 1023, 110, 68 },
                                                            { 2047, 68, 50 },
                                                            { 3071, 38, 33 },
                                                            { 4095, 26, 26 } } };

// Radians per sample per hertz as the devices' firmware rounds them: at 48 kHz for the sections of
// kinds 0 to 4 and 7, at 96 kHz for the crossovers.
constexpr double radiansPerHz48k = 0.0001309;
constexpr double halfRadiansPerHz48k = 6.545e-05;
constexpr double radiansPerHz96k = 6.545e-05;
constexpr double pi = 3.14159265358979323846;

constexpr float kaiserBeta = 12.265f;
constexpr float floatPi = 3.1415927f;
constexpr float oneOver48k = 2.0833333110203966e-05f;
constexpr double floatTwoPi = 6.2831854820251465;
constexpr double nyquist = 24000.0;

constexpr float minimumBandwidth = 0.01f;
constexpr double maximumBandwidth = 4.0;
constexpr double lowestFrequency = 20.0, highestFrequency = 20000.0;
// The angle of kind 3 is held strictly inside 0 to 180 degrees, where its turnover is finite and
// positive; its handle delivers 0 to 179.9.
constexpr double lowestAngle = 0.1, highestAngle = 179.9;

double limited(double value, double low, double high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

bool isFinite(double value)
{
    return std::isfinite(value);
}

/** The point's angle as every section's evaluation needs it. */
struct PointAngle
{
    explicit PointAngle(double w) : c1(std::cos(w)), s1(std::sin(w)), c2(std::cos(2.0 * w)), s2(std::sin(2.0 * w)) {}
    double c1, s1, c2, s2;
};

/** Adds one section's response at the point: dB of |H| and the negated argument of H. */
void addSection(const Section& s, const PointAngle& angle, double& magnitude, double& phase)
{
    const double c1 = angle.c1, s1 = angle.s1, c2 = angle.c2, s2 = angle.s2;
    const double nr = s.b0 * c2 + s.b1 * c1 + s.b2, ni = -(s.b0 * s2 + s.b1 * s1);
    const double dr = c2 + s.a1 * c1 + s.a2, di = -(s2 + s.a1 * s1);
    const double numerator = nr * nr + ni * ni, denominator = dr * dr + di * di;
    double dB;
    if (numerator == 0.0)
        dB = silentDB;
    else if (denominator == 0.0)
        dB = -silentDB; // a pole on the unit circle: no section the tables build has one
    else
        dB = 10.0 * std::log10(numerator / denominator);
    if (! isFinite(dB))
        dB = silentDB;
    magnitude += dB;
    const double argument = std::atan2(dr * ni - di * nr, di * ni + dr * nr);
    phase += isFinite(argument) ? argument : 0.0;
}

Section peaking(double gain, double frequency, double q)
{
    const double k = std::tan(frequency * halfRadiansPerHz48k);
    const double v = std::pow(10.0, gain / 20.0);
    Section s;
    if (v >= 1.0)
    {
        const double d = 1.0 + k / q + k * k;
        s.b0 = (1.0 + v * k / q + k * k) / d;
        s.b1 = 2.0 * (k * k - 1.0) / d;
        s.b2 = (1.0 - v * k / q + k * k) / d;
        s.a1 = s.b1;
        s.a2 = (1.0 - k / q + k * k) / d;
    }
    else
    {
        const double d = 1.0 + k / (v * q) + k * k;
        s.b0 = (1.0 + k / q + k * k) / d;
        s.b1 = 2.0 * (k * k - 1.0) / d;
        s.b2 = (1.0 - k / q + k * k) / d;
        s.a1 = s.b1;
        s.a2 = (1.0 - k / (v * q) + k * k) / d;
    }
    return s;
}

Section shelf(bool high, double gain, double frequency, double q)
{
    const double a = std::pow(10.0, gain / 40.0);
    const double w = frequency * radiansPerHz48k;
    const double cw = std::cos(w);
    const double twoSqrtAAlpha = std::sqrt(a) * std::sin(w) / q;
    double b0, b1, b2, a0, a1, a2;
    if (high)
    {
        b0 = a * ((a + 1) + (a - 1) * cw + twoSqrtAAlpha);
        b1 = -2 * a * ((a - 1) + (a + 1) * cw);
        b2 = a * ((a + 1) + (a - 1) * cw - twoSqrtAAlpha);
        a0 = (a + 1) - (a - 1) * cw + twoSqrtAAlpha;
        a1 = 2 * ((a - 1) - (a + 1) * cw);
        a2 = (a + 1) - (a - 1) * cw - twoSqrtAAlpha;
    }
    else
    {
        b0 = a * ((a + 1) - (a - 1) * cw + twoSqrtAAlpha);
        b1 = 2 * a * ((a - 1) - (a + 1) * cw);
        b2 = a * ((a + 1) - (a - 1) * cw - twoSqrtAAlpha);
        a0 = (a + 1) + (a - 1) * cw + twoSqrtAAlpha;
        a1 = -2 * ((a - 1) + (a + 1) * cw);
        a2 = (a + 1) + (a - 1) * cw - twoSqrtAAlpha;
    }
    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

void addCrossoverSections(std::vector<Section>& sections, int kind, const Band& band)
{
    if (band.bypass == 1 || band.family <= 0)
        return;
    const int n = std::clamp(band.slope, 0, 7);
    const bool linkwitzRiley = band.family == 2;
    const int row = linkwitzRiley ? n >> 1 : n;
    const auto& rows = band.family == 1 || linkwitzRiley ? butterworthRows : besselRows;
    const auto& gains = band.family == 1 || linkwitzRiley ? butterworthGains : besselGains;
    const int passes = linkwitzRiley ? 2 : 1;
    const bool highPass = kind == 5;
    const double frequency =
        isFinite(band.frequency) ? limited(band.frequency, lowestFrequency, highestFrequency) : lowestFrequency;

    for (int pass = 0; pass < passes; ++pass)
    {
        const int count = (row >> 1) + 1;
        for (int index = 0; index < count; ++index)
        {
            const bool firstOrder = row % 2 == 0 && index == 0;
            // Even rows: the first-order section 0, then the second-order sections 1 .. row / 2.
            sections.push_back(ZtransformPrototypeSection(rows[(size_t) row][(size_t) index], firstOrder, frequency,
                                                          highPass, index == 0 ? gains[(size_t) row] : 1.0));
        }
    }
}

void clearCurves(int pointCount, double* magnitude, double* phase)
{
    std::fill(magnitude, magnitude + pointCount, 0.0);
    std::fill(phase, phase + pointCount, 0.0);
}

/** The response of the taps at the integer frequency of every point. */
void evaluateTaps(const std::vector<float>& taps, int pointCount, double* magnitude, double* phase)
{
    int used = (int) taps.size();
    while (used > 0 && taps[(size_t) used - 1] == 0.0f)
        --used;

    for (int k = 0; k < pointCount; ++k)
    {
        const double w = (double) (int) ZgetPointFrequency(k, pointCount) * floatTwoPi / 48000.0;
        // e^(-j i w) by rotation, set exactly again every 64 taps so rounding cannot build up.
        const std::complex<double> step(std::cos(w), -std::sin(w));
        std::complex<double> rotor;
        double re = 0.0, im = 0.0;
        for (int i = 0; i < used; ++i)
        {
            if (i % 64 == 0)
                rotor = std::complex<double>(std::cos(i * w), -std::sin(i * w));
            const double h = taps[(size_t) i];
            re += h * rotor.real();
            im -= h * rotor.imag();
            rotor *= step;
        }
        const double power = re * re + im * im;
        const double dB = power == 0.0 ? silentDB : 10.0 * std::log10(power);
        magnitude[k] = (double) (float) dB;
        phase[k] = (double) (float) std::atan2(-im, re);
    }
}

float bigEndianFloat(const juce::uint8* bytes)
{
    const juce::uint32 bits = ((juce::uint32) bytes[0] << 24) | ((juce::uint32) bytes[1] << 16)
        | ((juce::uint32) bytes[2] << 8) | (juce::uint32) bytes[3];
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}
} // namespace

//==============================================================================
double ZgetPointFrequency(int k, int pointCount) noexcept
{
    const int perDecade = std::max(1, pointCount / 3);
    return 20.0 * std::pow(10.0, (double) k / (double) perDecade);
}

int ZlimitBandCount(int kind, int bandCount) noexcept
{
    if (kind == 8 || kind == 9)
        return std::clamp(bandCount, 1, 10);
    const auto& limits = ZControlGraphComponent::ZgetKindLimits(kind);
    if (bandCount > limits.maximumBands)
        return limits.maximumBands;
    return bandCount < limits.minimumBands ? limits.minimumBands : bandCount;
}

int ZgetTapLength(int lengthIndex) noexcept
{
    return tapLengths[(size_t) std::clamp(lengthIndex, 0, (int) tapLengths.size() - 1)];
}

void ZgetFIRMinimumCutoffs(int tapCount, int& minimumCutoff1, int& minimumCutoff2) noexcept
{
    auto row = minimumCutoffs.back();
    for (const auto& candidate : minimumCutoffs)
        if (candidate.taps >= tapCount)
        {
            row = candidate;
            break;
        }
    minimumCutoff1 = row.cutoff1;
    minimumCutoff2 = row.cutoff2;
}

float ZbesselI0(float x) noexcept
{
    const float ax = std::fabs(x);
    if (ax < 3.75f)
    {
        const float t = (x / 3.75f) * (x / 3.75f);
        return 1.0f
            + t
            * (3.5156229f + t * (3.0899424f + t * (1.2067492f + t * (0.2659732f + t * (0.0360768f + t * 0.0045813f)))));
    }
    const float t = 3.75f / ax;
    return (std::exp(ax) / std::sqrt(ax))
        * (0.39894228f
           + t
               * (0.01328592f
                  + t
                      * (0.00225319f
                         + t
                             * (-0.00157565f
                                + t
                                    * (0.00916281f
                                       + t
                                           * (-0.02057706f
                                              + t * (0.02635537f + t * (-0.01647633f + t * 0.00392377f))))))));
}

std::vector<float> ZkaiserWindow(int length)
{
    if (length < 1)
        return {};
    const int centre = length / 2;
    std::vector<float> window((size_t) centre + 1, 1.0f);
    if (length == 1)
        return window;
    const float i0Beta = ZbesselI0(kaiserBeta);
    const float half = (float) (length - 1) / 2.0f;
    for (int i = 0; i <= centre; ++i)
    {
        const float r = ((float) i - half) * 2.0f / (float) (length - 1);
        window[(size_t) i] = ZbesselI0(kaiserBeta * std::sqrt(std::max(0.0f, 1.0f - r * r))) / i0Beta;
    }
    return window;
}

std::vector<float> ZdesignFIRFilter(const KindValues& values)
{
    const int length = ZgetTapLength(ZlimitBandCount(8, values.bandCount));
    const int centre = length / 2;
    std::vector<float> taps((size_t) length, 0.0f);
    const auto& band = values.bands[0];
    const int kind = (band.highPassOn != 0 ? 1 : 0) + (band.lowPassOn != 0 ? 2 : 0);
    if (kind == 0)
    {
        taps[0] = 1.0f;
        return taps;
    }

    int minimum1 = 0, minimum2 = 0;
    ZgetFIRMinimumCutoffs(length, minimum1, minimum2);
    // Cut-offs above half the rate name no other filter; an infinite one would make every tap NaN.
    float f1 = (float) std::min(band.cutoff1, nyquist), f2 = (float) std::min(band.cutoff2, nyquist);
    if (! (f1 > (float) minimum1)) // also takes a NaN up to the minimum
        f1 = (float) minimum1;
    if (! (f2 > (float) minimum2))
        f2 = (float) minimum2;

    const auto window = ZkaiserWindow(length);
    const auto t = [length](int i) { return ((float) i - (float) (length - 1) * 0.5f) * floatPi; };
    switch (kind)
    {
        case 1:
            for (int i = 0; i < centre; ++i)
                taps[(size_t) i] = -std::sin(t(i) * 2.0f * f1 * oneOver48k) / t(i) * window[(size_t) i];
            taps[(size_t) centre] = (1.0f - 2.0f * f1 * oneOver48k) * window[(size_t) centre];
            break;
        case 2:
            for (int i = 0; i < centre; ++i)
                taps[(size_t) i] = std::sin(t(i) * 2.0f * f2 * oneOver48k) / t(i) * window[(size_t) i];
            taps[(size_t) centre] = 2.0f * f2 * oneOver48k * window[(size_t) centre];
            break;
        default:
            if (! (f2 > f1))
                return std::vector<float>((size_t) length, 0.0f);
            taps[0] = window[0] * (f2 - f1) * oneOver48k;
            for (int i = 1; i < centre; ++i)
                taps[(size_t) i] = window[(size_t) i] * 2.0f * std::cos(t(i) * (f1 + f2) * oneOver48k)
                    * std::sin(t(i) * (f2 - f1) * oneOver48k) / t(i);
            taps[(size_t) centre] = 2.0f * (f2 - f1) * oneOver48k * window[(size_t) centre];
            break;
    }
    for (int i = 0; i < centre; ++i)
        taps[(size_t) (length - 1 - i)] = taps[(size_t) i];
    return taps;
}

std::vector<float> ZloadFIRCoefficients(const KindValues& values)
{
    const int count = ZgetTapLength(ZlimitBandCount(9, values.bandCount)) + 1;
    std::vector<float> taps((size_t) count, 0.0f);
    const auto* bytes = static_cast<const juce::uint8*>(values.coefficients.getData());
    const int available = (int) std::min<size_t>(values.coefficients.getSize() / 4, (size_t) count);
    bool refused = false;
    for (int i = 0; i < available; ++i)
    {
        const float value = bigEndianFloat(bytes + 4 * i);
        if (std::isfinite(value))
            taps[(size_t) i] = value;
        else
            refused = true;
    }
    if (refused)
        ZwriteLog(ZLOG_ERROR, "ZGraphResponse::ZloadFIRCoefficients: Coefficient that is no number taken as 0");
    return taps;
}

Section ZtransformPrototypeSection(const std::array<double, 4>& prototype, bool firstOrder, double frequency,
                                   bool highPass, double gain) noexcept
{
    const double p0 = prototype[0], p1 = prototype[1], p2 = prototype[2], p3 = prototype[3];
    // The prototypes cut off at a quarter of the rate; this moves the cut-off to the frequency
    // (a high-pass is the low-pass at its mirror frequency with z negated).
    const double x = (highPass ? 48000.0 - frequency : frequency) * pi / 96000.0;
    const double alpha = std::sin(pi / 4.0 - x) / std::sin(x + pi / 4.0);
    Section s;
    if (firstOrder)
    {
        const double d = 1.0 + p1 * alpha;
        s.b0 = gain * (1.0 - p3 * alpha) / d;
        s.b1 = gain * (p3 - alpha) / d;
        s.a1 = -(alpha + p1) / d;
    }
    else
    {
        const double n0 = 1.0 - p3 * alpha + p2 * alpha * alpha;
        const double d0 = 1.0 + p1 * alpha - p0 * alpha * alpha;
        s.b0 = gain * n0 / d0;
        s.b1 = s.b0 * (p3 * alpha * alpha + p3 - 2.0 * alpha - 2.0 * p2 * alpha) / n0;
        s.b2 = s.b0 * (alpha * alpha - p3 * alpha + p2) / n0;
        s.a1 = -(2.0 * alpha + p1 + p1 * alpha * alpha - 2.0 * p0 * alpha) / d0;
        s.a2 = -(p0 - alpha * alpha - p1 * alpha) / d0;
    }
    if (highPass)
    {
        s.b1 = -s.b1;
        s.a1 = -s.a1;
    }
    return s;
}

std::vector<Section> ZgetSections(int kind, const KindValues& values, KindResult* result)
{
    std::vector<Section> sections;
    if (kind < 0 || kind > 7)
        return sections;
    if (kind == 5 || kind == 6)
    {
        addCrossoverSections(sections, kind, values.bands[0]);
        return sections;
    }

    const int bands = ZlimitBandCount(kind, values.bandCount);
    for (int b = 0; b < bands; ++b)
    {
        const auto& band = values.bands[(size_t) b];
        double frequency = limited(band.frequency, lowestFrequency, highestFrequency);
        double bandwidth = limited(band.bandwidth, (double) minimumBandwidth, maximumBandwidth);
        if (! isFinite(frequency))
            frequency = lowestFrequency;
        if (! isFinite(bandwidth))
            bandwidth = (double) minimumBandwidth;

        if (kind == 7)
        {
            int centre = 0;
            switch (bands)
            {
                case 10:
                    centre = 3 * b + 2;
                    bandwidth = 1.0;
                    break;
                case 15:
                    centre = 2 * b + 1;
                    bandwidth = 0.66;
                    break;
                case 31:
                    centre = b;
                    bandwidth = 0.33;
                    break;
                default:
                    bandwidth = 0.33;
                    break;
            }
            frequency = isoCentres[(size_t) centre];
            if (result != nullptr)
                result->graphicCentres.push_back(frequency);
        }
        if (band.bypass == 1)
            continue;

        const double gain = isFinite(band.gain) ? band.gain : 0.0;
        const double q = std::pow(2.0, bandwidth * 0.5) / (std::pow(2.0, bandwidth) - 1.0);
        switch (kind)
        {
            case 0:
            case 7:
                sections.push_back(peaking(gain, frequency, q));
                break;
            case 1:
            case 2:
                sections.push_back(shelf(kind == 1, gain, frequency, q));
                break;
            case 3:
            {
                const double angle = isFinite(band.angle) ? limited(band.angle, lowestAngle, highestAngle) : 90.0;
                // pi in full: near 180 degrees the turnover moves fast with the angle, and the
                // devices' 3.1416 would move it by 0.04 %.
                const double turnover =
                    limited(frequency / std::tan(angle * pi / 360.0), lowestFrequency, highestFrequency);
                const double w = turnover * radiansPerHz48k;
                const double c = -(std::cos(w) - std::sin(w) / std::tan((w + 1.5708) * 0.5));
                sections.push_back({ c, 1.0, 0.0, c, 0.0 });
                break;
            }
            case 4:
            {
                const double w = frequency * radiansPerHz48k;
                const double r = frequency / 19200.0 + 0.001;
                const double radius = std::min(0.999999, std::max(1.0 - r, (1.0 - r) + r * std::log10(q + 0.5) / 1.86));
                const double a1 = -2.0 * radius * std::cos(w);
                sections.push_back({ radius * radius, a1, 1.0, a1, radius * radius });
                break;
            }
            default:
                break;
        }
    }
    return sections;
}

//==============================================================================
KindResult ZcomputeGraphResponse(int kind, const KindValues& values, int pointCount, double* magnitude, double* phase)
{
    KindResult result;
    if (pointCount <= 0 || magnitude == nullptr || phase == nullptr)
        return result;
    clearCurves(pointCount, magnitude, phase);
    if (kind < 0 || kind >= numKinds)
        return result;

    if (kind == 8 || kind == 9)
    {
        evaluateTaps(kind == 8 ? ZdesignFIRFilter(values) : ZloadFIRCoefficients(values), pointCount, magnitude, phase);
        return result;
    }

    const auto sections = ZgetSections(kind, values, &result);
    const double perHz = kind == 5 || kind == 6 ? radiansPerHz96k : radiansPerHz48k;
    for (int k = 0; k < pointCount; ++k)
    {
        const PointAngle angle(ZgetPointFrequency(k, pointCount) * perHz);
        for (const auto& section : sections)
            addSection(section, angle, magnitude[k], phase[k]);
    }
    return result;
}

double ZgetRealBandValue(const ZControlGraphComponent& graph, int kind, int slot, int band)
{
    return graph.ZgetSlotDefinition(kind, slot) != nullptr ? graph.ZgetRealValue(kind, slot, band)
                                                           : (double) graph.ZgetRawValue(kind, slot, band);
}

KindValues ZreadKindValues(const ZControlGraphComponent& graph, int kind, int bandCount)
{
    KindValues values;
    values.bandCount = bandCount;
    if (kind < 0 || kind >= numKinds)
        return values;
    const auto real = [&graph, kind](int slot, int band) { return ZgetRealBandValue(graph, kind, slot, band); };
    for (int b = 0; b < maximumBands; ++b)
    {
        auto& band = values.bands[(size_t) b];
        band.gain = real(0, b);
        band.frequency = real(1, b);
        band.bandwidth = real(2, b);
        band.slope = graph.ZgetRawValue(kind, 3, b);
        band.angle = real(4, b);
        band.bypass = graph.ZgetRawValue(kind, 5, b);
        band.family = graph.ZgetRawValue(kind, 6, b);
        band.highPassOn = graph.ZgetRawValue(kind, 7, b);
        band.lowPassOn = graph.ZgetRawValue(kind, 8, b);
        band.cutoff1 = real(9, b);
        band.cutoff2 = real(10, b);
    }
    values.coefficients = graph.ZgetDataValue(kind, ZControlGraphComponent::blockSlot, 0);
    return values;
}

void ZcomputeGraphResponse(ZControlGraphComponent& graph, int kind, int bandCount, int pointCount, double* magnitude,
                           double* phase)
{
    if (pointCount <= 0)
        return;
    const auto result =
        ZcomputeGraphResponse(kind, ZreadKindValues(graph, kind, bandCount), pointCount, magnitude, phase);
    for (size_t band = 0; band < result.graphicCentres.size(); ++band)
        graph.ZstoreGraphValue(kind, 1, (int) band, graph.ZrealToDSPValue(result.graphicCentres[band], kind, 1));
}

void ZsumGraphResponses(const std::array<bool, numKinds>& present,
                        const std::array<const double*, numKinds>& magnitudes,
                        const std::array<const double*, numKinds>& phases, int pointCount, double maximum,
                        double minimum, double* totalMagnitude, double* totalPhase)
{
    if (pointCount <= 0 || totalMagnitude == nullptr || totalPhase == nullptr)
        return;
    clearCurves(pointCount, totalMagnitude, totalPhase);
    for (int kind = 0; kind < numKinds; ++kind)
    {
        const auto* magnitude = magnitudes[(size_t) kind];
        const auto* phase = phases[(size_t) kind];
        if (! present[(size_t) kind] || magnitude == nullptr || phase == nullptr)
            continue;
        // One kind alone is copied, which is its sum with zero.
        for (int k = 0; k < pointCount; ++k)
        {
            totalMagnitude[k] += magnitude[k];
            totalPhase[k] += phase[k];
        }
    }
    const double limit = (double) phaseLimit;
    for (int k = 0; k < pointCount; ++k)
    {
        if (totalMagnitude[k] > maximum)
            totalMagnitude[k] = maximum;
        else if (totalMagnitude[k] < minimum)
            totalMagnitude[k] = minimum;
        totalPhase[k] = std::clamp(totalPhase[k], -limit, limit);
    }
}
} // namespace ZGraphResponse
