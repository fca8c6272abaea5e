#pragma once

#include "gui/ZGUIIO.h"

/** The point kinds by GUI type id: they differ in their look, and the physical points of IO cards
    also in two connection rules. */

class ZGUIDSPIO : public ZGUIIO
{
public:
    using ZGUIIO::ZGUIIO;
};

class ZGUIDSPLocalAudioIO : public ZGUIDSPIO
{
public:
    using ZGUIDSPIO::ZGUIDSPIO;
    void paint(juce::Graphics& g) override;
};

class ZGUIDSPLocalLogicIO : public ZGUIDSPIO
{
public:
    using ZGUIDSPIO::ZGUIDSPIO;
    void paint(juce::Graphics& g) override;
};

class ZGUIDSPLocalControlIO : public ZGUIDSPIO
{
public:
    using ZGUIDSPIO::ZGUIDSPIO;
    void paint(juce::Graphics& g) override;
};

class ZGUICTLIO : public ZGUIIO
{
public:
    using ZGUIIO::ZGUIIO;
};

class ZGUICTLLogicIO : public ZGUICTLIO
{
public:
    using ZGUICTLIO::ZGUICTLIO;
    void paint(juce::Graphics& g) override;
};

class ZGUICTLNumericIO : public ZGUICTLIO
{
public:
    using ZGUICTLIO::ZGUICTLIO;
    void paint(juce::Graphics& g) override;
};

class ZGUICTLByteStreamIO : public ZGUICTLIO
{
public:
    using ZGUICTLIO::ZGUICTLIO;
    void paint(juce::Graphics& g) override;
};

/** A point of an IO card: the physical socket. A socket takes one cable, so a connected point
    accepts nothing more, and two cards are never wired to each other directly. */
class ZGUIDSPPhysicalIO : public ZGUIIO, public juce::SettableTooltipClient
{
public:
    ZGUIDSPPhysicalIO(ZComponent* model, const char* letters, const char* tooltip);

    bool ZcanConnect(const PointRecord& other) override;
    bool ZcanLinkComponents(ZComponent* sourceOwner, ZComponent* targetOwner) override;
    void paint(juce::Graphics& g) override;

    static constexpr juce::uint32 outlineColour = 0xFF000000;
    static constexpr juce::uint32 letterColour = 0xFFD3D3D3;

private:
    juce::String letters;
};

class ZGUIDSPPhysicalAudioIO : public ZGUIDSPPhysicalIO
{
public:
    explicit ZGUIDSPPhysicalAudioIO(ZComponent* model) : ZGUIDSPPhysicalIO(model, "A", "Physical Audio I/O") {}
};

class ZGUIDSPPhysicalLogicIO : public ZGUIDSPPhysicalIO
{
public:
    explicit ZGUIDSPPhysicalLogicIO(ZComponent* model) : ZGUIDSPPhysicalIO(model, "G", "Physical GPIO I/O") {}
};

class ZGUIDSPPhysicalControlIO : public ZGUIDSPPhysicalIO
{
public:
    explicit ZGUIDSPPhysicalControlIO(ZComponent* model) : ZGUIDSPPhysicalIO(model, "GC", "Physical GPIO Voltage I/O")
    {
    }
};
