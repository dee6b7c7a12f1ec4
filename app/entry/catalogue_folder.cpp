/*
 * Chooses the folder the catalogue is read from and words the messages about it. A folder given by
 * the caller is taken as it is; otherwise candidates are built from the environment and from the
 * place of the running program, and the first that holds a services file wins. A candidate that
 * cannot be worked out is an empty string, which the search skips. The two messages name the
 * working folder, so they are right only after the caller has entered the chosen one.
 */
#include "app/entry/catalogue_folder.h"

#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "catalogue/catalogue.h"

namespace {

// A folder that cannot be opened counts as one without a catalogue, so the search goes on to the
// next. Only the name is compared; the file is not opened.
bool HoldsCatalogue(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, "serv.txt") == 0) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::string UserFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and is to be ignored.
    if (data != nullptr && data[0] == '/')
        return std::string(data) + "/quilvar";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return std::string();
    return std::string(home) + "/.local/share/quilvar";
}

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

std::string InstalledSample(const std::filesystem::path& programFolder)
{
    if (programFolder.empty())
        return std::string();
    // The sample is found relative to the program: for a program in /usr/bin this gives
    // /usr/share/quilvar/sample.
    return (programFolder.parent_path() / "share" / "quilvar" / "sample").string();
}

// The build folder puts every program directly in it (see the top
// CMakeLists.txt); an installed copy lies elsewhere and never looks here.
std::string SourceSample(const std::filesystem::path& programFolder)
{
    std::error_code error;
    // The folders are compared as places on disk, not as text, so another spelling of the same
    // path matches. A failed comparison gives false and leaves this candidate out.
    if (programFolder.empty() || !std::filesystem::equivalent(programFolder, QUILVAR_BUILD_TREE, error))
        return std::string();
    return QUILVAR_SOURCE_SAMPLE;
}

}  // namespace

std::string CatalogueFolder(const char* given)
{
    if (given != nullptr)
        return given;
    std::filesystem::path programFolder = ProgramFolder();
    // All four candidates are built before the first is tested, and their order is the order of
    // preference.
    for (const std::string& folder :
         {std::string("."), UserFolder(), InstalledSample(programFolder), SourceSample(programFolder)}) {
        if (!folder.empty() && HoldsCatalogue(folder))
            return folder;
    }
    return ".";
}

std::string CurrentFolder()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string(".");
}

void SayCatalogueFolder(const char* program)
{
    std::fprintf(stderr, "%s: reading the catalogue in %s\n", program, CurrentFolder().c_str());
}

void SayCatalogueUnread(const char* program)
{
    const char* file = FicheiroFalhado();
    if (file[0] == '\0')
        std::fprintf(stderr, "%s: could not read the catalogue in %s\n", program, CurrentFolder().c_str());
    else
        std::fprintf(stderr, "%s: could not read %s of the catalogue in %s\n", program, file,
                     CurrentFolder().c_str());
}
