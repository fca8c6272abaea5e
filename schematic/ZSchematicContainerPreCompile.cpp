#include "schematic/ZSchematicContainer.h"

// Being built: sequencing, core assignment and the resource report.
bool ZSchematicContainer::zpreCompileSchematic(ZSchematicCompileDevice*, CompileRun&, bool, int& status, juce::String&)
{
    status = 2;
    return false;
}

void ZSchematicContainer::zassignModulesToCores(bool, int, int, const juce::Array<ZDSPCompilableComponent*>&,
                                                bool& failed, juce::String&)
{
    failed = true;
}
