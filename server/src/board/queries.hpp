#pragma once
// Statements the board's own files share, so each is written once: the
// one-off helpers prepare them per call, the card placer once for many cards.

#include <string_view>

namespace tevra::board {

// (user_id, list): the position that puts a card first or last in the list.
inline constexpr std::string_view kTopPosition =
    "SELECT COALESCE(MIN(position), 1) - 1 FROM cards"
    " WHERE user_id = ? AND list = ? AND archived_at IS NULL";
inline constexpr std::string_view kBottomPosition =
    "SELECT COALESCE(MAX(position), -1) + 1 FROM cards"
    " WHERE user_id = ? AND list = ? AND archived_at IS NULL";

// (user_id, name): the label of that name, ASCII case aside; id first.
inline constexpr std::string_view kFindLabelByName =
    "SELECT id, name, color FROM board_labels WHERE user_id = ? AND name = ? COLLATE NOCASE";

}  // namespace tevra::board
