// The local agent's understanding of Portuguese requests, and the text it
// prints, without a server: phrase → tool and arguments, titles, pieces.

#include <gtest/gtest.h>

#include <string>

#include "architect/agent/run_stream.hpp"
#include "architect/agent/title.hpp"
#include "architect/tools/agent_text.hpp"
#include "architect/understanding/folding.hpp"
#include "architect/understanding/followups.hpp"
#include "architect/understanding/intents.hpp"
#include "board/cards.hpp"
#include "common/dates.hpp"

namespace tevra::architect {
namespace {

using nlohmann::json;

// Fixed reference day for understand(), so relative phrases such as "amanhã" or a day/month
// without a year resolve the same on every run. As the "10/01" case shows, a day/month already
// past rolls into the following year.
constexpr std::string_view kToday = "2026-12-13";

// One phrase and the tool it must select. args is checked as a subset, so a case lists only the
// arguments it cares about, and extra ones the parser adds do not fail it.
struct ToolCase {
  std::string_view message;
  std::string_view tool;
  json args;  // every member here must be in the call's arguments, equal
};

TEST(AgentIntentsTest, EachPhraseCallsItsToolWithItsArguments) {
  // Cases also pin defaults and mappings: Portuguese column names map to the board's list names
  // ("em andamento" → Doing, "concluído" → Done, "a fazer" → To Do), a card with no difficulty
  // given gets 2, and a title may itself contain "para" ("Preparar para a prova"), so the title
  // must not be cut at its first "para".
  const ToolCase cases[] = {
      {"crie uma tarefa Revisar relatório com dificuldade 3", "create_card",
       {{"title", "Revisar relatório"}, {"difficulty", 3}, {"list", "To Do"}}},
      {"Crie a tarefa \"Ligar para a Ana\" com dificuldade 5", "create_card",
       {{"title", "Ligar para a Ana"}, {"difficulty", 5}}},
      {"por favor, adicione um card Estudar cálculo de 8 pontos em andamento", "create_card",
       {{"title", "Estudar cálculo"}, {"difficulty", 8}, {"list", "Doing"}}},
      {"nova tarefa Pagar boleto para amanhã", "create_card",
       {{"title", "Pagar boleto"}, {"difficulty", 2}, {"due", "2026-12-14"}}},
      {"crie uma tarefa Entregar TCC até 20/12", "create_card",
       {{"title", "Entregar TCC"}, {"due", "2026-12-20"}}},
      {"crie uma tarefa Renovar passaporte para 10/01", "create_card",
       {{"title", "Renovar passaporte"}, {"due", "2027-01-10"}}},
      {"mova Revisar relatório para Doing", "update_card",
       {{"card", "Revisar relatório"}, {"list", "Doing"}}},
      {"passe o card Revisar relatório para concluído", "update_card",
       {{"card", "Revisar relatório"}, {"list", "Done"}}},
      {"mova o card Preparar para a prova para a fazer", "update_card",
       {{"card", "Preparar para a prova"}, {"list", "To Do"}}},
      {"conclua a tarefa Revisar relatório", "update_card",
       {{"card", "Revisar relatório"}, {"list", "Done"}}},
      {"marque Revisar relatório como concluída", "update_card",
       {{"card", "Revisar relatório"}, {"list", "Done"}}},
      {"apague o card Pagar boleto do quadro", "delete_card", {{"card", "Pagar boleto"}}},
      {"Finalizar sprint: finalize a sprint atual do meu quadro, movendo todas as tarefas de Done "
       "para o histórico da sprint. Execute as recompensas previstas na finalização e mostre o "
       "resumo.",
       "finalize_sprint", json::object()},
      {"quantas sprints já fiz?", "view_sprints", json::object()},
      {"Cards atrasados", "get_overdue_cards", json::object()},
      {"o que vence amanhã?", "find_cards_by_due", {{"days", 1}}},
      {"quais tarefas vencem nos próximos 3 dias", "find_cards_by_due", {{"days", 3}}},
      {"Status", "get_player_status", json::object()},
      {"quanta energia eu tenho?", "check_stamina", json::object()},
      {"Resumo do board", "view_board", json::object()},
      {"O que concluí esta semana?", "query_events",
       {{"days", 7}, {"event_type", "CARD"}, {"event", "COMPLETED"}}},
      {"quais são minhas metas?", "list_active_quests", json::object()},
      {"metas recorrentes", "list_recurring_quests", json::object()},
      {"como vão minhas rotinas?", "list_recurring_quests", json::object()},
      {"mostre meu histórico de pontos", "get_exp_log", json::object()},
      {"de onde vieram meus pontos?", "get_exp_log", json::object()},
      {"já cumpri a meta do dia?", "check_daily_survival", json::object()},
      {"minha sequência está em risco?", "check_daily_survival", json::object()},
      {"tenho alguma penalidade?", "get_active_penalties", json::object()},
      {"meus pontos", "get_player_status", json::object()},
      {"atividades recentes", "query_events", {{"days", 7}}},
  };
  for (const ToolCase& c : cases) {
    // One test runs every phrase, so the trace tags each failure with the phrase that caused it.
    SCOPED_TRACE(std::string(c.message));
    Understanding understood = understand(c.message, kToday, {});
    EXPECT_EQ(understood.tool, c.tool);
    // operator[] on the non-const json inserts null for a missing key, so an absent argument
    // compares as null, fails, and the key is printed.
    for (const auto& [key, value] : c.args.items()) EXPECT_EQ(understood.args[key], value) << key;
    // Every recognised call must also carry non-empty lead and gist texts; only their presence is
    // checked, not their wording.
    EXPECT_FALSE(understood.lead.empty());
    EXPECT_FALSE(understood.gist.empty());
  }
}

// A message the agent answers itself; reply_contains is matched as a substring, so the wording
// around it may change.
struct ReplyCase {
  std::string_view message;
  std::string_view reply_contains;
};

// Covers difficulties outside the allowed sequence (4, a word, 1234), dates that cannot parse (a
// non-numeric year, an impossible day like 31/02), a missing title or destination, things the game
// does not have yet, and a guided-session header whose minutes and card are echoed back.
TEST(AgentIntentsTest, RequestsItCannotCarryOutGetAnAnswerAndNoTool) {
  const ReplyCase cases[] = {
      {"crie uma tarefa Limpar a mesa com dificuldade 4", "1, 2, 3, 5, 8, 13 ou 21"},
      {"crie uma tarefa Limpar a mesa com dificuldade quatro", "1, 2, 3, 5, 8, 13 ou 21"},
      {"crie uma tarefa Limpar a mesa com dificuldade 1234", "1, 2, 3, 5, 8, 13 ou 21"},
      {"crie a tarefa Entregar TCC até 20/12/abcd", "Não entendi a data “20/12/abcd”"},
      {"crie a tarefa Entregar TCC até 20/12/+999", "Não entendi a data"},
      {"crie a tarefa Entregar TCC para 31/02", "Não entendi a data"},
      {"crie uma tarefa", "Qual o título"},
      {"mova Revisar relatório", "Para onde"},
      {"Extrai tarefas das reuniões", "reuniões"},
      {"o que há de novo?", "Experimente"},
      {"o que tem na minha mochila?", "A mochila ainda não existe"},
      {"quais são minhas habilidades?", "Habilidades ainda não"},
      {"SESSÃO GUIADA INICIADA: 40 min\nCard: Estudar cálculo\nMe ajude a estudar nesta sessão.",
       "40 min em “Estudar cálculo”"},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(std::string(c.message));
    Understanding understood = understand(c.message, kToday, {});
    // An empty tool is how "nothing runs" shows; the wrongly chosen tool's name is printed
    // otherwise.
    EXPECT_TRUE(understood.tool.empty()) << understood.tool;
    EXPECT_NE(understood.reply.find(c.reply_contains), std::string::npos) << understood.reply;
  }
}

// pointer_in gives 0 for a pronoun or demonstrative, -1 for "a última", and a 1-based number for
// an ordinal. A title, two pronouns at once, a bare article, or "segunda" after "de" (read as a
// weekday) give nullopt.
TEST(AgentFollowUpTest, OnlyAPronounOrAPositionPointsBackNeverATitle) {
  const std::pair<std::string_view, std::optional<int>> cases[] = {
      {"ela", 0},
      {"essa tarefa", 0},
      {"Isso aí", 0},
      {"a última", -1},
      {"o primeiro card", 1},
      {"a segunda da lista", 2},
      {"a tarefa de segunda", std::nullopt},  // a weekday
      {"Atualizar tabela", std::nullopt},
      {"ela e essa", std::nullopt},
      {"a", std::nullopt},
  };
  for (const auto& [reference, position] : cases) {
    SCOPED_TRACE(std::string(reference));
    auto pointer = pointer_in(reference);
    // ASSERT stops the case here, so position is dereferenced below only when both sides have a
    // value.
    ASSERT_EQ(pointer.has_value(), position.has_value());
    if (pointer) {
      EXPECT_EQ(pointer->position, *position);
    }
  }
}

TEST(AgentTextTest, FoldingDropsAccentsAndCase) {
  // Accents are dropped from uppercase letters too (Ç, Ã, Ê), after lowering.
  EXPECT_EQ(fold("Relatório ÇÃO Ênfase"), "relatorio cao enfase");
  // A character with no accent to drop, such as an emoji, passes through unchanged.
  EXPECT_EQ(fold("já 😀"), "ja 😀");
}

TEST(AgentTextTest, CardLinesCarryDifficultyTitleListAndTheDeadlineInTheirShape) {
  std::int64_t now = *common::parse_iso_instant("2026-03-02T12:00:00Z");
  board::Card card;
  card.title = "Relatório";
  card.list = "Doing";
  card.difficulty = 5;
  EXPECT_EQ(card_line(card, now), "- (5) Relatório [Doing]");

  card.due = "2026-03-01T05:30:00.000Z";  // 30.5 hours before now
  std::string overdue = card_line(card, now);
  EXPECT_TRUE(overdue.starts_with("- (5) Relatório [Doing] — venceu 2026-03-0")) << overdue;
  // From 05:30 one day to 12:00 the next is 24 + 6.5 = 30.5 hours, shown with one decimal. The
  // test pins only the prefix up to the day's first digit, leaving the exact day printed open.
  EXPECT_TRUE(overdue.ends_with(" (30.5h atrás)")) << overdue;

  card.due = "2026-03-03T18:00:00.000Z";
  // A future deadline reads "em": 12:00 to 18:00 the next day is 30 hours, printed as 30.0 with
  // the trailing zero kept.
  EXPECT_TRUE(card_line(card, now).ends_with(" (em 30.0h)"));

  // A card in Done shows no deadline part, even though due is still set.
  card.list = "Done";
  EXPECT_EQ(card_line(card, now), "- (5) Relatório [Done]");
}

TEST(AgentTextTest, WidgetLinesHaveTheShapesTheAppDraws) {
  // 60 of 100 fills 6 of the 10 cells and reads 60%.
  EXPECT_EQ(progress_line("EXP", 60, 100), "EXP: `██████░░░░` 60/100 (60%)");
  // Past the maximum, the bar and percentage stop at full (10 cells, 100%) while the raw 150/100
  // still shows the excess.
  EXPECT_EQ(progress_line("Stamina", 150, 100), "Stamina: `██████████` 150/100 (100%)");
  EXPECT_EQ(stat_line({{"⭐", "LV", 3}, {"🔥", "SEQ", 2}}), "⭐ LV: `3` 🔥 SEQ: `2`");
  EXPECT_EQ(list_header("📋", "To Do", 4), "📋 **To Do** (4)");
  // Negative points keep their minus sign before EXP.
  EXPECT_EQ(points_line(-5, "ajuste"), "-5 EXP — ajuste");
  EXPECT_EQ(section_line("🧭", "Seu dia"), "🧭 *Seu dia* 🧭");
}

// text_pieces cuts text into pieces of at most the given byte size without splitting a UTF-8
// sequence. Joined back, the pieces must equal the input.
TEST(RunStreamTest, PiecesJoinBackAndNeverSplitACharacter) {
  std::string text = "Você concluiu “Relatório de ações” e ganhou pontos. ";
  // Doubling four times yields 16 copies: many pieces, with multibyte quotes and accents landing
  // at varied offsets.
  for (int i = 0; i < 4; ++i) text += text;
  // 200 ASCII bytes followed by "ção" put two-byte characters at the very end of the text.
  text += std::string(200, 'x') + "ção";
  std::string joined;
  for (std::string_view piece : text_pieces(text, 48)) {
    EXPECT_LE(piece.size(), 48u);
    // Bytes of the form 10xxxxxx are UTF-8 continuation bytes; a piece starting with one would
    // mean a character was split across two pieces.
    EXPECT_NE(static_cast<unsigned char>(piece.front()) & 0xC0, 0x80) << piece;
    joined += piece;
  }
  EXPECT_EQ(joined, text);
}

struct TitleCase {
  std::string_view user;
  std::string_view assistant;
  std::string_view title;
};

// The title is the first non-blank line of the user text, with runs of spaces collapsed, trailing
// punctuation dropped and the first letter capitalised. If the user text is blank it falls back to
// the assistant text, and then to "Nova conversa". Long text is cut at a word with an ellipsis. A
// run with no spaces is cut mid-word but never inside a two-byte é.
TEST(ConversationTitleTest, TitlesComeFromTheFirstLineTidiedAndCut) {
  const TitleCase cases[] = {
      {"  crie uma tarefa   Revisar relatório!  ", "", "Crie uma tarefa Revisar relatório"},
      {"status\nmais detalhes", "x", "Status"},
      {"", "Seu quadro está vazio.", "Seu quadro está vazio"},
      {" \n ", "  ", "Nova conversa"},
      {"quero organizar a semana inteira de estudos de cálculo diferencial e integral", "",
       "Quero organizar a semana inteira de estudos de…"},
      {"éééééééééééééééééééééééééééééééééééééééééééééééééééééé", "",
       "ééééééééééééééééééééééééééééééééééééééééééééééé…"},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(std::string(c.user));
    // The assistant text is used only when the user's is blank, as the "status" case with
    // assistant "x" shows.
    std::string title = conversation_title(c.user, c.assistant);
    EXPECT_EQ(title, c.title);
  }
}

}  // namespace
}  // namespace tevra::architect
