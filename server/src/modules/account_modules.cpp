/*
 * Reads an account's two module switches from the account_modules table, one row lookup per
 * module.
 */
#include "modules/account_modules.hpp"

namespace tevra::modules {

namespace {

bool is_enabled(storage::Connection& connection, std::string_view user_id,
                std::string_view module) {
  auto query =
      connection.prepare("SELECT enabled FROM account_modules WHERE user_id = ? AND module = ?");
  query.bind_all(user_id, module);
  // No row counts as on, so an account with no rows has both modules; a row holding 0 turns that
  // module off.
  return !query.step() || query.column_int(0) != 0;
}

}  // namespace

ModuleSwitches load_module_switches(storage::Connection& connection, std::string_view user_id) {
  return {is_enabled(connection, user_id, kStudy), is_enabled(connection, user_id, kProjects)};
}

}  // namespace tevra::modules
