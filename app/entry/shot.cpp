// quilvar-shot [--catalogue DIR] OUTDIR: runs the program on the headless
// host on the catalogue of DIR (found as quilvar finds its own without one), enters
// each screen through its bar button and writes each screen's client area
// as a PNG into OUTDIR. A run that fails leaves no folder it made behind.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/entry/catalogue_folder.h"
#include "app/entry/command_line.h"
#include "app/entry/utf8_path.h"
#include "app/quilvar.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/kernel/windows1252.h"
#include "resources/quilvar_resources.h"

namespace {

struct Screen {
    int button;  // 0: the screen shown at start
    const char* file;
};

// The starting screen comes first because it is taken without a click. Each later button belongs
// to a screen not yet shown, so it is enabled when its turn comes.
const Screen kScreens[] = {
    {0, "principal.png"},    {ID_SERVICOS, "servicos.png"}, {ID_LIGACOES, "ligacoes.png"},
    {ID_BASES, "bases.png"}, {ID_AJUDA, "ajuda.png"},
};

const char kUsage[] =
    "usage: quilvar-shot [--catalogue DIR] OUTDIR\n"
    "Runs the program without a display on the catalogue of DIR and writes its\n"
    "five screens into OUTDIR as principal.png, servicos.png, ligacoes.png,\n"
    "bases.png and ajuda.png. Without DIR the catalogue is found as quilvar finds\n"
    "it: the current folder if it holds serv.txt, else $XDG_DATA_HOME/quilvar\n"
    "(~/.local/share/quilvar) if that does, else the sample installed with it.\n"
    "\n"
    "  --catalogue DIR  the folder of the catalogue files\n"
    "  --help           print this help and exit\n"
    "  --version        print the version, the copyright and the licence, and exit\n"
    "  --               the next argument is OUTDIR, even if it starts with -\n"
    "\n"
    "Exit status: 0 when every picture was written, 1 when the catalogue cannot be\n"
    "read or a picture cannot be written, 2 for a wrong command line.\n";

int UsageError(const std::string& problem)
{
    std::fprintf(stderr, "quilvar-shot: %s (see quilvar-shot --help)\n", problem.c_str());
    return 2;
}

// Runs the program and writes the pictures; the exit code.
int Shoot(const std::string& outDir)
{
    platform::HeadlessHost host(640, 480);
    InstallQuilvarResources();

    // The steps given to Then run during WINMAIN below and capture these two by reference. The
    // first step sets hWnd, which the later ones read.
    HWND hWnd = 0;
    bool saved = true;
    host.Then([&] { hWnd = GetActiveWindow(); });
    // s refers to a row of the constant table, not to a copy made for the loop, so the steps can
    // still use it after the loop has ended.
    for (const Screen& s : kScreens) {
        if (s.button)
            host.Then(
                [&] { platform::HeadlessHost::SendMouse(GetDlgItem(hWnd, s.button), WM_LBUTTONDOWN, 2, 2); });
        if (s.button)
            host.Then(
                [&] { platform::HeadlessHost::SendMouse(GetDlgItem(hWnd, s.button), WM_LBUTTONUP, 2, 2); });
        // SavePng stands before the &&, so a failed picture does not stop the later ones from
        // being written, while saved stays false from then on.
        host.Then([&] { saved = host.SavePng(hWnd, outDir + "/" + s.file) && saved; });
    }
    // The answer is set up before the close is posted, so the exit question finds its Yes waiting
    // and the run can end with nobody there.
    host.Then([&] {
        host.AnswerNextMessageBox(IDYES);
        PostMessage(hWnd, WM_CLOSE, 0, 0);
    });

    WINMAIN(1, 0, (LPSTR) "", SW_SHOWNORMAL);

    // Only boxes without an owner window are repeated on standard error. Their text is in
    // Windows-1252 and is converted to UTF-8 for printing.
    for (const platform::MessageBoxRecord& box : host.MessageBoxes()) {
        if (box.owner == 0)
            std::fprintf(stderr, "quilvar-shot: %s: %s\n",
                         platform::Windows1252ToUtf8(box.caption.c_str()).c_str(),
                         platform::Windows1252ToUtf8(box.text.c_str()).c_str());
    }
    // Tested before saved, which starts true and stays so when the program ends before a picture
    // is tried. No window, or steps left over, means that the program did not run to its end.
    if (!hWnd || !host.ScriptDone()) {
        SayCatalogueUnread("quilvar-shot");
        return 1;
    }
    if (!saved) {
        std::fprintf(stderr, "quilvar-shot: cannot write the pictures into %s\n",
                     PrintableName(outDir).c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<Argument> arguments;
    if (!ReadArguments(argc, argv, "quilvar-shot", kUsage, &arguments))
        return 0;
    const char* catalogue = nullptr;
    std::string outDir;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i].text;
        if (arguments[i].option && arg == "--catalogue") {
            // Checked before the index moves on, so a final --catalogue does not read past the
            // list.
            if (i + 1 == arguments.size())
                return UsageError("--catalogue needs a folder");
            // The next argument is taken whatever it looks like: "--catalogue -x out" reads folder
            // -x. When the option is repeated, the last one counts.
            catalogue = arguments[++i].text.c_str();
        } else if (arguments[i].option) {
            return UsageError("unknown option " + PrintableName(arg));
        } else if (!outDir.empty()) {
            return UsageError("one output folder only; also given " + PrintableName(arg));
        } else {
            outDir = arg;
        }
    }
    // An empty operand also ends here, since an empty outDir stands for none given.
    if (outDir.empty())
        return UsageError("no output folder given");

    // The output folder is named before the working directory changes.
    std::error_code error;
    std::filesystem::path out = std::filesystem::absolute(PathOf(outDir), error);
    if (error)
        return UsageError("cannot name the output folder " + PrintableName(outDir));
    std::string folder = CatalogueFolder(catalogue);
    if (chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "quilvar-shot: cannot enter the catalogue folder %s: %s\n",
                     PrintableName(folder).c_str(), std::strerror(errno));
        return 1;
    }
    // Comes after chdir because the line names the working folder.
    SayCatalogueFolder("quilvar-shot");
    // Gives false without an error when the folder already exists, so made is true only for a
    // folder of this run. Only the last level is created: the parent must exist.
    bool made = std::filesystem::create_directory(out, error);
    if (error) {
        std::fprintf(stderr, "quilvar-shot: cannot make %s: %s\n", PrintableName(outDir).c_str(),
                     error.message().c_str());
        return 1;
    }
    int code = Shoot(TextOf(out));
    // A folder this run made holds only what this run wrote.
    if (code != 0 && made)
        std::filesystem::remove_all(out, error);
    // The error of a failed removal is not looked at; the exit status remains the one Shoot gave.
    return code;
}
