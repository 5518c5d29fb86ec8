/*
 * Holds packed files as a table of entries that point into one brotli blob, and checks the table
 * once at construction so later lookups can rely on it. A request path is reduced to a table key
 * by table_path_for_request, found by binary search, and falls back to the shell document. read
 * decompresses an entry's bytes on every call.
 */
#include "core/assets/asset_table.hpp"

#include <algorithm>
#include <stdexcept>

#include "core/assets/brotli.hpp"

namespace tevra {

AssetTable::AssetTable(std::span<const AssetEntry> entries, std::span<const unsigned char> blob)
    : entries_(entries), blob_(blob) {
  auto by_path = [](const AssetEntry& a, const AssetEntry& b) { return a.path < b.path; };
  // Flags any neighbouring pair that is not strictly increasing, so this one check rejects both
  // out-of-order and duplicate paths; find's binary search depends on the order.
  if (std::adjacent_find(entries_.begin(), entries_.end(),
                         [&](const auto& a, const auto& b) { return !by_path(a, b); }) != entries_.end()) {
    throw std::invalid_argument("asset table entries are not sorted and unique");
  }
  for (const auto& entry : entries_) {
    // Written as compressed_size > size - offset so that a large offset plus size cannot wrap
    // around and pass the check.
    if (entry.offset > blob_.size() || entry.compressed_size > blob_.size() - entry.offset) {
      throw std::invalid_argument("asset table entry lies outside the blob: " + std::string(entry.path));
    }
  }
  if (!find(kShellDocumentPath)) throw std::invalid_argument("asset table has no shell document");
}

const AssetEntry* AssetTable::find(std::string_view path) const {
  auto match = std::lower_bound(entries_.begin(), entries_.end(), path,
                                [](const AssetEntry& entry, std::string_view key) { return entry.path < key; });
  return match != entries_.end() && match->path == path ? &*match : nullptr;
}

const AssetEntry& AssetTable::resolve(std::string_view request_path) const {
  if (const auto* entry = find(table_path_for_request(request_path))) return *entry;
  // Cannot be null, because the constructor rejects any table without the shell document.
  return *find(kShellDocumentPath);
}

std::string AssetTable::read(const AssetEntry& entry) const {
  return brotli_decompress(blob_.subspan(entry.offset, entry.compressed_size), entry.original_size);
}

std::string_view table_path_for_request(std::string_view request_path) {
  // Drops query and fragment, e.g. "/app?tab=2#top" becomes "/app"; "/a/../b" is then caught below
  // and gets the shell document.
  auto path = request_path.substr(0, request_path.find_first_of("?#"));
  bool suspicious = path.find("..") != std::string_view::npos ||
                    path.find_first_of(std::string_view("%\\\0", 3)) != std::string_view::npos;
  if (suspicious || path.empty() || path == "/") return kShellDocumentPath;
  return path;
}

}  // namespace tevra
