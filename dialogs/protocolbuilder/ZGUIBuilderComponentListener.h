#pragma once

/** What a protocol builder widget reports to whatever holds it: the detail screen for its rows, a
    message widget for its field and processing rows.

    The callbacks carry nothing, not even the caller: a holder of several widgets lays out or
    refreshes all of them. A widget may be deleted by its holder from inside a callback, so a widget
    touches nothing of itself after it notified. Message thread only.
*/
class ZGUIBuilderComponentListener
{
public:
    virtual ~ZGUIBuilderComponentListener() = default;

    /** A widget took a new width or height; the holder places its rows again. */
    virtual void ZbuilderComponentSizeChanged() = 0;

    /** The NAME of a key or device parameter definition was committed (changed or not). */
    virtual void ZbuilderParameterKeyNameChanged() = 0;

    /** A new DEFAULT of a key or device parameter definition was accepted. */
    virtual void ZbuilderParameterKeyDefaultChanged() = 0;

    /** A message field became the checksum field or stopped being it. */
    virtual void ZbuilderCheckSumFieldChanged() = 0;
};
