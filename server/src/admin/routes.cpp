/*
 * Registers GET /admin/access, which reads the session user's capabilities in one database read
 * and replies 200 with them.
 */
#include "admin/routes.hpp"

#include "admin/capabilities.hpp"

namespace tevra::admin {

void add_admin_routes(http::Router& router, storage::Database& database) {
  router.add(http::Method::get, "/admin/access", {}, [&database](http::RequestContext& context) {
    auto capabilities = database.read([&](storage::Connection& connection) {
      return capabilities_of(connection, context.session().user_id);
    });
    context.reply(200, {{"capabilities", capabilities}});
  });
}

}  // namespace tevra::admin
