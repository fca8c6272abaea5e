#include "dspdata/ZDSPTolvenNetlist.h"

ZDSPTolvenNetlist::ZDSPTolvenNetlist() : ZDSPCardFamilyNetlist(ZDSPNetlistFamilies::tolven) {}

ZDSPTolvenNetlist::~ZDSPTolvenNetlist() = default;
