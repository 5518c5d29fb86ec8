#pragma once

#include <span>
#include <string_view>

#include "core/assets/asset_table.hpp"

namespace tevra {

// A client bundle packed at build time by tevra-pack-assets.
struct AssetBundle {
  AssetTable table;
  // SHA-256 (base64) of each inline script of the shell document.
  std::span<const std::string_view> inline_script_hashes;
};

// The bundle linked into this program (defined by the generated library).
const AssetBundle& bundled_assets();

}  // namespace tevra
