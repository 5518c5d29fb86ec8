import katex from 'katex';
import type { KatexOptions } from 'katex';

/**
 * Text from sources and models is untrusted: `trust` off keeps `\href`, `\url` and
 * `\includegraphics` from opening or loading anything, and `maxSize` keeps a formula from drawing
 * a rule or space large enough to cover the page. A formula that does not typeset throws, so the
 * view can show its source instead of a half-drawn formula.
 */
const OPTIONS: KatexOptions = { throwOnError: true, strict: false, trust: false, maxSize: 40, output: 'htmlAndMathml' };

/** Formulas kept typeset; a long lesson has a few hundred. */
const CACHED_FORMULAS = 2000;

interface Typeset {
  /** KaTeX's nodes for the formula, or null when it does not typeset. */
  node: Element | null;
  /** Whether `node` itself has been handed out; later callers get clones. */
  handedOut: boolean;
}

const cache = new Map<string, Typeset>();
const keyOf = (tex: string, display: boolean) => `${display ? 'D' : 'I'}${tex}`;

function render(tex: string, display: boolean): Element | null {
  const holder = document.createElement('span');
  try {
    katex.render(tex, holder, { ...OPTIONS, displayMode: display });
  } catch {
    return null;
  }
  return holder.firstElementChild;
}

function typesetOf(tex: string, display: boolean): Typeset {
  const key = keyOf(tex, display);
  const known = cache.get(key);
  if (known) return known;
  const typeset = { node: render(tex, display), handedOut: false };
  if (cache.size >= CACHED_FORMULAS) cache.delete(cache.keys().next().value!);
  cache.set(key, typeset);
  return typeset;
}

/** Whether a formula has been typeset before (whether or not it typesets). */
export function isTypeset(tex: string, display: boolean): boolean {
  return cache.has(keyOf(tex, display));
}

/** Whether a formula typesets; typesetting it once per TeX and mode. */
export function typesets(tex: string, display: boolean): boolean {
  return typesetOf(tex, display).node !== null;
}

/**
 * Nodes of the typeset formula to place in the page, or null when it does not typeset. KaTeX sets
 * its inline styles through the CSS object model, which the page's content policy allows, and a
 * clone copies them without parsing a style attribute, so clones are allowed as well. The first
 * caller gets KaTeX's own nodes and every later one a clone of them, so a formula is typeset once.
 */
export function typesetNodes(tex: string, display: boolean): Element | null {
  const typeset = typesetOf(tex, display);
  if (!typeset.node) return null;
  if (!typeset.handedOut) {
    typeset.handedOut = true;
    return typeset.node;
  }
  return typeset.node.cloneNode(true) as Element;
}
