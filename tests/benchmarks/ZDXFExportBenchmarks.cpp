#include "ZModelTestSupport.h"
#include "ZTestSupport.h"

#include "export/ZDXFDocumentExport.h"
#include "model/ZProjectContainer.h"
#include "panels/ZDrawingImageComponent.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace ZModelTest;

namespace
{
long peakResidentKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/** A project of 500 image elements, each its own 64 x 48 picture (a different colour each, so
    every one is a file of its own), exported into one drawing with its picture folder. */
void BM_DrawingOfAProjectWithFiveHundredPictures(benchmark::State& state)
{
    constexpr int pictures = 500;
    ZTempFolder folder;
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    project->ZsetContainerSize(6000, 4000);
    const auto source = folder.ZgetChildFile("picture.png");
    for (int i = 0; i < pictures; ++i)
    {
        juce::Image image(juce::Image::ARGB, 64, 48, true);
        image.clear(image.getBounds(), juce::Colour((juce::uint32)(0xFF000000u | (juce::uint32)(i * 2654435761u))));
        juce::MemoryOutputStream png;
        juce::PNGImageFormat().writeImageToStream(image, png);
        source.replaceWithData(png.getData(), png.getDataSize());

        auto element = make<ZDrawingImageComponent>(70015);
        element->ZsetBounds(20 + (i % 50) * 110, 20 + (i / 50) * 110, 100, 100);
        juce::String error;
        if (! element->ZreadImageFile(source.getFullPathName(), error))
        {
            state.SkipWithError(error.toRawUTF8());
            return;
        }
        element->ZsetPropertyValue(ZDrawingImageComponent::imageNameRow, "picture" + juce::String(i) + ".png");
        project->ZadoptChild(std::move(element));
    }

    const auto target = folder.ZgetChildFile("site.dxf");
    const long before = peakResidentKiB();
    for (auto _ : state)
    {
        if (! ZDXFDocumentExport::ZsaveDXF({ project.get() }, target))
        {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.counters["drawingKiB"] = (double) target.getSize() / 1024.0;
    state.counters["files"] = (double) folder.ZgetChildFile("site_images").getNumberOfChildFiles(juce::File::findFiles);
    state.counters["peakKiB"] = (double) peakResidentKiB();
    state.counters["peakGrowthKiB"] = (double) (peakResidentKiB() - before);
}
} // namespace

BENCHMARK(BM_DrawingOfAProjectWithFiveHundredPictures)->Unit(benchmark::kMillisecond)->MinTime(2.0);
