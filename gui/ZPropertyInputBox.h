#pragma once

#include "gui/ZOwnerSafeListenerList.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Hears the values the user commits in property editors. */
class ZPropertyInputBoxListener
{
public:
    virtual ~ZPropertyInputBoxListener() = default;

    /** The editor's property id and the committed value, typed by the editor's kind: a string, an
        int, a 64-bit int or a bool. Each listener gets its own copy of the value. */
    virtual void ZpropertyDataChangedHandler(int propertyID, juce::var& value) = 0;
};

/** The base of the property editors: one value of the selected objects, shown in one framework
    widget, and the user's change of it reported to the listeners with the editor's property id.

    An editor is not a component: its holder adds the widget `ZgetComponent` returns to its own
    tree and keeps the editor for its life, feeding it new values at every selection change. When
    it stands for several objects whose values differ, the editor is *mixed*: it shows
    `ZmixedValueText`, never reports that text, and reports the next committed value even when it
    equals the last one. A value the editor reported stands for every selected object, so the
    editor stops being mixed then.

    Setting a value from outside never reports anything. Message thread only. Listeners are not
    owned; the holder removes them before either side goes, and a listener may remove itself (or
    another) while it is being called. A listener that deletes the editor from its call (a page
    rebuilt after an applied change) ends the report: the listeners after it hear nothing.
*/
class ZPropertyInputBox
{
public:
    /** What a mixed editor shows instead of a value. */
    static constexpr const char* ZmixedValueText = "<-->";

    ZPropertyInputBox();
    virtual ~ZPropertyInputBox();

    virtual void ZsetVisible(bool shouldBeVisible);
    virtual void ZsetBounds(int x, int y, int width, int height);
    /** Keeps the position last given. */
    virtual void ZsetSize(int width, int height);
    /** Keeps the size last given. */
    virtual void ZsetPosition(int x, int y);
    /** Enables or disables the widget and shows which (per editor). */
    virtual void ZsetEnabled(bool shouldBeEnabled) = 0;
    /** The widget the holder adds to its component tree; the editor owns it. */
    virtual juce::Component* ZgetComponent() = 0;
    /** Shows that the selected objects differ in this value. */
    virtual void ZshowMixedValue() = 0;

    /** Null and a listener already present are ignored. */
    void ZaddListener(ZPropertyInputBoxListener* listener);
    /** Removes the first occurrence, if any. */
    void ZremoveListener(ZPropertyInputBoxListener* listener);

    void ZsetPropertyID(int id) noexcept { propertyID = id; }
    int ZgetPropertyID() const noexcept { return propertyID; }

    /** Set by the holder with every new selection, before the value. */
    void ZsetSelectionState(bool severalObjects, bool valuesEqual) noexcept;
    /** Several objects whose values differ. */
    bool ZisMixed() const noexcept { return severalObjects && ! valuesEqual; }

    bool ZisVisible() const noexcept { return visible; }
    juce::Rectangle<int> ZgetBounds() const noexcept { return bounds; }

protected:
    /** Tells every listener, last added first. The editor is not mixed any more afterwards. */
    void zreportValue(const juce::var& value);

private:
    int propertyID = -1;
    bool severalObjects = false;
    bool valuesEqual = true;
    bool visible = false;
    juce::Rectangle<int> bounds;
    ZOwnerSafeListenerList<ZPropertyInputBoxListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZPropertyInputBox)
};
