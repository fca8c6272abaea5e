#include "app/ZTableLookups.h"

#include "app/ZEditionTables.h"

int ZgetBrandIndex(const juce::String& name) noexcept
{
    return ZfindEditionByBrandId(name);
}

juce::String ZgetBrandOfEdition()
{
    return ZgetEditionBrandId(ZgetEditionIndex());
}
