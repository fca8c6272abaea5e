#pragma once

#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "model/ZBaseObject.h"
#include "model/ZLuaDriverContainer.h"

#include <gtest/gtest.h>

#include <memory>

/** Back to 4500000, as at the start of a run (definitions/ZLuaDeviceDriverDefinition.cpp keeps the
    value; only tests set it back). */
void ZresetHighestCustomLuaDriverIDForTests() noexcept;

/** Builds the Lua driver library the driver list and the driver commands are tested against: the
    official list and the cache folder of the settings' application folder, drivers written by the
    driver document itself. Message thread. */
namespace ZLuaDriverTestLibrary
{
inline juce::File cacheFolder()
{
    return juce::File(ZSystemSettings::Zget().ZgetLuaDriverCacheFolder());
}

/** A driver document with its texts; the description, author and creation date make its signature. */
inline std::unique_ptr<ZLuaDriverContainer> document(int id, const juce::String& name,
                                                     const juce::String& author = "Kim")
{
    auto made = ZBaseObject::ZcreateObjectAs<ZLuaDriverContainer>(ZLuaDriverContainer::definitionId, nullptr);
    EXPECT_NE(made, nullptr);
    made->ZsetDriverID(id);
    made->ZsetDriverName(name);
    made->ZsetDriverDescription(name + " driver");
    made->ZsetManufacturer("Maker");
    made->ZsetFirstCategory("Video");
    made->ZsetDriverVersion("1.0.0");
    made->ZsetDriverAuthor(author);
    made->ZgetDriverDefinition().ZsetCreatedDate("2026-01-0" + juce::String(id % 9 + 1) + " 10:00:00");
    made->ZgetDriverDefinition().ZsetCustom(ZisCustomLuaDriverID(id));
    return made;
}

/** Writes the driver file to the path. */
inline void writeDriverFile(int id, const juce::String& name, const juce::File& file,
                            const juce::String& author = "Kim")
{
    auto made = document(id, name, author);
    ASSERT_TRUE(made->ZsaveDriverXML(file)) << file.getFullPathName();
}

/** The driver's cache file, written and installed into the library as start-up installs it (the
    highest custom id rises to it). */
inline void installCached(int id, const juce::String& name)
{
    writeDriverFile(id, name, juce::File(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(id)));
    ZraiseHighestCustomLuaDriverID(id);
    juce::String report;
    ASSERT_TRUE(ZDefinitionLibraryManager::Zget().ZloadLuaDriverFromCache(id, report)) << report;
}

/** The official list with the entries (id, name, download URL). */
struct OfficialEntry
{
    int id;
    const char* name;
    juce::String url;
};

inline void loadOfficialList(std::initializer_list<OfficialEntry> entries)
{
    juce::String list =
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"3\">";
    for (const auto& entry : entries)
        list += "\n<DEFINITION ID=\"" + juce::String(entry.id) + "\" NAME=\"" + entry.name + "\" DESC=\"" + entry.name
            + " driver\" VERSION=\"1.0.0\" MANUFACTURER=\"Maker\" CAT1=\"Audio\""
            + (entry.url.isNotEmpty() ? " DL_URL=\"" + entry.url + "\"" : juce::String()) + "/>";
    list += "</LUA_DRIVER_LIST>\n</ZANVOR>\n";
    ASSERT_TRUE(juce::File(ZDefinitionLibraryManager::ZgetLuaOfficalDriverListPath()).replaceWithText(list));
    ASSERT_TRUE(ZDefinitionLibraryManager::Zget().ZloadLuaOfficalDriverListFromFile());
}
} // namespace ZLuaDriverTestLibrary
