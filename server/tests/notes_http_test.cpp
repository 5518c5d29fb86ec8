// Notes over real HTTP: accent- and case-insensitive prefix search, typed
// text that looks like search syntax, pinned notes first, tags and their
// counts, filters, one account never touching another's notes, and the
// answers to bad input.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/api_client.hpp"
#include "support/test_server.hpp"

namespace tevra::test_support {
namespace {

using nlohmann::json;
using Titles = std::vector<std::string>;

// An empty query string gives plain "/notes"; any other is appended after "?".
std::string notes_path(const std::string& query_string) {
  return query_string.empty() ? "/notes" : "/notes?" + query_string;
}

std::string search_path(const std::string& typed) {
  // The typed text is percent-encoded into q, so quotes, spaces and operators reach the server
  // exactly as typed.
  return notes_path("q=" + httplib::detail::encode_query_param(typed));
}

// Each test gets a fresh server and one signed-up account. The helpers read through that account
// or through the client passed to them.
class NotesTest : public ::testing::Test {
protected:
  json create(const json& body) {
    auto reply = ana.post("/notes", body);
    // Throwing ends the test with the refusal's body when a setup note is not created, since every
    // later check would rest on that note.
    if (reply.status != 201) throw std::runtime_error("note refused: " + reply.body.dump());
    return reply.body;
  }

  Titles titles(ApiClient& client, const std::string& path) {
    auto reply = client.get(path);
    EXPECT_EQ(reply.status, 200) << path << " " << reply.body.dump();
    Titles found;
    // Titles keep the order the server returned, for tests that check ordering; sorted_titles
    // sorts them for tests that check only which notes match.
    for (const auto& note : reply.body) found.push_back(note["title"]);
    return found;
  }

  Titles sorted_titles(const std::string& path) {
    Titles found = titles(ana, path);
    std::sort(found.begin(), found.end());
    return found;
  }

  TestServer server;
  ApiClient ana{server, server.sign_up("Ana")};
};

TEST_F(NotesTest, SearchIgnoresAccentsAndCaseAndCompletesTheLastWord) {
  create({{"title", "Plano de ação"}, {"content", "Revisar a ação corretiva amanhã."}});
  create({{"title", "Viagem"}, {"content", "Voo para São Paulo na sexta."}});
  create({{"title", "Cálculo"}, {"content", "Uma função contínua em cada ponto."}});
  create({{"title", "Equipe"}, {"content", "Pauta da semana."}, {"tags", {"reunião", "trabalho"}}});

  struct Case {
    std::string typed;
    Titles expected;  // sorted
  };
  // Matching ignores accents, case and word order, completes the last word as a prefix ("fun",
  // "contin") and also searches tags. Every word must match the same note, so "sao acao", whose
  // words sit in different notes, finds nothing.
  const std::vector<Case> cases{
      {"acao", {"Plano de ação"}},
      {"AÇÃO", {"Plano de ação"}},
      {"Sao Paulo", {"Viagem"}},
      {"paulo sao", {"Viagem"}},
      {"fun", {"Cálculo"}},
      {"funcao contin", {"Cálculo"}},
      {"calculo", {"Cálculo"}},
      {"reuniao", {"Equipe"}},
      {"\"sao paulo\"", {"Viagem"}},
      {"sao acao", {}},
      {"inexistente", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sorted_titles(search_path(c.typed)), c.expected) << c.typed;
  }
}

TEST_F(NotesTest, TypedSearchSyntaxIsReadAsPlainWords) {
  create({{"title", "Near and far"}, {"content", "and or not"}});
  create({{"title", "Outra"}, {"content", "estrela"}});
  // Each of these would break or be misread if it reached the search as query syntax; every one
  // must still give 200 and an array.
  const std::vector<std::string> typed{
      "\"",   "*",     "NEAR", "AND", "-",         "NOT estrela", "title:near", "(near",
      "^far", "a\"b",  "near(", "OR",  "estrela -", "{content}: x", "NEAR(near far, 2)"};
  for (const auto& text : typed) {
    auto reply = ana.get(search_path(text));
    EXPECT_EQ(reply.status, 200) << text << " " << reply.body.dump();
    EXPECT_TRUE(reply.body.is_array()) << text;
  }
  // Operators match as words, never as syntax.
  EXPECT_EQ(sorted_titles(search_path("NOT estrela")), Titles{});
  EXPECT_EQ(sorted_titles(search_path("AND")), Titles{"Near and far"});
  // Text with no word at all does not narrow the list.
  EXPECT_EQ(sorted_titles(search_path("\" * -")), (Titles{"Near and far", "Outra"}));
}

TEST_F(NotesTest, PinnedNotesComeFirstThenBestMatchOrNewest) {
  create({{"title", "Antiga"}, {"content", "mercado"}});
  create({{"title", "Fixada"}, {"content", "uma menção a mercado"}, {"pinned", true}});
  create({{"title", "Recente"}, {"content", "mercado mercado mercado"}});
  // The pinned note leads both the plain list and the search. After it the plain list goes newest
  // first, and in the search the newest note also has the most matches, so both orders agree.
  EXPECT_EQ(titles(ana, "/notes"), (Titles{"Fixada", "Recente", "Antiga"}));
  EXPECT_EQ(titles(ana, search_path("mercado")), (Titles{"Fixada", "Recente", "Antiga"}));
  EXPECT_EQ(titles(ana, notes_path("pinned=true")), Titles{"Fixada"});
}

TEST_F(NotesTest, TagsKeepTypedOrderAndAreCountedPerNote) {
  auto note = create({{"title", "A"}, {"tags", {" estudo ", "", "prova", "estudo"}}});
  // Tags are trimmed and empty ones dropped, but their typed order and duplicates are kept.
  EXPECT_EQ(note["tags"], json({"estudo", "prova", "estudo"}));
  create({{"title", "B"}, {"tags", {"estudo"}}, {"category", "ideia"}});
  create({{"title", "C"}, {"category", "ideia"}});

  auto tags = ana.get("/notes/tags");
  ASSERT_EQ(tags.status, 200);
  // Counts are per note: A lists estudo twice and B once, yet estudo counts 2.
  EXPECT_EQ(tags.body["tags"],
            json::parse(R"([{"name":"estudo","count":2},{"name":"prova","count":1}])"));

  EXPECT_EQ(sorted_titles(notes_path("tag=estudo")), (Titles{"A", "B"}));
  EXPECT_EQ(sorted_titles(notes_path("category=ideia")), (Titles{"B", "C"}));
  // Filters combine so that all must hold. Tag matching is case-sensitive, so "Estudo" finds
  // nothing.
  EXPECT_EQ(sorted_titles(notes_path("tag=estudo&category=ideia")), Titles{"B"});
  EXPECT_EQ(sorted_titles(notes_path("tag=Estudo")), Titles{});

  // Rewriting a note's tags moves its counts and its search words.
  ASSERT_EQ(ana.put("/notes/" + note["id"].get<std::string>(), {{"tags", json::array()}}).status,
            200);
  // Clearing A's tags leaves estudo with B's single count and removes prova from both the counts
  // and the search.
  EXPECT_EQ(ana.get("/notes/tags").body["tags"],
            json::parse(R"([{"name":"estudo","count":1}])"));
  EXPECT_EQ(sorted_titles(search_path("prova")), Titles{});
}

TEST_F(NotesTest, CreateFillsDefaultsAndUpdateChangesOnlyWhatIsSent) {
  auto note = create({{"title", "   "}, {"content", "  só o texto  "}});
  // A blank title becomes "Sem título", content is trimmed, and category, pinned and tags get
  // their defaults.
  EXPECT_EQ(note["title"], "Sem título");
  EXPECT_EQ(note["content"], "só o texto");
  EXPECT_EQ(note["category"], "geral");
  EXPECT_EQ(note["pinned"], false);
  EXPECT_EQ(note["tags"], json::array());

  const std::string path = "/notes/" + note["id"].get<std::string>();
  auto pinned = ana.put(path, {{"pinned", true}});
  ASSERT_EQ(pinned.status, 200);
  EXPECT_EQ(pinned.body["pinned"], true);
  // A PUT that sends only pinned leaves the content as it was.
  EXPECT_EQ(pinned.body["content"], "só o texto");

  auto edited = ana.put(path, {{"title", "Título"}, {"content", "novo"}, {"tags", {"x"}},
                               {"category", "diario"}, {"pinned", false}});
  ASSERT_EQ(edited.status, 200);
  EXPECT_EQ(edited.body["title"], "Título");
  EXPECT_EQ(edited.body["category"], "diario");
  EXPECT_EQ(edited.body["created_at"], note["created_at"]);
  // The search follows edits: the new content matches and the old word no longer does.
  EXPECT_EQ(sorted_titles(search_path("novo")), Titles{"Título"});
  EXPECT_EQ(sorted_titles(search_path("texto")), Titles{});

  EXPECT_EQ(ana.del(path).status, 204);
  EXPECT_EQ(titles(ana, "/notes"), Titles{});
  EXPECT_EQ(sorted_titles(search_path("novo")), Titles{});
  // A second delete of the same note answers 404.
  EXPECT_EQ(ana.del(path).status, 404);

  auto keys = ana.recent_event_keys();
  // Each change also leaves its event among the account's recent events.
  for (const std::string key : {"NOTE.CREATED", "NOTE.UPDATED", "NOTE.DELETED"}) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  }
}

TEST_F(NotesTest, AnotherAccountNeitherSeesNorChangesANote) {
  auto note = create({{"title", "Segredo"}, {"content", "senha do cofre"}, {"tags", {"cofre"}}});
  ApiClient bia{server, server.sign_up("Bia")};
  const std::string path = "/notes/" + note["id"].get<std::string>();

  EXPECT_EQ(titles(bia, "/notes"), Titles{});
  EXPECT_EQ(titles(bia, search_path("cofre")), Titles{});
  EXPECT_EQ(titles(bia, notes_path("tag=cofre")), Titles{});
  EXPECT_EQ(bia.get("/notes/tags").body["tags"], json::array());
  // The other account's writes answer 404, and the owner's search afterwards still finds the note
  // under its original title.
  EXPECT_EQ(bia.put(path, {{"title", "roubada"}}).status, 404);
  EXPECT_EQ(bia.del(path).status, 404);

  EXPECT_EQ(titles(ana, search_path("cofre")), Titles{"Segredo"});
}

TEST_F(NotesTest, BadInputIsRefusedWithAClearAnswer) {
  struct Case {
    std::string what;
    json body;
    std::string member;
  };
  json thousand_tags = json::array();
  for (int i = 0; i < 1000; ++i) thousand_tags.push_back("tag" + std::to_string(i));
  // Each bad body must give 422 with the offending member second in loc. The over-limit values are
  // one past each limit: content of 100,001 characters, a title of 501 and a tag of 61.
  const std::vector<Case> cases{
      {"text over the limit", {{"content", std::string(100001, 'a')}}, "content"},
      {"1,000 tags", {{"tags", thousand_tags}}, "tags"},
      {"a tag too long", {{"tags", {std::string(61, 't')}}}, "tags"},
      {"a tag that is not text", {{"tags", {1}}}, "tags"},
      {"unknown category", {{"category", "receita"}}, "category"},
      {"title too long", {{"title", std::string(501, 'x')}}, "title"},
      {"pinned as text", {{"pinned", "sim"}}, "pinned"},
      {"unknown member", {{"cor", "azul"}}, "cor"},
  };
  for (const auto& c : cases) {
    auto reply = ana.post("/notes", c.body);
    ASSERT_EQ(reply.status, 422) << c.what << " " << reply.body.dump();
    EXPECT_EQ(reply.body["detail"][0]["loc"][1], c.member) << c.what;
  }
  // A 1 MiB body is refused as too large with 413, rather than answered with 422.
  EXPECT_EQ(ana.post("/notes", {{"content", std::string(1 << 20, 'a')}}).status, 413);

  auto note = create({{"title", "Ok"}});
  // An empty PUT has nothing to change and is refused; unknown category and pinned values in the
  // query are refused as well.
  EXPECT_EQ(ana.put("/notes/" + note["id"].get<std::string>(), json::object()).status, 422);
  EXPECT_EQ(ana.get(notes_path("category=receita")).status, 422);
  EXPECT_EQ(ana.get(notes_path("pinned=talvez")).status, 422);
  // None of the refused requests created a note.
  EXPECT_EQ(titles(ana, "/notes"), Titles{"Ok"});
}

}  // namespace
}  // namespace tevra::test_support
