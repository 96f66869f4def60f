#pragma once

#include <string>
#include <string_view>

namespace skirmish {

namespace engine {
class UrlOpener;
}

// The store page of an advertised app, by its package id. The id comes from data, so it is
// checked before anything is opened: only letters, digits, dots and underscores (ASCII), at
// most 255 characters, not starting or ending with a dot and with no empty part. Anything else
// (a slash, a colon, a space, a quote, a letter outside ASCII) is refused, so an asset can never
// make the game open an address of its choosing.
bool IsValidPackageId(std::string_view packageId);

// The page's address for a valid id.
std::string StorePageUrl(std::string_view packageId);

// Opens the page through `opener` when the id is valid; a refused id is logged, naming it, and
// nothing is opened. True when the page was handed to the system.
bool OpenStorePage(engine::UrlOpener& opener, std::string_view packageId);

}  // namespace skirmish
