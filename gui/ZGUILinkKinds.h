#pragma once

#include "gui/ZGUILink.h"

/** The link kinds by GUI type id. The base kinds draw in the base colour; every concrete kind
    draws its line dark blue, and selection and highlight look alike for all. */

class ZGUIDSPLink : public ZGUILink
{
public:
    using ZGUILink::ZGUILink;
};

class ZGUICTLLink : public ZGUILink
{
public:
    using ZGUILink::ZGUILink;
};

/** A concrete kind: the line colour is its own from construction on. */
template <typename Base>
class ZGUIConcreteLink : public Base
{
public:
    explicit ZGUIConcreteLink(ZComponent* model) : Base(model) { this->zapplyStroke(); }

protected:
    juce::Colour zgetLineColour() const override { return juce::Colour(ZGUILink::kindLineColour); }
};

class ZGUIDSPLocalAudioLink : public ZGUIConcreteLink<ZGUIDSPLink>
{
public:
    using ZGUIConcreteLink::ZGUIConcreteLink;
};

class ZGUIDSPLocalLogicLink : public ZGUIConcreteLink<ZGUIDSPLink>
{
public:
    using ZGUIConcreteLink::ZGUIConcreteLink;
};

class ZGUIDSPLocalControlLink : public ZGUIConcreteLink<ZGUIDSPLink>
{
public:
    using ZGUIConcreteLink::ZGUIConcreteLink;
};

class ZGUICTLLogicLink : public ZGUIConcreteLink<ZGUICTLLink>
{
public:
    using ZGUIConcreteLink::ZGUIConcreteLink;
};

class ZGUICTLNumericLink : public ZGUIConcreteLink<ZGUICTLLink>
{
public:
    using ZGUIConcreteLink::ZGUIConcreteLink;
};

class ZGUICTLByteStreamLink : public ZGUIConcreteLink<ZGUICTLLink>
{
public:
    using ZGUIConcreteLink::ZGUIConcreteLink;
};
