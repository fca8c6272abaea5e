#include "dialogs/protocolbuilder/ZGUIBuilderBaseComponent.h"

#include "platform/ZThreadCheck.h"

ZGUIBuilderBaseComponent::ZGUIBuilderBaseComponent() = default;

ZGUIBuilderBaseComponent::~ZGUIBuilderBaseComponent() = default;

void ZGUIBuilderBaseComponent::ZrefreshComponent()
{
    ZupdateComponentLayout();
}

void ZGUIBuilderBaseComponent::ZaddListener(ZGUIBuilderComponentListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    listeners.Zadd(listener);
}

void ZGUIBuilderBaseComponent::ZremoveListener(ZGUIBuilderComponentListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    listeners.Zremove(listener);
}

void ZGUIBuilderBaseComponent::ZnotifySizeChanged()
{
    listeners.ZcallLastToFirst([](ZGUIBuilderComponentListener& l) { l.ZbuilderComponentSizeChanged(); });
}

void ZGUIBuilderBaseComponent::ZnotifyParameterKeyNameChanged()
{
    listeners.ZcallLastToFirst([](ZGUIBuilderComponentListener& l) { l.ZbuilderParameterKeyNameChanged(); });
}

void ZGUIBuilderBaseComponent::ZnotifyParameterKeyDefaultChanged()
{
    listeners.ZcallLastToFirst([](ZGUIBuilderComponentListener& l) { l.ZbuilderParameterKeyDefaultChanged(); });
}

void ZGUIBuilderBaseComponent::ZnotifyCheckSumFieldChanged()
{
    listeners.ZcallLastToFirst([](ZGUIBuilderComponentListener& l) { l.ZbuilderCheckSumFieldChanged(); });
}

bool ZGUIBuilderBaseComponent::zapplySize(juce::Rectangle<int> bounds)
{
    if (getWidth() == bounds.getWidth() && getHeight() == bounds.getHeight())
        return false;
    setBounds(bounds);
    ZnotifySizeChanged();
    return true;
}
