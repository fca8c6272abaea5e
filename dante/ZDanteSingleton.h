#pragma once

#include "platform/ZCriticalSection.h"

#include <memory>

/** The process-wide instance of a Dante processor: made on first use, looked up without making it
    (tear-down paths), and deleted outside the lock, so that a processor's destructor may call
    others. Any thread. */
template <typename Processor>
class ZDanteSingleton
{
public:
    static Processor& ZgetInstance()
    {
        auto& instance = shared();
        const ZScopedLock guard(instance.lock);
        if (instance.processor == nullptr)
            instance.processor = std::make_unique<Processor>();
        return *instance.processor;
    }

    static Processor* ZgetInstanceIfExists()
    {
        auto& instance = shared();
        const ZScopedLock guard(instance.lock);
        return instance.processor.get();
    }

    static void ZdeleteInstance()
    {
        std::unique_ptr<Processor> processor;
        {
            auto& instance = shared();
            const ZScopedLock guard(instance.lock);
            processor = std::move(instance.processor);
        }
    }

private:
    struct Instance
    {
        ZCriticalSection lock;
        std::unique_ptr<Processor> processor;
    };

    static Instance& shared()
    {
        static Instance instance;
        return instance;
    }
};
