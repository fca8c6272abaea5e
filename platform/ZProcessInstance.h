#pragma once

#include <memory>
#include <mutex>
#include <utility>

/** The slot of an object the process has once (a network service, the thread clean-up): made on
    first use, ended once at shutdown, and never made again after that, so a thread that is still
    running during shutdown gets null instead of a fresh object nobody will stop.

    Ending happens outside the slot's lock: stopping a service waits for its threads, and those may
    ask for the instance while they end. Any thread.
*/
template <typename Object>
class ZProcessInstance
{
public:
    /** The object, made on first use (then onMade runs on it under the slot's lock, so no other
        caller sees it half started); null once shut down. */
    template <typename OnMade>
    Object* Zget(OnMade&& onMade)
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (shutDown)
            return nullptr;
        if (instance == nullptr)
        {
            instance = std::make_unique<Object>();
            std::forward<OnMade>(onMade)(*instance);
        }
        return instance.get();
    }

    Object* Zget()
    {
        return Zget([](Object&) {});
    }

    /** Marks the process shut down and hands the object over for ending outside the lock (null when
        none was made). */
    [[nodiscard]] std::unique_ptr<Object> ZtakeForShutdown()
    {
        const std::lock_guard<std::mutex> guard(lock);
        shutDown = true;
        return std::move(instance);
    }

    /** Lets Zget make the object again after a shutdown (tests that start and stop it). */
    void ZallowRestart()
    {
        const std::lock_guard<std::mutex> guard(lock);
        shutDown = false;
    }

private:
    std::mutex lock;
    std::unique_ptr<Object> instance;
    bool shutDown = false;
};
