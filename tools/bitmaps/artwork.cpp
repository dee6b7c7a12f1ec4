/*
 * Draws the program's whole set of pictures and encodes each one as a file. The list holds the
 * button faces first, then the single bitmaps, then the icon. The mask alone decides the format:
 * an entry without one becomes a BMP, an entry with one an ICO.
 */
#include "artwork.h"

#include <cctype>

#include "button_faces.h"
#include "picture_files.h"
#include "pictures.h"

namespace art {

namespace {

std::string Lower(std::string s)
{
    // Letters above 0x7F may be negative as plain char, which tolower does not accept, hence the
    // unsigned cast.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void AddBitmap(std::vector<Artwork>* all, const std::string& name, Picture picture)
{
    // "BD_STR" is kept in "bd_str.bmp"; the empty last field is the missing mask.
    all->push_back({name, Lower(name) + ".bmp", std::move(picture), {}});
}

}  // namespace

std::vector<Artwork> DrawAllArtwork()
{
    std::vector<Artwork> all;
    for (const FaceSet& set : ProgramFaceSets())
        for (FaceState state :
             {FaceState::Disabled, FaceState::Focused, FaceState::Normal, FaceState::Selected}) {
            if (state == FaceState::Disabled && !set.hasDisabled)
                continue;
            AddBitmap(&all, set.prefix + "_" + StateLetter(state), DrawFace(set, state));
        }
    AddBitmap(&all, "ABERTO", DrawOpenFolder());
    AddBitmap(&all, "FECHADO", DrawClosedFolder());
    AddBitmap(&all, "BD_STR", DrawTitle("Bases de Dados", 116, 12));
    // The literal is split because a hex escape takes in every hex digit that follows: the "e" of
    // "es" would become part of \xF5.
    AddBitmap(&all, "LIG_STR",
              DrawTitle("Liga\xE7\xF5"
                        "es Internacionais",
                        166, 17));
    AddBitmap(&all, "SER_STR", DrawTitle("Servi\xE7os Quilvar", 120, 16));
    AddBitmap(&all, "LOGO", DrawLogo());
    AddBitmap(&all, "CONTACTOS", DrawContacts());
    AddBitmap(&all, "LIG_PRECOS", DrawTariffs());
    AddBitmap(&all, "HELP", DrawHelp());

    Icon icon = DrawIcon();
    // Added directly, since the icon has a mask and its file name does not follow from its
    // resource name.
    all.push_back({"ICO", "quilvar.ico", std::move(icon.picture), std::move(icon.transparent)});
    return all;
}

std::string EncodeArtwork(const Artwork& artwork)
{
    return artwork.transparent.empty() ? EncodeBmp(artwork.picture)
                                       : EncodeIco(artwork.picture, artwork.transparent);
}

}  // namespace art
