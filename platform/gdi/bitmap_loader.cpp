// Bitmaps from the program's resources. The resources never change while a
// table of them is installed, so each picture is decoded once and kept: a
// load after the first costs a copy of its pixels, not a decode.
#include <unordered_map>

#include "platform/gdi/dib_decoder.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/resource_name.h"
#include "platform/resources.h"

using namespace platform::gdi;

namespace {

// The pictures decoded from the installed table, by resource.
struct DecodedPictures {
    unsigned generation = 0;
    std::unordered_map<const platform::Resource*, platform::Surface> surfaces;
};

// The decoded picture of the resource, decoded now if it was not yet; null
// when the resource is no bitmap the decoder takes.
const platform::Surface* Decoded(const platform::Resource* resource)
{
    static DecodedPictures decoded;
    if (decoded.generation != platform::ResourceTableGeneration()) {
        decoded.surfaces.clear();
        decoded.generation = platform::ResourceTableGeneration();
    }
    auto found = decoded.surfaces.find(resource);
    if (found == decoded.surfaces.end()) {
        platform::Surface surface;
        if (!DecodeBmpFile(resource->data, resource->size, &surface))
            return nullptr;
        found = decoded.surfaces.emplace(resource, std::move(surface)).first;
    }
    return &found->second;
}

}  // namespace

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name)
{
    std::string key = ResourceName(name);
    const platform::Resource* resource = platform::FindResource(key.c_str(), platform::ResourceType::Bitmap);
    const platform::Surface* surface = resource ? Decoded(resource) : nullptr;
    if (!surface)
        return 0;
    Bitmap bitmap;
    bitmap.surface = *surface;
    bitmap.resourceName = resource->name;
    return AddObject(std::move(bitmap));
}
