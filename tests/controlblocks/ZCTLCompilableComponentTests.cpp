#include "controlblocks/ZCTLCompilableComponent.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "definitions/ZStaticNameTables.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "dspdata/ZScopedIOBufferAllocators.h"
#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"
#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"
#include "model/ZComponentEditingAttributes.h"
#include "model/ZObjectPropertySet.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZControlBlockTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ZControlBlockTest;
using ZModelTest::written;

namespace
{
bool logged(const ZLogCapture& log, const std::string& text)
{
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

std::string writtenWithMode(ZBaseObject& object, int mode)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(object.ZwriteXML(stream, mode, 0, 0));
    return stream.toString().toStdString();
}

std::unique_ptr<ZDSPParameterID> zanvorIdentity()
{
    auto identity = std::make_unique<ZDSPZanvorParameterID>();
    identity->ZsetDSPType(1);
    identity->ZsetModuleName(juce::String("NADD"));
    identity->ZsetModuleID(12);
    identity->ZsetModuleType(3);
    identity->ZsetParamID(7);
    identity->ZsetDevicePermID(4);
    identity->ZsetDescName("Gain & trim");
    return identity;
}

std::unique_ptr<ZDSPParameterID> thirdPartyIdentity()
{
    auto identity = std::make_unique<ZDSP3rdPartyParameterID>();
    identity->ZsetIPAddress("10.77.0.2");
    identity->ZsetPort(5000);
    identity->ZsetDescName("Projector");
    return identity;
}

std::unique_ptr<ZDSPParameterID> genericIdentity()
{
    auto identity = std::make_unique<ZDSPGenericParameterID>();
    identity->ZsetIPAddress("10.77.0.1");
    bool changed = false;
    identity->ZsetProtocol(2000001, changed);
    identity->ZsetDevicePermID(9);
    identity->ZaddKeyUInt8Value(3);
    identity->ZsetDescName("Matrix input");
    return identity;
}

/** The block's generic binding has a value table whose text of device value 2 is the given one;
    for null, it has no value table. */
void expectValueTextOfTwo(const ZCTLModuleComponent& block, const char* textOfTwo)
{
    const auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(block.ZgetParameterBinding());
    ASSERT_NE(generic, nullptr);
    if (textOfTwo == nullptr)
    {
        EXPECT_EQ(generic->ZgetValueTable(), nullptr);
        return;
    }
    ASSERT_NE(generic->ZgetValueTable(), nullptr);
    EXPECT_EQ(generic->ZgetDSPValueText(2), textOfTwo);
}

/** An identity of none of the three binding kinds. */
struct OtherIdentity : ZDSPParameterID
{
    bool ZisValidValue(const juce::var&) const override { return true; }
};
} // namespace

TEST(ZCTLCompilableComponentTest, resetMakesAControlBlockOfTheControlProcessor)
{
    BlockFixture fixture;
    auto block = fixture.control(lstoreDefinitionId, 2);
    ASSERT_NE(block, nullptr);

    EXPECT_EQ(block->ZgetComponentKindMask() & ZComponent::controlBlockKind, ZComponent::controlBlockKind);
    EXPECT_EQ(block->ZgetTagSet(), &ZNameTables::controlBlockIOTags);
    EXPECT_EQ(block->ZgetCachedModuleDefinition(), block->ZgetModuleDefinition());
    EXPECT_EQ(block->ZgetDefinitionName(), "LSTORE_C");
    EXPECT_EQ(block->ZgetParamProcessorKind(4), 1);
    EXPECT_FALSE(block->ZisPending());
    EXPECT_EQ(block->ZgetNumInputPoints(), 2);
    EXPECT_EQ(block->ZgetElementTag(), "COMPONENT");

    // DSP_TYPE is kept and saved, but a control block always runs on the control processor.
    block->ZsetDSPType(0);
    EXPECT_EQ(block->ZgetDSPType(), 1);

    EXPECT_EQ(block->ZgetStoredEditingAttributes(), nullptr);
    auto* attributes = block->ZgetEditingAttributes();
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->ZgetDefinitionID(), 231000);
    EXPECT_EQ(block->ZgetEditingAttributes(), attributes);

    // A reset drops what a compile and a binding left.
    block->ZsetCompiledID(5);
    block->ZsetInputBuffer(1, 7);
    ASSERT_TRUE(block->ZsetParameterBinding(zanvorIdentity().get()));
    block->ZobjectInitialize();
    EXPECT_EQ(block->ZgetCompiledID(), 0);
    EXPECT_EQ(block->ZgetInputBuffer(1), 0);
    EXPECT_FALSE(block->ZhasParameterBinding());
    EXPECT_EQ(block->ZgetBindingName(), "");
}

TEST(ZCTLCompilableComponentTest, signalRolesComeFromTheDefinition)
{
    BlockFixture fixture;
    // NCONST_C is a signal source, BUDPOUTC a signal output; LSTORE_C is neither.
    auto source = fixture.control(800300);
    auto output = fixture.control(800005);
    auto store = fixture.control(lstoreDefinitionId, 1);
    EXPECT_TRUE(source->ZisSignalSourceModule());
    EXPECT_FALSE(source->ZisSignalOutputModule());
    EXPECT_TRUE(output->ZisSignalOutputModule());
    EXPECT_FALSE(store->ZisSignalSourceModule());
    EXPECT_FALSE(store->ZisSignalOutputModule());

    auto unknown = fixture.control(9369999);
    EXPECT_EQ(unknown->ZgetCachedModuleDefinition(), nullptr);
    EXPECT_FALSE(unknown->ZisSignalSourceModule());
    EXPECT_EQ(unknown->ZgetDefinitionName(), "");
}

namespace
{
/** A saved record: the start tag exactly, then the points (the point classes' own), then the end
    exactly: the binding's element last. */
struct RecordCase
{
    const char* name;
    std::function<std::unique_ptr<ZCTLCompilableComponent>(const BlockFixture&)> make;
    std::string startTag;
    std::string end;
};

const std::string frame =
    R"( WIDTH="10" HEIGHT="10" COMP_COLOR="black" BORDER_COLOR="darkslategrey" TEXT_COLOR="white" NAME="Name")";
const std::string boundStart = "\n<COMPONENT DEF_ID=\"800603\" COMP_ID=\"21\"" + frame
    + R"( NUM_IN_IO="1" NUM_OUT_IO="1" CH_OFFSET_DONE="TRUE" NUM_IN="1" DSP_TYPE="0" COMPILED_ID="0" DYNAMIC_ID="0">)";

/** A fresh block of the same class and definition, loaded from the text. */
std::unique_ptr<ZCTLCompilableComponent> reloaded(const BlockFixture& fixture, ZCTLCompilableComponent& model,
                                                  const std::string& text)
{
    const bool user = dynamic_cast<ZCTLCompilableUserDefinedComponent*>(&model) != nullptr;
    std::unique_ptr<ZCTLCompilableComponent> fresh;
    if (user)
        fresh = fixture.user({});
    else
        fresh = fixture.control(model.ZgetDefinitionID());
    const auto element = ZModelTest::parse(text);
    EXPECT_NE(element, nullptr);
    EXPECT_TRUE(element != nullptr && fresh->ZloadXML(*element)) << text;
    return fresh;
}
} // namespace

TEST(ZCTLCompilableComponentTest, savedRecordsAreByteExactAndReadBack)
{
    BlockFixture fixture;
    const auto bound = [](std::unique_ptr<ZDSPParameterID> (*identity)())
    {
        return [identity](const BlockFixture& f) -> std::unique_ptr<ZCTLCompilableComponent>
        {
            auto block = f.control(lstoreDefinitionId, 1);
            block->ZsetCompID(21);
            EXPECT_TRUE(block->ZsetParameterBinding(identity().get()));
            return block;
        };
    };

    const RecordCase cases[] = {
        { "unbound, compiled, numbered",
          [](const BlockFixture& f) -> std::unique_ptr<ZCTLCompilableComponent>
          {
              auto block = f.control(lstoreDefinitionId, 2);
              block->ZsetCompID(7);
              block->ZsetCompiledID(3);
              block->ZsetModuleSequenceNumber(4);
              block->ZsetInputBuffer(0, 2);
              block->ZsetOutputBuffer(1, 5);
              block->ZsetOutputBuffer(2, 6); // beyond the two outputs: neither saved nor read
              return block;
          },
          "\n<COMPONENT DEF_ID=\"800603\" COMP_ID=\"7\"" + frame
              + R"( NUM_IN_IO="2" NUM_OUT_IO="2" CH_OFFSET_DONE="TRUE" NUM_IN="2" DSP_TYPE="0" COMPILED_ID="3" DYNAMIC_ID="4" IN_BUF_0="2" OUT_BUF_1="5">)",
          "</CL_OUT>\n</COMPONENT>" },
        { "device parameter", bound(&zanvorIdentity), boundStart,
          "\n"
          R"(<DSP_CONTROL DSP_TYPE="1" MN="NADD" MID="12" DEVICE_PERM_ID="4" MT="3" C="0" A="0" P="7" DESC_NAME="Gain &amp; trim">)"
          "\n</DSP_CONTROL>\n</COMPONENT>" },
        { "3rd-party control", bound(&thirdPartyIdentity), boundStart,
          "\n"
          R"(<THIRD_PARTY_CONTROL IP="10.77.0.2" PORT="5000" TRANSPORT="0" TCP_KEEP="TRUE" WRITE_ENABLE="TRUE" STRING_FORMAT="0" VALUE_FORMAT="0" DESC_NAME="Projector">)"
          "\n</THIRD_PARTY_CONTROL>\n</COMPONENT>" },
        { "generic control", bound(&genericIdentity), boundStart,
          "\n"
          R"(<GENERIC_CONTROL IP="10.77.0.1" DEVICE_PERM_ID="9" PROTOCOL="2000001" DESC_NAME="Matrix input">)"
          "\n"
          R"(<KEY_ATTR T="2" V="3" > </KEY_ATTR>)"
          "\n</GENERIC_CONTROL>\n</COMPONENT>" },
        { "70 inputs, buffers on 0, 5 and 63",
          [](const BlockFixture& f) -> std::unique_ptr<ZCTLCompilableComponent>
          {
              auto block = f.user({ { 17, 70, 1 } });
              block->ZsetCompID(2);
              for (const int n : { 0, 5, 63 })
                  block->ZsetInputBuffer(n, 100 + n);
              block->ZsetOutputBuffer(0, 9);
              return block;
          },
          "\n<COMPONENT DEF_ID=\"800800\" COMP_ID=\"2\"" + frame
              + R"( NUM_IN_IO="70" NUM_OUT_IO="1" U_IN_17="70" U_OUT_17="1" DSP_TYPE="0" COMPILED_ID="0" DYNAMIC_ID="0" IN_BUF_0="100" IN_BUF_5="105" IN_BUF_63="163" OUT_BUF_0="9">)",
          "</CL_OUT>\n</COMPONENT>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto block = c.make(fixture);
        const auto record = writtenWithMode(*block, 0);
        EXPECT_EQ(record.substr(0, record.find('>') + 1), c.startTag);
        ASSERT_GE(record.size(), c.end.size());
        EXPECT_EQ(record.substr(record.size() - c.end.size()), c.end);

        const auto full = written(*block);
        EXPECT_EQ(ZModelTest::xmllintComplaint(full), "");
        auto again = reloaded(fixture, *block, full);
        EXPECT_EQ(written(*again), full);
        EXPECT_EQ(again->ZgetModuleSequenceNumber(), block->ZgetModuleSequenceNumber());
        EXPECT_EQ(again->ZhasParameterBinding(), block->ZhasParameterBinding());
    }
}

TEST(ZCTLCompilableComponentTest, bindingChildrenReadInTagOrderAndTheLastStays)
{
    BlockFixture fixture;
    const std::string head = "<COMPONENT DEF_ID=\"800603\" COMP_ID=\"21\" NUM_IN=\"1\" COMPILED_ID=\"2\">";
    const std::string dsp =
        "<DSP_CONTROL DSP_TYPE=\"1\" MN=\"NADD\" MID=\"12\" MT=\"3\" C=\"0\" A=\"0\" P=\"7\"></DSP_CONTROL>";
    const std::string older = "<3RD_PARTY_CONTROL IP=\"10.77.0.2\" PORT=\"5000\"></3RD_PARTY_CONTROL>";
    const std::string generic = "<GENERIC_CONTROL IP=\"10.77.0.1\" PROTOCOL=\"2000001\"></GENERIC_CONTROL>";

    const struct
    {
        std::string children;
        const char* writtenTag;
    } cases[] = {
        { older, "<THIRD_PARTY_CONTROL " },
        // Tags are read kind by kind (DSP_CONTROL, the two 3rd-party tags, GENERIC_CONTROL), so
        // the generic binding stays whatever the document order.
        { dsp + generic, "<GENERIC_CONTROL " },
        { generic + dsp, "<GENERIC_CONTROL " },
        { older + dsp, "<THIRD_PARTY_CONTROL " },
    };
    for (const auto& c : cases)
    {
        auto block = fixture.control(lstoreDefinitionId, 1);
        const auto element = ZModelTest::parse(head + c.children + "</COMPONENT>");
        ASSERT_TRUE(block->ZloadXML(*element)) << c.children;
        EXPECT_EQ(block->ZgetCompiledID(), 2);
        const auto text = written(*block);
        EXPECT_NE(text.find(c.writtenTag), std::string::npos) << text;
        EXPECT_EQ(text.rfind("\n</COMPONENT>"), text.size() - 13);
    }

    // A binding child that does not load fails the load with its line; what was read before stays.
    ZLogCapture log;
    auto block = fixture.control(lstoreDefinitionId, 1);
    const auto element =
        ZModelTest::parse(head + dsp + "<GENERIC_CONTROL><KEY_ATTR T=\"x\"/></GENERIC_CONTROL></COMPONENT>");
    EXPECT_FALSE(block->ZloadXML(*element));
    EXPECT_TRUE(
        logged(log, "ZCTLModuleComponent->ZloadXML: Error loading generic parameter ID from XML. XML read aborted!"));
    ASSERT_TRUE(block->ZhasParameterBinding());
    EXPECT_NE(dynamic_cast<ZDSPZanvorParameterID*>(block->ZgetParameterBinding()), nullptr);
}

TEST(ZCTLCompilableComponentTest, aLoadedGenericBindingTakesTheValueTableOfItsProtocolMessage)
{
    BlockFixture fixture;
    const struct
    {
        const char* attributes;
        const char* textOfTwo; // null: no value table
    } cases[] = {
        { R"(PROTOCOL="2000001" WRITE_MSG_ID="1")", "Input 2" },       // the route message names table 1
        { R"(PROTOCOL="2000001" READ_MSG_ID="1")", "Input 2" },
        { R"(PROTOCOL="2000001" WRITE_MSG_ID="77")", nullptr },        // no such message
        { R"(PROTOCOL="2999999" WRITE_MSG_ID="1")", nullptr },         // no such protocol
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto block = fixture.control(lstoreDefinitionId, 1);
        const auto element = ZModelTest::parse(std::string("<COMPONENT DEF_ID=\"800603\" COMP_ID=\"21\" NUM_IN=\"1\">")
                                               + "<GENERIC_CONTROL IP=\"10.77.0.1\" " + c.attributes
                                               + "></GENERIC_CONTROL></COMPONENT>");
        ASSERT_TRUE(block->ZloadXML(*element));
        expectValueTextOfTwo(*block, c.textOfTwo);
    }
}

TEST(ZCTLCompilableComponentTest, aGenericBindingMovedToAnotherProtocolDropsTheFormerValueTable)
{
    BlockFixture fixture;
    auto block = fixture.control(lstoreDefinitionId, 1);
    const auto element = ZModelTest::parse(
        R"(<COMPONENT DEF_ID="800603" COMP_ID="21" NUM_IN="1"><GENERIC_CONTROL IP="10.77.0.1" DEVICE_PERM_ID="9" )"
        R"(PROTOCOL="2000001" WRITE_MSG_ID="1"></GENERIC_CONTROL></COMPONENT>)");
    ASSERT_TRUE(block->ZloadXML(*element));
    auto* generic = dynamic_cast<ZDSPGenericParameterID*>(block->ZgetParameterBinding());
    ASSERT_NE(generic, nullptr);
    ASSERT_NE(generic->ZgetValueTable(), nullptr);

    block->ZupdateGenericProtocol({ { (juce::uint16) 9, 2999999 } });
    EXPECT_EQ(generic->ZgetProtocol(), 2999999u);
    EXPECT_EQ(generic->ZgetValueTable(), nullptr);
}

TEST(ZCTLCompilableComponentTest, aGenericBindingLooksItsValueTableUpAgainWhenItsProtocolChanges)
{
    // Protocol 2000001 under its own name, its route message 1 with or without a value table.
    const auto protocol = [](const char* table, const char* lookup)
    {
        auto definition = std::make_unique<ZGenericProtocolDefinition>();
        const auto element = juce::parseXML(
            juce::String(
                R"(<DEFINITION ID="2000001" NAME="HA_MATRIX_SERIAL" DESC="Matrix" CAT1="GENERIC_PROTOCOL" )"
                R"(MANUFACTURER="Halvoran Acoustics" OEM="OEM_ALL" REGION="All" REMOTE_PORT="4001" TRANSPORT="0" )"
                R"(FRAME_TYPE="4">)")
            + table + R"(<MSG ID="1" NAME="Route" DESC="" IN_OUT="0")" + lookup
            + R"(><FIELD ID="0" FIELD_D_TYPE="10" IS_VALUE="TRUE"/></MSG></DEFINITION>)");
        EXPECT_EQ(definition->ZloadXML(element.get()), 2000001);
        return definition;
    };
    using Manager = ZDefinitionLibraryManager;
    struct Case
    {
        const char* what;
        std::function<void(Manager&)> change;
        const char* textOfTwo; // null: no value table
    };
    const Case cases[] = {
        { "replaced by one without that table",
          [&](Manager& m) { EXPECT_TRUE(m.ZreplaceGenericProtocol(2000001, protocol("", ""))); }, nullptr },
        { "replaced by one whose table says otherwise",
          [&](Manager& m)
          {
              EXPECT_TRUE(m.ZreplaceGenericProtocol(
                  2000001,
                  protocol(
                      R"(<VALUE_TABLE TABLE_ID="1" NUM_DECIMAL="0"><ENTRY DSP="2" UI="2" DS="Lobby"/></VALUE_TABLE>)",
                      R"( LOOKUP_TABLE="1")")));
          },
          "Lobby" },
        { "removed", [](Manager& m) { EXPECT_TRUE(m.ZremoveGenericProtocol(2000001)); }, nullptr },
        { "every library cleared", [](Manager& m) { m.ZclearDefinitionLibraries(); }, nullptr },
        { "cleared and loaded again",
          [](Manager& m)
          {
              m.ZclearDefinitionLibraries();
              EXPECT_TRUE(m.ZloadDefinitionLibraries());
          },
          "Input 2" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlockFixture fixture;
        auto block = fixture.control(lstoreDefinitionId, 1);
        ASSERT_TRUE(block->ZloadXML(*ZModelTest::parse(
            R"(<COMPONENT DEF_ID="800603" COMP_ID="21" NUM_IN="1"><GENERIC_CONTROL IP="10.77.0.1" DEVICE_PERM_ID="9" )"
            R"(PROTOCOL="2000001" WRITE_MSG_ID="1"></GENERIC_CONTROL></COMPONENT>)")));
        auto clone = fixture.control(lstoreDefinitionId, 1);
        block->ZobjectClone(*clone, true);
        for (auto* bound : { block.get(), clone.get() })
            expectValueTextOfTwo(*bound, "Input 2");

        c.change(Manager::Zget());
        for (auto* bound : { block.get(), clone.get() })
            expectValueTextOfTwo(*bound, c.textOfTwo);
    }
}

TEST(ZCTLCompilableComponentTest, cloneCopiesBindingAndBufferNumbersButNotTheRunOrder)
{
    BlockFixture fixture;
    auto source = fixture.control(lstoreDefinitionId, 3);
    source->ZsetCompiledID(8);
    source->ZsetModuleSequenceNumber(11);
    for (int n = 0; n < 5; ++n)
    {
        source->ZsetInputBuffer(n, 10 + n);
        source->ZsetOutputBuffer(n, 20 + n);
    }

    const auto bindingOf = [](const ZCTLModuleComponent& block)
    {
        auto* identity = block.ZgetParameterBinding();
        return identity != nullptr ? identity->ZgetDescName() : juce::String("none");
    };

    const struct
    {
        bool sourceBound;
        const char* expectedBinding;
    } cases[] = {
        { true, "Gain & trim" }, // bound into bound: a copy replaces the target's binding
        { false, "Matrix input" }, // unbound into bound: the target keeps its binding
    };
    for (const auto& c : cases)
    {
        auto from = fixture.control(lstoreDefinitionId, 3);
        source->ZobjectClone(*from, true);
        if (c.sourceBound)
        {
            ASSERT_TRUE(from->ZsetParameterBinding(zanvorIdentity().get()));
        }
        auto target = fixture.control(lstoreDefinitionId, 1);
        target->ZsetModuleSequenceNumber(2);
        ASSERT_TRUE(target->ZsetParameterBinding(genericIdentity().get()));

        from->ZobjectClone(*target, true);
        EXPECT_EQ(bindingOf(*target), c.expectedBinding);
        EXPECT_EQ(target->ZgetCompiledID(), 8);
        EXPECT_EQ(target->ZgetModuleSequenceNumber(), 2);
        if (c.sourceBound)
        {
            EXPECT_NE(target->ZgetParameterBinding(), from->ZgetParameterBinding());
            EXPECT_TRUE(target->ZgetParameterBinding()->ZisEqual(*from->ZgetParameterBinding()));
        }
        // Three points each way: numbers 0 to 2 are copied, the rest stays the target's.
        EXPECT_EQ(target->ZgetInputBuffer(2), 12);
        EXPECT_EQ(target->ZgetOutputBuffer(2), 22);
        EXPECT_EQ(target->ZgetInputBuffer(3), 0);
    }

    // Into a component that is no control block: both classes log and copy nothing.
    ZLogCapture log;
    auto module = ZModelTest::make<ZModelTest::TestModule>(ZModelTest::ZensureTestClasses().module);
    source->ZobjectClone(*module, true);
    EXPECT_TRUE(logged(log, "ZCTLModuleComponent::ZobjectClone: Invalid object type!"));
    EXPECT_TRUE(logged(log, "ZCTLCompilableComponent::ZobjectClone: Invalid object type!"));
}

TEST(ZCTLCompilableComponentTest, aBindingIsSetOnlyOnAnUnboundBlock)
{
    BlockFixture fixture;
    auto owner = ZModelTest::make<ZModelTest::TestDocument>(ZModelTest::ZensureTestClasses().document);
    auto block = fixture.block<TestControlBlock>(BlockFixture::controlBlockId, lstoreDefinitionId, 1, 0, owner.get());
    owner->ZsetModifiedFlag(false);
    block->ZsetModifiedFlag(false);

    OtherIdentity other;
    EXPECT_FALSE(block->ZsetParameterBinding(&other));
    EXPECT_FALSE(block->ZsetParameterBinding(nullptr));
    EXPECT_FALSE(block->ZhasParameterBinding());
    EXPECT_FALSE(block->ZisModified());

    const auto given = zanvorIdentity();
    ASSERT_TRUE(block->ZsetParameterBinding(given.get()));
    auto* binding = block->ZgetParameterBinding();
    ASSERT_NE(binding, given.get());
    EXPECT_TRUE(binding->ZisEqual(*given));
    EXPECT_EQ(binding->ZgetParamKey(), given->ZupdateParamKey());
    EXPECT_EQ(block->ZgetBindingName(), "Gain & trim");
    EXPECT_TRUE(block->ZisModified());
    EXPECT_TRUE(owner->ZisModified());

    EXPECT_FALSE(block->ZsetParameterBinding(thirdPartyIdentity().get()));
    EXPECT_EQ(block->ZgetParameterBinding(), binding);
}

TEST(ZCTLCompilableComponentTest, compileInitialisationCountsTheBlockAndItsBufferNeeds)
{
    BlockFixture fixture;
    const struct
    {
        int logicIn, logicOut, numericOut;
        int budget;
    } cases[] = {
        { 2, 1, 0, 4 }, // inputs, then outputs, plus 1
        { 0, 1, 0, 3 }, // a source: its output counts twice
        { 1, 0, 0, 3 }, // no outputs: the inputs count twice
        { 0, 0, 0, 1 }, { 3, 1, 2, 7 },
    };
    for (const auto& c : cases)
    {
        auto block = fixture.user({ { 17, c.logicIn, c.logicOut }, { 18, 0, c.numericOut } });
        juce::uint16 blocks = 5, budget = 10;
        ASSERT_TRUE(block->ZcompileInitialization(blocks, budget));
        EXPECT_EQ(blocks, 6);
        EXPECT_EQ(budget, 10 + c.budget) << c.logicIn << " " << c.logicOut << " " << c.numericOut;
        EXPECT_EQ(block->ZgetHopCount(), -1);
    }

    ZLogCapture log;
    auto unknown = fixture.control(9369999);
    juce::uint16 blocks = 0, budget = 0;
    EXPECT_FALSE(unknown->ZcompileInitialization(blocks, budget));
    EXPECT_EQ(blocks, 0);
    EXPECT_TRUE(logged(log, "ZCTLCompilableComponent::ZcompileInitialization: Connot obtain module definition!"));
}

TEST(ZCTLCompilableComponentTest, controlBuffersComeFromTheCurrentLogicAllocator)
{
    BlockFixture fixture;
    auto block = fixture.control(lstoreDefinitionId, 1);
    ZUniqueTolvenAudioIOBufferID audio(0);
    ZUniqueTolvenLogicIOBufferID logic(0);
    const ZScopedIOBufferAllocators scope(audio, logic);

    juce::uint16 highestAudio = 0, highestLogic = 0;
    EXPECT_EQ(block->ZgetEmptyInputIOBuffer(17, highestAudio, highestLogic), 0);
    EXPECT_EQ(block->ZgetEmptyOutputIOBuffer(19, highestAudio, highestLogic), 1);
    EXPECT_EQ(highestLogic, 1);
    for (const int kind : { 17, 18, 19 })
        EXPECT_EQ(block->ZgetNextIOBuffer(kind, highestAudio, highestLogic), kind - 15);
    EXPECT_EQ(highestLogic, 4);
    EXPECT_EQ(highestAudio, 0);

    // Other kinds are logged, answered with 0 and leave the allocator alone; nothing is released.
    ZLogCapture log;
    EXPECT_EQ(block->ZgetNextIOBuffer(16, highestAudio, highestLogic), 0);
    EXPECT_EQ(block->ZgetEmptyInputIOBuffer(20, highestAudio, highestLogic), 0);
    EXPECT_EQ(block->ZgetEmptyOutputIOBuffer(0, highestAudio, highestLogic), 0);
    block->ZreleaseIOBuffer(1, 3);
    block->ZreleaseIOBuffer(17, 3);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZCTLCompilableComponent::ZgetNextIOBuffer: Invalid point type!",
                                          "ZCTLCompilableComponent::ZgetEmptyInputIOBuffer: Invalid point type!",
                                          "ZCTLCompilableComponent::ZgetEmptyOutputIOBuffer: Invalid point type!",
                                          "ZCTLCompilableComponent::ZreleaseIOBuffer: Invalid point type!" }));
    EXPECT_EQ(block->ZgetNextIOBuffer(18, highestAudio, highestLogic), 5);
}

TEST(ZCTLCompilableComponentTest, theBaseRunTimeRuleRunsPendingOrChangedBlocks)
{
    BlockFixture fixture;
    auto block = fixture.control(lstoreDefinitionId, 2);
    block->ZsetInputBuffer(0, 2);
    block->ZsetInputBuffer(1, 300); // beyond the runner's store: never read
    juce::Array<juce::var> values;
    juce::Array<juce::uint8> valid, changed;
    values.resize(4);
    valid.insertMultiple(0, 0, 4);
    changed.insertMultiple(0, 0, 4);
    juce::StringArray paths, texts;

    EXPECT_FALSE(block->ZneedsProcessing(changed));
    block->ZinitializeProcessControl();
    EXPECT_TRUE(block->ZisPending());
    EXPECT_TRUE(block->ZneedsProcessing(changed));
    block->ZprocessControlModule(values, valid, changed, nullptr, paths, texts);
    EXPECT_FALSE(block->ZneedsProcessing(changed));

    changed.set(3, 1); // another block's buffer
    EXPECT_FALSE(block->ZneedsProcessing(changed));
    changed.set(2, 1);
    EXPECT_TRUE(block->ZneedsProcessing(changed));
    changed.set(2, 0);

    block->ZupdateControlParameter(255, 0, 0, "1");
    EXPECT_TRUE(block->ZneedsProcessing(changed));
    block->ZterminateProcessControl();
    EXPECT_EQ(paths.size(), texts.size());

    // Feedback blocks run by the runner's own rule and break signal loops.
    auto feedback = fixture.block<TestFeedbackBlock>(BlockFixture::feedbackBlockId, 800600, 1);
    feedback->ZinitializeProcessControl();
    EXPECT_FALSE(feedback->ZneedsProcessing(changed));
    EXPECT_TRUE(feedback->ZcheckSignalLoop(feedback.get(), 1, ZConnectivityComponent::ZnextSignalLoopStamp()));
}

namespace
{
struct CountingListener : ZCTLModuleListener
{
    void ZcontrolModuleNeedsProcessing() override
    {
        order.push_back(id);
        if (removeFrom != nullptr)
            removeFrom->ZremoveControlModuleListener(removeOther != nullptr ? removeOther : this);
    }
    int id = 0;
    std::vector<int>& order;
    ZCTLModuleComponent* removeFrom = nullptr;
    ZCTLModuleListener* removeOther = nullptr;
    CountingListener(int listenerId, std::vector<int>& log) : id(listenerId), order(log) {}
};

class NotifyingBlock : public TestControlBlock
{
public:
    void notify() { znotifyControlModuleListeners(); }
};
} // namespace

TEST(ZCTLCompilableComponentTest, controlListenersAreToldLastFirstAndMayLeaveMeanwhile)
{
    NotifyingBlock block;
    std::vector<int> order;
    CountingListener first(1, order), second(2, order), third(3, order);
    block.ZaddControlModuleListener(&first);
    block.ZaddControlModuleListener(&second);
    block.ZaddControlModuleListener(&second);
    block.ZaddControlModuleListener(nullptr);
    block.ZaddControlModuleListener(&third);

    // The third leaves during the walk and takes the first with it: the first is not told.
    third.removeFrom = &block;
    third.removeOther = &first;
    block.notify();
    EXPECT_EQ(order, (std::vector<int> { 3, 2 }));

    order.clear();
    second.removeFrom = &block;
    block.notify();
    block.notify();
    EXPECT_EQ(order, (std::vector<int> { 3, 2, 3 }));
}

TEST(ZCTLCompilableComponentTest, bindingsFollowTheirDevicesAndProtocols)
{
    BlockFixture fixture;
    auto zanvor = fixture.control(lstoreDefinitionId, 1);
    auto generic = fixture.control(lstoreDefinitionId, 1);
    auto unmapped = fixture.control(lstoreDefinitionId, 1);
    auto unbound = fixture.control(lstoreDefinitionId, 1);
    ASSERT_TRUE(zanvor->ZsetParameterBinding(zanvorIdentity().get())); // component 4
    ASSERT_TRUE(generic->ZsetParameterBinding(genericIdentity().get())); // component 9
    auto other = genericIdentity();
    other->ZsetDevicePermID(6);
    ASSERT_TRUE(unmapped->ZsetParameterBinding(other.get()));

    ZAttributeValueList keys;
    keys.ZaddUInt16Value(0x1234);
    const ZControlBlockHooks::DeviceIDTable ids { { 4, 0x1122334455667788ull }, { 9, 0xAABBCCDD0A4D0001ull } };
    const ZControlBlockHooks::DeviceValueTable values { { 9, &keys } };
    for (auto* block : { zanvor.get(), generic.get(), unmapped.get(), unbound.get() })
        block->ZmapParameterToDevice(ids, 0, values);

    EXPECT_EQ(zanvor->ZgetParameterBinding()->ZgetDeviceID(), (juce::int64) 0x1122334455667788ull);
    auto* genericBinding = dynamic_cast<ZDSPGenericParameterID*>(generic->ZgetParameterBinding());
    EXPECT_EQ(genericBinding->ZgetIPAddress(), "10.77.0.1");
    EXPECT_EQ(genericBinding->ZgetDeviceAttributes().ZgetCount(), 1);
    auto* unmappedBinding = dynamic_cast<ZDSPGenericParameterID*>(unmapped->ZgetParameterBinding());
    EXPECT_EQ(unmappedBinding->ZgetIPAddress(), "10.77.0.1"); // its device is not in the map
    EXPECT_EQ(unmappedBinding->ZgetDeviceAttributes().ZgetCount(), 0);

    for (auto* block : { zanvor.get(), generic.get(), unmapped.get(), unbound.get() })
        block->ZupdateGenericProtocol({ { 9, 2000005 }, { 4, 2000006 } });
    EXPECT_EQ(genericBinding->ZgetProtocol(), 2000005u);
    EXPECT_EQ(unmappedBinding->ZgetProtocol(), 2000001u);

    juce::Array<int> protocols { 2000001 };
    for (auto* block : { zanvor.get(), generic.get(), unmapped.get(), unbound.get() })
        block->ZcollectGenericProtocolID(protocols);
    EXPECT_EQ(protocols, (juce::Array<int> { 2000001, 2000005 }));
}

TEST(ZCTLCompilableComponentTest, aGenericBindingKeepsItsSavedAddressWhenItsDeviceIsNotCompiled)
{
    BlockFixture fixture;
    const std::string saved =
        R"(<COMPONENT DEF_ID="800603" COMP_ID="21" NUM_IN="1"><GENERIC_CONTROL IP="10.77.0.1" )"
        R"(DEVICE_PERM_ID="6" PROTOCOL="2000001" WRITE_MSG_ID="1"></GENERIC_CONTROL></COMPONENT>)";
    struct Case
    {
        const char* what;
        ZControlBlockHooks::DeviceIDTable ids;
        const char* address;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        { "its device left out of the compile",
          { { 9, 0x0F0000000A4D0002ull } },
          "10.77.0.1",
          { "ZCTLModuleComponent::ZmapParameterToDevice: Device 6 is not in the compile, keeping the address "
            "10.77.0.1" } },
        { "nothing compiled",
          {},
          "10.77.0.1",
          { "ZCTLModuleComponent::ZmapParameterToDevice: Device 6 is not in the compile, keeping the address "
            "10.77.0.1" } },
        { "its device compiled", { { 6, 0x0F0000000A4D0002ull } }, "10.77.0.2", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto block = fixture.control(lstoreDefinitionId, 1);
        ASSERT_TRUE(block->ZloadXML(*ZModelTest::parse(saved)));
        auto* generic = dynamic_cast<ZDSPGenericParameterID*>(block->ZgetParameterBinding());
        ASSERT_NE(generic, nullptr);
        generic->ZupdateParamKey();
        const auto deviceId = generic->ZgetDeviceID();
        ZLogCapture log;
        block->ZmapParameterToDevice(c.ids, 0, {});
        EXPECT_EQ(log.lines(), c.log);
        EXPECT_EQ(generic->ZgetIPAddress(), c.address);
        if (! c.log.empty())
        {
            EXPECT_EQ(generic->ZgetDeviceID(), deviceId);
        }

        // The next save writes the address, and the project reads it back.
        auto reloaded = fixture.control(lstoreDefinitionId, 1);
        ASSERT_TRUE(reloaded->ZloadXML(*ZModelTest::parse(written(*block))));
        auto* reread = dynamic_cast<ZDSPGenericParameterID*>(reloaded->ZgetParameterBinding());
        ASSERT_NE(reread, nullptr);
        EXPECT_EQ(reread->ZgetIPAddress(), c.address);
    }
}

TEST(ZCTLCompilableComponentTest, userDefinedBlocksKeepTheirOwnPointCounts)
{
    BlockFixture fixture;
    auto owner = ZModelTest::make<ZModelTest::TestDocument>(ZModelTest::ZensureTestClasses().document);
    auto block = fixture.block<TestUserBlock>(BlockFixture::userBlockId, 800800, 0, 0, owner.get());
    EXPECT_TRUE(block->ZusesCustomCounts());
    block->ZsetCustomCounts(17, 2, 1);
    block->ZsetCustomCounts(19, 0, 3);
    block->ZreConstructIOPointsFromDefinition();
    owner->ZsetModifiedFlag(false);
    block->ZsetModifiedFlag(false);

    ZObjectPropertySet properties;
    ASSERT_TRUE(block->ZfillPropertyList(properties, true, true));
    const int shown[] = { 3, 2, 1, 1, 1, 4 };
    for (int id = 193; id <= 198; ++id)
    {
        EXPECT_EQ((int) properties.ZgetSlot(id)->ZgetValue(), shown[id - 193]) << id;
        EXPECT_FALSE(properties.ZgetSlot(id)->ZisReadOnly());
    }
    EXPECT_FALSE(properties.ZhasValue(ZPropertyIds::inputPointCount));

    ZObjectPropertySet locked;
    ASSERT_TRUE(block->ZfillPropertyList(locked, true, false));
    EXPECT_TRUE(locked.ZgetSlot(193)->ZisReadOnly());

    // An unchanged count changes nothing; a new one rebuilds the points and marks block and owner.
    EXPECT_FALSE(block->ZsetPropertyValue(194, 2));
    EXPECT_FALSE(block->ZisModified());
    EXPECT_TRUE(block->ZsetPropertyValue(195, 3)); // two numeric inputs
    EXPECT_EQ(block->ZgetCustomInputCount(18), 2);
    EXPECT_EQ(block->ZgetNumInputPoints(), 4);
    EXPECT_EQ(block->ZgetInputPoint(3)->ZgetPointType(), 18);
    EXPECT_TRUE(block->ZisModified());
    EXPECT_TRUE(owner->ZisModified());
    EXPECT_FALSE(block->ZsetPropertyValue(199, 2));

    // The counts round-trip as U_IN_k / U_OUT_k.
    const auto text = written(*block);
    for (const char* piece : { " U_IN_17=\"2\"", " U_OUT_17=\"1\"", " U_IN_18=\"2\"", " U_OUT_19=\"3\"" })
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    auto again = fixture.user({});
    ASSERT_TRUE(again->ZloadXML(*ZModelTest::parse(text)));
    EXPECT_EQ(again->ZgetCustomOutputCount(19), 3);
    EXPECT_EQ(again->ZgetNumOutputPoints(), 4);
    EXPECT_EQ(written(*again), text);
}

TEST(ZCTLCompilableComponentTest, aScheduledChainGetsRunOrderAndSavedBufferNumbers)
{
    BlockFixture fixture;
    // source -> middle -> sink, and an unconnected numeric output on the middle block; links find
    // their blocks by component id in the document.
    auto document = ZModelTest::make<ZModelTest::TestDocument>(ZModelTest::ZensureTestClasses().document);
    auto* parent = document->ZasObject();
    auto* sink = document->ZadoptChild(fixture.user({ { 17, 1, 0 } }, parent));
    auto* middle = document->ZadoptChild(fixture.user({ { 17, 1, 1 }, { 18, 0, 1 } }, parent));
    auto* source = document->ZadoptChild(fixture.user({ { 17, 0, 1 } }, parent));
    ASSERT_NE(ZModelTest::connect(*source, 0, *middle, 0), nullptr);
    ASSERT_NE(ZModelTest::connect(*middle, 0, *sink, 0), nullptr);
    const std::vector<ZCTLCompilableComponent*> blocks { sink, middle, source };

    ZUniqueTolvenAudioIOBufferID audio(0);
    ZUniqueTolvenLogicIOBufferID logic(0);
    const ZScopedIOBufferAllocators scope(audio, logic);

    juce::uint16 blockCount = 0, budget = 0;
    for (auto* block : blocks)
        ASSERT_TRUE(block->ZcompileInitialization(blockCount, budget));
    EXPECT_EQ(blockCount, 3);
    EXPECT_EQ(budget, 3 + 4 + 3);
    EXPECT_TRUE(source->ZcompileHopCount());
    
    juce::Array<ZControlBlockHooks*> schedule;
    int scheduled = 0;
    juce::uint16 highestAudio = 0, highestLogic = 0;
    for (int level = 1; level <= 3; ++level)
        for (auto* block : blocks)
            block->ZscheduleAtLevel(level, schedule, scheduled, highestAudio, highestLogic);
    ASSERT_EQ(scheduled, 3);
    EXPECT_EQ(schedule, (juce::Array<ZControlBlockHooks*> { source, middle, sink }));
    EXPECT_EQ(highestAudio, 0);
    EXPECT_EQ(highestLogic, 3);

    juce::uint16 runOrder = 0;
    for (auto* hooks : schedule)
        EXPECT_TRUE(hooks->ZassignRunOrder(runOrder));
    EXPECT_EQ(runOrder, 3);
    EXPECT_EQ(sink->ZgetModuleSequenceNumber(), 2);
    // The link source -> middle carries 2, middle -> sink 3; the free numeric output writes the
    // empty output buffer 1.
    EXPECT_EQ(source->ZgetOutputBuffer(0), 2);
    EXPECT_EQ(middle->ZgetInputBuffer(0), 2);
    EXPECT_EQ(middle->ZgetOutputBuffer(0), 3);
    EXPECT_EQ(middle->ZgetOutputBuffer(1), 1);
    EXPECT_EQ(sink->ZgetInputBuffer(0), 3);
    const auto text = written(*middle);
    EXPECT_NE(text.find(R"( DYNAMIC_ID="1" IN_BUF_0="2" OUT_BUF_0="3" OUT_BUF_1="1">)"), std::string::npos) << text;
}

TEST(ZCTLCompilableComponentTest, aLoopThroughAFeedbackBlockIsNoSignalLoop)
{
    BlockFixture fixture;
    auto document = ZModelTest::make<ZModelTest::TestDocument>(ZModelTest::ZensureTestClasses().document);
    auto* parent = document->ZasObject();
    auto* first = document->ZadoptChild(fixture.user({ { 17, 1, 1 } }, parent));
    auto* second = document->ZadoptChild(fixture.user({ { 17, 2, 1 } }, parent));
    auto* feedback = document->ZadoptChild(
        fixture.block<TestFeedbackBlock>(BlockFixture::feedbackBlockId, 800600, 1, 0, parent));
    ASSERT_NE(ZModelTest::connect(*first, 0, *second, 0), nullptr);

    // A link second -> first would close first -> second -> first.
    EXPECT_FALSE(first->ZcheckSignalLoop(second, 1, ZConnectivityComponent::ZnextSignalLoopStamp()));

    auto* third = document->ZadoptChild(fixture.user({ { 17, 1, 1 } }, parent));
    ASSERT_NE(ZModelTest::connect(*third, 0, *feedback, 0), nullptr);
    ASSERT_NE(ZModelTest::connect(*feedback, 0, *second, 1), nullptr);
    // second -> third would close third -> feedback -> second -> third, which the feedback block breaks.
    EXPECT_TRUE(third->ZcheckSignalLoop(second, 1, ZConnectivityComponent::ZnextSignalLoopStamp()));
}
