// The pictures other than button faces.
#pragma once

#include <string>
#include <vector>

#include "picture.h"

namespace art {

// The service list's folders, 16 x 12 on a white that shows through.
Picture DrawOpenFolder();
Picture DrawClosedFolder();

// A screen title: black bold lettering from the left edge on light grey.
Picture DrawTitle(const std::string& text, int width, int height);
// The title with its baseline, for pictures that start with one.
void DrawTitleText(Picture* picture, int x, int y, const std::string& text);

Picture DrawLogo();
Picture DrawContacts();
Picture DrawTariffs();
Picture DrawHelp();

struct Icon {
    Picture picture;
    std::vector<bool> transparent;
};
Icon DrawIcon();

}  // namespace art
