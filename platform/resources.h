// The program's resources: bitmaps, icons and dialog templates by name,
// embedded at build time by the resource compiler.
#pragma once

#include <cstddef>

#include "types.h"

namespace platform {

enum class ResourceType { Bitmap, Icon, Dialog, String };

struct DialogItemTemplate {
    const char* className;  // "BUTTON", "LISTBOX", ...
    const char* text;
    int id;
    int x, y, cx, cy;  // dialog units
    DWORD style;
};

struct DialogTemplate {
    DWORD style;
    int x, y, cx, cy;  // dialog units
    const char* caption;
    const char* fontFace;  // with DS_SETFONT
    int pointSize;
    const DialogItemTemplate* items;
    int itemCount;
};

struct Resource {
    const char* name;
    ResourceType type;
    // File bytes of a bitmap (.bmp) or an icon (.ico); a string's text, in
    // Windows-1252, without an ending zero.
    const unsigned char* data;
    size_t size;
    const DialogTemplate* dialog;  // for ResourceType::Dialog
};

// Makes a table of resources the program's own; the table must outlive its use.
void InstallResources(const Resource* table, size_t count);

// Changes at each InstallResources: what was made from the resources of the
// table installed may be kept while it stays the same.
unsigned ResourceTableGeneration();

// The resource of that name and type (names compare without regard to case), or null.
const Resource* FindResource(LPCSTR name, ResourceType type);

}  // namespace platform
