#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tevra {

// The path of the shell document, which also answers every path that is not
// in the table, so that reloads on any client route keep working.
inline constexpr std::string_view kShellDocumentPath = "/index.html";

// One packed file: its absolute path, where its brotli stream sits in the
// blob, and what it decompresses to.
struct AssetEntry {
  std::string_view path;          // "/index.html", "/assets/index-<hash>.js", ...
  std::size_t offset;             // start of the compressed bytes in the blob
  std::size_t compressed_size;    // length of the compressed bytes
  std::size_t original_size;      // length after decompression
  std::string_view content_type;  // served Content-Type
};

// The files built into the executable, looked up by request path.
class AssetTable {
 public:
  // `entries` must be sorted by path, lie inside `blob` and include the shell
  // document; otherwise std::invalid_argument.
  AssetTable(std::span<const AssetEntry> entries, std::span<const unsigned char> blob);

  // The entry for an exact table path, or nullptr.
  const AssetEntry* find(std::string_view path) const;

  // The entry that answers a request path (see table_path_for_request).
  const AssetEntry& resolve(std::string_view request_path) const;

  // The decompressed bytes of an entry.
  std::string read(const AssetEntry& entry) const;

  std::span<const AssetEntry> entries() const { return entries_; }

 private:
  std::span<const AssetEntry> entries_;
  std::span<const unsigned char> blob_;
};

// Reduces a request path to the table key it may name: query and fragment
// are dropped; "/" becomes the shell document; a path with "..", a percent
// escape, a backslash or a NUL is never looked up and gets the shell document.
std::string_view table_path_for_request(std::string_view request_path);

}  // namespace tevra
