/** The shapes a line of agent text can take, each drawn by its own small widget. */
export type LineShape =
  | { shape: 'empty' }
  | { shape: 'identifier' }
  | { shape: 'rule' }
  | { shape: 'heading'; major: boolean; text: string }
  | { shape: 'section'; mark: string; text: string }
  | { shape: 'progress'; label: string; tone: BarTone; current: number; max: number; percent: number }
  | { shape: 'stats'; stats: StatPair[] }
  | { shape: 'event'; time: string; name: string; category: string; detail: string }
  | { shape: 'points'; amount: number; text: string }
  | { shape: 'bullet'; text: string }
  | { shape: 'plain'; text: string };

export type BarTone = 'accent' | 'mp' | 'gold' | 'bad';

export interface StatPair {
  mark: string;
  key: string;
  value: string;
}

const IDENTIFIER = /^ID:\s*[0-9a-f]{6,}$/i;
const RULE = /^[═─—=_-]{6,}$/u;
const HEADING = /^(#{1,4})\s+(.+)$/u;
/** "⚔️ *Missões* ⚔️": the same short mark on both sides of a starred text. */
const SECTION = /^([^\s*]{1,3})\s*\*([^*]+)\*\s*\1$/u;
const PROGRESS = /^(.+?):\s*`([█░]+)`\s*(\d[\d.,]*)\s*\/\s*(\d[\d.,]*)\s*\(\s*(-?\d+(?:[.,]\d+)?)\s*%\s*\)$/u;
/** "1.500" and "20.000,5" are in pt-BR grouping; "7.5" and "7,5" have a decimal point. */
const PT_BR_GROUPED = /^-?\d{1,3}(?:\.\d{3})+(?:,\d+)?$/u;
const STAT_PAIR = /([^\s`]{1,3})\s+([A-Z]{2,4}):\s*`(-?\d+)`/gu;
/** What may stand between stat pairs without being lost when the line becomes a row of chips. */
const STAT_SEPARATORS = /^[\s|·•,;/–—-]*$/u;
const EVENT_ROW = /^\[([^\]]{4,20})\]\s+([A-Z_]+)\.([A-Z_]+)(?:\s*—\s*(.*))?$/u;
const POINTS = /^([+-]?\d+)\s+EXP\s+—\s*(.*)$/u;
const BULLET = /^[-•]\s+/u;

const MIN_STAT_PAIRS = 2;
const MAJOR_HEADING_LEVEL = 2;

/** The bar colour a progress label asks for; the first rule that matches wins. */
export function barToneOf(label: string): BarTone {
  const lower = label.toLowerCase();
  if (lower.includes('exp')) return 'accent';
  if (/\bmp\b/u.test(lower)) return 'mp';
  if (lower.includes('stamina') || /st\b/u.test(lower)) return 'gold';
  if (/\b(hp|vida)\b/u.test(lower)) return 'bad';
  return 'accent';
}

/** A figure as the agent printed it, in pt-BR grouping or with a plain decimal point. */
function figureOf(text: string): number {
  const plain = PT_BR_GROUPED.test(text) ? text.replaceAll('.', '') : text;
  return Number(plain.replace(',', '.'));
}

function progressOf(line: string): LineShape | null {
  const match = PROGRESS.exec(line);
  if (!match) return null;
  const [, label = '', , current = '', max = '', percent = ''] = match;
  // A percentage is never grouped: "66.666" is two thirds.
  const figures = { current: figureOf(current), max: figureOf(max), percent: Number(percent.replace(',', '.')) };
  if (!Object.values(figures).every(Number.isFinite)) return null;
  return { shape: 'progress', label: label.trim(), tone: barToneOf(label), ...figures };
}

function statPairsOf(line: string): StatPair[] | null {
  const stats = [...line.matchAll(STAT_PAIR)].map(([, mark = '', key = '', value = '']) => ({ mark, key, value }));
  if (stats.length < MIN_STAT_PAIRS) return null;
  return STAT_SEPARATORS.test(line.replace(STAT_PAIR, '')) ? stats : null;
}

/** Which widget draws a line of a text block; the tests run on the trimmed line, in order. */
export function lineShapeOf(line: string): LineShape {
  const trimmed = line.trim();
  if (trimmed === '') return { shape: 'empty' };
  if (IDENTIFIER.test(trimmed)) return { shape: 'identifier' };
  if (RULE.test(trimmed)) return { shape: 'rule' };

  const heading = HEADING.exec(trimmed);
  if (heading) {
    const [, hashes = '', text = ''] = heading;
    return { shape: 'heading', major: hashes.length <= MAJOR_HEADING_LEVEL, text: text.replace(/:$/u, '') };
  }
  const section = SECTION.exec(trimmed);
  if (section) return { shape: 'section', mark: section[1] ?? '', text: (section[2] ?? '').trim() };

  const progress = progressOf(trimmed);
  if (progress) return progress;
  const stats = statPairsOf(trimmed);
  if (stats) return { shape: 'stats', stats };

  const event = EVENT_ROW.exec(trimmed);
  if (event) {
    const [, time = '', category = '', name = '', detail = ''] = event;
    return { shape: 'event', time, name: `${category}.${name}`, category, detail: detail.trim() };
  }
  const points = POINTS.exec(trimmed);
  if (points) return { shape: 'points', amount: Number(points[1]), text: (points[2] ?? '').trim() };

  if (BULLET.test(trimmed)) return { shape: 'bullet', text: trimmed.replace(BULLET, '') };
  return { shape: 'plain', text: line };
}
