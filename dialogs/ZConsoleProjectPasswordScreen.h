#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZProjectContainer;

/** The page of the project password dialog: whether the project has a password, and the buttons
    that add, change or clear it.

    Changing or clearing an existing password asks for the current one first; a new password is
    asked twice. Every entry is masked, compared only through its hash text and dropped as soon as
    the action ends, so no password outlives the click that asked for it and none is logged. An
    empty new password clears the password, and an empty entry is taken as the current password of
    a project that an older version saved with the empty password's hash "0".

    The project is referenced, never owned. Message thread only. */
class ZConsoleProjectPasswordScreen final : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int initialWidth = 500;
    static constexpr int heightWithProject = 75;
    static constexpr int heightWithoutProject = 10;

    ZConsoleProjectPasswordScreen();
    ~ZConsoleProjectPasswordScreen() override;

    /** Shows the password state of the project (null: nothing but the background). */
    void ZsetProject(ZProjectContainer* project);

    bool ZhasPassword() const noexcept { return hasPassword; }
    juce::TextButton& ZgetClearButton() noexcept { return clearButton; }
    juce::TextButton& ZgetSetButton() noexcept { return setButton; }
    /** The status line as it is drawn; empty without a project. */
    juce::String ZgetStatusText() const;

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    /** True when no password is set, or the user typed the current one; warns otherwise. */
    bool currentPasswordConfirmed();
    void clearPassword();
    void setPassword();

    ZProjectContainer* project = nullptr;
    bool hasProject = false;
    int groupTop = 0;
    juce::TextButton clearButton;
    juce::TextButton setButton;
    bool hasPassword = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleProjectPasswordScreen)
};
