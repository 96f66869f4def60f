#include "platform/core/asset_failures.h"

#include "platform/core/asset_error.h"

namespace skirmish::engine {

void AssetFailures::Note(const std::exception& failure) {
    if (!first_ && dynamic_cast<const AssetError*>(&failure)) {
        first_ = failure.what();
    }
}

void AssetFailures::Note(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Note(e);
    } catch (...) {
        // Not an asset's failure: the hook's own report names it.
    }
}

}  // namespace skirmish::engine
