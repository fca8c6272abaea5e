#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <vector>

class ZDSPModuleDefinition;
class ZExpandableControlPanelContainer;

/** Makes the generic parameter panels of the catalogue's modules from their definitions alone: a
    description line, the module-wide controls in a row, the per-channel controls in rows that grow
    with the inputs, the per-aux (band or output) controls in columns that grow downwards and the
    per-channel-and-aux controls in a grid beside them. Each control follows its parameter: a dial
    for a range, a toggle for two states, an option dial for a value list and a read-only text box
    for a value the module reports. The panel is then read and written back by the program's own
    panel loader and writer, so the committed file is exactly what the program writes. */
namespace ZModuleTemplateBuilder
{
/** The modules whose panels were laid out by hand; the builder leaves their files alone. */
bool ZisHandLaid(const juce::String& moduleName);

/** The modules whose panels another change lays out (the IO panels of device configuration); until
    they are embedded their names are not asked of the catalogue. */
bool ZisLaidElsewhere(const juce::String& moduleName);

/** Every DSP module, AW module and control-logic block definition of the loaded catalogue. */
std::vector<ZDSPModuleDefinition*> ZcatalogueModules();

/** The panel element of the module's generic template. */
std::unique_ptr<juce::XmlElement> ZbuildLayout(const ZDSPModuleDefinition& definition);

/** The panel element of the module's own layout where it has one (compressor, limiter, gate, the
    delays, the two meters, the crossovers, the shelving, high- and low-pass filters, the signal
    generator: one framed strip per channel or band); null for the others. */
std::unique_ptr<juce::XmlElement> ZbuildHandLaidLayout(const ZDSPModuleDefinition& definition);

/** The template file as the panel writer writes `panel`. */
std::string ZwriteTemplate(ZExpandableControlPanelContainer& panel);

/** The template file of the module's own layout, else its generic one, read and written by the
    panel. Empty when the loader refuses the layout. */
std::string ZwriteGenericTemplate(const ZDSPModuleDefinition& definition);

/** A preamp panel: the name the preamp request asks for and the module the panel opens over. */
struct MicPrePanel
{
    juce::String name;
    const ZDSPModuleDefinition* module = nullptr;
};

/** The preamp panels under the names the requests form from the catalogue: the name of every card a
    card-based processor can hold in each of its slots (the card component names it), and the title
    that a model's device gives its embedded default schematic (its hardware panel name, empty where
    the model names none). */
std::vector<MicPrePanel> ZmicPrePanels();

/** The preamp panel's template file: the module's preamp settings per channel, or its description
    where it has none. */
std::string ZwriteMicPreTemplate(const MicPrePanel& micPre);

/** "Zanvor_" + name + ".xml", the file under resources/panels/modules (characters a file name of the
    resources cannot hold written as "_"). */
juce::String ZtemplateFileName(const juce::String& moduleName);

/** "Zanvor_" + name + "_xml", the embedded resource. */
juce::String ZtemplateResourceName(const juce::String& moduleName);
} // namespace ZModuleTemplateBuilder
