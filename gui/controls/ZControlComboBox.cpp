#include "gui/controls/ZControlComboBox.h"

#include "gui/ZGUIDragableComponent.h"

ZControlComboBox::ZControlComboBox(ZGUIDragableComponent* ownerToUse) : owner(ownerToUse) {}

ZControlComboBox::~ZControlComboBox() = default;

void ZControlComboBox::mouseDown(const juce::MouseEvent& event)
{
    if (owner != nullptr && event.mods.isCtrlDown())
    {
        owner->ZhandleChildMouseEvent(ZGUIDragableComponent::childDown, event.getEventRelativeTo(owner));
        return;
    }
    juce::ComboBox::mouseDown(event);
}
