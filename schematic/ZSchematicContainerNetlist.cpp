#include "schematic/ZSchematicContainer.h"

// Being built: netlist, preset and 3rd-party generation.
bool ZSchematicContainer::zgenerateSchematicNetlist(ZSchematicCompileDevice*, CompileRun&, ZDSPZanvorNetlist*,
                                                    int& status, juce::String&)
{
    status = 2;
    return false;
}

bool ZSchematicContainer::zgeneratePresetData(const juce::Array<ZDSPCompilableComponent*>&, ZDSPZanvorPreset*,
                                              int& status, juce::String&)
{
    status = 2;
    return false;
}

bool ZSchematicContainer::zgenerate3rdPartyConfigData(ZDSPZanvor3rdPartyControlConfig*, int& status, juce::String&,
                                                      const juce::Array<ZDSPCompilableComponent*>&)
{
    status = 2;
    return false;
}
