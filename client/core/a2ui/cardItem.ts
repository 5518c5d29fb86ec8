import { A2UI_TEXTS } from './a2uiTexts';
import type { CardItem } from './blocks';

const HOURS_PER_DAY = 24;

/** A trailing "(ID: 3fa9…)" that the board tools print after a card. */
const ID_MARKER = /\s*\(ID:\s*[0-9a-f]+\)\s*$/i;

/**
 * "- (5) Relatório [Doing] — venceu 2026-03-01T18:00 (30.5h atrás)": the difficulty, the title
 * (the shortest text before a bracketed list name), the list and an optional deadline part.
 */
const CARD_LINE = /^\s*[-•]\s+\((\d+)\)\s*(.+?)\s*\[\s*([^\]]*?)\s*\]\s*(?:—\s*(venceu|vence)(?=\s|$)(.*))?$/u;

const ISO_DATE_TIME = /(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})/;
const DAY_MONTH_TIME = /(\d{2})\/(\d{2})\s+(\d{2}):(\d{2})/;
const HOURS_FIGURE = /\(\s*(?:em\s*)?(\d+(?:[.,]\d+)?)\s*h\s*(?:atrás\s*)?\)/u;

const CARD_LIST_HEADER = /^\s*(?:(?:🔴|🟡|🟢|⏰|📋|⚠️?|❗)\s*)?\*\*([^*]+)\*\*\s*\((\d+)\)\s*:?\s*$/u;

/** "dd/mm hh:mm" from the first date and time the deadline text holds. */
function dueText(deadline: string): string | null {
  const iso = ISO_DATE_TIME.exec(deadline);
  if (iso) return `${iso[3]}/${iso[2]} ${iso[4]}:${iso[5]}`;
  const dayMonth = DAY_MONTH_TIME.exec(deadline);
  if (dayMonth) return `${dayMonth[1]}/${dayMonth[2]} ${dayMonth[3]}:${dayMonth[4]}`;
  return null;
}

/** How long ago (overdue) or how far ahead the deadline is, from its bracketed hours figure. */
function agoText(deadline: string, overdue: boolean): string | null {
  const figure = HOURS_FIGURE.exec(deadline);
  if (!figure?.[1]) return null;
  const hours = Number(figure[1].replace(',', '.'));
  const days = Math.floor(hours / HOURS_PER_DAY);
  const amount = days >= 2 ? A2UI_TEXTS.days(days) : days === 1 ? A2UI_TEXTS.oneDay : `${Math.round(hours)}h`;
  return (overdue ? A2UI_TEXTS.agoOverdue : A2UI_TEXTS.agoAhead) + amount;
}

/** The card a task-list line describes, or null when the line is not one. */
export function parseCardItem(line: string): CardItem | null {
  const match = CARD_LINE.exec(line.replace(ID_MARKER, ''));
  if (!match) return null;
  const [, difficulty = '', title = '', list = '', word, deadline = ''] = match;
  const overdue = word === undefined ? null : word === 'venceu';
  return {
    difficulty: Number(difficulty),
    title: title.trim(),
    list,
    overdue,
    due: overdue === null ? null : dueText(deadline),
    ago: overdue === null ? null : agoText(deadline, overdue),
  };
}

export interface CardListHeader {
  title: string;
  count: string;
}

/** A bold title with a count that announces a task list ("🔴 **Atrasados** (3):"), or null. */
export function parseCardListHeader(line: string): CardListHeader | null {
  const match = CARD_LIST_HEADER.exec(line);
  if (!match) return null;
  return { title: match[1] ?? '', count: match[2] ?? '' };
}

/** The header as the text line it stands for when no task follows it. */
export function headerAsText(header: CardListHeader): string {
  return `**${header.title}** (${header.count})`;
}
