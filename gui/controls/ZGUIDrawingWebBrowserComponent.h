#pragma once

#include "gui/controls/ZGUIDrawingComponent.h"

#include <array>
#include <memory>

class ZDrawingWebBrowserComponent;

/** The view of the web-browser element of a control panel: a placeholder frame captioned
    "Embedded Web Browser" over the blank picture, with the row of navigation buttons (home, back,
    forward, refresh) that the model asks for along its bottom edge. It shows no web page, and its
    buttons do nothing.

    A button exists exactly while its flag is set (home goes with the menu flag), but the row is
    laid out only with the menu flag: without it no button has bounds. Message thread only. */
class ZGUIDrawingWebBrowserComponent : public ZGUIDrawingComponent, public juce::Button::Listener
{
public:
    enum NavigationButton
    {
        homeButton = 0,
        backButton = 1,
        forwardButton = 2,
        refreshButton = 3
    };

    static constexpr int buttonSize = 25;
    /** From the bottom edge to the top of the button row. */
    static constexpr int buttonRowOffset = 29;

    explicit ZGUIDrawingWebBrowserComponent(ZComponent* model);
    ~ZGUIDrawingWebBrowserComponent() override;

    /** The four flags cleared, the framework's initialisation, the blank picture. */
    void ZobjectInitialize() override;

    /** The framework refresh; then each button made or deleted to follow the model's flags, and
        the row laid out again. */
    void ZobtainDataFromModel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Nothing: the placeholder navigates nowhere. */
    void buttonClicked(juce::Button* button) override;

    /** The button (NavigationButton) while its flag is set, else null. */
    juce::ImageButton* ZgetNavigationButton(int which) const noexcept;
    bool ZgetFlag(int which) const noexcept { return flags[(size_t) which]; }

    /** Where the picture is drawn: above the button row while the menu flag is set. */
    juce::Rectangle<int> ZgetPictureArea() const;

private:
    ZDrawingWebBrowserComponent* webModel() const;
    void layOutButtons();

    std::array<bool, 4> flags {};
    std::array<std::unique_ptr<juce::ImageButton>, 4> buttons;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIDrawingWebBrowserComponent)
};
