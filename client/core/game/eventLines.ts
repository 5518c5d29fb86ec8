import { EventKind } from '../stream/eventKinds';
import type { EventRecord } from './gameRecords';

/** Metadata members that may name what an event is about, in order of preference. */
const NAME_FIELDS = ['name', 'card_name', 'title', 'prior_name', 'name_before', 'track_title', 'quest_title'] as const;
const UNKNOWN = '?';

type Metadata = Record<string, unknown>;

function present(value: unknown): value is string | number | boolean {
  return (typeof value === 'string' && value !== '') || typeof value === 'number' || typeof value === 'boolean';
}

/** The first of `fields` that the metadata has, as text; `fallback` when none. */
function firstOf(meta: Metadata, fields: readonly string[], fallback: string): string {
  for (const field of fields) if (present(meta[field])) return String(meta[field]);
  return fallback;
}

export function eventName(meta: Metadata): string | null {
  const name = firstOf(meta, NAME_FIELDS, '');
  return name === '' ? null : name;
}

/** The quoted name after a text: ` “name”`, or nothing. */
function quoted(meta: Metadata): string {
  const name = eventName(meta);
  return name === null ? '' : ` “${name}”`;
}

type LineText = (meta: Metadata) => string;

const withName =
  (text: string): LineText =>
  (meta) =>
    text + quoted(meta);

const fixed =
  (text: string): LineText =>
  () =>
    text;

const EVENT_LINES: Readonly<Record<string, LineText>> = {
  'CARD.COMPLETED': withName('Tarefa concluída:'),
  'CARD.CREATED': withName('Tarefa criada:'),
  'CARD.MOVED': (meta) => `Tarefa movida:${quoted(meta)}${present(meta.to_list) ? ` para ${String(meta.to_list)}` : ''}`,
  'CARD.UPDATED': withName('Tarefa editada:'),
  'CARD.ARCHIVED': withName('Tarefa arquivada:'),
  'CARD.DELETED': withName('Tarefa removida:'),
  'CARD.BULK_UPDATED': (meta) => `${firstOf(meta, ['count', 'updated'], 'Várias')} tarefas alteradas de uma vez`,
  'SPRINT.FINALIZED': fixed('Sprint finalizada'),
  'POMODORO.STARTED': withName('Sessão de foco iniciada'),
  'POMODORO.COMPLETED': (meta) => `Sessão de foco de ${firstOf(meta, ['logged_minutes'], UNKNOWN)} min${quoted(meta)}`,
  'POMODORO.ABORTED': fixed('Sessão de foco interrompida'),
  'MEETING.CARDS_CREATED': (meta) => `${firstOf(meta, ['count', 'created'], '')} tarefas criadas a partir de reuniões`.trim(),
  'MEETING.PROPOSED': fixed('Tarefas de reuniões propostas'),
  'MEETING.IGNORED': fixed('Proposta de reuniões ignorada'),
  'STUDY.TRACK_CREATED': withName('Trilha criada:'),
  'STUDY.LESSON_GENERATED': fixed('Lição nova pronta'),
  'STUDY.LESSON_GENERATED_ON_DEMAND': fixed('Lição gerada a pedido'),
  'STUDY.LESSON_DELIVERED': fixed('Lição entregue'),
  'STUDY.LESSON_ANSWERED': (meta) =>
    present(meta.correct) && present(meta.total)
      ? `Lição respondida: ${String(meta.correct)} de ${String(meta.total)}`
      : 'Lição respondida',
  'STUDY.LEVEL_UP': (meta) =>
    `Trilha subiu para o nível ${firstOf(meta, ['to'], UNKNOWN)}${present(meta.label) ? ` (${String(meta.label)})` : ''}`,
  'STUDY.LEVEL_DOWN': (meta) => `Trilha desceu para o nível ${firstOf(meta, ['to'], UNKNOWN)}`,
  'STUDY.ITEM_REVIEWED': fixed('Cartão de revisão respondido'),
  'STUDY.DOUBT_ANSWERED': fixed('Dúvida respondida pelo assistente'),
  'STUDY.QUESTION_DISPUTED': fixed('Questão contestada e anulada'),
  'EXP.GAINED': (meta) => firstOf(meta, ['source_detail', 'source'], 'Pontos'),
  'LEVEL.UP': (meta) => `Nível ${firstOf(meta, ['to_level'], UNKNOWN)} alcançado`,
  'RANK.UP': (meta) => `Rank ${firstOf(meta, ['to_rank'], UNKNOWN)} alcançado`,
  'CLASS.UP': fixed('Nova classe'),
  'DESAFIO.CONCLUIDO': fixed('Desafio do dia cumprido'),
  'QUEST.CREATED': withName('Meta criada:'),
  'QUEST.COMPLETED': withName('Meta concluída:'),
  'QUEST.RECURRING_CREATED': withName('Rotina criada:'),
  'QUEST.RECURRING_DAY_MATERIALIZED': withName('Cartão da rotina no quadro:'),
  'QUEST.RECURRING_DAY_COMPLETED': withName('Dia da rotina cumprido:'),
  'QUEST.RECURRING_PROGRESS': withName('Rotina avançou:'),
  'QUEST.RECURRING_COMPLETED': withName('Rotina concluída:'),
  'WISH.CREATED': withName('Objetivo criado:'),
  'WISH.PLAN_GENERATED': withName('Plano do objetivo pronto:'),
  'WISH.COMPLETED': withName('Objetivo alcançado:'),
  'WISH.DELETED': withName('Objetivo removido:'),
  'DAILY.TARGET_MET': fixed('Atividade diária cumprida'),
  'DAILY.STREAK_BROKEN': fixed('Um dia passou em branco: a sequência reiniciou'),
  'PENALTY.APPLIED': fixed('Penalidade aplicada'),
};


/** One readable line of the journey and the toasts. */
export interface EventLine {
  text: string;
  /** Points this line earned (or lost), when known. */
  amount?: number;
}

function metadataOf(event: Pick<EventRecord, 'metadata'>): Metadata {
  const meta: unknown = event.metadata;
  return typeof meta === 'object' && meta !== null ? (meta as Metadata) : {};
}

/** The text of an event in the user's words; unknown kinds read "TYPE · event". */
export function eventLineText(event: Pick<EventRecord, 'event_type' | 'event' | 'metadata'>): string {
  const meta = metadataOf(event);
  const key = `${event.event_type}.${event.event}`;
  const line = Object.hasOwn(EVENT_LINES, key) ? EVENT_LINES[key] : undefined;
  const text = line ? line(meta) : `${event.event_type || UNKNOWN} · ${event.event || UNKNOWN}`;
  return text.endsWith(':') ? text.slice(0, -1) : text;
}

/** The points amount a points event carries, when it carries a number. */
export function eventAmount(event: Pick<EventRecord, 'event_type' | 'metadata'>): number | undefined {
  const amount = metadataOf(event).amount;
  return event.event_type === EventKind.exp && typeof amount === 'number' && Number.isFinite(amount)
    ? amount
    : undefined;
}

export function eventLine(event: Pick<EventRecord, 'event_type' | 'event' | 'metadata'>): EventLine {
  const amount = eventAmount(event);
  const text = eventLineText(event);
  return amount === undefined ? { text } : { text, amount };
}
