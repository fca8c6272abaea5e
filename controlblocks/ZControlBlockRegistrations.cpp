#include "controlblocks/ZControlBlockRegistrations.h"

#include "controlblocks/ZCTLBBUFFERCComponent.h"
#include "controlblocks/ZCTLBCOMB__CComponent.h"
#include "controlblocks/ZCTLBCONST_CComponent.h"
#include "controlblocks/ZCTLBDELAY_CComponent.h"
#include "controlblocks/ZCTLBIF____CComponent.h"
#include "controlblocks/ZCTLBQUEUE_CComponent.h"
#include "controlblocks/ZCTLBSTON__CComponent.h"
#include "controlblocks/ZCTLBTOL___CComponent.h"
#include "controlblocks/ZCTLBTON___CComponent.h"
#include "controlblocks/ZCTLByteExtractorComponent.h"
#include "controlblocks/ZCTLByteSelectorComponent.h"
#include "controlblocks/ZCTLFeedbackComponent.h"
#include "controlblocks/ZCTLIOModuleComponent.h"
#include "controlblocks/ZCTLLDELAY_CComponent.h"
#include "controlblocks/ZCTLLFLICK_CComponent.h"
#include "controlblocks/ZCTLLFLIPF_CComponent.h"
#include "controlblocks/ZCTLLTIMER_CComponent.h"
#include "controlblocks/ZCTLLTRIG__CComponent.h"
#include "controlblocks/ZCTLLogicConversionComponent.h"
#include "controlblocks/ZCTLLogicGateComponent.h"
#include "controlblocks/ZCTLNBUFFERCComponent.h"
#include "controlblocks/ZCTLNCONST_CComponent.h"
#include "controlblocks/ZCTLNDELAY_CComponent.h"
#include "controlblocks/ZCTLNIF____CComponent.h"
#include "controlblocks/ZCTLNINC___CComponent.h"
#include "controlblocks/ZCTLNOT____CComponent.h"
#include "controlblocks/ZCTLNQUEUE_CComponent.h"
#include "controlblocks/ZCTLNRCONV_CComponent.h"
#include "controlblocks/ZCTLNTOBS__CComponent.h"
#include "controlblocks/ZCTLNTOB___CComponent.h"
#include "controlblocks/ZCTLNTOL___CComponent.h"
#include "controlblocks/ZCTLNumericArithmeticComponent.h"
#include "controlblocks/ZCTLNumericSelectorComponent.h"
#include "controlblocks/ZCTLStoreComponent.h"
#include "controlblocks/ZCTLTCPBlocks.h"
#include "controlblocks/ZCTLUDPBlocks.h"
#include "controlblocks/ZCTLUIBTN__CComponent.h"
#include "controlblocks/ZCTLUIMBTN_CComponent.h"
#include "controlblocks/ZCTLUISLID_CComponent.h"
#include "definitions/ZObjectFactory.h"

void ZregisterControlBlockClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZCTLLSTORE_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLLSTORE_CComponent>);
    factory.ZregisterClass("ZCTLNSTORE_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNSTORE_CComponent>);
    factory.ZregisterClass("ZCTLBSTORE_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBSTORE_CComponent>);
    factory.ZregisterClass("ZCTLUIBTN__CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLUIBTN__CComponent>);
    factory.ZregisterClass("ZCTLUIMBTN_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLUIMBTN_CComponent>);
    factory.ZregisterClass("ZCTLUISLID_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLUISLID_CComponent>);
    factory.ZregisterClass("ZCTLUIRBTN_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLUIRBTN_CComponent>);
    factory.ZregisterClass("ZCTLNCONST_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNCONST_CComponent>);
    factory.ZregisterClass("ZCTLNRCONV_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNRCONV_CComponent>);
    factory.ZregisterClass("ZCTLNIF____CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNIF____CComponent>);
    factory.ZregisterClass("ZCTLNDELAY_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNDELAY_CComponent>);
    factory.ZregisterClass("ZCTLNADD___CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNADD___CComponent>);
    factory.ZregisterClass("ZCTLNSUB___CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNSUB___CComponent>);
    factory.ZregisterClass("ZCTLNMULT__CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNMULT__CComponent>);
    factory.ZregisterClass("ZCTLNDIV___CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNDIV___CComponent>);
    factory.ZregisterClass("ZCTLNINC___CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNINC___CComponent>);
    factory.ZregisterClass("ZCTLNBUFFERCComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNBUFFERCComponent>);
    factory.ZregisterClass("ZCTLNINSEL_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNINSEL_CComponent>);
    factory.ZregisterClass("ZCTLNOUTSELCComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNOUTSELCComponent>);
    factory.ZregisterClass("ZCTLNQUEUE_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNQUEUE_CComponent>);
    factory.ZregisterClass("ZCTLBCONST_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBCONST_CComponent>);
    factory.ZregisterClass("ZCTLBEXTRA_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBEXTRA_CComponent>);
    factory.ZregisterClass("ZCTLBEXVAR_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBEXVAR_CComponent>);
    factory.ZregisterClass("ZCTLBCOMB__CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBCOMB__CComponent>);
    factory.ZregisterClass("ZCTLBIF____CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBIF____CComponent>);

    // Logic blocks.
    factory.ZregisterClass("ZCTLAND____CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLAND____CComponent>);
    factory.ZregisterClass("ZCTLOR_____CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLOR_____CComponent>);
    factory.ZregisterClass("ZCTLNOT____CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNOT____CComponent>);
    factory.ZregisterClass("ZCTLXOR____CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLXOR____CComponent>);
    factory.ZregisterClass("ZCTLLDELAY_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLLDELAY_CComponent>);
    factory.ZregisterClass("ZCTLLTIMER_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLLTIMER_CComponent>);
    factory.ZregisterClass("ZCTLLTRIG__CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLLTRIG__CComponent>);
    factory.ZregisterClass("ZCTLLFLICK_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLLFLICK_CComponent>);
    factory.ZregisterClass("ZCTLLFLIPF_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLLFLIPF_CComponent>);

    // Conversion blocks.
    factory.ZregisterClass("ZCTLLTON___CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLLTON___CComponent>);
    factory.ZregisterClass("ZCTLLTOB___CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLLTOB___CComponent>);
    factory.ZregisterClass("ZCTLNTOL___CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNTOL___CComponent>);
    factory.ZregisterClass("ZCTLNTOB___CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNTOB___CComponent>);
    factory.ZregisterClass("ZCTLNTOBS__CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNTOBS__CComponent>);
    factory.ZregisterClass("ZCTLBTOL___CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBTOL___CComponent>);
    factory.ZregisterClass("ZCTLBTON___CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBTON___CComponent>);
    factory.ZregisterClass("ZCTLBSTON__CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBSTON__CComponent>);

    // Feedback blocks.
    factory.ZregisterClass("ZCTLLFB____CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLLFB____CComponent>);
    factory.ZregisterClass("ZCTLNFB____CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLNFB____CComponent>);
    factory.ZregisterClass("ZCTLBFB____CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBFB____CComponent>);
    factory.ZregisterClass("ZCTLBDELAY_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBDELAY_CComponent>);
    factory.ZregisterClass("ZCTLBBUFFERCComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBBUFFERCComponent>);
    factory.ZregisterClass("ZCTLBQUEUE_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBQUEUE_CComponent>);
    factory.ZregisterClass("ZCTLBINSEL_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBINSEL_CComponent>);
    factory.ZregisterClass("ZCTLBOUTSELCComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBOUTSELCComponent>);

    // Control IO blocks.
    factory.ZregisterClass("ZCTLLogicIOModuleComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZCTLLogicIOModuleComponent>);
    factory.ZregisterClass("ZCTLNumericIOModuleComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZCTLNumericIOModuleComponent>);
    factory.ZregisterClass("ZCTLBinaryIOModuleComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZCTLBinaryIOModuleComponent>);

    // Network blocks.
    factory.ZregisterClass("ZCTLBUDPIN_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBUDPIN_CComponent>);
    factory.ZregisterClass("ZCTLBUDPOUTCComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBUDPOUTCComponent>);
    factory.ZregisterClass("ZCTLBUDPIO_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBUDPIO_CComponent>);
    factory.ZregisterClass("ZCTLBTCPIN_CComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBTCPIN_CComponent>);
    factory.ZregisterClass("ZCTLBTCPOUTCComponent", &ZObjectFactory::ZmakeWithoutArgument<ZCTLBTCPOUTCComponent>);
}
