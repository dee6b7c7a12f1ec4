// The demo on the desktop host, or with `--headless DIR` on the headless
// host, replaying the end-to-end test's input and writing what the screen
// should show after each step as DIR/initial.png and DIR/after.png.
#include <cstdio>
#include <cstring>
#include <string>

#include "demo_program.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/sdl/sdl_host.h"

namespace {

int RunHeadless(const std::string& dir)
{
    platform::HeadlessHost host;
    bool saved = true;
    host.Then([&] { saved = host.SavePng(demoWindow, dir + "/initial.png") && saved; });
    host.Click(0, 100, 100);
    host.Key('A');
    host.Then([&] { saved = host.SavePng(demoWindow, dir + "/after.png") && saved; });
    host.PressCloseBox(0);
    int code = RunDemo();
    return saved ? code : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--headless") == 0)
        return RunHeadless(argv[2]);
    platform::SdlHost host;
    if (!host.Ready())
        return 2;
    return RunDemo();
}
