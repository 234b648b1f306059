/*
 * Holds the asset root in one string, filled on first use from a non-empty OUTSKIRTS_ASSETS or
 * else the compiled-in default. Resolve reads it on each call, so SetRoot affects later paths
 * only.
 */
#include "engine/data/AssetPaths.h"

#include <cstdlib>

#ifndef OUTSKIRTS_ASSET_DIR
#define OUTSKIRTS_ASSET_DIR "assets"
#endif

namespace {
std::string& RootRef() {
    static std::string root = [] {
        const char* env = std::getenv("OUTSKIRTS_ASSETS");
        return std::string(env && *env ? env : OUTSKIRTS_ASSET_DIR);
    }();
    return root;
}
}  // namespace

const std::string& AssetPaths::Root() { return RootRef(); }
void AssetPaths::SetRoot(std::string root) { RootRef() = std::move(root); }
std::string AssetPaths::Resolve(const std::string& relative) { return RootRef() + "/" + relative; }
