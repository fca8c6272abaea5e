#pragma once

/** For its lifetime, ZASSERT_MESSAGE_THREAD() passes on the thread that made it: that thread works
    on a model that nothing else touches meanwhile (a project read in the background before it is
    handed to the message thread, or one written while the window takes no input). It is no
    licence to reach the message thread's own objects: code that must (found devices, views) asks
    ZisOnMessageThread() and leaves that part to the message thread. */
class ZScopedModelWorkerThread
{
public:
    ZScopedModelWorkerThread() noexcept { ++depth(); }
    ~ZScopedModelWorkerThread() { --depth(); }
    ZScopedModelWorkerThread(const ZScopedModelWorkerThread&) = delete;
    ZScopedModelWorkerThread& operator=(const ZScopedModelWorkerThread&) = delete;

    /** True on a thread inside a ZScopedModelWorkerThread. */
    static bool ZisActiveOnThisThread() noexcept { return depth() > 0; }

private:
    static int& depth() noexcept
    {
        thread_local int scopes = 0;
        return scopes;
    }
};
