/*
 * Registers the notes HTTP routes on the router. Query parameters and bodies are validated before
 * any database work; reads run in database.read, while changes run through
 * events::write_and_publish, which receives the transaction's connection and outbox. Results are
 * answered through note_json. A note that is missing or belongs to another account gives the same
 * 404.
 */
#include "notes/routes.hpp"

#include "http/api_error.hpp"
#include "http/query.hpp"
#include "notes/note_input.hpp"
#include "notes/notes.hpp"
#include "notes/texts.hpp"

namespace tevra::notes {

namespace {

// A query parameter, with an empty value read as absent (the app leaves
// unset filters out, but a cleared field may still arrive empty).
std::optional<std::string> filled_param(const httplib::Request& request, std::string_view name) {
  // An empty value such as "?tag=" counts as no filter, not as a filter for an empty tag.
  auto value = http::query_text(request, name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// Reports the problem as a value_error located at ("query", name), in the same form a body value
// issue takes.
[[noreturn]] void bad_param(std::string_view name, std::string_view message) {
  throw http::ApiError::invalid({{{"query", std::string(name)}, std::string(message), "value_error"}});
}

// q, tag and category are taken as sent. pinned accepts only the exact texts "true" and "false",
// so "1" or "True" give a 422 rather than being read as false.
NoteFilter read_filter(const httplib::Request& request) {
  NoteFilter filter{filled_param(request, "q"), filled_param(request, "tag"),
                    filled_param(request, "category"), std::nullopt};
  if (filter.category && !is_category(*filter.category)) {
    bad_param("category", texts::kBadCategory);
  }
  if (auto pinned = filled_param(request, "pinned")) {
    if (*pinned != "true" && *pinned != "false") bad_param("pinned", texts::kPinnedMustBeBoolean);
    filter.pinned = *pinned == "true";
  }
  return filter;
}

}  // namespace

// The handlers capture database and bus by reference, so both must outlive the router.
void add_note_routes(http::Router& router, storage::Database& database, events::EventBus& bus) {
  using http::Method;
  using http::RequestContext;
  const http::RouteOptions json_body{.body = http::Body::json};

  router.add(Method::get, "/notes", {}, [&database](RequestContext& context) {
    // Read before the database call, so a bad parameter fails without opening a read.
    NoteFilter filter = read_filter(context.request());
    auto notes = database.read([&](storage::Connection& connection) {
      return list_notes(connection, context.session().user_id, filter);
    });
    nlohmann::json list = nlohmann::json::array();
    for (const Note& note : notes) list.push_back(note_json(note));
    context.reply(200, list);
  });

  // Answered as {"tags": [{"name", "count"}, ...]}, in tag_counts' order.
  router.add(Method::get, "/notes/tags", {}, [&database](RequestContext& context) {
    auto counts = database.read([&](storage::Connection& connection) {
      return tag_counts(connection, context.session().user_id);
    });
    nlohmann::json tags = nlohmann::json::array();
    for (const TagCount& tag : counts) tags.push_back({{"name", tag.name}, {"count", tag.count}});
    context.reply(200, {{"tags", std::move(tags)}});
  });

  router.add(Method::post, "/notes", json_body, [&database, &bus](RequestContext& context) {
    // Validation and default filling run before the transaction, so a bad body never reaches
    // write_and_publish.
    NoteFields fields = read_new_note(context.body());
    const std::string& user_id = context.session().user_id;
    auto note = events::write_and_publish(
        database, bus, user_id, [&](storage::Connection& connection, events::Outbox& outbox) {
          return create_note(connection, outbox, user_id, fields);
        });
    context.reply(201, note_json(note));
  });

  router.add(Method::put, "/notes/{note_id}", json_body,
             [&database, &bus](RequestContext& context) {
               // Throws 422 before any write, including for an empty body.
               NoteFields fields = read_note_update(context.body());
               const std::string& user_id = context.session().user_id;
               auto note = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     auto updated = update_note(connection, outbox, user_id,
                                                context.path_param("note_id"), fields);
                     // Thrown inside the callback because update_note returns nothing both for a
                     // missing note and for another account's note; either way the client sees
                     // 404.
                     if (!updated) throw http::ApiError(404, texts::kNoteNotFound);
                     return *updated;
                   });
               context.reply(200, note_json(note));
             });

  router.add(Method::del, "/notes/{note_id}", {}, [&database, &bus](RequestContext& context) {
    const std::string& user_id = context.session().user_id;
    events::write_and_publish(
        database, bus, user_id, [&](storage::Connection& connection, events::Outbox& outbox) {
          // As with update, a foreign note and a missing one both give 404.
          if (!delete_note(connection, outbox, user_id, context.path_param("note_id"))) {
            throw http::ApiError(404, texts::kNoteNotFound);
          }
        });
    context.reply_no_content();
  });
}

}  // namespace tevra::notes
