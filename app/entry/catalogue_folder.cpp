#include "app/entry/catalogue_folder.h"

#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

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

std::string InstalledSample()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::string();
    return (program.parent_path().parent_path() / "share" / "quilvar").string();
}

}  // namespace

std::string DefaultCatalogueFolder()
{
    for (const std::string& folder : {std::string("."), UserFolder(), InstalledSample()}) {
        if (!folder.empty() && HoldsCatalogue(folder))
            return folder;
    }
    return ".";
}
