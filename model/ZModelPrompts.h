#pragma once

#include <juce_core/juce_core.h>

/** The modal questions and warnings that model objects ask while applying a property edit, behind
    one seam: the user interface installs the boxes it shows, tests install answers.

    Without an installed handler nothing is shown: the text is written to the log and the question
    counts as answered "Cancel" / "No", so a model operation never blocks on a missing window.

    Installed and called on the message thread; the caller keeps ownership of the handler and
    removes it (null) before it goes.
*/
class ZModelPrompts
{
public:
    virtual ~ZModelPrompts() = default;

    /** The warning box "Warning Detected." with "Ok" and "Cancel"; true for "Ok". */
    virtual bool ZwarnOkCancel(const juce::String& text) = 0;

    /** The question box "Please Select" with "Yes" and "No"; true for "Yes". */
    virtual bool ZaskYesNo(const juce::String& text) = 0;

    /** The question box "Please Select" with "Ok" and "Cancel"; true for "Ok". */
    virtual bool ZaskOkCancel(const juce::String& text) = 0;

    static void ZinstallPrompts(ZModelPrompts* prompts) noexcept;
    static ZModelPrompts* Zget() noexcept;
};
