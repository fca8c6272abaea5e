#pragma once

#include "dspdata/ZDSPParameterID.h"

#include <memory>

/** A new identity of the same class as the given one (Zanvor, 3rd-party, generic, Kelbrandor or
    local Kelbrandor), copied from it with its key brought up to date; null for any other class.
    Holders that keep their own copy of an identity (controls, blocks, proxies) make it here. */
std::unique_ptr<ZDSPParameterID> ZcopyParameterIdentity(const ZDSPParameterID& identity);
