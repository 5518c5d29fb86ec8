/*
 * Gathers the assistant's fixed wording as constexpr string_view constants, so each text is
 * defined once and costs no allocation. They are grouped by use: route errors, tool results and
 * answers, counted nouns, stat labels, code-to-label tables, tool descriptions for the model, and
 * the local agent's intents and replies. Each "{}" marks one slot, so a template's number of slots
 * is the number of values it needs. Several fragments begin or end with a space, colon, dash or
 * separator because they are joined onto other text rather than used alone.
 */
#pragma once
// Texts of the assistant. Those that reach the user are in Portuguese; "{}"
// marks where a value goes (filled in by architect::filled). The tools'
// descriptions are written for the language model, in English as its
// instructions are.

#include <string_view>
#include <utility>

namespace tevra::architect::texts {

// A noun or phrase with its singular and its plural, for counts ("1 tarefa",
// "3 tarefas").
struct Counted {
  // one is the singular form and many the plural. Neither contains the count, so the number itself
  // is written next to whichever form is used.
  std::string_view one;
  std::string_view many;
};

// Errors of the routes.
inline constexpr std::string_view kNoUserMessage =
    "A execução precisa de uma mensagem do usuário com texto.";
// The 1 to 200 range appears only inside this text; no constant in this header holds it.
inline constexpr std::string_view kBadThreadId =
    "O identificador da conversa deve ter de 1 a 200 caracteres.";
// The limit is written in Portuguese style, with a period as the thousands separator, and no
// constant here holds it.
inline constexpr std::string_view kMessageTooLong = "A mensagem pode ter até 20.000 caracteres.";
// Ends with a space so that the tool's name can be appended directly. kUnknownTool has the same
// text but is kept for tool results.
inline constexpr std::string_view kUnknownClientTool = "Ferramenta desconhecida: ";
// run_agent sends this for any exception other than RunFailure, so the exception's own text never
// reaches the app.
inline constexpr std::string_view kRunFailed = "tevra interrompeu a transmissão.";
inline constexpr std::string_view kModelUnavailable =
    "O modelo configurado não respondeu. Tente novamente em instantes.";
inline constexpr std::string_view kModelTooManySteps =
    "O modelo pediu ferramentas demais nesta resposta.";
// conversation_title returns this when both the user text and the assistant text give nothing.
inline constexpr std::string_view kNewConversationTitle = "Nova conversa";

// Tool results.
inline constexpr std::string_view kToolError = "Erro: ";
// Ends with a space so that the tool's name can follow it directly.
inline constexpr std::string_view kUnknownTool = "Ferramenta desconhecida: ";
inline constexpr std::string_view kBadToolArguments = "Argumentos inválidos para a ferramenta.";
inline constexpr std::string_view kCardRefMissing = "Diga qual tarefa (o título ou o id).";
// Ends with a space so that the card reference that matched nothing can be appended.
inline constexpr std::string_view kCardNotFound = "Nenhuma tarefa encontrada para ";
inline constexpr std::string_view kCardGone = "Essa tarefa não está mais no quadro.";
// Ends with a space so that a reference can follow it; kCardAmbiguousAsk begins with a colon and
// reads only after text it is joined to.
inline constexpr std::string_view kCardAmbiguous = "Mais de uma tarefa corresponde a ";
inline constexpr std::string_view kNothingToChange = "Diga o que mudar na tarefa.";
// Two slots, the lowest allowed value first and then the highest; kBadLimit below has the same
// shape.
inline constexpr std::string_view kBadDays = "O número de dias vai de {} a {}.";
inline constexpr std::string_view kBadLimit = "O limite vai de {} a {}.";
inline constexpr std::string_view kCardAmbiguousAsk = ": diga qual.";

// Answers of the tools.
inline constexpr std::string_view kBoardEmpty = "O quadro está vazio.";
inline constexpr std::string_view kBoardEmptySummary = "Seu quadro está vazio.";
// The check mark is part of the text, so the short kNoOverdueCardsSummary is the variant without
// an emoji.
inline constexpr std::string_view kNoOverdueCards = "Nenhuma tarefa atrasada. ✅";
inline constexpr std::string_view kNoOverdueCardsSummary = "Nenhuma tarefa atrasada: tudo em dia.";
inline constexpr std::string_view kOverdueCardsTitle = "Tarefas atrasadas";
inline constexpr std::string_view kDueToday = "Vencem hoje";
inline constexpr std::string_view kDueByTomorrow = "Vencem até amanhã";
inline constexpr std::string_view kNoCardsDue = "Nenhuma tarefa com prazo nesse período.";
// This and kDailyTargetOpen begin with a space because they are joined straight after a sentence.
inline constexpr std::string_view kDailyTargetMet = " Meta do dia cumprida. ✅";
inline constexpr std::string_view kDailyTargetOpen =
    " Conclua uma tarefa para cumprir a meta do dia.";
// Names the Done column in English, as the board's column is named, inside Portuguese text.
inline constexpr std::string_view kNothingToFinalize =
    "Não há tarefas em Done: nada a finalizar. Conclua uma tarefa antes.";
inline constexpr std::string_view kNoSprintsYet = "Nenhuma sprint finalizada ainda.";

// Counted things.
inline constexpr Counted kTasks{"tarefa", "tarefas"};
inline constexpr Counted kOverdueTasks{"tarefa atrasada", "tarefas atrasadas"};
inline constexpr Counted kCompletedTasks{"tarefa concluída", "tarefas concluídas"};
// The verb is part of the pair, so "foi" or "foram" agrees with the count the way the noun does.
inline constexpr Counted kTasksMoved{"tarefa foi", "tarefas foram"};
inline constexpr Counted kActivities{"atividade", "atividades"};
inline constexpr Counted kActiveQuests{"meta ativa", "metas ativas"};
inline constexpr Counted kRecurringQuests{"meta recorrente", "metas recorrentes"};
// These two are adjectives alone, without a noun, for short asides after a quest count.
inline constexpr Counted kOverdueQuests{"vencida", "vencidas"};
inline constexpr Counted kPausedQuests{"pausada", "pausadas"};
inline constexpr Counted kLogEntries{"registro", "registros"};
inline constexpr Counted kDays{"dia", "dias"};
// A whole phrase is counted, and each of its words takes the plural in many.
inline constexpr Counted kPenaltiesInForce{"ajuste de progresso em vigor",
                                           "ajustes de progresso em vigor"};

// Task lines and the board's tools.
inline constexpr std::string_view kDoneMark = "✅ ";
// Begins with " — " so that it reads after a task's title. Two slots: the date it fell due, then
// how long ago that was.
inline constexpr std::string_view kCardOverdueSince = " — venceu {} ({} atrás)";
// Two slots, the due date and then the time left until it, after the same " — " lead.
inline constexpr std::string_view kCardDueIn = " — vence {} (em {})";
// Two slots: the counted cards first, then the column's name.
inline constexpr std::string_view kColumnCount = "{} em {}";
inline constexpr std::string_view kBoardSummary = "No quadro: {}.";
inline constexpr std::string_view kOverdueSummary = "Você tem {}.";
inline constexpr std::string_view kDueWithinDays = "Vencem nos próximos {} dias";
inline constexpr std::string_view kTitledCount = "{}: {}.";
// Two slots, the energy needed and then the energy available, separated by " · ".
inline constexpr std::string_view kNotEnoughEnergy =
    "Energia insuficiente. Necessário: {} · disponível: {}.";
// Three slots in order: current energy, maximum energy, and the amount just spent after the minus
// sign.
inline constexpr std::string_view kEnergySpent = "Energia: {}/{} (−{}).";
// Four slots, filled in order; the last one comes after ". ", so whatever fills it reads as a
// separate sentence.
inline constexpr std::string_view kCardCreated = "Tarefa criada: {} ({}) em {}. {}";
// Three slots, the last after ". " as in kCardCreated.
inline constexpr std::string_view kCardCreatedSummary = "Pronto: {} está em {}. {}";
inline constexpr std::string_view kCardCompleted = "Tarefa {} concluída: movida para {}.";
inline constexpr std::string_view kCardMoved = "Tarefa {} movida para {}.";
inline constexpr std::string_view kCardAlreadyIn = "Tarefa {} já estava em {}.";
inline constexpr std::string_view kCardUpdated = "Tarefa {} atualizada.";
inline constexpr std::string_view kCompletionPoints = "Tarefa concluída: {}";
// Begins with a space so that it can follow kCompletionPoints or another sentence; its slot is the
// number of points.
inline constexpr std::string_view kCompletionReward = " Recompensa: +{} pontos.";
inline constexpr std::string_view kCardArchived = "Tarefa {} removida do quadro (arquivada).";

// The game's tools.
inline constexpr std::string_view kDaySection = "Seu dia";
inline constexpr std::string_view kExpLabel = "EXP";
inline constexpr std::string_view kStaminaLabel = "Stamina";
inline constexpr std::string_view kLevelStat = "LV";
inline constexpr std::string_view kStreakStat = "SEQ";
inline constexpr std::string_view kTodayStat = "HOJE";
inline constexpr std::string_view kWeekStat = "SEM";
inline constexpr std::string_view kSprintsStat = "SPR";
inline constexpr std::string_view kFocusMinutesStat = "MIN";
inline constexpr std::string_view kTodayPoints = "pontos de hoje";
// Five slots in order: level, current energy, maximum energy, a counted phrase for today, and the
// day's points.
inline constexpr std::string_view kStatusSummary = "Nível {}, energia {}/{}, {} hoje e {} pontos no dia.";
// Two slots, current and maximum energy; the recovery rate is fixed in the wording, with no slot.
inline constexpr std::string_view kEnergyNow = "Energia: {}/{}. Ela volta 1 ponto por minuto.";
// Two slots: the sprint's number, then the counted tasks moved out of Done.
inline constexpr std::string_view kSprintFinalized =
    "Sprint {} finalizada: {} de Done para o histórico da sprint.";
inline constexpr std::string_view kSprintTitle = "Sprint {}";
inline constexpr std::string_view kSprintBonus = "Bônus de finalização ({} por tarefa)";
// Three slots: sprint number, counted tasks, then points.
inline constexpr std::string_view kSprintRow = "Sprint {}: {}, +{} pontos";
inline constexpr std::string_view kLatestSprint = "Última sprint: a {}, com {}.";
inline constexpr std::string_view kLastDays = "nos últimos {} dias";
inline constexpr std::string_view kNoActivity = "Nenhuma atividade {}.";
inline constexpr std::string_view kActivitySummary = "{} {}.";

// Quests, points, the daily target and penalties.
inline constexpr std::pair<std::string_view, std::string_view> kQuestTypeLabels[] = {
    {"DAILY", "diária"},      {"WEEKLY", "semanal"}, {"EMERGENCY", "urgente"},
    {"CHALLENGE", "desafio"}, {"BOSS", "chefe"},     {"RECURRING", "recorrente"}};
// Recurrence codes and their labels, in the same code-then-label shape as kQuestTypeLabels.
inline constexpr std::pair<std::string_view, std::string_view> kRecurrenceLabels[] = {
    {"DAILY", "todo dia"},     {"WEEKDAY", "dias úteis"},
    {"WEEKLY", "toda semana"}, {"BIWEEKLY", "a cada duas semanas"},
    {"CUSTOM", "personalizada"}};
// Penalty codes and their labels; these are capitalised because they stand alone as line titles.
inline constexpr std::pair<std::string_view, std::string_view> kPenaltyLabels[] = {
    {"INACTIVITY", "Dia sem atividade"},
    {"DAILY_FAILURE", "Atividade diária não cumprida"},
    {"OVERDUE", "Tarefa vencida"}};
inline constexpr std::string_view kEndsNow = "termina agora";
// Takes a whole number of hours; kEndsInDays takes days, and kEndsNow has no slot.
inline constexpr std::string_view kEndsInHours = "termina em {}h";
inline constexpr std::string_view kEndsInDays = "termina em {}d";
// Its slot takes the percentage only; the "%" sign is already in the text.
inline constexpr std::string_view kPointsWorth = "pontos valem {}%";
inline constexpr std::string_view kNoActiveQuests = "Nenhuma meta ativa no momento.";
inline constexpr std::string_view kNoActiveQuestsSummary = "Você não tem metas ativas no momento.";
inline constexpr std::string_view kActiveQuestsTitle = "Metas ativas";
// This and the next fragments begin with " · " so that they can be chained after a quest's line in
// any combination.
inline constexpr std::string_view kQuestOverdueSince = " · venceu {}";
inline constexpr std::string_view kQuestDeadline = " · prazo {}";
inline constexpr std::string_view kQuestReward = " · recompensa +{} pontos";
inline constexpr std::string_view kQuestsSummary = "Você tem {}";
// Begins with ", " so that each further count can be appended to kQuestsSummary; kCountedAside
// wraps a count in parentheses.
inline constexpr std::string_view kAlsoCounted = ", {}";
inline constexpr std::string_view kCountedAside = " ({})";
inline constexpr std::string_view kNoRecurringQuests = "Nenhuma meta recorrente ativa.";
inline constexpr std::string_view kNoRecurringQuestsSummary = "Você não tem metas recorrentes ativas.";
inline constexpr std::string_view kRecurringQuestsTitle = "Metas recorrentes";
inline constexpr std::string_view kQuestDetail = " · {}";
inline constexpr std::string_view kQuestUntil = " · até {}";
inline constexpr std::string_view kQuestPaused = " · pausada";
inline constexpr std::string_view kNoPoints = "Nenhum ponto registrado ainda.";
inline constexpr std::string_view kNoPointsSummary =
    "Ainda não há pontos no seu histórico: conclua uma tarefa para começar.";
inline constexpr std::string_view kPointsLogTitle = "Histórico de pontos";
// Two slots: the counted entries shown, then their total points.
inline constexpr std::string_view kPointsLogSummary = "Últimos {}: {} pontos no total.";
inline constexpr std::string_view kDailyTitle = "Atividade diária";
inline constexpr std::string_view kTodayLabel = "Hoje";
inline constexpr std::string_view kDailyMet = "Atividade de hoje cumprida: sua sequência está em {}. ✅";
// Four slots in order: what to complete, the current streak, the percentage points are worth, and
// for how many hours. The sentence is split over two lines, so the text after "seus " continues on
// the next line.
inline constexpr std::string_view kDailyKeepStreak =
    "Conclua {} hoje para manter a sequência de {}. Um dia em branco reinicia a sequência e seus "
    "pontos valem {}% por {} h.";
// One slot, what to complete today; this is the wording for when there is no streak to keep.
inline constexpr std::string_view kDailyStartStreak = "Conclua {} hoje para começar uma sequência.";
inline constexpr std::string_view kNoPenalties = "Nenhum ajuste de progresso em vigor. ✅";
inline constexpr std::string_view kNoPenaltiesSummary =
    "Nenhum ajuste em vigor: seus pontos valem por inteiro.";
inline constexpr std::string_view kPenaltiesTitle = "Ajustes de progresso";
inline constexpr std::string_view kPenaltiesSummary = "{}.";

// The tools as the language model sees them.
inline constexpr std::string_view kViewBoardTool = "The board's cards, column by column.";
inline constexpr std::string_view kOverdueCardsTool = "Cards whose deadline has passed.";
inline constexpr std::string_view kCardsByDueTool =
    "Cards not done that are due within the next days (overdue ones included).";
inline constexpr std::string_view kCreateCardTool = "Creates a card; costs energy by difficulty.";
// The quoted "Done" inside the text has escaped quotes and names the list that completes a card.
inline constexpr std::string_view kUpdateCardTool =
    "Moves (list \"Done\" completes it and pays its points) or edits a card.";
inline constexpr std::string_view kDeleteCardTool = "Takes a card off the board (archives it).";
inline constexpr std::string_view kFinalizeSprintTool =
    "Finalises the sprint: every card in Done goes to the sprint's history, with a bonus.";
inline constexpr std::string_view kViewSprintsTool = "The latest finalised sprints.";
inline constexpr std::string_view kPlayerStatusTool =
    "The day's status: level, points, energy, streak, targets.";
inline constexpr std::string_view kCheckStaminaTool = "Current and maximum energy.";
inline constexpr std::string_view kQueryEventsTool = "The account's recent activity.";
inline constexpr std::string_view kActiveQuestsTool =
    "The account's active quests with their progress and rewards.";
inline constexpr std::string_view kRecurringQuestsTool =
    "The account's recurring quests (routines) that are active or paused, with progress.";
inline constexpr std::string_view kExpLogTool =
    "The newest entries of the points log, with where the points came from.";
inline constexpr std::string_view kDailySurvivalTool =
    "Today's activity target, whether it is met, and the streak it keeps.";
inline constexpr std::string_view kActivePenaltiesTool =
    "Progress penalties in force and when each ends.";

// Understanding of requests.
inline constexpr std::string_view kWhichOne =
    "Qual delas? Diga o título ou a posição (“a primeira”, “a última”):";
// Begins with a newline so that each option starts on its own line. Two slots: the option's
// number, then its text.
inline constexpr std::string_view kNumberedLine = "\n{}. {}";
// Ends with a space so that a following sentence can be joined on; its slot takes a counted
// phrase.
inline constexpr std::string_view kListHad = "A lista tinha {}. ";
inline constexpr std::string_view kNoCardInConversation =
    "Nesta conversa ainda não apareceu nenhuma tarefa a que isso possa se referir. "
    "Diga o título da tarefa.";
// Two slots, the unreadable date as written and then the card's title, followed by the accepted
// formats and an example date.
inline constexpr std::string_view kUnreadableDate =
    "Não entendi a data {}. Qual é o prazo da tarefa {}? Escreva como dd/mm ou dd/mm/aaaa, por "
    "exemplo 20/12/2026.";
// One slot for the allowed values; kScaleLastJoin is " ou " with a space on both sides, for
// joining words.
inline constexpr std::string_view kDifficultyScale = "A dificuldade deve ser {}.";
inline constexpr std::string_view kScaleLastJoin = " ou ";
// Two slots: a sentence first, such as a filled kDifficultyScale, then the card's title.
inline constexpr std::string_view kWhichDifficulty = "{} Qual delas a tarefa {} tem?";
inline constexpr std::string_view kWillCreateCard = "Vou criar a tarefa {} (dificuldade {}) em {}.";
// Five slots. The second comes right after "min" with no space, so whatever fills it must bring
// its own leading space, as kGuidedPlanCard does, or be empty. The other slots are the total
// minutes and then three step lengths in minutes.
inline constexpr std::string_view kGuidedPlan =
    "Sessão guiada de {} min{}. Um roteiro:\n"
    "1. {} min: releia o objetivo e escreva em uma frase o que conta como pronto.\n"
    "2. {} min: trabalhe só nisso; anote dúvidas para depois em vez de sair da tarefa.\n"
    "3. {} min: revise o que fez e anote o próximo passo.\n"
    "Quando terminar, registre o tempo no painel da sessão. Se travar, me conte onde.";
inline constexpr std::string_view kGuidedPlanCard = " em {}";
inline constexpr std::string_view kWillMoveCard = "Vou mover {} para {}.";
inline constexpr std::string_view kWillCompleteCard = "Vou concluir {}.";
inline constexpr std::string_view kWillArchiveCard = "Vou tirar {} do quadro.";
inline constexpr std::string_view kCardPicked = "Certo: {}.";

// What the local agent says before a tool runs, and the line shown as its
// reasoning.
struct Intent {
  // lead is said to the user before the tool runs; gist is the one line shown as the reasoning.
  std::string_view lead;
  std::string_view gist;
};

// A whole answer with no tool, and the line shown as its reasoning.
struct Reply {
  // text is the full answer, with no tool involved; gist is the reasoning line, as in Intent.
  std::string_view text;
  std::string_view gist;
};

// Each Intent pairs a user-facing lead with a short gist that starts with "Pedido", "Pergunta" or
// "Continuação".
inline constexpr Intent kFinalizeSprintIntent{"Vou finalizar a sprint atual.",
                                              "Pedido: finalizar a sprint."};
inline constexpr Intent kViewSprintsIntent{"Vou ver as sprints finalizadas.",
                                           "Pedido: ver as sprints."};
inline constexpr Intent kCompletedCardsIntent{"Vou ver o que você concluiu.",
                                              "Pergunta: tarefas concluídas no período."};
inline constexpr Intent kPenaltiesIntent{"Vou ver se há ajustes de progresso em vigor.",
                                         "Pergunta: penalidades."};
inline constexpr Intent kExpLogIntent{"Vou abrir seu histórico de pontos.",
                                      "Pergunta: histórico de pontos."};
inline constexpr Intent kDailySurvivalIntent{"Vou ver sua atividade de hoje.",
                                             "Pergunta: atividade diária e sequência."};
inline constexpr Intent kRecurringQuestsIntent{"Vou ver suas metas recorrentes.",
                                               "Pergunta: metas recorrentes."};
inline constexpr Intent kActiveQuestsIntent{"Vou ver suas metas ativas.", "Pergunta: metas ativas."};
inline constexpr Intent kOverdueCardsIntent{"Vou procurar as tarefas atrasadas.",
                                            "Pergunta: tarefas atrasadas."};
inline constexpr Intent kCardsByDueIntent{"Vou ver os prazos.", "Pergunta: tarefas por prazo."};
inline constexpr Intent kStaminaIntent{"Vou ver sua energia.", "Pergunta: energia."};
inline constexpr Intent kPlayerStatusIntent{"Vou ver como está o seu dia.",
                                            "Pergunta: status do dia."};
inline constexpr Intent kViewBoardIntent{"Vou abrir seu quadro.", "Pergunta: o quadro."};
inline constexpr Intent kRecentEventsIntent{"Vou ver suas atividades recentes.",
                                            "Pergunta: atividades recentes."};
// These two gists begin with "Continuação" instead of "Pergunta".
inline constexpr Intent kDueInPeriodIntent{"Vou ver os prazos desse período.",
                                           "Continuação: tarefas por prazo."};
inline constexpr Intent kEventsInPeriodIntent{"Vou ver esse período.",
                                              "Continuação: atividades em outro período."};

// Gists of requests whose lead names the card.
inline constexpr std::string_view kCreateCardGist = "Pedido: criar uma tarefa.";
// These gists are used without a lead from this table, since the lead for these requests names the
// card and is built from templates such as kWillMoveCard.
inline constexpr std::string_view kMoveCardGist = "Pedido: mover uma tarefa de coluna.";
inline constexpr std::string_view kCompleteCardGist = "Pedido: concluir uma tarefa.";
inline constexpr std::string_view kArchiveCardGist = "Pedido: remover uma tarefa do quadro.";
inline constexpr std::string_view kCardPickedGist = "Escolha de uma das tarefas da resposta anterior.";

// Gists of answers written from what the request carried.
inline constexpr std::string_view kUnreadableDateGist = "Pedido de nova tarefa com data ilegível.";
// Gists for answers built from the request itself; none of them has a slot.
inline constexpr std::string_view kOffScaleGist =
    "Pedido de nova tarefa com dificuldade fora da escala.";
inline constexpr std::string_view kUnresolvedReferenceGist =
    "Referência a uma tarefa da conversa que não dá para resolver.";
inline constexpr std::string_view kUnresolvedPickGist =
    "Escolha entre tarefas que não dá para resolver.";
inline constexpr std::string_view kGuidedSessionGist = "Início de uma sessão guiada.";

// The example request inside the text uses escaped double quotes.
inline constexpr Reply kNoCardTitle{
    "Qual o título da tarefa? Por exemplo: \"crie uma tarefa Revisar relatório com dificuldade "
    "3\".",
    "Pedido de nova tarefa sem título."};
inline constexpr Reply kNoDestination{
    "Para onde devo mover? Diga a tarefa e a coluna: To Do, Doing ou Done. Por exemplo: \"mova "
    "Revisar relatório para Doing\".",
    "Pedido de mover sem coluna de destino."};
inline constexpr Reply kNoCardToComplete{"Qual tarefa devo concluir? Diga o título.",
                                         "Pedido de concluir sem tarefa."};
inline constexpr Reply kNoCardToArchive{"Qual tarefa devo remover? Diga o título.",
                                        "Pedido de remover sem tarefa."};
// This reply, kNoBackpack and kNoSkills each answer a request for something this server does not
// offer, and each points to what it can offer instead.
inline constexpr Reply kNoMeetings{
    "Ainda não há reuniões conectadas a tevra, então não tenho de onde extrair tarefas. Se me "
    "disser a tarefa, eu crio: \"crie uma tarefa Enviar ata com dificuldade 2\".",
    "Pedido sobre reuniões, que não estão conectadas."};
inline constexpr Reply kNoBackpack{
    "A mochila ainda não existe neste servidor: nenhum item é guardado aqui. Posso mostrar suas "
    "metas, seu histórico de pontos ou sua atividade diária.",
    "Pergunta sobre a mochila, que não existe neste servidor."};
inline constexpr Reply kNoSkills{
    "Habilidades ainda não são registradas neste servidor. Posso mostrar seu nível e seus pontos: "
    "peça \"status\".",
    "Pergunta sobre habilidades, que não existem neste servidor."};
// Each example is on its own line, beginning with "- ", after an opening sentence; the last line
// has no trailing newline.
inline constexpr Reply kHelp{
    "Posso cuidar do seu quadro e do seu dia. Experimente:\n"
    "- \"crie uma tarefa Revisar relatório com dificuldade 3\"\n"
    "- \"mova Revisar relatório para Doing\"\n"
    "- \"conclua Revisar relatório\" ou \"apague Revisar relatório\"\n"
    "- \"cards atrasados\" ou \"o que vence esta semana?\"\n"
    "- \"resumo do board\", \"status\" ou \"minha energia\"\n"
    "- \"quais são minhas metas?\", \"histórico de pontos\" ou \"atividade diária\"\n"
    "- \"finalizar sprint\"",
    "Pedido fora do que sei fazer: mostrar exemplos."};

}  // namespace tevra::architect::texts
