// The loaded catalogue as one JSON object.
#pragma once

#include <string>

// The counters and every record from 0 up to and including its counter, as
// the store holds them after LoadCatalogue.
std::string CatalogueJson();
