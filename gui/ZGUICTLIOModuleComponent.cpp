#include "gui/ZGUICTLIOModuleComponent.h"

#include "controlblocks/ZCTLIOModuleComponent.h"
#include "controlblocks/ZCTLModuleComponent.h"
#include "gui/ZLookAndFeel.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int logicWord = 331;
constexpr int numericWord = 133;
constexpr int binaryWord = 137;
constexpr int logicIOBlock = 800000;
constexpr int numericIOBlock = 800001;
constexpr int byteStringIOBlock = 800006;
} // namespace

ZGUICTLIOModuleComponent::ZGUICTLIOModuleComponent(ZComponent* model) : ZGUICTLModuleComponent(model)
{
    baseMinimumWidth = 120;
    baseMinimumHeight = 100;
    zsetMinimumSize(120, 100);
    zsetMaximumSize(300, 400);
}

juce::String ZGUICTLIOModuleComponent::ZkindWord(const ZComponent* block)
{
    // The kind is the block's definition: the ids of the factory table, which files keep.
    if (dynamic_cast<const ZCTLIOModuleComponent*>(block) == nullptr)
        return {};
    switch (block->ZgetDefinitionID())
    {
        case logicIOBlock:
            return ZgetUIText(logicWord);
        case numericIOBlock:
            return ZgetUIText(numericWord);
        case byteStringIOBlock:
            return ZgetUIText(binaryWord);
        default:
            return {};
    }
}

void ZGUICTLIOModuleComponent::paint(juce::Graphics& g)
{
    ZGUICTLModuleComponent::paint(g);
    const auto& heights = ZgetStandardFontHeights();
    g.setColour(juce::Colours::white);
    g.setFont(heights.h15);
    g.drawFittedText(ZkindWord(ZgetDataModel()), 0, 20, getWidth(), 15, juce::Justification::centred, 1);

    const auto* block = dynamic_cast<const ZCTLModuleComponent*>(ZgetDataModel());
    g.setColour(juce::Colour(descriptionColour));
    g.setFont(heights.h12);
    g.drawFittedText(block != nullptr ? block->ZgetBindingName() : juce::String(), 0, 30, getWidth(), getHeight() - 30,
                     juce::Justification::centred, 3);
}
