#pragma once

#include "dspdata/ZAttributeValueList.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"

// The typed values that a generic protocol's parameter definitions start with. They live with the
// typed value list, above the protocol records: the description's default key values and a
// device's control-driver attributes are both built here.

/** Appends the value that a parameter of the type starts with, made from its default text: the
    byte list for binary (one 0 byte when it gives none), the low bytes of the integer text for the
    integer types, the real text as double or float, 1 for a boolean whose integer text is 1 and 0
    otherwise, the text itself for text; nothing for any other type. */
void ZappendDefaultValue(int paramType, const juce::String& defaultText, ZParamValueList& list);

/** Empties the list and appends the default value of every definition, in order: the key values
    of a new parameter identity from the KEY_PARAM_ID definitions, the device attribute values from
    the DEVICE_PARAM_ID definitions. Takes any range of definition pointers or owning pointers. */
template <typename Definitions>
void ZbuildDefaultValues(const Definitions& definitions, ZParamValueList& list)
{
    list.Zclear();
    for (const auto& definition : definitions)
        if (definition != nullptr)
            ZappendDefaultValue(definition->ZgetType(), definition->ZgetDefaultValue(), list);
}
