#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

/** The layout the tabbed setup dialogs share: "Done" centred at the bottom, every page's scroll
    window below the tab bar, and the pages' width, which follows the dialog's from a width of 504
    and stays at 480 below it (the pages then scroll sideways). Message thread only. */
namespace ZSetupDialogLayout
{
inline constexpr juce::uint32 outlineColour = 0xff808080;

/** A page's scroll window and the page it shows. */
using WindowAndPage = std::pair<juce::Component*, juce::Component*>;

/** Lays out the dialog's "Done" and its scroll windows and pages for the dialog's size.
    pageWidthMargin: what a page leaves of the dialog's width once the dialog is 504 or wider. */
void ZlayOut(const juce::Component& dialog, juce::Component& doneButton, const std::vector<WindowAndPage>& shown,
             int pageWidthMargin);

/** The one-pixel outline around the whole dialog. */
void ZpaintOutline(juce::Graphics& g, const juce::Component& dialog);

/** Gives the screen of a single-screen dialog the dialog's width, less the vertical scroll bar's
    when the screen is taller than its scroll window: no horizontal bar then comes for the few
    pixels the vertical one covers. */
void ZfitScreenWidth(const juce::Component& dialog, juce::Component& screen, const juce::Component& scrollWindow);

/** For a dialog's parentHierarchyChanged: once the dialog has left its window for good, runs the
    release (the screen lets go of what it was shown for). A dialog shown again while open leaves
    its old window just before it enters the new one, so only a dialog still without a window on
    the next message has been closed. */
void ZreleaseWhenClosed(juce::Component& dialog, std::function<void()> release);
} // namespace ZSetupDialogLayout
