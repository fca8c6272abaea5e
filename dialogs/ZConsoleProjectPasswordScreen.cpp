#include "dialogs/ZConsoleProjectPasswordScreen.h"

#include "app/ZAlerts.h"
#include "gui/ZGUIColours.h"
#include "model/ZProjectContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int passwordPromptTitleText = 223; // "Change Password"
constexpr int currentPasswordPrompt = 130;
constexpr int newPasswordPrompt = 131;
constexpr int confirmPasswordPrompt = 132;
constexpr int invalidPasswordMessage = 47;
constexpr int confirmClearMessage = 48;
constexpr int clearedMessage = 134;
constexpr int setMessage = 133;
constexpr int mismatchMessage = 46;

/** A masked prompt of the password actions; false when the user cancelled. */
bool askPassword(int messageId, juce::String& entry)
{
    entry.clear();
    return ZshowUserInputDialog(ZgetUIText(passwordPromptTitleText), ZgetMessageText(messageId), entry, true);
}
} // namespace

ZConsoleProjectPasswordScreen::ZConsoleProjectPasswordScreen()
    : clearButton(ZgetUIText(222)), setButton(ZgetUIText(223))
{
    clearButton.addListener(this);
    setButton.addListener(this);
    setSize(initialWidth, 60);
}

ZConsoleProjectPasswordScreen::~ZConsoleProjectPasswordScreen() = default;

void ZConsoleProjectPasswordScreen::ZsetProject(ZProjectContainer* newProject)
{
    ZASSERT_MESSAGE_THREAD();
    project = newProject;
    hasProject = project != nullptr;
    int height = heightWithoutProject;
    if (hasProject)
    {
        hasPassword = project->ZgetProjectPassword().isNotEmpty();
        setButton.setButtonText(ZgetUIText(hasPassword ? 223 : 224));
        clearButton.setEnabled(hasPassword);
        groupTop = 10;
        addAndMakeVisible(clearButton);
        addAndMakeVisible(setButton);
        height = heightWithProject;
    }
    else
    {
        removeChildComponent(&clearButton);
        removeChildComponent(&setButton);
    }
    setBounds(0, 0, getWidth(), height);
    resized();
    repaint();
}

juce::String ZConsoleProjectPasswordScreen::ZgetStatusText() const
{
    if (! hasProject)
        return {};
    return ZgetMessageText(hasPassword ? 129 : 128);
}

void ZConsoleProjectPasswordScreen::resized()
{
    const int w = getWidth();
    clearButton.setBounds(w - 250, groupTop + 20, 90, 25);
    setButton.setBounds(w - 160, groupTop + 20, 90, 25);
}

void ZConsoleProjectPasswordScreen::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    if (! hasProject)
        return;
    g.setColour(juce::Colour(ZGUIColours::Dialogs::frameOutline));
    g.drawRoundedRectangle(juce::Rectangle<int>(50, groupTop, w - 100, 55).toFloat(), 5.0f, 1.0f);
    g.setColour(juce::Colour(ZGUIColours::Dialogs::captionText));
    g.setFont(juce::Font(12.0f));
    g.drawText(ZgetUIText(217), 55, groupTop + 2, 400, 15, juce::Justification::centredLeft, true);
    g.setFont(juce::Font(15.0f));
    g.drawText(ZgetStatusText(), 75, groupTop + 20, w - 325, 20, juce::Justification::centredLeft, true);
}

void ZConsoleProjectPasswordScreen::buttonClicked(juce::Button* button)
{
    if (project == nullptr)
        return;
    if (button == &clearButton)
        clearPassword();
    else if (button == &setButton)
        setPassword();
}

bool ZConsoleProjectPasswordScreen::currentPasswordConfirmed()
{
    if (! hasPassword)
        return true;
    juce::String entry;
    if (! askPassword(currentPasswordPrompt, entry))
        return false;
    // An older version stored the empty password as its hash "0": an empty entry opens that
    // project, and so it is accepted here too, or its password could never be changed again.
    const bool right = ZProjectContainer::ZhashProjectPassword(entry) == project->ZgetProjectPassword();
    if (! right)
        ZwarnOkCancel(ZgetMessageText(invalidPasswordMessage));
    return right;
}

void ZConsoleProjectPasswordScreen::clearPassword()
{
    if (! currentPasswordConfirmed())
        return;
    if (! ZaskYesNo(ZgetMessageText(confirmClearMessage)))
        return;
    project->ZsetProjectPassword({});
    ZsetProject(project);
    ZshowInformation(ZgetMessageText(clearedMessage));
}

void ZConsoleProjectPasswordScreen::setPassword()
{
    if (! currentPasswordConfirmed())
        return;
    juce::String entry, confirmation;
    if (! askPassword(newPasswordPrompt, entry))
        return;
    if (! askPassword(confirmPasswordPrompt, confirmation))
        return;
    const bool empty = entry.isEmpty();
    if (entry != confirmation)
    {
        ZshowInformation(ZgetMessageText(mismatchMessage));
        return;
    }
    // An empty password is no password: storing its hash would leave a project that asks for a
    // password nobody can type apart from nothing at all.
    project->ZsetProjectPassword(empty ? juce::String() : ZProjectContainer::ZhashProjectPassword(entry));
    ZsetProject(project);
    ZshowInformation(ZgetMessageText(empty ? clearedMessage : setMessage));
}
