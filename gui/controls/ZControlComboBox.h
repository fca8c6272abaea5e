#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZGUIDragableComponent;

/** The drop-down list of an option dial. A press with Ctrl held goes to the owner view's child
    mouse handling, so the widget can be selected and moved through its list; every other press is
    the framework's (the list opens). The owner owns the box and outlives it. Message thread only. */
class ZControlComboBox final : public juce::ComboBox
{
public:
    explicit ZControlComboBox(ZGUIDragableComponent* owner);
    ~ZControlComboBox() override;

    void mouseDown(const juce::MouseEvent& event) override;

private:
    ZGUIDragableComponent* owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlComboBox)
};
