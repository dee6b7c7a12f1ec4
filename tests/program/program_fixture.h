// Runs the whole program on the headless host in a scratch copy of the sample
// catalogue, so each test can change, remove or damage its files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/quilvar.h"
#include "platform/hosts/headless/headless_host.h"

// A run of pixels of one colour on the main window, bounds inclusive.
struct PixelRun {
    int x0, x1, y0, y1;
    COLORREF colour;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file of the scratch catalogue (bytes as given).
    void WriteFile(const std::string& name, const std::string& bytes);
    void RemoveFile(const std::string& name);

    // Queues the steps that end the program: the exit question answered Yes.
    void QueueExit();
    // Runs the program until it ends; its exit code.
    int Run();

    // Presses a control of the main window with the mouse, as one step.
    void QueueClick(int id);

    HWND Main() const { return main_; }
    HWND Control(int id) const { return GetDlgItem(main_, id); }
    COLORREF Pixel(int x, int y) const { return host_.Pixel(main_, x, y); }
    // Every pixel of each run has the run's colour; the first misses of a run are reported.
    void ExpectRuns(const PixelRun* runs, size_t count) const;
    // The pixels of a rectangle of the main window, row by row.
    std::vector<COLORREF> Pixels(const RECT& r) const;
    // The same once the whole window has been painted afresh, inside a step.
    std::vector<COLORREF> FreshPaint(const RECT& r) const;

    platform::HeadlessHost host_;
    HWND main_ = 0;

private:
    std::filesystem::path dir_;
    std::filesystem::path previousDir_;
};
