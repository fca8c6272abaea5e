#include "dialogs/protocolbuilder/ZGUIBuilderMessage.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageField.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "thirdparty/protocol/ZGenericMessageDescription.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
/** A received message as a large protocol has them: 60 fields of the usual kinds and 10 process
    proxies over two key parameters. */
std::unique_ptr<ZGenericMessageDescription> largeMessage()
{
    juce::String xml = "<MSG ID=\"1\" NAME=\"Status\" IN_OUT=\"1\">";
    for (int i = 0; i < 60; ++i)
    {
        const char* kinds[] = { "FIELD_D_TYPE=\"10\" IS_VALUE=\"TRUE\"",
                                "FIELD_D_TYPE=\"0\" WIDTH=\"2\" DEFINED_V=\"aa 55\" VALIDATE=\"TRUE\"",
                                "FIELD_D_TYPE=\"30\" IS_VALUE=\"TRUE\" READ_TERM=\"TRUE\" TERM_BYTE=\"0d\"",
                                "FIELD_D_TYPE=\"11\" IS_KEY=\"TRUE\" PARAM_NUM=\"0\"" };
        xml << "<FIELD ID=\"" << i << "\" " << kinds[i % 4] << "/>";
    }
    for (int i = 0; i < 10; ++i)
        xml << "<PROCESS_PROXY KEY_FIELDS=\"3 -1\" VALUE_FIELD=\"" << (i * 4) << "\"/>";
    xml << "</MSG>";
    auto message = std::make_unique<ZGenericMessageDescription>();
    if (const auto element = juce::XmlDocument::parse(xml))
        message->ZloadXML(*element);
    return message;
}

struct Holder
{
    Holder()
    {
        for (const auto* name : { "Zone", "Channel" })
        {
            auto key = std::make_unique<ZGenericParamIDDefinition>();
            key->ZsetName(name);
            key->ZsetType(2);
            keyNumbers.push_back((int) keys.size());
            keys.push_back(std::move(key));
        }
    }

    std::unique_ptr<ZGUIBuilderMessage> make(ZGenericMessageDescription& message) const
    {
        return std::make_unique<ZGUIBuilderMessage>(&message, &identity, &keyNumbers, &keys, &deviceNumbers,
                                                    &devices, &tableIDs, true);
    }

    ZGUIBuilderMessage::Definitions keys, devices;
    ZGUIBuilderMessage::Numbers keyNumbers, deviceNumbers, tableIDs;
    ZDSPGenericParameterID identity;
};

/** The detail screen opening a message: every row and widget made and the whole block laid out. */
void buildAndLayOutLargeMessage(benchmark::State& state)
{
    const Holder holder;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto message = largeMessage();
        state.ResumeTiming();
        auto widget = holder.make(*message);
        benchmark::DoNotOptimize(widget->getHeight());
        state.PauseTiming();
        widget.reset();
        state.ResumeTiming();
    }
}

/** The rows alone, as a reference for the block's own share: the same 60 field rows made. */
void buildSixtyFieldRows(benchmark::State& state)
{
    const Holder holder;
    auto message = largeMessage();
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<ZGUIBuilderMessageField>> rows;
        for (const auto& field : message->ZgetFields())
            rows.push_back(std::make_unique<ZGUIBuilderMessageField>(field.get(), 1, &holder.keyNumbers, &holder.keys,
                                                                     &holder.deviceNumbers, &holder.devices,
                                                                     &holder.tableIDs, true));
        benchmark::DoNotOptimize(rows.back()->getWidth());
        state.PauseTiming();
        rows.clear();
        state.ResumeTiming();
    }
}

/** A click on "Add Field" in that message: the record, its row, the references and the layout. */
void addFieldToLargeMessage(benchmark::State& state)
{
    const Holder holder;
    auto message = largeMessage();
    auto widget = holder.make(*message);
    for (auto _ : state)
    {
        if (message->ZgetNumFields() >= 80)
        {
            state.PauseTiming();
            widget.reset();
            message = largeMessage();
            widget = holder.make(*message);
            state.ResumeTiming();
        }
        static_cast<juce::Button::Listener&>(*widget).buttonClicked(&widget->ZgetAddFieldButton());
    }
    benchmark::DoNotOptimize(widget->getHeight());
}
} // namespace

BENCHMARK(buildAndLayOutLargeMessage)->Unit(benchmark::kMillisecond);
BENCHMARK(buildSixtyFieldRows)->Unit(benchmark::kMillisecond);
BENCHMARK(addFieldToLargeMessage)->Unit(benchmark::kMillisecond);
