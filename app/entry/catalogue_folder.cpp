#include "app/entry/catalogue_folder.h"

#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/entry/earlier_sample.h"
#include "catalogue/catalogue.h"

namespace {

// The five files of a catalogue, any of which names its folder.
const char* const kCatalogueFiles[] = {"serv.txt", "ltbds.txt", "lstbds.txt", "Lig_Int.txt", "Inicio.txt"};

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
    return (programFolder.parent_path() / "share" / "quilvar" / "sample").string();
}

// The build folder puts every program directly in it, beside a link to the
// source tree's sample (see app/CMakeLists.txt); an installed program has no
// such link beside it.
std::string SourceSample(const std::filesystem::path& programFolder)
{
    if (programFolder.empty())
        return std::string();
    return (programFolder / "quilvar-source-sample").string();
}

bool IsCatalogueFile(const std::filesystem::path& name)
{
    for (const char* file : kCatalogueFiles) {
        if (strcasecmp(name.c_str(), file) == 0)
            return true;
    }
    return false;
}

// A file manager hands over the file opened: one of the five stands for its folder.
std::string GivenFolder(const char* given)
{
    std::filesystem::path path(given);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || !IsCatalogueFile(path.filename()))
        return given;
    return path.has_parent_path() ? path.parent_path().string() : std::string(".");
}

bool IsUserFolder(const std::string& folder)
{
    std::string user = UserFolder();
    std::error_code error;
    return !user.empty() && std::filesystem::equivalent(user, folder, error);
}

}  // namespace

std::string CatalogueFolder(const char* given)
{
    if (given != nullptr)
        return GivenFolder(given);
    std::filesystem::path programFolder = ProgramFolder();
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

namespace {

// The length of the UTF-8 character at name[i], or 0 when the bytes there
// are none or a control character of U+0080 to U+009F.
size_t Utf8Character(const std::string& name, size_t i)
{
    unsigned char b = static_cast<unsigned char>(name[i]);
    size_t length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (length == 0 || b > 0xF4 || i + length > name.size())
        return 0;
    char32_t code = b & (0x7F >> length);
    for (size_t k = 1; k < length; k++) {
        unsigned char c = static_cast<unsigned char>(name[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (c & 0x3F);
    }
    static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code < 0xA0)
        return 0;
    return length;
}

}  // namespace

std::string PrintableName(const std::string& name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); i++) {
        unsigned char b = static_cast<unsigned char>(name[i]);
        size_t length;
        if (b >= 0x80 && (length = Utf8Character(name, i)) > 0) {
            out.append(name, i, length);
            i += length - 1;
        } else if (b == '\\') {
            out += "\\\\";
        } else if (b == '\n') {
            out += "\\n";
        } else if (b == '\r') {
            out += "\\r";
        } else if (b == '\t') {
            out += "\\t";
        } else if (b < 0x20 || b >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            out += escaped;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

void SayCatalogueFolder(const char* program)
{
    std::string folder = CurrentFolder();
    if (IsUserFolder(folder) && HoldsEarlierSample()) {
        std::fprintf(stderr,
                     "%s: reading the catalogue in %s, the sample an earlier install put there, unchanged "
                     "(if it is not yours, remove its five files to read the installed sample)\n",
                     program, PrintableName(folder).c_str());
        return;
    }
    std::fprintf(stderr, "%s: reading the catalogue in %s\n", program, PrintableName(folder).c_str());
}

void SayCatalogueUnread(const char* program)
{
    const char* file = FicheiroFalhado();
    if (file[0] == '\0')
        std::fprintf(stderr, "%s: could not read the catalogue in %s\n", program,
                     PrintableName(CurrentFolder()).c_str());
    else
        std::fprintf(stderr, "%s: could not read %s of the catalogue in %s\n", program, file,
                     PrintableName(CurrentFolder()).c_str());
}
