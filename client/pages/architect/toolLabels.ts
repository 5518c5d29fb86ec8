/** How a tool's result is shown: a read panel, a write panel, or folded away. */
export type ToolKind = 'read' | 'write' | 'other';

interface ToolInfo {
  label: string;
  kind: ToolKind;
}

const TOOLS: Readonly<Record<string, ToolInfo>> = {
  get_player_status: { label: 'Seu dia', kind: 'read' },
  check_stamina: { label: 'Energia', kind: 'read' },
  get_shadow_army: { label: 'Automações', kind: 'read' },
  list_shadows: { label: 'Automações', kind: 'read' },
  list_active_quests: { label: 'Metas ativas', kind: 'read' },
  list_skills: { label: 'Habilidades', kind: 'read' },
  get_exp_log: { label: 'Histórico de pontos', kind: 'read' },
  query_events: { label: 'Atividades', kind: 'read' },
  check_daily_survival: { label: 'Atividade diária', kind: 'read' },
  get_active_penalties: { label: 'Ajustes de progresso', kind: 'read' },
  list_inventory: { label: 'Mochila', kind: 'read' },
  list_recurring_quests: { label: 'Metas recorrentes', kind: 'read' },
  list_shadow_missions: { label: 'Missões', kind: 'read' },
  view_board: { label: 'Tarefas', kind: 'read' },
  view_sprints: { label: 'Sprints', kind: 'read' },
  find_cards_by_due: { label: 'Tarefas por prazo', kind: 'read' },
  get_overdue_cards: { label: 'Tarefas atrasadas', kind: 'read' },
  create_card: { label: 'Criar tarefa', kind: 'write' },
  update_card: { label: 'Atualizar tarefa', kind: 'write' },
  delete_card: { label: 'Remover tarefa', kind: 'write' },
  finalize_sprint: { label: 'Finalizar sprint', kind: 'write' },
  scan_meetings_for_cards: { label: 'Reuniões → tarefas', kind: 'write' },
  list_recent_meetings: { label: 'Reuniões recentes', kind: 'other' },
  get_meeting_summary: { label: 'Resumo de reunião', kind: 'other' },
  study_add_source: { label: 'Estudo: adicionar fonte', kind: 'other' },
  study_ask: { label: 'Estudo: consulta às fontes', kind: 'read' },
  study_quiz: { label: 'Estudo: quiz', kind: 'other' },
  study_flashcards: { label: 'Estudo: flashcards', kind: 'other' },
  study_guide: { label: 'Estudo: guia de estudo', kind: 'read' },
  study_status: { label: 'Estudo: trilhas e fontes', kind: 'read' },
};

/** What a tool the page does not know is shown as; its result is folded away. */
const UNKNOWN_TOOL: ToolInfo = { label: 'Consultando dados', kind: 'other' };

export function toolInfo(name: string): ToolInfo {
  return Object.hasOwn(TOOLS, name) ? TOOLS[name]! : UNKNOWN_TOOL;
}

/** A write tool's result that reads as done, shown in the success colour. */
const WRITE_SUCCEEDED = /✅|criad|atualizad|movid|finalizad/i;

export function writeSucceeded(result: string): boolean {
  return WRITE_SUCCEEDED.test(result);
}
