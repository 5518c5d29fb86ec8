#include "core/page/host_event.hpp"

namespace tevra {

std::string host_event_script(std::string_view name, const nlohmann::json& detail) {
  // ensure_ascii keeps U+2028 and U+2029, line breaks to older JavaScript
  // parsers, out of the literals.
  const auto literal = [](const nlohmann::json& value) {
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  };
  return "window.dispatchEvent(new CustomEvent(" + literal(std::string(name)) + ", { detail: " + literal(detail) +
         " }));";
}

}  // namespace tevra
