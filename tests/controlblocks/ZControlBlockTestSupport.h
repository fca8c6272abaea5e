#pragma once

#include "controlblocks/ZCTLCompilableUserDefinedComponent.h"
#include "controlblocks/ZCTLFeedbackModuleComponent.h"
#include "controlblocks/ZCTLRunTime.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZDefinitionAccess.h"

#include "../model/ZModelTestSupport.h"
#include "ZTestSupport.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>

/** Concrete control blocks for the base behaviour, made by the factory under test-only ids and
    given a real (or a test) block definition afterwards, so that they never stand in the way of
    the block classes that later register under the library's ids. */
namespace ZControlBlockTest
{
class TestControlBlock : public ZCTLCompilableComponent
{
};

class TestUserBlock : public ZCTLCompilableUserDefinedComponent
{
};

class TestFeedbackBlock : public ZCTLFeedbackModuleComponent
{
public:
    void ZlatchFeedbackInputs(juce::Array<juce::var>&, juce::Array<juce::uint8>&, juce::Array<juce::uint8>&, void*,
                              juce::StringArray&, juce::StringArray&) override
    {
        ++latches;
    }
    int latches = 0;
};

/** A block definition whose parameters cover every duplication policy, a misspelt and a lower-case
    policy, a parameter kept out of the current values, a byte string with an empty default, and a
    parameter listed without definition being impossible (the library drops it). */
inline constexpr int policyDefinitionId = 9360101;
inline constexpr const char* policyDefinitionXml = R"(<DEFINITION ID="9360101" NAME="TPOLICYC" DESC="Policy test block">
  <IO G_1_T_17_IN="1" G_2_T_18_OUT="1" IN_1_TO_64="TRUE" OUT_1_TO_64="TRUE"></IO>
  <CTL_PARAMETER ID="0" NAME="Module" VT="0" DEFAULT="7" MODTYPE="0" DUPLICATE_POLICY="MODULE"></CTL_PARAMETER>
  <CTL_PARAMETER ID="1" NAME="Channel" VT="1" DEFAULT="1" MODTYPE="9" DUPLICATE_POLICY="CHANNEL"></CTL_PARAMETER>
  <CTL_PARAMETER ID="2" NAME="Aux" VT="2" DEFAULT="0.5" MODTYPE="0" DUPLICATE_POLICY="AUX"></CTL_PARAMETER>
  <CTL_PARAMETER ID="3" NAME="AuxFirst" VT="3" DEFAULT="text" MODTYPE="0" DUPLICATE_POLICY="AUX_CHNL0"></CTL_PARAMETER>
  <CTL_PARAMETER ID="4" NAME="Both" VT="4" DEFAULT="" MODTYPE="5" DUPLICATE_POLICY="CHANNEL_AUX"></CTL_PARAMETER>
  <CTL_PARAMETER ID="5" NAME="None" VT="0" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="NONE"></CTL_PARAMETER>
  <CTL_PARAMETER ID="6" NAME="Misspelt" VT="0" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="MODUEL"></CTL_PARAMETER>
  <CTL_PARAMETER ID="7" NAME="Lower" VT="0" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="module"></CTL_PARAMETER>
  <CTL_PARAMETER ID="8" NAME="Hidden" VT="0" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="MODULE" NON_CURRENT_VALUE_PARAM="TRUE"></CTL_PARAMETER>
</DEFINITION>)";

/** The embedded definition libraries, loaded for one test. */
struct LoadedLibraries
{
    LoadedLibraries() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    ~LoadedLibraries() { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }
};

/** The loaded libraries plus the test block definitions, and the test block classes. */
class BlockFixture : public ZForwardingDefinitionAccess
{
public:
    static constexpr int controlBlockId = 9360001;
    static constexpr int userBlockId = 9360002;
    static constexpr int feedbackBlockId = 9360003;

    BlockFixture()
        : libraries(), controlClass(ZObjectFactory::Zget(), "TestControlBlock", { controlBlockId },
                                    [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestControlBlock(); }),
          userClass(ZObjectFactory::Zget(), "TestUserBlock", { userBlockId },
                    [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestUserBlock(); }),
          feedbackClass(ZObjectFactory::Zget(), "TestFeedbackBlock", { feedbackBlockId },
                        [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestFeedbackBlock(); })
    {
        ZModelTest::ZensureTestClasses();
        auto definition = std::make_unique<ZDSPModuleDefinition>();
        const auto element = juce::parseXML(juce::String(policyDefinitionXml));
        if (element != nullptr && definition->ZloadXML(element.get()) > 0)
            extra[definition->ZgetID()] = std::move(definition);
        ZinstallAccess(this);
    }
    ~BlockFixture() override { ZinstallAccess(nullptr); }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        const auto found = extra.find(id);
        return found != extra.end() ? found->second.get() : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

    /** A block of the class made under `classId`, with the definition, channel counts and points. */
    template <typename Block>
    std::unique_ptr<Block> block(int classId, int definitionId, int inputChannels = 0, int outputChannels = 0,
                                 ZBaseObject* parent = nullptr) const
    {
        auto made = ZModelTest::make<Block>(classId, parent);
        if (made == nullptr)
            return nullptr;
        made->ZsetDefinitionID(definitionId);
        made->ZobjectInitialize();
        made->ZsetInputChannelCount(inputChannels);
        made->ZsetOutputChannelCount(outputChannels);
        made->ZreConstructIOPointsFromDefinition();
        return made;
    }

    std::unique_ptr<TestControlBlock> control(int definitionId, int inputChannels = 0, int outputChannels = 0) const
    {
        return block<TestControlBlock>(controlBlockId, definitionId, inputChannels, outputChannels);
    }

    /** A user-defined block (the Lua block's definition) with its own point counts. */
    std::unique_ptr<TestUserBlock> user(std::initializer_list<std::tuple<int, int, int>> counts,
                                        ZBaseObject* parent = nullptr) const
    {
        auto made = block<TestUserBlock>(userBlockId, 800800, 0, 0, parent);
        for (const auto& [kind, inputs, outputs] : counts)
            made->ZsetCustomCounts(kind, inputs, outputs);
        made->ZreConstructIOPointsFromDefinition();
        return made;
    }

private:
    LoadedLibraries libraries;
    ZObjectFactory::ZScopedTestClass controlClass, userClass, feedbackClass;
    std::map<int, std::unique_ptr<ZDSPModuleDefinition>> extra;
};

/** The control blocks' clock, set by the test until it ends (then the monotonic clock again). */
struct TestClock
{
    TestClock()
    {
        ZCTLRunTime::ZsetClockSource([this] { return now.load(); });
    }
    ~TestClock() { ZCTLRunTime::ZsetClockSource(nullptr); }

    std::atomic<juce::int64> now { 0 };
};

/** Block definitions of the library the tests use. */
inline constexpr int lstoreDefinitionId = 800603; // LSTORE_C: per channel one logic in and out
inline constexpr int nincDefinitionId = 800309; // NINC___C: three logic inputs, one numeric output
} // namespace ZControlBlockTest
