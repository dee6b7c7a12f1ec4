// DialogBox: a modal dialog made from a dialog template resource. Template
// coordinates are dialog units of the dialog's font: a quarter of its average
// character width across, an eighth of its height down.
#include <cstring>

#include "platform/dialogs/modal_dialog.h"
#include "platform/gdi/font_mapper.h"
#include "platform/resources.h"
#include "platform/user/framebuffer.h"

namespace {

// Screen pixels per inch: point sizes become pixel heights through it.
constexpr int kPixelsPerInch = 96;

struct BaseUnits {
    int x;
    int y;
};

int Scale(int value, int base, int divisor)
{
    long long scaled = static_cast<long long>(value) * base;
    long long half = divisor / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / divisor : (scaled - half) / divisor);
}

// The dialog's font: the template's face and point size, bold as dialog text is.
LOGFONT TemplateFont(const platform::DialogTemplate& dialog)
{
    LOGFONT lf{};
    lf.lfHeight = static_cast<int16_t>(-Scale(dialog.pointSize, kPixelsPerInch, 72));
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = ANSI_CHARSET;
    if (dialog.fontFace)
        std::strncpy(lf.lfFaceName, dialog.fontFace, LF_FACESIZE - 1);
    return lf;
}

LOGFONT SystemFont()
{
    LOGFONT lf{};
    if (GetObject(GetStockObject(SYSTEM_FONT), sizeof lf, &lf) == 0)
        lf = LOGFONT{};
    return lf;
}

BaseUnits UnitsOf(const LOGFONT& lf)
{
    const platform::FontMetrics& metrics = platform::MapFont(lf).Metrics();
    return {metrics.aveCharWidth > 0 ? metrics.aveCharWidth : 1, metrics.height > 0 ? metrics.height : 1};
}

RECT ToPixels(BaseUnits units, int x, int y, int cx, int cy)
{
    RECT r;
    r.left = Scale(x, units.x, 4);
    r.top = Scale(y, units.y, 8);
    r.right = r.left + Scale(cx, units.x, 4);
    r.bottom = r.top + Scale(cy, units.y, 8);
    return r;
}

bool IsWellFormed(const platform::DialogTemplate& dialog)
{
    if (dialog.itemCount < 0 || (dialog.itemCount > 0 && !dialog.items))
        return false;
    for (int i = 0; i < dialog.itemCount; ++i) {
        if (!dialog.items[i].className)
            return false;
    }
    return true;
}

}  // namespace

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc)
{
    // Without a procedure nothing could ever end the dialog.
    if (!templateName || !dialogProc)
        return -1;
    const platform::Resource* resource = platform::FindResource(templateName, platform::ResourceType::Dialog);
    if (!resource || !resource->dialog || !IsWellFormed(*resource->dialog))
        return -1;
    const platform::DialogTemplate& dialog = *resource->dialog;
    if (owner && !IsWindow(owner))
        return -1;

    const bool ownFont = (dialog.style & DS_SETFONT) && dialog.fontFace;
    const LOGFONT lf = ownFont ? TemplateFont(dialog) : SystemFont();
    const BaseUnits units = UnitsOf(lf);

    // The template places the dialog relative to its owner's client area; a
    // top-level window's rectangle is its client area on the screen.
    POINT origin{0, 0};
    if (owner && platform::ClientToTopLevel(owner, &origin)) {
        RECT top;
        GetWindowRect(platform::TopLevelWindowOf(owner), &top);
        origin.x += top.left;
        origin.y += top.top;
    }

    platform::DialogLayout layout;
    layout.style = dialog.style;
    layout.client = ToPixels(units, dialog.x, dialog.y, dialog.cx, dialog.cy);
    OffsetRect(&layout.client, origin.x, origin.y);
    layout.caption = dialog.caption;
    layout.instance = instance;
    layout.font = ownFont ? CreateFontIndirect(&lf) : 0;
    for (int i = 0; i < dialog.itemCount; ++i) {
        const platform::DialogItemTemplate& item = dialog.items[i];
        layout.controls.push_back({item.className, item.text, item.id,
                                   ToPixels(units, item.x, item.y, item.cx, item.cy), item.style});
    }

    int result = platform::RunModalDialog(layout, owner, dialogProc, 0);
    if (layout.font)
        DeleteObject(layout.font);
    return result;
}
