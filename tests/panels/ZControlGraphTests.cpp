#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZPanelTestSupport.h"
#include "ZTestSupport.h"

#include "definitions/ZObjectFactory.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZDSPComponentEditingAttributes.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "panels/ZControlGraphComponent.h"
#include "panels/ZGraphResponse.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"
#include "schematic/ZDSPModuleComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

using namespace ZModelTest;
using Graph = ZControlGraphComponent;

namespace
{
// An equaliser whose band parameters sit module-wide (channel 255) with one aux per band, as the
// graph addresses them: 0 type, 1 frequency, 2 gain, 3 Q, 4 bypass; 1 to 16 bands.
const char* const graphTestModule = R"(<DEFINITION ID="9200160" NAME="PEQLIKE0" IS_MULTI_FREQUENCY="TRUE">
  <IO G_1_T_0_IN="1" G_1_T_0_IN_0="In" G_1_T_0_OUT="1" G_1_T_0_OUT_0="Out"/>
  <DSP_FREQUENCY FRQ_1="TRUE" FRQ_4="TRUE" FRQ_8="TRUE" FRQ_16="TRUE"/>
  <DSP_PARAMETER ID="0" NAME="Type" D_MIN="0" D_MAX="6" D_STEP="1" DUPLICATE_POLICY="AUX" DEFAULT="0" MAP_STR="TRUE" STR_0="Bell" STR_1="Low Shelf" STR_2="High Shelf" STR_3="Low Pass" STR_4="High Pass" STR_5="Notch" STR_6="All Pass"/>
  <DSP_PARAMETER ID="1" NAME="Frequency" D_MIN="200" D_MAX="200000" D_STEP="10" PRECISION="1" UNIT="Hz" DUPLICATE_POLICY="AUX" DEFAULT="10000"/>
  <DSP_PARAMETER ID="2" NAME="Gain" D_MIN="-24000" D_MAX="24000" D_STEP="100" PRECISION="3" UNIT="dB" DUPLICATE_POLICY="AUX" DEFAULT="0"/>
  <DSP_PARAMETER ID="3" NAME="Q" D_MIN="10" D_MAX="2000" D_STEP="1" PRECISION="2" DUPLICATE_POLICY="AUX" DEFAULT="100"/>
  <DSP_PARAMETER ID="4" NAME="Bypass" D_MIN="0" D_MAX="1" D_STEP="1" DUPLICATE_POLICY="AUX" DEFAULT="0" MAP_STR="TRUE" STR_0="Off" STR_1="On"/>
</DEFINITION>)";

constexpr int graphModuleId = 9200160;
constexpr int testGraphId = 9200161;

/** The graph with the repeat-send switch of the button kinds, for the tests. */
class TestGraph : public ZControlGraphComponent
{
public:
    using ZControlGraphComponent::zsetRepeatSend;
};

/** Records what the graph tells its views. */
struct GraphView : ZControlGraphComponentListener
{
    void ZgraphValuesChanged(ZControlBaseComponent&, int kind) override { kinds.add(kind); }
    juce::Array<int> kinds;
};

/** A record of kind `kind` for module 3 "PEQLIKE0" with slot parameters gain 2, frequency 1,
    bandwidth 3, slope 0, angle 0, bypass 4, type 0 (each kind reads those it has). */
std::string graphRecord(int kind, int bands)
{
    return "<GRAPH_CONTROL GRAPH_TYPE=\"" + std::to_string(kind)
        + "\" GRAPH_MODULE_ID=\"3\" GRAPH_MODULE_DEF_NAME=\"PEQLIKE0\" GRAPH_GAIN_PARAM_ID=\"2\""
          " GRAPH_FREQ_PARAM_ID=\"1\" GRAPH_BAND_PARAM_ID=\"3\" GRAPH_SLOPE_PARAM_ID=\"0\""
          " GRAPH_ANGLE_PARAM_ID=\"0\" GRAPH_BYPASS_PARAM_ID=\"4\" GRAPH_TYPE_PARAM_ID=\"0\" GRAPH_NUM_BAND=\""
        + std::to_string(bands) + "\"/>";
}

/** The control's first parameter: gain of band 1 of module 3 on the device. */
std::string graphParameter(juce::int64 device)
{
    return "<DSP_CONTROL MN=\"PEQLIKE0\" MID=\"3\" DEVICE_PHYSICAL_ID=\"" + std::to_string(device)
        + "\" DEVICE_PERM_ID=\"12\" MT=\"0\" C=\"255\" A=\"0\" P=\"2\"/>";
}

juce::int32 graphAddress(int aux, int parameter)
{
    return (255 << 16) | (aux << 8) | parameter;
}

/** The test graph and module classes, the module definition, and a fresh DSP proxy manager. */
class GraphTest : public ::testing::Test, public ZForwardingDefinitionAccess
{
protected:
    GraphTest()
    {
        const auto element = juce::parseXML(juce::String::fromUTF8(graphTestModule));
        module.ZloadXML(element.get());
        ZinstallAccess(this);
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }

    ~GraphTest() override
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZinstallAccess(nullptr);
    }

    ZObjectDefinition* ZgetDefinitionByName(const juce::String& name) const override
    {
        return name == "PEQLIKE0" ? const_cast<ZDSPModuleDefinition*>(&module)
                                  : ZForwardingDefinitionAccess::ZgetDefinitionByName(name);
    }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        return id == graphModuleId ? const_cast<ZDSPModuleDefinition*>(&module)
                                   : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

    /** A graph read from the element; null (with a failed expectation) when the read fails. */
    std::unique_ptr<TestGraph> loadedGraph(const std::string& children, const std::string& attributes = "") const
    {
        auto made = make<TestGraph>(testGraphId);
        const auto xml = "<COMPONENT DEF_ID=\"112010\" COMP_ID=\"5\" X=\"10\" Y=\"20\" WIDTH=\"300\" HEIGHT=\"200\""
            + attributes + ">" + children + "</COMPONENT>";
        const auto element = parse(xml);
        if (made == nullptr || element == nullptr || ! made->ZloadXML(*element))
        {
            ADD_FAILURE() << "not read: " << xml;
            return nullptr;
        }
        return made;
    }

    /** A module of the definition with `bands` bands and its current values built. */
    std::unique_ptr<ZDSPModuleComponent> equaliser(int bands) const
    {
        auto made = make<ZDSPModuleComponent>(graphModuleId);
        made->ZsetCompID(3);
        made->ZsetFrequencyCount(bands);
        made->zreGenerateCurrentValueList(true, false, 0);
        return made;
    }

    ZObjectFactory::ZScopedTestClass graphClass { ZObjectFactory::Zget(),
                                                  "TestGraph",
                                                  { testGraphId },
                                                  [](const ZFactoryArgument&) -> ZFactoryObject*
                                                  { return new TestGraph(); } };
    ZObjectFactory::ZScopedTestClass moduleClass { ZObjectFactory::Zget(),
                                                   "GraphTestEqualiser",
                                                   { graphModuleId },
                                                   [](const ZFactoryArgument&) -> ZFactoryObject*
                                                   { return new ZDSPModuleComponent(); } };
    ZDSPModuleDefinition module;
};

bool graphLogged(const ZLogCapture& log, const std::string& text)
{
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

/** Every distinct proxy the graph holds, with the number of identities that hold it. */
std::map<ZDSPProxy*, int> heldProxies(const Graph& graph)
{
    std::map<ZDSPProxy*, int> held;
    for (int kind = 0; kind < Graph::numKinds; ++kind)
        for (int slot = 0; slot < Graph::numSlots; ++slot)
            for (int instance = 0; instance < graph.ZgetSlotProxyCount(kind, slot); ++instance)
                ++held[graph.ZgetSlotProxy(kind, slot, instance)];
    return held;
}
} // namespace

//==============================================================================
TEST_F(GraphTest, eachKindGeneratesItsSlotsBandsAndAddresses)
{
    struct Case
    {
        int kind, bands;
        std::vector<int> slots; // the slots that get identities
        int instances;
        bool auxByBand;
    };
    const Case cases[] {
        { 0, 5, { 0, 1, 2, 5 }, 5, true }, { 0, 12, { 0, 1, 2, 5 }, 8, true }, // beyond the kind's maximum
        { 3, 1, { 1, 4, 5 }, 1, true },    { 5, 4, { 1, 3, 5, 6 }, 1, true }, // high-pass records always hold one band
        { 7, 40, { 0, 5 }, 31, true },     { 8, 3, { 7, 8, 9, 10 }, 3, false },
        { 9, 10, { 11 }, 10, false },      { 0, 0, {}, 0, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " bands " + std::to_string(c.bands));
        auto graph = loadedGraph(graphParameter(0) + graphRecord(c.kind, c.bands));
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->ZgetBandFlags()[(size_t) c.kind], 1);
        for (int slot = 0; slot < Graph::numSlots; ++slot)
        {
            const bool present = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
            ASSERT_EQ(graph->ZgetIdentityCount(c.kind, slot), present ? c.instances : 0) << slot;
            for (int instance = 0; instance < graph->ZgetIdentityCount(c.kind, slot); ++instance)
            {
                auto* identity = graph->ZgetGeneratedIdentity(c.kind, slot, instance);
                const int aux = c.auxByBand ? instance : 0;
                EXPECT_EQ(identity->ZgetModuleName(), "PEQLIKE0");
                EXPECT_EQ(identity->ZgetModuleID(), 3);
                EXPECT_EQ(identity->ZgetDevicePermID(), 12);
                EXPECT_EQ(identity->ZgetChannelID(), 255);
                EXPECT_EQ(identity->ZgetAuxID(), aux);
                EXPECT_EQ(identity->ZgetAddress(), graphAddress(aux, identity->ZgetParamID()));
                EXPECT_TRUE(graph->ZhasGraphAddress(c.kind, identity->ZgetAddress()));
            }
        }
    }

    // Slots 7 to 11 carry the parameter numbers their kind fixes.
    auto fixed = loadedGraph(graphParameter(0) + graphRecord(8, 2));
    for (const auto& [slot, parameter] : { std::pair { 7, 0 }, { 8, 1 }, { 9, 3 }, { 10, 4 } })
        EXPECT_EQ(fixed->ZgetGeneratedIdentity(8, slot, 1)->ZgetParamID(), parameter);
}

TEST_F(GraphTest, aBandCountIsHeldInEachKindsRangeAndRegeneratesEveryKind)
{
    auto graph = loadedGraph(graphParameter(0) + graphRecord(0, 3) + graphRecord(7, 40) + graphRecord(9, 2));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->ZgetIdentityCount(7, 0), 31);

    struct Case
    {
        int count, kind0, kind7, kind9;
    };
    const Case cases[] { { 5, 5, 10, 5 }, { 0, 1, 10, 1 }, { 300, 8, 31, 10 }, { -4, 1, 10, 1 }, { 12, 8, 12, 10 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        graph->ZsetBandCount(c.count);
        for (const auto& [kind, bands] : { std::pair { 0, c.kind0 }, { 7, c.kind7 }, { 9, c.kind9 } })
        {
            EXPECT_EQ(graph->ZgetBandCount(kind), bands) << kind;
            EXPECT_EQ(graph->ZgetGraphDefinition(kind)->bandCount, bands) << kind;
            EXPECT_EQ(graph->ZgetIdentityCount(kind, kind == 9 ? 11 : 0), bands) << kind;
        }
        EXPECT_EQ(graph->ZgetBandCount(1), 0); // no record
    }

    // The count written is the one held.
    EXPECT_NE(written(*graph).find("GRAPH_TYPE=\"7\" GRAPH_MODULE_ID=\"3\""), std::string::npos);
    EXPECT_NE(written(*graph).find("GRAPH_NUM_BAND=\"12\""), std::string::npos);
}

TEST_F(GraphTest, withoutABoundParameterTheGraphLogsAndStaysEmpty)
{
    ZLogCapture log;
    auto graph = loadedGraph(graphRecord(0, 4));
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graphLogged(log,
                            "ZControlGraphComponent::zexpandDSPParameterBasedOnBand: NO Control Parameter "
                            "detected! ignore controlling of graph"));
    for (int slot = 0; slot < Graph::numSlots; ++slot)
        EXPECT_EQ(graph->ZgetIdentityCount(0, slot), 0);
    EXPECT_TRUE(heldProxies(*graph).empty());

    // A parameter that goes takes the identities made from it along at the next generation.
    auto bound = loadedGraph(graphParameter(0) + graphRecord(0, 4));
    ASSERT_EQ(bound->ZgetIdentityCount(0, 0), 4);
    bound->ZclearParameters();
    bound->ZsetBandCount(6);
    EXPECT_EQ(bound->ZgetIdentityCount(0, 0), 0);
    EXPECT_TRUE(heldProxies(*bound).empty());
}

TEST_F(GraphTest, indexesOutsideTheTableAreRefused)
{
    auto graph = loadedGraph(graphParameter(0) + graphRecord(0, 2));
    ASSERT_NE(graph, nullptr);
    const std::array<int, 3> bad[] {
        { 10, 0, 0 }, { -1, 0, 0 }, { 0, 12, 0 }, { 0, -1, 0 }, { 0, 0, 32 }, { 0, 0, -1 }
    };
    for (const auto& [kind, slot, instance] : bad)
    {
        EXPECT_FALSE(graph->ZupdateNetworkDSPValue(kind, slot, instance, 5)) << kind << slot << instance;
        EXPECT_EQ(graph->ZgetRawValue(kind, slot, instance), 0);
        EXPECT_EQ(graph->ZgetBandValueText(kind, slot, instance), "");
        EXPECT_EQ(graph->ZgetDataValue(kind, slot, instance).getSize(), 0u);
        EXPECT_EQ(graph->ZgetGeneratedIdentity(kind, slot, instance), nullptr);
        EXPECT_EQ(graph->ZgetSlotProxy(kind, slot, instance), nullptr);
    }
    EXPECT_EQ(graph->ZgetBandCount(10), 0);
    EXPECT_EQ(graph->ZrealToDSPValue(2.5, 10, 0), 3);
}

TEST_F(GraphTest, realValuesBecomeRawValuesOfTheSlot)
{
    auto graph = loadedGraph(graphParameter(0) + graphRecord(0, 2));
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(graph->ZgetSlotDefinition(0, 0), nullptr); // gain, three decimals, -24 to 24 dB
    struct Case
    {
        double real;
        int slot; // 3: slope, which kind 0 has not, so no definition
        int raw;
    };
    const Case cases[] {
        { -2.5, 3, -3 },
        { 2.5, 3, 3 },
        { 0.4, 3, 0 },
        { -0.5, 3, -1 },
        { 1e20, 3, std::numeric_limits<int>::max() },
        { std::nan(""), 3, 0 },
        { 1.2345, 0, 1235 },
        { -1.2345, 0, -1234 },
        { 30.0, 0, 24000 },
        { -30.0, 0, -24000 },
        { 1.005, 0, 1005 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(graph->ZrealToDSPValue(c.real, 0, c.slot), c.raw) << c.real << " slot " << c.slot;
}

TEST_F(GraphTest, proxyUpdatesReachTheOneInstanceOfTheirAddressAndARefreshReachesAll)
{
    auto graph = loadedGraph(graphParameter(0x51) + graphRecord(0, 3) + graphRecord(8, 4));
    ASSERT_NE(graph, nullptr);
    GraphView view;
    graph->ZaddGraphListener(&view);
    graph->ZaddGraphListener(&view);
    graph->ZaddGraphListener(nullptr);

    // Kind 8 numbers no bands: all four instances of a slot share one address and one proxy.
    auto* shared = graph->ZgetSlotProxy(8, 7, 0);
    ASSERT_NE(shared, nullptr);
    for (int instance = 1; instance < 4; ++instance)
        EXPECT_EQ(graph->ZgetSlotProxy(8, 7, instance), shared);
    EXPECT_EQ(shared->ZgetUseCount(), 4);

    shared->ZsetValueFromDevice(5);
    graph->changeListenerCallback(shared);
    EXPECT_EQ(view.kinds, juce::Array<int>({ 8 }));
    for (int instance = 0; instance < 4; ++instance)
        EXPECT_EQ(graph->ZgetRawValue(8, 7, instance), instance == 0 ? 5 : 0) << instance;
    EXPECT_EQ(graph->ZgetBandValueText(8, 7, 0), "Notch");

    // The same value again changes nothing and is not announced.
    graph->changeListenerCallback(shared);
    EXPECT_EQ(view.kinds.size(), 1);

    graph->ZrefreshFromProxy();
    EXPECT_EQ(view.kinds.getLast(), ZControlGraphComponentListener::allGraphKinds);
    for (int instance = 0; instance < 4; ++instance)
        EXPECT_EQ(graph->ZgetRawValue(8, 7, instance), 5) << instance;

    // A band of kind 0 has an address of its own.
    auto* band = graph->ZgetSlotProxy(0, 0, 2);
    band->ZsetValueFromDevice(-1500);
    view.kinds.clear();
    graph->changeListenerCallback(band);
    EXPECT_EQ(view.kinds, juce::Array<int>({ 0 }));
    EXPECT_EQ(graph->ZgetRawValue(0, 0, 2), -1500);
    EXPECT_DOUBLE_EQ(graph->ZgetRealValue(0, 0, 2), -1.5);
    EXPECT_EQ(graph->ZgetBandValueText(0, 0, 2), "-1.5dB");

    // A proxy of an address the graph never made is not the graph's: nobody hears of it.
    ZDSPZanvorParameterID other;
    other.ZsetModuleName("PEQLIKE0");
    other.ZsetChannelID(255);
    other.ZsetAuxID(20);
    other.ZsetParamID(2);
    other.ZupdateParamKey();
    auto* stranger = ZDSPProxyManager::ZgetInstance()->ZgetDSPProxyObject(0x51, &other);
    stranger->ZsetValueFromDevice(9);
    view.kinds.clear();
    graph->changeListenerCallback(stranger);
    EXPECT_TRUE(view.kinds.isEmpty());

    graph->ZremoveGraphListener(&view);
    graph->ZrefreshFromProxy();
    EXPECT_TRUE(view.kinds.isEmpty());
}

TEST_F(GraphTest, theConnectionFollowsEveryProxy)
{
    auto graph = loadedGraph(graphParameter(0x52) + graphRecord(0, 2));
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(graph->ZisConnected());
    const auto held = heldProxies(*graph);
    ASSERT_EQ(held.size(), 8u);

    auto* first = held.begin()->first;
    first->ZsetValueFromDevice(1);
    graph->changeListenerCallback(first);
    EXPECT_FALSE(graph->ZisConnected());
    for (const auto& [proxy, uses] : held)
        proxy->ZsetValueFromDevice(1);
    graph->changeListenerCallback(first);
    EXPECT_TRUE(graph->ZisConnected());

    // The graph's own flag, not combined with the online-disabled one.
    graph->ZsetOnlineDisabled(true);
    first->ZsetOnline(false);
    graph->changeListenerCallback(first);
    EXPECT_FALSE(graph->ZisConnected());
    first->ZsetOnline(true);
    graph->changeListenerCallback(first);
    EXPECT_TRUE(graph->ZisConnected());
}

TEST_F(GraphTest, aBandValueIsSentOnceUnlessTheGraphRepeatsItsSends)
{
    auto graph = loadedGraph(graphParameter(0x53) + graphRecord(0, 4), " NET_DELAY=\"300\"");
    ASSERT_NE(graph, nullptr);
    auto* proxy = graph->ZgetSlotProxy(0, 1, 3);
    ASSERT_NE(proxy, nullptr);

    ASSERT_TRUE(graph->ZupdateNetworkDSPValue(0, 1, 3, 12000));
    auto write = proxy->ZgetPendingWrite();
    ASSERT_TRUE(write.present);
    EXPECT_TRUE(write.value.equalsWithSameType(12000));
    EXPECT_EQ(write.networkDelay, 300);
    EXPECT_EQ(graph->ZgetBandValueText(0, 1, 3), "1200Hz");
    EXPECT_DOUBLE_EQ(graph->ZgetDisplayValue(0, 1, 3), 1200.0);

    proxy->ZupdateNetwork(0); // the pending write is replaced
    ASSERT_TRUE(graph->ZupdateNetworkDSPValue(0, 1, 3, 12000));
    EXPECT_TRUE(proxy->ZgetPendingWrite().value.equalsWithSameType(0));

    graph->zsetRepeatSend(true);
    ASSERT_TRUE(graph->ZupdateNetworkDSPValue(0, 1, 3, 12000));
    write = proxy->ZgetPendingWrite();
    EXPECT_TRUE(write.value.equalsWithSameType(12000));
    EXPECT_TRUE(write.force);

    // A band beyond the generated ones keeps its value and sends nothing.
    EXPECT_TRUE(graph->ZupdateNetworkDSPValue(0, 1, 6, 500));
    EXPECT_EQ(graph->ZgetRawValue(0, 1, 6), 500);
}

TEST_F(GraphTest, aGraphBoundOnLineCountsEachProxyUseThroughBandChangesAndItsEnd)
{
    auto graph = loadedGraph(graphParameter(0x54) + graphRecord(0, 6) + graphRecord(9, 3));
    ASSERT_NE(graph, nullptr);
    const auto before = heldProxies(*graph);
    ASSERT_EQ(before.size(), 25u); // 6 bands of 4 slots, one shared block proxy
    for (const auto& [proxy, uses] : before)
        EXPECT_EQ(proxy->ZgetUseCount(), uses);

    graph->ZsetBandCount(2);
    const auto after = heldProxies(*graph);
    EXPECT_EQ(after.size(), 9u);
    for (const auto& [proxy, uses] : before)
    {
        const auto kept = after.find(proxy);
        EXPECT_EQ(proxy->ZgetUseCount(), kept == after.end() ? 0 : kept->second);
    }
    EXPECT_EQ(graph->ZgetSlotProxy(9, 11, 1), graph->ZgetSlotProxy(9, 11, 0));
    EXPECT_EQ(after.at(graph->ZgetSlotProxy(9, 11, 0)), 2);

    // Back to more bands: the new identities are followed too.
    graph->ZsetBandCount(8);
    for (const auto& [proxy, uses] : heldProxies(*graph))
        EXPECT_EQ(proxy->ZgetUseCount(), uses);
    EXPECT_EQ(heldProxies(*graph).size(), 33u);

    // Gone, the graph holds no use and hears nothing: the device's values arrive as change
    // messages, which would reach a graph still listening after it was freed.
    std::set<ZDSPProxy*> proxies;
    for (const auto& [proxy, uses] : before)
        proxies.insert(proxy);
    for (const auto& [proxy, uses] : heldProxies(*graph))
        proxies.insert(proxy);
    graph.reset();
    for (auto* proxy : proxies)
    {
        EXPECT_EQ(proxy->ZgetUseCount(), 0);
        proxy->ZsetValueFromDevice(7);
    }
    ZpumpMessagesUntil([] { return false; }, 50);
}

TEST_F(GraphTest, reTargetingMovesEveryGeneratedIdentity)
{
    auto graph = loadedGraph(graphParameter(0x55) + graphRecord(0, 2) + graphRecord(7, 10));
    ASSERT_NE(graph, nullptr);
    const auto eachIdentity = [&graph](const std::function<void(ZDSPZanvorParameterID&)>& check)
    {
        for (int kind : { 0, 7 })
            for (int slot = 0; slot < Graph::numSlots; ++slot)
                for (int instance = 0; instance < graph->ZgetIdentityCount(kind, slot); ++instance)
                    check(*graph->ZgetGeneratedIdentity(kind, slot, instance));
    };

    graph->ZsetModuleID(9);
    eachIdentity([](ZDSPZanvorParameterID& identity) { EXPECT_EQ(identity.ZgetModuleID(), 9); });
    EXPECT_EQ(graph->ZgetGraphDefinition(0)->moduleId, 9);
    EXPECT_EQ(graph->ZgetGraphDefinition(7)->moduleId, 9);

    graph->ZsetDevicePermID(44);
    eachIdentity([](ZDSPZanvorParameterID& identity) { EXPECT_EQ(identity.ZgetDevicePermID(), 44); });

    graph->ZsetDSPType(1);
    eachIdentity([](ZDSPZanvorParameterID& identity) { EXPECT_EQ(identity.ZgetDSPType(), 1); });

    // Moved to another device on line: every proxy is that device's, and the next band change
    // stays there.
    ASSERT_TRUE(graph->zremapAllDSPProxyToNewDevice(0x99, nullptr));
    for (const auto& [proxy, uses] : heldProxies(*graph))
        EXPECT_EQ(proxy->ZgetDeviceID64(), 0x99);
    graph->ZsetBandCount(3);
    eachIdentity([](ZDSPZanvorParameterID& identity) { EXPECT_EQ(identity.ZgetDeviceID(), 0x99); });
    for (const auto& [proxy, uses] : heldProxies(*graph))
        EXPECT_EQ(proxy->ZgetDeviceID64(), 0x99);

    // The project's device map: component 44 is device 0x77, anything else none.
    ZDeviceTables tables;
    tables.targetIds.set(44, 0x77);
    graph->ZremapControlParameters(nullptr, tables);
    eachIdentity([](ZDSPZanvorParameterID& identity) { EXPECT_EQ(identity.ZgetDeviceID(), 0x77); });
    for (const auto& [proxy, uses] : heldProxies(*graph))
        EXPECT_EQ(proxy->ZgetDeviceID64(), 0x77);
}

TEST_F(GraphTest, offLineAnEqualiserEditedThroughTheGraphHoldsTheValues)
{
    auto block = equaliser(4);
    auto graph = loadedGraph(graphParameter(0) + graphRecord(0, 4));
    ASSERT_NE(graph, nullptr);
    GraphView view;
    graph->ZaddGraphListener(&view);

    ASSERT_TRUE(block->ZsetCurrentValue(graphAddress(1, 1), 25000));
    graph->ZrebindToModule(block.get());
    EXPECT_TRUE(heldProxies(*graph).empty());
    EXPECT_EQ(view.kinds.getLast(), ZControlGraphComponentListener::allGraphKinds);
    EXPECT_EQ(graph->ZgetRawValue(0, 1, 0), 10000); // the definition's default
    EXPECT_EQ(graph->ZgetRawValue(0, 1, 1), 25000);
    EXPECT_EQ(graph->ZgetBandValueText(0, 1, 1), "2500Hz");

    // A band edited through the graph lands in the module, which marks itself modified.
    block->ZmarkModified(false);
    view.kinds.clear();
    ASSERT_TRUE(graph->ZupdateNetworkDSPValue(0, 0, 3, -6000));
    juce::var stored;
    ASSERT_TRUE(block->ZgetCurrentValue(graphAddress(3, 2), stored));
    EXPECT_TRUE(stored.equalsWithSameType(-6000));
    EXPECT_TRUE(block->ZisModified());
    EXPECT_EQ(graph->ZgetBandValueText(0, 0, 3), "-6.0dB");

    // Another editor changes a value of the module: the graph follows that one band.
    ASSERT_TRUE(block->ZsetCurrentValue(graphAddress(2, 4), 1));
    EXPECT_EQ(view.kinds, juce::Array<int>({ 0 }));
    EXPECT_EQ(graph->ZgetRawValue(0, 5, 2), 1);
    EXPECT_EQ(graph->ZgetBandValueText(0, 5, 2), "On");

    // The module's band count changes: the graph generates its bands again and reads them.
    ASSERT_TRUE(block->ZsetPropertyValue(12, 8));
    graph->ZbandCountChangedHandler(block->ZgetFrequencyCount());
    EXPECT_EQ(graph->ZgetBandCount(0), 8);
    EXPECT_EQ(graph->ZgetIdentityCount(0, 1), 8);
    EXPECT_EQ(graph->ZgetRawValue(0, 1, 7), 10000);
    ASSERT_TRUE(block->ZgetCurrentValue(graphAddress(3, 2), stored));
    EXPECT_EQ(graph->ZgetRawValue(0, 0, 3), (int) stored);
    ASSERT_TRUE(graph->ZupdateNetworkDSPValue(0, 2, 6, 250));
    ASSERT_TRUE(block->ZgetCurrentValue(graphAddress(6, 3), stored));
    EXPECT_TRUE(stored.equalsWithSameType(250));

    // An address of no band: nobody hears of it.
    view.kinds.clear();
    graph->ZcurrentValueUpdatedHandler(graphAddress(20, 2), false);
    EXPECT_TRUE(view.kinds.isEmpty());
}

TEST_F(GraphTest, theGraphRangeGoesIntoTheModulesEditingAttributes)
{
    auto block = equaliser(4);
    auto graph = loadedGraph(graphParameter(0) + graphRecord(0, 4));
    ASSERT_NE(graph, nullptr);

    // Not bound: nothing to apply.
    EXPECT_FALSE(graph->ZapplyGraphRange(1, 0, 12.0, -12.0));
    EXPECT_EQ(block->ZgetStoredEditingAttributes(), nullptr);

    graph->ZrebindToModule(block.get());
    block->ZmarkModified(false);
    EXPECT_FALSE(graph->ZapplyGraphRange(1, 0, 12.0, -18.0));
    auto* attributes = dynamic_cast<ZDSPComponentEditingAttributes*>(block->ZgetStoredEditingAttributes());
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->ZgetShowMagnitude(), 1);
    EXPECT_EQ(attributes->ZgetShowPhase(), 0);
    EXPECT_DOUBLE_EQ(attributes->ZgetGraphMaximum(), 12.0);
    EXPECT_DOUBLE_EQ(attributes->ZgetGraphMinimum(), -18.0);
    EXPECT_TRUE(block->ZisModified());
    EXPECT_NE(written(*block).find("GARPH_MIN=\"-18"), std::string::npos);

    block->ZmarkModified(false);
    EXPECT_FALSE(graph->ZapplyGraphRange(1, 0, 12.0, -18.0));
    EXPECT_FALSE(block->ZisModified());
}

TEST_F(GraphTest, aGraphWithThreeRecordsReadsBackAsItWasWrittenAndCopies)
{
    auto first = loadedGraph(graphParameter(0x56) + graphRecord(0, 5) + graphRecord(5, 1) + graphRecord(8, 4));
    ASSERT_NE(first, nullptr);
    const auto text = written(*first);
    EXPECT_EQ(xmllintComplaint(text), "") << text;
    auto second = make<TestGraph>(testGraphId);
    ASSERT_TRUE(second->ZloadXML(*parse(text)));
    EXPECT_EQ(written(*second), text);
    EXPECT_EQ(second->ZgetBandFlags(), (std::array<juce::uint8, 10> { 1, 0, 0, 0, 0, 1, 0, 0, 1, 0 }));

    // A deep copy generates the kinds of its records; a shallow one only takes the counts.
    for (const bool deep : { true, false })
    {
        auto copy = make<TestGraph>(testGraphId);
        first->ZobjectClone(*copy, deep);
        EXPECT_EQ(written(*copy), text);
        EXPECT_EQ(copy->ZgetBandCount(0), 5);
        EXPECT_EQ(copy->ZgetIdentityCount(0, 0), deep ? 5 : 0);
        EXPECT_EQ(copy->ZgetIdentityCount(8, 10), deep ? 4 : 0);
        EXPECT_TRUE(heldProxies(*copy).empty());
    }

    ZPanelTest::expectCloneRefusals(*make<ZControlBaseComponent>(113000),
                                    { { first.get(), "ZControlGraphComponent" } });
}

TEST_F(GraphTest, aBandRowOfTheModuleChangesTheGraphsBandsThroughItsResourceNews)
{
    auto block = equaliser(4);
    auto graph = loadedGraph(graphParameter(0) + graphRecord(0, 4));
    ASSERT_NE(graph, nullptr);
    GraphView view;
    graph->ZaddGraphListener(&view);
    graph->ZrebindToModule(block.get());
    view.kinds.clear();

    // Row 12 tells only the module's resource listeners.
    ASSERT_TRUE(block->ZsetPropertyValue(12, 8));
    EXPECT_EQ(graph->ZgetBandCount(0), 8);
    EXPECT_EQ(graph->ZgetIdentityCount(0, 1), 8);
    EXPECT_TRUE(view.kinds.contains(ZControlGraphComponentListener::allGraphKinds));

    // Unbound, the graph hears nothing more; a graph that goes first leaves the module's lists.
    graph->ZunbindModule();
    ASSERT_TRUE(block->ZsetPropertyValue(12, 16));
    EXPECT_EQ(graph->ZgetBandCount(0), 8);
    graph->ZrebindToModule(block.get());
    graph.reset();
    EXPECT_TRUE(block->ZsetPropertyValue(12, 4));
}

TEST_F(GraphTest, aGraphicEqualiserDrawnWithAnOddBandCountStoresItsCentresWithoutSendingThem)
{
    auto block = equaliser(16);
    auto graph = loadedGraph(graphParameter(0) + graphRecord(7, 12));
    ASSERT_NE(graph, nullptr);
    graph->ZrebindToModule(block.get());
    block->ZmarkModified(false);
    for (int band = 0; band < 12; ++band)
        ASSERT_TRUE(graph->ZupdateNetworkDSPValue(7, 0, band, band * 100));
    block->ZmarkModified(false);
    const auto before = written(*block);

    std::vector<double> magnitude(650), phase(650);
    ZGraphResponse::ZcomputeGraphResponse(*graph, 7, graph->ZgetBandCount(7), 650, magnitude.data(), phase.data());
    for (int band = 0; band < 12; ++band)
        EXPECT_EQ(graph->ZgetRawValue(7, 1, band), 20) << band;
    EXPECT_EQ(graph->ZgetRawValue(7, 1, 12), 0);
    EXPECT_FALSE(block->ZisModified());
    EXPECT_EQ(written(*block), before);

    // Every band a third of an octave wide at 20 Hz.
    ZGraphResponse::KindValues alone;
    alone.bandCount = 12;
    for (int band = 0; band < 12; ++band)
        alone.bands[(size_t) band].gain = ZGraphResponse::ZgetRealBandValue(*graph, 7, 0, band);
    std::vector<double> expected(650), expectedPhase(650);
    ZGraphResponse::ZcomputeGraphResponse(7, alone, 650, expected.data(), expectedPhase.data());
    EXPECT_EQ(magnitude, expected);

    EXPECT_FALSE(graph->ZstoreGraphValue(7, 1, 32, 20));
    EXPECT_FALSE(graph->ZstoreGraphValue(10, 1, 0, 20));
}
