#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZConsoleDialogSweep.h"
#include "platform/ZThreadCheck.h"

#include <memory>

/** The one instance of a dialog class, made on first use and kept for the whole run, and its
    place in the console's sweep (gui/ZConsoleDialogSweep.h).

    A dialog class derives from it last, with itself and its sweep slot:

        class ZAsyncUserInputDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener,
                                      public ZDialogSingleton<ZAsyncUserInputDialog, ZConsoleDialogSlot::asyncUserInput>

    A class that has a static `ZclearScreenForSweep()` has it run by the sweep before the
    deleter. Message thread only. */
template <typename Dialog, int sweepSlot>
class ZDialogSingleton
{
public:
    /** The dialog, made now when there is none; a constructor that throws leaves none. */
    static Dialog* ZgetInstance()
    {
        ZASSERT_MESSAGE_THREAD();
        auto& held = instance();
        if (held == nullptr)
        {
            held = std::make_unique<Dialog>();
            ZsetConsoleDialogSlot(sweepSlot, &ZDialogSingleton::ZdeleteInstance, clearScreenStep());
        }
        return held.get();
    }

    /** Deletes the dialog when there is one (its window closed first with its cancel code) and
        empties its slot of the sweep. */
    static void ZdeleteInstance()
    {
        ZASSERT_MESSAGE_THREAD();
        ZclearConsoleDialogSlot(&ZDialogSingleton::ZdeleteInstance);
        // The pointer is cleared before the dialog goes, so nothing it calls on its way finds it.
        if (auto dying = std::move(instance()))
        {
            static_cast<ZBaseDialog*>(dying.get())->ZleaveModalState();
            dying.reset();
        }
    }

    /** The dialog when it has been made, else null; never makes one. */
    static Dialog* ZgetExistingInstance() noexcept { return instance().get(); }

protected:
    ZDialogSingleton() = default;
    ~ZDialogSingleton() = default;

private:
    static std::unique_ptr<Dialog>& instance()
    {
        static std::unique_ptr<Dialog> held;
        return held;
    }

    static ZDialogSweepStep clearScreenStep()
    {
        if constexpr (requires { Dialog::ZclearScreenForSweep(); })
            return &Dialog::ZclearScreenForSweep;
        else
            return nullptr;
    }
};
