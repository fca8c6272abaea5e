#pragma once

#include "ZDialogTestSupport.h"
#include "net/ZUpdateTestServer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

/** What the tests of the firmware manager and the new-software dialog share: the HTTPS update test
    server, settings in a scratch application folder, and clicks handed to a dialog window's peer. */
namespace ZUpdateDialogTest
{
/** A press and a release at the middle of the component, handed one right after the other to the
    peer of its window as the window system hands a quick click on. Nothing is delivered after it
    (`settle` does that), so two calls make two quick clicks. */
inline void quickClick(juce::Component& target)
{
    auto* peer = target.getPeer();
    ASSERT_NE(peer, nullptr) << "the component is on no window";
    const auto at = peer->getComponent().getLocalPoint(&target, target.getLocalBounds().getCentre()).toFloat();
    const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    static juce::int64 time = juce::Time::currentTimeMillis();
    // Far enough apart that two quick clicks are no double click.
    time += 1000;
    for (const auto& modifiers : { juce::ModifierKeys(), left, juce::ModifierKeys() })
    {
        juce::ModifierKeys::currentModifiers = modifiers;
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, modifiers,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               ++time);
    }
}

/** A click as above, and what it posts delivered. */
inline void click(juce::Component& target)
{
    quickClick(target);
    ZWidgetTest::settle();
}

/** Requests the server read whose path is the given one. */
inline size_t requestsFor(ZTestHTTPServer& server, const juce::String& path)
{
    size_t count = 0;
    for (const auto& request : server.ZreadRequests(0, 200))
        if (request["path"].toString() == path)
            ++count;
    return count;
}

/** The file's bytes as a text of hex, for comparing files. */
inline std::string bytesOf(const juce::File& file)
{
    juce::MemoryBlock block;
    if (! file.loadFileAsData(block))
        return {};
    return ZhexOf(block.getData(), block.getSize());
}

/** A zip archive of the named entries, written to the file. */
inline bool writeZip(const juce::File& file, const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    juce::ZipFile::Builder builder;
    for (const auto& [name, text] : entries)
        builder.addEntry(new juce::MemoryInputStream(text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 6, name,
                         juce::Time(2026, 0, 2, 3, 4));
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out(file);
    return out.openedOk() && builder.writeToStream(out, nullptr);
}

/** The attribute as Settings.xml holds it, read by an outside XML tool; empty when missing. */
inline juce::String savedSetting(const juce::String& key)
{
    juce::String output;
    const int exitCode = ZrunProcess({ "xmllint", "--xpath", "string(//SYSTEM_SETTINGS/@" + key + ")",
                                       ZSystemSettings::Zget().ZgetSettingsFile().getFullPathName() },
                                     output);
    return exitCode == 0 ? output.trim() : juce::String();
}
} // namespace ZUpdateDialogTest
