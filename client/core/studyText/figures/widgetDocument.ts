import { numberOr } from './figureData';

/** Longer widgets are cut; a lesson's widget is a small page, not an application. */
export const WIDGET_MAX_CHARACTERS = 30_000;

/**
 * The policy the widget's own document carries: it may run its inline scripts and styles and show
 * data images and fonts, and reach nothing else, neither the network nor another page.
 */
export const WIDGET_DOCUMENT_POLICY = "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:; font-src data:";

/** The policy the frame holding a widget asks of whatever it loads. */
export const WIDGET_FRAME_POLICY = "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:";

export function widgetHeight(value: unknown): number {
  return Math.min(640, Math.max(200, numberOr(value, 380)));
}

/**
 * The document a widget's frame shows, or null when its text holds no markup. A frame's document
 * made from text also lives under the page's own policy, which lets in only scripts and style
 * elements that carry the page's nonce: the widget's get it, so they can run inside the sandbox.
 */
export function widgetDocument(html: unknown, pageNonce: string | null): string | null {
  if (typeof html !== 'string') return null;
  const text = html.slice(0, WIDGET_MAX_CHARACTERS);
  if (!text.includes('<')) return null;
  const document = new DOMParser().parseFromString(text, 'text/html');
  if (pageNonce) {
    for (const element of document.querySelectorAll('script, style')) element.setAttribute('nonce', pageNonce);
  }
  const policy = document.createElement('meta');
  policy.httpEquiv = 'Content-Security-Policy';
  policy.content = WIDGET_DOCUMENT_POLICY;
  document.head.prepend(policy);
  return `<!doctype html>${document.documentElement.outerHTML}`;
}

/** The nonce the page's own scripts carry, if the page was served with one. */
export function pageNonce(document: Document): string | null {
  const carrier = document.querySelector<HTMLElement>('meta[property="csp-nonce"], script[nonce]');
  // Browsers hide the attribute once the page has loaded; the property keeps the value.
  return carrier?.nonce || carrier?.getAttribute('nonce') || null;
}
