// quilvar-shot OUTDIR: runs the program on the headless host in the current
// directory, enters each screen through its bar button and writes each
// screen's client area as a PNG.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "app/quilvar.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/kernel/windows1252.h"
#include "resources/quilvar_resources.h"

namespace {

struct Screen {
    int button;  // 0: the screen shown at start
    const char* file;
};

const Screen kScreens[] = {
    {0, "principal.png"},    {ID_SERVICOS, "servicos.png"}, {ID_LIGACOES, "ligacoes.png"},
    {ID_BASES, "bases.png"}, {ID_AJUDA, "ajuda.png"},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: quilvar-shot OUTDIR\n");
        return 2;
    }
    const std::string outDir = argv[1];
    mkdir(outDir.c_str(), 0777);

    platform::HeadlessHost host(640, 480);
    InstallQuilvarResources();

    HWND hWnd = 0;
    bool saved = true;
    host.Then([&] { hWnd = GetActiveWindow(); });
    for (const Screen& s : kScreens) {
        if (s.button)
            host.Then(
                [&] { platform::HeadlessHost::SendMouse(GetDlgItem(hWnd, s.button), WM_LBUTTONDOWN, 2, 2); });
        if (s.button)
            host.Then(
                [&] { platform::HeadlessHost::SendMouse(GetDlgItem(hWnd, s.button), WM_LBUTTONUP, 2, 2); });
        host.Then([&] { saved = host.SavePng(hWnd, outDir + "/" + s.file) && saved; });
    }
    host.Then([&] {
        host.AnswerNextMessageBox(IDYES);
        PostMessage(hWnd, WM_CLOSE, 0, 0);
    });

    WINMAIN(1, 0, (LPSTR) "", SW_SHOWNORMAL);

    for (const platform::MessageBoxRecord& box : host.MessageBoxes()) {
        if (box.owner == 0)
            std::fprintf(stderr, "%s: %s\n", platform::Windows1252ToUtf8(box.caption.c_str()).c_str(),
                         platform::Windows1252ToUtf8(box.text.c_str()).c_str());
    }
    if (!hWnd || !host.ScriptDone())
        return 1;
    if (!saved) {
        std::fprintf(stderr, "quilvar-shot: cannot write the pictures into %s\n", outDir.c_str());
        return 1;
    }
    return 0;
}
