#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZPhysicalDevice;
class ZTolvenDeviceID;
class ZTolvenZWPIODeviceProxy;
class ZTolvenZWPIOPhysicalDevice;

/** What the pages of the I/O wall plates (amplifier, USB and Bluetooth) share: which device they
    can talk to, the access check, the name rule of their editors and the look of their switches.
    Message thread only. */
namespace ZWallPlatePage
{
/** The longest name a wall plate takes, in characters. */
constexpr int maxNameLength = 32;

/** The device as a wall plate; null for another kind or none. */
ZTolvenZWPIOPhysicalDevice* ZasWallPlate(ZPhysicalDevice* device);
/** A wall plate that is on line: the pages act only on such a device. */
bool ZisUsable(ZPhysicalDevice* device);
/** The wall plate's proxy when it is a wall-plate proxy with a Tolven identity (the target of
    every request); null otherwise. */
ZTolvenZWPIODeviceProxy* ZgetRequestProxy(ZPhysicalDevice* device);
ZTolvenDeviceID* ZgetTolvenIdentity(ZPhysicalDevice* device);
/** A wall plate whose password is not withheld from the user (the proxy's access check); false
    for any other device or a proxy outside the Quarvine family. */
bool ZhasAccess(ZPhysicalDevice* device);

/** Checks the editor's name: 1 to maxNameLength characters is valid. Otherwise the editor gets
    storedName back (without notification) and the user is warned with prefix followed by
    message text 490 (empty) or 491 (too long). The name is restored before the box shows, so the
    focus the box takes cannot run the check again on the same bad text. */
bool ZcheckName(juce::TextEditor& editor, const juce::String& prefix, const juce::String& storedName);

/** A switch's text (its name followed by UI text 940 or 941) and colours (onColour or grey,
    white text). */
void ZshowSwitch(juce::TextButton& button, const juce::String& name, bool on, juce::uint32 onColour);

/** The texts of a page's Cancel, Modify and Apply buttons. A click on Apply leaves the keyboard
    focus in the editor, so the apply's own name check decides (one warning, nothing sent) rather
    than a focus-loss check that would first put the stored name back. */
void ZsetUpEditButtons(juce::TextButton& cancel, juce::TextButton& modify, juce::TextButton& apply,
                       const juce::String& cancelText, const juce::String& modifyText, const juce::String& applyText);
/** Apply and Cancel while editing, Modify otherwise. */
void ZshowEditButtons(juce::TextButton& cancel, juce::TextButton& modify, juce::TextButton& apply, bool editing);

/** A combo box the user edits now (light background) or one that only shows a value. */
void ZsetBoxEditable(juce::ComboBox& box, bool editable);

/** A frame inside a section, in the sections' frame colour. */
void ZdrawInnerFrame(juce::Graphics& g, juce::Rectangle<int> frame);

/** While requests of the page are on their way: "Sending..." at the right end of the heading row
    whose top is given, so the user sees that the device has not answered yet. */
void ZdrawPending(juce::Graphics& g, int pageWidth, int headingTop, bool pending);

/** "1" or "0": how the devices take a switch. */
inline juce::String ZflagText(bool on)
{
    return on ? "1" : "0";
}
} // namespace ZWallPlatePage
