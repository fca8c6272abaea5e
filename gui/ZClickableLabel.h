#pragma once

#include "gui/ZOwnerSafeListenerList.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Told of presses and releases on a clickable label. Both do nothing unless overridden. */
class ZClickableLabelListener
{
public:
    virtual ~ZClickableLabelListener() = default;

    virtual void ZclickableLabelMouseUp(const juce::MouseEvent&) {}
    virtual void ZclickableLabelMouseDown(const juce::MouseEvent&) {}
};

/** A label whose presses and releases go to its listeners instead of the label's own handling,
    so a single click never opens its editor (editing on double click, where the owner turns it
    on, still does). The multi-line kind edits with word wrap, Return starting a new line.
    Message thread only; listeners are not owned, and a listener may delete the label from
    inside its call.
*/
class ZClickableLabel : public juce::Label
{
public:
    /** The tag of the multi-line kind. */
    struct MultiLine
    {
    };

    ZClickableLabel();
    explicit ZClickableLabel(MultiLine);
    ~ZClickableLabel() override;

    bool ZisMultiLine() const noexcept { return multiLine; }

    /** Null and a listener already present are ignored. */
    void ZaddClickableLabelListener(ZClickableLabelListener* listener);
    void ZremoveClickableLabelListener(ZClickableLabelListener* listener);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    const bool multiLine;
    ZOwnerSafeListenerList<ZClickableLabelListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZClickableLabel)
};
