// Bitmaps from the program's resources.
#include "platform/gdi/dib_decoder.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/resource_name.h"
#include "platform/resources.h"

using namespace platform::gdi;

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name)
{
    std::string key = ResourceName(name);
    const platform::Resource* resource = platform::FindResource(key.c_str(), platform::ResourceType::Bitmap);
    Bitmap bitmap;
    if (!resource || !DecodeBmpFile(resource->data, resource->size, &bitmap.surface))
        return 0;
    bitmap.resourceName = resource->name;
    return AddObject(std::move(bitmap));
}
