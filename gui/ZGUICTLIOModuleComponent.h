#pragma once

#include "gui/ZGUICTLModuleComponent.h"

/** The block of a control IO block (logic, numeric, byte string): green, with its kind word and the
    description of the device parameter it is bound to. It may be deleted but not copied: a copy
    would drive the same parameter twice. Message thread only. */
class ZGUICTLIOModuleComponent : public ZGUICTLModuleComponent
{
public:
    static constexpr juce::uint32 descriptionColour = 0xFFD3D3D3;

    explicit ZGUICTLIOModuleComponent(ZComponent* model);

    bool ZcanCopy() const override { return false; }

    void paint(juce::Graphics& g) override;

    /** The kind word of the block's model (Logic, Numeric, Binary in the current language); empty
        for other kinds. */
    static juce::String ZkindWord(const ZComponent* block);
};
