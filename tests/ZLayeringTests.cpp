#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

/** The layer table of cmake/layers.txt: which layer each entry lies in, and the allowed exceptions. */
struct LayerTable
{
    std::map<std::string, int> folders;   // "gui/controls" -> layer
    std::map<std::string, int> classes;   // "app/ZLog" -> layer
    std::set<std::pair<std::string, std::string>> allowed;
    std::vector<std::string> problems;

    /** The entry a source belongs to ("model/", "app/ZLog.*"), or empty when none holds it. */
    std::string entryOf(const std::string& path) const
    {
        const fs::path p(path);
        const auto folder = p.parent_path().generic_string();
        const auto name = p.filename().string();
        const auto classKey = folder + "/" + name.substr(0, name.find('.'));
        if (classes.count(classKey) != 0)
            return classKey + ".*";

        for (auto f = fs::path(folder); ! f.empty(); f = f.parent_path())
            if (folders.count(f.generic_string()) != 0)
                return f.generic_string() + "/";

        return {};
    }

    int layerOf(const std::string& entry) const
    {
        if (entry.back() == '/')
            return folders.at(entry.substr(0, entry.size() - 1));
        return classes.at(entry.substr(0, entry.size() - 2));
    }
};

std::string withoutComment(const std::string& line)
{
    return line.substr(0, line.find('#'));
}

LayerTable readLayerTable(const fs::path& file)
{
    LayerTable table;
    std::ifstream in(file);
    if (! in)
        table.problems.push_back("cannot read " + file.string());

    int layer = 0;
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(withoutComment(line));
        std::vector<std::string> entries;
        for (std::string word; words >> word;)
            entries.push_back(word);

        if (entries.empty())
            continue;

        if (entries[0] == "allow")
        {
            if (entries.size() != 4 || entries[2] != "->")
                table.problems.push_back("malformed exception: " + line);
            else
                table.allowed.insert({ entries[1], entries[3] });
            continue;
        }

        for (const auto& entry : entries)
        {
            const bool isFolder = entry.size() > 1 && entry.back() == '/';
            const bool isClass = entry.size() > 2 && entry.ends_with(".*");
            auto& map = isFolder ? table.folders : table.classes;
            const auto key = entry.substr(0, entry.size() - (isFolder ? 1 : 2));
            if (! isFolder && ! isClass)
                table.problems.push_back("entry is neither a folder nor a class: " + entry);
            else if (! map.emplace(key, layer).second)
                table.problems.push_back("entry placed twice: " + entry);
        }
        ++layer;
    }

    return table;
}

bool isProgramSource(const fs::path& path)
{
    const auto extension = path.extension().string();
    return extension == ".h" || extension == ".cpp" || extension == ".inc";
}

/** The program's own sources, relative to the source folder: everything but tests, scripts, the
    build trees and hidden folders. */
std::vector<std::string> programSources(const fs::path& root)
{
    static const std::set<std::string> notProgram { "tests", "scripts", "cmake" };
    std::vector<std::string> sources;
    for (const auto& top : fs::directory_iterator(root))
    {
        const auto name = top.path().filename().string();
        if (! top.is_directory() || name.starts_with(".") || name.starts_with("build") || notProgram.count(name) != 0)
            continue;

        for (const auto& file : fs::recursive_directory_iterator(top.path()))
            if (file.is_regular_file() && isProgramSource(file.path()))
                sources.push_back(fs::relative(file.path(), root).generic_string());
    }

    std::sort(sources.begin(), sources.end());
    return sources;
}

struct Include
{
    int line;
    std::string path; // relative to the source folder
};

/** The quoted includes of a file that name one of our sources; generated files (found only in the
    build tree) are left out. */
std::vector<Include> includesOf(const fs::path& root, const std::string& source)
{
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    std::ifstream in(root / source);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);)
    {
        ++lineNumber;
        // The expression is slow in the sanitized build; most lines cannot match it.
        if (line.find("include") == std::string::npos)
            continue;
        std::smatch match;
        if (! std::regex_search(line, match, quoted))
            continue;

        const fs::path named(match[1].str());
        for (const auto& candidate : { named, fs::path(source).parent_path() / named })
        {
            if (fs::is_regular_file(root / candidate))
            {
                found.push_back({ lineNumber, candidate.lexically_normal().generic_string() });
                break;
            }
        }
    }

    return found;
}

const fs::path sourceRoot(ZgetSourceTreeFolder().getFullPathName().toStdString());
} // namespace

TEST(ZLayeringTest, everySourceIsPlacedAndIncludesOnlyItsOwnLayerOrLowerOnes)
{
    const auto table = readLayerTable(sourceRoot / "cmake/layers.txt");
    for (const auto& problem : table.problems)
        ADD_FAILURE() << "cmake/layers.txt: " << problem;

    const auto sources = programSources(sourceRoot);
    ASSERT_GT(sources.size(), 100u);

    std::set<std::pair<std::string, std::string>> allowedUsed;
    for (const auto& source : sources)
    {
        const auto from = table.entryOf(source);
        if (from.empty())
        {
            ADD_FAILURE() << source << ": its folder is not placed in cmake/layers.txt";
            continue;
        }

        for (const auto& include : includesOf(sourceRoot, source))
        {
            const auto to = table.entryOf(include.path);
            if (to.empty() || table.layerOf(to) <= table.layerOf(from))
                continue;

            if (table.allowed.count({ from, to }) != 0)
            {
                allowedUsed.insert({ from, to });
                continue;
            }

            ADD_FAILURE() << source << ":" << include.line << ": " << from << " includes " << to << " ("
                          << include.path << "), which lies above it in cmake/layers.txt";
        }
    }

    for (const auto& [from, to] : table.allowed)
        EXPECT_EQ(allowedUsed.count({ from, to }), 1u)
            << "cmake/layers.txt allows " << from << " -> " << to << ", but no source needs it any more";
}

TEST(ZLayeringTest, filesBelongToTheirClassEntryOrTheNearestPlacedFolder)
{
    const auto table = readLayerTable(sourceRoot / "cmake/layers.txt");
    const struct { const char* file; const char* entry; } cases[] = {
        { "app/ZLog.cpp", "app/ZLog.*" },          { "app/ZLogic.h", "app/" },
        { "app/Console.h", "app/Console.*" },      { "model/detail/ZModelLimits.h", "model/" },
        { "gui/controls/ZKnob.h", "gui/controls/" }, { "export/format/ZDXFWriters.h", "export/format/" },
        { "export/ZDrawingExport.h", "export/" },  { "physical/devices/ZPhysicalDevice.h", "physical/devices/" },
        { "nowhere/ZThing.h", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.entryOf(c.file), c.entry) << c.file;

    // The relations the mended includes rely on.
    const auto below = [&](const char* lower, const char* upper) { return table.layerOf(lower) < table.layerOf(upper); };
    EXPECT_TRUE(below("app/ZLog.*", "text/"));
    EXPECT_TRUE(below("app/", "model/"));
    EXPECT_TRUE(below("export/format/", "model/"));
    EXPECT_TRUE(below("model/", "export/"));
    EXPECT_TRUE(below("model/", "gui/"));
    EXPECT_TRUE(below("thirdparty/protocol/", "definitions/"));
    EXPECT_TRUE(below("definitions/", "thirdparty/"));
    EXPECT_TRUE(below("gui/", "app/Console.*"));
}

TEST(ZLayeringTest, theNetworkLayerReachesNoObjectModel)
{
    // net/ lies above model/ and schematic/ only so that the control logic's network blocks can own
    // transports; it includes nothing of the documents.
    const auto table = readLayerTable(sourceRoot / "cmake/layers.txt");
    const auto below = [&](const char* lower, const char* upper)
    { return table.layerOf(lower) < table.layerOf(upper); };
    EXPECT_TRUE(below("schematic/", "net/"));
    EXPECT_TRUE(below("net/", "controlblocks/"));
    EXPECT_TRUE(below("net/", "services/"));

    const std::set<std::string> reachable { "platform/", "app/", "text/", "thirdparty/protocol/", "dspdata/", "net/" };
    const auto folderOf = [](const std::string& entry)
    {
        const auto slash = entry.find('/');
        const auto top = entry.substr(0, slash + 1);
        return top == "thirdparty/" && entry.starts_with("thirdparty/protocol/") ? std::string("thirdparty/protocol/")
                                                                                 : top;
    };
    for (const auto& source : programSources(sourceRoot))
    {
        if (! source.starts_with("net/"))
            continue;
        for (const auto& include : includesOf(sourceRoot, source))
            EXPECT_EQ(reachable.count(folderOf(include.path)), 1u)
                << source << ":" << include.line << " includes " << include.path;
    }
}
