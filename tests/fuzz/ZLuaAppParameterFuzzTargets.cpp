#include "ZLuaAppParameterFuzzTargets.h"

#include "app/ZXMLReader.h"
#include "lua/ZLuaParameterStore.h"

namespace ZFuzz
{
namespace
{
std::string writtenParameters(const ZLuaParameterStore& store)
{
    juce::MemoryOutputStream stream;
    if (! store.ZwriteXML(stream))
        return {};
    return { static_cast<const char*>(stream.getData()), stream.getDataSize() };
}

/** Reads the bytes as the plug-ins' store does; false when the reader refuses them. */
bool readParameters(const void* data, std::size_t size, ZLuaParameterStore& store)
{
    const auto result = ZXMLReader::ZparseBytes(data, size, "luaappparameters");
    if (result.document == nullptr)
        return false;
    store.ZreadXML(*result.document, ZLuaParameterStore::scriptLimitBytes);
    return true;
}
} // namespace

std::string ZrunLuaAppParameterTarget(const std::uint8_t* data, std::size_t size)
{
    ZLuaParameterStore store;
    if (! readParameters(data, size, store))
        return {};

    const auto first = writtenParameters(store);
    if (first.empty())
        return "luaappparameters: the store was not written";
    ZLuaParameterStore again;
    if (! readParameters(first.data(), first.size(), again))
        return "luaappparameters: the written file does not read back";
    if (writtenParameters(again) != first)
        return "luaappparameters: the file changed on its second writing";
    return {};
}

void ZwriteLuaAppParameterSeeds(const juce::File& folder)
{
    ZLuaParameterStore store;
    folder.getChildFile("empty.xml").replaceWithText(juce::String(writtenParameters(store)));
    store.ZsetValue("Mixer:gain", "-6.5");
    store.ZsetValue("Mixer:<&>\"'",
                    juce::String::fromUTF8("Gr\xC3\xBC\xC3\x9F"
                                           "e &amp; \"quoted\"\ttab\nline"));
    store.ZsetValue(":empty instance", "1");
    const auto written = writtenParameters(store);
    folder.getChildFile("LuaAppParameter.xml").replaceWithData(written.data(), written.size());
}
} // namespace ZFuzz
