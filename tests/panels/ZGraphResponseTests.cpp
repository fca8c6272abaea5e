#include "../model/ZLogCapture.h"
#include "ZTestSupport.h"

#include "panels/ZGraphResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace R = ZGraphResponse;

namespace
{
constexpr int points = 650;

struct Curves
{
    std::vector<double> magnitude, phase;
};

Curves computed(int kind, const R::KindValues& values, int pointCount = points)
{
    Curves c { std::vector<double>((size_t) pointCount), std::vector<double>((size_t) pointCount) };
    R::ZcomputeGraphResponse(kind, values, pointCount, c.magnitude.data(), c.phase.data());
    return c;
}

R::KindValues oneBand(int count, R::Band band)
{
    R::KindValues values;
    values.bandCount = count;
    values.bands[0] = band;
    return values;
}

R::Band peak(double gain, double frequency, double bandwidth)
{
    R::Band band;
    band.gain = gain;
    band.frequency = frequency;
    band.bandwidth = bandwidth;
    return band;
}

R::Band crossover(double frequency, int slope, int family)
{
    R::Band band;
    band.frequency = frequency;
    band.slope = slope;
    band.family = family;
    return band;
}

R::Band fir(int highPass, int lowPass, double f1, double f2)
{
    R::Band band;
    band.highPassOn = highPass;
    band.lowPassOn = lowPass;
    band.cutoff1 = f1;
    band.cutoff2 = f2;
    return band;
}

juce::MemoryBlock bigEndian(const std::vector<float>& values)
{
    juce::MemoryBlock block;
    for (const float value : values)
    {
        juce::uint32 bits;
        std::memcpy(&bits, &value, sizeof(bits));
        const juce::uint8 bytes[] { (juce::uint8)(bits >> 24), (juce::uint8)(bits >> 16), (juce::uint8)(bits >> 8),
                                    (juce::uint8) bits };
        block.append(bytes, sizeof(bytes));
    }
    return block;
}

bool allFinite(const Curves& c)
{
    for (size_t k = 0; k < c.magnitude.size(); ++k)
        if (! std::isfinite(c.magnitude[k]) || ! std::isfinite(c.phase[k]))
            return false;
    return true;
}

double largestDifference(const std::vector<double>& a, const std::vector<double>& b)
{
    double largest = 0.0;
    for (size_t k = 0; k < a.size(); ++k)
        largest = std::max(largest, std::fabs(a[k] - b[k]));
    return largest;
}

double largestMagnitude(const std::vector<double>& a)
{
    return largestDifference(a, std::vector<double>(a.size(), 0.0));
}

/** One case for the reference checker, written as JSON by hand with every digit kept. */
class CaseWriter
{
public:
    CaseWriter()
    {
        out.imbue(std::locale::classic());
        out.precision(17);
    }

    void add(const std::string& name, int kind, const R::KindValues& values)
    {
        const auto curves = computed(kind, values);
        out << (count++ == 0 ? "" : ",\n") << "{\"name\":\"" << name << "\",\"kind\":" << kind
            << ",\"bandCount\":" << values.bandCount;
        out << ",\"coefficients\":\"" << hex(values.coefficients) << "\",\"bands\":[";
        for (int b = 0; b < R::maximumBands; ++b)
        {
            const auto& band = values.bands[(size_t) b];
            out << (b == 0 ? "" : ",") << "{\"gain\":" << band.gain << ",\"frequency\":" << band.frequency
                << ",\"bandwidth\":" << band.bandwidth << ",\"slope\":" << band.slope << ",\"angle\":" << band.angle
                << ",\"bypass\":" << band.bypass << ",\"family\":" << band.family
                << ",\"highPassOn\":" << band.highPassOn << ",\"lowPassOn\":" << band.lowPassOn
                << ",\"cutoff1\":" << band.cutoff1 << ",\"cutoff2\":" << band.cutoff2 << "}";
        }
        out << "],\"frequencies\":";
        std::vector<double> frequencies;
        for (int k = 0; k < points; ++k)
            frequencies.push_back(R::ZgetPointFrequency(k, points));
        list(frequencies);
        out << ",\"magnitude\":";
        list(curves.magnitude);
        out << ",\"phase\":";
        list(curves.phase);
        out << "}";
    }

    std::string text() const { return "{\"cases\":[\n" + out.str() + "]}"; }
    int cases() const noexcept { return count; }

private:
    static std::string hex(const juce::MemoryBlock& block)
    {
        return juce::String::toHexString(block.getData(), (int) block.getSize(), 0).toStdString();
    }

    void list(const std::vector<double>& values)
    {
        out << "[";
        out.precision(17);
        for (size_t k = 0; k < values.size(); ++k)
            out << (k == 0 ? "" : ",") << values[k];
        out << "]";
    }

    std::ostringstream out;
    int count = 0;
};
} // namespace

//==============================================================================
TEST(ZGraphResponse, everyKindEqualsItsFilterDefinitionAsAnIndependentReferenceComputesIt)
{
    CaseWriter writer;

    // Peaking equalisers, shelves: gains -30 to +15 dB, 20 Hz to 19 kHz, 0.05 to 3 octaves.
    const double gains[] { -30.0, -6.0, 0.0, 3.5, 15.0 };
    const double frequencies[] { 20.0, 97.0, 1000.0, 6300.0, 19000.0 };
    const double bandwidths[] { 0.05, 0.33, 1.0, 3.0 };
    for (const int kind : { 0, 1, 2 })
        for (const double gain : gains)
            for (const double frequency : frequencies)
                for (const double bandwidth : bandwidths)
                    writer.add("kind " + std::to_string(kind) + " " + std::to_string(gain) + " dB "
                                   + std::to_string(frequency) + " Hz " + std::to_string(bandwidth) + " oct",
                               kind, oneBand(1, peak(gain, frequency, bandwidth)));

    // Several parametric bands add up; a bypassed one is left out.
    R::KindValues parametric;
    parametric.bandCount = 5;
    parametric.bands[0] = peak(-12.0, 80.0, 1.5);
    parametric.bands[1] = peak(6.0, 400.0, 0.2);
    parametric.bands[2] = peak(9.0, 2500.0, 2.0);
    parametric.bands[3] = peak(-20.0, 12000.0, 0.5);
    parametric.bands[4] = peak(15.0, 6000.0, 1.0);
    parametric.bands[4].bypass = 1;
    writer.add("five parametric bands", 0, parametric);

    // Graphic equalisers of 10, 15 and 31 bands.
    for (const int count : { 10, 15, 31 })
    {
        R::KindValues graphic;
        graphic.bandCount = count;
        for (int b = 0; b < count; ++b)
            graphic.bands[(size_t) b].gain = -12.0 + (b * 7 % 25);
        writer.add("graphic " + std::to_string(count), 7, graphic);
    }

    // All-passes.
    for (const double angle : { 1.0, 45.0, 90.0, 135.0, 179.0 })
        for (const double frequency : { 50.0, 1000.0, 10000.0 })
        {
            R::Band band;
            band.frequency = frequency;
            band.angle = angle;
            writer.add("first-order all-pass " + std::to_string(angle) + " deg " + std::to_string(frequency), 3,
                       oneBand(1, band));
        }
    for (const double frequency : { 20.0, 300.0, 5000.0, 19000.0 })
        for (const double bandwidth : { 0.1, 1.0, 4.0 })
            writer.add("second-order all-pass " + std::to_string(frequency) + " " + std::to_string(bandwidth), 4,
                       oneBand(1, peak(0.0, frequency, bandwidth)));

    // Crossovers: three families, every slope, six cut-offs, both directions.
    for (const int kind : { 5, 6 })
        for (const int family : { 1, 2, 3 })
            for (int slope = 0; slope <= 7; ++slope)
                for (const double cutoff : { 20.0, 100.0, 1000.0, 5000.0, 15000.0, 20000.0 })
                    writer.add((kind == 5 ? "high-pass family " : "low-pass family ") + std::to_string(family)
                                   + " slope " + std::to_string(slope) + " at " + std::to_string(cutoff),
                               kind, oneBand(1, crossover(cutoff, slope, family)));

    // Designed FIR filters: each switch setting at short and long lengths.
    for (const int index : { 1, 4, 7, 10 })
    {
        writer.add("FIR high-pass " + std::to_string(index), 8, oneBand(index, fir(1, 0, 1500.0, 0.0)));
        writer.add("FIR low-pass " + std::to_string(index), 8, oneBand(index, fir(0, 1, 0.0, 3000.0)));
        writer.add("FIR band-pass " + std::to_string(index), 8, oneBand(index, fir(1, 1, 1300.0, 6000.0)));
        writer.add("FIR cut-offs below their minima " + std::to_string(index), 8,
                   oneBand(index, fir(1, 1, 5.0, 3000.0)));
        writer.add("FIR band-pass closed by its minima " + std::to_string(index), 8,
                   oneBand(index, fir(1, 1, 5.0, 10.0)));
        writer.add("FIR neither " + std::to_string(index), 8, oneBand(index, fir(0, 0, 100.0, 1000.0)));
    }

    // Loaded coefficients: a short smoothing filter and a long random one.
    {
        auto values = oneBand(1, {});
        values.coefficients = bigEndian({ 0.25f, 0.5f, 0.25f });
        writer.add("loaded three taps", 9, values);
        juce::Random random(1234);
        std::vector<float> taps;
        for (int i = 0; i < 4096; ++i)
            taps.push_back((random.nextFloat() - 0.5f) * 0.01f);
        values.bandCount = 10;
        values.coefficients = bigEndian(taps);
        writer.add("loaded 4096 taps", 9, values);
    }

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("cases.json");
    ASSERT_TRUE(file.replaceWithText(writer.text()));
    juce::uint32 exitCode = 1;
    const auto output =
        ZrunTool({ "/usr/bin/python3",
                   ZgetSourceTreeFolder().getChildFile("tests/sim/filter_response_reference.py").getFullPathName(),
                   "check", file.getFullPathName() },
                 exitCode, 300000)
            .trim();
    EXPECT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output, "OK") << writer.cases() << " cases";
}

//==============================================================================
TEST(ZGraphResponse, bandValuesOutsideTheirRangesAreComputedAtTheirLimits)
{
    struct Case
    {
        const char* what;
        int kind;
        R::Band given, same;
    };
    R::Band angle0, angleLow, angle180, angleHigh;
    angle0.frequency = angleLow.frequency = angle180.frequency = angleHigh.frequency = 1000.0;
    angle0.angle = 0.0;
    angleLow.angle = 0.1;
    angle180.angle = 180.0;
    angleHigh.angle = 179.9;
    const Case cases[] {
        { "10 Hz is 20 Hz", 0, peak(6.0, 10.0, 1.0), peak(6.0, 20.0, 1.0) },
        { "30 kHz is 20 kHz", 1, peak(6.0, 30000.0, 1.0), peak(6.0, 20000.0, 1.0) },
        { "bandwidth 0 is 0.01 octaves", 0, peak(-9.0, 1000.0, 0.0), peak(-9.0, 1000.0, 0.01) },
        { "bandwidth 6 is 4 octaves", 2, peak(-9.0, 1000.0, 6.0), peak(-9.0, 1000.0, 4.0) },
        { "angle 0 is 0.1 degrees", 3, angle0, angleLow },
        { "angle 180 is 179.9 degrees", 3, angle180, angleHigh },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto given = computed(c.kind, oneBand(1, c.given)), same = computed(c.kind, oneBand(1, c.same));
        EXPECT_TRUE(allFinite(given));
        EXPECT_LT(largestDifference(given.magnitude, same.magnitude), 1e-6);
        EXPECT_LT(largestDifference(given.phase, same.phase), 1e-6);
    }
}

TEST(ZGraphResponse, flatCasesGiveZeroDecibelsAndZeroPhase)
{
    auto bypassed = peak(12.0, 1000.0, 1.0);
    bypassed.bypass = 1;
    auto crossoverBypassed = crossover(1000.0, 3, 1);
    crossoverBypassed.bypass = 1;
    struct Case
    {
        const char* what;
        int kind;
        R::KindValues values;
    };
    const Case cases[] {
        { "a 0 dB peak", 0, oneBand(1, peak(0.0, 1000.0, 1.0)) },
        { "a bypassed band", 0, oneBand(1, bypassed) },
        { "a bypassed crossover", 5, oneBand(1, crossoverBypassed) },
        { "a crossover of family 0", 6, oneBand(1, crossover(1000.0, 3, 0)) },
        { "a crossover of a negative family", 5, oneBand(1, crossover(1000.0, 3, -2)) },
        { "a designed FIR with neither switch", 8, oneBand(10, fir(0, 0, 100.0, 5000.0)) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto curves = computed(c.kind, c.values);
        EXPECT_LT(largestMagnitude(curves.magnitude), 1e-9);
        EXPECT_LT(largestMagnitude(curves.phase), 1e-9);
    }
}

TEST(ZGraphResponse, linkwitzRileyPairsOfSlopeIndexesDrawOneCurve)
{
    for (const int kind : { 5, 6 })
        for (int n = 0; n < 8; n += 2)
        {
            SCOPED_TRACE(std::to_string(kind) + " slope " + std::to_string(n));
            const auto even = computed(kind, oneBand(1, crossover(700.0, n, 2)));
            const auto odd = computed(kind, oneBand(1, crossover(700.0, n + 1, 2)));
            EXPECT_EQ(even.magnitude, odd.magnitude);
            EXPECT_EQ(even.phase, odd.phase);
            // Two Butterworth passes: -6 dB at the cut-off.
            const int atCutoff = (int) std::lround(std::log10(700.0 / 20.0) * (points / 3));
            EXPECT_NEAR(even.magnitude[(size_t) atCutoff], -6.0, 0.3);
        }
}

TEST(ZGraphResponse, firFiltersThatPassNothingShowSilenceAndBlocksAreReadAsFarAsTheTapsGo)
{
    // A band-pass whose second cut-off is not above the first, after the minima.
    const auto none = computed(8, oneBand(3, fir(1, 1, 5000.0, 5000.0)));
    for (size_t k = 0; k < none.magnitude.size(); ++k)
    {
        ASSERT_EQ(none.magnitude[k], R::silentDB);
        ASSERT_EQ(none.phase[k], 0.0);
    }
    const auto belowMinima = computed(8, oneBand(1, fir(1, 1, 900.0, 100.0))); // 1200 and 607 then
    EXPECT_EQ(belowMinima.magnitude.front(), R::silentDB);

    // Index 1 takes 128 coefficients: a short block leaves the rest 0, a long one is cut there.
    auto values = oneBand(1, {});
    values.coefficients = bigEndian({ 1.0f });
    const auto impulse = computed(9, values);
    EXPECT_LT(largestMagnitude(impulse.magnitude), 1e-6);
    std::vector<float> longer(128, 0.0f);
    longer[0] = 1.0f;
    longer.resize(4000, 0.5f); // beyond the 128 taps
    values.coefficients = bigEndian(longer);
    EXPECT_EQ(computed(9, values).magnitude, impulse.magnitude);

    // Values that are no numbers count as 0, with one line for the block.
    ZLogCapture log;
    values.coefficients =
        bigEndian({ 1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.0f });
    const auto cleaned = computed(9, values);
    EXPECT_EQ(cleaned.magnitude, impulse.magnitude);
    int lines = 0;
    for (const auto& line : log.lines())
        lines += juce::String(line).contains("ZloadFIRCoefficients") ? 1 : 0;
    EXPECT_EQ(lines, 1);

    // Length indexes beyond 10 name the longest filter; 0 names the shortest.
    EXPECT_EQ(R::ZlimitBandCount(8, 12), 10);
    EXPECT_EQ(R::ZlimitBandCount(9, 0), 1);
    EXPECT_EQ(R::ZdesignFIRFilter(oneBand(12, fir(0, 1, 0.0, 1000.0))).size(), 4095u);
}

TEST(ZGraphResponse, theKaiserWindowAndBesselFunctionHaveTheirKnownValues)
{
    // The approximations hold I0 to a few parts in ten million, in single precision a little more.
    for (const float x : { 0.0f, 0.5f, 1.0f, 3.7f, 3.8f, 8.0f, 12.265f })
        EXPECT_NEAR(R::ZbesselI0(x) / std::cyl_bessel_i(0.0, (double) x), 1.0, 2e-6) << x;
    const auto window = R::ZkaiserWindow(127);
    ASSERT_EQ(window.size(), 64u);
    EXPECT_FLOAT_EQ(window.back(), 1.0f);
    EXPECT_NEAR(window.front(), 1.0f / R::ZbesselI0(12.265f), 1e-9f);
}

TEST(ZGraphResponse, totalsAreClampedToTheDisplayedRangeAndThePhaseLimit)
{
    // Three all-passes at one turnover add up to more than pi.
    R::KindValues allPasses = oneBand(1, peak(0.0, 1000.0, 0.1));
    auto first = computed(4, allPasses),
         second = computed(3,
                           oneBand(1,
                                   []
                                   {
                                       R::Band band;
                                       band.frequency = 1000.0;
                                       band.angle = 170.0;
                                       return band;
                                   }()));
    auto boost = computed(0, oneBand(1, peak(15.0, 1000.0, 1.0)));
    std::array<bool, R::numKinds> present {};
    present[0] = present[3] = present[4] = true;
    std::array<const double*, R::numKinds> m {}, p {};
    m[0] = boost.magnitude.data();
    p[0] = boost.phase.data();
    m[3] = second.magnitude.data();
    p[3] = second.phase.data();
    m[4] = first.magnitude.data();
    p[4] = first.phase.data();
    std::vector<double> total((size_t) points), phase((size_t) points);
    R::ZsumGraphResponses(present, m, p, points, 10.0, -10.0, total.data(), phase.data());

    bool clampedPhase = false;
    for (size_t k = 0; k < total.size(); ++k)
    {
        EXPECT_LE(total[k], 10.0);
        EXPECT_GE(phase[k], -(double) R::phaseLimit);
        EXPECT_LE(phase[k], (double) R::phaseLimit);
        const double sum = first.phase[k] + second.phase[k] + boost.phase[k];
        if (std::fabs(sum) > (double) R::phaseLimit)
        {
            clampedPhase = true;
            EXPECT_EQ(phase[k], std::copysign((double) R::phaseLimit, sum)) << "clamped, not wrapped";
        }
    }
    EXPECT_TRUE(clampedPhase);
    EXPECT_EQ(*std::max_element(total.begin(), total.end()), 10.0);

    // One kind alone is its own total; none leaves zeros.
    present = {};
    present[0] = true;
    R::ZsumGraphResponses(present, m, p, points, 80.0, -80.0, total.data(), phase.data());
    EXPECT_EQ(total, boost.magnitude);
    present = {};
    R::ZsumGraphResponses(present, m, p, points, 80.0, -80.0, total.data(), phase.data());
    EXPECT_EQ(largestMagnitude(total), 0.0);
}

TEST(ZGraphResponse, noCurveOfAnyKindEverHoldsANumberThatIsNotFinite)
{
    const double odd[] {
        0.0, -1.0, 1e-300, 1e300, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()
    };
    for (int kind = 0; kind < R::numKinds; ++kind)
        for (const double value : odd)
            for (const int count : { 0, 1, 8, 12, 40 })
                for (const int pointCount : { 1, 2, 3, 650 })
                {
                    R::Band band;
                    band.gain = band.frequency = band.bandwidth = band.angle = band.cutoff1 = band.cutoff2 = value;
                    band.slope = count - 9;
                    band.family = count % 4;
                    band.highPassOn = count % 2;
                    band.lowPassOn = count > 8;
                    auto values = oneBand(count, band);
                    for (auto& b : values.bands)
                        b = band;
                    const auto curves = computed(kind, values, pointCount);
                    ASSERT_TRUE(allFinite(curves)) << "kind " << kind << " value " << value << " count " << count;
                }
}
