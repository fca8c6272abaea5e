#pragma once

#include "gui/ZGUIIO.h"
#include "gui/ZSharedGUIResources.h"

/** The view of a connector of a system-view block: the base draws a plain rounded block, the
    kinds by GUI type id draw their own symbol in the colour of the point's state. Every kind keeps
    the point size of 15 x 10. Message thread only. */
class ZGUISystemIO : public ZGUIIO
{
public:
    static constexpr juce::uint32 selectedBaseColour = 0xFFFF0000;
    static constexpr juce::uint32 baseColour = 0xFFFFFFFF;
    static constexpr juce::uint32 iconPortColour = 0xFFFFC0CB;
    static constexpr juce::uint32 networkPortColour = 0xFF202020;
    static constexpr juce::uint32 localPortColour = 0xFF2020A0;
    static constexpr float cornerSize = 2.0f;
    /** Where the picture of an icon port is drawn, unscaled. */
    static constexpr int iconX = 2;
    static constexpr int iconY = 0;

    using ZGUIIO::ZGUIIO;

    /** Red when selected, else white, over the whole point. */
    void paint(juce::Graphics& g) override;

protected:
    /** Ethernet, RS-232, RS-485, USB and potentiometer points: the rounded block in the state
        colour (only with a model point), then the kind's picture. */
    void zpaintIconPort(juce::Graphics& g, ZSharedImage image);

    /** Audio, control and logic points: the family's glyph for the point's direction, or the base
        look without a model point or for a direction that has no glyph. */
    void zpaintGlyphPort(juce::Graphics& g, ZGlyphKind family, juce::uint32 connected);
};

class ZGUISystemEthernetIO : public ZGUISystemIO
{
public:
    using ZGUISystemIO::ZGUISystemIO;
    void paint(juce::Graphics& g) override { zpaintIconPort(g, ZSharedImage::networkInterface); }
};

class ZGUISystemRS232IO : public ZGUISystemIO
{
public:
    using ZGUISystemIO::ZGUISystemIO;
    void paint(juce::Graphics& g) override { zpaintIconPort(g, ZSharedImage::rs232); }
};

class ZGUISystemRS485IO : public ZGUISystemIO
{
public:
    using ZGUISystemIO::ZGUISystemIO;
    void paint(juce::Graphics& g) override { zpaintIconPort(g, ZSharedImage::rs485); }
};

class ZGUISystemUSBIO : public ZGUISystemIO
{
public:
    using ZGUISystemIO::ZGUISystemIO;
    void paint(juce::Graphics& g) override { zpaintIconPort(g, ZSharedImage::usb); }
};

class ZGUISystemPotIO : public ZGUISystemIO
{
public:
    using ZGUISystemIO::ZGUISystemIO;
    void paint(juce::Graphics& g) override { zpaintIconPort(g, ZSharedImage::pot); }
};

class ZGUISystemAudioIO : public ZGUISystemIO
{
public:
    using ZGUISystemIO::ZGUISystemIO;
    void paint(juce::Graphics& g) override { zpaintGlyphPort(g, ZGlyphKind::audio, localPortColour); }
};

class ZGUISystemControlIO : public ZGUISystemIO
{
public:
    using ZGUISystemIO::ZGUISystemIO;
    void paint(juce::Graphics& g) override { zpaintGlyphPort(g, ZGlyphKind::control, localPortColour); }
};

class ZGUISystemLogicIO : public ZGUISystemIO
{
public:
    using ZGUISystemIO::ZGUISystemIO;
    void paint(juce::Graphics& g) override { zpaintGlyphPort(g, ZGlyphKind::logic, localPortColour); }
};

class ZGUISystemNetworkAudioIO : public ZGUISystemIO
{
public:
    using ZGUISystemIO::ZGUISystemIO;
    void paint(juce::Graphics& g) override { zpaintGlyphPort(g, ZGlyphKind::audio, networkPortColour); }
};

class ZGUISystemNetworkControlIO : public ZGUISystemIO
{
public:
    using ZGUISystemIO::ZGUISystemIO;
    void paint(juce::Graphics& g) override { zpaintGlyphPort(g, ZGlyphKind::control, networkPortColour); }
};

class ZGUISystemNetworkLogicIO : public ZGUISystemIO
{
public:
    using ZGUISystemIO::ZGUISystemIO;
    void paint(juce::Graphics& g) override { zpaintGlyphPort(g, ZGlyphKind::logic, networkPortColour); }
};
