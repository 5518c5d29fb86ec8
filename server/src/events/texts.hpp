#pragma once
// Texts the event stream answers with. They reach the user as they stand.

#include <string_view>

namespace tevra::events::texts {

inline constexpr std::string_view kAccountStreamsFull =
    "Há conexões ao vivo demais abertas nesta conta. Feche outras janelas do app e tente "
    "novamente.";
inline constexpr std::string_view kServerStreamsFull =
    "O servidor está com conexões ao vivo demais agora. Tente novamente em instantes.";

}  // namespace tevra::events::texts
