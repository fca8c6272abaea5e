#pragma once

/** A live parameter value that its holders keep by counting their uses, seen from folders below
    the proxies (the Lua drivers, the control IO blocks), which cannot name the proxy classes.

    A holder takes one use when it keeps the object and gives it back when it lets go; the count
    that falls to 0 raises its owner's clean-up flag, and the owner deletes objects nobody uses. So
    a holder never deletes one, and uses one only while it holds a count on it. Any thread.
*/
class ZUseCountedProxy
{
public:
    virtual ~ZUseCountedProxy() = default;

    /** Takes one use. */
    virtual void ZincrementPendingCount() noexcept = 0;

    /** Gives one use back; at 0 or below the count stays 0 and the owner's clean-up flag goes up. */
    virtual void ZdecrementPendingCount() noexcept = 0;
};
