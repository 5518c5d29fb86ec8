export interface SamplePoint {
  x: number;
  y: number;
  /** Text points use the words' colour. */
  words: boolean;
}

const MAX_POINTS = 1900;

interface Spacing {
  border: number;
  strand: number;
  words: number;
}

const FULL: Spacing = { border: 9, strand: 6.5, words: 6 };
const COMPACT: Spacing = { border: 12, strand: 8.5, words: 7.5 };

/** Points along a panel that the forming and dissolving effects move: its border, strands and text lines. */
export function samplePanel(panel: HTMLElement, origin: DOMRect, compact: boolean): SamplePoint[] {
  const spacing = compact ? COMPACT : FULL;
  const points: SamplePoint[] = [];
  const box = panel.getBoundingClientRect();
  const left = box.left - origin.left;
  const top = box.top - origin.top;
  for (let x = 0; x <= box.width; x += spacing.border) {
    points.push({ x: left + x, y: top, words: false }, { x: left + x, y: top + box.height, words: false });
  }
  for (let y = spacing.border; y < box.height; y += spacing.border) {
    points.push({ x: left, y: top + y, words: false }, { x: left + box.width, y: top + y, words: false });
  }
  for (const strand of panel.querySelectorAll('[data-strand]')) {
    const r = strand.getBoundingClientRect();
    for (let x = 0; x <= r.width; x += spacing.strand) points.push({ x: r.left - origin.left + x, y: r.bottom - origin.top, words: false });
  }
  for (const words of panel.querySelectorAll('[data-words]')) {
    const range = document.createRange();
    range.selectNodeContents(words);
    for (const line of range.getClientRects()) {
      for (let y = line.top + line.height * 0.34; y <= line.top + line.height * 0.74; y += spacing.words) {
        for (let x = line.left; x <= line.right; x += spacing.words) points.push({ x: x - origin.left, y: y - origin.top, words: true });
      }
    }
    range.detach();
  }
  if (points.length <= MAX_POINTS) return points;
  const step = points.length / MAX_POINTS;
  return Array.from({ length: MAX_POINTS }, (_, i) => points[Math.floor(i * step)] as SamplePoint);
}
