import type { BulkResult } from '../../core/api/areas/board';

/** The board's own texts, in one place. */
export const BoardTexts = {
  loading: 'tevra desenha o campo de batalha da sua conta…',
  allChip: 'Todos',
  newCard: ' Card ',
  newCardCost: '· custa energia',
  titlePlaceholder: 'Título da tarefa…',
  close: 'Esc',
  create: ' Criar',
  finalizeSprint: ' Finalizar sprint',
  finalizeSprintEmpty: 'Conclua uma tarefa para finalizar a sprint',
  hunt: ' Caçar',
  sync: ' Sincronizar',
  searchPlaceholder: 'Buscar tarefa…',
  clearSearch: 'Limpar busca',
  overdueTitle: 'Mostrar só as tarefas vencidos',
  sortLabels: { padrao: 'Padrão', prazo: 'Prazo', dificuldade: 'Dificuldade' },
  enterBulk: 'Ações em massa',
  leaveBulk: 'Sair da seleção',
  moveHandleTitle: 'Arraste para outra coluna ou use as setas do teclado',
  moveMenu: 'Mover para coluna',
  focusTitle: 'Iniciar Sessão de foco',
  doneBadge: ' concluído',
  columnCountTitle: 'tarefas · soma de dificuldade',
  wipTitle: 'WIP alto: mais de 3 em andamento dilui o foco',
  emptyColumn: 'vazio',
  selectAll: 'todos',
  archiveAll: 'arquivar todos',
  archiveAllTitle: 'Arquivar as tarefas visíveis de Done',
  bulkMove: 'Mover:',
  bulkAddLabel: '+ Label…',
  bulkRemoveLabel: '− Label…',
  bulkDue: 'Prazo',
  bulkDueDate: 'Data do prazo',
  bulkClearDue: 'sem prazo',
  bulkClearDueTitle: 'Remover prazo dos selecionados',
  bulkArchive: ' Arquivar',
  bulkClear: 'limpar',
  toastHead: 'tevra',
  confirm: 'Confirmar',
  archive: 'Arquivar',
  stats: {
    sprints: 'sprints finalizados',
    completed: 'tarefas concluídos',
    week: 'esta semana',
    focus: 'em Sessões de foco',
    streak: 'streak',
  },
} as const;

export const moveHandleLabel = (title: string) => `Mover ${title}`;
export const selectLabel = (title: string) => `Selecionar ${title}`;
export const moveToLabel = (column: string) => `Mover para ${column}`;
export const columnRegionLabel = (column: string) => `Coluna ${column}`;
export const overdueToggle = (n: number) => `${n} ${n > 1 ? 'vencidos' : 'vencido'}`;
export const selectedCount = (n: number) => `${n} ${n > 1 ? 'tarefas' : 'tarefa'}`;
export const finalizeSprintTitle = (n: number) => `Finalizar sprint com ${n} tarefas concluídas`;
export const energyText = (current: number, max: number | null, week: number | null) =>
  `Energia ${current}${max === null ? '' : `/${max}`}${week === null ? '' : ` · esta semana ${week} tarefas`}`;
export const costText = (cost: number, stamina: number | null) =>
  ` custo ${cost}${stamina === null ? '' : ` / ${stamina}`}`;

export const movedToast = (title: string, column: string) => `“${title}” movida para ${column}.`;
export const completedToast = (title: string) => `"${title.slice(0, 40)}" concluído: recompensas a caminho.`;

export const staminaShortAlert = (needed: unknown, current: unknown) =>
  `Energia insuficiente. Necessário: ${String(needed)} · disponível: ${String(current)}. Energia recupera pelo menos 1 ponto por minuto; a taxa aumenta com a Vitalidade.`;
export const createFailed = (message: string) => `Falha ao criar tarefa: ${message}`;
export const moveFailed = (message: string) => `Falha ao mover tarefa: ${message}`;
export const archiveFailed = (message: string) => `Falha ao arquivar: ${message}`;
export const completeFailed = (message: string) => `Falha ao concluir: ${message}`;
export const bulkFailed = (message: string) => `Falha na ação em massa: ${message}`;

export const archiveConfirm = (title: string) =>
  `Arquivar "${title}"? O tarefa sai do board mas continua no Trello.`;
export const bulkArchiveConfirm = (n: number) =>
  `Arquivar ${n} tarefa(s)? Eles saem do board mas continuam no Trello.`;
export const archiveAllConfirm = (n: number) =>
  `Arquivar ${n} tarefa(s) do Done? Eles saem do board mas continuam no Trello.`;
export const ARCHIVE_ALL_CONFIRM_LABEL = 'Arquivar todos';
export const finalizeSprintConfirm = (n: number) =>
  `Finalizar a sprint com ${n} tarefa(s) concluída(s)? Todas as tarefas de Done serão movidas para o histórico da sprint, incluindo as ocultas pelos filtros. Você acompanhará a finalização no Assistente.`;
export const FINALIZE_SPRINT = 'Finalizar sprint';

const countOf = (list: unknown[] | undefined) => (Array.isArray(list) ? list.length : 0);

export function bulkToast(result: BulkResult | null): string {
  const done = countOf(result?.done);
  const failed = countOf(result?.failed);
  return failed > 0 ? `${done} tarefa(s) ok, ${failed} falha(s).` : `${done} tarefa(s) atualizados.`;
}

export function archiveAllToast(result: BulkResult | null): string {
  const failed = countOf(result?.failed);
  return `${countOf(result?.done)} tarefa(s) arquivados${failed > 0 ? `, ${failed} falhas` : ''}.`;
}
