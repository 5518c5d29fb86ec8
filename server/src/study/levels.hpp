#pragma once
// The study levels, 1 to 10, and the label each is shown with.

#include <string_view>

#include <nlohmann/json.hpp>

namespace tevra::study {

inline constexpr int kMinLevel = 1;
inline constexpr int kMaxLevel = 10;

// The label of a level in range ("Rank E" ... "Rank S").
std::string_view level_label(int level);

// {"1": "Rank E", ..., "10": "Rank S"}.
nlohmann::json level_labels_json();

}  // namespace tevra::study
