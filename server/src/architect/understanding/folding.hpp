#pragma once
// Folding of Portuguese text for matching what the user wrote: ASCII
// lower case with the accents of Latin letters dropped ("Relatório" and
// "relatorio" fold alike). Other characters are kept as they are.

#include <string>
#include <string_view>

namespace tevra::architect {

std::string fold(std::string_view text);

}  // namespace tevra::architect
