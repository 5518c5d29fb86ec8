/*
 * Maps each study level to its display label by position in a fixed table, and builds the
 * level-to-label JSON object from that table.
 */
#include "study/levels.hpp"

#include <array>
#include <string>

namespace tevra::study {

namespace {

constexpr std::array<std::string_view, kMaxLevel> kLabels{
    "Rank E", "Rank E+", "Rank D", "Rank D+", "Rank C",
    "Rank C+", "Rank B", "Rank B+", "Rank A", "Rank S",
};

}  // namespace

std::string_view level_label(int level) {
  // Level 1 reads index 0; a level outside 1 to 10 makes at() throw std::out_of_range.
  return kLabels.at(static_cast<std::size_t>(level - kMinLevel));
}

nlohmann::json level_labels_json() {
  nlohmann::json labels = nlohmann::json::object();
  for (int level = kMinLevel; level <= kMaxLevel; ++level) {
    labels[std::to_string(level)] = level_label(level);
  }
  return labels;
}

}  // namespace tevra::study
