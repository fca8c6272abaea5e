#pragma once

#include "ZTestSupport.h"
#include "app/ZZipUtilities.h"

#include <juce_core/juce_core.h>

/** The fixtures of the cached update lists and the archives the update server offers for them. */
namespace ZUpdateListTest
{
inline juce::File fixtureFolder()
{
    return ZgetSourceTreeFolder().getChildFile("tests/app/fixtures/updates");
}

inline juce::File templateArchive(const juce::String& name)
{
    return fixtureFolder().getChildFile("templates").getChildFile(name + ".zip");
}

/** The fixture list's text with its download addresses moved from the update server to `base`
    ("https://10.77.0.2:8443"), so that a test's downloads reach a server of the test namespace. */
inline juce::String listServedFrom(const juce::String& fileName, const juce::String& base)
{
    return fixtureFolder().getChildFile(fileName).loadFileAsString().replace("https://update.zanvor.example", base);
}

/** Puts the fixture list (or the given text) into the application folder under its file name. */
inline bool placeList(const juce::File& applicationFolder, const juce::String& fileName, const juce::String& text = {})
{
    const auto target = applicationFolder.getChildFile(fileName);
    return text.isEmpty() ? fixtureFolder().getChildFile(fileName).copyFileTo(target) : target.replaceWithText(text);
}
/** Unpacks the template's archive into the application folder's "DSPDesignTemplate", as a
    finished download does. */
inline bool unpackTemplate(const juce::File& applicationFolder, const juce::String& name)
{
    juce::MemoryBlock zip;
    return templateArchive(name).loadFileAsData(zip)
        && ZUtility::ZunzipDataToFolder(zip.getData(), zip.getSize(),
                                        applicationFolder.getChildFile("DSPDesignTemplate"));
}
} // namespace ZUpdateListTest
