// A parent window for the control tests: it records what its controls tell
// it (commands, scroll codes, owner-draw and measure requests) and answers
// WM_CTLCOLOR and WM_MEASUREITEM as a test sets up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/hosts/headless/headless_host.h"
#include "platform/win16.h"

namespace controlstest {

struct Command {
    int id;
    HWND control;
    int code;
};

struct Scroll {
    int code;
    int pos;  // the message's 16 bits
    HWND bar;
    int track = 0;  // the bar's tracking position (GetScrollInfo) as the code came
};

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Control(LPCSTR className, LPCSTR text, DWORD style, int id, int x, int y, int w, int h);
    // Runs the queue dry, paints included.
    void Pump();
    // Mouse input at client coordinates of a window, then the queue run dry.
    void MouseDown(HWND hwnd, int x, int y);
    void MouseMove(HWND hwnd, int x, int y);
    void MouseUp(HWND hwnd, int x, int y);
    void Click(HWND hwnd, int x, int y);
    // Lets time pass on the platform's clock, then runs the queue dry.
    void Wait(DWORD milliseconds);
    // A key pressed and released through the host, then the queue run dry.
    void Key(WORD vk);
    void KeyDown(WORD vk);
    void KeyUp(WORD vk);
    // A character typed through the host, then the queue run dry.
    void Char(BYTE character);
    COLORREF Pixel(HWND hwnd, int x, int y) const { return host.Pixel(hwnd, x, y); }
    // Writes the parent's pixels under the build folder, for looking at.
    void Save(const std::string& name) const;

    // Forgets what was recorded so far.
    void ClearRecords();

    platform::HeadlessHost host;
    HWND parent = 0;

public:
    // What the parent recorded.
    static std::vector<Command> commands;
    static std::vector<Scroll> scrolls;
    static std::vector<DRAWITEMSTRUCT> draws;
    static int measureCount;
    // What the parent answers.
    static UINT itemHeight;      // WM_MEASUREITEM, 0 leaves the proposal
    static COLORREF paneColour;  // WM_CTLCOLOR, with the matching brush
    static bool answerColours;
    static std::function<void(const DRAWITEMSTRUCT&)> drawer;  // WM_DRAWITEM, when set
};

}  // namespace controlstest
