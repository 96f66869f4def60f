/*
 * Hands an address to SDL and turns its status code into a bool, logging SDL's error text on
 * failure.
 */
#include "platform/ads/url_opener.h"

#include <SDL2/SDL.h>

#include "platform/core/log.h"

namespace skirmish::engine {

bool SdlUrlOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("UrlOpener: the system could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace skirmish::engine
