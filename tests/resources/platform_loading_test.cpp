// Every resource of the program loads through the platform by its name:
// the bitmaps at their sizes, the icon with its mask, the dialogs with their
// controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs/modal_dialog.h"
#include "platform/gdi/icon.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/resources.h"
#include "platform/surface.h"
#include "platform/win16.h"
#include "resources/quilvar_resources.h"
#include "script_parser.h"
#include "symbols.h"

namespace {

const std::string kSource = QUILVAR_SOURCE_DIR;

class ProgramResources : public testing::Test {
protected:
    void SetUp() override
    {
        std::string text, path = kSource + "/resources/quilvar.rc";
        // A fatal failure in SetUp makes googletest skip the test body, so no test passes by
        // looping over an empty script.
        ASSERT_TRUE(rc::ReadFile(path, &text));
        script = rc::ParseScript(path, text, {kSource});
        InstallQuilvarResources();
    }
    // The installed table is shared by the whole process, so it is emptied for the tests that
    // follow.
    void TearDown() override { platform::InstallResources(nullptr, 0); }

    rc::ResourceScript script;
};

TEST_F(ProgramResources, EveryBitmapLoadsAtTheSizeOfItsFile)
{
    for (const rc::FileResource& b : script.bitmaps) {
        std::string bytes;
        ASSERT_TRUE(rc::ReadFile(b.path, &bytes));
        // The low 16 bits of the width and height fields, taken straight from the file so that the
        // expected size does not come from the decoder under test. Bytes 0x20 0x00 give 32.
        int width = static_cast<uint8_t>(bytes[18]) | static_cast<uint8_t>(bytes[19]) << 8;
        int height = static_cast<uint8_t>(bytes[22]) | static_cast<uint8_t>(bytes[23]) << 8;

        // Asking in lower case also shows that LoadBitmap finds names without regard to case.
        std::string lower = b.name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        HBITMAP bitmap = LoadBitmap(0, lower.c_str());
        ASSERT_NE(bitmap, 0) << b.name;
        BITMAP info{};
        ASSERT_NE(GetObject(bitmap, sizeof info, &info), 0) << b.name;
        EXPECT_EQ(info.bmWidth, width) << b.name;
        EXPECT_EQ(info.bmHeight, height) << b.name;
        EXPECT_TRUE(DeleteObject(bitmap)) << b.name;
    }
}

TEST_F(ProgramResources, TheIconLoadsWithItsMask)
{
    HICON icon = LoadIcon(0, "ICO");
    ASSERT_NE(icon, 0);
    platform::Surface colour;
    std::vector<uint8_t> mask;
    ASSERT_TRUE(platform::IconImage(icon, &colour, &mask));
    ASSERT_EQ(colour.width, 32);
    ASSERT_EQ(colour.height, 32);
    ASSERT_EQ(mask.size(), 32u * 32u);
    EXPECT_EQ(mask[0], 1) << "the corner shows the background";
    // Index 16 * 32 + 16 is row 16, column 16, the middle of the icon. In this mask 1 is
    // transparent and 0 opaque.
    EXPECT_EQ(mask[16 * 32 + 16], 0) << "the disc is opaque";
}

// The owner the dialogs open over.
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL ListProc(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE for WM_INITDIALOG lets the dialog manager set the first focus; FALSE leaves other
    // messages to its default handling. Nothing here closes the dialog, so the test has to.
    return message == WM_INITDIALOG;
}

struct DialogCase {
    const char* name;
    const char* caption;
};

// A failing case is named in the report instead of dumped as bytes.
void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

// ProgramResources is a plain fixture, so the parameter comes in through WithParamInterface. Its
// SetUp installs the table DialogBox searches.
class ProgramDialogs : public ProgramResources, public testing::WithParamInterface<DialogCase> {};

TEST_P(ProgramDialogs, OpenWithTheirCaptionAndControls)
{
    platform::HeadlessHost host;
    // A window class stays registered after a test, and a second registration under the same name
    // fails. The flag lets the first case register it for the others; a failed attempt leaves it
    // false.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
        wc.lpszClassName = "RESTESTOWNER";
        registered = RegisterClass(&wc);
    }
    HWND owner =
        CreateWindow("RESTESTOWNER", "Owner", WS_OVERLAPPED | WS_CAPTION, 0, 0, 640, 480, 0, 0, 0, nullptr);
    ShowWindow(owner, SW_SHOW);

    std::string caption;
    std::vector<bool> controls;
    // Queued before DialogBox, which returns only once the dialog has ended, so this step has to
    // run while the dialog is open. It copies what it sees into locals, because the dialog is gone
    // by the time they are checked.
    host.Then([&] {
        HWND dialog = platform::ActiveModalDialog();
        char text[64] = {};
        GetWindowText(dialog, text, sizeof text);
        caption = text;
        for (int id : {IDOK, IDCANCEL, 101})
            controls.push_back(GetDlgItem(dialog, id) != 0);
        // 3 differs from IDOK (1), IDCANCEL (2) and the failure values 0 and -1, so getting it
        // back proves that the dialog opened and ended through this call.
        EndDialog(dialog, 3);
    });
    EXPECT_EQ(DialogBox(0, GetParam().name, owner, ListProc), 3);
    EXPECT_EQ(caption, GetParam().caption);
    EXPECT_EQ(controls, (std::vector<bool>{true, true, true}));
    DestroyWindow(owner);
}

// The second name is in lower case on purpose, so DialogBox is also tested for finding a template
// without regard to case.
INSTANTIATE_TEST_SUITE_P(Program, ProgramDialogs,
                         testing::Values(DialogCase{"LST_BD", "Lista das Bases de Dados"},
                                         DialogCase{"lst_temas", "Lista de Temas"}),
                         [](const testing::TestParamInfo<DialogCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
