/*
 * Registers the project endpoints on the router. Each handler reads and checks its body before
 * touching storage. Reads run in database.read. Changes run in events::write_and_publish, whose
 * callback writes through the connection and queues events in the outbox. Each handler resolves
 * the project with require_project inside that same callback. New tasks are made through the
 * board's own card functions, and linking an existing card also credits the card's past minutes to
 * the project through adopt_card_minutes.
 */
#include "projects/routes.hpp"

#include "board/changes.hpp"
#include "board/texts.hpp"
#include "common/time.hpp"
#include "http/api_error.hpp"
#include "http/json_fields.hpp"
#include "projects/credit.hpp"
#include "projects/detail.hpp"
#include "projects/levels.hpp"
#include "projects/project_input.hpp"
#include "projects/projects.hpp"
#include "projects/texts.hpp"

namespace tevra::projects {

namespace {

// A new task is a board card first; its energy cost is refused as the board refuses it.
board::Card create_task_card(storage::Connection& connection, events::Outbox& outbox,
                             std::string_view user_id, const NewTask& task, std::int64_t now) {
  board::Creation created = board::create_card(connection, outbox, user_id, task.card, now);
  // An empty card is answered with a 409 that names stamina_insufficient and carries the cost
  // needed and the stamina on hand.
  if (!created.card) {
    throw http::ApiError(409, nlohmann::json{{"message", board::texts::kStaminaInsufficient},
                                             {"reason", "stamina_insufficient"},
                                             {"needed", created.stamina_cost},
                                             {"stamina_current", created.stamina.current}});
  }
  board::Card card = *created.card;
  // The description and labels are applied as edits after creation, each passing false as the last
  // argument.
  if (!task.desc.empty()) {
    card = board::edit_card(connection, outbox, user_id, card, {.desc = task.desc}, false);
  }
  // read_labels has already removed repeats without regard to ASCII case, so each add_label call
  // gets a distinct name.
  for (const std::string& label : task.labels) {
    board::add_label(connection, outbox, user_id, card, label, false);
  }
  // Reading the card again returns it with the description and labels just applied, not the copy
  // from creation.
  return board::require_card(connection, user_id, card.id);
}

nlohmann::json link_card(storage::Connection& connection, events::Outbox& outbox,
                         std::string_view user_id, Project& project, std::string_view card_id,
                         std::int64_t now) {
  board::Card card = board::require_card(connection, user_id, card_id);
  // A card already in this same project returns progress built from an empty Progress, so a
  // repeated link gives no error and credits nothing twice.
  if (auto owner = project_of_card(connection, user_id, card.id)) {
    // A card held by another project is refused, not moved.
    if (owner->id != project.id) throw http::ApiError(409, texts::kCardInOtherProject);
    return progress_json(project, {});
  }
  insert_task_link(connection, project.id, {card.id, card.title, std::string(kProviderLinked)});
  outbox.add("PROJECT", "TASK_LINKED",
             {{"project_id", project.id}, {"card_id", card.id}, {"title", card.title}});
  // The card's own minutes are credited to the project. project is passed by non-const reference,
  // and progress_json reads it after adopt_card_minutes has run.
  Progress progress = adopt_card_minutes(connection, outbox, user_id, project, card.id,
                                         card.minutes, now);
  return progress_json(project, progress);
}

}  // namespace

void add_project_routes(http::Router& router, storage::Database& database, events::EventBus& bus) {
  using http::Method;
  using http::RequestContext;
  // Shared by every route that takes a JSON body.
  const http::RouteOptions json_body{.body = http::Body::json};

  // The handlers capture database and bus by reference, so both must outlive the router.
  router.add(Method::get, "/projects", {}, [&database](RequestContext& context) {
    auto projects = database.read([&](storage::Connection& connection) {
      return list_projects(connection, context.session().user_id);
    });
    nlohmann::json list = nlohmann::json::array();
    for (const Project& project : projects) list.push_back(project_summary_json(project));
    context.reply(200, list);
  });

  router.add(Method::get, "/projects/{project_id}", {}, [&database](RequestContext& context) {
    const std::string& user_id = context.session().user_id;
    auto detail = database.read([&](storage::Connection& connection) {
      // A missing project throws the 404 from inside the read call, before any detail is built.
      Project project = require_project(connection, user_id, context.path_param("project_id"));
      return project_detail_json(connection, user_id, project);
    });
    context.reply(200, detail);
  });

  router.add(Method::post, "/projects", json_body, [&database, &bus](RequestContext& context) {
    // Checked before any write starts, so a bad body never opens one. read_new_project guarantees
    // that name is set, which the *fields.name below relies on.
    ProjectFields fields = read_new_project(context.body());
    const std::string& user_id = context.session().user_id;
    auto project = events::write_and_publish(
        database, bus, user_id, [&](storage::Connection& connection, events::Outbox& outbox) {
          Project created =
              insert_project(connection, user_id, *fields.name, fields.description.value_or(""));
          outbox.add("PROJECT", "CREATED", {{"project_id", created.id}, {"name", created.name}});
          return created;
        });
    context.reply(201, project_summary_json(project));
  });

  router.add(Method::patch, "/projects/{project_id}", json_body,
             [&database, &bus](RequestContext& context) {
               ProjectFields fields = read_project_change(context.body());
               const std::string& user_id = context.session().user_id;
               auto project = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     Project project =
                         require_project(connection, user_id, context.path_param("project_id"));
                     // Only the fields that were sent change; a sent empty description replaces
                     // the old one with empty text.
                     if (fields.name) project.name = *fields.name;
                     if (fields.description) project.description = *fields.description;
                     save_project(connection, project);
                     outbox.add("PROJECT", "UPDATED",
                                {{"project_id", project.id}, {"name", project.name}});
                     return project;
                   });
               context.reply(200, project_summary_json(project));
             });

  router.add(Method::post, "/projects/{project_id}/tasks", json_body,
             [&database, &bus](RequestContext& context) {
               NewTask task = read_new_task(context.body());
               const std::string& user_id = context.session().user_id;
               auto card = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     // The project is resolved before the card is created, so a missing project
                     // throws its 404 before any card exists.
                     Project project =
                         require_project(connection, user_id, context.path_param("project_id"));
                     board::Card card =
                         create_task_card(connection, outbox, user_id, task, common::unix_now());
                     // Created tasks are stored with provider created, and unlike linked cards
                     // they get no adopt_card_minutes call.
                     insert_task_link(connection, project.id,
                                      {card.id, card.title, std::string(kProviderCreated)});
                     outbox.add("PROJECT", "TASK_CREATED",
                                {{"project_id", project.id},
                                 {"card_id", card.id},
                                 {"title", card.title}});
                     return card;
                   });
               // The reply wraps the board's card JSON under a "card" key.
               context.reply(201, {{"card", board::card_json(card)}});
             });

  router.add(Method::post, "/projects/{project_id}/tasks/link", json_body,
             [&database, &bus](RequestContext& context) {
               std::string card_id = read_card_link(context.body());
               const std::string& user_id = context.session().user_id;
               auto progress = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     Project project =
                         require_project(connection, user_id, context.path_param("project_id"));
                     return link_card(connection, outbox, user_id, project, card_id,
                                      common::unix_now());
                   });
               // Answers 200 both for a new link and for a card that was already in this project.
               context.reply(200, progress);
             });

  router.add(Method::post, "/projects/{project_id}/goals", json_body,
             [&database, &bus](RequestContext& context) {
               NewGoal input = read_new_goal(context.body());
               const std::string& user_id = context.session().user_id;
               auto goal = events::write_and_publish(
                   database, bus, user_id,
                   [&](storage::Connection& connection, events::Outbox& outbox) {
                     Project project =
                         require_project(connection, user_id, context.path_param("project_id"));
                     // The target must lie strictly above the current total: with 300 minutes
                     // credited, 300 is refused and 301 is accepted. This check lives here because
                     // read_new_goal cannot see the total.
                     if (input.target_minutes <= project.total_minutes) {
                       throw http::ApiError::invalid(
                           {http::value_issue("target_minutes", texts::kTargetNotAhead)});
                     }
                     // The reward comes from the distance at creation: a target of 900 over a
                     // total of 300 is 600 ahead, which gives 100 points, capped at 50.
                     Goal goal = insert_goal(connection, project.id, input.title,
                                             input.target_minutes,
                                             goal_reward(input.target_minutes, project.total_minutes));
                     outbox.add("PROJECT", "GOAL_CREATED",
                                {{"project_id", project.id},
                                 {"goal_id", goal.id},
                                 {"title", goal.title},
                                 {"target_minutes", goal.target_minutes},
                                 {"reward_exp", goal.reward_exp}});
                     return goal;
                   });
               context.reply(201, goal_json(goal));
             });
}

}  // namespace tevra::projects
