// The forms editors save a catalogue file in, made from its Windows-1252
// CR LF bytes, with what the readers' door finds of each.
#pragma once

#include <string>

#include "catalogue/conversao.h"

extern const char kMark[];  // the UTF-8 byte order mark

struct Form {
    const char* what;
    std::string (*save)(const std::string& windows1252CrLf);
    bool asItStands;  // the door gives the file's own bytes: its copy is itself
    FORMA found;
    const char* note;  // how quilvar-check says it was read; nullptr for none
};

// Windows-1252 CR LF; UTF-8 with LF, with CR LF and with its mark; Windows-1252
// with a mark; CR alone; LF alone after a first CR LF line; every kind of
// line end after a first CR alone, and after a first LF alone in UTF-8.
extern const Form kForms[9];
