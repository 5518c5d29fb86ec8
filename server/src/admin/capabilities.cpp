/*
 * Reads and grants staff capabilities kept as rows of staff_capabilities, one row per user and
 * capability. capabilities_of gathers the stored rows and then walks kCapabilities, so its result
 * follows the console's order.
 */
#include "admin/capabilities.hpp"

#include <algorithm>

namespace tevra::admin {

std::vector<std::string> capabilities_of(storage::Connection& connection,
                                         std::string_view user_id) {
  auto query = connection.prepare("SELECT capability FROM staff_capabilities WHERE user_id = ?");
  query.bind_all(user_id);
  std::vector<std::string> granted;
  while (query.step())
    granted.push_back(query.column_text(0));
  std::vector<std::string> ordered;
  // Walking kCapabilities rather than the rows drops stored names it does not list and yields each
  // listed one at most once.
  for (std::string_view capability : kCapabilities) {
    if (std::find(granted.begin(), granted.end(), capability) != granted.end()) {
      ordered.emplace_back(capability);
    }
  }
  return ordered;
}

void grant_all_capabilities(storage::Connection& connection, std::string_view user_id) {
  auto insert = connection.prepare(
      "INSERT OR IGNORE INTO staff_capabilities (user_id, capability) VALUES (?, ?)");
  for (std::string_view capability : kCapabilities) {
    insert.bind_all(user_id, capability);
    insert.run();
    insert.reset();
  }
}

}  // namespace tevra::admin
