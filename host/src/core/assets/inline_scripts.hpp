#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tevra {

// The text of every inline <script> element of an HTML document (script
// elements without a src attribute, outside comments), with line breaks
// normalised to "\n" as the HTML parser does, so that their SHA-256 matches
// what the web view hashes when it checks the content policy.
std::vector<std::string> inline_scripts(std::string_view html);

}  // namespace tevra
