/** A run of inline Markdown: plain text, a link, or strong, emphasised or code text. */
export type InlineRun =
  | { kind: 'text'; text: string }
  | { kind: 'link'; label: string; target: string }
  | { kind: 'strong' | 'emphasis' | 'code'; text: string };

/**
 * One alternation, left to right: a link "[label](target)" whose target has no spaces and may hold
 * one level of parentheses, then "**bold**", "*italic*" and "`code`", each the shortest pair.
 */
const INLINE = /\[([^\]\n]+)\]\(((?:[^\s()]|\([^\s()]*\))+)\)|\*\*([\s\S]+?)\*\*|\*([\s\S]+?)\*|`([\s\S]+?)`/g;

/**
 * Targets a link may open: a web address, a place in this page, or a path on this origin. Any
 * other scheme (scripts, data, files) and "//host" addresses, which leave the origin, show only
 * their label.
 */
const SAFE_TARGET = /^(?:https?:\/\/|#|\/(?!\/))/i;

export function isSafeLinkTarget(target: string): boolean {
  return SAFE_TARGET.test(target);
}

/** Splits a text into its inline runs; unsafe links become their label as plain text. */
export function parseInlineMarkdown(text: string): InlineRun[] {
  const runs: InlineRun[] = [];
  let from = 0;
  for (const match of text.matchAll(INLINE)) {
    const [whole, label, target, strong, emphasis, code] = match;
    if (match.index > from) runs.push({ kind: 'text', text: text.slice(from, match.index) });
    if (label !== undefined && target !== undefined) {
      runs.push(isSafeLinkTarget(target) ? { kind: 'link', label, target } : { kind: 'text', text: label });
    } else if (strong !== undefined) runs.push({ kind: 'strong', text: strong });
    else if (emphasis !== undefined) runs.push({ kind: 'emphasis', text: emphasis });
    else if (code !== undefined) runs.push({ kind: 'code', text: code });
    from = match.index + whole.length;
  }
  if (from < text.length) runs.push({ kind: 'text', text: text.slice(from) });
  return runs;
}
