#pragma once

/** Decides, before a UDP server processes a complete frame, whether the frame is dropped: any
    filter that sets ignore (false on entry) drops it, and the frame is traced as ignored. Called on
    the server's thread. */
class ZMessageFilterListener
{
public:
    virtual ~ZMessageFilterListener() = default;

    /** kind is 0 from every current caller. */
    virtual void ZfilterMessage(int kind, const void* frame, int length, bool& ignore) = 0;
};
