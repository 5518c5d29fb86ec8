#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tevra {

// The script that dispatches a host event into a page:
// window.dispatchEvent(new CustomEvent(name, { detail })), with the name and
// the detail written as JSON literals so that no value can change the script.
std::string host_event_script(std::string_view name, const nlohmann::json& detail);

}  // namespace tevra
