#include "definitions/ZGenericProtocolDefinition.h"
#include "dialogs/protocolbuilder/ZConsole3rdPartyProtocolDetailScreen.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessage.h"
#include "dspdata/ZDSPGenericParameterID.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
/** A large custom protocol: two key parameters, a lookup table and 100 messages of 10 fields of
    the usual kinds, with start and periodic entries. */
std::unique_ptr<ZGenericProtocolDefinition> largeProtocol()
{
    juce::String xml =
        "<DEFINITION ID=\"2500900\" NAME=\"Large\" DESC=\"Large\" CAT1=\"GENERIC_PROTOCOL\" "
        "MANUFACTURER=\"Maker\" OEM=\"OEM_ALL\" REGION=\"All\" CUSTOM=\"TRUE\" REMOTE_PORT=\"5000\" "
        "TRANSPORT=\"0\" FRAME_TYPE=\"4\">"
        "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" NAME=\"Channel\" DEFAULT=\"1\"/>"
        "<KEY_PARAM_ID ID=\"1\" PARAM_ID_D_TYPE=\"2\" NAME=\"Zone\" DEFAULT=\"2\"/>"
        "<STRING_TO_INT_TABLE TABLE_ID=\"1\"><ENTRY DSP_STR=\"ON\" DSP_INT=\"1\"/>"
        "<ENTRY DSP_STR=\"OFF\" DSP_INT=\"0\"/></STRING_TO_INT_TABLE>"
        "<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"1\"/></TCP_START_MESSAGE>"
        "<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"3\" PERIODIC_TIME=\"1000\"/></TCP_PERIODIC_MESSAGE>";
    const char* kinds[] = { "FIELD_D_TYPE=\"10\" IS_VALUE=\"TRUE\"",
                            "FIELD_D_TYPE=\"0\" WIDTH=\"2\" DEFINED_V=\"aa 55\"",
                            "FIELD_D_TYPE=\"30\" IS_VALUE=\"TRUE\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"",
                            "FIELD_D_TYPE=\"11\" IS_KEY=\"TRUE\" PARAM_NUM=\"1\"" };
    for (int m = 1; m <= 100; ++m)
    {
        xml << "<MSG ID=\"" << m << "\" NAME=\"Message " << m << "\" DESC=\"\" IN_OUT=\"" << (m % 2) << "\">";
        for (int f = 0; f < 10; ++f)
            xml << "<FIELD ID=\"" << f << "\" " << kinds[f % 4] << "/>";
        xml << "</MSG>";
    }
    xml << "</DEFINITION>";
    auto definition = std::make_unique<ZGenericProtocolDefinition>();
    if (const auto element = juce::XmlDocument::parse(xml))
        definition->ZloadXML(element.get());
    return definition;
}

/** Opening the protocol in the detail screen: every row made and the whole screen laid out. */
void openLargeProtocolInDetailScreen(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto definition = largeProtocol();
        auto screen = std::make_unique<ZConsole3rdPartyProtocolDetailScreen>();
        state.ResumeTiming();
        screen->ZsetProtocolDefinition(definition.get(), true, false);
        benchmark::DoNotOptimize(screen->getHeight());
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(openLargeProtocolInDetailScreen)->Unit(benchmark::kMillisecond);

namespace
{
/** The same messages as rows of their own, without the screen: what the rows cost by themselves. */
void buildTheLargeProtocolsMessageRowsAlone(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto definition = largeProtocol();
        auto& description = definition->ZgetDescription();
        ZDSPGenericParameterID identity;
        std::vector<int> keyIDs { 0, 1 }, deviceIDs, tableIDs { 1 };
        std::vector<std::unique_ptr<ZGUIBuilderMessage>> rows;
        state.ResumeTiming();
        for (const auto& [id, message] : description.ZgetMessages())
            rows.push_back(std::make_unique<ZGUIBuilderMessage>(
                message.get(), &identity, &keyIDs, &description.ZgetKeyParamDefinitions(), &deviceIDs,
                &description.ZgetDeviceParamDefinitions(), &tableIDs, true));
        benchmark::DoNotOptimize(rows.back()->getHeight());
        state.PauseTiming();
        rows.clear();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(buildTheLargeProtocolsMessageRowsAlone)->Unit(benchmark::kMillisecond);
