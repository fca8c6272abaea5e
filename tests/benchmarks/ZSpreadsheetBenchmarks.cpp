#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "export/ZMSExcelBOMDocWriter.h"

#include <benchmark/benchmark.h>

namespace
{
/** A bill of materials of 10,000 device lines, every other one with its cable, as the dialog
    passes it: preparation (the template unzipped), the rows, then the package written. */
void BM_BillOfMaterialsOfTenThousandRowsFromPreparationToPackage(benchmark::State& state)
{
    // The work folder lies in the application folder: a passing one, never the user's.
    ZTestAppDataFolder appFolder;
    ZSystemSettings::Zget().ZinitApplication(ZSystemSettings::defaultApplicationName,
                                             ZSystemSettings::defaultProductTitle);
    ZTempFolder out;
    const auto file = out.ZgetChildFile("bom.xlsx");
    constexpr int rows = 10000;

    for (auto _ : state)
    {
        bool ok = ZMSExcelBOMDocWriter::ZprepareBOMTempDocument("Stadium", "Zanvor Sites", "Ann");
        for (int i = 0; i < rows; ++i)
        {
            const bool cable = i % 2 == 0;
            ok = ZMSExcelBOMDocWriter::ZaddEquipmentRow(
                     juce::String(i + 1), "Device " + juce::String(i), "Acme Audio", "Model " + juce::String(i % 17),
                     "Option " + juce::String(i % 4), "Input " + juce::String(i % 8 + 1),
                     cable ? "Cable " + juce::String(i / 2 + 1) : juce::String(" "))
                && ok;
            if (cable)
                ok = ZMSExcelBOMDocWriter::ZaddCableRow(i / 2 + 1, "CAT6", "C-" + juce::String(i),
                                                        juce::String(i % 30 + 1) + " m", "Run " + juce::String(i))
                    && ok;
        }
        ok = ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(file) && ok;
        if (! ok)
        {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.counters["bytes"] = (double) file.getSize();
}
BENCHMARK(BM_BillOfMaterialsOfTenThousandRowsFromPreparationToPackage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
