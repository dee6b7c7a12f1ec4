// The loaded catalogue as one JSON object.
#pragma once

#include <cstdio>

// Writes the counters and every record from 0 up to and including its
// counter, as the store holds them after LoadCatalogue. False when the
// stream failed.
bool WriteCatalogueJson(std::FILE* out);
