import { A2UI_TEXTS } from './a2uiTexts';
import type { CardItem } from './blocks';

const HOURS_PER_DAY = 24;

/** A trailing "(ID: 3fa9…)" that the board tools print after a card; matched on the end-trimmed line. */
const ID_MARKER = /\(ID:\s*[0-9a-f]+\)$/i;

/** "- (5) ": the bullet and the difficulty that open a task line. */
const CARD_PREFIX = /^\s*[-•]\s+\((\d+)\)/u;
/** "— venceu" or "— vence" after the list name, read where the spaces after the list end. */
const DEADLINE_START = /—\s*(venceu|vence)(?=\s|$)/uy;
const SPACES = /\s*/uy;

const ISO_DATE_TIME = /(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})/;
const DAY_MONTH_TIME = /(\d{2})\/(\d{2})\s+(\d{2}):(\d{2})/;
const HOURS_FIGURE = /\(\s*(?:em\s*)?(\d+(?:[.,]\d+)?)\s*h\s*(?:atrás\s*)?\)/u;

/** Matched on the trimmed line, so that no two runs of spaces compete for the same text. */
const CARD_LIST_HEADER = /^(?:(?:🔴|🟡|🟢|⏰|📋|⚠️?|❗)\s*)?\*\*([^*]+)\*\*\s*\((\d+)\)\s*:?$/u;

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

function skipSpaces(text: string, from: number): number {
  SPACES.lastIndex = from;
  SPACES.exec(text);
  return SPACES.lastIndex;
}

interface CardTail {
  overdue: boolean | null;
  deadline: string;
}

/** What may follow a list name: nothing but spaces, or the deadline part; null for anything else. */
function tailAt(text: string, from: number): CardTail | null {
  const start = skipSpaces(text, from);
  if (start === text.length) return { overdue: null, deadline: '' };
  DEADLINE_START.lastIndex = start;
  const word = DEADLINE_START.exec(text);
  if (!word) return null;
  return { overdue: word[1] === 'venceu', deadline: text.slice(DEADLINE_START.lastIndex) };
}

/**
 * The title, list name and deadline part of what follows the difficulty. The title is the
 * shortest text for which a bracketed list name and a valid end follow; the list name holds no
 * "]". Every bracket is looked at once, so a long hostile line costs linear time.
 */
function splitCardLine(rest: string): ({ title: string; list: string } & CardTail) | null {
  const titleStart = skipSpaces(rest, 0);
  let open = rest.indexOf('[', titleStart + 1);
  while (open >= 0) {
    const close = rest.indexOf(']', open + 1);
    if (close < 0) return null;
    const tail = tailAt(rest, close + 1);
    if (tail) return { title: rest.slice(0, open).trim(), list: rest.slice(open + 1, close).trim(), ...tail };
    open = rest.indexOf('[', close + 1);
  }
  return null;
}

/** The card a task-list line describes, or null when the line is not one. */
export function parseCardItem(line: string): CardItem | null {
  const unmarked = line.trimEnd().replace(ID_MARKER, '');
  const prefix = CARD_PREFIX.exec(unmarked);
  if (!prefix) return null;
  const parts = splitCardLine(unmarked.slice(prefix[0].length));
  if (!parts) return null;
  const { title, list, overdue, deadline } = parts;
  return {
    difficulty: Number(prefix[1]),
    title,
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
  const match = CARD_LIST_HEADER.exec(line.trim());
  if (!match) return null;
  return { title: match[1] ?? '', count: match[2] ?? '' };
}

/** The header as the text line it stands for when no task follows it. */
export function headerAsText(header: CardListHeader): string {
  return `**${header.title}** (${header.count})`;
}
