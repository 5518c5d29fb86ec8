/*
 * Runs the make-staff command. It stops if the data directory has no database file; otherwise it
 * opens the database and normalizes the e-mail. Within one database.write call it finds that
 * account and grants it every admin capability, then writes one line to out or err.
 */
#include "app/make_staff.hpp"

#include <filesystem>

#include "admin/capabilities.hpp"
#include "auth/accounts.hpp"
#include "auth/email.hpp"
#include "storage/database.hpp"

namespace tevra::app {

int make_staff(const MakeStaffCommand& command, std::ostream& out, std::ostream& err) {
  auto path = database_path(command.data_dir);
  if (!std::filesystem::exists(path)) {
    err << "No tevra-server database at " << path.string() << "\n";
    return 1;
  }
  storage::Database database(path.string());
  std::string email = auth::normalize_email(command.email);
  bool granted = database.write([&](storage::Connection& connection) {
    auto account = auth::find_account_by_email(connection, email);
    // An unknown address grants nothing, and this false is what the check below reports.
    if (!account) return false;
    admin::grant_all_capabilities(connection, account->id);
    return true;
  });
  if (!granted) {
    err << "No account with the e-mail address " << email << "\n";
    return 1;
  }
  out << "Granted every admin capability to " << email << "\n";
  return 0;
}

}  // namespace tevra::app
