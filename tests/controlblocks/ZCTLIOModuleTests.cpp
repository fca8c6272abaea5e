#include "controlblocks/ZCTLIOModuleComponent.h"

#include "../fuzz/ZFuzzTargets.h"
#include "../model/ZLogCapture.h"
#include "../net/ZNetworkTestSupport.h"
#include "../panels/ZPanelTestSupport.h"
#include "ZByteBlockTestRig.h"
#include "ZControlBlockTestSupport.h"
#include "ZTestControlRunner.h"

#include "controlblocks/ZCTLByteString.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

using namespace ZControlBlockTest;

namespace ZIOBlockTest
{
/** A live parameter whose value-set is a recorder: every value a block sets is kept, and none
    reaches a processor. Value and flags are set directly (ZsetValueFromDevice, ZsetOnline). */
class ZTestValueSetRecordingProxy final : public ZDSPGenericProxy
{
public:
    bool ZupdateNetwork(const juce::var& value, bool force, juce::ChangeListener* originator) override
    {
        EXPECT_FALSE(force);
        EXPECT_EQ(originator, nullptr);
        sent.push_back(value);
        return true;
    }

    std::vector<juce::var> sent;
};

/** A DSP module whose parameters the test widgets bind to: a gain in tenths on a grid of 5, a
    two-state mute, a byte string and a routing index. */
const char* const testModuleXml = R"(<DEFINITION ID="9361100" NAME="IOTEST_0">
  <DSP_PARAMETER ID="0" NAME="Gain" D_MIN="-1000" D_MAX="100" D_STEP="5" PRECISION="1" DUPLICATE_POLICY="MODULE"/>
  <DSP_PARAMETER ID="1" NAME="Mute" D_MIN="0" D_MAX="1" D_STEP="1" DUPLICATE_POLICY="MODULE"/>
  <DSP_PARAMETER ID="2" NAME="Bytes" VT="4" D_MIN="0" D_MAX="255" DUPLICATE_POLICY="MODULE"/>
  <DSP_PARAMETER ID="3" NAME="Route" D_MIN="0" D_MAX="64" D_STEP="1" DUPLICATE_POLICY="MODULE"/>
</DEFINITION>)";

enum Parameter
{
    gainParameter = 0,
    muteParameter = 1,
    bytesParameter = 2,
    routeParameter = 3,
    noParameter = -1
};

/** The library's blocks, the test module found by its name, the panel's test control class and a
    fresh DSP proxy manager. */
class IOFixture : public BlockFixture
{
public:
    IOFixture()
    {
        const auto element = juce::parseXML(juce::String(testModuleXml));
        module.ZloadXML(element.get());
        byName.emplace(module);
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }

    ~IOFixture() override
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        byName.reset();
    }

    /** A test widget bound to a parameter of the test module (none for `noParameter`), with its own
        range and flags. */
    std::unique_ptr<ZPanelTest::TestControl> widget(int parameter, int maximum = ZCTLControlRange::stepNotSet,
                                                    int minimum = -2147483647, int step = ZCTLControlRange::stepNotSet,
                                                    bool dynamicMaximum = false) const
    {
        auto control = ZModelTest::make<ZPanelTest::TestControl>(ZPanelTest::testControlId);
        if (parameter != noParameter)
            ZPanelTest::bindToModule(*control, "IOTEST_0", parameter);
        control->ZsetMaximum(maximum);
        control->ZsetMinimum(minimum);
        control->ZsetStep(step);
        control->ZsetMaximumSettings(0, dynamicMaximum, false, false);
        return control;
    }

    /** A block of the library made through the factory, wired by hand: input from buffer 2,
        output to buffer 3. */
    template <typename Block>
    std::unique_ptr<Block> ioBlock(int definitionId) const
    {
        auto block = ZModelTest::make<Block>(definitionId);
        block->ZsetCompID(40);
        block->ZsetInputBuffer(0, 2);
        block->ZsetOutputBuffer(0, 3);
        return block;
    }

private:
    /** Answers the test module by its name, everything else as the fixture does. */
    class ModuleByName : public ZForwardingDefinitionAccess
    {
    public:
        explicit ModuleByName(const ZDSPModuleDefinition& definition) : previous(Zget()), module(definition)
        {
            ZinstallAccess(this);
        }
        ~ModuleByName() override { ZinstallAccess(previous); }

        ZObjectDefinition* ZgetDefinitionByName(const juce::String& name) const override
        {
            return name == module.ZgetName() ? const_cast<ZDSPModuleDefinition*>(&module)
                                             : ZForwardingDefinitionAccess::ZgetDefinitionByName(name);
        }

    private:
        const ZDefinitionAccess* previous;
        const ZDSPModuleDefinition& module;
    };

    ZPanelTest::ScopedTestControlClass controlClass;
    ZDSPModuleDefinition module;
    std::optional<ModuleByName> byName;
};

juce::String ioValuePath(const char* name)
{
    return juce::String("/CTL/") + name + "/40/9/255/0/0";
}

std::vector<int> sentInts(const std::vector<juce::var>& values)
{
    std::vector<int> result;
    for (const auto& value : values)
        result.push_back((int) value);
    return result;
}
} // namespace ZIOBlockTest

using namespace ZIOBlockTest;

//==============================================================================
TEST(ZCTLIOModuleTest, theLogicBlockSendsEveryTakenInputAndReportsOnlyChanges)
{
    IOFixture fixture;
    ZTestValueSetRecordingProxy proxy; // outlives the blocks that hold it
    auto logic = fixture.ioBlock<ZCTLLogicIOModuleComponent>(800000);
    logic->ZsetDSPRange(1, 0);
    proxy.ZsetOnline(true);
    logic->ZsetLiveProxy(&proxy);
    TestControlRunner runner({ logic.get() });
    runner.start();

    runner.pass(); // nothing taken, nothing from the device
    EXPECT_TRUE(runner.paths.isEmpty());
    EXPECT_TRUE(proxy.sent.empty());

    const struct
    {
        bool input;
        bool reported;
    } inputs[] = { { true, true }, { false, true }, { false, false }, { true, true } };
    for (const auto& c : inputs)
    {
        proxy.sent.clear();
        runner.write(2, c.input);
        runner.pass();
        EXPECT_EQ(sentInts(proxy.sent), std::vector<int> { c.input ? 1 : 0 }) << c.input;
        EXPECT_EQ(runner.paths.size(), c.reported ? 1 : 0) << c.input;
        if (c.reported)
        {
            EXPECT_EQ(runner.paths[0], ioValuePath("LIN____C"));
            EXPECT_EQ(runner.texts[0], c.input ? "1" : "0");
            EXPECT_EQ(runner.written, std::vector<int> { 3 });
        }
        EXPECT_EQ((bool) runner.values[3], c.input);
    }

    // A device value other than the DSP minimum reads as true and is driven back to the maximum;
    // the output changes and reports once.
    proxy.sent.clear();
    runner.write(2, false);
    runner.pass();
    proxy.ZsetValueFromDevice(5);
    proxy.sent.clear();
    runner.pass();
    EXPECT_EQ(runner.texts, juce::StringArray { "1" });
    EXPECT_EQ(sentInts(proxy.sent), std::vector<int> { 1 });
    EXPECT_TRUE(logic->ZgetState());
    proxy.sent.clear();
    runner.pass();
    EXPECT_TRUE(runner.paths.isEmpty());
    EXPECT_TRUE(runner.written.empty());
    EXPECT_EQ(runner.valid[3], 1);
    EXPECT_EQ(sentInts(proxy.sent), std::vector<int> { 1 });

    // The DSP minimum reads as false.
    proxy.ZsetValueFromDevice(0);
    runner.pass();
    EXPECT_EQ(runner.texts, juce::StringArray { "0" });
    EXPECT_FALSE((bool) runner.values[3]);
}

TEST(ZCTLIOModuleTest, theNumericBlockScalesTowardZeroBothWays)
{
    IOFixture fixture;
    ZTestValueSetRecordingProxy proxy; // outlives the blocks that hold it
    auto numeric = fixture.ioBlock<ZCTLNumericIOModuleComponent>(800001);
    numeric->ZsetUIRange(100.0, 0.0, 1.0);
    numeric->ZsetDSPRange(1000, 0);
    proxy.ZsetOnline(true);
    numeric->ZsetLiveProxy(&proxy);
    TestControlRunner runner({ numeric.get() });
    runner.start();

    const struct
    {
        double input;
        int sent;
        const char* text;
    } inputs[] = { { 50.0, 500, "50" }, { 33.33, 333, "33.33" }, { -0.05, 0, "-0.05" }, { 100.0, 1000, "100" } };
    for (const auto& c : inputs)
    {
        proxy.sent.clear();
        runner.write(2, c.input);
        runner.pass();
        EXPECT_EQ(sentInts(proxy.sent), std::vector<int> { c.sent }) << c.input;
        EXPECT_EQ(runner.texts, juce::StringArray { c.text }) << c.input;
        EXPECT_EQ(runner.paths, juce::StringArray { ioValuePath("NIN____C") });
    }
    // The same number again is sent, not reported.
    proxy.sent.clear();
    runner.write(2, 100.0);
    runner.pass();
    EXPECT_EQ(sentInts(proxy.sent), std::vector<int> { 1000 });
    EXPECT_TRUE(runner.paths.isEmpty());

    proxy.ZsetValueFromDevice(250);
    proxy.sent.clear();
    runner.pass();
    EXPECT_EQ((double) runner.values[3], 25.0);
    EXPECT_EQ(runner.texts, juce::StringArray { "25" });
    EXPECT_EQ(sentInts(proxy.sent), std::vector<int> { 250 });
    EXPECT_EQ(numeric->ZgetLastValue(), 25.0);
}

TEST(ZCTLIOModuleTest, numericConversionsNeverOverflowWhateverTheRanges)
{
    IOFixture fixture;
    auto numeric = fixture.ioBlock<ZCTLNumericIOModuleComponent>(800001);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    constexpr auto top = std::numeric_limits<juce::int32>::max();
    constexpr auto bottom = std::numeric_limits<juce::int32>::min();

    // Default ranges: the DSP width (4294967294) does not fit in 32 bits.
    const struct
    {
        double value;
        juce::int32 dsp;
    } defaults[] = { { 0.0, 0 },
                     { 2147483647.0, top },
                     { -2147483647.0, -2147483647 },
                     { 1.0e300, top },
                     { -1.0e300, bottom },
                     { inf, top },
                     { -inf, bottom },
                     { nan, 0 } };
    for (const auto& c : defaults)
        EXPECT_EQ(numeric->ZtoDSPValue(c.value), c.dsp) << c.value;
    EXPECT_EQ(numeric->ZfromDSPValue(0), 0.0);
    EXPECT_EQ(numeric->ZfromDSPValue(top), 2147483647.0);
    EXPECT_EQ(numeric->ZfromDSPValue(bottom), -2147483648.0);

    // A UI range of no width sends the DSP minimum; a DSP range of no width reads the UI minimum.
    numeric->ZsetUIRange(5.0, 5.0, 1.0);
    numeric->ZsetDSPRange(top, bottom);
    for (const double value : { 5.0, 0.0, 1.0e9, nan })
        EXPECT_EQ(numeric->ZtoDSPValue(value), bottom) << value;
    numeric->ZsetUIRange(10.0, -10.0, 1.0);
    numeric->ZsetDSPRange(7, 7);
    for (const juce::int32 value : { 7, top, bottom })
        EXPECT_EQ(numeric->ZfromDSPValue(value), -10.0) << value;
    EXPECT_EQ(numeric->ZtoDSPValue(3.0), 7);

    // A reversed range scales the other way round.
    numeric->ZsetDSPRange(0, 1000);
    EXPECT_EQ(numeric->ZtoDSPValue(5.0), 250);
    EXPECT_EQ(numeric->ZfromDSPValue(250), 5.0);
}

TEST(ZCTLIOModuleTest, theByteStringBlockPassesBytesAndReportsNewDeviceBytesOnce)
{
    IOFixture fixture;
    ZTestValueSetRecordingProxy proxy; // outlives the blocks that hold it
    auto binary = fixture.ioBlock<ZCTLBinaryIOModuleComponent>(800006);
    proxy.ZsetOnline(true);
    binary->ZsetLiveProxy(&proxy);
    TestControlRunner runner({ binary.get() });
    runner.start();

    // Bytes at the input go on unchanged, the same bytes again too (no comparison at the input).
    for (int round = 0; round < 2; ++round)
    {
        proxy.sent.clear();
        runner.write(2, juce::var(bytesOf({ 0x0D, 0x0A })));
        runner.pass();
        EXPECT_EQ(runner.texts, juce::StringArray { "0d0a" });
        EXPECT_EQ(runner.paths, juce::StringArray { ioValuePath("BIN____C") });
        ASSERT_EQ(proxy.sent.size(), 1u);
        EXPECT_TRUE(ZCTLByteString::Zsame(ZCTLByteString::ZfromStored(proxy.sent[0]), bytesOf({ 0x0D, 0x0A })));
    }
    // A value without bytes is no byte string: ignored.
    proxy.sent.clear();
    runner.write(2, 12);
    runner.pass();
    EXPECT_TRUE(runner.paths.isEmpty());
    EXPECT_TRUE(proxy.sent.empty());

    // The device's bytes: reported when they differ from the stored ones, then only shown.
    proxy.ZsetValueFromDevice(juce::var(bytesOf({ 0x0D, 0x0A })));
    runner.pass();
    EXPECT_TRUE(runner.paths.isEmpty());
    proxy.ZsetValueFromDevice(juce::var(bytesOf({ 0x41, 0x00, 0xFF })));
    runner.pass();
    EXPECT_EQ(runner.texts, juce::StringArray { "4100ff" });
    EXPECT_EQ(runner.written, std::vector<int> { 3 });
    runner.pass();
    EXPECT_TRUE(runner.paths.isEmpty());
    EXPECT_TRUE(runner.written.empty());
    EXPECT_TRUE(ZCTLByteString::Zsame(binary->ZgetStoredBytes(), bytesOf({ 0x41, 0x00, 0xFF })));
    EXPECT_TRUE(proxy.sent.empty()); // the device's own bytes are not sent back

    // A block whose output held nothing reports the device's bytes even when it stored them.
    auto fresh = fixture.ioBlock<ZCTLBinaryIOModuleComponent>(800006);
    fresh->ZsetLiveProxy(&proxy);
    TestControlRunner second({ fresh.get() });
    second.start();
    second.pass();
    EXPECT_EQ(second.texts, juce::StringArray { "4100ff" });

    // An empty byte string is a byte string.
    proxy.ZsetValueFromDevice(juce::var(juce::MemoryBlock()));
    second.pass();
    EXPECT_EQ(second.texts, juce::StringArray { "" });
    runner.stop();
    EXPECT_EQ(binary->ZgetStoredBytes().getSize(), 0u);
}

TEST(ZCTLIOModuleTest, withoutALiveParameterOnlyThePendingFlagChangesAndOffLineNothingIsSent)
{
    IOFixture fixture;
    ZTestValueSetRecordingProxy proxy; // outlives the blocks that hold it
    auto logic = fixture.ioBlock<ZCTLLogicIOModuleComponent>(800000);
    auto numeric = fixture.ioBlock<ZCTLNumericIOModuleComponent>(800001);
    numeric->ZsetInputBuffer(0, 4);
    numeric->ZsetOutputBuffer(0, 5);
    auto binary = fixture.ioBlock<ZCTLBinaryIOModuleComponent>(800006);
    binary->ZsetInputBuffer(0, 6);
    binary->ZsetOutputBuffer(0, 7);
    TestControlRunner runner({ logic.get(), numeric.get(), binary.get() });
    runner.start();
    EXPECT_TRUE(logic->ZisPending());
    runner.write(2, true);
    runner.write(4, 3.0);
    runner.write(6, juce::var(bytesOf({ 1 })));
    runner.pass();
    EXPECT_EQ(runner.ran.size(), 3u);
    EXPECT_TRUE(runner.paths.isEmpty());
    EXPECT_TRUE(runner.written.empty());
    for (const int output : { 3, 5, 7 })
        EXPECT_EQ(runner.valid[output], 0) << output;
    for (ZCTLCompilableComponent* block :
         { (ZCTLCompilableComponent*) logic.get(), (ZCTLCompilableComponent*) numeric.get(),
           (ZCTLCompilableComponent*) binary.get() })
        EXPECT_FALSE(block->ZisPending());

    // Off line: the outputs and reports follow the input, the device hears nothing, not even of a
    // value it reported before it went.
    proxy.ZsetValueFromDevice(1);
    proxy.ZsetOnline(false);
    for (auto* block : { (ZCTLIOModuleComponent*) logic.get(), (ZCTLIOModuleComponent*) numeric.get(),
                         (ZCTLIOModuleComponent*) binary.get() })
        block->ZsetLiveProxy(&proxy);
    runner.write(2, false);
    runner.write(4, 9.0);
    runner.write(6, juce::var(bytesOf({ 2 })));
    runner.pass();
    EXPECT_GE(runner.paths.size(), 3);
    EXPECT_TRUE(proxy.sent.empty());
    for (auto* block : { (ZCTLIOModuleComponent*) logic.get(), (ZCTLIOModuleComponent*) numeric.get(),
                         (ZCTLIOModuleComponent*) binary.get() })
        block->ZsetLiveProxy(nullptr);
}

TEST(ZCTLIOModuleTest, theBlockHoldsOneUseOfItsLiveParameterWhileItKeepsIt)
{
    IOFixture fixture;
    const ZScopedHandTicksOnly handTicks;
    auto* manager = ZDSPProxyManager::ZgetInstance();
    manager->ZsetFamilyManagerLookup([](const ZDSPProxy&) { return nullptr; });

    ZDSPZanvorParameterID first, second;
    first.ZsetModuleName(juce::String("IOTEST_0"));
    first.ZsetParamID(0);
    first.ZupdateParamKey();
    second.ZsetModuleName(juce::String("IOTEST_0"));
    second.ZsetParamID(1);
    second.ZupdateParamKey();
    auto* one = manager->ZgetDSPProxyObject(31, &first);
    auto* other = manager->ZgetDSPProxyObject(31, &second);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(other, nullptr);

    auto numeric = fixture.ioBlock<ZCTLNumericIOModuleComponent>(800001);
    numeric->ZsetLiveProxy(one);
    EXPECT_EQ(one->ZgetUseCount(), 1);
    numeric->ZsetLiveProxy(one); // the same again takes nothing more
    EXPECT_EQ(one->ZgetUseCount(), 1);
    numeric->ZsetLiveProxy(other);
    EXPECT_EQ(one->ZgetUseCount(), 0);
    EXPECT_EQ(other->ZgetUseCount(), 1);
    numeric->ZsetLiveProxy(nullptr);
    EXPECT_EQ(other->ZgetUseCount(), 0);

    // A held proxy outlives the clean-up; the block's deletion gives it back and the next
    // clean-up takes it.
    numeric->ZsetLiveProxy(one);
    auto logic = fixture.ioBlock<ZCTLLogicIOModuleComponent>(800000);
    logic->ZsetLiveProxy(one);
    EXPECT_EQ(one->ZgetUseCount(), 2);
    ZDSPProxyManager::ZraiseCleanupFlag();
    ZdeliverNetworkTicks(*manager, 3);
    EXPECT_EQ(manager->ZfindDSPProxy(31, &first), one);
    EXPECT_EQ(manager->ZfindDSPProxy(31, &second), nullptr);

    numeric.reset();
    EXPECT_EQ(one->ZgetUseCount(), 1);
    logic->ZobjectInitialize(); // a reset lets go too
    EXPECT_EQ(one->ZgetUseCount(), 0);
    EXPECT_EQ(logic->ZgetLiveProxy(), nullptr);
    EXPECT_TRUE(ZDSPProxyManager::ZisCleanupFlagRaised());
    ZdeliverNetworkTicks(*manager, 2);
    EXPECT_EQ(manager->ZfindDSPProxy(31, &first), nullptr);
    EXPECT_EQ(manager->ZgetNumProxies(), 0);

    // The block left holds nothing and runs without it.
    TestControlRunner runner({ logic.get() });
    runner.start();
    runner.write(2, true);
    runner.pass();
    EXPECT_TRUE(runner.paths.isEmpty());
}

//==============================================================================
TEST(ZCTLIOModuleTest, blocksTakeTheRangeOfTheWidgetTheyAreMadeFor)
{
    IOFixture fixture;
    constexpr int notSet = ZCTLControlRange::stepNotSet;
    const struct
    {
        const char* name;
        int parameter, maximum, minimum, step;
        bool dynamic;
        double uiMax, uiMin, uiStep;
        juce::int32 dspMax, dspMin;
    } numericCases[] = {
        // The definition narrows an unset range and gives the step; display values in tenths.
        { "definition, own range unset", gainParameter, notSet, -2147483647, notSet, false, 10.0, -100.0, 0.5, 100,
          -1000 },
        // Own range inside the definition's, the coarser step of the two.
        { "own range and step", gainParameter, 50, -200, 10, false, 5.0, -20.0, 1.0, 100, -1000 },
        { "own step finer than the definition's", gainParameter, 50, -200, 2, false, 5.0, -20.0, 0.5, 100, -1000 },
        // Without a definition the widget's own range holds, the step unset stays unset.
        { "no definition", noParameter, 300, 0, notSet, false, 300.0, 0.0, 2147483647.0, 300, 0 },
        // A maximum that follows the points: the block's own top stands for the device's.
        { "dynamic maximum", routeParameter, 8, 0, 1, true, 8.0, 0.0, 1.0, 8, 0 },
        { "fixed maximum", routeParameter, 8, 0, 1, false, 8.0, 0.0, 1.0, 64, 0 },
    };
    for (const auto& c : numericCases)
    {
        SCOPED_TRACE(c.name);
        auto widget = fixture.widget(c.parameter, c.maximum, c.minimum, c.step, c.dynamic);
        auto numeric = fixture.ioBlock<ZCTLNumericIOModuleComponent>(800001);
        EXPECT_TRUE(numeric->ZisCompatibleControl(widget.get()));
        ASSERT_TRUE(numeric->ZcopyControlRange(widget.get()));
        EXPECT_EQ(numeric->ZgetUIMaximum(), c.uiMax);
        EXPECT_EQ(numeric->ZgetUIMinimum(), c.uiMin);
        EXPECT_EQ(numeric->ZgetUIStep(), c.uiStep);
        EXPECT_EQ(numeric->ZgetDSPMaximum(), c.dspMax);
        EXPECT_EQ(numeric->ZgetDSPMinimum(), c.dspMin);
    }

    // The logic block takes two-state widgets only, in raw units.
    auto logic = fixture.ioBlock<ZCTLLogicIOModuleComponent>(800000);
    auto twoState = fixture.widget(muteParameter);
    EXPECT_TRUE(logic->ZisCompatibleControl(twoState.get()));
    ASSERT_TRUE(logic->ZcopyControlRange(twoState.get()));
    EXPECT_EQ(logic->ZgetUIMaximum(), 1.0);
    EXPECT_EQ(logic->ZgetUIMinimum(), 0.0);
    EXPECT_EQ(logic->ZgetUIStep(), 1.0);
    EXPECT_EQ(logic->ZgetDSPMaximum(), 1);
    EXPECT_EQ(logic->ZgetDSPMinimum(), 0);

    auto refused = fixture.ioBlock<ZCTLLogicIOModuleComponent>(800000);
    auto wide = fixture.widget(gainParameter);
    EXPECT_FALSE(refused->ZisCompatibleControl(wide.get()));
    EXPECT_FALSE(refused->ZcopyControlRange(wide.get()));
    EXPECT_FALSE(refused->ZbindToControl(*wide));
    EXPECT_FALSE(refused->ZhasParameterBinding());
    EXPECT_EQ(refused->ZgetDSPMaximum(), ZCTLIOModuleComponent::defaultDSPMaximum);
    EXPECT_EQ(refused->ZgetUIMaximum(), ZCTLIOModuleComponent::defaultUIMaximum);

    // The byte-string block copies nothing; every kind refuses no widget.
    auto binary = fixture.ioBlock<ZCTLBinaryIOModuleComponent>(800006);
    EXPECT_TRUE(binary->ZcopyControlRange(wide.get()));
    EXPECT_EQ(binary->ZgetDSPMinimum(), ZCTLIOModuleComponent::defaultDSPMinimum);
    for (ZCTLIOModuleComponent* block : { (ZCTLIOModuleComponent*) logic.get(), (ZCTLIOModuleComponent*) binary.get(),
                                          (ZCTLIOModuleComponent*) refused.get() })
    {
        EXPECT_FALSE(block->ZisCompatibleControl(nullptr));
        EXPECT_FALSE(block->ZcopyControlRange(nullptr));
    }
}

TEST(ZCTLIOModuleTest, aDroppedWidgetMakesTheBlockOfItsKindBoundToItsParameter)
{
    IOFixture fixture;
    const struct
    {
        const char* name;
        int parameter, kind;
        juce::String className;
        bool bound;
    } cases[] = {
        { "two-state", muteParameter, 1, "LIN____C", true },
        { "numeric", gainParameter, 1, "NIN____C", true },
        { "byte string", bytesParameter, 1, "BIN____C", true },
        // A byte-string parameter of another binding kind is driven as a number.
        { "byte string, 3rd-party kind", bytesParameter, 2, "NIN____C", true },
        // A widget without parameter: the block takes its range and stays unbound.
        { "no parameter", noParameter, 1, "NIN____C", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto widget = fixture.widget(c.parameter);
        widget->zsetKind(c.kind);
        auto block = ZCTLIOModuleComponent::ZcreateForControl(*widget);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->ZgetDefinitionName(), c.className);
        EXPECT_EQ(block->ZhasParameterBinding(), c.bound);
        if (! c.bound)
            continue;
        auto* binding = block->ZgetParameterBinding();
        EXPECT_EQ(binding->ZgetParamKey(), widget->ZgetParameter(0)->ZgetParamKey());
        EXPECT_NE(binding, widget->ZgetParameter(0)); // a copy
        EXPECT_EQ(binding->ZgetDescName(), widget->ZgetParameterDescription());
        EXPECT_TRUE(block->ZisModified());
    }
}

//==============================================================================
TEST(ZCTLIOModuleTest, rangesAreSavedReadBackAndCloned)
{
    IOFixture fixture;
    ZTestValueSetRecordingProxy proxy; // outlives the blocks that hold it
    auto numeric = fixture.ioBlock<ZCTLNumericIOModuleComponent>(800001);
    numeric->ZsetUIRange(12.5, -0.25, 0.125);
    numeric->ZsetDSPRange(1250, -25);
    auto widget = fixture.widget(gainParameter);
    ASSERT_TRUE(numeric->ZsetParameterBinding(widget->ZgetParameter(0)));
    auto logic = fixture.ioBlock<ZCTLLogicIOModuleComponent>(800000); // the defaults

    const struct
    {
        ZCTLIOModuleComponent* block;
        const char* attributes;
    } cases[] = {
        { numeric.get(), R"( UI_MAX="12.5" UI_MIN="-0.25" UI_STEP="0.125" DSP_MAX="1250" DSP_MIN="-25")" },
        { logic.get(),
          R"( UI_MAX="2.14748e+09" UI_MIN="-2.14748e+09" UI_STEP="2.14748e+09" DSP_MAX="2147483647" DSP_MIN="-2147483647")" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        const auto reload = [](int definitionId, const std::string& text)
        {
            auto block = ZModelTest::make<ZCTLIOModuleComponent>(definitionId);
            EXPECT_TRUE(block->ZloadXML(*ZModelTest::parse(text)));
            return block;
        };
        // A saved element (points and values filled in by its first load) reads back to the same
        // bytes.
        auto loaded = reload(c.block->ZgetDefinitionID(), ZModelTest::written(*c.block));
        const auto saved = ZModelTest::written(*loaded);
        EXPECT_NE(saved.find(std::string(c.attributes) + ">"), std::string::npos) << saved;
        EXPECT_EQ(ZModelTest::xmllintComplaint(saved), "");
        auto again = reload(c.block->ZgetDefinitionID(), saved);
        EXPECT_EQ(ZModelTest::written(*again), saved);
        EXPECT_EQ(again->ZhasParameterBinding(), c.block->ZhasParameterBinding());
    }

    // Six significant digits: the default top reads back rounded.
    auto reread = ZModelTest::make<ZCTLIOModuleComponent>(800000);
    ASSERT_TRUE(reread->ZloadXML(*ZModelTest::parse(ZModelTest::written(*logic))));
    EXPECT_EQ(reread->ZgetUIMaximum(), 2147480000.0);
    EXPECT_EQ(reread->ZgetDSPMaximum(), 2147483647);

    // Missing attributes read as the defaults; numbers beyond the field are held to it.
    ZLogCapture log;
    ASSERT_TRUE(
        reread->ZloadXML(*ZModelTest::parse(R"(<COMPONENT DEF_ID="800000" COMP_ID="3" DSP_MAX="99999999999"/>)")));
    EXPECT_EQ(reread->ZgetUIMaximum(), ZCTLIOModuleComponent::defaultUIMaximum);
    EXPECT_EQ(reread->ZgetUIMinimum(), ZCTLIOModuleComponent::defaultUIMinimum);
    EXPECT_EQ(reread->ZgetUIStep(), ZCTLIOModuleComponent::defaultUIStep);
    EXPECT_EQ(reread->ZgetDSPMaximum(), 2147483647);
    EXPECT_EQ(reread->ZgetDSPMinimum(), ZCTLIOModuleComponent::defaultDSPMinimum);

    // A clone carries ranges and binding; the live parameter stays with the original.
    numeric->ZsetLiveProxy(&proxy);
    auto clone = ZModelTest::make<ZCTLNumericIOModuleComponent>(800001);
    numeric->ZobjectClone(*clone, true);
    EXPECT_EQ(clone->ZgetUIMaximum(), 12.5);
    EXPECT_EQ(clone->ZgetUIMinimum(), -0.25);
    EXPECT_EQ(clone->ZgetUIStep(), 0.125);
    EXPECT_EQ(clone->ZgetDSPMaximum(), 1250);
    EXPECT_EQ(clone->ZgetDSPMinimum(), -25);
    ASSERT_TRUE(clone->ZhasParameterBinding());
    EXPECT_EQ(clone->ZgetParameterBinding()->ZgetParamKey(), numeric->ZgetParameterBinding()->ZgetParamKey());
    EXPECT_EQ(clone->ZgetLiveProxy(), nullptr);
    EXPECT_EQ(proxy.ZgetUseCount(), 1);
    numeric->ZsetLiveProxy(nullptr);

    // A control block of another kind is no IO block.
    auto other = fixture.control(lstoreDefinitionId, 1);
    const ZLogCapture cloneLog;
    numeric->ZobjectClone(*other, true);
    const auto lines = cloneLog.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ZCTLIOModuleComponent::ZobjectClone: Invalid object type!"),
              lines.end());
}

TEST(ZCTLIOModuleTest, theProjectAndSchematicSeedsCarryTheBlocksRanges)
{
    const ZFuzz::ZEnvironment environment;
    for (const char* target : { "project", "schematic" })
    {
        SCOPED_TRACE(target);
        ZTempFolder folder;
        ZFuzz::ZwriteSeeds(target, folder.ZgetFolder());
        juce::String seeds;
        for (const auto& file : folder.ZgetFolder().findChildFiles(juce::File::findFiles, false))
            seeds += file.loadFileAsString();
        for (const char* definition : { "DEF_ID=\"800000\"", "DEF_ID=\"800001\"", "DEF_ID=\"800006\"" })
            EXPECT_TRUE(seeds.contains(definition)) << definition;
        EXPECT_TRUE(
            seeds.contains("UI_MAX=\"100.5\" UI_MIN=\"-0.25\" UI_STEP=\"0.5\" DSP_MAX=\"1000\" DSP_MIN=\"-7\""));
    }
}
