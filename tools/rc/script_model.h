// What a resource script declares, as the compiler understood it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// A bitmap or an icon: a file embedded as it is.
struct FileResource {
    std::string name;
    std::string path;  // as resolved against the script's folder
    int line = 0;
    int number = 0;  // place in the name table of its type (script_parser.h)
};

struct DialogControl {
    std::string className;
    std::string text;
    int id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    uint32_t style = 0;
};

struct DialogResource {
    std::string name;
    int line = 0;
    int number = 0;
    uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    bool hasFont = false;
    int pointSize = 0;
    std::string fontFace;
    std::vector<DialogControl> controls;
};

// An entry of the string table. A numbered one is named "#number", as the
// platform finds numbered resources; one keyed by a picture's name is the
// text that picture shows.
struct StringResource {
    std::string name;
    std::string text;
    int line = 0;
};

struct ResourceScript {
    std::vector<FileResource> bitmaps;
    std::vector<FileResource> icons;
    std::vector<DialogResource> dialogs;
    std::vector<StringResource> strings;
    std::vector<std::string> headers;  // files read through #include
};

}  // namespace rc
