#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
} // namespace ZSetupDialogLayout
