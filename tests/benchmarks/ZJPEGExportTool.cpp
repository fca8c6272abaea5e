#include "ZTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "app/ZClassRegistrations.h"
#include "definitions/ZObjectFactory.h"
#include "dialogs/ZConsoleProjectPrintScreen.h"
#include "model/ZProjectContainer.h"
#include "platform/ZProcessSetup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

/* The JPEG export of one large drawing in a process of its own, so that its peak memory can be
   read without what other steps left behind:

     zanvor_jpeg_export_tool WIDTH HEIGHT FILE

   Prints the export's time on the wall clock, the process's peak resident memory before and after
   it and the file's size, one "<name> <value>" a line. */
namespace
{
/** VmHWM of /proc/self/status, in megabytes. */
double peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return -1.0;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: zanvor_jpeg_export_tool WIDTH HEIGHT FILE\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const juce::File target = juce::File::getCurrentWorkingDirectory().getChildFile(argv[3]);

    ZprepareProcess();
    ZregisterProgramClasses(ZObjectFactory::Zget());
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    const juce::ScopedJuceInitialiser_GUI framework;
    ZModelTest::ZensureTestClasses();
    auto project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    if (project == nullptr)
    {
        std::fprintf(stderr, "no project could be made\n");
        return 1;
    }
    project->ZsetName("Large");
    project->ZsetMinimumDocumentSize(width, height);
    if (project->ZgetContainerWidth() != width || project->ZgetContainerHeight() != height)
    {
        std::fprintf(stderr, "the drawing is %dx%d\n", project->ZgetContainerWidth(), project->ZgetContainerHeight());
        return 1;
    }

    const double before = peakMegabytes();
    const auto start = std::chrono::steady_clock::now();
    const bool written = ZConsoleProjectPrintScreen::ZwriteDrawingAsJPEG(*project, target);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    const double after = peakMegabytes();

    std::printf("jpeg_export_ms %.1f\n", elapsed.count());
    std::printf("peak_before_mb %.1f\n", before);
    std::printf("peak_after_mb %.1f\n", after);
    std::printf("peak_added_mb %.1f\n", after - before);
    std::printf("whole_canvas_image_mb %.1f\n", width * static_cast<double>(height) * 4.0 / (1024.0 * 1024.0));
    std::printf("file_bytes %lld\n", static_cast<long long>(target.getSize()));
    return written ? 0 : 1;
}
