// The layers of the source tree: every include of a source goes to its own
// folder or to one the table lets it use, the root build adds each folder
// after those it may use, and the platform never names a program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the sources of a folder may include besides their own folder: other
// folders, or single files ("platform/win16.h"). A source belongs to the
// longest folder of the table that holds it.
struct Layer {
    const char* folder;
    std::vector<std::string> uses;
};

// The door and the reading loop every reader shares, below the readers and
// the store that the load sequence runs.
const std::vector<std::string> kReading = {"catalogue/leitura.h", "catalogue/entrada.h",
                                           "catalogue/conversao.h", "platform/win16.h",
                                           "platform/kernel/windows1252.h"};

const Layer kLayers[] = {
    {"platform", {}},
    // USER sits below the controls, the dialogs, the accessible tree and the
    // hosts: what it needs of them it declares, and they give it.
    {"platform/user",
     {"platform/kernel", "platform/gdi", "platform/gdi.h", "platform/host.h", "platform/kernel.h",
      "platform/region.h", "platform/resources.h", "platform/surface.h", "platform/types.h",
      "platform/user.h", "platform/win16.h"}},
    {"tools/rc", {}},
    // The font generator writes the platform's font types in its file layout;
    // its sheet shows the text face made bold as the platform makes it.
    {"tools/fonts",
     {"platform/gdi/font_mapper.h", "platform/gdi/raster_font_layout.h", "platform/gdi/simulated_bold.h"}},
    // The pictures are lettered with the same faces, bold made the same way.
    {"tools/bitmaps", {"tools/fonts", "platform/gdi/font_mapper.h", "platform/gdi/simulated_bold.h"}},
    {"resources", {"platform/win16.h"}},
    // The code page the converter decodes into is the platform's own table.
    // The table of a database record's fields is shared with every layer
    // that shows or checks them.
    {"catalogue", {"platform/win16.h", "platform/kernel/windows1252.h", "resources/campos_bd.h"}},
    {"catalogue/leitura.cpp", kReading},
    {"catalogue/entrada.cpp", kReading},
    {"catalogue/conversao.cpp", kReading},
    {"comum", {"resources", "platform/win16.h"}},
    {"drawing", {"comum", "resources", "platform/win16.h"}},
    {"screens", {"drawing", "comum", "catalogue", "resources", "platform/win16.h"}},
    {"app", {"screens", "drawing", "comum", "catalogue", "resources", "platform/win16.h"}},
    // The entry points start the program on a host; a failed load names the
    // catalogue's file that failed.
    {"app/entry", {"app", "resources", "platform", "catalogue/catalogue.h"}},
    // The checker finds the catalogue by the programs' own lookup and reads
    // the programs' own options.
    {"tools/check",
     {"screens", "comum", "catalogue", "resources", "platform", "app/entry/catalogue_folder.h",
      "app/entry/command_line.h"}},
    {"packaging", {"resources", "platform"}},
};

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Within(const std::string& path, const std::string& folder)
{
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

const Layer* LayerOf(const std::string& path)
{
    const Layer* found = nullptr;
    for (const Layer& layer : kLayers)
        if (Within(path, layer.folder) &&
            (!found || std::string(layer.folder).size() > std::strlen(found->folder)))
            found = &layer;
    return found;
}

bool Allowed(const Layer& layer, const std::string& target)
{
    if (Within(target, layer.folder))
        return true;
    for (const std::string& use : layer.uses)
        if (Within(target, use))
            return true;
    return false;
}

struct Include {
    int line;
    std::string target;  // from the source root
};

// The quoted includes of a source, each named from the source root: as
// written, or beside the including file when that is where it is.
std::vector<Include> Includes(const fs::path& root, const std::string& path, const std::string& text)
{
    static const std::regex include("^\\s*#\\s*include\\s*\"([^\"]+)\"");
    std::vector<Include> found;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); number++) {
        std::smatch m;
        if (!std::regex_search(line, m, include))
            continue;
        std::string target = m[1];
        fs::path beside = fs::path(path).parent_path() / target;
        if (!fs::exists(root / target) && fs::exists(root / beside))
            target = beside.lexically_normal().generic_string();
        found.push_back({number, target});
    }
    return found;
}

// The sources of a folder of the tree, named from the root.
std::vector<std::string> Sources(const fs::path& root, const std::string& folder)
{
    std::vector<std::string> sources;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
            sources.push_back(fs::relative(entry.path(), root).generic_string());
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

// The includes of the sources under `folder` that leave their layer, as
// "file:line: target".
std::vector<std::string> Violations(const fs::path& root, const std::string& folder)
{
    std::vector<std::string> wrong;
    for (const std::string& source : Sources(root, folder)) {
        const Layer* layer = LayerOf(source);
        if (!layer) {
            wrong.push_back(source + ": in no layer of the table");
            continue;
        }
        for (const Include& inc : Includes(root, source, Read(root / source)))
            if (!Allowed(*layer, inc.target))
                wrong.push_back(source + ":" + std::to_string(inc.line) + ": " + inc.target);
    }
    return wrong;
}

const fs::path kRoot = QUILVAR_SOURCE_DIR;

}  // namespace

TEST(LayersTest, EveryIncludeGoesToItsOwnLayerOrOneBelow)
{
    for (const char* folder :
         {"platform", "tools", "resources", "catalogue", "comum", "drawing", "screens", "app", "packaging"}) {
        std::vector<std::string> wrong = Violations(kRoot, folder);
        EXPECT_TRUE(wrong.empty()) << "includes that leave their layer:\n" << ::testing::PrintToString(wrong);
    }
}

// The check itself, on a small tree: an include up a layer, one beside the
// file, and one to a lower layer's file that is not the one allowed.
TEST(LayersTest, AnIncludeUpALayerOrPastTheAllowedFileIsReported)
{
    fs::path tree = fs::temp_directory_path() / ("quilvar-layers-" + std::to_string(::getpid()));
    fs::remove_all(tree);
    auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((tree / path).parent_path());
        std::ofstream(tree / path) << text;
    };
    write("platform/win16.h", "");
    write("platform/user/input.h", "");
    write("app/quilvar.h", "");
    write("screens/bases.h", "#include \"platform/win16.h\"\n");
    write("screens/cursor.h", "");
    write("screens/bases.cpp",
          "#include \"screens/bases.h\"\n#include \"cursor.h\"\n#include <vector>\n"
          "#include \"app/quilvar.h\"\n#include \"platform/user/input.h\"\n");
    std::vector<std::string> expected = {"screens/bases.cpp:4: app/quilvar.h",
                                         "screens/bases.cpp:5: platform/user/input.h"};
    EXPECT_EQ(Violations(tree, "screens"), expected);
    fs::remove_all(tree);
}

// The root build adds each folder after every folder it may use (or with it,
// as app/ holds its entry points).
TEST(LayersTest, TheBuildAddsEachFolderAfterThoseItMayUse)
{
    static const std::regex add(R"(^\s*add_subdirectory\(([^)\s]+)\))");
    std::vector<std::string> order;
    std::istringstream lines(Read(kRoot / "CMakeLists.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_search(line, m, add))
            order.push_back(m[1]);
    }
    auto place = [&](const std::string& path) {
        for (size_t i = 0; i < order.size(); i++)
            if (Within(path, order[i]))
                return (int)i;
        return -1;
    };
    for (const Layer& layer : kLayers) {
        int own = place(layer.folder);
        ASSERT_GE(own, 0) << layer.folder << " is not added by the root build";
        for (const std::string& use : layer.uses)
            EXPECT_LE(place(use), own) << layer.folder << " uses " << use << ", added after it";
    }
}

// What the platform writes is the same for every program built on it: none
// of its strings names one.
TEST(LayersTest, ThePlatformNamesNoProgram)
{
    static const std::regex literal(R"re("(?:[^"\\]|\\.)*")re");
    for (const std::string& source : Sources(kRoot, "platform")) {
        std::istringstream lines(Read(kRoot / source));
        std::string line;
        for (int number = 1; std::getline(lines, line); number++) {
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
                std::string text = it->str();
                std::transform(text.begin(), text.end(), text.begin(),
                               [](unsigned char c) { return std::tolower(c); });
                EXPECT_EQ(text.find("quilvar"), std::string::npos)
                    << source << ":" << number << ": " << it->str();
            }
        }
    }
}

// Inside the platform only the hosts and the kernel's system layer meet the
// system: every other source includes the C++ library's headers alone.
TEST(LayersTest, OnlyTheHostsAndTheSystemLayerIncludeSystemHeaders)
{
    static const std::regex angle(R"(^\s*#\s*include\s*<([^>]+)>)");
    for (const std::string& source : Sources(kRoot, "platform")) {
        if (Within(source, "platform/hosts") || Within(source, "platform/kernel/system"))
            continue;
        std::istringstream lines(Read(kRoot / source));
        std::string line;
        for (int number = 1; std::getline(lines, line); number++) {
            std::smatch m;
            if (!std::regex_search(line, m, angle))
                continue;
            std::string header = m[1];
            // The sanitizer's own interface, in builds under it.
            bool library = header.find('.') == std::string::npos || header == "sanitizer/asan_interface.h";
            EXPECT_TRUE(library) << source << ":" << number << ": <" << header << ">";
        }
    }
}
