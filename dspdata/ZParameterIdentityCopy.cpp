#include "dspdata/ZParameterIdentityCopy.h"

#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorLocalParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"

std::unique_ptr<ZDSPParameterID> ZcopyParameterIdentity(const ZDSPParameterID& identity)
{
    std::unique_ptr<ZDSPParameterID> copy;
    // The local Kelbrandor identity is a Kelbrandor identity too, so it is asked first.
    if (dynamic_cast<const ZDSPKelbrandorLocalParameterID*>(&identity) != nullptr)
        copy = std::make_unique<ZDSPKelbrandorLocalParameterID>();
    else if (dynamic_cast<const ZDSPKelbrandorParameterID*>(&identity) != nullptr)
        copy = std::make_unique<ZDSPKelbrandorParameterID>();
    else if (dynamic_cast<const ZDSPZanvorParameterID*>(&identity) != nullptr)
        copy = std::make_unique<ZDSPZanvorParameterID>();
    else if (dynamic_cast<const ZDSP3rdPartyParameterID*>(&identity) != nullptr)
        copy = std::make_unique<ZDSP3rdPartyParameterID>();
    else if (dynamic_cast<const ZDSPGenericParameterID*>(&identity) != nullptr)
        copy = std::make_unique<ZDSPGenericParameterID>();
    else
        return nullptr;

    copy->ZcopyFrom(&identity);
    copy->ZupdateParamKey();
    return copy;
}
