// A host without a display, for tests and for rendering screens to files:
// offscreen framebuffers, input from a script, PNG capture, a log of the
// message boxes shown.
//
// The script is a list of steps. Each time a message loop (the program's or
// a modal one) has nothing left to do, the next step runs: an input event,
// or any code of the caller, which can inspect windows and pixels between
// inputs. A loop that waits when the script is exhausted could never end:
// the host then prints why and aborts the process.
//
// Time stands still on the host: it passes only through the Wait step.
//
// The screen has no frames or captions: a maximised window's client area is
// the whole screen, and a capture shows a window's client area alone.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

struct MessageBoxRecord {
    HWND owner;
    std::string caption;
    std::string text;
    UINT style;
    int answer;  // what the host answered; 0 when the box was shown as a window
};

class HeadlessHost : public Host {
public:
    // Answers each box with its first button (OK, Yes, Abort or Retry).
    static constexpr int kFirstButton = -1;

    // Installs itself as the current host; the destructor puts the previous one back.
    explicit HeadlessHost(int screenWidth = 640, int screenHeight = 480);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // ---- Script (coordinates are client pixels of `window`, a top-level
    // window or a child; window 0 stands for the window that is active when
    // the step runs, so a script can be written before the window exists) ----
    void Click(HWND window, int x, int y);  // left press and release in one step
    void MouseDown(HWND window, int x, int y);
    void MouseUp(HWND window, int x, int y);
    void MouseMove(HWND window, int x, int y);
    void RightClick(HWND window, int x, int y);
    void KeyDown(WORD virtualKey);
    void KeyUp(WORD virtualKey);
    void Key(WORD virtualKey);  // press and release in one step
    void Char(BYTE character);
    void PressCloseBox(HWND topLevel);
    // Another program takes the activation from the window, and gives it back.
    void SwitchAway(HWND topLevel);
    void SwitchBack(HWND topLevel);
    // Lets time pass on the platform's clock, at once: timers fall due.
    void Wait(DWORD milliseconds);
    void Then(std::function<void()> step);
    bool ScriptDone() const { return script_.empty(); }

    // A mouse input at once, for use inside a step.
    static void SendMouse(HWND window, UINT message, int x, int y);

    // ---- Message boxes ----
    // The answer to the next box not yet shown; 0 shows it as a window.
    void AnswerNextMessageBox(int answer);
    // The answer to boxes with no scripted answer (kFirstButton at first).
    void SetDefaultMessageBoxAnswer(int answer) { defaultAnswer_ = answer; }
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return boxes_; }

    // ---- Pixels ----
    // The pixel at client coordinates of a window (child or top-level);
    // kNoPixel when the window or the point does not exist.
    static constexpr COLORREF kNoPixel = 0xFFFFFFFF;
    COLORREF Pixel(HWND window, int x, int y) const;
    const Surface* Framebuffer(HWND window) const;
    // Writes a top-level window's client area (or the one holding `window`) as an RGB PNG.
    bool SavePng(HWND window, const std::string& path) const;
    static bool WritePng(const Surface& surface, const std::string& path);
    int PresentCount(HWND topLevel) const;

    // ---- Host ----
    int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) override;
    POINT ScreenSize() override { return POINT{screenWidth_, screenHeight_}; }
    void Present(HWND topLevel, const Surface& pixels) override;
    void WindowDestroyed(HWND topLevel) override { presents_.erase(topLevel); }
    // Runs the next step of the script; time passes only through Wait.
    void WaitForInput(DWORD milliseconds) override;

private:
    int screenWidth_;
    int screenHeight_;
    Host* previous_;
    std::deque<std::function<void()>> script_;
    std::deque<int> answers_;
    int defaultAnswer_ = kFirstButton;
    std::vector<MessageBoxRecord> boxes_;
    std::map<HWND, int> presents_;
};

}  // namespace platform
