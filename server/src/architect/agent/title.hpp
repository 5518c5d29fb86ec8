#pragma once
// A conversation's automatic title, made from its first exchange with no
// model: the user's words, tidied and cut short.

#include <string>
#include <string_view>

namespace tevra::architect {

inline constexpr std::size_t kMaxTitleLength = 48;  // characters

// The first line of the user's text (else the assistant's), its spaces
// collapsed, trailing punctuation dropped, first letter capitalised, cut at
// a word to at most kMaxTitleLength characters with "…". "Nova conversa"
// when both are blank.
std::string conversation_title(std::string_view user_text, std::string_view assistant_text);

}  // namespace tevra::architect
