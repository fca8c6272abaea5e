#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "dspdata/ZGenericDefaultValues.h"

// A driver's parameters are the device parameters of a generic protocol: their start values come
// from the same conversion. It lives here, beside the typed value list, which sits above the
// definitions.
void ZLuaDeviceDriverDefinition::ZapplyParametersTo(ZAttributeValueList& list) const
{
    ZbuildDefaultValues(parameters, list);
}
