/*
 * Runs the program inside the test process, against a scratch folder made the current directory
 * for the length of one test. Steps are queued on the host before Run starts the program, and the
 * first one, queued by SetUp, stores the main window that the later steps and the pixel readers
 * use.
 */
#include "program_fixture.h"

#include <algorithm>
#include <fstream>

#include "platform/kernel/memory_hooks.h"
#include "resources/quilvar_resources.h"

namespace fs = std::filesystem;

void ProgramTest::SetUp()
{
    previousDir_ = fs::current_path();
    // A parameterised test's name holds a '/', which would make a folder
    // inside the folder that TearDown removes.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id and test name keep tests running in parallel out of each other's folder, and
    // leftovers under the same name are removed first.
    dir_ = fs::temp_directory_path() / ("quilvar-app-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* name : {"serv.txt", "ltbds.txt", "lstbds.txt", "Lig_Int.txt", "Inicio.txt"})
        fs::copy_file(fs::path(QUILVAR_SOURCE_DIR) / "data" / name, dir_ / name);
    fs::current_path(dir_);
    InstallQuilvarResources();
    // The first step finds the main window once the program has shown it.
    host_.Then([this] { main_ = GetActiveWindow(); });
}

void ProgramTest::TearDown()
{
    // Leaves the scratch folder before deleting it, since Windows refuses to remove a current
    // directory.
    fs::current_path(previousDir_);
    fs::remove_all(dir_);
}

void ProgramTest::WriteFile(const std::string& name, const std::string& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before Run. Binary mode keeps line ends as given.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

void ProgramTest::RemoveFile(const std::string& name)
{
    fs::remove(dir_ / name);
}

void ProgramTest::QueueClick(int id)
{
    // The control is looked up when the step runs, as main_ is still null while steps are being
    // queued.
    host_.Then([this, id] {
        platform::HeadlessHost::SendMouse(Control(id), WM_LBUTTONDOWN, 3, 3);
        platform::HeadlessHost::SendMouse(Control(id), WM_LBUTTONUP, 3, 3);
    });
}

void ProgramTest::QueueExit()
{
    host_.Then([this] {
        // The answer is set up before the close is posted, so it is waiting when the question
        // appears.
        host_.AnswerNextMessageBox(IDYES);
        PostMessage(main_, WM_CLOSE, 0, 0);
    });
}

int ProgramTest::Run()
{
    // Each run is a fresh start of the program.
    Ecran = 0;
    int code = WINMAIN(1, 0, (LPSTR) "", SW_SHOWNORMAL);
    EXPECT_EQ(platform::LiveBlockCount(), 0u) << "blocks left allocated after the program ended";
    return code;
}

void ProgramTest::ExpectRuns(const PixelRun* runs, size_t count) const
{
    for (size_t i = 0; i < count; i++) {
        const PixelRun& r = runs[i];
        int wrong = 0;
        // The count rises only on a mismatch, so each run reports its first three wrong pixels and
        // stays quiet about the rest.
        for (int y = r.y0; y <= r.y1; y++)
            for (int x = r.x0; x <= r.x1; x++)
                if (Pixel(x, y) != r.colour && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << Pixel(x, y)
                                  << " instead of " << r.colour;
    }
}

std::vector<COLORREF> ProgramTest::Pixels(const RECT& r) const
{
    std::vector<COLORREF> pixels;
    // Right and bottom are exclusive here, unlike the bounds of PixelRun: a RECT of 0,0,2,1 gives
    // two pixels.
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
            pixels.push_back(Pixel(x, y));
    return pixels;
}

std::vector<COLORREF> ProgramTest::FreshPaint(const RECT& r) const
{
    InvalidateRect(main_, NULL, TRUE);
    // Paints at once instead of waiting for the message loop, so the pixels read next are the new
    // ones.
    UpdateWindow(main_);
    return Pixels(r);
}
