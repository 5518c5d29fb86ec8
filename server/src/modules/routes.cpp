/*
 * Registers the route that tells the caller which optional modules their account has.
 */
#include "modules/routes.hpp"

#include "modules/account_modules.hpp"

namespace tevra::modules {

void add_module_routes(http::Router& router, storage::Database& database) {
  // The default options mean a bearer token and no body, which is what makes context.session()
  // available in this handler.
  router.add(http::Method::get, "/modules", {}, [&database](http::RequestContext& context) {
    auto switches = database.read([&](storage::Connection& connection) {
      return load_module_switches(connection, context.session().user_id);
    });
    context.reply(
        200,
        {{"modules",
          {{std::string(kStudy), switches.study}, {std::string(kProjects), switches.projects}}}});
  });
}

}  // namespace tevra::modules
