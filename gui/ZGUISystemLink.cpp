#include "gui/ZGUISystemLink.h"

#include "app/ZLog.h"
#include "gui/ZGUIIO.h"
#include "gui/ZGUISizableComponent.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZSelectableDisplay.h"
#include "model/ZSystemLink.h"

ZGUISystemLink::ZGUISystemLink(ZComponent* model, juce::uint32 defaultColourToUse)
    : ZGUILink(model), currentColour(defaultColourToUse), defaultColour(defaultColourToUse)
{
    zapplyStroke();
}

ZGUISystemLink::~ZGUISystemLink()
{
    removeLabel();
}

ZSystemLink* ZGUISystemLink::zgetCableModel() const
{
    return dynamic_cast<ZSystemLink*>(ZgetDataModel());
}

juce::Colour ZGUISystemLink::ZcableColourFor(const juce::String& name, juce::Colour fallback)
{
    if (name.trim().isEmpty())
        return fallback;
    return ZGUISizableComponent::ZcolourFromName(name.trim(), fallback);
}

void ZGUISystemLink::ZobtainDataFromModel()
{
    ZGUILink::ZobtainDataFromModel();
    auto* cable = zgetCableModel();
    if (cable == nullptr)
        return;
    labelText = cable->ZgetTagText();
    currentColour = ZcableColourFor(cable->ZgetCableColour(), defaultColour);
    zapplyStroke();
}

void ZGUISystemLink::ZdetachGUI()
{
    ZGUILink::ZdetachGUI();
    removeLabel();
}

void ZGUISystemLink::ZupdatePathPosition()
{
    ZGUILink::ZupdatePathPosition();
    zupdateCableLabel();
}

void ZGUISystemLink::removeLabel()
{
    if (label == nullptr)
        return;
    if (auto* parent = label->getParentComponent())
        parent->removeChildComponent(label.get());
    label.reset();
}

void ZGUISystemLink::zupdateCableLabel()
{
    auto* source = ZgetSourcePoint();
    auto* editor = source != nullptr ? source->ZgetEditor() : nullptr;
    if (editor == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZGUISystemLink->zupdateCableLabel : Null container to show label");
        return;
    }
    if (labelText.isEmpty())
    {
        removeLabel();
        return;
    }

    if (label == nullptr)
    {
        label = std::make_unique<juce::Label>();
        label->setColour(juce::Label::backgroundColourId, juce::Colour(labelBackground));
        label->setJustificationType(juce::Justification::left);
        label->setBorderSize(juce::BorderSize<int>(0, 4, 0, 0));
        label->setFont(juce::Font(ZgetStandardFontHeights().h11, juce::Font::plain));
    }
    int width = label->getWidth();
    if (label->getText() != labelText)
    {
        label->setText(labelText, juce::dontSendNotification);
        width = ZlabelWidthFor(labelText);
    }
    auto& canvas = editor->ZgetCanvas();
    if (label->getParentComponent() != &canvas)
        canvas.addAndMakeVisible(label.get());

    const auto start = ZgetSourceEnd();
    int x = start.x + labelGap;
    if (ZgetNumRoutePoints() > 0 && ZgetRoutePoint(0).x <= start.x)
        x = start.x - width - labelGap;
    label->setBounds(std::max(0, x), start.y, width, labelHeight);
}
