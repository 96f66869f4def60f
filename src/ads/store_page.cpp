#include "ads/store_page.h"

#include "platform/ads/url_opener.h"
#include "platform/core/log.h"

namespace skirmish {

namespace {
// The store's page form for a package id (a setting of the house ads).
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";
constexpr std::size_t kMaxPackageId = 255;

bool IsIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}
}  // namespace

bool IsValidPackageId(std::string_view id) {
    if (id.empty() || id.size() > kMaxPackageId || id.front() == '.' || id.back() == '.' ||
        id.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : id) {
        if (!IsIdCharacter(c)) {
            return false;
        }
    }
    return true;
}

std::string StorePageUrl(std::string_view packageId) {
    return std::string(kStorePage) + std::string(packageId);
}

bool OpenStorePage(engine::UrlOpener& opener, std::string_view packageId) {
    if (!IsValidPackageId(packageId)) {
        // Quoted with its length: the id may hold characters that do not print.
        engine::Log::Warning("House ad: the package id '" + std::string(packageId) + "' (" +
                             std::to_string(packageId.size()) +
                             " bytes) is not letters, digits, dots and underscores; no store "
                             "page is opened");
        return false;
    }
    return opener.Open(StorePageUrl(packageId));
}

}  // namespace skirmish
