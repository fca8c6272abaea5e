#pragma once

#include "app/ZEditionTables.h"

#include <juce_core/juce_core.h>

/** Where the update lists and the help package are fetched from: the current edition's row of
    the location tables, with scheme, host and port replaced by the UPDATE_SERVER setting when it
    holds an "https:" address (a site mirror, or the test server), the paths kept.

    A setting that is not an "https:" address with a host is refused with one level-1 line per
    distinct value and the table's host is used. Any thread. An edition without update checks gives an empty text: nothing is fetched. */
namespace ZUpdateLocations
{
/** The address of one update list. */
juce::String ZgetUpdateListLocation(ZUpdateList list);

/** The address of the help package for a language slot (0..6). */
juce::String ZgetHelpPackageLocation(int language);

/** The location with scheme, host and port taken from server ("https://host[:port]", any path
    ignored). The location unchanged when the server is empty; also, with a level-1 line, when
    it is not a usable https address. */
juce::String ZwithServer(const juce::String& location, const juce::String& server);
} // namespace ZUpdateLocations
