/** A run of a line: plain text, bold (which may hold code and links), inline code, or a web address. */
export type InlineMark =
  | { mark: 'text'; text: string }
  | { mark: 'bold'; marks: InlineMark[] }
  | { mark: 'code'; text: string }
  | { mark: 'link'; address: string; label: string };

/**
 * The marks in the order they are tried at one position; the earliest position wins. Bold text
 * cannot hold an asterisk, so a stray one never swallows the rest of the line.
 */
const MARKS = /\*\*([^*]+)\*\*|\*([^*\n]+)\*|`([^`]+)`|(https?:\/\/[^\s<>)"'\]]+)/giu;

const LINK_LABEL_MAX = 42;
const LINK_LABEL_CUT = 40;

/** The host and path of an address, short enough for a line of chat. */
export function linkLabel(address: string): string {
  let label = address;
  try {
    const url = new URL(address);
    label = url.host + (url.pathname === '/' ? '' : url.pathname);
  } catch {
    // An address the URL parser refuses is shown as written, cut the same way.
  }
  return label.length > LINK_LABEL_MAX ? `${label.slice(0, LINK_LABEL_CUT)}…` : label;
}

/** Splits a line into its marks, left to right; the text between marks is plain. */
export function parseInlineMarks(line: string): InlineMark[] {
  const marks: InlineMark[] = [];
  let from = 0;
  for (const match of line.matchAll(MARKS)) {
    const [whole, doubleStarred, singleStarred, code, address] = match;
    if (match.index > from) marks.push({ mark: 'text', text: line.slice(from, match.index) });
    const starred = doubleStarred ?? singleStarred;
    if (starred !== undefined) marks.push({ mark: 'bold', marks: parseInlineMarks(starred) });
    else if (code !== undefined) marks.push({ mark: 'code', text: code });
    else if (address !== undefined) marks.push({ mark: 'link', address, label: linkLabel(address) });
    from = match.index + whole.length;
  }
  if (from < line.length) marks.push({ mark: 'text', text: line.slice(from) });
  return marks;
}
