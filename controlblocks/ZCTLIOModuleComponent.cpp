#include "controlblocks/ZCTLIOModuleComponent.h"

ZCTLIOModuleComponent::ZCTLIOModuleComponent() = default;
ZCTLIOModuleComponent::~ZCTLIOModuleComponent() = default;

bool ZCTLIOModuleComponent::ZisCompatibleControl(ZControlBaseComponent*)
{
    return false;
}

bool ZCTLIOModuleComponent::ZcopyControlRange(ZControlBaseComponent*)
{
    return false;
}
