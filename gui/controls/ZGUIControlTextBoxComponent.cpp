#include "gui/controls/ZGUIControlTextBoxComponent.h"

#include "app/ZSystemSettings.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "gui/controls/detail/ZValueLabel.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZControlTextBoxComponent.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int detailConfigText = 470;

bool hasGenericParameter(const ZControlBaseComponent& control)
{
    return dynamic_cast<ZDSPGenericParameterID*>(control.ZgetParameter(0)) != nullptr;
}
} // namespace

ZGUIControlTextBoxComponent::ZGUIControlTextBoxComponent(ZComponent* model) : ZGUIControlComponent(model)
{
    zsetMinimumSize(minimumTextBoxWidth, minimumTextBoxHeight);
}

ZGUIControlTextBoxComponent::~ZGUIControlTextBoxComponent()
{
    valueLabel.removeListener(this);
    valueLabel.ZremoveClickableLabelListener(this);
}

//==============================================================================
bool ZGUIControlTextBoxComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return ZGUIControlComponent::ZfillPropertyList(properties, editable, interactive);
    if (! control->ZfillPropertyList(properties, editable, interactive))
        return false;
    // A text box offers the set-up of generic-protocol parameters only; 3rd-party ones have none.
    if (hasGenericParameter(*control) && control->ZgetKind() == ZControlBaseComponent::genericKind
        && ZSystemSettings::Zget().ZisSuperUser())
        properties.ZsetProperty(detailConfigRow, false, ZgetUIText(detailConfigText));
    return true;
}

bool ZGUIControlTextBoxComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    auto* control = ZgetControlModel();
    if (control == nullptr)
        return false;
    // The rule asks the model first, as for every other row.
    if (propertyId == detailConfigRow && hasGenericParameter(*control))
        return zsetDetailConfigValue(propertyId, value, true, true);
    return control->ZsetPropertyValue(propertyId, value);
}

//==============================================================================
void ZGUIControlTextBoxComponent::ZattachGUI()
{
    ZValueLabel::Zprepare(valueLabel, *this);
    valueLabel.addListener(this);
    valueLabel.ZaddClickableLabelListener(this);
    addAndMakeVisible(valueLabel);
    ZGUIControlComponent::ZattachGUI();
    // The overlays lie in front of the label, as of every widget child.
    ZrebuildControl();
}

void ZGUIControlTextBoxComponent::ZobtainDataFromModel()
{
    ZGUIControlComponent::ZobtainDataFromModel();
    ZValueLabel::Zprepare(valueLabel, *this);
    showValue();
    repaint();
}

void ZGUIControlTextBoxComponent::showValue()
{
    if (auto* control = ZgetControlModel())
        valueLabel.setText(control->ZgetCurrentValueText(), juce::dontSendNotification);
}

void ZGUIControlTextBoxComponent::ZcontrolValueChanged(ZControlBaseComponent&)
{
    showValue();
}

//==============================================================================
void ZGUIControlTextBoxComponent::paint(juce::Graphics& g)
{
    zsetFill(ZgetComponentColourValue(), false, juce::Colours::black);
    ZGUIControlComponent::paint(g);
}

void ZGUIControlTextBoxComponent::resized()
{
    ZGUIControlComponent::resized();
    valueLabel.setBounds(getLocalBounds());
}

//==============================================================================
void ZGUIControlTextBoxComponent::labelTextChanged(juce::Label* label)
{
    auto* control = ZgetControlModel();
    if (label != &valueLabel || control == nullptr)
        return;
    control->ZupdateNetworkDSPValueString(valueLabel.getText());
    showValue();
}

void ZGUIControlTextBoxComponent::editorShown(juce::Label*, juce::TextEditor& editor)
{
    ZValueLabel::ZstyleEditor(editor, *this);
}

void ZGUIControlTextBoxComponent::ZclickableLabelMouseDown(const juce::MouseEvent& event)
{
    if (! ZisReadOnly())
        ZValueLabel::ZpassCtrlPress(*this, event);
}

void ZGUIControlTextBoxComponent::ZclickableLabelMouseUp(const juce::MouseEvent& event)
{
    ZValueLabel::ZpassCtrlRelease(*this, event);
}
