/*
 * Answers the asset folder fixed at build time, or the relative "assets".
 */
#include "platform/asset/SourceAssets.h"

#ifndef QM_SOURCE_ASSET_DIR
#define QM_SOURCE_ASSET_DIR "assets"
#endif

namespace platform {

std::filesystem::path SourceAssetDirectory() { return QM_SOURCE_ASSET_DIR; }

}  // namespace platform
