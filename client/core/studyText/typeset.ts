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
const cache = new Map<string, Element | null>();

function render(tex: string, display: boolean): Element | null {
  const holder = document.createElement('span');
  try {
    katex.render(tex, holder, { ...OPTIONS, displayMode: display });
  } catch {
    return null;
  }
  return holder.firstElementChild;
}

/**
 * The typeset formula, made once per TeX and mode and kept detached, or null when it does not
 * typeset. Callers insert a `copyTypeset` of it, never the kept node.
 */
export function typesetMaths(tex: string, display: boolean): Element | null {
  const key = `${display ? 'D' : 'I'}${tex}`;
  if (cache.has(key)) return cache.get(key)!;
  const typeset = render(tex, display);
  if (cache.size >= CACHED_FORMULAS) cache.delete(cache.keys().next().value!);
  cache.set(key, typeset);
  return typeset;
}

function copyNode(source: Node, document: Document): Node {
  if (source.nodeType !== Node.ELEMENT_NODE) return document.createTextNode(source.textContent ?? '');
  const element = source as Element & ElementCSSInlineStyle;
  const copy = document.createElementNS(element.namespaceURI, element.localName) as Element & ElementCSSInlineStyle;
  for (const attribute of element.attributes) {
    if (attribute.name === 'style') continue;
    if (attribute.namespaceURI === null) copy.setAttribute(attribute.name, attribute.value);
    else copy.setAttributeNS(attribute.namespaceURI, attribute.name, attribute.value);
  }
  // MathML elements carry no inline style where the engine gives them no style object.
  const style = element.style as CSSStyleDeclaration | undefined;
  for (let index = 0; style && index < style.length; index += 1) {
    const name = style.item(index);
    copy.style.setProperty(name, style.getPropertyValue(name), style.getPropertyPriority(name));
  }
  for (const child of element.childNodes) copy.appendChild(copyNode(child, document));
  return copy;
}

/**
 * A deep copy of a typeset formula whose inline styles are set through the CSS object model. A
 * plain clone would copy them as style attributes, which the page's content policy may refuse.
 */
export function copyTypeset(typeset: Element, document: Document): Node {
  return copyNode(typeset, document);
}
