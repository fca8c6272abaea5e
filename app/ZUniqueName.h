#pragma once

#include <juce_core/juce_core.h>

#include <set>

/** The names in use within one scope (a container's children, the definition libraries' driver
    names, a 3rd-party control list), compared without regard to case, and the rule that turns a
    taken name into a free one.

    Names are kept by their upper-case text (every Unicode letter, whatever the process locale), so
    two different names can never count as one. Plain in-memory table without a lock: the owner
    guards it when threads share it.
*/
class ZUniqueName
{
public:
    ZUniqueName() = default;

    /** Records the name; false (logged as a duplicate) when it is taken already. */
    bool ZaddName(const juce::String& name);

    bool ZhasName(const juce::String& name) const;

    /** Forgets the name; nothing when it is not recorded. */
    void ZremoveName(const juce::String& name);

    void ZremoveAllNames();

    /** A name that is free in this table: the name itself when it is free, otherwise the first free
        name in the sequence of ZmakeNextCandidate steps ("Gain" gives "Gain-1", then "Gain-2" ...).
        The table is not changed; the caller records the name with ZaddName. */
    juce::String ZmakeUniqueName(const juce::String& name) const;

    /** One renaming step on a taken name (a free name comes back unchanged):
        a trailing number after "_", "-" or a blank is counted up ("Gain_5" gives "Gain_6",
        "Gain 9" gives "Gain 10"); any other name gets "-1" appended ("Gain" gives "Gain-1",
        "Gain5" gives "Gain5-1"). */
    juce::String ZmakeNextCandidate(const juce::String& name) const;

    int ZgetNumNames() const noexcept { return (int) names.size(); }

private:
    static juce::String keyOf(const juce::String& name);

    std::set<juce::String> names;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZUniqueName)
};
