#pragma once

#include "gui/controls/ZGUIDrawingComponent.h"

#include <algorithm>
#include <vector>

class ZDrawingPageButtonComponent;
class ZGUIDrawingPageButtonListener;

/** The view of a page button of a multi-page panel: a text button (type 1) with its caption or a
    picture button (type 2) that, released in operate mode, asks its listeners to show the page the
    model names. While pressed it is veiled pink. In design mode the cover takes the mouse and the
    button is edited like any drawing element.

    The listeners are not owned; the display that registers leaves again before it goes. A listener
    may remove listeners, or have this view deleted (a page change replaces the page), while it is
    called: the walk skips removed listeners and stops once the view is gone. Message thread only. */
class ZGUIDrawingPageButtonComponent : public ZGUIDrawingComponent
{
public:
    /** The listener storage never shrinks below this many entries. */
    static constexpr int minimumListenerStorage = 16;

    explicit ZGUIDrawingPageButtonComponent(ZComponent* model);
    ~ZGUIDrawingPageButtonComponent() override;

    /** Not pressed; the button type and picture from the model. */
    void ZobjectInitialize() override;

    /** The framework refresh; a new button type is laid out and repainted, and the picture is read
        again from the model every time. */
    void ZobtainDataFromModel() override;

    void zcontrolMouseDown(const juce::MouseEvent& event) override;

    /** Clears the pressed flag and, with a page-button model, tells every listener, last added
        first, to show the target page. */
    void zcontrolMouseUp(const juce::MouseEvent& event) override;

    void paint(juce::Graphics& g) override;

    //==============================================================================
    /** Appends the listener unless it is null or already registered. */
    void ZaddPageButtonListener(ZGUIDrawingPageButtonListener* listener);

    /** Removes the listener (the order of the others stays); one that is absent changes nothing. */
    void ZremovePageButtonListener(ZGUIDrawingPageButtonListener* listener);

    int ZgetNumPageButtonListeners() const noexcept { return static_cast<int>(listeners.size()); }
    int ZgetListenerStorage() const noexcept { return static_cast<int>(listeners.capacity()); }

    bool ZisPressed() const noexcept { return pressed; }
    int ZgetButtonType() const noexcept { return buttonType; }

    /** The shown caption: the model's label, or its target page when the label is empty. */
    juce::String ZgetCaption() const;

    /** The decoded picture; invalid while there is none or the bytes could not be decoded. */
    const juce::Image& ZgetPicture() const noexcept { return picture; }

protected:
    ZDrawingPageButtonComponent* zgetPageButtonModel() const;

    /** Clears the pressed flag, then calls `call` for every listener still registered, last added
        first, unless the model is missing; repaints when the view outlives the calls. */
    template <typename Call>
    void zreleaseToListeners(bool hasModel, Call&& call)
    {
        pressed = false;
        if (hasModel)
        {
            const juce::Component::SafePointer<juce::Component> self(this);
            const auto registered = listeners;
            for (auto it = registered.rbegin(); it != registered.rend(); ++it)
            {
                if (std::find(listeners.begin(), listeners.end(), *it) == listeners.end())
                    continue;
                call(**it);
                if (self == nullptr)
                    return;
            }
        }
        repaint();
    }

private:
    void reloadPicture();

    bool pressed = false;
    std::vector<ZGUIDrawingPageButtonListener*> listeners;
    int buttonType = 0;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIDrawingPageButtonComponent)
};
