// A window class for the tests: it records every message it gets and lets a
// test take over any message.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/hosts/headless/headless_host.h"
#include "platform/win16.h"

namespace usertest {

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A handler returns true when it answered the message itself (with *result).
using Handler = std::function<bool(HWND, WPARAM, LPARAM, LRESULT* result)>;

// Messages seen by every test window, and per-message handlers.
std::vector<Received>& Log();
std::map<UINT, Handler>& Handlers();

// "TESTWND": light grey background; "TESTDBL" also takes double clicks.
void RegisterTestClasses();

// The messages of the log that are one of `messages`, in order.
std::vector<Received> Only(std::initializer_list<UINT> messages);

class UserTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A shown top-level window of the test class with a client area of w x h at (0,0).
    HWND TopLevel(int w = 200, int h = 150, DWORD style = WS_OVERLAPPED | WS_VISIBLE);
    HWND Child(HWND parent, int id, int x, int y, int w, int h, DWORD style = WS_CHILD | WS_VISIBLE);
    // Runs the loop until the queue is empty and every paint is done.
    void Pump();

    platform::HeadlessHost host;
    std::vector<HWND> created;
};

}  // namespace usertest
