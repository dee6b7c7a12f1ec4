// The help screen's picture: what the navigation bar, the service folders and
// the database buttons do, each drawn with teal callouts to short captions.
#include <map>
#include <string>

#include "button_faces.h"
#include "fonts.h"
#include "pictures.h"

namespace art {

namespace {

constexpr int kWidth = 605;
constexpr int kHeight = 364;
constexpr Colour kCallout = Teal;

std::map<std::string, Picture> NormalFaces()
{
    std::map<std::string, Picture> faces;
    for (const FaceSet& set : ProgramFaceSets())
        faces[set.prefix] = DrawFace(set, FaceState::Normal).Crop(0, 0, set.shownWidth, set.height);
    return faces;
}

// A blue heading over a white-over-grey rule; returns the first free row below.
int Section(Picture* p, int top, const std::string& heading)
{
    const Lettering& font = TitleFont();
    font.Draw(p, 8 - font.Measure(heading).left, top + 12, heading, Blue);
    p->HLine(8, kWidth - 9, top + 17, White);
    p->HLine(8, kWidth - 9, top + 18, Grey);
    return top + 19;
}

void Caption(Picture* p, int x, int baseline, const std::string& text)
{
    TextFont().Draw(p, x, baseline, text, Black);
}

void CentredCaption(Picture* p, int centreX, int baseline, const std::string& text)
{
    TextFont().DrawCentred(p, centreX, baseline, text, Black);
}

// The navigation bar, its gap shortened, with what its buttons do.
void DrawApplicationSection(Picture* p, const std::map<std::string, Picture>& faces, int top)
{
    int bandTop = Section(p, top, "Na Aplica\xE7\xE3o") + 5;
    const int bandLeft = 8, bandHeight = 40, faceTop = bandTop + 2;
    struct Placed {
        const char* prefix;
        int x;
    };
    const Placed bar[] = {{"PRI", 16}, {"SER", 100}, {"LIG", 173}, {"BD", 277}, {"AJU", 380}, {"SAI", 474}};
    int bandRight = bar[5].x + faces.at("SAI").Width() + 8;
    p->Fill(bandLeft, bandTop, bandRight, bandTop + bandHeight, Grey);
    p->HLine(bandLeft, bandRight - 1, bandTop + bandHeight, Black);
    std::map<std::string, int> centre;
    for (const Placed& b : bar) {
        p->Paste(faces.at(b.prefix), b.x, faceTop);
        centre[b.prefix] = b.x + faces.at(b.prefix).Width() / 2;
    }

    int lineTop = faceTop + 37;
    int join = bandTop + bandHeight + 9;
    for (const char* prefix : {"PRI", "SER", "LIG", "BD"})
        p->VLine(centre[prefix], lineTop, join, kCallout);
    p->HLine(centre["PRI"], centre["BD"], join, kCallout);
    int middle = (centre["PRI"] + centre["BD"]) / 2;
    p->VLine(middle, join, join + 6, kCallout);
    CentredCaption(p, middle, join + 19,
                   "Permitem mudar de \xE9"
                   "cran");

    p->VLine(centre["AJU"], lineTop, join + 6, kCallout);
    CentredCaption(p, centre["AJU"], join + 19,
                   "Chama este \xE9"
                   "cran");

    p->VLine(centre["SAI"], lineTop, join + 20, kCallout);
    CentredCaption(p, centre["SAI"] + 20, join + 33, "Para sair da aplica\xE7\xE3o");
}

void DrawServicesSection(Picture* p, int top)
{
    int y = Section(p, top, "No menu Servi\xE7os") + 5;
    const std::string caption = "Activa um servi\xE7o";
    struct Row {
        Picture folder;
        int x;
    };
    const Row rows[] = {{DrawClosedFolder(), 24}, {DrawOpenFolder(), 48}};
    for (const Row& row : rows) {
        p->Paste(row.folder, row.x, y, White);
        p->HLine(row.x + 19, row.x + 44, y + 6, kCallout);
        Caption(p, row.x + 50, y + 10, caption);
        y += 17;
    }
}

// The six buttons of the databases screen at their screen spacing. The
// first/last and previous/next pairs are joined by brackets below them, one
// inside the other; the list button's caption sits above it, the theme's beside it.
void DrawDatabaseSection(Picture* p, const std::map<std::string, Picture>& faces, int top)
{
    int y = Section(p, top, "No menu Bases de Dados");
    const int rowLeft = 150;
    struct Placed {
        const char* prefix;
        int x;
    };
    const Placed row[] = {{"TOP", 0}, {"PRE", 38}, {"LIS", 72}, {"NEX", 122}, {"BOT", 156}, {"TEM", 195}};
    std::map<std::string, int> centre;
    const int step = 13;
    int buttonsTop = y + 2 * step + 10;
    for (const Placed& b : row) {
        p->Paste(faces.at(b.prefix), rowLeft + b.x, buttonsTop);
        centre[b.prefix] = rowLeft + b.x + faces.at(b.prefix).Width() / 2;
    }
    const int buttonsBottom = buttonsTop + 31;

    // The list button: caption above.
    CentredCaption(p, centre["LIS"], y + step, "Lista as bases de dados");
    CentredCaption(p, centre["LIS"], y + 2 * step, "selecionadas");
    p->VLine(centre["LIS"], y + 2 * step + 4, buttonsTop - 2, kCallout);

    // The theme button: caption beside it.
    int temRight = rowLeft + 195 + faces.at("TEM").Width();
    int temMiddle = buttonsTop + 15;
    p->HLine(temRight + 2, temRight + 22, temMiddle, kCallout);
    Caption(p, temRight + 28, temMiddle - 2, "Seleciona as bases de dados");
    Caption(p, temRight + 28, temMiddle + 11, "por tema");

    // Previous and next: the inner bracket, its caption inside the outer one.
    int inner = buttonsBottom + 8;
    p->VLine(centre["PRE"], buttonsBottom + 2, inner, kCallout);
    p->VLine(centre["NEX"], buttonsBottom + 2, inner, kCallout);
    p->HLine(centre["PRE"], centre["NEX"], inner, kCallout);
    int innerMiddle = (centre["PRE"] + centre["NEX"]) / 2;
    p->VLine(innerMiddle, inner, inner + 4, kCallout);
    int baseline = inner + 4 + step;
    for (const char* line : {"Percorre as base de dados,", "uma a uma, para tr\xE1s", "ou para a frente"}) {
        CentredCaption(p, innerMiddle, baseline, line);
        baseline += step;
    }

    // First and last: the outer bracket.
    int outer = baseline - step + 7;
    p->VLine(centre["TOP"], buttonsBottom + 2, outer, kCallout);
    p->VLine(centre["BOT"], buttonsBottom + 2, outer, kCallout);
    p->HLine(centre["TOP"], centre["BOT"], outer, kCallout);
    int outerMiddle = (centre["TOP"] + centre["BOT"]) / 2;
    p->VLine(outerMiddle, outer, outer + 4, kCallout);
    CentredCaption(p, outerMiddle, outer + 4 + step, "Coloca a 1\xAA ou a \xFAltima base de dados da lista");
}

}  // namespace

Picture DrawHelp()
{
    Picture p(kWidth, kHeight, LightGrey);
    DrawTitleText(&p, 1, 13,
                  "Bot\xF5"
                  "es de Navega\xE7\xE3o");
    // These two rows continue the frame's top edge across the picture.
    p.HLine(0, kWidth - 1, 17, White);
    p.HLine(0, kWidth - 1, 18, Grey);

    std::map<std::string, Picture> faces = NormalFaces();
    DrawApplicationSection(&p, faces, 22);
    DrawServicesSection(&p, 132);
    DrawDatabaseSection(&p, faces, 194);
    return p;
}

}  // namespace art
