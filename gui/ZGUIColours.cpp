#include "gui/ZGUIColours.h"

namespace ZGUIColours
{
std::span<const NamedColour> ZgetTable()
{
    static constexpr NamedColour table[] = {
        { "white", white },
        { "black", black },
        { "mainBackground", mainBackground },
        { "resizeThumbFill", resizeThumbFill },
        { "selectionOutline", selectionOutline },
        { "Editors::canvasBackground", Editors::canvasBackground },
        { "Editors::frameGrey", Editors::frameGrey },
        { "Editors::sidePanelBackground", Editors::sidePanelBackground },
        { "Editors::buttonPink", Editors::buttonPink },
        { "Editors::pressedOverlay", Editors::pressedOverlay },
        { "Editors::treeText", Editors::treeText },
        { "Editors::treeDetailText", Editors::treeDetailText },
        { "Editors::darkText", Editors::darkText },
        { "Editors::lightGrey", Editors::lightGrey },
        { "Editors::midGrey", Editors::midGrey },
        { "Dialogs::background", Dialogs::background },
        { "Dialogs::fieldBackground", Dialogs::fieldBackground },
        { "Dialogs::readOnlyFieldBackground", Dialogs::readOnlyFieldBackground },
        { "Dialogs::frameOutline", Dialogs::frameOutline },
        { "Dialogs::captionText", Dialogs::captionText },
        { "Dialogs::titleText", Dialogs::titleText },
        { "Dialogs::labelText", Dialogs::labelText },
        { "Dialogs::errorText", Dialogs::errorText },
        { "Dialogs::designModeTitleBar", Dialogs::designModeTitleBar },
        { "Dialogs::onlineTitleBar", Dialogs::onlineTitleBar },
        { "Dialogs::panelContentBackground", Dialogs::panelContentBackground },
        { "DeviceSetup::pageBackground", DeviceSetup::pageBackground },
        { "DeviceSetup::sectionFrame", DeviceSetup::sectionFrame },
        { "DeviceSetup::sectionHeadingText", DeviceSetup::sectionHeadingText },
        { "DeviceSetup::labelText", DeviceSetup::labelText },
        { "DeviceSetup::editedFieldBackground", DeviceSetup::editedFieldBackground },
        { "DeviceSetup::readOnlyFieldBackground", DeviceSetup::readOnlyFieldBackground },
        { "DeviceSetup::channelNameLabel", DeviceSetup::channelNameLabel },
        { "DeviceSetup::mismatchFieldBackground", DeviceSetup::mismatchFieldBackground },
        { "PanelSetup::labelText", PanelSetup::labelText },
        { "PanelSetup::controlBackground", PanelSetup::controlBackground },
        { "PanelSetup::enabledEditBackground", PanelSetup::enabledEditBackground },
        { "PanelSetup::disabledEditBackground", PanelSetup::disabledEditBackground },
        { "PanelSetup::displayOnlyTextBackground", PanelSetup::displayOnlyTextBackground },
        { "PanelSetup::dialogBackground", PanelSetup::dialogBackground },
        { "PanelSetup::deleteButton", PanelSetup::deleteButton },
        { "PanelSetup::tableLine", PanelSetup::tableLine },
        { "PanelSetup::selectedRow", PanelSetup::selectedRow },
    };
    return table;
}
} // namespace ZGUIColours
