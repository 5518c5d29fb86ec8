/** A card's points, written at the very start of its name in round brackets: "(3) Revisar…". */
const LEADING_POINTS = /^\((\d+)\)\s*/;
/** Minutes noted at the end of a name in square brackets: "… [25min]", "… [ 5 MIN]". */
const TRAILING_MINUTES = /\s*\[\d+\s*min\]$/i;
/** A plain or secure web address, up to a space, a closing bracket or a quote. */
const WEB_ADDRESS = /https?:\/\/[^\s)"'\]]+/;

/** The name as the user reads it: without its points and its noted minutes. */
export function cleanCardName(name: string): string {
  return name.replace(LEADING_POINTS, '').replace(TRAILING_MINUTES, '').trim();
}

/** The points at the start of a card's name, or null when it has none. */
export function cardPoints(name: string): number | null {
  const match = LEADING_POINTS.exec(name);
  return match ? Number(match[1]) : null;
}

/** The first web address in a card's description, or empty. */
export function firstWebAddress(text: string | null | undefined): string {
  return (text ? WEB_ADDRESS.exec(text)?.[0] : undefined) ?? '';
}
