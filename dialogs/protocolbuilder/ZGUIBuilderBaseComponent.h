#pragma once

#include "dialogs/protocolbuilder/ZGUIBuilderComponentListener.h"
#include "gui/ZOwnerSafeListenerList.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The base of the protocol builder's editing rows: a component that sizes itself from what it
    shows and tells the listeners that hold it when its size changed, so they can stack their rows
    again.

    Layout runs in two steps: the holder places the row (position only) and calls
    ZrefreshComponent; the row's ZupdateComponentLayout places its controls, works out its size and,
    only when that differs from the current one, takes it and notifies. A row that was never laid
    out has zero size. Every row is also a listener that ignores the callbacks it does not override,
    so a message row can listen to its field rows. Message thread only.
*/
class ZGUIBuilderBaseComponent : public ZGUIBuilderComponentListener, public juce::Component
{
public:
    ZGUIBuilderBaseComponent();
    /** Forgets the listeners without calling any of them. */
    ~ZGUIBuilderBaseComponent() override;

    void ZbuilderComponentSizeChanged() override {}
    void ZbuilderParameterKeyNameChanged() override {}
    void ZbuilderParameterKeyDefaultChanged() override {}
    void ZbuilderCheckSumFieldChanged() override {}

    /** Lays the row out again; holders call it after placing the row. */
    virtual void ZrefreshComponent();

    /** Places the controls and takes the row's size (see zapplySize). */
    virtual void ZupdateComponentLayout() = 0;

    /** Appends the listener; null and one already registered are ignored. */
    void ZaddListener(ZGUIBuilderComponentListener* listener);
    /** For a listener that goes before the row (holders are normally deleted after their rows);
        allowed from inside a callback, where it keeps the removed listener from being called. */
    void ZremoveListener(ZGUIBuilderComponentListener* listener);
    int ZgetNumListeners() const { return listeners.Zsize(); }

    /** Each calls its callback on every listener, last registered first. A listener removed or a
        row deleted during the pass is not called any more; the caller must touch nothing of itself
        afterwards. */
    void ZnotifySizeChanged();
    void ZnotifyParameterKeyNameChanged();
    void ZnotifyParameterKeyDefaultChanged();
    void ZnotifyCheckSumFieldChanged();

protected:
    /** Takes the bounds and notifies the size change when their size differs from the row's
        present size; does nothing otherwise. True when it notified: the row may be gone then. */
    bool zapplySize(juce::Rectangle<int> bounds);

private:
    ZOwnerSafeListenerList<ZGUIBuilderComponentListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIBuilderBaseComponent)
};
