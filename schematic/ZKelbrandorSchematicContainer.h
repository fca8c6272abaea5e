#pragma once

#include "schematic/ZSchematicContainer.h"

/** The DSP schematic of a Kelbrandor DSP device: a schematic that may hold AW modules beside the
    ordinary ones. Saved as KELBRANDOR_SCHEMATIC with PURE_AW ("TRUE") when the design consists of
    AW modules only.

    Unless the design is pure AW, the core assignment gives an AW module and the module placed
    right after it a core of their own (each counts as having reached the per-core limit). The
    netlist generation needs a Kelbrandor netlist and records in it the stored Audio Weaver design
    of the first AW module in compile order.

    Made by the factory (130028) and owned by its Kelbrandor DSP device. Message thread only. */
class ZKelbrandorSchematicContainer : public ZSchematicContainer
{
public:
    static constexpr int definitionId = 130028;

    /** The suffix of a stored Audio Weaver design. */
    static constexpr const char* awDesignSuffix = ".awb";

    ZKelbrandorSchematicContainer();
    ~ZKelbrandorSchematicContainer() override;

    /** The schematic attributes, then PURE_AW: set only by the exact text "TRUE". */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** The schematic attributes, then PURE_AW="TRUE" only when the design is pure AW. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** Pure AW: the base test. Otherwise the module after an AW module, and an AW module itself,
        reach the limit (the marker set by the one is cleared by the next). */
    bool zisPerCoreLimitReached(const ZDSPCompilableComponent& module, const CostBook& book) const override;

    /** Clears the AW marker before every pass over the modules. */
    void zbeginCoreAssignment() override;

    /** False with status 2, SCH0003 and a log line, writing nothing, for a netlist of another
        family; else the base generation and, when it succeeds, the AW design path. */
    bool zgenerateSchematicNetlist(ZSchematicCompileDevice* device, CompileRun& run, ZDSPZanvorNetlist* netlist,
                                   int& status, juce::String& errorText) override;

    /** The stored design of the first AW module of the compile order: "<application data
        folder>/AWSchematicStore/<definition name>.awb". Empty without AW module, and empty with a
        log line when the definition name is not a plain file name (it comes from a user library
        and must not lead out of the store). */
    static juce::String ZgetAWDesignPath(const juce::Array<ZDSPCompilableComponent*>& compileOrder);

    bool ZisPureAW() const noexcept { return pureAW; }
    void ZsetPureAW(bool isPureAW) noexcept { pureAW = isPureAW; }

private:
    /** Working flag of one core assignment pass: the module just placed was an AW module. */
    mutable bool awMarker = false;
    bool pureAW = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZKelbrandorSchematicContainer)
};
